// Tunnels, read from small line descriptions and marked directly.

#include "compiler/montagne.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "testing/fixture.h"
#include "testing/lettura.h"

using testing_support::Lettura;

namespace {

constexpr int kLunga = 316000;  // cells 0 to 6460

/// Reads a line of length |lunghezza| with |records| and an empty train;
/// the reading must leave cells.
void leggi(Lettura& l, int lunghezza, const std::vector<std::string>& records) {
  l.leggi_linea_minima(lunghezza, records);
  // ASSERT_ returns from this helper only, not from the calling test, and it needs the helper to
  // return void.
  ASSERT_FALSE(l.s.celle.vuote());
}

/// The cells from |prima| to |ultima| whose evento is 11.
std::vector<int> marcatori(const Celle& celle, int prima, int ultima) {
  // Both ends are included and the result is in increasing order, so it can be compared directly
  // with a list of expected cells.
  std::vector<int> out;
  for (int i = prima; i <= ultima; ++i)
    if (celle.at(i).evento == kMarcaGalleria) out.push_back(i);
  return out;
}

/// Every fourth cell from |prima| up to |ultima|.
std::vector<int> ogni_quarta(int prima, int ultima) {
  std::vector<int> out;
  for (int i = prima; i <= ultima; i += 4) out.push_back(i);
  return out;
}

}  // namespace

// The four records share one line because the type of each depends on the end of the one before.
// Only the last starts within 150 m of its predecessor; the others keep their given type, less 10
// where it is above 10.
TEST(MemoMontagna, WorkedTunnelsMarkTheirCellsTypesAndMarkers) {
  Lettura l;
  leggi(l, kLunga,
        {"montagna,   36900,  36950,  12", "montagna,   259450,  277950,  11",
         "montagna,   291000,  291700,  2", "montagna,   291800,  292100,  11"});
  ASSERT_EQ(l.s.codice_errore, 0);
  const Celle& celle = l.s.celle;

  // 36900 to 36950: one cell of type 2, no marker.
  EXPECT_EQ(celle.at(737).galleria, 0);
  // Start 36900 / 50 and end (36950 - 50) / 50 are both 738. Type 12 asks for markers, but the
  // count reaches only 1 and the first marker needs a fourth cell.
  EXPECT_EQ(celle.at(738).galleria, 2);
  EXPECT_EQ(celle.at(738).evento, kNiente);
  EXPECT_EQ(celle.at(739).galleria, 0);

  // 259450 to 277950: cells 5189 to 5558 of type 1, 92 markers.
  EXPECT_EQ(celle.at(5188).galleria, 0);
  for (int i = 5189; i <= 5558; ++i) ASSERT_EQ(celle.at(i).galleria, 1) << "cell " << i;
  EXPECT_EQ(celle.at(5559).galleria, 0);
  // The tunnel has 370 cells, which hold 92 full groups of four. The first marker is at 5189 + 3 =
  // 5192 and the last at 5189 + 367 = 5556; the two cells left over get none.
  std::vector<int> lunga = marcatori(celle, 5100, 5600);
  EXPECT_EQ(lunga.size(), 92u);
  EXPECT_EQ(lunga, ogni_quarta(5192, 5556));

  // 291800 to 292100 begins 100 m after 291700: type 3, one marker.
  EXPECT_EQ(celle.at(5835).galleria, 0);
  for (int i = 5836; i <= 5841; ++i) EXPECT_EQ(celle.at(i).galleria, 3) << "cell " << i;
  EXPECT_EQ(celle.at(5842).galleria, 0);
  EXPECT_EQ(marcatori(celle, 5800, 5900), std::vector<int>{5839});
}

// A case needs records that leave the cells just before `prima` and just after `ultima` without a
// tunnel, since the test expects 0 there.
struct CasoMontagna {
  const char* nome;
  std::vector<std::string> records;  // the last one is the tunnel looked at
  int prima, ultima;                 // its cells
  int galleria;
  // Expected markers on the whole line, so markers of the earlier records would have to be listed
  // too.
  std::vector<int> marcatori;
};

// Test names show the case by its name, not as bytes.
void PrintTo(const CasoMontagna& caso, std::ostream* os) { *os << caso.nome; }

