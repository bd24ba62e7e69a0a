// Tests of the train description reader, on text in an in-memory folder:
// after the line description as the compile step reads them, or alone over
// cells made by hand.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/fixture.h"
#include "testing/lettura.h"

namespace {

using testing_support::Lettura;
using testing_support::linea_minima;
using testing_support::righe;
using testing_support::treno_minimo;

// The last cell index of a route of 1000 m and of 20000 m.
constexpr int32_t kUltima1000 = 160;
constexpr int32_t kUltima20000 = 540;

/// Reads |linea| and a train description of |treno| as the compile step
/// does; the reading must leave cells. Once the train reader has run, the
/// folder holds neither description.
void leggi(Lettura& l, const std::string& linea, const std::vector<std::string>& treno) {
  l.descrizioni(linea, treno_minimo(treno));
  l.leggi();
  ASSERT_FALSE(l.s.celle.vuote());
}

/// The train reader alone on a description of |treno|, over the empty cells
/// 0 to |ultima|.
void leggi_treno(Lettura& l, int32_t ultima, const std::vector<std::string>& treno) {
  l.s.celle.crea(ultima);
  l.leggi_treno(treno_minimo(treno));
}

/// A station record with values 4 to 13 all 0 except `valore_5` (1) and
/// `prolunga_fine`, no time, and the name "NOME".
std::string stazione(int p, int tipo, int n, int prolunga = 0) {
  return "stazione,  " + std::to_string(p) + ", " + std::to_string(tipo) + ", " + std::to_string(n) +
         ", 0, 1, " + std::to_string(prolunga) + ", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NOME";
}

/// A signal record with the values of the first built-in signal.
std::string segnale(int p) {
  return "segnale,    " + std::to_string(p) + ",   2, 4, 1,  0, 0,    2,  3,1,0, 0";
}

/// A line description whose first kilometre reference range starts at
/// |inizio|: 25 makes the final check record code 2.
std::string linea_con_progressiva(int lunghezza, int inizio, const std::vector<std::string>& records = {}) {
  std::string linea = linea_minima(lunghezza, records);
  const std::string vecchia = "progressiva chilometrica uno,    0,    0,    0";
  linea.replace(linea.find(vecchia), vecchia.size(),
                "progressiva chilometrica uno,    " + std::to_string(inizio) + ",    20000,    0");
  return linea;
}

TEST(LettoreTreno, FirstBuiltInStationGetsItsStopAreaAndMarks) {
  Lettura l;
  leggi(l, linea_minima(1000),
        {"stazione,  0, 8, 600, 0, 1, 1, 1, 1, 0, 4, 1, 1, 1, 15, 20, 0, PRATO ROSSO"});
  EXPECT_EQ(l.s.codice_errore, 0);
  const VoceStazione& r = l.s.tabella_stazioni[1];
  EXPECT_EQ(r.categoria, 8);
  EXPECT_EQ(r.inizio_area, -600);
  EXPECT_EQ(r.fine_area, 600);
  EXPECT_EQ(r.posizione_stazione, 0);
  EXPECT_EQ(r.valore_4, 0);
  EXPECT_EQ(r.valore_5, 0);  // cleared for the first station
  EXPECT_EQ(r.prolunga_fine, 0);
  EXPECT_EQ(r.valore_7, 1);
  EXPECT_EQ(r.valore_8, 1);
  EXPECT_EQ(r.valore_9, 0);
  EXPECT_EQ(r.valore_10, 4);
  EXPECT_EQ(r.valore_11, 1);
  EXPECT_EQ(r.valore_12, 1);
  EXPECT_EQ(r.valore_13, 1);
  EXPECT_EQ(r.orario, 15 * 3600 + 20 * 60);
  EXPECT_EQ(r.testo, "PRATO ROSSO");
  EXPECT_EQ(l.s.celle.at(11).evento, kFermata);
  EXPECT_EQ(l.s.celle.at(11).dato1, 1);
  const int marks[] = {0, 84, 83, 82, 81, 0};  // cells 6 to 11
  for (int cell = 6; cell <= 11; ++cell)
    EXPECT_EQ(l.s.celle.at(cell).dato6, marks[cell - 6]) << "cell " << cell;
  EXPECT_TRUE(l.disco.files.empty());
}

TEST(LettoreTreno, CodeRecordsMarkTheCellOfPositionOver50) {
  struct Caso {
    const char* record;
    int cella;
    int evento;
    int dato1;
  };
  const Caso casi[] = {
      {"abbattimento,   10000,   270", 200, kPuntoCodice, 270},
      {"abbattimento,   14700,   280", 294, kPuntoCodice, 280},
      {"abbattimento,  5000,   AC", 100, kPuntoSenzaCodice, 0},
      {"abbattimento,  5000,   0", 100, kPuntoSenzaCodice, 0},
      {"abbattimento,  5000,   -5", 100, kPuntoSenzaCodice, 0},
      {"abbattimento,  5000,   70000", 100, kPuntoCodice, 70000 - 65536},
      {"abbattimento,  25,   270", 0, kPuntoCodice, 270},   // 0.5 goes to 0
      {"abbattimento,  75,   270", 2, kPuntoCodice, 270},   // 1.5 goes to 2
      {"abbattimento,  125,   270", 2, kPuntoCodice, 270},  // 2.5 goes to 2
  };
  for (const Caso& caso : casi) {
    SCOPED_TRACE(caso.record);
    Lettura l;
    leggi_treno(l, kUltima20000, {caso.record});
    EXPECT_EQ(l.s.codice_errore, 0);
    EXPECT_EQ(l.s.celle.at(caso.cella).evento, caso.evento);
    EXPECT_EQ(l.s.celle.at(caso.cella).dato1, caso.dato1);
  }
}

TEST(LettoreTreno, CodeRecordReplacesATunnelMarkerButNotAnotherCode) {
  // Tunnel cells 20 to 39, markers in every fourth: 23, 27, ...
  const std::string linea = linea_minima(20000, {"montagna,   1000,  2000,  11"});
  {
    Lettura l;
    leggi(l, linea, {"abbattimento,  1150,   270"});
    EXPECT_EQ(l.s.codice_errore, 0);
    EXPECT_EQ(l.s.celle.at(23).evento, kPuntoCodice);
    EXPECT_EQ(l.s.celle.at(23).dato1, 270);
    EXPECT_EQ(l.s.celle.at(27).evento, kMarcaGalleria);
  }
  {
    Lettura l;
    leggi(l, linea, {"abbattimento,  1150,   270", "abbattimento,  1150,   280"});
    EXPECT_EQ(l.s.codice_errore, 7);
    EXPECT_EQ(l.s.posizione_errore, 1150);
    EXPECT_EQ(l.s.celle.at(23).dato1, 270);
    EXPECT_TRUE(l.disco.files.empty());
  }
}

TEST(LettoreTreno, TrainSettingsReachRows84And86) {
  Lettura l;
  leggi(l, linea_minima(1000),
        {"numero vetture,    14", "percentuale massa frenata,    130", "sabbia,    300",
         "orologio,    15              19            30 "});
  EXPECT_EQ(l.s.codice_errore, 0);
  EXPECT_EQ(l.s.tabella_stazioni[kRigaTreno].posizione_stazione, 14);
  EXPECT_EQ(l.s.tabella_stazioni[kRigaTreno].inizio_area, 130);
  EXPECT_EQ(l.s.tabella_stazioni[kRigaTreno].fine_area, 1000);  // the line's route length
  const VoceStazione& r86 = l.s.tabella_stazioni[kRigaRipetizione];
  EXPECT_EQ(r86.valore_7, 300);
  EXPECT_EQ(r86.valore_10, 15);
  EXPECT_EQ(r86.valore_11, 19);
  EXPECT_EQ(r86.valore_12, 30);
}

TEST(LettoreTreno, KeywordsInCapitalsAreRecognised) {
  Lettura l;
  leggi_treno(l, kUltima20000,
              {"NUMERO VETTURE,    9", "Percentuale Massa Frenata,  120", "SABBIA,  7", "OROLOGIO,  8  1  2",
               "ADERENZA,  0,  90", "VELOCITA,  0,  100",
               "STAZIONE,  5000, 12, 200, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, X",
               "SEGNALE,  1800,   2, 4, 1,  0, 0,    2,  3,1,0, 0",
               "RALLENTAMENTO,  12000,  50,  300, 1,  0,  0", "ABBATTIMENTO,  3000,  270"});
  EXPECT_EQ(l.s.codice_errore, 0);
  EXPECT_EQ(l.s.tabella_stazioni[kRigaTreno].posizione_stazione, 9);
  EXPECT_EQ(l.s.tabella_stazioni[kRigaTreno].inizio_area, 120);
  EXPECT_EQ(l.s.tabella_stazioni[kRigaRipetizione].valore_7, 7);
  EXPECT_EQ(l.s.tabella_stazioni[kRigaRipetizione].valore_12, 2);
  EXPECT_EQ(l.s.celle.at(0).aderenza, 90);
  EXPECT_EQ(l.s.celle.at(0).velocita, 20);
  EXPECT_EQ(l.s.tabella_stazioni[1].posizione_stazione, 5000);
  EXPECT_EQ(l.s.celle.at(101).evento, kFermata);
  EXPECT_EQ(l.s.celle.at(37).evento, kSegnale);
  EXPECT_EQ(l.s.celle.at(241).evento, kInizioRallentamento);
  EXPECT_EQ(l.s.celle.at(60).evento, kPuntoCodice);
}

TEST(LettoreTreno, RecordsBeforeGeneraleAreNotRead) {
  Lettura l;
  l.descrizioni(linea_minima(1000),
                righe({"numero vetture,    14", "[generale]", "percentuale massa frenata,  130", "[fine]"}));
  l.leggi();
  ASSERT_FALSE(l.s.celle.vuote());
  EXPECT_EQ(l.s.codice_errore, 0);
  EXPECT_EQ(l.s.tabella_stazioni[kRigaTreno].posizione_stazione, 0);
  EXPECT_EQ(l.s.tabella_stazioni[kRigaTreno].inizio_area, 130);
}

TEST(LettoreTreno, DescriptionWithoutGeneraleStoresNothing) {
  Lettura l;
  l.descrizioni(linea_minima(1000), righe({"numero vetture,    14", "velocita,  0,  100", "[fine]"}));
  l.leggi();
  ASSERT_FALSE(l.s.celle.vuote());
  EXPECT_EQ(l.s.codice_errore, 0);
  EXPECT_EQ(l.s.tabella_stazioni[kRigaTreno].posizione_stazione, 0);
  EXPECT_EQ(l.s.celle.at(0).velocita, 0);
  EXPECT_TRUE(l.disco.files.empty());
}

TEST(LettoreTreno, SpeedCellValueIsKmhOver5Rounded) {
  struct Caso {
    int velocita;
    int valore;
  };
  const Caso casi[] = {{102, 20}, {113, 23}, {1277, 255}, {30, 6}, {-2, 0}};
  for (const Caso& caso : casi) {
    SCOPED_TRACE(caso.velocita);
    Lettura l;
    leggi_treno(l, kUltima1000, {"velocita,  0,  " + std::to_string(caso.velocita)});
    EXPECT_EQ(l.s.codice_errore, 0);
    const int n = l.s.celle.ultima();
    EXPECT_EQ(l.s.celle.at(0).velocita, caso.valore);
    EXPECT_EQ(l.s.celle.at(n - 3).velocita, caso.valore);
    EXPECT_EQ(l.s.celle.at(n - 2).velocita, 0);
    EXPECT_EQ(l.s.celle.at(n).velocita, 0);
  }
}

TEST(LettoreTreno, SpeedAboveACellIsNotAFailureUntilWrittenIntoACell) {
  // 1300 km/h is in force for no cell: the second record at 0 takes over.
  Lettura l;
  leggi_treno(l, kUltima1000, {"velocita,  0,  1300", "velocita,  0,  60"});
  EXPECT_EQ(l.s.codice_errore, 0);
  EXPECT_EQ(l.s.celle.at(0).velocita, 12);
}

TEST(LettoreTreno, SpeedAboveACellIsNotAFailureWhenTheFillHasReachedTheLastCell) {
  // Cells 0 to 160: the records at 7900 m fill up to cell 159, so the 1300
  // km/h record writes no cell, and the next one takes over before the tail.
  std::vector<std::string> treno = {"velocita,  0,  30"};
  for (int volta = 0; volta < 3; ++volta) treno.push_back("velocita,  7900,  60");
  treno.push_back("velocita,  7900,  1300");
  treno.push_back("velocita,  7900,  90");
  Lettura l;
  leggi_treno(l, kUltima1000, treno);
  EXPECT_EQ(l.s.codice_errore, 0);
  EXPECT_EQ(l.s.celle.at(159).velocita, 12);
  EXPECT_EQ(l.s.celle.at(160).velocita, 18);
}

TEST(LettoreTreno, SecondSpeedRecordAtOnePositionHoldsTheFirstForOneCell) {
  Lettura l;
  leggi_treno(l, kUltima1000, {"velocita,  0,  30", "velocita,  1000,  60", "velocita,  1000,  90"});
  EXPECT_EQ(l.s.codice_errore, 0);
  EXPECT_EQ(l.s.celle.at(19).velocita, 6);
  EXPECT_EQ(l.s.celle.at(20).velocita, 12);
  EXPECT_EQ(l.s.celle.at(21).velocita, 18);
  EXPECT_EQ(l.s.celle.at(l.s.celle.ultima() - 3).velocita, 18);
}

TEST(LettoreTreno, AdhesionKeepsItsLow8Bits) {
  Lettura l;
  leggi_treno(l, kUltima1000, {"aderenza,  0,  97", "aderenza,  1000,  300"});
  EXPECT_EQ(l.s.codice_errore, 0);
  const int n = l.s.celle.ultima();
  EXPECT_EQ(l.s.celle.at(19).aderenza, 97);
  EXPECT_EQ(l.s.celle.at(20).aderenza, 44);
  EXPECT_EQ(l.s.celle.at(n - 3).aderenza, 44);
  EXPECT_EQ(l.s.celle.at(n - 2).aderenza, 0);
}

TEST(LettoreTreno, RepeatedRecordsAtTheEndNeverFillPastTheLastCell) {
  // Cells 0 to 160. Each record at 7900 m (cell 158) writes at least one
  // cell; the fills stop before cell 160, and the tail's one cell is 160.
  for (const char* parola : {"velocita", "aderenza"}) {
    SCOPED_TRACE(parola);
    std::vector<std::string> treno = {std::string(parola) + ",  0,  30"};
    for (int volta = 0; volta < 6; ++volta) treno.push_back(std::string(parola) + ",  7900,  60");
    Lettura l;
    leggi_treno(l, kUltima1000, treno);
    EXPECT_EQ(l.s.codice_errore, 0);
    const bool velocita = std::string(parola) == "velocita";
    auto valore = [&](int i) { return velocita ? l.s.celle.at(i).velocita : l.s.celle.at(i).aderenza; };
    EXPECT_EQ(valore(157), velocita ? 6 : 30);
    for (int i = 158; i <= 160; ++i) EXPECT_EQ(valore(i), velocita ? 12 : 60) << "cell " << i;
  }
}

TEST(LettoreTreno, StopAreaAndMarksByKindGroup) {
  struct Caso {
    int tipo, p, n, prolunga;
    int inizio, fine, prolunga_salvata, valore_5;
    int marcatore;  // -1: no stop marker
    bool avvicinamento;
  };
  const Caso casi[] = {
      {6, 5200, 700, 1, 4500, 5350, 0, 1, 106, false}, {5, 5200, 400, 0, 4800, 5350, 0, 0, 106, false},
      {7, 5000, 600, 1, 4400, 5600, 0, 1, 111, true},  {8, 5000, 600, 0, 4400, 5600, 0, 1, 111, true},
      {12, 9550, 600, 0, 9250, 9850, 0, 1, 196, true}, {12, 9550, 600, 1, 9250, 9900, 1, 1, 197, true},
      {24, 5000, 200, 0, 4900, 5100, 0, 0, 101, true}, {25, 5000, 200, 1, 4900, 5150, 1, 0, -1, false},
      {26, 5000, 200, 0, 4900, 5100, 0, 0, -1, false},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE("kind " + std::to_string(k.tipo) + " prolunga " + std::to_string(k.prolunga));
    Lettura l;
    // A first station without marks, so that the case is row 2.
    leggi_treno(l, kUltima20000, {stazione(0, 26, 0), stazione(k.p, k.tipo, k.n, k.prolunga)});
    EXPECT_EQ(l.s.codice_errore, 0);
    const VoceStazione& r = l.s.tabella_stazioni[2];
    EXPECT_EQ(r.inizio_area, k.inizio);
    EXPECT_EQ(r.fine_area, k.fine);
    EXPECT_EQ(r.prolunga_fine, k.prolunga_salvata);
    EXPECT_EQ(r.valore_5, k.valore_5);
    const int ultima_fermata = k.fine / 50 - 1;
    if (k.marcatore >= 0) {
      EXPECT_EQ(l.s.celle.at(k.marcatore).evento, kFermata);
      EXPECT_EQ(l.s.celle.at(k.marcatore).dato1, 2);
    } else {
      EXPECT_EQ(l.s.celle.at(ultima_fermata).evento, kNiente);
    }
    for (int i = 1; i <= 4; ++i)
      EXPECT_EQ(l.s.celle.at(ultima_fermata - i).dato6, k.avvicinamento ? 80 + i : 0)
          << "cell " << ultima_fermata - i;
  }
}

TEST(LettoreTreno, ApproachMarksOnlyAboveCell1) {
  // Stop area 100 to 200: marker in cell 3, 81 in cell 2, nothing in cell 1.
  Lettura l;
  leggi_treno(l, kUltima1000, {stazione(150, 12, 100)});
  EXPECT_EQ(l.s.codice_errore, 0);
  EXPECT_EQ(l.s.celle.at(3).evento, kFermata);
  EXPECT_EQ(l.s.celle.at(2).dato6, 81);
  EXPECT_EQ(l.s.celle.at(1).dato6, 0);
  EXPECT_EQ(l.s.celle.at(0).dato6, 0);
}

TEST(LettoreTreno, FirstStationLengthensItsAreaButStoresNoProlungaFine) {
  Lettura l;
  leggi_treno(l, kUltima20000, {stazione(9550, 12, 600, 1)});
  const VoceStazione& r = l.s.tabella_stazioni[1];
  EXPECT_EQ(r.inizio_area, 9250);
  EXPECT_EQ(r.fine_area, 9900);
  EXPECT_EQ(r.prolunga_fine, 0);
  EXPECT_EQ(r.valore_5, 0);
  EXPECT_EQ(l.s.celle.at(197).evento, kFermata);
}

TEST(LettoreTreno, StopMarkerReplacesASignalReadBefore) {
  // Signal at 1000 m: cell 21, approach cells 19, 17, 15, 13 (81 to 84).
  // Station of kind 12 at 1000 m, 200 m: stop area ends at 1100, marker in
  // cell 21, approach marks 81 to 84 in cells 20 to 17.
  Lettura l;
  leggi(l, linea_minima(20000), {segnale(1000), stazione(1000, 12, 200)});
  EXPECT_EQ(l.s.codice_errore, 0);
  const Cella& marker = l.s.celle.at(21);
  EXPECT_EQ(marker.evento, kFermata);
  EXPECT_EQ(marker.dato1, 1);
  EXPECT_EQ(marker.dato4, 8);  // the signal's other fields stay
  EXPECT_EQ(l.s.celle.at(20).dato6, 81);
  EXPECT_EQ(l.s.celle.at(19).dato6, 82);
  EXPECT_EQ(l.s.celle.at(17).dato6, 84);
  EXPECT_EQ(l.s.celle.at(15).dato6, 83);
  EXPECT_EQ(l.s.celle.at(13).dato6, 84);

  Lettura dopo;
  leggi(dopo, linea_minima(20000), {stazione(1000, 12, 200), segnale(1000)});
  EXPECT_EQ(dopo.s.codice_errore, 16);
  EXPECT_EQ(dopo.s.posizione_errore, 1000);
  EXPECT_TRUE(dopo.disco.files.empty());
}

TEST(LettoreTreno, StationsKeep350MetresBetweenStopAreas) {
  struct Caso {
    int tipo_primo;
    int p_secondo;
    int codice;
  };
  // The first station's stop area is 900 to 1100; the second's begins 100
  // before its position.
  const Caso casi[] = {{12, 1500, 22}, {12, 1550, 0}, {26, 1500, 22}, {26, 1550, 0}};
  for (const Caso& k : casi) {
    SCOPED_TRACE("kind " + std::to_string(k.tipo_primo) + ", second at " + std::to_string(k.p_secondo));
    Lettura l;
    leggi(l, linea_minima(20000),
          {stazione(1000, k.tipo_primo, 200), stazione(k.p_secondo, 12, 200), stazione(5000, 12, 200)});
    EXPECT_EQ(l.s.codice_errore, k.codice);
    EXPECT_TRUE(l.disco.files.empty());
    if (k.codice != 0) {
      EXPECT_EQ(l.s.posizione_errore, k.p_secondo);
      EXPECT_EQ(l.s.tabella_stazioni[3].posizione_stazione, 0);  // not read
    } else {
      EXPECT_EQ(l.s.tabella_stazioni[3].posizione_stazione, 5000);
    }
  }
}

/// A line description with |cartelli| signboards, at 100, 200, ... m.
std::string linea_con_cartelli(int lunghezza, int cartelli) {
  std::vector<std::string> records;
  for (int i = 1; i <= cartelli; ++i)
    records.push_back("cartello_indicatore,  " + std::to_string(100 * i) + ",   T" + std::to_string(i));
  return linea_minima(lunghezza, records);
}

TEST(LettoreTreno, StationsStopBeforeTheSignboardRows) {
  struct Caso {
    int cartelli;
    int ultima_accettata;  // the last station that takes its row and goes on
  };
  const Caso casi[] = {{0, 78}, {24, 54}, {79, 0}, {80, 0}};
  for (const Caso& k : casi) {
    SCOPED_TRACE(std::to_string(k.cartelli) + " signboards");
    std::vector<std::string> treno;
    // Kind 26 stations 400 m apart, station i at 400 i: rows but no cell marks.
    for (int i = 1; i <= k.ultima_accettata + 2; ++i) treno.push_back(stazione(400 * i, 26, 0));
    Lettura l;
    leggi(l, linea_con_cartelli(40000, k.cartelli), treno);
    EXPECT_EQ(l.s.codice_errore, 10);
    EXPECT_EQ(l.s.posizione_errore, 0);
    EXPECT_TRUE(l.disco.files.empty());
    const TabellaStazioni& t = l.s.tabella_stazioni;
    if (k.ultima_accettata > 0) {
      EXPECT_EQ(t[k.ultima_accettata].posizione_stazione, 400 * k.ultima_accettata);
    }
    const int riga_cartello = 80 - k.cartelli;
    const int fatale = k.ultima_accettata + 1;  // the row the ending station takes
    if (fatale <= riga_cartello) {
      // The station takes its free row and then ends the reading.
      EXPECT_EQ(t[fatale].posizione_stazione, 400 * fatale);
      EXPECT_EQ(t[fatale].testo, "NOME");
    } else {
      // Every row up to 1 holds a signboard: the station is not written.
      EXPECT_EQ(t[fatale].posizione_stazione, 0);
      EXPECT_EQ(t[fatale].testo, "T80");
    }
    if (fatale + 1 <= riga_cartello) {
      EXPECT_EQ(t[fatale + 1].posizione_stazione, 0);
    }
  }
}

TEST(LettoreTreno, StationWithEightySignboardsMarksNoCell) {
  Lettura l;
  leggi(l, linea_con_cartelli(40000, 80), {stazione(20000, 12, 200)});
  EXPECT_EQ(l.s.codice_errore, 10);
  EXPECT_EQ(l.s.celle.at(401).evento, kNiente);
  EXPECT_EQ(l.s.tabella_stazioni[1].testo, "T80");
}

TEST(LettoreTreno, StationWithSeventyNineSignboardsTakesRow1ThenStops) {
  Lettura l;
  leggi(l, linea_con_cartelli(40000, 79), {stazione(20000, 12, 200), stazione(25000, 12, 200)});
  EXPECT_EQ(l.s.codice_errore, 10);
  EXPECT_EQ(l.s.tabella_stazioni[1].posizione_stazione, 20000);
  EXPECT_EQ(l.s.celle.at(401).evento, kFermata);
  EXPECT_EQ(l.s.celle.at(401).dato1, 1);
  EXPECT_EQ(l.s.tabella_stazioni[2].testo, "T79");
}

/// One train-side fault: the records, the code and position recorded, and
/// whether the tails were written (cell 0's speed 20 after "velocita 0 100").
struct Guasto {
  const char* nome;
  std::vector<std::string> records;
  int codice;
  int posizione;
  bool code_scritte;
};

TEST(LettoreTreno, EveryTrainSideFaultStopsAndDeletesTheDescriptions) {
  const Guasto guasti[] = {
      {"code record on a taken cell",
       {"abbattimento,  1000,  270", "abbattimento,  1000,  280"},
       7,
       1000,
       false},
      {"station position", {stazione(1025, 12, 200)}, 8, 1025, false},
      {"station length", {stazione(1000, 12, 250)}, 9, 1000, false},
      {"signal too close to the end", {segnale(26950)}, 15, 26950, true},
      {"station too close to the end", {stazione(26250, 12, 200)}, 15, 26250, true},
      {"speed too close to the end", {"velocita,  26950,  60"}, 15, 26950, true},
      {"adhesion too close to the end", {"aderenza,  26950,  60"}, 15, 26950, true},
      {"code record too close to the end", {"abbattimento,  26950,  60"}, 15, 26950, true},
      {"slow-down too close to the end", {"rallentamento,  26950,  50,  0, 0,  0,  0"}, 15, 26950, true},
      {"signal on a taken cell", {segnale(1800), segnale(1800)}, 16, 1800, false},
      {"warning cell taken", {segnale(1800), "rallentamento,  3000,  50,  300, 0,  0,  0"}, 17, 3000, false},
      {"start cell taken", {segnale(3000), "rallentamento,  3000,  50,  300, 0,  0,  0"}, 18, 3000, false},
      {"end cell taken", {segnale(3500), "rallentamento,  3000,  50,  500, 0,  0,  0"}, 19, 3000, false},
      {"distance board cell taken",
       {segnale(1700), "rallentamento,  3000,  50,  300, 0,  1,  0"},
       20,
       3000,
       false},
      {"spacing", {stazione(1000, 12, 200), stazione(1500, 12, 200)}, 22, 1500, false},
      {"stop marker on cell 1", {stazione(50, 12, 100)}, 24, 0, false},
      {"stop marker of kind 5 on cell 1", {stazione(-50, 5, 100)}, 24, 0, false},
  };
  for (const Guasto& g : guasti) {
    SCOPED_TRACE(g.nome);
    std::vector<std::string> treno = {"velocita,  0,  100"};
    treno.insert(treno.end(), g.records.begin(), g.records.end());
    treno.push_back("numero vetture,  9");  // never read after a fault
    Lettura l;
    leggi(l, linea_minima(20000), treno);
    EXPECT_EQ(l.s.codice_errore, g.codice);
    EXPECT_EQ(l.s.posizione_errore, g.posizione);
    EXPECT_TRUE(l.disco.files.empty());
    EXPECT_EQ(l.s.tabella_stazioni[kRigaTreno].posizione_stazione, 0);
    EXPECT_EQ(l.s.celle.at(0).velocita, g.code_scritte ? 20 : 0);
  }
}

/// A failure of the reading itself: the records that cause it.
struct Fallimento {
  const char* nome;
  std::vector<std::string> records;
};

TEST(LettoreTreno, ReadingFailuresTakeTheGeneralFailurePath) {
  const Fallimento guasti[] = {
      {"station kind 300", {"stazione,  1000, 300, 200, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, X"}},
      {"station value 4 of 256", {"stazione,  1000, 12, 200, 256, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, X"}},
      {"station value 7 of 40000",
       {"stazione,  1000, 12, 200, 0, 0, 0, 40000, 0, 0, 0, 0, 0, 0, 0, 0, 0, X"}},
      {"station time beyond 32 bits",
       {"stazione,  1000, 12, 200, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 600000, 0, 0, X"}},
      {"station area beyond 32 bits",
       {"stazione,  -2147483600, 8, 100000000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, X"}},
      {"stop marker beyond the last cell", {stazione(26000, 8, 1100)}},
      {"coaches beyond 32 bits", {"numero vetture,  3000000000"}},
      {"sand beyond 16 bits", {"sabbia,  40000"}},
      {"speed 1278 km/h", {"velocita,  0,  1278", "velocita,  1000,  60"}},
      {"speed 1300 km/h in the tail", {"velocita,  1000,  1300"}},
      {"negative speed", {"velocita,  0,  -3", "velocita,  1000,  60"}},
      {"code record before cell 0", {"abbattimento,  -100,  270"}},
      {"signal before cell 0", {segnale(-100)}},
      {"slow-down before cell 0", {"rallentamento,  -100,  50,  300, 0,  0,  0"}},
      {"slow-down end beyond the last cell", {"rallentamento,  20000,  50,  7000, 0,  0,  0"}},
      {"record cut short by the end of the file", {"stazione,  1000, 12, 200, 0, 0"}},
  };
  for (const Fallimento& g : guasti) {
    SCOPED_TRACE(g.nome);
    std::vector<std::string> treno = {"velocita,  0,  100"};
    treno.insert(treno.end(), g.records.begin(), g.records.end());
    std::string testo = treno_minimo(treno);
    if (std::string(g.nome) == "record cut short by the end of the file")
      testo = righe({"[generale]", "velocita,  0,  100", g.records[0]});
    Lettura l;
    l.descrizioni(linea_minima(20000), testo);
    l.leggi();
    ASSERT_FALSE(l.s.celle.vuote());
    EXPECT_EQ(l.s.codice_errore, 25);
    EXPECT_EQ(l.s.posizione_errore, 0);
    EXPECT_TRUE(l.disco.files.empty());
    EXPECT_EQ(l.s.celle.at(l.s.celle.ultima() - 3).velocita, 0);  // no tails
  }
}

TEST(LettoreTreno, EmptyTrainDescriptionIsAReadingFailure) {
  Lettura l;
  l.descrizioni(linea_minima(1000), std::string());
  l.leggi();
  ASSERT_FALSE(l.s.celle.vuote());
  EXPECT_EQ(l.s.codice_errore, 25);
  EXPECT_TRUE(l.disco.files.empty());
}

TEST(LettoreTreno, SignalAt350MetresHasAllItsApproachCells) {
  Lettura l;
  leggi_treno(l, kUltima20000, {segnale(350)});
  EXPECT_EQ(l.s.codice_errore, 0);
  EXPECT_EQ(l.s.celle.at(8).evento, kSegnale);
  EXPECT_EQ(l.s.celle.at(0).dato6, 84);
}

TEST(LettoreTreno, MissingTrainDescriptionKeepsThePositionOfAnEarlierFault) {
  // The line half ends with code 15 at 26950 m; the train half then finds
  // no description.
  Lettura l;
  l.descrizioni(linea_minima(20000, {"pendenza,  0,  2", "pendenza,  26950,  0"}), nullptr);
  l.leggi();
  ASSERT_FALSE(l.s.celle.vuote());
  EXPECT_EQ(l.s.codice_errore, 25);
  EXPECT_EQ(l.s.posizione_errore, 26950);
  EXPECT_TRUE(l.disco.files.empty());
  EXPECT_EQ(l.s.celle.at(0).pendenza, 102);  // the line half's cells stay
  EXPECT_EQ(l.s.celle.at(0).velocita, 0);
  EXPECT_EQ(l.s.celle.at(0).aderenza, 0);
}

TEST(LettoreTreno, PositionFaultIsFollowedByTheKilometreCheck) {
  Lettura l;
  leggi(l, linea_con_progressiva(20000, 25), {"velocita,  0,  100", segnale(26950)});
  EXPECT_EQ(l.s.codice_errore, 2);
  EXPECT_EQ(l.s.posizione_errore, 26950);
  EXPECT_EQ(l.s.celle.at(0).velocita, 20);
}

TEST(LettoreTreno, AfterALineSideCode15TheFirstSignalOrSlowDownStopsTheReading) {
  // The line half stops with 15 at 26950 m, and the train half, still
  // holding 15, takes it for a fault of its first signal or slow-down: it
  // records that record's position and stops without tails or the final
  // kilometre check (the range starting at 25 would give code 2).
  const std::string linea = linea_con_progressiva(20000, 25, {"pendenza,  0,  0", "pendenza,  26950,  0"});
  struct Caso {
    const char* record;
    int cella;
    int evento;
  };
  const Caso casi[] = {{"segnale,  8000,   2, 4, 0,  0, 0,    0,  0,0,0, 0", 161, kSegnale},
                       {"rallentamento,  8000,  50,  300, 0,  0,  0", 161, kInizioRallentamento}};
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.record);
    Lettura l;
    leggi(l, linea,
          {"velocita,  0,  100", "abbattimento,  1000,  270", stazione(5000, 12, 200), k.record,
           "numero vetture,  9", segnale(12000)});
    EXPECT_EQ(l.s.codice_errore, 15);
    EXPECT_EQ(l.s.posizione_errore, 8000);
    EXPECT_TRUE(l.disco.files.empty());
    // The records before it and the record itself are in the model.
    EXPECT_EQ(l.s.celle.at(20).evento, kPuntoCodice);
    EXPECT_EQ(l.s.tabella_stazioni[1].posizione_stazione, 5000);
    EXPECT_EQ(l.s.celle.at(k.cella).evento, k.evento);
    // Nothing after it, and no tails.
    EXPECT_EQ(l.s.tabella_stazioni[kRigaTreno].posizione_stazione, 0);
    EXPECT_EQ(l.s.celle.at(241).evento, kNiente);
    EXPECT_EQ(l.s.celle.at(0).velocita, 0);
  }
}

