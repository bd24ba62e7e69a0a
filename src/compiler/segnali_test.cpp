// Tests of memo_segnale and memo_rallentamento, on cells built directly and
// through train descriptions.

#include "compiler/segnali.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/fixture.h"
#include "testing/lettura.h"

namespace {

using testing_support::Compilazione;
using testing_support::Lettura;
using testing_support::linea_minima;
using testing_support::treno_minimo;

using Segnale = RecordSegnale;
using Rallentamento = RecordRallentamento;

// One name for both record types, so the tests build a record and mark it in the same way.
void segna(ModelloLinea& s, const Segnale& g) { memo_segnale(s, g); }
void segna(ModelloLinea& s, const Rallentamento& r) { memo_rallentamento(s, r); }

/// A scenario with the cells 0 to |ultima|, all empty.
ModelloLinea con_celle(int32_t ultima) {
  ModelloLinea s;
  s.celle.crea(ultima);
  return s;
}

/// True when no field of any cell has been written.
bool tutte_vuote(const ModelloLinea& s) {
  // Looks at the event and the six dato fields, the ones the two memo functions write; galleria is
  // left out.
  for (const Cella& c : s.celle.tutte()) {
    if (c.evento != 0 || c.dato1 != 0 || c.dato2 != 0 || c.dato3 != 0 || c.dato4 != 0 || c.dato5 != 0 ||
        c.dato6 != 0)
      return false;
  }
  return true;
}

TEST(MemoSegnale, BuiltInSignalLinesGiveTheirCells) {
  struct Caso {
    const char* riga;
    int cella;
    int dato1, dato2, dato3, dato4, dato5;
    int avvicinamento;  // dato6 of the first approach cell
  };
  // The first line gives (1800 + 50) / 50 = cell 37, dato1 = 4 * 10 + 3, dato4 = 0 * 10 + 2 * 3 +
  // 2 = 8 and a first approach mark of 8 * 10 + 1. The second line has sx 2, so its tempo of 235
  // is kept; the third has sx 1 and stores 0 for its 205.
  const Caso casi[] = {
      {"segnale,    1800,   2, 4, 1,  0, 0,    2,  3,1,0, 0", 37, 43, 11, 0, 8, 0, 81},
      {"segnale,   44600,   2, 4, 1,  0, 0,    1,  3,1,0, 235", 893, 43, 11, 0, 7, 235, 71},
      {"segnale,  275700,   1, 3, 1,  0, 0,    1,  3,1,0, 205", 5515, 33, 11, 0, 4, 0, 41},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.riga);
    Lettura l;
    l.descrizioni(linea_minima(300000), treno_minimo({k.riga}));
    l.leggi(0);
    ASSERT_FALSE(l.s.celle.vuote());
    EXPECT_EQ(l.s.codice_errore, 0);
    const Cella& g = l.s.celle.at(k.cella);
    EXPECT_EQ(g.evento, kSegnale);
    EXPECT_EQ(g.dato1, k.dato1);
    EXPECT_EQ(g.dato2, k.dato2);
    EXPECT_EQ(g.dato3, k.dato3);
    EXPECT_EQ(g.dato4, k.dato4);
    EXPECT_EQ(g.dato5, k.dato5);
    EXPECT_EQ(g.dato6, 0);
    // The marks go back two cells, or 100 m, at a time and count up with the distance; the event
    // of those cells stays untouched.
    for (int i = 1; i <= 4; ++i) {
      const Cella& a = l.s.celle.at(k.cella - 2 * i);
      EXPECT_EQ(a.dato6, k.avvicinamento + i - 1) << "approach cell " << k.cella - 2 * i;
      EXPECT_EQ(a.evento, kNiente);
    }
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(l.s.celle.at(k.cella - 2 * i + 1).dato6, 0);
  }
}

TEST(MemoSegnale, FirstBuiltInSignalIsCell37OfTheTrackCellFile) {
  Compilazione c;
  c.descrizioni(linea_minima(20000), treno_minimo({"segnale,    1800,   2, 4, 1,  0, 0,    2,  3,1,0, 0"}));
  ASSERT_EQ(c.compila().tipo, Esito::kScritto);
  const std::string file = c.leggi("Prova_1.dat");
  // Each cell takes 15 bytes, so cell 37 starts at 37 * 15 = 555 and its last byte is at 569.
  ASSERT_GE(file.size(), 555u + 15);
  // evento, dato1 to dato4 little-endian, dato5, dato6
  const std::string atteso("\x01\x2b\x00\x0b\x00\x00\x00\x08\x00\x00\x00", 11);
  EXPECT_EQ(file.substr(555, 11), atteso);
  EXPECT_EQ(static_cast<unsigned char>(file[29 * 15 + 10]), 84);  // dato6 of cell 29
}