class MemoMontagnaTest : public testing::TestWithParam<CasoMontagna> {};

TEST_P(MemoMontagnaTest, MarksTheStretch) {
  const CasoMontagna& caso = GetParam();
  Lettura l;
  leggi(l, 20000, caso.records);
  EXPECT_EQ(l.s.codice_errore, 0);
  const Celle& celle = l.s.celle;
  // The neighbours on both sides are checked so that a stretch one cell too long fails as well as
  // one too short.
  EXPECT_EQ(celle.at(caso.prima - 1).galleria, 0);
  for (int i = caso.prima; i <= caso.ultima; ++i)
    EXPECT_EQ(celle.at(i).galleria, caso.galleria) << "cell " << i;
  EXPECT_EQ(celle.at(caso.ultima + 1).galleria, 0);
  EXPECT_EQ(marcatori(celle, 0, celle.ultima()), caso.marcatori);
}

// The cells run from start / 50 to (end - 50) / 50: 5000 to 5450 covers 100 to 108, with markers
// on its fourth and eighth cells, 103 and 107. Type 300 first loses the 10 of the marker flag, and
// 290 - 256 = 34 is what fits in 8 bits. A gap of 2150 - 2000 = 150 still gives type 3, while 2200
// - 2000 = 200 does not.
INSTANTIATE_TEST_SUITE_P(
    Casi, MemoMontagnaTest,
    testing::Values(
        CasoMontagna{"ShortTunnelOneCellNoMarker", {"montagna, 5000, 5050, 12"}, 100, 100, 2, {}},
        // 36925 / 50 = 738.5 and 36975 / 50 - 1 = 738.5 both halve to even
        CasoMontagna{"EndsIn25HalveToEven", {"montagna, 6925, 6975, 2"}, 138, 138, 2, {}},
        CasoMontagna{"EndsIn25HalveUp", {"montagna, 6975, 7375, 2"}, 140, 146, 2, {}},
        CasoMontagna{"Type13IsType3WithMarkers", {"montagna, 5000, 5450, 13"}, 100, 108, 3, {103, 107}},
        CasoMontagna{"Type10StaysWithoutMarkers", {"montagna, 5000, 5450, 10"}, 100, 108, 10, {}},
        CasoMontagna{"TypeKeepsItsLow8Bits", {"montagna, 5000, 5250, 300"}, 100, 104, 34, {103}},
        CasoMontagna{
            "Exactly150AfterIsType3", {"montagna, 1000, 2000, 2", "montagna, 2150, 2500, 1"}, 43, 49, 3, {}},
        CasoMontagna{"Over150AfterKeepsItsType",
                     {"montagna, 1000, 2000, 2", "montagna, 2200, 2500, 1"},
                     44,
                     49,
                     1,
                     {}},
        CasoMontagna{"OverlapIsType3", {"montagna, 2600, 2700, 2", "montagna, 2500, 2800, 1"}, 50, 55, 3, {}},
        // the 150 m rule compares with the previous record, not the farthest end
        CasoMontagna{"OnlyThePreviousRecordCounts",
                     {"montagna, 1000, 1500, 2", "montagna, 200, 300, 2", "montagna, 1600, 1800, 1"},
                     32,
                     35,
                     1,
                     {}},
        CasoMontagna{"Type3KeepsTheMarkerFlag",
                     {"montagna, 1000, 2000, 1", "montagna, 2100, 2500, 12"},
                     42,
                     49,
                     3,
                     {45, 49}},
        // an end before the start marks nothing but is the previous tunnel
        CasoMontagna{"EndBeforeStartCountsForThe150mRule",
                     {"montagna, 5000, 4000, 2", "montagna, 4100, 4500, 2"},
                     82,
                     89,
                     3,
                     {}}),
    [](const testing::TestParamInfo<CasoMontagna>& info) { return std::string(info.param.nome); });

