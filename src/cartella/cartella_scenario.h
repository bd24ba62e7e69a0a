#ifndef CARTELLA_CARTELLA_SCENARIO_H_
#define CARTELLA_CARTELLA_SCENARIO_H_

// The folders scenario-tool compiles: a scenario folder as authors keep it
// (linea.txt, treno.txt, note.txt, rallentamenti.txt, scheda_treno.txt in
// UTF-8, and identita.txt) and a run folder as the program leaves it (the
// descriptions under their run names, in the code page with CR LF). Every
// function here reads the folder through the Disk it is given.

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "comandi/esiti.h"
#include "driver/esito.h"
#include "platform/disk.h"

/// ProblemaCartella: a folder the tool cannot work on, with what is wrong in
/// words and the exit status that tells it.
class ProblemaCartella : public std::runtime_error {
 public:
  ProblemaCartella(const std::string& messaggio, int stato) : std::runtime_error(messaggio), stato_(stato) {}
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

/// ProblemaIdentita: an identity that breaks a rule of the names
/// (model/nomi_file.h) or a line of identita.txt that says no identity; with
/// the file and its line when it comes from identita.txt ("" and 0 else).
class ProblemaIdentita : public ProblemaCartella {
 public:
  ProblemaIdentita(const std::string& file, int riga, const std::string& causa, int stato);
  const std::string& file() const { return diagnostica_.file; }
  int riga() const { return diagnostica_.riga; }
  const std::string& causa() const { return diagnostica_.causa; }
  /// The fault identita_non_valida at the file and line, for the listings.
  const Diagnostica& diagnostica() const { return diagnostica_; }

 private:
  Diagnostica diagnostica_;
};

/// Refuses, before anything is written, an identity given on the command
/// line that breaks a rule of the names: ProblemaIdentita with kEsitoUso.
void controlla_identita(const Identita& identita);

/// The identity of the scenario folder |cartella|, from its identita.txt
/// ("nome_scenario = ..." and "numero_treno = ..." lines; "#" begins a
/// comment). A missing file: ProblemaCartella; a line that is no identity
/// value, a missing value or one that breaks a rule of the names:
/// ProblemaIdentita at its line.
Identita leggi_identita(Disk& disco, const std::string& cartella);

/// True when |cartella| is a scenario folder: it holds linea.txt or treno.txt.
bool e_cartella_scenario(Disk& disco, const std::string& cartella);

/// Refuses a path that is not an existing folder: missing (66) or a file (64).
void controlla_cartella(Disk& disco, const std::string& cartella);

/// Refuses a path that is not a scenario folder: controlla_cartella, then a
/// folder without linea.txt and treno.txt (65).
void controlla_cartella_scenario(Disk& disco, const std::string& cartella);

/// Refuses a run folder without the two descriptions of |identita|: empty or
/// holding neither (65), or holding one only (66).
void controlla_descrizioni(Disk& disco, const std::string& cartella, const Identita& identita);

/// The run's text files made from a scenario folder, as the program built
/// with that folder writes them: file name -> bytes (code page, CR LF).
/// |nomi| maps each run name to the author's file it comes from.
struct SorgentiScenario {
  Identita identita;
  std::map<std::string, std::string> file;
  NomiFile nomi;
};

/// A line of an author's file that the program could not carry is a fault
/// (Diagnostica) at the author's file, its line (from 1) and the column of
/// the character at fault (from 1, in characters; 0 when the whole line is at
/// fault), with the line in the code page, what it cannot carry shown as "?".

/// The documents of the scenario folder |cartella| (note.txt,
/// rallentamenti.txt, scheda_treno.txt) that are missing, each with the
/// message build refuses the folder with.
std::vector<Diagnostica> documenti_mancanti(Disk& disco, const std::string& cartella);

/// Reads the scenario folder |cartella|: its identity (|forzata| when given,
/// else from identita.txt) and its sources. With |solo_descrizioni| only
/// linea.txt and treno.txt are needed and the documents are read where they
/// are. Every line that is not UTF-8, holds a character outside the code page
/// or passes the 1000-line bound is listed in |rifiutate|; the sources are
/// then empty.
SorgentiScenario leggi_cartella_scenario(Disk& disco, const std::string& cartella, const Identita* forzata,
                                         bool solo_descrizioni, std::vector<Diagnostica>* rifiutate);

/// Reads the file |percorso| into |testo|; false when there is none.
using LeggiFile = std::function<bool(const std::string& percorso, std::string* testo)>;

/// The same with the sources read through |leggi| (an editor's unsaved
/// texts over the disk); the identity still comes from the disk.
SorgentiScenario leggi_cartella_scenario(Disk& disco, const std::string& cartella, const Identita* forzata,
                                         bool solo_descrizioni, std::vector<Diagnostica>* rifiutate,
                                         const LeggiFile& leggi);

/// The file |percorso| from the disk into |testo|; false when it cannot be read.
bool leggi_file_dal_disco(Disk& disco, const std::string& percorso, std::string* testo);

/// The run names of the five sources of |identita|, in the order the program
/// writes them: line description, train description, notes, slow-down order,
/// train sheet.
std::vector<std::string> nomi_sorgenti(const Identita& identita);

// --- Which scenario of a folder a command works on: one rule for every command.

/// What a command wants of a folder.
enum class ContenutoCercato {
  kDescrizioni,  // the two descriptions: NAME_linea.txt and NAME_TRAIN-.txt
  kCompilati,    // a compiled set: NAME_TRAIN.sim (and .dat, NAME_linea.dat)
};

/// Refuses (64) a --scenario or --train value that breaks its part's rule of
/// the names (model/nomi_file.h); |opzione| names the option in the message.
void controlla_parte_data(const std::string& opzione, const std::string& valore);

/// The scenario a command works on in the existing folder |cartella|, the
/// same rule for every command: the parts of |data| (from --scenario and
/// --train) when both are given; else identita.txt when the folder holds one
/// (a part given replaces its own); else the only pair of descriptions or the
/// only compiled set in the folder, as |cercato| says, among those whose
/// names fit the part given. Nothing that fits: ProblemaCartella (65 for a
/// folder with nothing of the kind, 66 for a description without its other
/// half) listing what the folder holds; several: ProblemaCartella (64)
/// listing them.
Identita scenario_della_cartella(Disk& disco, const std::string& cartella, const Identita& data,
                                 ContenutoCercato cercato);

/// Refuses (66) a folder without the compiled set of |identita|
/// (NAME_TRAIN.sim), listing what it holds.
void controlla_compilato(Disk& disco, const std::string& cartella, const Identita& identita);

#endif  // CARTELLA_CARTELLA_SCENARIO_H_
