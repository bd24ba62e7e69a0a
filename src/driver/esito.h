#ifndef DRIVER_ESITO_H_
#define DRIVER_ESITO_H_

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "model/scenario.h"

/// Esito is how a run ended.
struct Esito {
  enum Tipo {
    kScritto,       // the compiled files were written
    kErrore,        // errore showed its message and ended the run
    kNessunaCella,  // the readers left no cells
    kGuasto,        // a failure that no step handles
  };
  Tipo tipo = kScritto;
  std::string messaggio;    // errore's message, or the failure's report
  int32_t codice_fine = 0;  // for errore: the code it ended the run with
  /// For a failed file operation: what failed, the file and the system's
  /// reason, without what the run kept; "" for any other ending.
  std::string operazione_fallita;
  /// For a table text too long for its record: the row and the length.
  int32_t riga_tabella = -1;
  size_t lunghezza_testo = 0;

  /// 0: files written, nothing recorded; 2: files written with a recorded
  /// fault; 1: the run was ended by errore or by a failure.
  int stato_uscita(const Scenario& s) const;
};

/// Runs |corsa| and tells how it ended; every way of ending the run is
/// caught here.
Esito esegui(const std::function<void()>& corsa);

/// How the reports name the descriptions: by the name of the file the
/// compile read, or, where it was made from an author's own file (a scenario
/// folder), by that file's path. Names not in the map stand as they are.
using NomiFile = std::map<std::string, std::string>;

/// The name |file| is shown by in the reports.
std::string nome_mostrato(const NomiFile& nomi, const std::string& file);

/// The recorded fault where the report places it, and why: the code pass's
/// cell for its faults; otherwise the place the reader noted for that code,
/// or the description the code always comes from. No fault: an empty one.
Diagnostica luogo_rapporto(const Scenario& s, const NomiFile& nomi = {});

/// The place of what ended the run when no recorded code has it: for a table
/// text too long for its record, the record that holds the text, with the
/// cause in words; for errore's 1250 and 1251, the record that last wrote
/// cell 1, which the check found taken. Empty otherwise.
Diagnostica luogo_fine(const Scenario& s, const Esito& esito, const NomiFile& nomi = {});

/// What a recorded code means, in Italian.
std::string significato_errore(int32_t codice);

/// What a report says of a fault after "errore N: ": the code's meaning and
/// its |causa| (for 25 the cause alone, since the meaning only lists the
/// ways a reading fails), then the |posizione| for the codes recorded with
/// one.
std::string spiegazione_errore(int32_t codice, const std::string& causa, int32_t posizione);

/// The end-of-run report of a recorded fault, in the form of a compiler's:
/// "FILE:LINE:COL: errore N: cause (posizione P m)", the cause in words or,
/// without one, the code's meaning; then the source line and a caret under
/// the field at fault. A fault of the code pass names its cell instead
/// ("cella C: errore N: ..."); a fault with no line names only the file; the
/// position is left out for the codes recorded without one.
std::string rapporto_errore(const Scenario& s, const NomiFile& nomi = {});

/// The run's outputs (Scenario::uscite) that a failure left new and those
/// that kept their earlier version (or stayed missing), by name.
struct StatoUscite {
  std::vector<std::string> sostituiti;
  std::vector<std::string> invariati;
};
StatoUscite stato_uscite(const Scenario& s);

/// The report of a failure no step handles: the failure itself, and when
/// the run replaced any of its outputs, which ones are now new and which
/// kept their earlier version, instead of what the failing step kept.
std::string messaggio_guasto(const Scenario& s, const Esito& esito);

/// What the end of the run reports, "" when there is nothing to say: the
/// recorded fault's line after the files were written; for a compile that
/// found no cells the fault's line and that no compiled file was written;
/// for a failure no step handles, |programma|: and the failure, or, for a
/// text too long for its record, the record's place, the cause and the line;
/// after errore's 1250 or 1251, the record that holds cell 1, on its own line
/// (errore's message has been shown already).
std::string rapporto_fine(const Scenario& s, const Esito& esito, const std::string& programma,
                          const NomiFile& nomi = {});

#endif  // DRIVER_ESITO_H_
