// The route geometry profile, read from small line descriptions and checked
// in the model or in the geometry file the compile writes.

#include "compiler/geometria.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "driver/esito.h"
#include "driver/form1.h"
#include "model/codici_errore.h"
#include "output/formato_file.h"
#include "sources/sorgenti.h"
#include "testing/fixture.h"
#include "testing/lettura.h"
#include "testing/memory_disk.h"
#include "util/coding.h"

using testing_support::Compilazione;
using testing_support::Lettura;
using testing_support::linea_con_generale;
using testing_support::linea_minima;
using testing_support::treno_minimo;

namespace {

constexpr const char* kGeometria = "Prova_linea.dat";

/// One tagged entry of the geometry file.
struct Voce {
  uint16_t tipo = 0;
  double valore = 0;
};

/// The entries of a geometry file; a type code other than 0, 2 and 5, or a
/// file that ends inside an entry, fails the test.
std::vector<Voce> voci(const std::string& bytes) {
  std::vector<Voce> out;
  size_t pos = 0;
  while (pos < bytes.size()) {
    EXPECT_LE(pos + 2, bytes.size()) << "file ends inside a type code";
    if (pos + 2 > bytes.size()) break;
    Voce voce;
    voce.tipo = DecodeFixed16(bytes.data() + pos);
    pos += 2;
    size_t lunghezza = voce.tipo == kReale64 ? 8 : voce.tipo == kIntero16 ? 2 : 0;
    EXPECT_TRUE(voce.tipo == kVuoto || voce.tipo == kIntero16 || voce.tipo == kReale64)
        << "type " << voce.tipo << " at byte " << pos - 2;
    EXPECT_LE(pos + lunghezza, bytes.size()) << "file ends inside a value";
    if (pos + lunghezza > bytes.size()) break;
    if (voce.tipo == kIntero16) {
      voce.valore = static_cast<int16_t>(DecodeFixed16(bytes.data() + pos));
    } else if (voce.tipo == kReale64) {
      uint64_t bits = DecodeFixed64(bytes.data() + pos);
      std::memcpy(&voce.valore, &bits, sizeof bits);
    }
    pos += lunghezza;
    out.push_back(voce);
  }
  return out;
}

/// The geometry file of a route of length |lunghezza| as points: x of metre
/// m is entry m, y is entry L + 7001 + m.
class FileGeometria {
 public:
  FileGeometria(const std::string& bytes, int32_t lunghezza) : voci_(voci(bytes)), metri_(lunghezza + 7001) {
    EXPECT_EQ(voci_.size(), 2 * static_cast<size_t>(metri_));
  }
  bool valida() const { return voci_.size() == 2 * static_cast<size_t>(metri_); }
  const Voce& x(int32_t m) const { return voci_.at(m); }
  const Voce& y(int32_t m) const { return voci_.at(metri_ + m); }
  int32_t ultimo() const { return metri_ - 1; }

