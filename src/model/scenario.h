#ifndef MODEL_SCENARIO_H_
#define MODEL_SCENARIO_H_

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "model/avvisi.h"
#include "model/celle.h"
#include "model/luogo_errore.h"
#include "model/nomi_file.h"
#include "model/profilo.h"
#include "model/rallentamento.h"
#include "model/tabella_stazioni.h"
#include "platform/disk.h"

/// LuogoOrario: where a station record's time stands in the train
/// description, for notices about the time.
struct LuogoOrario {
  int32_t riga_tabella = 0;  // the station's table row
  std::string file;          // the description's name
  int riga = 0;              // the line of the hours field, from 1
  int colonna = 0;           // its column, from 1
};

/// Scenario is the whole state of one run: the scenario's identity, the
/// folder it works in, the route model, the error state and the state that
/// the compile's procedures share. It starts empty and dies with the run.
struct Scenario {
  std::string nome_scenario;
  std::string numero_treno;
  std::string cartella;     // the folder every file of the run lies in
  Disk* disco = nullptr;    // the file system of that folder

  Celle celle;
  Profilo profilo;
  TabellaStazioni tabella_stazioni;

  int32_t codice_errore = 0;
  int32_t posizione_errore = 0;
  /// Where the recorded fault comes from, for the end-of-run report.
  LuogoErrore luogo_errore;
  /// When set, the compile also collects here what it accepts but an author
  /// would hardly mean, and every fault of the code pass; it changes nothing
  /// else.
  std::vector<Avviso>* avvisi = nullptr;
  /// When set, the train reader notes here the place of every station's
  /// time; it changes nothing else.
  std::vector<LuogoOrario>* luoghi_orari = nullptr;
  /// When set, the train reader notes here every slow-down record it reads
  /// whole, in the order read; it changes nothing else.
  std::vector<RecordRallentamento>* rallentamenti_letti = nullptr;

  /// Records |codice| with its cause in words, as the marking procedures and
  /// the code pass do; the reader that called a marking procedure notes the
  /// place and the position.
  void registra(int32_t codice, std::string causa) {
    codice_errore = codice;
    luogo_errore = LuogoErrore{codice, "", 0, 0, std::move(causa), ""};
  }

  /// When notices are collected: the fault just recorded, with its place, as
  /// one of them, so that every fault of the compile is listed, also those a
  /// later one replaces. The code pass's faults name their cell.
  void annota_guasto(int64_t cella = -1);

  /// Where the records stand that the reports name outside the error state:
  /// the route length (its number field); the record that fills each table
  /// row: for a text its text field, the line itself only for a text too long
  /// for its record; for a kilometre reference range its keyword and its line,
  /// the row moving with the range when the ranges are ordered; and the
  /// record that last wrote cell 1, which the checks of the compile step test
  /// (the line itself kept).
  LuogoRecord luogo_lunghezza;
  std::array<LuogoRecord, kRigheTabella> luogo_righe;
  LuogoRecord luogo_cella1;
  /// The records of the cells the code pass names in its faults: each
  /// signal's cell and each slow-down's start cell.
  std::map<int64_t, LuogoRecord> luogo_celle;

  /// Not 0: the geometry profile is built and its file written.
  int32_t j = 1;

  /// The profile is not kept: the compile writes it into the geometry file's
  /// temporary file while the line reader computes it, so that it never
  /// stands whole in memory. A caller that reads |profilo| after the compile
  /// leaves this unset.
  bool rilascia_profilo = false;
  /// Where the line reader puts the profile; null for |profilo|.
  UscitaProfilo* uscita_profilo = nullptr;
  UscitaProfilo& profilo_da_calcolare() {
    return uscita_profilo != nullptr ? *uscita_profilo : profilo;
  }

  /// The names of the files that this run replaces for its user, and the
  /// paths of those it has replaced so far (the descriptions too): what the
  /// report of a failure lists as new and as kept.
  std::vector<std::string> uscite;
  std::vector<std::string> sostituiti;
  /// Files were renamed into the folder that no flush of the folder has
  /// made durable yet: the documents, until the compiled set's flush.
  bool cartella_da_registrare = false;
  /// The three documents, then the compiled files (the geometry file only
  /// when |j_uscite| is not 0).
  std::vector<std::string> nomi_uscite(bool documenti, int32_t j_uscite) const {
    std::vector<std::string> nomi;
    if (documenti) nomi = {nome_note(), nome_rallentamenti(), nome_scheda()};
    if (j_uscite != 0) nomi.push_back(nome_geometria());
    nomi.push_back(nome_stazioni());
    nomi.push_back(nome_celle());
    return nomi;
  }

  /// The table row that takes the next signboard text (80 down); the line
  /// reader counts it down, the train reader's stations must stay below it.
  int32_t riga_cartello = 80;

  std::string percorso(const std::string& nome_file) const;
  std::string nome_linea() const { return nome(FileScenario::kLinea); }
  std::string nome_treno() const { return nome(FileScenario::kTreno); }
  std::string nome_note() const { return nome(FileScenario::kNote); }
  std::string nome_rallentamenti() const { return nome(FileScenario::kRallentamenti); }
  std::string nome_scheda() const { return nome(FileScenario::kScheda); }
  std::string nome_geometria() const { return nome(FileScenario::kGeometria); }
  std::string nome_stazioni() const { return nome(FileScenario::kStazioni); }
  std::string nome_celle() const { return nome(FileScenario::kCelle); }
  std::string nome(FileScenario file) const { return nome_file(file, nome_scenario, numero_treno); }
};

#endif  // MODEL_SCENARIO_H_
