/*
 * Checks the functions that turn decoded cells, station rows and geometry into what is drawn along
 * a route. The kilometre tests share one chain: table rows become stretches through
 * tratti_chilometrici, and stretches then yield kilometres, change points and ticks, so a wrong
 * stretch shows up in several tests at once. Other tests cover value runs, elevations, decimated
 * levels, the simplified plan and the order of station names. Most use small tables with
 * hand-computed results; a few compile a whole scenario first and decode the files it wrote.
 */
#include "percorso/dati_percorso.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>

#include "sources/sorgenti.h"
#include "sources/writer.h"
#include "testing/caso_di_prova.h"
#include "testing/fixture.h"

using testing_support::Compilazione;

namespace {

/// A table whose rows 81, 82 and 83 hold the given start, end and flag.
TabellaStazioni con_progressive(std::vector<std::array<int32_t, 3>> righe) {
  TabellaStazioni t;
  for (size_t i = 0; i < righe.size(); ++i) {
    // Rows beyond those given keep their default values. Nothing limits the count, so a fourth
    // entry would land in row 84.
    VoceStazione& v = t[kRigaProgressivaTre + i];
    v.inizio_area = righe[i][0];
    v.fine_area = righe[i][1];
    v.posizione_stazione = righe[i][2];
  }
  return t;
}

/// Rows 81 to 83 as the built-in line description leaves them.
TabellaStazioni progressive_incorporate() {
  // Row 81 starts further along than row 82, so the stretches must be sorted by start and not by
  // row. The zero row 83 yields no stretch.
  return con_progressive({{218300, 315300, 1}, {23450, 218400, 1}, {0, 0, 0}});
}

std::string riduci(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  // A blank column has to return here: substr with npos as its start would throw.
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

/// The columns between the "|" of one line of the train sheet.
std::vector<std::string> colonne(const std::string& riga) {
  std::vector<std::string> out;
  // A leading "|" gives an empty column 0, while a closing "|" adds no empty column at the end,
  // since getline finds nothing more to read.
  std::stringstream in(riga);
  std::string parte;
  while (std::getline(in, parte, '|')) out.push_back(riduci(parte));
  return out;
}

}  // namespace

// A stretch holds its start, its end, whether a range rules it, the metre where its kilometres
// reach zero, and the table row. With flag 1 that metre lies 100 below the stored end: 218400
// becomes 218300 and 7000 becomes 6900. A ruled stretch runs on to the next start or to the end of
// the route, whatever its stored end. The part before the first range shows the plain distance and
// is present even when it has no length, as in T{0, 0, ...}.
TEST(ViewProgressive, TheRangesBecomeStretchesWithOneRuleEach) {
  using T = TrattoChilometrico;
  struct {
    const char* nome;
    TabellaStazioni tabella;
    int64_t fine;
    std::vector<T> attesi;
  } casi[] = {
      {"no range: the distance from the start", con_progressive({}), 323000, {T{0, 323000, false, 0, 0}}},
      {"the built-in ranges, each counting down to its end as written",
       progressive_incorporate(),
       323000,
       {T{0, 23450, false, 0, 0}, T{23450, 218300, true, 218300, 82}, T{218300, 323000, true, 315200, 81}}},
      {"flag 0: the end is taken as stored",
       con_progressive({{5000, 9000, 0}}),
       20000,
       {T{0, 5000, false, 0, 0}, T{5000, 20000, true, 9000, 81}}},
      {"a range from 0 applies from the first metre on",
       con_progressive({{0, 0, 0}, {0, 0, 0}, {0, 7000, 1}}),
       14000,
       {T{0, 0, false, 0, 0}, T{0, 14000, true, 6900, 83}}},
      {"a range starting beyond the cells is left out",
       con_progressive({{90000, 95000, 1}, {2000, 8100, 1}}),
       30000,
       {T{0, 2000, false, 0, 0}, T{2000, 30000, true, 8000, 82}}},
      {"two ranges with the same start: the lower row counts",
       con_progressive({{3000, 9000, 0}, {100, 2500, 0}, {100, 2700, 0}}),
       20000,
       {T{0, 100, false, 0, 0}, T{100, 3000, true, 2500, 82}, T{3000, 20000, true, 9000, 81}}},
  };
  for (const auto& caso : casi)
    EXPECT_EQ(tratti_chilometrici(caso.tabella, caso.fine), caso.attesi) << caso.nome;
}

// Inside a ruled stretch the kilometre is the zero metre less the place: 218300 - 29800 = 188500.
// It turns negative past the zero metre, as 315200 - 316000 = -800 does. A start belongs to the
// stretch before it, so 218300 still gives 0 and 218301 gives 315200 - 218301 = 96899.
TEST(ViewProgressive, KilometresAtPlacesOfTheBuiltInRoute) {
  const std::vector<TrattoChilometrico> tratti = tratti_chilometrici(progressive_incorporate(), 323000);
  struct {
    int64_t metri, km;
  } casi[] =
      {
          {0, 0},          {9550, 9550},     {23450, 23450},  // a start keeps the old rule
          {23451, 194849}, {29800, 188500},  {218299, 1},    {218300, 0},
          {218301, 96899}, {241000, 74200},  {315200, 0},    {316000, -800},
          {323000, -7800}, {330000, -14800},  // beyond the last stretch its rule goes on
      };
  for (const auto& caso : casi) EXPECT_EQ(progressiva_di_linea(tratti, caso.metri), caso.km) << caso.metri;
  // Without stretches the distance itself is the kilometre.
  EXPECT_EQ(progressiva_di_linea({}, 1234), 1234);
}

TEST(ViewProgressive, ChangePointsCarryTheKilometreBeforeAndAfter) {
  const auto cambi = cambi_di_progressiva(tratti_chilometrici(progressive_incorporate(), 323000));
  // Each entry holds the metre, the kilometre by the old rule, the kilometre by the new rule, and
  // the row of the new range. At 23450 the new rule gives 218300 - 23450 = 194850; at 218300 it
  // gives 315200 - 218300 = 96900.
  const std::vector<CambioProgressiva> attesi = {{23450, 23450, 194850, 82}, {218300, 0, 96900, 81}};
  EXPECT_EQ(cambi, attesi);
  EXPECT_TRUE(cambi_di_progressiva(tratti_chilometrici(con_progressive({}), 9000)).empty());
}

// For -600 the whole kilometres are 0, which has no sign of its own, so the minus must be written
// separately. The metres are padded to three digits: 5 becomes "0.005".
TEST(ViewProgressive, WrittenAsTheTrainSheetWritesThem) {
  struct {
    int64_t metri;
    const char* testo;
  } casi[] = {{0, "0.000"},     {5, "0.005"},        {9550, "9.550"},      {194850, "194.850"},
              {-600, "-0.600"}, {-12345, "-12.345"}, {1000000, "1000.000"}};
  for (const auto& caso : casi) EXPECT_EQ(testo_progressiva(caso.metri), caso.testo);
}

// A tick holds its metre and the kilometre shown there. Ticks go stretch by stretch and, within
// one, by rising kilometre, so in a stretch that counts down the metres fall: 25300 (218300 -
// 25300 = 193000) comes before 24300. A caller can't take the list as sorted by metre.
TEST(ViewProgressive, TicksStandWhereEachStretchShowsAMultipleOfTheStep) {
  using K = Tacca;
  const std::vector<TrattoChilometrico> incorporati = tratti_chilometrici(progressive_incorporate(), 323000);
  const std::vector<TrattoChilometrico> da_zero =
      tratti_chilometrici(con_progressive({{0, 0, 0}, {0, 0, 0}, {0, 7000, 1}}), 14000);
  struct {
    const char* nome;
    // A reference, so the stretches must be named variables that outlive the table of cases.
    const std::vector<TrattoChilometrico>& tratti;
    int64_t da, a, passo;
    std::vector<K> attese;
  } casi[] = {
      {"the distance, then counting down from the change on, the lower kilometres first",
       incorporati,
       21000,
       26000,
       1000,
       {K{21000, 21000}, K{22000, 22000}, K{23000, 23000}, K{25300, 193000}, K{24300, 194000}}},
      {"a start metre belongs to the stretch before: one tick there",
       incorporati,
       218000,
       218400,
       100,
       {K{218300, 0}, K{218200, 100}, K{218100, 200}, K{218000, 300}, K{218400, 96800}}},
      {"the ends of the window are included",
       incorporati,
       1000,
       3000,
       1000,
       {K{1000, 1000}, K{2000, 2000}, K{3000, 3000}}},
      {"beyond the end of the counted kilometres, below zero",
       incorporati,
       315000,
       317000,
       1000,
       {K{316200, -1000}, K{315200, 0}}},
      {"a range from metre 0: the first stretch keeps its only metre",
       da_zero,
       0,
       2000,
       1000,
       {K{0, 0}, K{1900, 5000}, K{900, 6000}}},
      {"nothing between two multiples", incorporati, 1100, 1900, 1000, {}},
  };
  for (const auto& caso : casi)
    EXPECT_EQ(tacche_chilometriche(caso.tratti, caso.da, caso.a, caso.passo), caso.attese) << caso.nome;
}

// The steps are 1, 2 and 5 times the powers of ten from 0.1 to 5e17: 19 decades of three make 57.
// passo_tondo answers in whole metres, so 0.3 gives 1 and not 0.5. Above the last step, and for
// NaN, which compares false with everything, the answer is 10^18, which still fits in int64_t.
TEST(ViewPassi, TheSmallestRoundStepThatIsLargeEnough) {
  const std::vector<double> passi = passi_tondi();
  ASSERT_EQ(passi.size(), 57u);
  // Compared exactly, so the steps must equal the literals and carry no rounding error built up by
  // repeated multiplication.
  EXPECT_EQ(passi[0], 0.1);
  EXPECT_EQ(passi[2], 0.5);
  EXPECT_EQ(passi[3], 1.0);
  EXPECT_EQ(passi.back(), 5e17);
  for (size_t i = 1; i < passi.size(); ++i) EXPECT_LT(passi[i - 1], passi[i]);
  struct {
    double minimo;
    int64_t passo;
  } casi[] = {{0.3, 1},
              {1, 1},
              {1.5, 2},
              {2, 2},
              {2.01, 5},
              {6, 10},
              {99, 100},
              {101, 200},
              {4999, 5000},
              {6e17, 1000000000000000000},
              {std::nan(""), 1000000000000000000}};
  for (const auto& caso : casi) EXPECT_EQ(passo_tondo(caso.minimo), caso.passo) << caso.minimo;
}

// The compiled built-in scenario gives every station the kilometre its train
// sheet prints, and the sheet's line after a station on a change carries the
// new kilometre.
TEST(ViewProgressive, TheBuiltInRouteReproducesItsTrainSheet) {
  // The expected file names and the count of changes below hold for this scenario alone, so a
  // build with another one skips the test.
  if (std::string(sorgenti::kNomeScenario) != "Borgoalto_Valsecca" ||
      std::string(sorgenti::kNumeroTreno) != "871")
    GTEST_SKIP() << "the build carries another scenario";
  Compilazione c(sorgenti::kNomeScenario, sorgenti::kNumeroTreno);
  scrivi_sorgenti(c.s);
  ASSERT_EQ(c.compila().tipo, Esito::kScritto);
  const std::vector<Cella> celle = decodifica_celle(c.leggi("Borgoalto_Valsecca_871.dat"));
  const TabellaStazioni tabella = decodifica_stazioni(c.leggi("Borgoalto_Valsecca_871.sim"));
  // Cells are 50 m long, and the route ends where the last cell starts.
  const auto tratti = tratti_chilometrici(tabella, static_cast<int64_t>(celle.size() - 1) * 50);
  // Keyed by name: if two rows share a name, the later one's position stands.
  std::map<std::string, int64_t> posizioni;
  for (const StazioneVista& s : stazioni_della_tabella(tabella)) posizioni[s.nome] = s.posizione;

  std::stringstream scheda{std::string(sorgenti::scheda())};
  std::string riga;
  std::string stazione_prima;  // the station of the line before, "" for other lines
  size_t stazioni = 0, cambi = 0;
  while (std::getline(scheda, riga)) {
    const std::vector<std::string> c = colonne(riga);
    // Headings, rules and text lines have no plain number in column 3. Skipping them here also
    // keeps letters away from stod, and a kilometre with a minus sign is skipped too.
    if (c.size() < 5 || c[3].empty() || c[3].find_first_not_of("0123456789.") != std::string::npos) {
      stazione_prima.clear();
      continue;
    }
    // Rounded, not cut: the product of a decimal fraction and 1000 can fall just below the whole
    // metre.
    const int64_t km = std::llround(std::stod(c[3]) * 1000);
    // A line with a kilometre but no name, directly after a station, is taken for the second half
    // of a change. Its kilometre must be the one after the change at that station's metre.
    if (c[4].empty() && !stazione_prima.empty()) {
      // The new kilometre right after a station that stands on a change.
      const auto cambio = cambi_di_progressiva(tratti);
      bool trovato = false;
      for (const CambioProgressiva& k : cambio)
        trovato = trovato || (k.metri == posizioni[stazione_prima] && k.dopo == km);
      EXPECT_TRUE(trovato) << stazione_prima << " " << c[3];
      ++cambi;
    }
    // Cleared before the lookup, so that a name the table lacks can't leave an older station
    // standing for the next line.
    stazione_prima.clear();
    auto p = posizioni.find(c[4]);
    if (p == posizioni.end()) continue;
    // A station on a change is expected to show the old kilometre, since the start of a stretch
    // belongs to the stretch before.
    EXPECT_EQ(progressiva_di_linea(tratti, p->second), km) << c[4];
    ++stazioni;
    stazione_prima = c[4];
  }
  // Most names are printed in full on the sheet; the page breaks repeat some.
  EXPECT_GE(stazioni, 30u);
  EXPECT_EQ(cambi, 2u);
}

TEST(ViewLungoIlPercorso, RunsOfEqualValueAndTheElevationOfEveryCellStart) {
  std::vector<Cella> celle(10);
  // Gradients are stored with 100 added: 104 is +4 per mille, 90 is -10, and 0 means no value.
  const uint8_t pendenze[] = {100, 100, 104, 104, 104, 90, 100, 0, 0, 0};
  for (size_t i = 0; i < celle.size(); ++i) {
    celle[i].pendenza = pendenze[i];
    celle[i].velocita = i < 3 ? 12 : 24;
  }
  const int64_t ultima = ultima_cella_con_valori(celle);
  // Cells 7 to 9 have a speed of 24, yet their missing gradient is enough to leave them out.
  EXPECT_EQ(ultima, 6);
  // Runs are half open, {first, past the last, value}. The last one ends at 7, one past the last
  // cell with values, so the speed of cells 7 to 9 doesn't lengthen its run either.
  EXPECT_EQ(tratti_campo(celle, Campo::kPendenza, ultima),
            (std::vector<Tratto>{{0, 2, 100}, {2, 5, 104}, {5, 6, 90}, {6, 7, 100}}));
  EXPECT_EQ(tratti_campo(celle, Campo::kVelocita, ultima), (std::vector<Tratto>{{0, 3, 12}, {3, 7, 24}}));
  // 4 per mille over 50 m is 20 cm; -10 per mille is -50 cm. The three cells
  // without values do not reach the elevation.
  EXPECT_EQ(quote_cm(celle, ultima), (std::vector<int64_t>{0, 0, 0, 20, 40, 60, 10, 10}));
  // The way back from runs to one value per cell; cells 2 and 5, which no run covers, get 0.
  EXPECT_EQ(per_cella({{0, 2, 100}, {3, 5, 7}}, 6), (std::vector<int64_t>{100, 100, 0, 7, 7, 0}));
}

TEST(ViewLungoIlPercorso, TheTestRouteIsLevelUpToFiveKilometresThenClimbs) {
  Compilazione c;
  testing_support::compila_caso_di_prova(c);
  const std::vector<Cella> celle = decodifica_celle(c.leggi("Prova_1.dat"));
  const int64_t ultima = ultima_cella_con_valori(celle);
  ASSERT_EQ(ultima, 537);
  // One entry for each cell start plus the end of the last cell: cells 0 to 537 give 539 entries,
  // so back() is entry 538. Cell 100 starts at 5000 m and is the first to climb, which shows at
  // entry 101.
  const std::vector<int64_t> quote = quote_cm(celle, ultima);
  // 0 per mille up to 5000 m, then 4 per mille: 20 cm per cell.
  EXPECT_EQ(quote[100], 0);
  EXPECT_EQ(quote[101], 20);
  EXPECT_EQ(quote.back(), (538 - 100) * 20);
}

// Level k joins groups of 2, 4, 8 and so on values, and levels are added until one group is left.
// For {1, 9, 4, 4, 7} the first groups are (1, 9), (4, 4) and (7), with minima 1, 4, 7 and maxima
// 9, 4, 7.
TEST(ViewDecimazione, EachLevelKeepsTheExtremesOfItsGroups) {
  struct {
    const char* nome;
    std::vector<int64_t> valori;
    std::vector<std::vector<int64_t>> minimi, massimi;
  } casi[] = {
      {"one value: no level", {5}, {}, {}},
      {"two values", {5, -3}, {{-3}}, {{5}}},
      {"an odd count leaves a short last group",
       {1, 9, 4, 4, 7},
       {{1, 4, 7}, {1, 7}, {1}},
       {{9, 4, 7}, {9, 7}, {9}}},
      {"a spike survives every level",
       {0, 0, 0, 0, 0, 100, 0, 0},
       {{0, 0, 0, 0}, {0, 0}, {0}},
       {{0, 0, 100, 0}, {0, 100}, {100}}},
  };
  for (const auto& caso : casi) {
    const std::vector<LivelloDecimato> livelli = decima(caso.valori);
    // Has to stop the test on a mismatch, because the loop indexes the expected lists by level.
    ASSERT_EQ(livelli.size(), caso.minimi.size()) << caso.nome;
    for (size_t k = 0; k < livelli.size(); ++k) {
      EXPECT_EQ(livelli[k].passo, int64_t{2} << k) << caso.nome;
      EXPECT_EQ(livelli[k].minimi, caso.minimi[k]) << caso.nome << " level " << k;
      EXPECT_EQ(livelli[k].massimi, caso.massimi[k]) << caso.nome << " level " << k;
    }
  }
}

TEST(ViewDecimazione, EveryLevelBoundsTheValuesOfItsGroupOnALongSeries) {
  std::vector<int64_t> valori(20141);
  // Scattered values from -300 to 312, so that neighbours differ and both signs occur.
  for (size_t i = 0; i < valori.size(); ++i) valori[i] = static_cast<int64_t>((i * 7919) % 613) - 300;
  const std::vector<LivelloDecimato> livelli = decima(valori);
  ASSERT_EQ(livelli.size(), 15u);  // 2^15 > 20141
  for (const LivelloDecimato& l : livelli) {
    // The number of groups is rounded up: at step 2 the 20141 values make 10071 groups, the last
    // with a single value.
    ASSERT_EQ(l.minimi.size(), (valori.size() + l.passo - 1) / l.passo);
    for (size_t j = 0; j < l.minimi.size(); ++j) {
      const size_t a = j * l.passo, b = std::min(valori.size(), a + l.passo);
      EXPECT_EQ(l.minimi[j], *std::min_element(valori.begin() + a, valori.begin() + b));
      EXPECT_EQ(l.massimi[j], *std::max_element(valori.begin() + a, valori.begin() + b));
    }
  }
}

// The points form an L with its corner at metre 100, so the two ends and the corner are enough. A
// list of two points is kept whole even with a wide tolerance.
TEST(ViewPianta, SimplificationKeepsCornersAndDropsStraightRuns) {
  std::vector<PuntoPianta> punti;
  for (int32_t m = 0; m <= 100; ++m) punti.push_back({m, 0, static_cast<double>(m)});
  for (int32_t m = 101; m <= 200; ++m) punti.push_back({m, static_cast<double>(m - 100), 100});
  const std::vector<PuntoPianta> tenuti = semplifica(punti, 0.01);
  ASSERT_EQ(tenuti.size(), 3u);
  EXPECT_EQ(tenuti[0].metro, 0);
  EXPECT_EQ(tenuti[1].metro, 100);
  EXPECT_EQ(tenuti[2].metro, 200);
  EXPECT_EQ(semplifica({punti[0], punti[5]}, 1).size(), 2u);
}

TEST(ViewPianta, EveryLevelStaysWithinItsToleranceOfTheTestRoute) {
  Compilazione c;
  testing_support::compila_caso_di_prova(c);
  const Geometria g = decodifica_geometria(c.leggi("Prova_linea.dat"));
  const Pianta pianta = pianta_ruotata(g, 20000);
  ASSERT_EQ(pianta.ultimo, 26998);
  // Turned so that the start-to-end line runs along +u.
  EXPECT_NEAR(pianta.punti[20000].v, pianta.punti[0].v, 1e-6);
  EXPECT_GT(pianta.punti[20000].u, 19000);
  // The first level has a tolerance of 0.05; levels get coarser until one has at most 8 points.
  const std::vector<LivelloPianta> livelli = livelli_pianta(pianta.punti, 0.05, 8);
  ASSERT_GE(livelli.size(), 3u);
  size_t prima = pianta.punti.size();
  double tolleranza_totale = 0;
  for (const LivelloPianta& l : livelli) {
    EXPECT_LT(l.punti.size(), prima);
    prima = l.punti.size();
    // Each level may stray from the one before by its own tolerance, so against the full plan the
    // sum is the bound.
    tolleranza_totale += l.tolleranza;
    EXPECT_EQ(l.punti.front().metro, 0);
    EXPECT_EQ(l.punti.back().metro, pianta.ultimo);
    // Each metre lies near the segment of the kept points around it; the
    // errors of the levels add up.
    size_t k = 0;
    // Samples every seventh metre. k only moves forward along with m, and k + 1 stays in range
    // because the last kept point is the last metre.
    for (int32_t m = 0; m <= pianta.ultimo; m += 7) {
      while (l.punti[k + 1].metro < m) ++k;
      const PuntoPianta& a = l.punti[k];
      const PuntoPianta& b = l.punti[k + 1];
      const PuntoPianta& p = pianta.punti[static_cast<size_t>(m)];
      const double du = b.u - a.u, dv = b.v - a.v;
      // Position of the nearest point on the segment, 0 at a and 1 at b. Without the clamp the
      // distance would be to the endless line, and a point beyond an end would seem too near.
      const double t = std::clamp(((p.u - a.u) * du + (p.v - a.v) * dv) / (du * du + dv * dv), 0.0, 1.0);
      ASSERT_LE(std::hypot(p.u - a.u - t * du, p.v - a.v - t * dv), tolleranza_totale + 1e-9)
          << "metre " << m << " tolerance " << l.tolleranza;
    }
  }
  EXPECT_LE(livelli.back().punti.size(), 8u);
  // The straight test route before and after its one curve needs few points.
  EXPECT_LT(livelli.front().punti.size(), 200u);
}

TEST(ViewPianta, AGeometryWithoutComputedMetresHasNoPoints) {
  Geometria g;
  g.x.assign(7001, ValoreEtichettato{});
  g.y.assign(7001, ValoreEtichettato{});
  const Pianta p = pianta_ruotata(g, 0);
  // -1 marks a plan without points; livelli_pianta must accept its empty list and return no
  // levels.
  EXPECT_EQ(p.ultimo, -1);
  EXPECT_TRUE(p.punti.empty());
  EXPECT_TRUE(livelli_pianta(p.punti, 0.05, 8).empty());
}

TEST(ViewStazioni, NamesGiveWayInTheOrderOfTheirImportance) {
  auto stazione = [](int64_t posizione, int categoria, int32_t orario, int64_t area) {
    StazioneVista s;
    s.posizione = posizione;
    s.inizio = posizione - area / 2;
    s.fine = posizione + area / 2;
    s.categoria = categoria;
    s.orario = orario;
    return s;
  };
  const std::vector<StazioneVista> stazioni = {
      stazione(0, 8, 55200, 1200),     // 0 first
      stazione(4300, 22, 0, 200),      // 1 stop, short
      stazione(9550, 12, 0, 600),      // 2 stop, longer
      stazione(35100, 28, 0, 300),     // 3 no stop
      stazione(39600, 2, 56760, 600),  // 4 with a time
      stazione(71900, 26, 0, 400),     // 5 no stop, longer
      stazione(315200, 6, 0, 850),     // 6 last
  };
  // The result lists indices into the input. First and last station lead, then the one with a
  // time, then stops, then stations without a stop; within the last two groups the longer area
  // goes first, so 2 (600) precedes 1 (200).
  EXPECT_EQ(ordine_dei_nomi(stazioni), (std::vector<size_t>{0, 6, 4, 2, 1, 5, 3}));
  EXPECT_TRUE(ordine_dei_nomi({}).empty());
}

// One number is enough: row 1 has just a category, row 3 just a position. Text alone doesn't make
// a station. The stored byte 0xC8 comes out as the two UTF-8 bytes C3 88.
TEST(ViewStazioni, TheRowsWithNumbersAreStations) {
  TabellaStazioni t;
  t[1].categoria = 8;
  t[1].testo = "PRATOROSSO";
  t[2].testo = "solo testo";  // a signboard's text: no numbers
  t[3].posizione_stazione = 9550;
  t[3].testo = "COLLE\xC8";
  t[80].testo = "cartello";
  const std::vector<StazioneVista> s = stazioni_della_tabella(t);
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].riga, 1u);
  EXPECT_EQ(s[1].riga, 3u);
  EXPECT_EQ(s[1].nome, "COLLE\xC3\x88");
}
