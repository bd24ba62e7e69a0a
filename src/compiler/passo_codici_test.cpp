// Tests of the signal code pass on cells built directly.

#include "compiler/passo_codici.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

/// A scenario with the cells 0 to |ultima|, all empty.
Scenario con_celle(int32_t ultima) {
  Scenario s("", "", "", nullptr);
  s.celle.crea(ultima);
  return s;
}

void poni(Scenario& s, int cella, uint8_t evento, int16_t dato1 = 0) {
  s.celle.at(cella).evento = evento;
  s.celle.at(cella).dato1 = dato1;
}

/// A slow-down's start at |inizio| with |velocita| km/h and its end at |fine|.
void rallentamento(Scenario& s, int inizio, int fine, int16_t velocita = 60) {
  poni(s, inizio, kInizioRallentamento, velocita);
  poni(s, fine, kFineRallentamento, velocita);
}

/// The cells holding a code point, in increasing order.
std::vector<int> punti_codice(const Scenario& s) {
  std::vector<int> punti;
  const std::vector<Cella>& celle = s.celle.tutte();
  for (size_t i = 0; i < celle.size(); ++i)
    if (celle[i].evento == kPuntoCodice) punti.push_back(static_cast<int>(i));
  return punti;
}

/// The worked example: warning in 1977, start in 2001 at |velocita| km/h, end
/// in 2021, signals in 1970 and |segnale_dopo|, every other cell empty.
Scenario esempio(int16_t velocita = 60, int segnale_dopo = 2026) {
  Scenario s = con_celle(2100);
  poni(s, 1977, kAvvisoRallentamento, velocita);
  rallentamento(s, 2001, 2021, velocita);
  poni(s, 1970, kSegnale);
  poni(s, segnale_dopo, kSegnale);
  return s;
}

TEST(PassoCodici, WorkedExample) {
  Scenario s = esempio();
  passo_codici(s);
  EXPECT_EQ(punti_codice(s), (std::vector<int>{1969, 1983, 1990, 1996, 2009, 2017, 2025}));
  for (int c : punti_codice(s)) EXPECT_EQ(s.celle.at(c).dato1, 180) << "cell " << c;
  EXPECT_EQ(s.codice_errore, 0);
  EXPECT_EQ(s.celle.at(2001).dato1, 60);
}

TEST(PassoCodici, WorkedExampleVariants) {
  struct Caso {
    const char* nome;
    std::vector<int> occupate;  // cells taken by some other event
    int16_t velocita;
    int segnale_dopo;
    std::vector<int> punti;
    int codice;
    int posizione;
  };
  const Caso casi[] = {
      {"2009 occupied", {2009}, 60, 2026, {1969, 1983, 1990, 1996, 2008, 2016, 2025}, 0, 0},
      {"2009 and 2008 occupied", {2008, 2009}, 60, 2026, {1969, 1983, 1990, 1996, 2010, 2018, 2025}, 0, 0},
      // Rule D still runs for a slow-down of 110 km/h or more.
      {"110 km/h", {}, 110, 2026, {1969, 1983, 1990, 1996, 2025}, 0, 0},
      {"200 km/h", {}, 200, 2026, {1969, 1983, 1990, 1996, 2025}, 0, 0},
      {"109 km/h", {}, 109, 2026, {1969, 1983, 1990, 1996, 2009, 2017, 2025}, 0, 0},
      {"1996 to 1994 occupied",
       {1994, 1995, 1996},
       60,
       2026,
       {1969, 1983, 1990, 2009, 2017, 2025},
       12,
       2001 * 50},
      {"1996 occupied", {1996}, 60, 2026, {1969, 1983, 1990, 1995, 2009, 2017, 2025}, 0, 0},
      // Fault 13 in rule C: no more code points inside, rule D still runs.
      {"2008 to 2010 occupied", {2008, 2009, 2010}, 60, 2026, {1969, 1983, 1990, 1996, 2025}, 13, 2009 * 50},
      {"signal 12 cells after the end", {}, 60, 2033, {1969, 1983, 1990, 1996, 2009, 2017, 2032}, 0, 0},
      {"signal 13 cells after the end", {}, 60, 2034, {1969, 1983, 1990, 1996, 2009, 2017}, 0, 0},
      {"2025 occupied", {2025}, 60, 2026, {1969, 1983, 1990, 1996, 2009, 2017, 2024}, 0, 0},
      {"2025 and 2024 occupied", {2024, 2025}, 60, 2026, {1969, 1983, 1990, 1996, 2009, 2017}, 13, 2021 * 50},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    Scenario s = esempio(k.velocita, k.segnale_dopo);
    for (int c : k.occupate) poni(s, c, kIndicatoreVelocita);
    passo_codici(s);
    EXPECT_EQ(punti_codice(s), k.punti);
    EXPECT_EQ(s.codice_errore, k.codice);
    EXPECT_EQ(s.posizione_errore, k.posizione);
  }
}

