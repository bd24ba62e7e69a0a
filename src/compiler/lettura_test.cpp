// Every fault a reader records notes where it is and why: the description,
// the line and column of the field at fault, the cause in words and the line
// itself, for the end-of-run report.

#include "compiler/lettura.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/codici_errore.h"
#include "testing/fixture.h"
#include "testing/lettura.h"

namespace {

using testing_support::generale_minima;
using testing_support::Lettura;
using testing_support::linea_con_generale;
using testing_support::linea_minima;
using testing_support::treno_minimo;

// One fault and the full record it must leave. A case holds both descriptions as whole texts,
// because the line expected in the report is cut out of them by the test body.
struct Caso {
  // Becomes the last part of the test's name, so it must be unique in the list and hold only
  // letters, digits or underscores, as GoogleTest requires.
  const char* nome;
  std::string linea, treno;
  int32_t codice;
  // Which of the two descriptions holds the fault; it also selects the text from which the
  // expected line is taken.
  const char* file;
  int riga, colonna;
  // Compared as a whole, so rewording a message in a reader, or changing a number it quotes, fails
  // the case.
  const char* causa;  // the cause in words
};

// GoogleTest finds this by argument lookup when it prints a parameter; without it a failure would
// show the raw bytes of the struct.
void PrintTo(const Caso& caso, std::ostream* os) { *os << caso.nome; }

class LuogoTest : public testing::TestWithParam<Caso> {};

// Only the reading runs here, not the compile. The fault must stop it with the place still noted
// in the model, since the descriptions are deleted by then and the line can no longer be fetched
// from them.
TEST_P(LuogoTest, TheFaultNotesItsFieldAndItsCause) {
  const Caso& caso = GetParam();
  Lettura l;
  l.descrizioni(caso.linea, caso.treno);
  l.leggi();
  EXPECT_EQ(l.s.codice_errore, caso.codice);
  const Diagnostica& luogo = l.s.luogo_errore;
  // The code is held twice, in the model and in the noted place, and the two must agree.
  EXPECT_EQ(luogo.codice, caso.codice);
  EXPECT_EQ(luogo.file, caso.file);
  EXPECT_EQ(luogo.riga, caso.riga);
  EXPECT_EQ(luogo.colonna, caso.colonna);
  EXPECT_EQ(luogo.causa, caso.causa);
  // The line as it stands in the description, for the caret under the field.
  const std::string testo = caso.file == std::string(Lettura::kNomeLinea) ? caso.linea : caso.treno;
  std::string atteso;
  int riga = 1;
  for (size_t i = 0; i < testo.size() && riga <= caso.riga; ++i) {
    // Carriage returns are dropped wherever they stand, so the expected line carries no line
    // ending.
    if (testo[i] == '\r') continue;
    if (testo[i] == '\n') {
      ++riga;
    } else if (riga == caso.riga) {
      atteso += testo[i];
    }
  }
  EXPECT_EQ(luogo.testo_riga, caso.riga > 0 ? atteso : "");
}

const std::string kTrenoVuoto = treno_minimo();
const std::string kLineaBreve = linea_minima(1000);

/// 79 signboards: row 1 is the last one free.
std::vector<std::string> settantanove_cartelli() {
  // Positions run from 100 m to 50 * 78 + 100 = 4000 m, one cell apart, so no signboard meets a
  // taken cell. Signboards take their rows from 80 downwards and stations from 1 upwards: after
  // these 79 the next signboard row is 1, and a single station, whose successor would need row 2,
  // is enough for the two to collide.
  std::vector<std::string> cartelli;
  for (int i = 0; i < 79; ++i)
    cartelli.push_back("cartello_indicatore,  " + std::to_string(50 * i + 100) + ",  (A)");
  return cartelli;
}

std::string linea_generale(const std::string& record) {
  std::vector<std::string> generale = generale_minima(1000);
  generale.back() = record;  // in place of the cab signal repetition
  return linea_con_generale(generale);
}

// Columns point at the first character of a value, after the comma and blanks, so changing the
// spacing in a record moves the expected column: "lunghezza percorso," is 19 characters, four
// blanks follow, and the number starts at 24. Column 1 means the record as a whole is at fault. In
// the position test 7901 + 100 = 8001 is the first sum past 8000. In the station spacing case the
// areas reach 200 m to each side, so 1700 - 200 = 1500 lies 300 m after 1000 + 200 = 1200.
INSTANTIATE_TEST_SUITE_P(
    OgniCodice, LuogoTest,
    testing::Values(
        Caso{"RouteLengthAboveTheLimit", linea_con_generale({"lunghezza percorso,    1000001"}), kTrenoVuoto,
             kLunghezzaOltreIlLimite, Lettura::kNomeLinea, 2, 24, "\"1000001\""},
        Caso{"RepetitionStart", linea_generale("ripetizione segnali 9 codici,  25,  100"), kTrenoVuoto,
             kInizioRipetizioneNonMultiplo, Lettura::kNomeLinea, 9, 32, "25"},
        Caso{"RepetitionEnd", linea_generale("ripetizione segnali 9 codici,  50,  125"), kTrenoVuoto,
             kFineRipetizioneNonMultipla, Lettura::kNomeLinea, 9, 37, "125"},
        Caso{"RepetitionWithoutCodes", linea_generale("ripetizione segnali codici,  50,  100"), kTrenoVuoto,
             kRipetizioneSenzaCodici, Lettura::kNomeLinea, 9, 1, "\"ripetizione segnali codici\""},
        Caso{"SignboardOnATakenCell",
             linea_minima(1000, {"cartello_indicatore,  500,  (A)", "cartello_indicatore,  510,  (B)"}),
             kTrenoVuoto, kCartelloOccupato, Lettura::kNomeLinea, 12, 23,
             "la cella 11 contiene già l'evento \"cartello\""},
        Caso{"PositionTest", linea_minima(1000, {"pendenza,  7901,  1"}), kTrenoVuoto, kOltreLeCelle,
             Lettura::kNomeLinea, 11, 12,
             "7901 m + 100 m supera 8000 m (50 m per l'ultima cella, 160); la lunghezza del percorso è 1000 "
             "m, letta alla riga 2 della descrizione della linea, e le celle arrivano 7000 m oltre"},
        Caso{"CurveWithoutAClass", linea_minima(1000, {"curvax,  100,  100"}), kTrenoVuoto, kCurvaSenzaClasse,
             Lettura::kNomeLinea, 11, 1, "\"curvax\" non ha una cifra da 1 a 6"},
        Caso{"BoardOnATakenCell",
             linea_minima(1000, {"cartello_indicatore,  500,  (A)",
                                 "indicatori_vmax,  500,  60,  60,  60,  0,  60,  60,  60,  0"}),
             kTrenoVuoto, kIndicatoreOccupato, Lettura::kNomeLinea, 12, 19,
             "la cella 11 contiene già l'evento \"cartello\""},
        Caso{"NegativeRouteLength", linea_con_generale({"lunghezza percorso,   -316000"}), kTrenoVuoto,
             kLetturaFallita, Lettura::kNomeLinea, 2, 23,
             "\"-316000\" non è una lunghezza del percorso valida"},
        Caso{"NumberTooLargeForItsMember", linea_minima(1000, {"pendenza,  0,  99999999999"}), kTrenoVuoto,
             kLetturaFallita, Lettura::kNomeLinea, 11, 16,
             "\"99999999999\" non è un valore possibile per la pendenza (da -2147483648 a "
             "2147483647)"},
        Caso{"CodeRecordOnATakenCell", kLineaBreve,
             treno_minimo({"abbattimento,  500,  270", "abbattimento,  510,  270"}), kAbbattimentoOccupato,
             Lettura::kNomeTreno, 3, 16, "la cella 10 contiene già l'evento \"punto codice\""},
        Caso{"StationOffTheGrid", kLineaBreve,
             treno_minimo({"stazione,  1025, 12, 400, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, A"}),
             kStazioneNonMultipla, Lettura::kNomeTreno, 2, 12, "1025"},
        Caso{"StationLength", kLineaBreve,
             treno_minimo({"stazione,  1000, 12, 450, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, A"}),
             kLunghezzaStazioneNonMultipla, Lettura::kNomeTreno, 2, 22, "450"},
        Caso{"TooManyStations", linea_minima(1000, settantanove_cartelli()),
             treno_minimo({"stazione,  6000, 26, 400, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, A"}),
             kTroppeStazioni, Lettura::kNomeTreno, 2, 1,
             "la riga 2 della prossima stazione raggiunge quella del prossimo cartello (1)"},
        Caso{"SignalOnATakenCell", kLineaBreve,
             treno_minimo({"segnale,  1800,  2, 4, 1, 0, 0, 2, 3, 1, 0, 0",
                           "segnale,  1810,  2, 4, 1, 0, 0, 2, 3, 1, 0, 0"}),
             kSegnaleOccupato, Lettura::kNomeTreno, 3, 11, "la cella 37 contiene già l'evento \"segnale\""},
        Caso{"SlowDownWarningTaken", linea_minima(20000),
             treno_minimo({"segnale,  10800,  2, 4, 1, 0, 0, 2, 3, 1, 0, 0",
                           "rallentamento,  12000,  50,  300,  1,  0,  0"}),
             kAvvisoOccupato, Lettura::kNomeTreno, 3, 17, "la cella 217 contiene già l'evento \"segnale\""},
        Caso{"StationsTooClose", linea_minima(20000),
             treno_minimo({"stazione,  1000, 12, 400, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, A",
                           "stazione,  1700, 12, 400, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, B"}),
             kStazioniTroppoVicine, Lettura::kNomeTreno, 3, 12,
             "l'area inizia a 1500 m, a 300 m dalla fine della precedente (1200 m)"},
        Caso{"StopMarkerTooEarly", kLineaBreve,
             treno_minimo({"stazione,  0, 12, 200, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, A"}),
             kFermataTroppoPresto, Lettura::kNomeTreno, 2, 12,
             "l'area finisce a 100 m, il punto di fermata nella cella 1"},
        Caso{"EmptyTrainDescription", kLineaBreve, "", kLetturaFallita, Lettura::kNomeTreno, 0, 0,
             "lettura oltre la fine del file"},
        Caso{"NoGeneralSection", testing_support::righe({"[curve]", "pendenza,  0,  0", "[fine]"}),
             kTrenoVuoto, kGeneraleMancante, Lettura::kNomeLinea, 1, 0,
             "nessuna riga fino alla fine del file"},
        Caso{"KilometreRangeOffTheGrid",
             linea_con_generale({generale_minima(1000)[0], "progressiva chilometrica uno,  25,  500,  0"}),
             kTrenoVuoto, kProgressivaNonMultipla, Lettura::kNomeLinea, 3, 32,
             "la riga 81 va da 25 m a 500 m"}),
    [](const testing::TestParamInfo<Caso>& info) { return std::string(info.param.nome); });

}  // namespace