 private:
  std::vector<Voce> voci_;
  int32_t metri_;
};

/// Compiles a line of length |lunghezza| with |records| and an empty train,
/// with the profile built.
void compila(Compilazione& c, int32_t lunghezza, const std::vector<std::string>& records) {
  c.descrizioni(linea_minima(lunghezza, records), treno_minimo());
  Esito esito = c.compila();
  ASSERT_EQ(esito.tipo, Esito::kScritto) << esito.messaggio;
}

/// Reads a line of length |lunghezza| with |records| and an empty train,
/// with the profile built; the reading must leave cells.
void leggi(Lettura& l, int32_t lunghezza, const std::vector<std::string>& records) {
  l.descrizioni(linea_minima(lunghezza, records), treno_minimo());
  l.leggi();
  ASSERT_FALSE(l.s.celle.vuote());
}

struct Curva {
  int64_t inizio, lunghezza;
  double k;
};

/// The plan computed independently from its definition: each point is the
/// previous one plus the last step, the step turned by k inside a curve,
/// up to |fino_a|.
std::vector<std::pair<double, double>> piano(const std::vector<Curva>& curve, int32_t fino_a) {
  std::vector<std::pair<double, double>> p = {{0, 0}, {0, 1}};
  auto metro = [&p](double k) {
    const size_t m = p.size();
    const double dx = p[m - 1].first - p[m - 2].first;
    const double dy = p[m - 1].second - p[m - 2].second;
    p.push_back({p[m - 1].first + (dx + k * dy), p[m - 1].second + (dy - k * dx)});
  };
  for (const Curva& curva : curve) {
    while (static_cast<int64_t>(p.size()) <= curva.inizio) metro(0.0);
    while (static_cast<int64_t>(p.size()) <= curva.inizio + curva.lunghezza) metro(curva.k);
  }
  while (static_cast<int32_t>(p.size()) <= fino_a) metro(0.0);
  return p;
}

/// Every computed metre of |g| from 2 to |fino_a| equals the plan, bit for bit.
void uguale_al_piano(const FileGeometria& g, const std::vector<Curva>& curve, int32_t fino_a) {
  const auto p = piano(curve, fino_a);
  for (int32_t m = 2; m <= fino_a; ++m) {
    ASSERT_EQ(g.x(m).tipo, kReale64) << "metre " << m;
    ASSERT_EQ(g.y(m).tipo, kReale64) << "metre " << m;
    ASSERT_EQ(g.x(m).valore, p[m].first) << "metre " << m;
    ASSERT_EQ(g.y(m).valore, p[m].second) << "metre " << m;
  }
}

/// Metres from |primo| to the last are empty in both components.
void vuoti_da(const FileGeometria& g, int32_t primo) {
  for (int32_t m = primo; m <= g.ultimo(); ++m) {
    ASSERT_EQ(g.x(m).tipo, kVuoto) << "metre " << m;
    ASSERT_EQ(g.y(m).tipo, kVuoto) << "metre " << m;
  }
}

/// Metres 0 and 1 are the 16-bit starting points (0, 0) and (0, 1).
void partenza(const FileGeometria& g) {
  EXPECT_EQ(g.x(0).tipo, kIntero16);
  EXPECT_EQ(g.y(0).tipo, kIntero16);
  EXPECT_EQ(g.x(1).tipo, kIntero16);
  EXPECT_EQ(g.y(1).tipo, kIntero16);
  EXPECT_EQ(g.x(0).valore, 0);
  EXPECT_EQ(g.y(0).valore, 0);
  EXPECT_EQ(g.x(1).valore, 0);
  EXPECT_EQ(g.y(1).valore, 1);
}

}  // namespace

TEST(Geometria, WithoutCurvesTheProfileIsStraight) {
  Compilazione c;
  compila(c, 1000, {"pendenza, 0, 3", "montagna, 5000, 5500, 11"});
  ASSERT_EQ(c.s.codice_errore, 0);
  const std::string bytes = c.leggi(kGeometria);
  EXPECT_EQ(bytes.size(), 20u * 1000 + 139964);
  FileGeometria g(bytes, 1000);
  ASSERT_TRUE(g.valida());
  partenza(g);
  for (int32_t m = 2; m <= 7998; ++m) {
    ASSERT_EQ(g.x(m).tipo, kReale64) << "metre " << m;
    ASSERT_EQ(g.y(m).tipo, kReale64) << "metre " << m;
    ASSERT_EQ(g.x(m).valore, 0.0) << "metre " << m;
    ASSERT_EQ(g.y(m).valore, m) << "metre " << m;
  }
  vuoti_da(g, 7999);
}

TEST(Geometria, ClassSixCurveTurnsTowardsPlusX) {
  Compilazione c;
  compila(c, 1000, {"curvad6,  1000,  300"});
  ASSERT_EQ(c.s.codice_errore, 0);
  FileGeometria g(c.leggi(kGeometria), 1000);
  ASSERT_TRUE(g.valida());
  partenza(g);
  for (int32_t m = 2; m <= 1000; ++m) {
    ASSERT_EQ(g.x(m).valore, 0.0) << "metre " << m;
    ASSERT_EQ(g.y(m).valore, m) << "metre " << m;
  }
  EXPECT_EQ(g.x(1001).valore, 0.003);
  EXPECT_EQ(g.y(1001).valore, 1001.0);
  // Inside the curve x grows by ever longer steps.
  for (int32_t m = 1002; m <= 1300; ++m)
    ASSERT_GT(g.x(m).valore - g.x(m - 1).valore, g.x(m - 1).valore - g.x(m - 2).valore);
  // From 1301 on the profile goes straight in the direction reached: 300
  // turns of atan(0.003), each lengthening the step by sqrt(1 + k^2).
  const double dx = g.x(1300).valore - g.x(1299).valore;
  const double dy = g.y(1300).valore - g.y(1299).valore;
  EXPECT_NEAR(std::atan2(dx, dy), 300 * std::atan(0.003), 1e-9);
  EXPECT_NEAR(std::hypot(dx, dy), std::pow(1 + 0.003 * 0.003, 150), 1e-9);
  for (int32_t m = 1301; m <= 7998; ++m) {
    ASSERT_NEAR(g.x(m).valore - g.x(m - 1).valore, dx, 1e-7) << "metre " << m;
    ASSERT_NEAR(g.y(m).valore - g.y(m - 1).valore, dy, 1e-7) << "metre " << m;
  }
  uguale_al_piano(g, {{1000, 300, 0.003}}, 7998);
  vuoti_da(g, 7999);
}

