#ifndef CONTROLLO_CHECK_H_
#define CONTROLLO_CHECK_H_

// `scenario-tool check`: every problem of two descriptions at once, faults
// and warnings, each at its file, line and column; nothing is written.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cartella/cartella_scenario.h"
#include "driver/esito.h"
#include "model/diagnostica.h"

/// The most bytes of a line that testo_riga keeps around the column.
constexpr size_t kFinestraRiga = 120;

/// The two descriptions to check as the compile reads them, and how the
/// report names them.
struct DescrizioniDaControllare {
  std::string nome_scenario;
  std::string numero_treno;
  std::string linea;  // the line description's bytes (code page, as read)
  std::string treno;  // the train description's
  /// The files that hold linea and treno byte for byte, when there are such
  /// (a run folder): check then lets its first compile have the bytes and
  /// reads them again, to hold them once. "" for descriptions in memory only.
  std::string file_linea;
  std::string file_treno;
  Disk* disco = nullptr;  // the disk that holds file_linea and file_treno
  /// True for a run folder, whose files are read as they stand: there a line
  /// end other than CR LF is a warning. A scenario folder's files become CR LF.
  bool cartella_esecuzione = false;
  NomiFile nomi;  // run name -> the author's file
  /// The slow-down order and the train sheet (code page bytes) when the
  /// folder holds them: compared with the train description when the
  /// descriptions compile without a fault.
  std::optional<std::string> ordine;
  std::optional<std::string> scheda;
  /// The folder's materiale.txt (UTF-8) and its path, when it holds one:
  /// checked, and the train of the fastest run held against the times.
  std::optional<std::string> materiale;
  std::string file_materiale;
  /// With --margine: a stretch with less slack than this, in per cent of its
  /// running time, is warned about too.
  std::optional<double> margine_percento;
};

/// At most this many compiles, each with the faulty record of the one
/// before put out of the way.
constexpr int kCompilazioniMassime = 100;

/// The work that the compiles after the first may do together, as bytes of
/// descriptions read, each notice of a compile counted as kPesoAvviso bytes:
/// beyond it check stops looking for further faults (and says so), so that
/// it takes a bounded multiple of one compile whatever the size.
constexpr size_t kLetturaRipetute = 16u << 20;
constexpr size_t kPesoAvviso = 256;

/// Compiles |d| in memory, then again with the faulty record's line emptied,
/// as long as a fault with a line of its own comes up, and lists every fault
/// and every warning once, in the order of the files and their lines; the
/// same warning on several fields of one line is listed once with their
/// count. The compiles after the first stop before, together, they would do
/// more than kLetturaRipetute of work. Without
/// a fault, the documents of |d| are compared with what the first compile
/// read, each disagreement a warning.
std::vector<Diagnostica> controlla(DescrizioniDaControllare d, int32_t j = 1);

/// The descriptions of the scenario or run folder |cartella| of |disco| as check reads
/// them, each file through |leggi|; |nome| and |treno|, when not empty, are
/// the identity given on the command line. The lines of a scenario folder's
/// file that cannot be carried go to |rifiutate| as faults, and the
/// descriptions are then empty; the files build needs besides the two
/// descriptions and the folder lacks go to |mancanti|. A folder that cannot be
/// worked on: ProblemaCartella.
DescrizioniDaControllare descrizioni_della_cartella(Disk& disco, const std::string& cartella,
                                                    const std::string& nome, const std::string& treno,
                                                    const LeggiFile& leggi,
                                                    std::vector<Diagnostica>* rifiutate,
                                                    std::vector<Diagnostica>* mancanti);

/// What `check` was asked on its command line.
struct OpzioniCheck {
  std::string cartella;
  std::string nome, treno;        // --scenario, --train; "" when not given
  bool json = false;              // --json
  bool werror = false;            // --werror
  int32_t j = 1;                  // 0 with --no-geometry
  std::optional<double> margine;  // --margine
};

/// check of the folder |o|.cartella: the listing (or its JSON) on standard
/// output, a refused folder on standard error; the exit status, 2 with
/// faults (or, with --werror, any problem). The folder is one of |disco|.
int controlla_e_riporta(Disk& disco, const OpzioniCheck& o);

/// Everything check finds in the scenario or run folder |cartella| of
/// |disco|, as controlla_e_riporta lists it: the faults of the descriptions
/// (or their lines that cannot be carried, or the fault of identita.txt at
/// its line), then the files build needs that the folder lacks. |j| 0
/// compiles without the profile; |margine| as DescrizioniDaControllare's. A
/// folder that cannot be worked on, or an identity that is none:
/// ProblemaCartella (ProblemaIdentita for the identity).
std::vector<Diagnostica> controlla_la_cartella(Disk& disco, const std::string& cartella,
                                               const std::string& nome, const std::string& treno,
                                               int32_t j = 1, std::optional<double> margine = std::nullopt);

/// The refusal of a folder or of the command line as the one fault of a
/// JSON listing, on standard output.
void stampa_rifiuto_json(const std::string& messaggio, const char* id);

#endif  // CONTROLLO_CHECK_H_