// The mark is (sx * 3 + dx) * 10 + k, so with dx from 0 to 2 each pair has its own ten: sx 1 and
// dx 2 give 51 to 54, sx 2 and dx 0 give 61 to 64.
TEST(MemoSegnale, ApproachMarksBySxAndDx) {
  struct Caso {
    int sx, dx, primo;
  };
  const Caso casi[] = {{1, 0, 31}, {1, 1, 41}, {1, 2, 51}, {2, 0, 61}, {2, 1, 71}, {2, 2, 81}};
  for (const Caso& k : casi) {
    SCOPED_TRACE("sx " + std::to_string(k.sx) + " dx " + std::to_string(k.dx));
    ModelloLinea s = con_celle(100);
    Segnale g{1800, k.sx, 4, 1, 0, 0, k.dx, 3, 1, 0, 0};
    segna(s, g);
    EXPECT_EQ(s.celle.at(37).dato4, k.sx * 3 + k.dx);
    EXPECT_EQ(s.celle.at(35).dato6, k.primo);
    EXPECT_EQ(s.celle.at(33).dato6, k.primo + 1);
    EXPECT_EQ(s.celle.at(31).dato6, k.primo + 2);
    EXPECT_EQ(s.celle.at(29).dato6, k.primo + 3);
  }
}

TEST(MemoSegnale, TempoRule) {
  struct Caso {
    int sx, tempo, dato5;
  };
  // Values from 1 to 100 count as 101, 0 stays 0, and 300 loses 256 to become 44. With sx 1 dato5
  // is 0 whatever the tempo.
  const Caso casi[] = {{2, 50, 101}, {2, 1, 101},   {2, 100, 101}, {2, 0, 0}, {2, 101, 101},
                       {2, 300, 44}, {2, 235, 235}, {1, 205, 0},   {1, 50, 0}};
  for (const Caso& k : casi) {
    SCOPED_TRACE("sx " + std::to_string(k.sx) + " tempo " + std::to_string(k.tempo));
    ModelloLinea s = con_celle(100);
    Segnale g{1800, k.sx, 4, 1, 0, 0, 1, 3, 1, 0, k.tempo};
    segna(s, g);
    EXPECT_EQ(s.celle.at(37).dato5, k.dato5);
  }
}

// 4000 * 10 and 3277 * 10 pass 32767, the largest signed 16-bit value, and turn negative. rapp
// gives 70000 and sx gives 90, together 70090, stored as 4554. The approach value 901 keeps 133 in
// 8 bits.
TEST(MemoSegnale, StoresKeepTheirLow16And8Bits) {
  ModelloLinea s = con_celle(100);
  Segnale g{1800, 30, 4000, 3277, 0, 7000, 0, 0, 0, 0, 0};
  segna(s, g);
  const Cella& c = s.celle.at(37);
  EXPECT_EQ(c.dato1, 40000 - 65536);
  EXPECT_EQ(c.dato2, 32770 - 65536);
  EXPECT_EQ(c.dato4, (70000 + 90) - 65536);
  EXPECT_EQ(s.celle.at(35).dato6, (900 + 1) % 256);
}

// A tunnel marker counts as a free cell. Its event is replaced, while galleria keeps its 2 because
// memo_segnale does not write that field.
TEST(MemoSegnale, SignalOnATunnelMarkerReplacesIt) {
  ModelloLinea s = con_celle(100);
  s.celle.at(37).evento = kMarcaGalleria;
  s.celle.at(37).galleria = 2;
  Segnale g{1800, 2, 4, 1, 0, 0, 2, 3, 1, 0, 0};
  segna(s, g);
  EXPECT_EQ(s.codice_errore, 0);
  EXPECT_EQ(s.celle.at(37).evento, kSegnale);
  EXPECT_EQ(s.celle.at(37).galleria, 2);
}