TEST(Geometria, SCurveIsTheMirrorImageInX) {
  Compilazione d;
  compila(d, 1000, {"curvad6,  1000,  300"});
  Compilazione s;
  compila(s, 1000, {"curvas6,  1000,  300"});
  FileGeometria gd(d.leggi(kGeometria), 1000);
  FileGeometria gs(s.leggi(kGeometria), 1000);
  ASSERT_TRUE(gd.valida() && gs.valida());
  EXPECT_EQ(gs.x(1001).valore, -0.003);
  for (int32_t m = 0; m <= gd.ultimo(); ++m) {
    ASSERT_EQ(gs.x(m).tipo, gd.x(m).tipo) << "metre " << m;
    ASSERT_EQ(gs.x(m).valore, -gd.x(m).valore) << "metre " << m;
    ASSERT_EQ(gs.y(m).valore, gd.y(m).valore) << "metre " << m;
  }
  EXPECT_LT(gs.x(7998).valore, -1000);
}

TEST(Geometria, BackToBackCurvesTurnWithoutAStraightMetre) {
  Compilazione c;
  compila(c, 1000, {"curvad6,  1000,  300", "curvas5,  1300,  200"});
  ASSERT_EQ(c.s.codice_errore, 0);
  FileGeometria g(c.leggi(kGeometria), 1000);
  ASSERT_TRUE(g.valida());
  // Metre 1301 already turns the other way: its step is not the step of 1300.
  const double passo1300 = g.x(1300).valore - g.x(1299).valore;
  const double passo1301 = g.x(1301).valore - g.x(1300).valore;
  EXPECT_LT(passo1301, passo1300);
  uguale_al_piano(g, {{1000, 300, 0.003}, {1300, 200, -0.002}}, 7998);
}

TEST(Geometria, LateCurveTurnsOnlyTheMetresNotYetComputed) {
  Compilazione c;
  // The second curve begins inside the first: it turns 1301 to 1400 only.
  // The third ends before the next metre: no effect.
  compila(c, 1000, {"curvad6,  1000,  300", "curvas4,  1200,  200", "curvad1,  500,  100"});
  ASSERT_EQ(c.s.codice_errore, 0);
  FileGeometria g(c.leggi(kGeometria), 1000);
  ASSERT_TRUE(g.valida());
  uguale_al_piano(g, {{1000, 300, 0.003}, {1300, 100, -0.001}}, 7998);
}

struct CasoClasse {
  const char* parola;
  double k;
};

void PrintTo(const CasoClasse& caso, std::ostream* os) { *os << caso.parola; }

class CurvaClasseTest : public testing::TestWithParam<CasoClasse> {};

// A curve from 1000 m on a straight +y heading: x of metre 1001 is k itself.
TEST_P(CurvaClasseTest, ClassDigitGivesTheCurvature) {
  Compilazione c;
  compila(c, 1000, {std::string(GetParam().parola) + ",  1000,  10"});
  ASSERT_EQ(c.s.codice_errore, 0);
  FileGeometria g(c.leggi(kGeometria), 1000);
  ASSERT_TRUE(g.valida());
  EXPECT_EQ(g.x(1000).valore, 0.0);
  EXPECT_EQ(g.x(1001).valore, GetParam().k);
}

