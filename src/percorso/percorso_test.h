#ifndef PERCORSO_PERCORSO_TEST_H_
#define PERCORSO_PERCORSO_TEST_H_

// For the tests of the picture and the viewer: the test route of a
// compile (scenario "Prova", train "1"), read back as they read it.

#include "output/formato_file.h"
#include "percorso/scenario_compilato.h"
#include "testing/fixture.h"

namespace testing_support {

/// The files |c| compiled, decoded; the geometry only |con_geometria|.
inline ScenarioCompilato percorso_di_prova(const Compilazione& c, bool con_geometria = true) {
  ScenarioCompilato sc;
  sc.nome_scenario = "Prova";
  sc.numero_treno = "1";
  sc.celle = decodifica_celle(c.leggi("Prova_1.dat"));
  sc.tabella = decodifica_stazioni(c.leggi("Prova_1.sim"));
  sc.con_geometria = con_geometria;
  if (con_geometria) sc.geometria = decodifica_geometria(c.leggi("Prova_linea.dat"));
  return sc;
}

}  // namespace testing_support

#endif  // PERCORSO_PERCORSO_TEST_H_