TEST(MemoSegnale, TakenCellFailsWith16AndWritesNothing) {
  for (uint8_t evento :
       {kSegnale, kFineRallentamento, kInizioRallentamento, kAvvisoRallentamento, kTabellaDistanza,
        kIndicatoreVelocita, kFermata, kPuntoCodice, kPuntoSenzaCodice, kCartello}) {
    SCOPED_TRACE(static_cast<int>(evento));
    ModelloLinea s = con_celle(100);
    s.celle.at(37).evento = evento;
    Segnale g{1800, 2, 4, 1, 0, 0, 2, 3, 1, 0, 50};
    segna(s, g);
    EXPECT_EQ(s.codice_errore, 16);
    EXPECT_EQ(s.posizione_errore, 0);  // the reader records the position
    // The planted event is removed first; what is left must be empty, approach cells included.
    s.celle.at(37).evento = 0;
    EXPECT_TRUE(tutte_vuote(s));
  }
}

TEST(MemoSegnale, TwoSignals100MetresApart) {
  ModelloLinea s = con_celle(100);
  Segnale primo{1800, 1, 4, 1, 0, 0, 0, 3, 1, 0, 0};
  Segnale secondo{1900, 2, 4, 1, 0, 0, 2, 3, 1, 0, 0};
  // The order matters: the second signal's marks fall in cells 37, 35, 33 and 31 and overwrite the
  // first one's in 35, 33 and 31. Cell 29 is too far back for the second signal. An approach mark
  // touches only dato6, so cell 37 can be a signal and carry a mark at once.
  segna(s, primo);
  segna(s, secondo);
  EXPECT_EQ(s.codice_errore, 0);
  const Cella& c = s.celle.at(37);  // the second one's first approach cell
  EXPECT_EQ(c.evento, kSegnale);
  EXPECT_EQ(c.dato4, 3);
  EXPECT_EQ(c.dato6, 81);
  EXPECT_EQ(s.celle.at(35).dato6, 82);  // replaces the first one's 31
  EXPECT_EQ(s.celle.at(31).dato6, 84);
  EXPECT_EQ(s.celle.at(29).dato6, 34);  // the first one's last mark stays
}

TEST(MemoSegnale, ApproachCellsBeforeCell0AreLeftOut) {
  // 325 m: cell 8 (7.5 goes to 8), approach cells 6 to 0 exist.
  ModelloLinea s = con_celle(100);
  Segnale vicino{325, 2, 4, 1, 0, 0, 2, 3, 1, 0, 0};
  segna(s, vicino);
  EXPECT_EQ(s.celle.at(8).evento, kSegnale);
  EXPECT_EQ(s.celle.at(0).dato6, 84);
  // 300 m: cell 7, approach cells 5, 3, 1; the fourth would be -1.
  ModelloLinea t = con_celle(100);
  Segnale troppo{300, 2, 4, 1, 0, 0, 2, 3, 1, 0, 0};
  segna(t, troppo);
  EXPECT_EQ(t.codice_errore, 0);
  EXPECT_EQ(t.celle.at(7).evento, kSegnale);
  EXPECT_EQ(t.celle.at(5).dato6, 81);
  EXPECT_EQ(t.celle.at(3).dato6, 82);
  EXPECT_EQ(t.celle.at(1).dato6, 83);
  EXPECT_EQ(t.celle.at(0).dato6, 0);
}

// Regression: approach cells before cell 0 used to fail the reading, so a
// signal in cell 1 never reached the compile's check of cell 1.
TEST(MemoSegnale, SignalInCell1ReachesTheCellChecks) {
  // Position 0 gives 50 / 50 = cell 1, whose first approach cell would be -1, so no mark is
  // written at all. The compile then gets far enough to report its own message, and no file
  // appears.
  struct Caso {
    const char* segnale;
    const char* messaggio;
  } casi[] = {
      {"segnale,  0,   2, 4, 1,  0, 0,    2,  3,1,0, 0", " Errore n. 1250"},
      {"segnale,  0,   2, 0, 1,  0, 0,    0,  0,0,0, 0", " Errore n. 1251"},
  };
  for (const Caso& caso : casi) {
    SCOPED_TRACE(caso.segnale);
    Compilazione c;
    c.descrizioni(linea_minima(1000), treno_minimo({caso.segnale}));
    Esito esito = c.compila();
    EXPECT_EQ(esito.tipo, Esito::kErrore);
    EXPECT_EQ(esito.messaggio, caso.messaggio);
    EXPECT_FALSE(c.esiste("Prova_1.dat"));
  }
}

