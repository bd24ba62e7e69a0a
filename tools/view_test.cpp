// `scenario-tool view` as a program: where it writes, what it refuses.

#include <gtest/gtest.h>

#include "percorso/percorso_test.h"
#include "testing/caso_di_prova.h"
#include "testing/fixture.h"
#include "vista/pagina.h"

using testing_support::Compilazione;
using testing_support::esegui_programma;
using testing_support::percorso_di_prova;
using testing_support::Uscita;

namespace {}  // namespace

// Runs the view command as a process in the folder of a compiled test scenario. Two runs must give
// the page that pagina_vista makes in this process, under the default name and under a chosen one.
// Two refusals follow, which differ in status: 65 when no compiled result fits, 64 when the
// command line is wrong.
TEST(ScenarioToolView, WritesThePageBesideTheCompiledFiles) {
  Compilazione c;
  testing_support::compila_caso_di_prova(c);
  const std::string cartella = c.cartella.path();
  Uscita uscita = esegui_programma(SCENARIO_TOOL_PATH, {"view", "."}, cartella);
  EXPECT_EQ(uscita.stato, 0) << uscita.err;
  EXPECT_EQ(uscita.out, "./Prova_1.html\n");
  EXPECT_EQ(c.leggi("Prova_1.html"), pagina_vista(percorso_di_prova(c)));

  // Naming train 1 selects the scenario that the plain run found by itself, so both pages must be
  // identical.
  uscita = esegui_programma(SCENARIO_TOOL_PATH, {"view", ".", "-o", "pagina.html", "--train", "1"}, cartella);
  EXPECT_EQ(uscita.stato, 0) << uscita.err;
  EXPECT_EQ(c.leggi("pagina.html"), c.leggi("Prova_1.html"));

  uscita = esegui_programma(SCENARIO_TOOL_PATH, {"view", ".", "--scenario", "Altro"}, cartella);
  EXPECT_EQ(uscita.stato, 65);
  // Searching backwards from position 0 makes this a test of how the text starts; the list of
  // files present may go on after Prova_1.dat.
  EXPECT_EQ(uscita.err.rfind("scenario-tool view: nella cartella . non c'è un risultato compilato "
                             "(NOME_NUMERO.sim e NOME_NUMERO.dat, come li scrive scenario-tool build) "
                             "(con --scenario / --train dati); ci sono: Prova_1.dat, ",
                             0),
            0u)
      << uscita.err;
  uscita = esegui_programma(SCENARIO_TOOL_PATH, {"view", ".", "--colori"}, cartella);
  EXPECT_EQ(uscita.stato, 64);
  EXPECT_NE(uscita.err.find("opzione sconosciuta --colori"), std::string::npos) << uscita.err;
  // The refusal also carries the command's usage line on standard error.
  EXPECT_NE(uscita.err.find("uso: scenario-tool view CARTELLA [-o FILE.html]"), std::string::npos)
      << uscita.err;
}