// The first record covers cells 20 to 29 and the third only 24 and 25, so the later type must
// replace the earlier one there and leave the rest alone.
TEST(MemoMontagna, LaterTunnelOverwritesCellByCell) {
  Lettura l;
  // The third record begins 900 m after the second one's end: its own type.
  leggi(l, 20000, {"montagna, 1000, 1500, 2", "montagna, 200, 300, 2", "montagna, 1200, 1300, 1"});
  EXPECT_EQ(l.s.codice_errore, 0);
  std::vector<int> tipi;
  for (int i = 19; i <= 30; ++i) tipi.push_back(l.s.celle.at(i).galleria);
  EXPECT_EQ(tipi, (std::vector<int>{0, 2, 2, 2, 2, 1, 1, 2, 2, 2, 2, 0}));
  // The second record starts before the first one's end: 200 - 1500 is negative, hence not above
  // 150, and the given type 2 becomes 3.
  EXPECT_EQ(l.s.celle.at(4).galleria, 3);
  EXPECT_EQ(l.s.celle.at(5).galleria, 3);
}

// For equal ends the last cell, (5000 - 50) / 50 = 99, falls before the first, 100. Both records
// ask for markers, so a cell marked by mistake would show in `evento` too.
TEST(MemoMontagna, EndAtOrBeforeStartMarksNoCell) {
  Lettura l;
  leggi(l, 20000, {"montagna, 5000, 5000, 12", "montagna, 9000, 8000, 12"});
  EXPECT_EQ(l.s.codice_errore, 0);
  for (const Cella& cell : l.s.celle.tutte()) {
    ASSERT_EQ(cell.galleria, 0);
    ASSERT_EQ(cell.evento, kNiente);
  }
}

// Calls the function directly, without the reader, so that the tunnel count can be checked as well
// as the cells.
TEST(MemoMontagna, AnEmptyTunnelStillCountsForTheNextOnesDistance) {
  ModelloLinea s;
  s.celle.crea(400);
  Montagne montagne;
  memo_montagna(s, montagne, {9000, 8000, 2});  // marks nothing
  memo_montagna(s, montagne, {8100, 9000, 2});  // 100 m after the previous end
  EXPECT_EQ(montagne.conta_montagne, 2);
  EXPECT_EQ(s.celle.at(162).galleria, 3);
}

// The tunnel covers cells 100 to 108 and its markers would fall on 103 and 107, exactly where the
// signboard and the speed board stand. Only `evento` is protected: both cells still receive the
// tunnel type.
TEST(MemoMontagna, MarkerIsNeverPlacedOnATakenCell) {
  Lettura l;
  leggi(l, 20000,
        {"indicatori_vmax,  5300,  100,  100,  100,  1,  100,  100,  100,  1",
         "cartello_indicatore,  5100,  (A)", "montagna, 5000, 5450, 11"});
  EXPECT_EQ(l.s.codice_errore, 0);
  EXPECT_EQ(l.s.celle.at(103).evento, kCartello);
  EXPECT_EQ(l.s.celle.at(107).evento, kIndicatoreVelocita);
  EXPECT_EQ(l.s.celle.at(107).dato1, 2020);
  EXPECT_EQ(l.s.celle.at(103).galleria, 1);
  EXPECT_EQ(l.s.celle.at(107).galleria, 1);
  EXPECT_TRUE(marcatori(l.s.celle, 0, l.s.celle.ultima()).empty());
}

// The reader's bounds: nothing is written outside the cells or the tunnel
// arrays; the general failure path records 25 and deletes both descriptions.
struct CasoLimite {
  const char* nome;
  std::vector<std::string> records;
  int32_t codice;
};

// Test names show the case by its name, not as bytes.
void PrintTo(const CasoLimite& caso, std::ostream* os) { *os << caso.nome; }

class LineaLimiteTest : public testing::TestWithParam<CasoLimite> {};

TEST_P(LineaLimiteTest, Reaction) {
  const CasoLimite& caso = GetParam();
  Lettura l;
  leggi(l, 1000, caso.records);  // cells 0 to 160
  EXPECT_EQ(l.s.codice_errore, caso.codice);
  // Expected for code 0 as well as 25: neither description stays in the folder, whether the
  // reading succeeds or fails.
  EXPECT_FALSE(l.resta_linea());
  EXPECT_FALSE(l.resta_treno());
}

namespace {

/// |quanti| records from |formato|, the two numbers 100, 150, 200, ...
std::vector<std::string> molti(const std::string& formato, int quanti) {
  // |formato| takes two int conversions, both given the same value. Output beyond 127 characters
  // is cut off, not written past the buffer.
  std::vector<std::string> out;
  char riga[128];
  for (int i = 0; i < quanti; ++i) {
    std::snprintf(riga, sizeof riga, formato.c_str(), 50 * i + 100, 50 * i + 100);
    out.push_back(riga);
  }
  return out;
}

}  // namespace