INSTANTIATE_TEST_SUITE_P(Tabella, CurvaClasseTest,
                         testing::Values(CasoClasse{"curvad1", 0.0001}, CasoClasse{"curvad2", 0.0002},
                                         CasoClasse{"curvad3", 0.0004}, CasoClasse{"curvad4", 0.001},
                                         CasoClasse{"curvad5", 0.002}, CasoClasse{"curvad6", 0.003},
                                         CasoClasse{"curvas1", -0.0001},
                                         // the first of 1 to 6 in that order, not in the text
                                         CasoClasse{"curvad61", 0.0001}, CasoClasse{"curva9d53", 0.0004},
                                         // an "s" of either case anywhere turns the other way
                                         CasoClasse{"CURVAD2S", -0.0002}, CasoClasse{"Curva_sx3", -0.0004}));

TEST(CurvatureFunction, NoClassDigitIsZero) {
  EXPECT_EQ(curvatura("curvad"), 0.0);
  EXPECT_EQ(curvatura("curvas7"), 0.0);
  EXPECT_EQ(curvatura("curva0"), 0.0);
}

struct CasoFermata {
  const char* nome;
  int32_t lunghezza;
  std::vector<std::string> records;
  int32_t codice;
  int32_t primo_vuoto;  // first metre of the profile never reached
  std::vector<Curva> curve;
  bool treno_cancellato;  // read to its end or deleted by the failure path
};

// Test names show the case by its name, not as bytes.
void PrintTo(const CasoFermata& caso, std::ostream* os) { *os << caso.nome; }

class ProfiloFermataTest : public testing::TestWithParam<CasoFermata> {};

// How the reader stops: the code, and which descriptions are left.
TEST_P(ProfiloFermataTest, StopsAsItShould) {
  const CasoFermata& caso = GetParam();
  Lettura l;
  leggi(l, caso.lunghezza, caso.records);
  EXPECT_EQ(l.s.codice_errore, caso.codice);
  EXPECT_FALSE(l.resta_linea());
  EXPECT_EQ(l.resta_treno(), !caso.treno_cancellato);
}

// A reader that stops leaves the profile as far as it was computed; the
// metres never reached are written as empty entries.
TEST_P(ProfiloFermataTest, ProfileAsFarAsItWasComputed) {
  const CasoFermata& caso = GetParam();
  Compilazione c;
  compila(c, caso.lunghezza, caso.records);
  FileGeometria g(c.leggi(kGeometria), caso.lunghezza);
  ASSERT_TRUE(g.valida());
  partenza(g);
  uguale_al_piano(g, caso.curve, caso.primo_vuoto - 1);
  vuoti_da(g, caso.primo_vuoto);
}

INSTANTIATE_TEST_SUITE_P(
    Casi, ProfiloFermataTest,
    testing::Values(
        CasoFermata{"NoClassDigit",
                    1000,
                    {"curvad6, 1000, 300", "curvad7, 2000, 100"},
                    103,
                    1301,
                    {{1000, 300, 0.003}},
                    false},
        CasoFermata{"Code21",
                    1000,
                    {"curvad6, 1000, 300", "indicatori_vmax, 5000, 60, 60, 60, 0, 60, 60, 60, 0",
                     "indicatori_vmax, 5000, 60, 60, 60, 0, 60, 60, 60, 0", "curvas1, 3000, 10"},
                    21,
                    1301,
                    {{1000, 300, 0.003}},
                    false},
        CasoFermata{"GeneralFailurePath",
                    1000,
                    {"curvad6, 1000, 300", "montagna, 7000, 9000, 2", "curvas1, 3000, 10"},
                    25,
                    1301,
                    {{1000, 300, 0.003}},
                    true},
        // The profile is extended straight after a code 15 all the same.
        CasoFermata{"Code15OnAGradient",
                    1000,
                    {"curvad6, 1000, 300", "pendenza, 7950, 0"},
                    15,
                    7999,
                    {{1000, 300, 0.003}},
                    true},
        CasoFermata{"Code15OnACurve",
                    1000,
                    {"curvad6, 1000, 300", "curvas6, 7950, 10"},
                    15,
                    7999,
                    {{1000, 300, 0.003}},
                    true},
        // The curve may compute the profile's last two metres.
        CasoFermata{"CurveEndingAtTheLastMetre",
                    1000,
                    {"curvad1, 7000, 1000"},
                    0,
                    8001,
                    {{7000, 1000, 0.0001}},
                    true},
        CasoFermata{"CurveRunningPastTheLastMetre",
                    1000,
                    {"curvad1, 7000, 1001"},
                    25,
                    8001,
                    {{7000, 1000, 0.0001}},
                    true},
        // Metre 1000000 is computed; the next one would pass the limit.
        CasoFermata{
            "StraightRunPastMetre1000000", 1000000, {"curvad1, 1000500, 10"}, 103, 1000001, {}, false},
        CasoFermata{"CurvePastMetre1000000",
                    1000000,
                    {"curvad1, 999900, 200"},
                    103,
                    1000001,
                    {{999900, 200, 0.0001}},
                    false},
        CasoFermata{"CurveEndingAtMetre1000000",
                    1000000,
                    {"curvad1, 999000, 1000"},
                    103,
                    1000001,
                    {{999000, 1000, 0.0001}},
                    false},
        CasoFermata{"CurveEndingBeforeMetre1000000",
                    1000000,
                    {"curvad1, 999000, 999"},
                    0,
                    1006999,
                    {{999000, 999, 0.0001}},
                    true}),
    [](const testing::TestParamInfo<CasoFermata>& info) { return std::string(info.param.nome); });