TEST(MemoRallentamento, BuiltInSlowDownLinesGiveTheirCells) {
  Lettura l;
  l.descrizioni(linea_minima(300000), treno_minimo({"rallentamento,  209350,    70,  400, 1,  0,  0",
                                                    "rallentamento,  285650,    40,  250, 0,  1,  0"}));
  l.leggi(0);
  ASSERT_FALSE(l.s.celle.vuote());
  EXPECT_EQ(l.s.codice_errore, 0);
  const Celle& k = l.s.celle;
  struct Atteso {
    int cella, evento, dato1, dato3;
  };
  // For 209350 m the warning is (209350 - 1200 + 50) / 50 = 4164, the start 209400 / 50 = 4188 and
  // the end 209800 / 50 = 4196. For 285650 m the boards begin at 284450 / 50 = 5689, one cell
  // before the warning, and run down to 5686.
  const Atteso attesi[] = {
      {4164, kAvvisoRallentamento, 70, 0}, {4188, kInizioRallentamento, 70, 1},
      {4196, kFineRallentamento, 70, 1},   {5690, kAvvisoRallentamento, 40, 0},
      {5714, kInizioRallentamento, 40, 0}, {5719, kFineRallentamento, 40, 0},
      {5689, kTabellaDistanza, 1, 0},      {5688, kTabellaDistanza, 2, 0},
      {5687, kTabellaDistanza, 3, 0},      {5686, kTabellaDistanza, 4, 0},
  };
  for (const Atteso& a : attesi) {
    SCOPED_TRACE(a.cella);
    EXPECT_EQ(k.at(a.cella).evento, a.evento);
    EXPECT_EQ(k.at(a.cella).dato1, a.dato1);
    EXPECT_EQ(k.at(a.cella).dato2, 0);
    EXPECT_EQ(k.at(a.cella).dato3, a.dato3);
  }
  // The first slow-down has f_ta 0, so the cells where its boards would stand stay empty.
  for (int b = 4160; b <= 4163; ++b) EXPECT_EQ(k.at(b).evento, kNiente) << "cell " << b;
  EXPECT_EQ(k.at(5685).evento, kNiente);
}

TEST(MemoRallentamento, WarningPointOnlyBeyond1500Metres) {
  struct Caso {
    int x;
    int avviso;  // -1: none
    std::vector<int> tabelle;
  };
  // 1500 is not beyond the limit, so that slow-down has neither warning nor boards even though
  // f_ta is 1.
  const Caso casi[] = {
      {1500, -1, {}},
      {1550, 8, {7, 6, 5, 4}},
      {1525, 8, {6, 5, 4, 3}},  // w = 7.5 and b = 6.5, both halves to even
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.x);
    ModelloLinea s = con_celle(200);
    Rallentamento r{k.x, 60, 300, 0, 1, 0};
    segna(s, r);
    EXPECT_EQ(s.codice_errore, 0);
    int segnate = 0;
    // Counting over the whole line shows that there are no marks beyond the expected ones.
    for (const Cella& c : s.celle.tutte()) {
      if (c.evento == kAvvisoRallentamento) ++segnate;
      if (c.evento == kTabellaDistanza) ++segnate;
    }
    EXPECT_EQ(segnate, (k.avviso >= 0 ? 1 : 0) + static_cast<int>(k.tabelle.size()));
    if (k.avviso >= 0) {
      EXPECT_EQ(s.celle.at(k.avviso).evento, kAvvisoRallentamento);
      EXPECT_EQ(s.celle.at(k.avviso).dato1, 60);
    }
    for (size_t i = 0; i < k.tabelle.size(); ++i) {
      EXPECT_EQ(s.celle.at(k.tabelle[i]).evento, kTabellaDistanza);
      EXPECT_EQ(s.celle.at(k.tabelle[i]).dato1, static_cast<int>(i) + 1);
    }
  }
}

TEST(MemoRallentamento, DvGoesIntoDato2OfEveryMark) {
  ModelloLinea s = con_celle(200);
  Rallentamento r{3000, 60, 300, 1, 1, 7};
  segna(s, r);
  EXPECT_EQ(s.codice_errore, 0);
  // x = 3000 puts the warning in cell 37, the start in 61 and the end in 67. The boards do not
  // store the 7: a d_v other than 0 makes them repeat their own number, 1 to 4, in dato2.
  for (int c : {37, 61, 67}) EXPECT_EQ(s.celle.at(c).dato2, 7) << "cell " << c;
  for (int i = 0; i < 4; ++i) EXPECT_EQ(s.celle.at(36 - i).dato2, i + 1);
  EXPECT_EQ(s.celle.at(37).dato3, 0);  // f_tt only in start and end
  EXPECT_EQ(s.celle.at(61).dato3, 1);
  EXPECT_EQ(s.celle.at(67).dato3, 1);
}