TEST(PassoCodici, SignalBeforeAWarningLowersACodePointThatHasNoFreeCell) {
  // Warning in 100, signal in 90: the cells before it are 89 and 88.
  struct Cella {
    uint8_t evento;
    int16_t dato1;
  };
  struct Caso {
    const char* nome;
    Cella c89, c88;
    int dato1_89, dato1_88;
    int codice;
  };
  const Cella libera{kNiente, 0};
  const Cella altro{kIndicatoreVelocita, 7};
  const Caso casi[] = {
      {"270 in 89, 88 taken", {kPuntoCodice, 270}, altro, 180, 7, 0},
      {"75 in 89, 88 taken", {kPuntoCodice, 75}, altro, 75, 7, 0},
      {"270 in 89, 88 free", {kPuntoCodice, 270}, libera, 270, 180, 0},
      {"89 taken, 270 in 88", altro, {kPuntoCodice, 270}, 7, 180, 0},
      {"89 taken, 75 in 88", altro, {kPuntoCodice, 75}, 7, 75, 0},
      {"270 in 89, 300 in 88", {kPuntoCodice, 270}, {kPuntoCodice, 300}, 180, 300, 0},
      {"89 and 88 taken", altro, altro, 7, 7, 11},
      {"89 free", libera, altro, 180, 7, 0},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    Scenario s = con_celle(200);
    poni(s, 100, kAvvisoRallentamento, 60);
    poni(s, 90, kSegnale);
    poni(s, 89, k.c89.evento, k.c89.dato1);
    poni(s, 88, k.c88.evento, k.c88.dato1);
    passo_codici(s);
    EXPECT_EQ(s.celle.at(89).dato1, k.dato1_89);
    EXPECT_EQ(s.celle.at(88).dato1, k.dato1_88);
    EXPECT_EQ(s.codice_errore, k.codice);
    EXPECT_EQ(s.posizione_errore, k.codice != 0 ? 90 * 50 : 0);
  }
}

TEST(PassoCodici, RuleAHandlesEverySignalInItsWindow) {
  struct Caso {
    const char* nome;
    int avviso;
    std::vector<int> segnali;
    std::vector<int> punti;
  };
  const Caso casi[] = {
      {"20 cells back, not 22", 50, {49, 30, 28}, {29, 48}},
      {"21 cells back", 50, {29}, {}},
      {"down to cell 3", 10, {3}, {2}},
      {"not cell 2", 10, {2}, {}},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    Scenario s = con_celle(200);
    poni(s, k.avviso, kAvvisoRallentamento, 60);
    for (int c : k.segnali) poni(s, c, kSegnale);
    passo_codici(s);
    EXPECT_EQ(punti_codice(s), k.punti);
    EXPECT_EQ(s.codice_errore, 0);
  }
}

TEST(PassoCodici, ApproachWindowsByStartCell) {
  struct Caso {
    int inizio;
    std::vector<int> punti;
  };
  const Caso casi[] = {{7, {}}, {8, {3}}, {13, {8}}, {14, {3, 9}}, {20, {9, 15}}, {21, {3, 10, 16}}};
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.inizio);
    Scenario s = con_celle(100);
    rallentamento(s, k.inizio, k.inizio + 2);
    passo_codici(s);
    EXPECT_EQ(punti_codice(s), k.punti);
    EXPECT_EQ(s.codice_errore, 0);
  }
}

TEST(PassoCodici, StepOnTheEndCellUsesANeighbour) {
  // Start 100, end 108: the eighth step falls on the end cell.
  struct Caso {
    std::vector<int> occupate;
    int punto;  // -1: none
    int codice;
  };
  const Caso casi[] = {{{}, 107, 0}, {{107}, 109, 0}, {{107, 109}, -1, 13}};
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.punto);
    Scenario s = con_celle(200);
    rallentamento(s, 100, 108);
    for (int c : k.occupate) poni(s, c, kIndicatoreVelocita);
    passo_codici(s);
    std::vector<int> attesi = {82, 89, 95};
    if (k.punto >= 0) attesi.push_back(k.punto);
    EXPECT_EQ(punti_codice(s), attesi);
    EXPECT_EQ(s.codice_errore, k.codice);
    EXPECT_EQ(s.posizione_errore, k.codice != 0 ? 108 * 50 : 0);
  }
}

