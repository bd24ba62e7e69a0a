// What the records of the track cell file mean.

#include "output/significato_celle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/formato_file.h"
#include "testing/caso_di_prova.h"
#include "testing/fixture.h"

using testing_support::Compilazione;

namespace {

Cella cella(uint8_t evento, int16_t d1, int16_t d2 = 0, int16_t d3 = 0, int16_t d4 = 0, uint8_t d5 = 0) {
  Cella c;
  c.evento = evento;
  c.dato1 = d1;
  c.dato2 = d2;
  c.dato3 = d3;
  c.dato4 = d4;
  c.dato5 = d5;
  return c;
}

TEST(SignificatoCelle, EachEventSaysWhatItsDataHold) {
  const struct {
    Cella c;
    const char* significato;
  } casi[] = {
      // sx x 3 + dx in dato4's units, the rapp in its tens; s and d in each
      // datum's tens and units.
      {cella(kSegnale, 42, 13, 0, 78, 7), "sx 2 s1 4 s2 1 s3 0, dx 2 d1 2 d2 3 d3 0, rapp 7, tempo 7"},
      {cella(kInizioRallentamento, 50, 3, 1), "v 50 km/h, d_v 3, f_tt 1"},
      {cella(kFineRallentamento, 50, 0, 0), "v 50 km/h, d_v 0, f_tt 0"},
      {cella(kAvvisoRallentamento, 30, 2), "v 30 km/h, d_v 2"},
      {cella(kTabellaDistanza, 3), "tabella 3"},
      {cella(kIndicatoreVelocita, 1612, 2016, 1000, 21),
       "s 80/100/50 km/h 2 strisce, d 60/80/0 km/h 1 strisce"},
      {cella(kFermata, 4), "stazione della riga 4"},
      {cella(kPuntoCodice, 270), "codice 270"},
      {cella(kCartello, 79), "testo nella riga 79"},
      {cella(kPuntoSenzaCodice, 5), ""},
      {cella(kNiente, 5), ""},
  };
  for (const auto& c : casi) EXPECT_EQ(significato_evento(c.c), c.significato) << nome_evento(c.c.evento);
}

TEST(SignificatoCelle, ApproachMarksNameTheCellTheyPointTo) {
  std::vector<Cella> celle(40);
  celle[20] = cella(kFermata, 2);
  celle[18].dato6 = 82;                     // a station's mark two cells before its stop
  celle[30] = cella(kSegnale, 0, 0, 0, 7);  // sx 2 dx 1: v 7
  celle[24].dato6 = 73;                     // a signal's mark 2 x 3 cells before it
  celle[10].dato6 = 52;                     // nothing where it points
  celle[11].dato6 = 75;                     // k beyond 4
  celle[1] = cella(kNiente, 1234, 56);
  EXPECT_EQ(significato_cella(celle, 18), "avvicinamento 2 alla fermata della cella 20");
  EXPECT_EQ(significato_cella(celle, 24), "avvicinamento 3 al segnale della cella 30");
  EXPECT_EQ(significato_cella(celle, 10), "avvicinamento 2, sx 1 dx 2 o fermata (dato6 52)");
  EXPECT_EQ(significato_cella(celle, 11), "dato6 75");
  EXPECT_EQ(significato_cella(celle, 1), "timbro 1234, codice_gara_og 56");
  EXPECT_EQ(significato_cella(celle, 20), "stazione della riga 2");
}

TEST(SignificatoCelle, SlowDownsOfTheTestRouteHaveStartEndWarningAndBoards) {
  Compilazione c;
  testing_support::compila_caso_di_prova(c);
  // "rallentamento, 12000, 50, 300, 1, 1, 0": start cell 241, end 247,
  // warning 24 cells before the start and its four distance boards.
  const std::vector<RallentamentoVisto> attesi = {{241, 247, 50, 217, {216, 215, 214, 213}}};
  EXPECT_EQ(rallentamenti_delle_celle(decodifica_celle(c.leggi("Prova_1.dat"))), attesi);
}

TEST(SignificatoCelle, SlowDownsWithoutWarningOrEndAreWhatTheCellsHold) {
  std::vector<Cella> celle(200);
  auto evento = [&](size_t i, uint8_t e, int16_t v) {
    celle[i].evento = e;
    celle[i].dato1 = v;
  };
  evento(10, kInizioRallentamento, 30);  // near the start: no warning point
  evento(15, kFineRallentamento, 30);
  evento(90, kAvvisoRallentamento, 60);  // a warning of another speed
  evento(114, kInizioRallentamento, 40);
  evento(120, kInizioRallentamento, 50);  // the previous start has no end before this one
  evento(125, kFineRallentamento, 50);
  const std::vector<RallentamentoVisto> attesi = {
      {10, 15, 30, -1, {}}, {114, 114, 40, -1, {}}, {120, 125, 50, -1, {}}};
  EXPECT_EQ(rallentamenti_delle_celle(celle), attesi);
}

}  // namespace