TEST(Geometria, Code15OnACurveRecordsItsStart) {
  Lettura l;
  leggi(l, 1000, {"curvas6, 7950, 10"});
  EXPECT_EQ(l.s.codice_errore, 15);
  EXPECT_EQ(l.s.posizione_errore, 7950);
}

TEST(Geometria, Code103RecordsNoPositionAndStopsTheReading) {
  Lettura l;
  leggi(l, 1000, {"curva, 1000, 300", "montagna, 5000, 5500, 2"});
  EXPECT_EQ(l.s.codice_errore, 103);
  EXPECT_EQ(l.s.posizione_errore, 0);
  EXPECT_EQ(l.s.celle.at(100).galleria, 0);
  EXPECT_EQ(l.s.celle.at(0).pendenza, 0);  // no gradient tail
}

struct CasoLunghezza {
  int32_t lunghezza;
  std::vector<std::string> records;
};

void PrintTo(const CasoLunghezza& caso, std::ostream* os) { *os << "L = " << caso.lunghezza; }

class ProfiloLunghezzaTest : public testing::TestWithParam<CasoLunghezza> {};

TEST_P(ProfiloLunghezzaTest, FullProfileFileSize) {
  const CasoLunghezza& caso = GetParam();
  Compilazione c;
  compila(c, caso.lunghezza, caso.records);
  ASSERT_EQ(c.s.codice_errore, 0);
  EXPECT_EQ(c.leggi(kGeometria).size(), 20u * static_cast<size_t>(caso.lunghezza) + 139964);
}

INSTANTIATE_TEST_SUITE_P(Tabella, ProfiloLunghezzaTest,
                         testing::Values(CasoLunghezza{0, {}}, CasoLunghezza{1000, {"curvad6, 1000, 300"}},
                                         CasoLunghezza{316000,
                                                       {"curvad6,  1000,  300", "curvas1,  16800,  6450",
                                                        "curvad3,  100000,  2000", "curvas5,  315000,  500"}},
                                         CasoLunghezza{1000000, {}}));

TEST(Geometria, SecondRouteLengthRecreatesTheProfile) {
  const std::string linea =
      testing_support::righe({"[generale]", "lunghezza percorso, 5000", "lunghezza percorso, 1000", "[curve]",
                              "curvad6, 1000, 300", "[fine]"});
  Lettura l;
  l.descrizioni(linea, treno_minimo());
  l.leggi();
  ASSERT_EQ(l.s.codice_errore, 0);
  EXPECT_EQ(l.s.profilo.ultimo_metro(), 8000);
  // The geometry file is that of 1000 m.
  Compilazione c;
  c.descrizioni(linea, treno_minimo());
  c.compila();
  EXPECT_EQ(c.leggi(kGeometria).size(), 20u * 1000 + 139964);
}

// With j = 0 there is no profile, a curve record is not read as a curve (its
// numbers are passed over as keyword fields) and the geometry file is
// neither written nor deleted.
TEST(Geometria, WithJZeroCurvesAreNotRead) {
  const std::string linea =
      linea_minima(1000, {"curvad7, 1000, 300", "curvad6, 999999, 5", "montagna, 5000, 5500, 2"});
  Lettura l;
  l.descrizioni(linea, treno_minimo());
  l.leggi(0);
  ASSERT_FALSE(l.s.celle.vuote());
  EXPECT_EQ(l.s.codice_errore, 0);
  EXPECT_FALSE(l.s.profilo.esiste());
  EXPECT_EQ(l.s.celle.at(100).galleria, 2);

  Compilazione c;
  c.descrizioni(linea, treno_minimo());
  Esito esito = c.compila(0);
  ASSERT_EQ(esito.tipo, Esito::kScritto) << esito.messaggio;
  EXPECT_FALSE(c.esiste(kGeometria));
  EXPECT_TRUE(c.esiste("Prova_1.dat"));
}