TEST(PassoCodici, CodePointReplacesATunnelMarker) {
  Scenario s = esempio();
  poni(s, 1996, kMarcaGalleria);
  s.celle.at(1996).galleria = 2;
  passo_codici(s);
  EXPECT_EQ(s.celle.at(1996).evento, kPuntoCodice);
  EXPECT_EQ(s.celle.at(1996).dato1, 180);
  EXPECT_EQ(s.celle.at(1996).galleria, 2);
}

TEST(PassoCodici, FaultsReplaceTheErrorStateAndTheLastOneRemains) {
  {
    Scenario s = esempio();
    s.codice_errore = 15;
    s.posizione_errore = 999;
    passo_codici(s);
    EXPECT_EQ(s.codice_errore, 15);  // no fault: the reader's stays
    EXPECT_EQ(s.posizione_errore, 999);
  }
  {
    Scenario s = esempio();
    s.codice_errore = 15;
    for (int c : {1994, 1995, 1996}) poni(s, c, kIndicatoreVelocita);
    passo_codici(s);
    EXPECT_EQ(s.codice_errore, 12);
    EXPECT_EQ(s.posizione_errore, 2001 * 50);
  }
  {
    // A fault 13 in the first slow-down, then a fault 12 in a second one.
    Scenario s = esempio();
    for (int c : {2008, 2009, 2010}) poni(s, c, kIndicatoreVelocita);
    rallentamento(s, 2061, 2065);
    for (int c : {2054, 2055, 2056}) poni(s, c, kIndicatoreVelocita);
    passo_codici(s);
    EXPECT_EQ(s.codice_errore, 12);
    EXPECT_EQ(s.posizione_errore, 2061 * 50);
  }
}

TEST(PassoCodici, VisitsCells1ToTheLastButTwo) {
  {
    // A start in cell 0 would give the signal in 5 a code point in 4.
    Scenario s = con_celle(100);
    rallentamento(s, 0, 2);
    poni(s, 5, kSegnale);
    passo_codici(s);
    EXPECT_EQ(punti_codice(s), std::vector<int>{});
  }
  {
    // Cells 0 to 100: a start in 99 is not visited, one in 98 is.
    Scenario s = con_celle(100);
    rallentamento(s, 99, 100);
    passo_codici(s);
    EXPECT_EQ(punti_codice(s), std::vector<int>{});
    Scenario t = con_celle(100);
    rallentamento(t, 98, 99);
    passo_codici(t);
    EXPECT_EQ(punti_codice(t), (std::vector<int>{80, 87, 93}));
  }
  {
    Scenario s = con_celle(100);
    poni(s, 99, kAvvisoRallentamento, 60);
    poni(s, 97, kSegnale);
    passo_codici(s);
    EXPECT_EQ(punti_codice(s), std::vector<int>{});
  }
}

TEST(PassoCodici, SearchAfterTheEndStopsAtTheLastCell) {
  // Cells 0 to 100, start 80, end 95: rule D's twelve cells run past 100.
  {
    Scenario s = con_celle(100);
    rallentamento(s, 80, 95);
    passo_codici(s);
    EXPECT_EQ(punti_codice(s), (std::vector<int>{62, 69, 75, 88}));
    EXPECT_EQ(s.codice_errore, 0);
  }
  {
    Scenario s = con_celle(100);
    rallentamento(s, 80, 95);
    poni(s, 100, kSegnale);
    passo_codici(s);
    EXPECT_EQ(punti_codice(s), (std::vector<int>{62, 69, 75, 88, 99}));
  }
}

TEST(PassoCodici, WalkWithoutAnEndCellStopsAtTheLastCell) {
  // A start whose end cell was overwritten by the start itself (a slow-down
  // shorter than 25 m): the walk finds no end cell before the last cell. It
  // records 13 at the start cell and leaves out rule D; the code points it
  // placed on the way stay.
  {
    Scenario s = con_celle(100);
    poni(s, 50, kInizioRallentamento, 60);
    passo_codici(s);
    EXPECT_EQ(punti_codice(s), (std::vector<int>{32, 39, 45, 58, 66, 74, 82, 90, 98}));
    EXPECT_EQ(s.codice_errore, 13);
    EXPECT_EQ(s.posizione_errore, 50 * 50);
  }
  {
    Scenario s = con_celle(100);
    poni(s, 50, kInizioRallentamento, 110);
    passo_codici(s);
    EXPECT_EQ(punti_codice(s), (std::vector<int>{32, 39, 45}));
    EXPECT_EQ(s.codice_errore, 13);
    EXPECT_EQ(s.posizione_errore, 50 * 50);
  }
}

}  // namespace
