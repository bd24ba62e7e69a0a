#ifndef TOOLS_CARTELLA_SCENARIO_H_
#define TOOLS_CARTELLA_SCENARIO_H_

// The folders scenario-tool compiles: a scenario folder as authors keep it
// (linea.txt, treno.txt, note.txt, rallentamenti.txt, scheda_treno.txt in
// UTF-8, and identita.txt) and a run folder as the program leaves it (the
// descriptions under their run names, in the code page with CR LF).

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "driver/esito.h"

/// Exit statuses of the tool, from sysexits.
constexpr int kEsitoUso = 64;       // EX_USAGE: a file given where a folder is wanted
constexpr int kEsitoDati = 65;      // EX_DATAERR: a folder with nothing to compile
constexpr int kEsitoMancante = 66;  // EX_NOINPUT: a folder or a description missing

/// ProblemaCartella: a folder the tool cannot work on, with what is wrong in
/// words and the exit status that tells it.
class ProblemaCartella : public std::runtime_error {
 public:
  ProblemaCartella(const std::string& messaggio, int stato)
      : std::runtime_error(messaggio), stato_(stato) {}
  int stato() const { return stato_; }

 private:
  int stato_;
};

/// The scenario's identity: the two parts of every file name.
struct Identita {
  std::string nome_scenario;
  std::string numero_treno;
};

/// The identity file of a scenario folder.
extern const char kFileIdentita[];

/// True when |parte| can be part of a file name: not empty, no separator,
/// no "..", no control character.
bool parte_di_nome_valida(const std::string& parte);

/// The identity of the scenario folder |cartella|, from its identita.txt
/// ("nome_scenario = ..." and "numero_treno = ..." lines; "#" begins a
/// comment). A missing file, a missing value or a value that is no plain
/// file-name part: ProblemaCartella.
Identita leggi_identita(const std::string& cartella);

/// True when |cartella| is a scenario folder: it holds linea.txt or treno.txt.
bool e_cartella_scenario(const std::string& cartella);

/// Refuses a path that is not an existing folder: missing (66) or a file (64).
void controlla_cartella(const std::string& cartella);

/// Refuses a run folder without the two descriptions of |identita|: empty or
/// holding neither (65), or holding one only (66).
void controlla_descrizioni(const std::string& cartella, const Identita& identita);

/// The run's text files made from a scenario folder, as the program built
/// with that folder writes them: file name -> bytes (code page, CR LF).
/// |nomi| maps each run name to the author's file it comes from.
struct SorgentiScenario {
  Identita identita;
  std::map<std::string, std::string> file;
  NomiFile nomi;
};

/// A line of an author's file that the program could not carry.
struct RigaRifiutata {
  std::string file;  // the author's file
  int riga = 0;      // from 1
  std::string causa;
};

/// Reads the scenario folder |cartella|: its identity (|forzata| when given,
/// else from identita.txt) and its sources. With |solo_descrizioni| only
/// linea.txt and treno.txt are needed and the documents are read where they
/// are. Every line that is not UTF-8, holds a character outside the code page
/// or passes the 1000-line bound is listed in |rifiutate|; the sources are
/// then empty.
SorgentiScenario leggi_cartella_scenario(const std::string& cartella, const Identita* forzata,
                                         bool solo_descrizioni,
                                         std::vector<RigaRifiutata>* rifiutate);

/// Reads the file |percorso| into |testo|; false when there is none.
using LeggiFile = std::function<bool(const std::string& percorso, std::string* testo)>;

/// The same with the sources read through |leggi| (an editor's unsaved
/// texts over the disk); the identity still comes from the disk.
SorgentiScenario leggi_cartella_scenario(const std::string& cartella, const Identita* forzata,
                                         bool solo_descrizioni,
                                         std::vector<RigaRifiutata>* rifiutate,
                                         const LeggiFile& leggi);

/// The file |percorso| from the disk into |testo|; false when it cannot be read.
bool leggi_file_dal_disco(const std::string& percorso, std::string* testo);

/// The run names of the five sources of |identita|, in the order the program
/// writes them: line description, train description, notes, slow-down order,
/// train sheet.
std::vector<std::string> nomi_sorgenti(const Identita& identita);

/// The identity of the descriptions in the run folder |cartella| when it
/// holds one pair of them (NAME_linea.txt and NAME_TRAIN-.txt); false when it
/// holds none or several.
bool trova_identita(const std::string& cartella, Identita* identita);

#endif  // TOOLS_CARTELLA_SCENARIO_H_
