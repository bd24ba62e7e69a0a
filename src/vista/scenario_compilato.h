#ifndef VISTA_SCENARIO_COMPILATO_H_
#define VISTA_SCENARIO_COMPILATO_H_

// A compiled scenario read back from its three files, as the route viewer
// and the picture draw it.

#include <string>
#include <vector>

#include "model/celle.h"
#include "model/tabella_stazioni.h"
#include "output/formato_file.h"

/// A compiled scenario read back from its three files.
struct ScenarioCompilato {
  std::string nome_scenario;
  std::string numero_treno;
  std::vector<Cella> celle;
  TabellaStazioni tabella;
  bool con_geometria = false;  // false when no geometry file was written
  Geometria geometria;
  std::string cartella;  // the folder it was read from, "" for none
};

/// The compiled scenario of |cartella|: the station file NAME_TRAIN.sim that
/// |nome| and |treno| allow (any when empty), with its cells and, when
/// present, the geometry. False with the reason, in Italian, in |problema|
/// when there is none, more than one, or a file does not decode. |radice|
/// gets NAME_TRAIN.
bool leggi_scenario(const std::string& cartella, const std::string& nome, const std::string& treno,
                    ScenarioCompilato* scenario, std::string* radice, std::string* problema);

#endif  // VISTA_SCENARIO_COMPILATO_H_
