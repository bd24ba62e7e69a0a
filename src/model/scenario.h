#ifndef MODEL_SCENARIO_H_
#define MODEL_SCENARIO_H_

#include <cstdint>
#include <string>
#include <utility>

#include "model/contesto_esecuzione.h"
#include "model/modello_linea.h"
#include "platform/disk.h"

/// Scenario is one run: its context (identity, folder, disk, switches,
/// hooks, the files replaced) and the route model it builds, with the error
/// state in the model. A procedure that needs only the model takes a
/// ModelloLinea; the run's steps take the Scenario. It is set up from the
/// identity, the folder and its disk, and dies with the run.
struct Scenario : ContestoEsecuzione, ModelloLinea {
  Scenario(std::string nome_scenario, std::string numero_treno, std::string cartella, Disk* disco)
      : ContestoEsecuzione(std::move(nome_scenario), std::move(numero_treno), std::move(cartella), disco) {}

  /// When notices are collected: the fault just recorded, with its place, as
  /// one of them, so that every fault of the compile is listed, also those a
  /// later one replaces. The code pass's faults name their cell.
  void annota_guasto(int64_t cella = -1);

  UscitaProfilo& profilo_da_calcolare() { return uscita_profilo != nullptr ? *uscita_profilo : profilo; }
};

#endif  // MODEL_SCENARIO_H_
