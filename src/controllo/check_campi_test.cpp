// check on records whose fields do not fit their kind: a value too many or
// too few on a line, a decimal comma, a misspelt keyword, and positions that
// lie past the route's end. Each notice stands at its line, its caret under
// the field its message names.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controllo/check.h"
#include "model/avvisi.h"
#include "testing/fixture.h"

using testing_support::generale_minima;
using testing_support::linea_con_generale;
using testing_support::linea_minima;
using testing_support::treno_minimo;

namespace {

// Both descriptions are handed over as text, so no disk takes part. The scenario name "Prova" and
// train number "1" are what make controlla report under "Prova_linea.txt" and "Prova_1-.txt";
// kLinea and kTreno hold those same names, and della_riga compares them exactly, so change the
// three together.
DescrizioniDaControllare descrizioni(const std::string& linea, const std::string& treno) {
  DescrizioniDaControllare d;
  d.nome_scenario = "Prova";
  d.numero_treno = "1";
  d.linea = linea;
  d.treno = treno;
  return d;
}

const char kLinea[] = "Prova_linea.txt";
const char kTreno[] = "Prova_1-.txt";

/// The problems of one line of one file.
std::vector<Diagnostica> della_riga(const std::vector<Diagnostica>& problemi, const std::string& file,
                                    int riga) {
  // Keeps the order of problemi. A line without problems gives an empty list, which is why callers
  // assert the size before they index the result.
  std::vector<Diagnostica> out;
  for (const Diagnostica& p : problemi)
    if (p.file == file && p.riga == riga) out.push_back(p);
  return out;
}

// One row of the table: the records to plant and the notice they must give. The rows fill the
// members by position, so a member inserted in the middle would shift the values of each row.
struct CasoCampi {
  const char* nome;
  std::vector<std::string> linea;  // records after the general section (line 11 on)
  std::vector<std::string> treno;  // records after "[generale]" (line 2 on)
  const char* file;
  int riga;
  const char* id;
  // Counted from 1. In "pendenza,  4000,  7,5" the keyword fills 1-8, 4000 stands at 12-15 and 7
  // at 19, so 20 is the comma itself. A value too many is marked at the first extra one (23 for
  // the 5 of "7,  5"), and a value too few just past the end of the line (16 after "pendenza,
  // 4000").
  int colonna;
  // The full text of causa, compared for equality: rewording a message means changing its row
  // here.
  const char* messaggio;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of CasoCampi.
// Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const CasoCampi& caso, std::ostream* os) { *os << caso.nome; }

class CampiTest : public testing::TestWithParam<CasoCampi> {};

// The record's line holds exactly the one notice of the case: the shifted
// values of a record give no notices of their own.
TEST_P(CampiTest, OneNoticeAtTheFieldItNames) {
  const CasoCampi& c = GetParam();
  // The route is 20000 m long in every case, which is what the two cases past the route's end rely
  // on. Their positions, 22000 and 20050, are beyond the route but still within the cells, so they
  // give a notice and no fault.
  const std::vector<Diagnostica> tutti =
      controlla(descrizioni(linea_minima(20000, c.linea), treno_minimo(c.treno)));
  const std::vector<Diagnostica> p = della_riga(tutti, c.file, c.riga);
  // The listing of both files, not just of the line under test: a notice that landed at the wrong
  // line shows up in the failure text.
  const std::string elenco = elenco_problemi(tutti);
  // Filtered by id, since the same line may carry notices of other kinds; the count below concerns
  // the case's own kind alone.
  std::vector<Diagnostica> del_caso;
  for (const Diagnostica& x : p)
    if (x.id == c.id) del_caso.push_back(x);
  // Has to be an ASSERT: with an empty list the lines below would index past its end.
  ASSERT_EQ(del_caso.size(), 1u) << elenco;
  EXPECT_EQ(del_caso[0].colonna, c.colonna) << elenco;
  EXPECT_EQ(del_caso[0].causa, c.messaggio) << elenco;
  // The misfit is a warning, not a fault, even where values end up in the wrong field.
  EXPECT_FALSE(del_caso[0].errore);
  // Another kind of notice of the same line may explain a value read as 0,
  // never a value passed over as a keyword.
  if (std::string(c.id) != avviso::kRecordIgnorato) {
    // Guards against a shifted value being reported a second time. With "pendenza,  4000,  7,  5"
    // the 5 is read as a keyword, and that must not add a kRecordIgnorato notice next to the
    // kNumeroCampi one.
    for (const Diagnostica& x : p) EXPECT_NE(x.id, avviso::kRecordIgnorato) << elenco;
  }
}

// The last argument names each test after nome, so nome must be unique in the table and made of
// letters and digits only, as GoogleTest requires. "xyz" is the misspelling with no near keyword:
// its message ends without the "forse" suggestion that "stazzione" and "pendenzza" get.
INSTANTIATE_TEST_SUITE_P(
    OgniCaso, CampiTest,
    testing::Values(
        CasoCampi{"StationWithFifteenNumbers",
                  {},
                  {"stazione,  9000, 2, 400, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 20, SAN VITO"},
                  kTreno,
                  2,
                  avviso::kNumeroCampi,
                  63,
                  "stazione: 15 numeri prima del nome, ne servono 16: il nome viene letto come "
                  "numero"},
        CasoCampi{"StationWithSeventeenNumbers",
                  {},
                  {"stazione,  9000, 2, 400, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 20, 0, 0, SAN VITO"},
                  kTreno,
                  2,
                  avviso::kNumeroCampi,
                  66,
                  "stazione: 17 numeri prima del nome, ne servono 16: il primo in più viene letto "
                  "come nome"},
        CasoCampi{"StationNameWithAComma",
                  {},
                  {"stazione,  9000, 2, 400, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 20, 0, SAN VITO, BASSO"},
                  kTreno,
                  2,
                  avviso::kNumeroCampi,
                  76,
                  "stazione: il nome \"SAN VITO\" è seguito da una virgola e \"BASSO\" resta fuori; "
                  "un nome con una virgola va tra virgolette"},
        CasoCampi{"GradientWithADecimalComma",
                  {"pendenza,  4000,  7,5"},
                  {},
                  kLinea,
                  11,
                  avviso::kVirgolaDecimale,
                  20,
                  "pendenza: \"7,5\" sono due numeri, 7 e 5; per il numero decimale 7.5 serve il "
                  "punto (i campi si separano con la virgola)"},
        CasoCampi{"SignalWithADecimalCommaInItsPosition",
                  {},
                  {"segnale,    8000,5,   2, 4, 1,  0, 0,    1,  3,1,0, 235"},
                  kTreno,
                  2,
                  avviso::kVirgolaDecimale,
                  17,
                  "segnale: \"8000,5\" sono due numeri, 8000 e 5; per il numero decimale 8000.5 "
                  "serve il punto (i campi si separano con la virgola)"},
        CasoCampi{"GradientWithAValueTooMany",
                  {"pendenza,  4000,  7,  5"},
                  {},
                  kLinea,
                  11,
                  avviso::kNumeroCampi,
                  23,
                  "pendenza: 3 numeri, ne servono 2: il primo in più viene letto come parola "
                  "chiave"},
        CasoCampi{"GradientWithAValueTooFew",
                  {"pendenza,  4000", "pendenza,  5000,  1"},
                  {},
                  kLinea,
                  11,
                  avviso::kNumeroCampi,
                  16,
                  "pendenza: 1 numero, ne servono 2: i mancanti vengono letti dalla riga seguente"},
        CasoCampi{"SignboardWithATextTooMany",
                  {"cartello_indicatore,  500,  (A),  (B)"},
                  {},
                  kLinea,
                  11,
                  avviso::kNumeroCampi,
                  35,
                  "cartello_indicatore: il testo \"(A)\" è seguito da una virgola e \"(B)\" resta "
                  "fuori; un testo con una virgola va tra virgolette"},
        CasoCampi{"MisspeltStationKeyword",
                  {},
                  {"stazzione,  9000, 2, 400, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 20, 0, SAN VITO"},
                  kTreno,
                  2,
                  avviso::kRecordIgnorato,
                  1,
                  "\"stazzione\" non è la parola chiave di nessun record: saltato con i valori "
                  "della sua riga; forse \"stazione\"?"},
        CasoCampi{"MisspeltGradientKeyword",
                  {"pendenzza,  0,  3"},
                  {},
                  kLinea,
                  11,
                  avviso::kRecordIgnorato,
                  1,
                  "\"pendenzza\" non è la parola chiave di nessun record: saltato con i valori "
                  "della sua riga; forse \"pendenza\"?"},
        CasoCampi{"AKeywordFarFromEveryOne",
                  {},
                  {"xyz,  1,  2"},
                  kTreno,
                  2,
                  avviso::kRecordIgnorato,
                  1,
                  "\"xyz\" non è la parola chiave di nessun record: saltato con i valori della "
                  "sua riga"},
        CasoCampi{"SignalPastTheRouteEnd",
                  {},
                  {"segnale,  22000,  2, 4, 0, 0, 0, 0, 0, 0, 0, 0"},
                  kTreno,
                  2,
                  avviso::kOltreIlPercorso,
                  11,
                  "22000 m è oltre la fine del percorso: la lunghezza del percorso è 20000 m, "
                  "letta alla riga 2 della descrizione della linea; solo le celle arrivano fin "
                  "qui"},
        CasoCampi{"TunnelPastTheRouteEnd",
                  {"montagna,  20050,  20500,  2"},
                  {},
                  kLinea,
                  11,
                  avviso::kOltreIlPercorso,
                  12,
                  "20050 m è oltre la fine del percorso: la lunghezza del percorso è 20000 m, "
                  "letta alla riga 2 della descrizione della linea; solo le celle arrivano fin "
                  "qui"}),
    [](const testing::TestParamInfo<CasoCampi>& info) { return std::string(info.param.nome); });

TEST(CheckCampi, AMisspeltKeywordGivesOneNoticeForItsWholeLine) {
  // "stazzione" is followed by 16 numbers and a name, 17 values that could each be taken for an
  // unknown keyword. The well-formed records after it show that reading goes on at the next line.
  const std::vector<Diagnostica> p = controlla(
      descrizioni(linea_minima(20000),
                  treno_minimo({"stazzione,  9000, 2, 400, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 20, 0, SAN VITO",
                                "velocita,  0,  60", "aderenza,  0,  90"})));
  // Counts notices of any kind on the line, which is stricter than the filter by id in CampiTest.
  EXPECT_EQ(della_riga(p, kTreno, 2).size(), 1u) << elenco_problemi(p);
}

TEST(CheckCampi, WellFormedLinesGiveNoFieldNotice) {
  // Numbers separated by blanks alone, commas between digits where the
  // record takes that many values, empty values, a trailing comma, a quoted
  // text with a comma, a comment after the values, a record at the route's
  // very end.
  const std::vector<Diagnostica> p = controlla(
      descrizioni(linea_minima(20000, {"pendenza,  0,  0,", "pendenza,  1000,  2,  - in salita",
                                       "indicatori_vmax,  5000,  110,  115,  120,  0,  ,  ,  ,  0",
                                       "cartello_indicatore,  15150,  \"(A), (B)\""}),
                  treno_minimo({"orologio,    15              19            30 ", "velocita,  0,  60",
                                "aderenza,  0,  90", "segnale,  1800,   2, 4, 1,  0, 0,    2,  3,1,0, 0",
                                "stazione,  0, 8, 400, 0, 1, 1, 1, 1, 0, 4, 1, 1, 1, 8, 0, 0, PRATO",
                                "stazione,  20000, 6, 400, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 0, 0, COLLE"})));
  // Checks just the four kinds this file is about, so a notice of another kind does not fail the
  // test. The vmax record is the delicate one: "110,  115,  120" looks like decimal commas, but
  // the record takes that many values, and its blank fields still count as values.
  for (const Diagnostica& x : p) {
    EXPECT_NE(x.id, avviso::kNumeroCampi) << elenco_problemi(p);
    EXPECT_NE(x.id, avviso::kVirgolaDecimale) << elenco_problemi(p);
    EXPECT_NE(x.id, avviso::kRecordIgnorato) << elenco_problemi(p);
    // COLLE at 20000 on a route of 20000 m fixes the bound: a position equal to the length is
    // still inside, and the notice starts beyond it.
    EXPECT_NE(x.id, avviso::kOltreIlPercorso) << elenco_problemi(p);
  }
}

TEST(CheckCampi, FaultsPastTheCellsNameTheRouteLengthAndWhereItWasRead) {
  const std::vector<Diagnostica> p = controlla(
      descrizioni(linea_minima(20000),
                  treno_minimo({"aderenza,  0,  90", "velocita,  0,  60", "velocita,  27000,  60"})));
  const std::vector<Diagnostica> riga = della_riga(p, kTreno, 4);
  // The fault replaces the kOltreIlPercorso notice: a position past the cells is also past the
  // route, yet it is reported once.
  ASSERT_EQ(riga.size(), 1u) << elenco_problemi(p);
  EXPECT_EQ(riga[0].codice, 15);
  // Searched as a part of causa, since the same sentence about the length also closes the
  // kOltreIlPercorso messages, and the words before it are not this test's concern.
  EXPECT_NE(riga[0].causa.find("la lunghezza del percorso è 20000 m, letta alla riga 2 della "
                               "descrizione della linea"),
            std::string::npos)
      << riga[0].causa;
}

// A length written in a way the reader takes as 0: an exponent, a decimal below one, two points.
struct CasoLunghezza {
  const char* testo;
  const char* mostrato;  // as the message quotes it
};

class LunghezzaZeroTest : public testing::TestWithParam<CasoLunghezza> {};

TEST_P(LunghezzaZeroTest, IsNoticedAtItsOwnLine) {
  std::vector<std::string> generale = generale_minima(0);
  generale[0] = std::string("lunghezza percorso,    ") + GetParam().testo;
  const std::vector<Diagnostica> p = controlla(
      descrizioni(linea_con_generale(generale, {"pendenza,  0,  0"}), treno_minimo({"velocita,  0,  60"})));
  // Needed because the checks sit inside a loop: with no kLunghezzaZero notice the loop would
  // check nothing and the test would pass.
  bool trovato = false;
  for (const Diagnostica& x : della_riga(p, kLinea, 2)) {
    // The same text may draw other notices on this line, for instance about its number format;
    // they are passed over.
    if (x.id != avviso::kLunghezzaZero) continue;
    trovato = true;
    // "lunghezza percorso," takes 19 characters and four blanks follow, so the value starts at 24.
    EXPECT_EQ(x.colonna, 24);
    EXPECT_EQ(x.causa, std::string("la lunghezza del percorso ") + GetParam().mostrato +
                           " è letta come 0 m: le celle arrivano solo a 7000 m e ogni record "
                           "oltre dà l'errore 15");
  }
  EXPECT_TRUE(trovato) << elenco_problemi(p);
}

INSTANTIATE_TEST_SUITE_P(OgniTesto, LunghezzaZeroTest,
                         testing::Values(CasoLunghezza{"1e6", "\"1e6\""}, CasoLunghezza{"0.5", "\"0.5\""},
                                         CasoLunghezza{"1..2", "\"1..2\""}));

}  // namespace