TEST(LettoreTreno, WithoutTheLineSideFaultTheSameDescriptionsReadToTheEnd) {
  Lettura l;
  leggi(l, linea_con_progressiva(20000, 25, {"pendenza,  0,  0"}),
        {"velocita,  0,  100", segnale(8000), "numero vetture,  9"});
  EXPECT_EQ(l.s.codice_errore, 2);
  EXPECT_EQ(l.s.tabella_stazioni[kRigaTreno].posizione_stazione, 9);
  EXPECT_EQ(l.s.celle.at(0).velocita, 20);
}

// The slow-down records as read, for whoever asks (the documents): each
// record read whole, in the order read, as the compile reads its fields.
TEST(LettoreTreno, SlowDownsAreHandedAsRead) {
  const struct {
    const char* nome;
    std::string treno;
    std::vector<int32_t> attesi;  // x, v, l, f_tt, f_ta, d_v of each
  } casi[] = {
      {"one record",
       treno_minimo({"rallentamento,  9350,    70,  400, 1,  0,  3"}),
       {9350, 70, 400, 1, 0, 3}},
      {"keyword in capitals",
       treno_minimo({"RALLENTAMENTO,  5000,  50,  300,  0,  1,  0"}),
       {5000, 50, 300, 0, 1, 0}},
      {"spread over two lines",
       treno_minimo({"rallentamento,  5000", "   50,  300, 1,  0,  0"}),
       {5000, 50, 300, 1, 0, 0}},
      // A comma before the line end leaves an empty field there, read as 0.
      {"a comma before the line end",
       treno_minimo({"rallentamento,  5000,", "   50,  300, 1,  0,  0"}),
       {5000, 0, 50, 300, 1, 0}},
      {"after a comment field",
       treno_minimo({"- tolto -, rallentamento,  7000,  30,  100,  0,  0,  0"}),
       {7000, 30, 100, 0, 0, 0}},
      {"before [generale]",
       righe({"rallentamento,  1000,  50,  300,  0,  1,  0", "[generale]", "[fine]"}),
       {}},
      {"cut short by the end of the file", "[generale]\r\nrallentamento,  1000,  50", {}},
      {"other records",
       treno_minimo({"segnale,  600,  2, 4, 1, 0, 0, 2, 3, 1, 0, 0",
                     "rallentamento,  3000,  60,  300,  1,  0,  0", "velocita,  0,  60",
                     "rallentamento,  9000,  40,  200,  0,  1,  0"}),
       {3000, 60, 300, 1, 0, 0, 9000, 40, 200, 0, 1, 0}},
  };
  for (const auto& c : casi) {
    Lettura l;
    std::vector<RecordRallentamento> rallentamenti;
    l.s.rallentamenti_letti = &rallentamenti;
    l.descrizioni(linea_minima(20000), c.treno);
    l.leggi();
    std::vector<int32_t> letti;
    for (const RecordRallentamento& r : rallentamenti)
      letti.insert(letti.end(), {r.x, r.v, r.l, r.f_tt, r.f_ta, r.d_v});
    EXPECT_EQ(letti, c.attesi) << c.nome;
  }
}

}  // namespace

// Regression: a station whose stop marker falls beyond the cells used to
// leave its approach marks written before the reading failed.
TEST(LettoreTreno, StopMarkerBeyondTheCellsWritesNoMark) {
  Lettura l;
  // Kind 8 at 26000 m, 1100 m: stop area to 27100, marker cell 541 > 540.
  l.descrizioni(linea_minima(20000), treno_minimo({stazione(26000, 8, 1100)}));
  l.leggi();
  ASSERT_FALSE(l.s.celle.vuote());
  EXPECT_EQ(l.s.codice_errore, 25);
  for (int cella = 530; cella <= l.s.celle.ultima(); ++cella)
    EXPECT_EQ(l.s.celle.at(cella).dato6, 0) << "cell " << cella;
}
