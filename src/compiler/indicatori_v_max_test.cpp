// Speed indicator boards, read from small line descriptions.

#include "compiler/indicatori_v_max.h"

#include <gtest/gtest.h>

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
  ASSERT_FALSE(l.s.celle.vuote());
}

}  // namespace

struct CasoIndicatore {
  const char* record;
  int cella;
  int dato1, dato2, dato3, dato4;
};

void PrintTo(const CasoIndicatore& caso, std::ostream* os) { *os << caso.record; }

class IndicatoriVMaxTest : public testing::TestWithParam<CasoIndicatore> {};

TEST_P(IndicatoriVMaxTest, PacksBothSidesIntoTheBoardCell) {
  const CasoIndicatore& caso = GetParam();
  Lettura l;
  leggi(l, kLunga, {caso.record});
  EXPECT_EQ(l.s.codice_errore, 0);
  const Cella& cell = l.s.celle.at(caso.cella);
  EXPECT_EQ(cell.evento, kIndicatoreVelocita);
  EXPECT_EQ(cell.dato1, caso.dato1);
  EXPECT_EQ(cell.dato2, caso.dato2);
  EXPECT_EQ(cell.dato3, caso.dato3);
  EXPECT_EQ(cell.dato4, caso.dato4);
  EXPECT_EQ(l.s.celle.at(caso.cella - 1).evento, kNiente);
  EXPECT_EQ(l.s.celle.at(caso.cella + 1).evento, kNiente);
}

INSTANTIATE_TEST_SUITE_P(
    Tabella, IndicatoriVMaxTest,
    testing::Values(
        CasoIndicatore{"indicatori_vmax,  18100,  140,  160,  160,  2,  140,  160,  160,  2", 363, 2828, 3232,
                       3232, 22},
        // empty d-side speeds: exact multiples of 100
        CasoIndicatore{"indicatori_vmax,  5000,  110,  115,  120,  0,  ,  ,  ,  0", 101, 2200, 2300, 2400, 0},
        CasoIndicatore{"indicatori_vmax,  700,  30,  30,  30,  0,  30,  30,  30,  0", 15, 606, 606, 606, 0},
        // 12075 / 50 + 1 = 242.5 halves to even; the stripes of the two sides
        // are the two digits of dato4
        CasoIndicatore{"INDICATORI_VMAX,  12075,  60,  70,  80,  1,  90,  100,  110,  2", 242, 1218, 1420,
                       1622, 12},
        // only the d side
        CasoIndicatore{"indicatori_vmax,  2000,  ,  ,  ,  0,  50,  55,  60,  1", 41, 10, 11, 12, 1},
        // 2000 x 20 = 40000 keeps its low 16 bits
        CasoIndicatore{"indicatori_vmax,  2000,  2000,  5,  5,  0,  0,  5,  5,  0", 41, -25536, 101, 101,
                       0}));

TEST(MemoIndicatoriVMax, BoardOnATunnelMarkerReplacesIt) {
  Lettura l;
  // Markers at 103 and 107; the board at 5300 lands in cell 107.
  leggi(l, 20000,
        {"montagna, 5000, 5450, 11", "indicatori_vmax,  5300,  100,  100,  100,  1,  100,  100,  100,  1"});
  EXPECT_EQ(l.s.codice_errore, 0);
  EXPECT_EQ(l.s.celle.at(107).evento, kIndicatoreVelocita);
  EXPECT_EQ(l.s.celle.at(107).dato1, 2020);
  EXPECT_EQ(l.s.celle.at(107).galleria, 1);
  EXPECT_EQ(l.s.celle.at(103).evento, kMarcaGalleria);
}

struct CasoCellaPresa {
  const char* nome;
  std::string primo;  // the record that takes cell 101
};

// Test names show the case by its name, not as bytes.
void PrintTo(const CasoCellaPresa& caso, std::ostream* os) { *os << caso.nome; }

class IndicatoreCellaPresaTest : public testing::TestWithParam<CasoCellaPresa> {};

// Code 21: the position recorded, the line description deleted, the reading
// stopped (no later record, no gradient tail, no train description).
TEST_P(IndicatoreCellaPresaTest, BoardOnATakenCellStopsWithCode21) {
  Lettura l;
  leggi(l, 20000,
        {"pendenza, 0, 5", GetParam().primo, "indicatori_vmax,  5000,  60,  60,  60,  0,  60,  60,  60,  0",
         "montagna, 9000, 9500, 2"});
  EXPECT_EQ(l.s.codice_errore, 21);
  EXPECT_EQ(l.s.posizione_errore, 5000);
  EXPECT_FALSE(l.resta_linea());
  EXPECT_TRUE(l.resta_treno());
  EXPECT_NE(l.s.celle.at(101).evento, kNiente);
  EXPECT_NE(l.s.celle.at(101).dato1, 1212);
  EXPECT_EQ(l.s.celle.at(180).galleria, 0);
  EXPECT_EQ(l.s.celle.at(0).pendenza, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Casi, IndicatoreCellaPresaTest,
    testing::Values(CasoCellaPresa{"SecondBoard",
                                   "indicatori_vmax,  4990,  30,  30,  30,  0,  30,  30,  30,  0"},
                    CasoCellaPresa{"Signboard", "cartello_indicatore,  5010,  (A)"}),
    [](const testing::TestParamInfo<CasoCellaPresa>& info) { return std::string(info.param.nome); });

TEST(MemoIndicatoriVMax, BoardBeyondTheCellsIsCode15AndTheTrainIsRead) {
  Lettura l;
  // N = 540: 50 x 540 < 26950 + 100
  leggi(l, 20000,
        {"indicatori_vmax,  26950,  60,  60,  60,  0,  60,  60,  60,  0", "montagna, 9000, 9500, 2"});
  EXPECT_EQ(l.s.codice_errore, 15);
  EXPECT_EQ(l.s.posizione_errore, 26950);
  EXPECT_FALSE(l.resta_linea());
  EXPECT_FALSE(l.resta_treno());
  EXPECT_EQ(l.s.celle.at(180).galleria, 0);
  EXPECT_EQ(l.s.celle.at(0).pendenza, 100);
}
