// The kilometre reference ranges: their order in rows 81 to 83 and the final
// range check, read from small line descriptions.

#include "compiler/progressive.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/fixture.h"
#include "testing/lettura.h"

using testing_support::Lettura;
using testing_support::righe;
using testing_support::treno_minimo;

namespace {

// Same name as the struct in progressive.cpp, with no clash since both sit in unnamed namespaces.
// This one leaves out the source record, so the cases compare only numbers.
struct Intervallo {
  int32_t inizio, fine, bandiera;
};

bool operator==(const Intervallo& a, const Intervallo& b) {
  return a.inizio == b.inizio && a.fine == b.fine && a.bandiera == b.bandiera;
}

// GoogleTest prints values through this operator, so a failed comparison shows start / end / flag
// instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Intervallo& i) {
  return os << i.inizio << " / " << i.fine << " / " << i.bandiera;
}

// Start, end and flag in the order of the record, so {1000, 1500, 0} becomes the three values
// 1000, 1500 and 0 separated by commas.
std::string campi(const Intervallo& i) {
  return std::to_string(i.inizio) + ",    " + std::to_string(i.fine) + ",    " + std::to_string(i.bandiera);
}

/// A line description of 316000 m whose general section gives the three
/// ranges, followed by |records|.
std::string linea_con(const Intervallo& uno, const Intervallo& due, const Intervallo& tre,
                      const std::vector<std::string>& records = {}) {
  // The records are written as uno, due, tre, while progressive_ordina finds tre in the lowest of
  // the three rows and uno in the highest. The [curve] header comes last so that the records given
  // by a case start there, and [fine] closes the text after them.
  std::vector<std::string> lines = {
      "[generale]",
      "lunghezza percorso,    316000",
      "progressiva chilometrica uno,    " + campi(uno),
      "progressiva chilometrica due,    " + campi(due),
      "progressiva chilometrica tre,    " + campi(tre),
      "sfondo uno,    296000",
      "sfondo due,    1",
      "sfondo tre,    235000",
      "ripetizione segnali 9 codici,    10450,    314100",
      "[curve]",
  };
  lines.insert(lines.end(), records.begin(), records.end());
  lines.push_back("[fine]");
  return righe(lines);
}

// Takes from a stored row the three fields that a case lists, so the row can be compared as a
// whole.
Intervallo riga(const Scenario& s, int r) {
  const VoceStazione& v = s.tabella_stazioni[r];
  return {v.inizio_area, v.fine_area, v.posizione_stazione};
}

// An unused range and an emptied row look the same, so the cases use this one value for both.
constexpr Intervallo kNessuno{0, 0, 0};

}  // namespace

// The input is listed as uno, due, tre, but the expected rows run from 81 to 83 and so follow the
// order chosen by progressive_ordina.
struct CasoOrdine {
  const char* nome;
  Intervallo uno, due, tre;  // as read
  Intervallo r81, r82, r83;  // as stored
};

// Test names show the case by its name, not as bytes.
void PrintTo(const CasoOrdine& caso, std::ostream* os) { *os << caso.nome; }

class ProgressiveOrdineTest : public testing::TestWithParam<CasoOrdine> {};

// Goes through the whole reading instead of calling progressive_ordina on a prepared table, so the
// reading of the three records is covered too.
TEST_P(ProgressiveOrdineTest, RowsEightyOneToEightyThree) {
  const CasoOrdine& caso = GetParam();
  Lettura l;
  l.descrizioni(linea_con(caso.uno, caso.due, caso.tre), treno_minimo());
  l.leggi();
  ASSERT_FALSE(l.s.celle.vuote());
  EXPECT_EQ(riga(l.s, 81), caso.r81);
  EXPECT_EQ(riga(l.s, 82), caso.r82);
  EXPECT_EQ(riga(l.s, 83), caso.r83);
}