TEST(Geometria, WithJZeroAnEarlierGeometryFileStays) {
  Compilazione c;
  c.disco.Create(c.cartella.file(kGeometria), "earlier run");
  c.descrizioni(linea_minima(1000, {"curvad6, 1000, 300"}), treno_minimo());
  c.compila(0);
  EXPECT_EQ(c.leggi(kGeometria), "earlier run");
}

TEST(Geometria, WithJNotZeroAnEarlierGeometryFileIsReplaced) {
  Compilazione c;
  c.disco.Create(c.cartella.file(kGeometria), std::string(300000, 'x'));
  c.descrizioni(linea_minima(1000, {"curvad6, 1000, 300"}), treno_minimo());
  c.compila(1);
  EXPECT_EQ(c.leggi(kGeometria).size(), 20u * 1000 + 139964);
}

// The run of the built-in scenario: every metre of the profile computed.
TEST(Geometria, BuiltInRouteFileSize) {
  testing_support::CartellaTemporanea cartella;
  RealDisk disco;
  testing_support::FinestraRegistrata finestra;
  Scenario s(sorgenti::kNomeScenario, sorgenti::kNumeroTreno, cartella.path(), &disco);
  s.rilascia_profilo = true;  // as the program runs
  Esito esito = esegui([&] { Form_Load(s, finestra); });
  ASSERT_EQ(esito.tipo, Esito::kScritto) << esito.messaggio;
  EXPECT_EQ(s.codice_errore, 0) << rapporto_errore(s);
  const int32_t lunghezza = s.tabella_stazioni[kRigaTreno].fine_area;
  const std::string bytes = disco.Read(cartella.file(s.nome_geometria()));
  EXPECT_EQ(bytes.size(), 20u * static_cast<size_t>(lunghezza) + 139964);
  FileGeometria g(bytes, lunghezza);
  ASSERT_TRUE(g.valida());
  partenza(g);
  EXPECT_EQ(g.y(lunghezza + 6998).tipo, kReale64);
  vuoti_da(g, lunghezza + 6999);
}

struct CasoScrittura {
  const char* nome;
  std::string linea;
  int32_t codice;
};

void PrintTo(const CasoScrittura& caso, std::ostream* os) { *os << caso.nome; }

class ProfiloScrittoTest : public testing::TestWithParam<CasoScrittura> {};

// The program writes the profile into its file while it computes it; the
// bytes are those of the profile kept whole in memory and written at the end.
TEST_P(ProfiloScrittoTest, ProfileWrittenWhileComputedHasTheSameBytes) {
  const CasoScrittura& caso = GetParam();
  std::string file[2];
  for (int rilascia = 0; rilascia < 2; ++rilascia) {
    Compilazione c;
    c.s.rilascia_profilo = rilascia != 0;
    c.descrizioni(caso.linea, treno_minimo());
    const Esito esito = c.compila();
    ASSERT_EQ(esito.tipo, Esito::kScritto) << esito.messaggio;
    EXPECT_EQ(c.s.codice_errore, caso.codice);
    EXPECT_EQ(c.s.profilo.esiste(), rilascia == 0);
    file[rilascia] = c.leggi(kGeometria);
    for (const std::string& nome : c.cartella.elenco()) EXPECT_FALSE(IsTempName(nome)) << nome;
  }
  EXPECT_FALSE(file[0].empty());
  EXPECT_TRUE(file[0] == file[1]) << file[0].size() << " and " << file[1].size() << " bytes";
}

std::string linea_seconda_lunghezza(int32_t prima, int32_t seconda) {
  return testing_support::righe({"[generale]", "lunghezza percorso, " + std::to_string(prima),
                                 "lunghezza percorso, " + std::to_string(seconda), "[curve]",
                                 "curvad6, 1000, 300", "[fine]"});
}