TEST(MemoRallentamento, ShortSlowDownEndsUpAsAStart) {
  ModelloLinea s = con_celle(200);
  // Start and end both round to cell 61, from 3050 and 3070 m, and the start is written last.
  Rallentamento r{3000, 60, 20, 1, 0, 0};
  segna(s, r);
  EXPECT_EQ(s.codice_errore, 0);
  EXPECT_EQ(s.celle.at(61).evento, kInizioRallentamento);
  EXPECT_EQ(s.celle.at(61).dato1, 60);
}

TEST(MemoRallentamento, MarksReplaceTunnelMarkers) {
  ModelloLinea s = con_celle(200);
  for (int c : {37, 61, 67, 34}) s.celle.at(c).evento = kMarcaGalleria;
  Rallentamento r{3000, 60, 300, 0, 1, 0};
  segna(s, r);
  EXPECT_EQ(s.codice_errore, 0);
  EXPECT_EQ(s.celle.at(37).evento, kAvvisoRallentamento);
  EXPECT_EQ(s.celle.at(61).evento, kInizioRallentamento);
  EXPECT_EQ(s.celle.at(67).evento, kFineRallentamento);
  EXPECT_EQ(s.celle.at(34).evento, kTabellaDistanza);
}

TEST(MemoRallentamento, TakenCellsFailWithTheirCodes) {
  // x = 3000, l = 300: warning 37, start 61, end 67, boards 36 to 33.
  struct Caso {
    int occupata;
    int codice;
    bool segni_restano;
  };
  // The warning, start and end cells are all tested before the first write, so codes 17 to 19
  // leave nothing behind. The boards are tested after those three are written, hence the marks
  // that stay with code 20.
  const Caso casi[] = {{37, 17, false}, {61, 18, false}, {67, 19, false}, {36, 20, true}, {33, 20, true}};
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.occupata);
    ModelloLinea s = con_celle(200);
    s.celle.at(k.occupata).evento = kSegnale;
    Rallentamento r{3000, 60, 300, 1, 1, 5};
    segna(s, r);
    EXPECT_EQ(s.codice_errore, k.codice);
    EXPECT_EQ(s.posizione_errore, 0);
    s.celle.at(k.occupata).evento = 0;
    if (!k.segni_restano) {
      EXPECT_TRUE(tutte_vuote(s));
    } else {
      EXPECT_EQ(s.celle.at(37).evento, kAvvisoRallentamento);
      EXPECT_EQ(s.celle.at(61).evento, kInizioRallentamento);
      EXPECT_EQ(s.celle.at(67).evento, kFineRallentamento);
      EXPECT_EQ(s.celle.at(67).dato1, 60);
      // Cell 33 is the last one tested, yet even then none of the other three boards may have been
      // written.
      for (int b = 33; b <= 36; ++b) EXPECT_EQ(s.celle.at(b).evento, kNiente) << "cell " << b;
    }
  }
}

TEST(MemoRallentamento, NoBoardsWithoutFta) {
  ModelloLinea s = con_celle(200);
  s.celle.at(35).evento = kSegnale;  // would fail with 20 if boards were wanted
  Rallentamento r{3000, 60, 300, 0, 0, 5};
  segna(s, r);
  EXPECT_EQ(s.codice_errore, 0);
  EXPECT_EQ(s.celle.at(36).evento, kNiente);
  // The warning still gets d_v when no boards are wanted.
  EXPECT_EQ(s.celle.at(37).dato2, 5);
}

TEST(MemoRallentamento, EndBeyondTheCellsIsAReadingFailure) {
  ModelloLinea s = con_celle(200);
  // (9000 + 1000 + 50) / 50 is 201, one past the last cell. The end is looked up before any write,
  // so the failure leaves the warning and the start unwritten; with 201 as the last cell the same
  // record goes in.
  Rallentamento r{9000, 60, 1000, 0, 0, 0};  // end cell 201
  EXPECT_THROW(segna(s, r), ReadFailure);
  EXPECT_TRUE(tutte_vuote(s));
  ModelloLinea t = con_celle(201);
  segna(t, r);
  EXPECT_EQ(t.celle.at(201).evento, kFineRallentamento);
}

}  // namespace