// The tunnels made by `molti` start and end at the same place, so they mark no cell and only their
// number is tested. In the bounds cases 8100 / 50 - 1 = 161 is one past the last cell, and -100 /
// 50 = -2 lies before cell 0.
INSTANTIATE_TEST_SUITE_P(
    Casi, LineaLimiteTest,
    testing::Values(
        // 8075 / 50 - 1 = 160.5 halves to the last cell, 160
        CasoLimite{"TunnelEndingInTheLastCell", {"montagna, 7000, 8075, 2"}, 0},
        CasoLimite{"TunnelEndingBeyondTheLastCell", {"montagna, 7000, 8100, 2"}, 25},
        CasoLimite{"TunnelStartingBeforeTheFirstCell", {"montagna, -100, 500, 2"}, 25},
        CasoLimite{
            "BoardBeforeTheFirstCell", {"indicatori_vmax,  -100,  60,  60,  60,  0,  60,  60,  60,  0"}, 25},
        CasoLimite{"EightyTunnels", molti("montagna, %d, %d, 2", 80), 0},
        CasoLimite{"EightyOneTunnels", molti("montagna, %d, %d, 2", 81), 25},
        CasoLimite{"EightySignboards", molti("cartello_indicatore, %d, (%d)", 80), 0},
        CasoLimite{"EightyOneSignboards", molti("cartello_indicatore, %d, (%d)", 81), 25}),
    [](const testing::TestParamInfo<CasoLimite>& info) { return std::string(info.param.nome); });

// Cells 140 to 160 of this tunnel do exist, yet none may be marked: the range is checked as a
// whole before the first write.
TEST(MemoMontagna, TunnelBeyondTheCellsWritesNoCell) {
  Lettura l;
  leggi(l, 1000, {"montagna, 7000, 8100, 2"});
  EXPECT_EQ(l.s.codice_errore, 25);
  for (const Cella& cell : l.s.celle.tutte()) ASSERT_EQ(cell.galleria, 0);
}

// Equal start and end keep these tunnels from marking cells, but each still takes an entry.
TEST(MemoMontagna, EightyTunnelsFillEntriesOneToEightyAndAnEightyFirstFails) {
  ModelloLinea s;
  s.celle.crea(160);
  Montagne montagne;
  for (int i = 0; i < 80; ++i) memo_montagna(s, montagne, {50 * i + 100, 50 * i + 100, 2});
  EXPECT_EQ(montagne.conta_montagne, 80);
  EXPECT_EQ(montagne.inizi_montagne[0], 0);
  EXPECT_EQ(montagne.inizi_montagne[1], 100);
  EXPECT_EQ(montagne.inizi_montagne[80], 50 * 79 + 100);
  EXPECT_EQ(montagne.fini_montagne[80], 50 * 79 + 100);
  // The limit is tested before the count is raised, so the refused tunnel leaves the count at 80.
  EXPECT_THROW(memo_montagna(s, montagne, {4200, 4300, 2}), ReadFailure);
  EXPECT_EQ(montagne.conta_montagne, 80);
}

// Rows are handed out from 80 downwards: the first signboard, at 100, is in row 80 and the
// eightieth, at 50 * 79 + 100 = 4050, in row 1. Row 0 stays empty.
TEST(Cartello, EightySignboardsFillRowsEightyToOne) {
  Lettura l;
  leggi(l, 1000, molti("cartello_indicatore, %d, (%d)", 80));
  ASSERT_EQ(l.s.codice_errore, 0);
  EXPECT_EQ(l.s.tabella_stazioni[80].testo, "(100)");
  EXPECT_EQ(l.s.tabella_stazioni[1].testo, "(4050)");
  EXPECT_EQ(l.s.tabella_stazioni[0].testo, "");
  // The cell refers to its text by row number, here row 1 for the last signboard.
  EXPECT_EQ(l.s.celle.at(82).dato1, 1);  // 4050 / 50 + 1 = 82
  EXPECT_EQ(l.s.riga_cartello, 0);
}
