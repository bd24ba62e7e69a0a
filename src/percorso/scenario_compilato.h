#ifndef PERCORSO_SCENARIO_COMPILATO_H_
#define PERCORSO_SCENARIO_COMPILATO_H_

// A compiled scenario read back from its three files, as the route viewer
// and the picture draw it.

#include <string>
#include <vector>

#include "model/celle.h"
#include "model/tabella_stazioni.h"
#include "output/formato_file.h"
#include "platform/disk.h"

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

/// The compiled scenario |nome|, |treno| of |cartella| on |disco|, read by
/// the reader of a compiled set (output/set_compilato.h). False with the
/// reason, in Italian, in |problema| when one of its files cannot be read or
/// decoded ("NAME_TRAIN.dat: why"), or when the files disagree.
bool leggi_scenario(Disk& disco, const std::string& cartella, const std::string& nome,
                    const std::string& treno, ScenarioCompilato* scenario, std::string* problema);

#endif  // PERCORSO_SCENARIO_COMPILATO_H_
