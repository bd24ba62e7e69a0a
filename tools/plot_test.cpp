// `scenario-tool plot` as a program: where it writes, which scenario it draws.

#include <gtest/gtest.h>

#include "disegno/disegno.h"
#include "percorso/percorso_test.h"
#include "testing/caso_di_prova.h"
#include "testing/fixture.h"

using testing_support::Compilazione;
using testing_support::esegui_programma;
using testing_support::percorso_di_prova;
using testing_support::Uscita;

namespace {}  // namespace

// Runs the plot command as a process on a freshly compiled test scenario and checks its status,
// its messages and the file it leaves. The later steps build on the same folder: once a second
// scenario's file is added there, a plain run becomes ambiguous and the options have to choose.
TEST(ScenarioToolPlot, FindsTheScenarioInTheFolderAndWritesTheSvg) {
  Compilazione c;
  testing_support::compila_caso_di_prova(c);
  const std::string cartella = c.cartella.path();
  Uscita uscita = esegui_programma(SCENARIO_TOOL_PATH, {"plot", "."}, cartella);
  EXPECT_EQ(uscita.stato, 0) << uscita.err;
  EXPECT_EQ(uscita.out, "./Prova_1.svg\n");
  const std::string svg = c.leggi("Prova_1.svg");
  EXPECT_EQ(svg, disegna_svg(percorso_di_prova(c)));

  // The same drawing under a name given with -o must be equal byte for byte to the default one.
  uscita = esegui_programma(SCENARIO_TOOL_PATH, {"plot", cartella, "-o", "altro.svg"}, cartella);
  EXPECT_EQ(uscita.stato, 0) << uscita.err;
  EXPECT_EQ(c.leggi("altro.svg"), svg);

  // A second compiled scenario in the folder: the options choose.
  c.disco.Create(c.cartella.file("Altro_2.sim"), c.leggi("Prova_1.sim"));
  uscita = esegui_programma(SCENARIO_TOOL_PATH, {"plot", "."}, cartella);
  EXPECT_EQ(uscita.stato, 64);
  EXPECT_NE(uscita.err.find("ci sono pi\xC3\xB9 scenari: Altro_2.sim, Prova_1.sim; indica quale con "
                            "--scenario e --train"),
            std::string::npos)
      << uscita.err;
  // Train 1 fits Prova_1 and not Altro_2, so the number alone settles the choice.
  uscita = esegui_programma(SCENARIO_TOOL_PATH, {"plot", ".", "--train", "1", "-o", "p.svg"}, cartella);
  EXPECT_EQ(uscita.stato, 0) << uscita.err;
  // Altro is found by its .sim file, but its .dat was never created: the failure is status 1
  // naming that file, not the usage status 64.
  uscita = esegui_programma(SCENARIO_TOOL_PATH, {"plot", ".", "--scenario", "Altro"}, cartella);
  EXPECT_EQ(uscita.stato, 1);
  EXPECT_NE(uscita.err.find("Altro_2.dat"), std::string::npos) << uscita.err;
}
