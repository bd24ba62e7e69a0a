#ifndef MODEL_SCENARIO_H_
#define MODEL_SCENARIO_H_

#include <cstdint>
#include <string>

#include "model/avvisi.h"
#include "model/celle.h"
#include "model/luogo_errore.h"
#include "model/nomi_file.h"
#include "model/profilo.h"
#include "model/tabella_stazioni.h"
#include "platform/disk.h"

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