INSTANTIATE_TEST_SUITE_P(
    Casi, ProfiloScrittoTest,
    testing::Values(
        CasoScrittura{"Straight", linea_minima(1000), 0},
        CasoScrittura{"TwoCurves", linea_minima(1000, {"curvad6, 1000, 300", "curvas5, 1300, 200"}), 0},
        CasoScrittura{"LongestRoute", linea_minima(1000000, {"curvad6, 1000, 300", "curvas1, 900000, 6450"}),
                      0},
        // A stop in the general section, after the route length record: the
        // profile is never started.
        CasoScrittura{
            "StoppedInTheGeneralSection",
            linea_con_generale({"lunghezza percorso, 1000", "ripetizione segnali 9 codici, 30, 100"},
                               {"curvad6, 1000, 300"}),
            kInizioRipetizioneNonMultiplo},
        // Stopped with code 103: runs of empty entries.
        CasoScrittura{"StoppedAfterACurve", linea_minima(1000, {"curvad6, 1000, 300", "curva, 2000, 10"}),
                      103},
        CasoScrittura{"StoppedBeforeAnyMetre", linea_minima(1000, {"curva, 2000, 10"}), 103},
        CasoScrittura{"StoppedAtMetre1000000", linea_minima(1000000, {"curvad1, 999900, 200"}), 103},
        // Extended straight after code 15 all the same.
        CasoScrittura{"Code15", linea_minima(1000, {"curvad6, 1000, 300", "curvas6, 7950, 10"}), 15},
        // A curve that computes the last metre but one, or both last metres,
        // or runs past them (the general failure path).
        CasoScrittura{"CurveToTheLastMetreButOne", linea_minima(1000, {"curvad1, 7000, 999"}), 0},
        CasoScrittura{"CurveToTheLastMetre", linea_minima(1000, {"curvad1, 7000, 1000"}), 0},
        CasoScrittura{"CurvePastTheLastMetre", linea_minima(1000, {"curvad1, 7000, 1001"}), 25},
        CasoScrittura{"SecondRouteLengthShorter", linea_seconda_lunghezza(5000, 1000), 0},
        CasoScrittura{"SecondRouteLengthLonger", linea_seconda_lunghezza(1000, 30000), 0}),
    [](const testing::TestParamInfo<CasoScrittura>& info) { return std::string(info.param.nome); });

// With j = 0 neither way makes a geometry file, not even a temporary one, and
// an earlier one stays.
TEST(Geometria, WithJZeroNoGeometryFileIsMadeEitherWay) {
  for (bool rilascia : {false, true}) {
    MemoryDisk disco;
    Scenario s("Prova", "1", "prova", &disco);
    s.rilascia_profilo = rilascia;
    const std::string geometria = s.percorso(kGeometria);
    disco.files[geometria] = "earlier run";
    disco.files[s.percorso(s.nome_linea())] = linea_minima(1000, {"curvad6, 1000, 300"});
    disco.files[s.percorso(s.nome_treno())] = treno_minimo();
    testing_support::FinestraRegistrata finestra;
    int32_t j = 0;
    ASSERT_EQ(esegui([&] { memorizza_percorso(s, finestra, j); }).tipo, Esito::kScritto);
    EXPECT_EQ(disco.files.at(geometria), "earlier run") << rilascia;
    for (const std::string& voce : disco.registro)
      EXPECT_EQ(voce.find(kGeometria), std::string::npos) << voce;
    EXPECT_EQ(disco.files.size(), 3u);
  }
}

TEST(SerializzaProfilo, TaggedEntriesXThenY) {
  Profilo p;
  p.crea(2);
  p.poni_intero(0, 0, -2);
  p.poni_intero(0, 1, 300);
  p.poni_reale(1, 1, 0.5);
  p.poni_reale(2, 0, -1.0);
  // x: int -2, empty, double -1; y: int 300, double 0.5, empty
  const std::string expected =
      std::string("\x02\x00\xfe\xff", 4) + std::string("\x00\x00", 2) +
      std::string("\x05\x00\x00\x00\x00\x00\x00\x00\xf0\xbf", 10) + std::string("\x02\x00\x2c\x01", 4) +
      std::string("\x05\x00\x00\x00\x00\x00\x00\x00\xe0\x3f", 10) + std::string("\x00\x00", 2);
  EXPECT_EQ(serializza_profilo(p), expected);
}
