// The bounds of the model that the descriptions can reach: positions before
// the route start, marks before cell 0 or beyond the last cell, fills that
// would run past the last cell, walks of the code pass without an end,
// 32-bit arithmetic and table texts too long for their record. Each has one
// deliberate reaction: a failure of the reading takes the general failure
// path (code 25, both descriptions deleted, the files still written from
// the model as far as it was built), a walk of the code pass that finds no
// end records 13 at its start cell, a text too long for the station file
// ends the run with a report and writes neither that file nor the cells.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "driver/esito.h"
#include "model/celle.h"
#include "testing/fixture.h"
#include "testing/lettura.h"

using testing_support::Compilazione;
using testing_support::Lettura;
using testing_support::linea_minima;
using testing_support::righe;
using testing_support::treno_minimo;

namespace {

const std::vector<std::string> kCompilati = {"Prova_1.dat", "Prova_1.sim", "Prova_linea.dat"};
const std::vector<std::string> kNessuno = {};

/// A bound reached from the descriptions and what the compile makes of it.
struct Limite {
  const char* nome;
  std::vector<std::string> linea;  // records after the general section
  std::vector<std::string> treno;  // records after "[generale]"
  int32_t codice;
  Esito::Tipo esito;
  std::vector<std::string> file;  // the folder afterwards
  // The whole line description instead of linea_minima(1000, linea): cells
  // 0 to 160, profile metres 0 to 8000.
  std::string testo_linea = "";
};

/// A line description whose general section holds |generale|.
std::string linea_con(const std::vector<std::string>& generale) {
  std::vector<std::string> lines = {"[generale]"};
  lines.insert(lines.end(), generale.begin(), generale.end());
  lines.insert(lines.end(), {"[curve]", "pendenza, 0, 0", "[fine]"});
  return righe(lines);
}

void PrintTo(const Limite& caso, std::ostream* os) { *os << caso.nome; }

class ConfineTest : public testing::TestWithParam<Limite> {};

/// The line description of |caso|.
std::string linea_del_caso(const Limite& caso) {
  return caso.testo_linea.empty() ? linea_minima(1000, caso.linea) : caso.testo_linea;
}

// The reading: the code recorded, both descriptions gone, and cells unless
// nothing is compiled.
TEST_P(ConfineTest, HasItsDeliberateReaction) {
  const Limite& caso = GetParam();
  Lettura l;
  l.descrizioni(linea_del_caso(caso), treno_minimo(caso.treno));
  l.leggi();
  EXPECT_EQ(l.s.codice_errore, caso.codice);
  EXPECT_TRUE(l.disco.files.empty());
  EXPECT_EQ(l.s.celle.vuote(), caso.esito == Esito::kNessunaCella);
}

// The compile: how it ends and the files it leaves.
TEST_P(ConfineTest, EndsTheCompileAsItShould) {
  const Limite& caso = GetParam();
  Compilazione c;
  c.descrizioni(linea_del_caso(caso), treno_minimo(caso.treno));
  const Esito esito = c.compila();
  EXPECT_EQ(esito.tipo, caso.esito) << esito.messaggio;
  EXPECT_EQ(c.cartella.elenco(), caso.file);
  if (esito.tipo == Esito::kScritto) {
    EXPECT_EQ(c.leggi("Prova_1.dat").size(), 15u * (c.s.celle.ultima() + 1));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Limiti, ConfineTest,
    testing::Values(
        // Positions before the route start.
        Limite{"GradientBeforeTheRouteStartWritesNoCell",
               {"pendenza, -500, 3"},
               {},
               0,
               Esito::kScritto,
               kCompilati},
        Limite{"CurveStartingBeforeTheRouteTurnsFromMetreTwo",
               {"curvad6, -500, 600"},
               {},
               0,
               Esito::kScritto,
               kCompilati},
        Limite{"TunnelWhollyBeforeCell0", {"montagna, -500, -100, 2"}, {}, 25, Esito::kScritto, kCompilati},
        Limite{"TunnelEndingBeforeItsStartBeforeCell0",
               {"montagna, -100, -500, 2"},
               {},
               0,
               Esito::kScritto,
               kCompilati},
        Limite{"SignboardInCell0", {"cartello_indicatore, -50, (A)"}, {}, 0, Esito::kScritto, kCompilati},
        Limite{
            "SignboardBeforeCell0", {"cartello_indicatore, -100, (A)"}, {}, 25, Esito::kScritto, kCompilati},
        Limite{"SpeedBeforeTheRouteStartWritesNoCell",
               {},
               {"velocita, -500, 60"},
               0,
               Esito::kScritto,
               kCompilati},
        Limite{"AdhesionBeforeTheRouteStartWritesNoCell",
               {},
               {"aderenza, -500, 80"},
               0,
               Esito::kScritto,
               kCompilati},
        Limite{"StoppingStationBeforeTheRouteStartIsCode24",
               {},
               {"stazione, -1000, 12, 200, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, X"},
               24,
               Esito::kScritto,
               kCompilati},
        Limite{"StationWithoutMarksBeforeTheRouteStart",
               {},
               {"stazione, -1000, 26, 200, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, X"},
               0,
               Esito::kScritto,
               kCompilati},
        Limite{"SlowDownEndingBeforeCell0",
               {},
               {"rallentamento, 1000, 50, -2000, 0, 0, 0"},
               25,
               Esito::kScritto,
               kCompilati},
        // Beyond the last cell.
        Limite{"StopAreaOfAKind8StationBeyondTheLastCell",
               {},
               {"stazione, 7000, 8, 1100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, X"},
               25,
               Esito::kScritto,
               kCompilati},
        Limite{"StopAreaOfAKind8StationEndingInTheLastCell",
               // fine_area 8050: stop marker in cell 160, the last
               {},
               {"stazione, 6950, 8, 1100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, X"},
               0,
               Esito::kScritto,
               kCompilati},
        // 32-bit arithmetic.
        Limite{"KilometreEndBeyond32BitsWithItsFlag",
               {},
               {},
               25,
               Esito::kScritto,
               kCompilati,
               linea_con({"lunghezza percorso, 1000", "progressiva chilometrica uno, 0, 2147483600, 1"})},
        // A negative route length sizes no cells: nothing is compiled.
        Limite{"NegativeRouteLength",
               {},
               {},
               25,
               Esito::kNessunaCella,
               kNessuno,
               linea_con({"lunghezza percorso, -1000"})}),
    [](const testing::TestParamInfo<Limite>& info) { return std::string(info.param.nome); });

/// Compiles |linea| with the train description of |treno| records.
Esito compila(Compilazione& c, const std::string& linea, const std::vector<std::string>& treno = {}) {
  c.descrizioni(linea, treno_minimo(treno));
  return c.compila();
}

/// Reads |linea| and the train description of |treno| records; true when
/// the reading left cells.
bool leggi(Lettura& l, const std::string& linea, const std::vector<std::string>& treno = {}) {
  l.descrizioni(linea, treno_minimo(treno));
  l.leggi();
  return !l.s.celle.vuote();
}

TEST(Confine, RecordsBeforeTheRouteStartFillFromCell0WithTheNextRecord) {
  // A record at a negative position writes no cell; its value holds from
  // cell 0 until the next record's cell.
  Lettura l;
  ASSERT_TRUE(leggi(l, linea_minima(1000, {"pendenza, -500, 3", "pendenza, 500, -2"}),
                    {"velocita, -500, 60", "velocita, 500, 100", "aderenza, -500, 80"}));
  ASSERT_EQ(l.s.codice_errore, 0);
  EXPECT_EQ(l.s.celle.at(0).pendenza, 103);
  EXPECT_EQ(l.s.celle.at(9).pendenza, 103);
  EXPECT_EQ(l.s.celle.at(10).pendenza, 98);
  EXPECT_EQ(l.s.celle.at(0).velocita, 12);
  EXPECT_EQ(l.s.celle.at(9).velocita, 12);
  EXPECT_EQ(l.s.celle.at(10).velocita, 20);
  EXPECT_EQ(l.s.celle.at(0).aderenza, 80);
  EXPECT_EQ(l.s.celle.at(157).aderenza, 80);
}

TEST(Confine, GradientsPiledAtTheEndNeverFillPastTheLastCell) {
  // Cells 0 to 160. Every record at 7900 m (cell 158) writes one cell more
  // until the fill reaches the last cell; the tail's one cell is the last.
  std::vector<std::string> records = {"pendenza, 0, 0"};
  for (int volta = 0; volta < 6; ++volta) records.push_back("pendenza, 7900, 5");
  Lettura l;
  ASSERT_TRUE(leggi(l, linea_minima(1000, records)));
  EXPECT_EQ(l.s.codice_errore, 0);
  EXPECT_EQ(l.s.celle.at(157).pendenza, 100);
  for (int i = 158; i <= 160; ++i) EXPECT_EQ(l.s.celle.at(i).pendenza, 105) << "cell " << i;
  // The track cell file holds those 161 cells.
  Compilazione c;
  ASSERT_EQ(compila(c, linea_minima(1000, records)).tipo, Esito::kScritto);
  EXPECT_EQ(c.leggi("Prova_1.dat").size(), 15u * 161);
}

TEST(Confine, CurveStartingBeforeTheRouteTurnsTheMetresFromTwo) {
  Lettura l;
  ASSERT_TRUE(leggi(l, linea_minima(1000, {"curvad6, -500, 600"})));
  ASSERT_EQ(l.s.codice_errore, 0);
  EXPECT_EQ(l.s.profilo.tipo(2, 0), kReale64);
  EXPECT_DOUBLE_EQ(l.s.profilo.valore(2, 0), 0.003);
  EXPECT_DOUBLE_EQ(l.s.profilo.valore(2, 1), 2.0);
  // From metre 101 on the profile runs straight.
  const double dx = l.s.profilo.valore(101, 0) - l.s.profilo.valore(100, 0);
  EXPECT_DOUBLE_EQ(l.s.profilo.valore(102, 0) - l.s.profilo.valore(101, 0), dx);
}

TEST(Confine, StationBeforeTheRouteStartWithoutMarksKeepsItsRow) {
  Lettura l;
  ASSERT_TRUE(
      leggi(l, linea_minima(1000), {"stazione, -1000, 26, 200, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, X"}));
  ASSERT_EQ(l.s.codice_errore, 0);
  EXPECT_EQ(l.s.tabella_stazioni[1].posizione_stazione, -1000);
  EXPECT_EQ(l.s.tabella_stazioni[1].inizio_area, -1100);
  EXPECT_EQ(l.s.tabella_stazioni[1].fine_area, -900);
  for (const Cella& cell : l.s.celle.tutte()) ASSERT_EQ(cell.dato6, 0);
}

TEST(Confine, SlowDownWhoseWalkFindsNoEndRecords13AtItsStartCell) {
  // The end cell (191) lies before the start cell (201): the walk inside
  // the slow-down runs to the last cell without meeting it.
  Compilazione c;
  ASSERT_EQ(compila(c, linea_minima(20000), {"rallentamento, 10000, 60, -500, 0, 0, 0"}).tipo,
            Esito::kScritto);
  EXPECT_EQ(c.s.codice_errore, 13);
  EXPECT_EQ(c.s.posizione_errore, 201 * 50);
  EXPECT_EQ(c.s.celle.at(191).evento, kFineRallentamento);
  EXPECT_EQ(c.s.celle.at(201).evento, kInizioRallentamento);
  EXPECT_EQ(c.cartella.elenco(), kCompilati);
}

/// A table text too long for the 16-bit length of its record: the run ends
/// with a report naming the row, and no compiled file is written: the
/// geometry file, whose bytes come first, is one of the set and goes with it.
TEST(Confine, TableTextTooLongForItsRecordWritesNoStationFile) {
  const std::string lungo(32768, 'x');
  const std::string stazione = "stazione, 1000, 26, 200, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, ";
  struct Caso {
    const char* nome;
    std::string linea;
    std::vector<std::string> treno;
    const char* riga;
  };
  const Caso casi[] = {
      {"signboard", linea_minima(1000, {"cartello_indicatore, 5000, " + lungo}), {}, "riga 80 "},
      {"station name", linea_minima(1000), {stazione + lungo}, "riga 1 "},
  };
  for (const Caso& caso : casi) {
    SCOPED_TRACE(caso.nome);
    Compilazione c;
    const Esito esito = compila(c, caso.linea, caso.treno);
    EXPECT_EQ(esito.tipo, Esito::kGuasto);
    EXPECT_NE(esito.messaggio.find(caso.riga), std::string::npos) << esito.messaggio;
    EXPECT_EQ(esito.stato_uscita(c.s), 1);
    EXPECT_EQ(c.cartella.elenco(), std::vector<std::string>{});
  }
  // One character less fits.
  Compilazione c;
  ASSERT_EQ(compila(c, linea_minima(1000, {"cartello_indicatore, 5000, " + lungo.substr(1)})).tipo,
            Esito::kScritto);
  EXPECT_EQ(c.leggi("Prova_1.sim").size(), 87u * 34 + 32767 + 5 + 1);
}

}  // namespace