// In BuiltIn the starts sum to 241750, due has the largest, and uno beats the 0 of tre for row 82;
// both flagged ends grow by 100. In DueEndNext the starts are 0 and uno has no end above 0, so the
// order is due, tre, uno, and uno still gains 100 from its flag. StartsCancelOut sums to 0 and
// keeps uno first although due starts later, while NegativeSumOrdersByStart sums to -500 and puts
// the 0 of tre before the -1000 of uno.
INSTANTIATE_TEST_SUITE_P(
    Casi, ProgressiveOrdineTest,
    testing::Values(
        CasoOrdine{"BuiltIn",
                   {23450, 218300, 1},
                   {218300, 315200, 1},
                   kNessuno,
                   {218300, 315300, 1},
                   {23450, 218400, 1},
                   kNessuno},
        // By start, largest first; each range moves whole.
        CasoOrdine{"TreDueUno",
                   {1000, 1500, 0},
                   {2000, 2500, 1},
                   {3000, 3500, 0},
                   {3000, 3500, 0},
                   {2000, 2600, 1},
                   {1000, 1500, 0}},
        CasoOrdine{"TreUnoDue",
                   {2000, 2500, 0},
                   {1000, 1500, 0},
                   {3000, 3500, 1},
                   {3000, 3600, 1},
                   {2000, 2500, 0},
                   {1000, 1500, 0}},
        CasoOrdine{"DueTreUno",
                   {1000, 1500, 0},
                   {3000, 3500, 0},
                   {2000, 2500, 0},
                   {3000, 3500, 0},
                   {2000, 2500, 0},
                   {1000, 1500, 0}},
        CasoOrdine{"DueUnoTre",
                   {2000, 2500, 1},
                   {3000, 3500, 0},
                   {1000, 1500, 0},
                   {3000, 3500, 0},
                   {2000, 2600, 1},
                   {1000, 1500, 0}},
        CasoOrdine{"UnoTreDue",
                   {3000, 3500, 0},
                   {1000, 1500, 0},
                   {2000, 2500, 0},
                   {3000, 3500, 0},
                   {2000, 2500, 0},
                   {1000, 1500, 0}},
        CasoOrdine{"UnoDueTre",
                   {3000, 3500, 0},
                   {2000, 2500, 0},
                   {1000, 1500, 1},
                   {3000, 3500, 0},
                   {2000, 2500, 0},
                   {1000, 1600, 1}},
        // Two smaller starts equal: the first in the order uno, due, tre
        // takes row 82.
        CasoOrdine{"UnoAndDueEqualBelowTre",
                   {100, 500, 0},
                   {100, 700, 0},
                   {3000, 3500, 0},
                   {3000, 3500, 0},
                   {100, 500, 0},
                   {100, 700, 0}},
        CasoOrdine{"UnoAndTreEqualBelowDue",
                   {100, 500, 0},
                   {3000, 3500, 0},
                   {100, 900, 0},
                   {3000, 3500, 0},
                   {100, 500, 0},
                   {100, 900, 0}},
        CasoOrdine{"DueAndTreEqualBelowUno",
                   {3000, 3500, 0},
                   {100, 700, 0},
                   {100, 900, 0},
                   {3000, 3500, 0},
                   {100, 700, 0},
                   {100, 900, 0}},
        CasoOrdine{
            "OnlyTreAfterZero", kNessuno, kNessuno, {1000, 2000, 1}, {1000, 2100, 1}, kNessuno, kNessuno},
        // No strictly largest start: everything emptied, flags too.
        CasoOrdine{"TieForTheLargest",
                   {2000, 2025, 1},
                   {2000, 2500, 1},
                   {1000, 1500, 0},
                   kNessuno,
                   kNessuno,
                   kNessuno},
        CasoOrdine{
            "AllThreeEqual", {2000, 2500, 1}, {2000, 2500, 1}, {2000, 2500, 1}, kNessuno, kNessuno, kNessuno},
        // Starts summing to 0: placed by their ends.
        CasoOrdine{"OnlyUnoFromZero", {0, 5000, 1}, kNessuno, kNessuno, {0, 5100, 1}, kNessuno, kNessuno},
        CasoOrdine{"UnoEndFirst",
                   {0, 5000, 0},
                   {0, 6000, 0},
                   {0, 7000, 0},
                   {0, 5000, 0},
                   {0, 6000, 0},
                   {0, 7000, 0}},
        CasoOrdine{
            "DueEndNext", {0, 0, 1}, {0, 6000, 0}, {0, 7000, 1}, {0, 6000, 0}, {0, 7100, 1}, {0, 100, 1}},
        CasoOrdine{"TreEndLast", {0, -50, 0}, {0, 0, 0}, {0, 7000, 0}, {0, 7000, 0}, kNessuno, {0, -50, 0}},
        CasoOrdine{"NoEndAboveZero", {0, -50, 1}, {0, 0, 1}, {0, 0, 0}, kNessuno, kNessuno, kNessuno},
        CasoOrdine{"NoneUsed", kNessuno, kNessuno, kNessuno, kNessuno, kNessuno, kNessuno},
        // The test is on the sum of the starts, not on any one start.
        CasoOrdine{"StartsCancelOut",
                   {-1000, 500, 0},
                   {1000, 2000, 0},
                   kNessuno,
                   {-1000, 500, 0},
                   {1000, 2000, 0},
                   kNessuno},
        CasoOrdine{"NegativeSumOrdersByStart",
                   {-1000, 500, 0},
                   {500, 1000, 0},
                   kNessuno,
                   {500, 1000, 0},
                   kNessuno,
                   {-1000, 500, 0}},
        // Only a flag of exactly 1 adds 100 m.
        CasoOrdine{
            "FlagTwoAddsNothing", {1000, 1500, 2}, kNessuno, kNessuno, {1000, 1500, 2}, kNessuno, kNessuno}),
    [](const testing::TestParamInfo<CasoOrdine>& info) { return std::string(info.param.nome); });

// Only uno is varied; due and tre are read as zeros, so a fault found by the range check comes
// from uno.
struct CasoControllo {
  const char* nome;
  Intervallo uno;
  std::vector<std::string> linea;  // records of the later sections
  std::vector<std::string> treno;  // records of the train description
  // The position stays 0 for a fault of the check alone, since the check records its code without
  // one.
  int32_t codice, posizione;
};

// Test names show the case by its name, not as bytes.
void PrintTo(const CasoControllo& caso, std::ostream* os) { *os << caso.nome; }

class ProgressiveControlloTest : public testing::TestWithParam<CasoControllo> {};

// The final range check runs after the train description: code 2 replaces a
// code 15 of either reader (its position kept); every other stop skips it.
TEST_P(ProgressiveControlloTest, FinalRangeCheck) {
  const CasoControllo& caso = GetParam();
  Lettura l;
  l.descrizioni(linea_con(caso.uno, kNessuno, kNessuno, caso.linea), treno_minimo(caso.treno));
  l.leggi();
  ASSERT_FALSE(l.s.celle.vuote());
  EXPECT_EQ(l.s.codice_errore, caso.codice);
  // Compared beside the code because a code 2 can stand with the position of the error it
  // replaced.
  EXPECT_EQ(l.s.posizione_errore, caso.posizione);
  EXPECT_FALSE(l.resta_linea());
}

// A flag does not change the result of the check: 218325 + 100 is 218425, still 25 off a multiple
// of 50. An end of -25 with start 0 passes, because no end is above 0 and the row is emptied
// first. The position 400000 lies past the 316000 m of linea_con; its code 15 is replaced by the
// check, or stays when the range is good. In FlaggedEndBeyond32Bits 2147483600 is itself a
// multiple of 50, but 2147483700 is above the largest 32-bit value, 2147483647, so code 25 comes
// from the addition.
INSTANTIATE_TEST_SUITE_P(
    Casi, ProgressiveControlloTest,
    testing::Values(
        CasoControllo{"FlaggedEndPasses", {23450, 218300, 1}, {}, {}, 0, 0},
        CasoControllo{"EndNotAMultipleOf50", {23450, 218325, 0}, {}, {}, 2, 0},
        CasoControllo{"FlaggedEndNotAMultipleOf50", {23450, 218325, 1}, {}, {}, 2, 0},
        CasoControllo{"StartNotAMultipleOf50", {23460, 218300, 0}, {}, {}, 2, 0},
        CasoControllo{"OnlyANegativeEndIsEmptiedAndPasses", {0, -25, 0}, {}, {}, 0, 0},
        CasoControllo{
            "AfterTheLineReadersCode15", {23450, 218325, 0}, {"pendenza, 400000, 0"}, {}, 2, 400000},
        CasoControllo{
            "AfterTheTrainReadersCode15", {23450, 218325, 0}, {}, {"velocita, 400000, 100"}, 2, 400000},
        CasoControllo{
            "Code15StaysWhenTheCheckPasses", {23450, 218300, 0}, {}, {"velocita, 400000, 100"}, 15, 400000},
        CasoControllo{"SkippedAfterALineStop",
                      {23450, 218325, 0},
                      {"indicatori_vmax, 5000, 60, 60, 60, 0, 60, 60, 60, 0",
                       "indicatori_vmax, 5000, 60, 60, 60, 0, 60, 60, 60, 0"},
                      {},
                      21,
                      5000},
        CasoControllo{"SkippedAfterATrainStop",
                      {23450, 218325, 0},
                      {},
                      {"abbattimento, 5000, 270", "abbattimento, 5000, 270"},
                      7,
                      5000},
        // 32-bit arithmetic that does not fit is a failure of the reading.
        CasoControllo{"FlaggedEndBeyond32Bits", {0, 2147483600, 1}, {}, {}, 25, 0},
        CasoControllo{"SkippedAfterTheGeneralFailurePath",
                      {23450, 218325, 0},
                      {"montagna, 7000, 400000, 2"},
                      {},
                      25,
                      0}),
    [](const testing::TestParamInfo<CasoControllo>& info) { return std::string(info.param.nome); });

// Ties the two functions together: the check must see what progressive_ordina wrote, not what was
// read.
TEST(ControllaProgressive, SeesTheRowsAsOrdered) {
  // Tie for the largest start: the ranges with ends off the 50 m grid are
  // emptied before the check, which then passes.
  Lettura l;
  // Each end would give code 2 if it were kept, with remainders of 25, 30 and 10 on division by
  // 50.
  l.descrizioni(linea_con({2000, 2025, 0}, {2000, 2030, 0}, {1000, 1010, 0}), treno_minimo());
  l.leggi();
  EXPECT_EQ(l.s.codice_errore, 0);
}

// Starts and ends are multiples of 50 and the flags are 0, so neither the check nor the added 100
// m can be the cause.
TEST(ProgressiveOrdina, StartsSummingBeyond32BitsAreAFailureOfTheReading) {
  Lettura l;
  // 2000000000 + 1500000000 is 3500000000, above the 32-bit limit of 2147483647. Each start fits
  // by itself, and only the sum in progressive_ordina does not.
  l.descrizioni(linea_con({2000000000, 2000000000, 0}, {1500000000, 1500000000, 0}, kNessuno),
                treno_minimo());
  l.leggi();
  EXPECT_EQ(l.s.codice_errore, 25);
  EXPECT_FALSE(l.resta_linea());
  EXPECT_FALSE(l.resta_treno());
}
