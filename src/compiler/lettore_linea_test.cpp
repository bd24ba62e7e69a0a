// The line description reader, run on text as the compile step begins its
// reading; the outcomes of the compile itself on two descriptions in a
// temporary folder.

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "compiler/memorizza_dati.h"
#include "testing/fixture.h"
#include "testing/lettura.h"

using testing_support::Compilazione;
using testing_support::Lettura;
using testing_support::linea_minima;
using testing_support::righe;
using testing_support::treno_minimo;

namespace {

// The files compiled from scenario "Prova" and train "1". The third carries no train number, and
// whether it is written depends on j.
const char kCelle[] = "Prova_1.dat";
const char kStazioni[] = "Prova_1.sim";
const char kGeometria[] = "Prova_linea.dat";

/// A general section of the route length |lunghezza| and |generali|, then
/// |records| under "[curve]", then "[fine]".
std::string linea(int lunghezza, const std::vector<std::string>& generali,
                  const std::vector<std::string>& records = {}) {
  // The length record comes before |generali| and |records|, so both meet cells that already
  // exist.
  std::vector<std::string> lines = {"[generale]", "lunghezza percorso,    " + std::to_string(lunghezza)};
  lines.insert(lines.end(), generali.begin(), generali.end());
  lines.push_back("[curve]");
  lines.insert(lines.end(), records.begin(), records.end());
  lines.push_back("[fine]");
  return righe(lines);
}

/// |parti| comma-separated comment parts "-c1", "-c2", ..., the last of
/// which is |ultima|.
std::string commento(int parti, const std::string& ultima) {
  std::string line;
  // Stops one short because |ultima| is the last part: commento(3, "-x") gives "-c1, -c2, -x".
  for (int i = 1; i < parti; ++i) line += "-c" + std::to_string(i) + ", ";
  return line + ultima;
}

struct Tratto {
  int32_t da, a;  // cells, both included
  // As stored in the cell: the gradient plus 100, cut to one byte.
  int valore;
};

// A failed ASSERT leaves this function but not the calling test, which goes on with its next case.
void controlla_pendenze(const Celle& celle, const std::vector<Tratto>& tratti, const std::string& nome) {
  for (const Tratto& t : tratti)
    for (int32_t i = t.da; i <= t.a; ++i) ASSERT_EQ(celle.at(i).pendenza, t.valore) << nome << ", cell " << i;
}

// One description with its expected outcome, shared by the test of the reading alone and the test
// of the whole compile.
struct CasoGuasto {
  const char* nome;
  std::optional<std::string> linea;  // none: no line description
  // posizione stays 0 unless the fault reports a position, as codes 6 and 15 do in these cases.
  int32_t codice, posizione;
  bool resta_linea, resta_treno;  // description files left afterwards
  Esito::Tipo tipo;               // kNessunaCella: the reading left no cells
};

const std::vector<CasoGuasto>& casi_guasto() {
  // Cells are left when a good length record came before the fault: code 1 alone leaves none, but
  // after a first length of 1000 the earlier cells remain. Codes 1, 3 to 6, 101 and 102 leave the
  // train description in the folder, 15 and 25 do not. In the case of the comment reads, "-a" is
  // replaced by "-b" and the next replacement finds nothing to read, which gives 25 instead of a
  // normal end of the section.
  static const std::vector<CasoGuasto> casi = {
      {"a clean reading", linea_minima(1000), 0, 0, false, false, Esito::kScritto},
      {"fields before the general section are passed over, its header in any case",
       righe({"titolo,  1,  2", "[GENERALE]", "lunghezza percorso, 1000", "[fine]"}), 0, 0, false, false,
       Esito::kScritto},
      {"101: no line description", std::nullopt, 101, 0, false, true, Esito::kNessunaCella},
      {"102: no [generale]", righe({"[curve]", "pendenza,  0,  0", "[fine]"}), 102, 0, false, true,
       Esito::kNessunaCella},
      {"102: [generale] as the very last field", righe({"lunghezza percorso, 1000", "[generale]"}), 102, 0,
       false, true, Esito::kNessunaCella},
      {"1: a route length above 1000000", linea_minima(1000001), 1, 0, false, true, Esito::kNessunaCella},
      {"1: after an earlier route length", linea(1000, {"lunghezza percorso, 1000001"}), 1, 0, false, true,
       Esito::kScritto},
      {"3: repetition start", linea(10000, {"ripetizione segnali 9 codici, 1025, 5000"}), 3, 0, false, true,
       Esito::kScritto},
      {"4: repetition end", linea(10000, {"ripetizione segnali 9 codici, 1000, 5025"}), 4, 0, false, true,
       Esito::kScritto},
      {"5: repetition without 4 or 9", linea(10000, {"ripetizione segnali codici, 1000, 5000"}), 5, 0, false,
       true, Esito::kScritto},
      {"6: a second signboard in the same cell",
       linea_minima(1000, {"cartello_indicatore,  100,  (A)", "cartello_indicatore,  110,  (B)"}), 6, 110,
       false, true, Esito::kScritto},
      {"15: a gradient beyond the cells", linea_minima(1000, {"pendenza,  7901,  1"}), 15, 7901, false, false,
       Esito::kScritto},
      {"25: an empty file", std::string(), 25, 0, false, false, Esito::kNessunaCella},
      {"25: the ten comment reads pass the end",
       righe({"[generale]", "lunghezza percorso, 1000", "-a", "-b"}), 25, 0, false, false, Esito::kScritto},
      {"25: no route length before a record",
       righe({"[generale]", "sfondo uno, 1", "[curve]", "pendenza,  0,  0", "[fine]"}), 25, 0, false, false,
       Esito::kNessunaCella},
      {"25: no route length and no records", righe({"[generale]", "sfondo uno, 1", "[fine]"}), 25, 0, false,
       false, Esito::kNessunaCella},
  };
  return casi;
}

TEST(LettoreLinea, EachFaultClosesAndDeletesWhatItShould) {
  for (const CasoGuasto& caso : casi_guasto()) {
    Lettura l;
    const std::string treno = treno_minimo();
    if (caso.linea) {
      l.descrizioni(*caso.linea, treno);
    } else {
      // The train description is put in the folder even without a line description, so the case
      // can show that it is left there.
      l.disco.Create(l.s.percorso(Lettura::kNomeTreno), treno);
    }
    l.leggi();
    EXPECT_EQ(l.s.codice_errore, caso.codice) << caso.nome;
    EXPECT_EQ(l.s.posizione_errore, caso.posizione) << caso.nome;
    EXPECT_EQ(l.resta_linea(), caso.resta_linea) << caso.nome;
    EXPECT_EQ(l.resta_treno(), caso.resta_treno) << caso.nome;
    EXPECT_EQ(l.s.celle.vuote(), caso.tipo == Esito::kNessunaCella) << caso.nome;
  }
}

// The same faults through the whole compile: the compiled files are written
// whenever the reading left cells, and the exit status tells the fault.
TEST(LettoreLinea, EachFaultEndsTheCompileAsItShould) {
  for (const CasoGuasto& caso : casi_guasto()) {
    Compilazione c;
    const std::string treno = treno_minimo();
    if (caso.linea) {
      c.descrizioni(*caso.linea, treno);
    } else {
      c.disco.Create(c.cartella.file(Compilazione::kNomeTreno), treno);
    }
    Esito esito = c.compila();
    EXPECT_EQ(esito.tipo, caso.tipo) << caso.nome << ": " << esito.messaggio;
    // The three compiled files must exist together or not at all, whatever the fault code.
    const bool scritti = caso.tipo == Esito::kScritto;
    EXPECT_EQ(c.esiste(kCelle), scritti) << caso.nome;
    EXPECT_EQ(c.esiste(kStazioni), scritti) << caso.nome;
    EXPECT_EQ(c.esiste(kGeometria), scritti) << caso.nome;
    // 1 when nothing was written, 2 when files were written in spite of a fault, 0 for a run
    // without one. A second signboard in a cell gives 2, a missing line description 1.
    EXPECT_EQ(esito.stato_uscita(c.s), !scritti ? 1 : caso.codice != 0 ? 2 : 0) << caso.nome;
    EXPECT_TRUE(c.finestra.messages.empty()) << caso.nome;
  }
}

// No description is put in the folder, so the reading stops with 101, yet the scenario name and
// the train number must already stand in their rows.
TEST(LettoreLinea, StoresTheIdentityBeforeLookingForTheFile) {
  Lettura l;
  l.leggi();
  EXPECT_EQ(l.s.codice_errore, 101);
  EXPECT_EQ(l.s.tabella_stazioni[kRigaScenario].testo, "Prova");
  EXPECT_EQ(l.s.tabella_stazioni[kRigaRipetizione].testo, "1");
  // Nothing in the folder, and no cells for the compile to write.
  EXPECT_TRUE(l.disco.files.empty());
  EXPECT_TRUE(l.s.celle.vuote());
}

// The last cell is (length + 7000) / 50 with halves to even: 1025 gives 160.5, so 160, and 1075
// gives 161.5, so 162. A length of 0 still has cells up to 140.
TEST(LettoreLinea, TheRouteLengthSizesTheCells) {
  struct {
    int lunghezza;
    int32_t ultima;
  } casi[] = {{0, 140}, {1000, 160}, {1025, 160}, {1075, 162}, {316000, 6460}, {1000000, 20140}};
  for (const auto& caso : casi) {
    Lettura l;
    l.descrizioni(linea_minima(caso.lunghezza), treno_minimo());
    l.leggi(0);
    EXPECT_EQ(l.s.codice_errore, 0) << caso.lunghezza;
    EXPECT_EQ(l.s.celle.ultima(), caso.ultima) << caso.lunghezza;
    EXPECT_EQ(l.s.tabella_stazioni[kRigaTreno].fine_area, caso.lunghezza);
  }
  // The track cell file holds every cell.
  for (const auto& caso : casi) {
    Compilazione c;
    c.descrizioni(linea_minima(caso.lunghezza), treno_minimo());
    c.compila(0);
    // 15 bytes a cell, and one cell more than the last index because cells count from 0: 1000 m
    // gives 161 cells and 2415 bytes.
    EXPECT_EQ(c.leggi(kCelle).size(), 15u * (caso.ultima + 1)) << caso.lunghezza;
  }
}

// The later length counts: (2000 + 7000) / 50 = 180. The gradient of 5 starts at cell 2 as 105 and
// runs to 177, because the tail leaves the last three cells at 0.
TEST(LettoreLinea, ASecondRouteLengthRecreatesTheCells) {
  Lettura d;
  d.descrizioni(linea(1000, {"lunghezza percorso, 2000"}, {"pendenza,  100,  5"}), treno_minimo());
  d.leggi(0);
  EXPECT_EQ(d.s.celle.ultima(), 180);
  EXPECT_EQ(d.s.tabella_stazioni[kRigaTreno].fine_area, 2000);
  controlla_pendenze(d.s.celle, {{0, 1, 100}, {2, 177, 105}, {178, 180, 0}}, "second length");
}

// A gradient starts at its record's cell and holds until the next record. 125 m is 2.5 cells and
// goes to 2, 175 m is 3.5 and goes to 4. The byte holds the gradient plus 100, so -100 gives 0,
// 155 gives 255 and 156 wraps to 0. In the case with a value too many, the 7 becomes a field of
// its own that matches no keyword.
TEST(LettoreLinea, GradientsFillTheCellsFromTheirCell) {
  struct {
    const char* nome;
    std::vector<std::string> records;
    // Cells outside the listed stretches are not compared, so some cases leave out the last three.
    std::vector<Tratto> tratti;
  } casi[] = {
      {"no gradient record", {}, {{0, 157, 100}, {158, 160, 0}}},
      {"three records",
       {"pendenza,  0,   0", "pendenza,  100,   5", "pendenza,  200,   -3"},
       {{0, 1, 100}, {2, 3, 105}, {4, 157, 97}, {158, 160, 0}}},
      {"the first at 0 writes nothing, the next fills from cell 0",
       {"pendenza,  0,   4", "pendenza,  500,   -2"},
       {{0, 9, 104}, {10, 157, 98}, {158, 160, 0}}},
      {"two records in the same cell: the first holds for that cell alone",
       {"pendenza,  100,   5", "pendenza,  110,   7"},
       {{0, 1, 100}, {2, 2, 105}, {3, 157, 107}, {158, 160, 0}}},
      {"the first record beyond 0", {"pendenza,  300,   12"}, {{0, 5, 100}, {6, 157, 112}}},
      {"a half cell goes to the even cell",
       {"pendenza,  125,   3", "pendenza,  175,   4"},
       {{0, 1, 100}, {2, 3, 103}, {4, 157, 104}}},
      {"values kept in one byte",
       {"pendenza,  0, -100", "pendenza,  100, 155", "pendenza,  200, 156"},
       {{0, 1, 0}, {2, 3, 255}, {4, 157, 0}}},
      {"a value too many is passed over",
       {"pendenza,  100,   5,   7", "pendenza,  200,   3"},
       {{0, 1, 100}, {2, 3, 105}, {4, 157, 103}}},
      {"keywords ignore case", {"PENDENZA,  100,   5"}, {{0, 1, 100}, {2, 157, 105}}},
      {"records in one cell near the end stop at the last cell",
       {"pendenza,  7900,  1", "pendenza,  7900,  2", "pendenza,  7900,  3", "pendenza,  7900,  4",
        "pendenza,  7900,  5"},
       {{0, 157, 100}, {158, 158, 101}, {159, 159, 102}, {160, 160, 105}}},
  };
  for (const auto& caso : casi) {
    Lettura l;
    l.descrizioni(linea_minima(1000, caso.records), treno_minimo());
    l.leggi(0);
    // This and the check of the last cell guard the reads by index in controlla_pendenze.
    ASSERT_FALSE(l.s.celle.vuote()) << caso.nome;
    EXPECT_EQ(l.s.codice_errore, 0) << caso.nome;
    ASSERT_EQ(l.s.celle.ultima(), 160);
    controlla_pendenze(l.s.celle, caso.tratti, caso.nome);
  }
  // The same cases through the whole compile, so that a failure here alone points at the writing
  // and not at the reading.
  for (const auto& caso : casi) {
    Compilazione c;
    c.descrizioni(linea_minima(1000, caso.records), treno_minimo());
    Esito esito = c.compila(0);
    ASSERT_EQ(esito.tipo, Esito::kScritto) << caso.nome << ": " << esito.messaggio;
    // The compiled file carries the same values at byte 13 of each cell.
    const std::string dat = c.leggi(kCelle);
    // Just the last cell of each stretch is compared; for one ending at cell 1 that is byte 15 * 1
    // + 13 = 28. The cast is needed because char may be signed, and 255 would then compare as -1.
    for (const Tratto& t : caso.tratti)
      EXPECT_EQ(static_cast<uint8_t>(dat[15 * t.a + 13]), t.valore) << caso.nome;
  }
}

// The cell is (position + 50) / 50 with halves to even: 299150 gives 5984, 25 gives 1.5, so 2, and
// 124 gives 3.48, so 3. Unquoted text loses its trailing blanks; quoted text keeps them, and its
// comma too.
TEST(LettoreLinea, SignboardsTakeTheirCellAndTheRowsFrom80Down) {
  struct {
    int lunghezza;
    std::string record;
    int32_t cella;
    std::string testo;
  } casi[] = {
      {316000, "cartello_indicatore,  299150,   ( 1 )(D D)", 5984, "( 1 )(D D)"},
      {316000, "cartello_indicatore,  12075,   (A)", 242, "(A)"},  // 242.5
      {1000, "cartello_indicatore,  25,  (A)", 2, "(A)"},          // 1.5
      {1000, "cartello_indicatore,  124,  (A)", 3, "(A)"},
      {1000, "cartello_indicatore,  7900,  (A)", 159, "(A)"},
      {1000, "CARTELLO_INDICATORE,  100,  (A)", 3, "(A)"},
      {1000, "cartello_indicatore,  100,    (A)(B)    ", 3, "(A)(B)"},
      {1000, "cartello_indicatore,  100,  \"(A, B) \"", 3, "(A, B) "},
      {1000, "cartello_indicatore,  100,  (10\xB0)", 3, "(10\xB0)"},  // the code page's "°"
  };
  for (const auto& caso : casi) {
    Lettura l;
    l.descrizioni(linea_minima(caso.lunghezza, {caso.record}), treno_minimo());
    l.leggi(0);
    EXPECT_EQ(l.s.codice_errore, 0) << caso.record;
    EXPECT_EQ(l.s.celle.at(caso.cella).evento, kCartello) << caso.record;
    // The first signboard takes row 80, which leaves 79 as the next free row.
    EXPECT_EQ(l.s.celle.at(caso.cella).dato1, 80) << caso.record;
    EXPECT_EQ(l.s.tabella_stazioni[80].testo, caso.testo) << caso.record;
    EXPECT_EQ(l.s.riga_cartello, 79) << caso.record;
  }
}

// Rows go by the order of the records, not by position: the board at 5000 m is read first and
// takes row 80, though the other two lie before it on the route. The row below the third board
// must stay without text.
TEST(LettoreLinea, SignboardRowsFollowTheRecordOrder) {
  Lettura l;
  l.descrizioni(linea_minima(10000, {"cartello_indicatore,  5000,  (C)", "cartello_indicatore,  1000,  (A)",
                                     "cartello_indicatore,  3000,  (B)"}),
                treno_minimo());
  l.leggi(0);
  ASSERT_EQ(l.s.codice_errore, 0);
  EXPECT_EQ(l.s.celle.at(101).dato1, 80);
  EXPECT_EQ(l.s.celle.at(21).dato1, 79);
  EXPECT_EQ(l.s.celle.at(61).dato1, 78);
  EXPECT_EQ(l.s.tabella_stazioni[80].testo, "(C)");
  EXPECT_EQ(l.s.tabella_stazioni[79].testo, "(A)");
  EXPECT_EQ(l.s.tabella_stazioni[78].testo, "(B)");
  EXPECT_EQ(l.s.tabella_stazioni[77].testo, "");
}

TEST(LettoreLinea, ASignboardReplacesATunnelMarkerButNotASignboard) {
  // The tunnel of type 12 puts markers in every fourth cell: 3, 7, 11, ...
  Lettura l;
  // (100 + 50) / 50 = 3, a cell the tunnel has already marked. The signboard replaces the event,
  // while the tunnel value of that cell stays 2.
  l.descrizioni(linea_minima(1000, {"montagna,   0,  1000,  12", "cartello_indicatore,  100,  (A)"}),
                treno_minimo());
  l.leggi(0);
  EXPECT_EQ(l.s.codice_errore, 0);
  EXPECT_EQ(l.s.celle.at(3).evento, kCartello);
  EXPECT_EQ(l.s.celle.at(3).galleria, 2);
  EXPECT_EQ(l.s.celle.at(7).evento, kMarcaGalleria);

  Lettura d;
  // 110 m gives 160 / 50 = 3.2 and falls in cell 3 as well. The cell is tested before a row is
  // filled, so row 79 stays without text.
  d.descrizioni(linea_minima(1000, {"montagna,   0,  1000,  12", "cartello_indicatore,  100,  (A)",
                                    "cartello_indicatore,  110,  (B)"}),
                treno_minimo());
  d.leggi(0);
  EXPECT_EQ(d.s.codice_errore, 6);
  EXPECT_EQ(d.s.posizione_errore, 110);
  EXPECT_EQ(d.s.tabella_stazioni[79].testo, "");
}

// Boards at 100 * i take cells 2 * i + 1, so no two share a cell and the number of rows alone
// decides. The first takes row 80 and the 80th row 1; riga_cartello is then 0, and the 81st ends
// in code 25, after which the train description is gone too.
TEST(LettoreLinea, EightySignboardsFitAndTheEightyFirstIsAReadingFailure) {
  for (int quanti : {80, 81}) {
    std::vector<std::string> records;
    for (int i = 1; i <= quanti; ++i)
      records.push_back("cartello_indicatore,  " + std::to_string(100 * i) + ",  (" + std::to_string(i) +
                        ")");
    Lettura l;
    l.descrizioni(linea_minima(10000, records), treno_minimo());
    l.leggi(0);
    if (quanti == 80) {
      EXPECT_EQ(l.s.codice_errore, 0);
      EXPECT_EQ(l.s.tabella_stazioni[1].testo, "(80)");
      EXPECT_EQ(l.s.tabella_stazioni[0].testo, "");
    } else {
      EXPECT_EQ(l.s.codice_errore, 25);
      EXPECT_EQ(l.s.tabella_stazioni[0].testo, "");
      EXPECT_FALSE(l.resta_treno());
    }
  }
}

// Each kind of record is tried at the last position that passes, 160 * 50 - 100 = 7900, and one
// metre further. The tunnel's end at 7950 shows that the limit applies to its start and not to its
// end.
TEST(LettoreLinea, ThePositionTestKeeps100MetresBeforeTheLastCell) {
  // 1000 m of route: last cell 160, so positions up to 7900 m pass.
  struct {
    const char* modello;  // %d is the position
    // 1 for the curve, because with j at 0 its record would not be read and the position never
    // tested.
    int32_t j;
  } tipi[] = {
      {"pendenza,  %d,  1", 0},        {"cartello_indicatore,  %d,  (A)", 0},
      {"montagna,  %d,  7950,  2", 0}, {"indicatori_vmax,  %d,  60,  60,  60,  0,  60,  60,  60,  0", 0},
      {"curvad1,  %d,  10", 1},
  };
  for (const auto& tipo : tipi) {
    for (int posizione : {7900, 7901}) {
      // Must hold the longest pattern with its position filled in; snprintf would cut a longer
      // record short.
      char record[128];
      std::snprintf(record, sizeof record, tipo.modello, posizione);
      Lettura l;
      l.descrizioni(linea_minima(1000, {record}), treno_minimo());
      l.leggi(tipo.j);
      EXPECT_EQ(l.s.codice_errore, posizione == 7900 ? 0 : 15) << record;
      EXPECT_EQ(l.s.posizione_errore, posizione == 7900 ? 0 : posizione) << record;
      EXPECT_FALSE(l.resta_linea()) << record;
      EXPECT_FALSE(l.resta_treno()) << record;
    }
  }
}

// The gradient at 7901 m ends the records, so the signboard after it does not reach its cell,
// (1000 + 50) / 50 = 21. The tail is still filled with the gradient of 5, and the train
// description is still read: its 6 stands in the train's row.
TEST(LettoreLinea, Code15EndsTheRecordsButNotTheTailNorTheTrainDescription) {
  Lettura l;
  l.descrizioni(
      linea_minima(1000, {"pendenza,  100,  5", "pendenza,  7901,  1", "cartello_indicatore,  1000,  (A)"}),
      treno_minimo({"numero vetture,    6"}));
  l.leggi(1);
  EXPECT_FALSE(l.s.celle.vuote());
  EXPECT_EQ(l.s.codice_errore, 15);
  EXPECT_EQ(l.s.posizione_errore, 7901);
  EXPECT_EQ(l.s.celle.at(21).evento, kNiente);
  controlla_pendenze(l.s.celle, {{0, 1, 100}, {2, 157, 105}, {158, 160, 0}}, "code 15");
  EXPECT_EQ(l.s.tabella_stazioni[kRigaTreno].posizione_stazione, 6);
  // The profile still runs straight to the last metre but two.
  EXPECT_EQ(l.s.profilo.tipo(7998, 0), kReale64);
  EXPECT_EQ(l.s.profilo.tipo(7999, 0), kVuoto);
  EXPECT_FALSE(l.resta_treno());
}

// After the 5 the input is at its end, which closes the general section as a header would. With no
// records, the cells get the starting gradient of 0, stored as 100.
TEST(LettoreLinea, AGeneralSectionWithoutHeaderAfterItEndsAtTheEndOfTheFile) {
  Lettura l;
  l.descrizioni(righe({"[generale]", "lunghezza percorso,    1000", "sfondo uno,    5"}),
                treno_minimo({"numero vetture,    6"}));
  l.leggi(0);
  EXPECT_FALSE(l.s.celle.vuote());
  EXPECT_EQ(l.s.codice_errore, 0);
  EXPECT_EQ(l.s.tabella_stazioni[kRigaScenario].inizio_area, 5);
  controlla_pendenze(l.s.celle, {{0, 157, 100}, {158, 160, 0}}, "no header");
  EXPECT_EQ(l.s.tabella_stazioni[kRigaTreno].posizione_stazione, 6);
  EXPECT_FALSE(l.resta_treno());
}

// Numbers after a keyword that does not match become fields of their own and match nothing.
// "sfondo [uno]" first stores its 5 and then ends the section, so sfondo due stays 0. "- [nota] -"
// holds a hyphen, so the next field replaces it before the brackets are looked at.
TEST(LettoreLinea, GeneralKeywordsAreExactButTheRouteLengthIgnoresCase) {
  struct Atteso {
    int32_t sfondo_uno, sfondo_due, sfondo_tre;  // row 85
    int32_t inizio, fine, codici;                // row 86
  };
  struct {
    const char* nome;
    std::vector<std::string> generali;
    Atteso atteso;
  } casi[] = {
      {"the built-in records",
       {"sfondo uno,    296000", "sfondo due,    1", "sfondo tre,    235000",
        "ripetizione segnali 9 codici,    10450,    314100"},
       {296000, 1, 235000, 10450, 314100, 9}},
      {"capitals are not general keywords",
       {"SFONDO UNO,  5", "Sfondo due,  6", "sfondo TRE,  7", "RIPETIZIONE SEGNALI 9 CODICI,  1000,  2000"},
       {0, 0, 0, 0, 0, 0}},
      {"4 and 9 give 4 codes", {"ripetizione segnali 9 codici 4,  1000,  2000"}, {0, 0, 0, 1000, 2000, 4}},
      {"4 codes", {"ripetizione segnali 4 codici,  1000,  2000"}, {0, 0, 0, 1000, 2000, 4}},
      {"end 0 stores 0 codes", {"ripetizione segnali 9 codici,  1000,  0"}, {0, 0, 0, 1000, 0, 0}},
      {"any bracket field ends the section",
       {"sfondo [uno],  5", "sfondo due,  6", "ripetizione segnali 9 codici,  1000,  2000"},
       {5, 0, 0, 0, 0, 0}},
      {"a comment with brackets does not", {"- [nota] -, sfondo uno,  5"}, {5, 0, 0, 0, 0, 0}},
  };
  for (const auto& caso : casi) {
    Lettura l;
    l.descrizioni(linea(316000, caso.generali), treno_minimo());
    l.leggi(0);
    EXPECT_EQ(l.s.codice_errore, 0) << caso.nome;
    const VoceStazione& r85 = l.s.tabella_stazioni[kRigaScenario];
    const VoceStazione& r86 = l.s.tabella_stazioni[kRigaRipetizione];
    EXPECT_EQ(r85.inizio_area, caso.atteso.sfondo_uno) << caso.nome;
    // The second background is kept in posizione_stazione and the third in fine_area, so these two
    // checks do not follow the field order of the row.
    EXPECT_EQ(r85.posizione_stazione, caso.atteso.sfondo_due) << caso.nome;
    EXPECT_EQ(r85.fine_area, caso.atteso.sfondo_tre) << caso.nome;
    EXPECT_EQ(r86.inizio_area, caso.atteso.inizio) << caso.nome;
    EXPECT_EQ(r86.fine_area, caso.atteso.fine) << caso.nome;
    EXPECT_EQ(r86.posizione_stazione, caso.atteso.codici) << caso.nome;
  }

  // Both words are needed, in either order and any case. This is the sole length record of its
  // description, so cells up to 160 prove that it was read.
  for (const char* parola : {"LUNGHEZZA PERCORSO", "Lunghezza Percorso", "percorso lunghezza"}) {
    Lettura l;
    l.descrizioni(righe({"[generale]", std::string(parola) + ",  1000", "[fine]"}), treno_minimo());
    l.leggi(0);
    EXPECT_EQ(l.s.codice_errore, 0) << parola;
    EXPECT_EQ(l.s.celle.ultima(), 160) << parola;
  }
}

// With 11 parts, "-c1" is read first, nine replacements lead to "-c10" and the tenth gives
// "-sfondo uno", which is used in spite of its hyphen. With 10 parts the tenth replacement is
// already the 42. With 12 it is "-c11", and "-sfondo uno" then starts a new round and is replaced
// by the 42.
TEST(LettoreLinea, TheGeneralSectionReplacesACommentTenTimesInARow) {
  // "-sfondo uno" is read as a keyword only when it is the tenth replacement.
  for (int parti : {1, 2, 10, 11, 12}) {
    Lettura l;
    l.descrizioni(linea(1000, {commento(parti, "-sfondo uno,  42")}), treno_minimo());
    l.leggi(0);
    EXPECT_EQ(l.s.codice_errore, 0) << parti;
    EXPECT_EQ(l.s.tabella_stazioni[kRigaScenario].inizio_area, parti == 11 ? 42 : 0) << parti;
  }
}

// Each record takes one field and up to two replacements. With 3 parts these are "-c1", "-c2" and
// the signboard; with 6 the first record ends at "-c3" and the second reaches the signboard. With
// 4 parts the signboard starts a record and is replaced by its own position.
TEST(LettoreLinea, TheLaterSectionsReplaceACommentTwiceInARow) {
  // The signboard keyword is read only as the second replacement of a record.
  for (int parti : {1, 2, 3, 4, 5, 6}) {
    Lettura l;
    l.descrizioni(linea_minima(1000, {commento(parti, "-cartello_indicatore,  1000,  (A)")}), treno_minimo());
    l.leggi(0);
    EXPECT_EQ(l.s.codice_errore, 0) << parti;
    bool letto = parti == 3 || parti == 6;
    EXPECT_EQ(l.s.celle.at(21).evento, letto ? kCartello : kNiente) << parti;
  }
}

// With j at 0 the curve is passed over and the gradient after it puts 105 in cell 100. With j at 1
// the missing class digit stops the reading with 103 before that gradient is read; a stop also
// skips the tail, so cell 100 keeps 0.
TEST(LettoreLinea, ACurveIsNotReadWithoutTheProfile) {
  // Without a class digit the curve stops the reading, but only when read.
  for (int32_t j : {0, 1}) {
    Lettura l;
    l.descrizioni(linea_minima(1000, {"curvax,  100,  50", "pendenza,  100,  5"}), treno_minimo());
    l.leggi(j);
    EXPECT_EQ(l.s.codice_errore, j == 0 ? 0 : 103) << j;
    EXPECT_EQ(l.s.celle.at(100).pendenza, j == 0 ? 105 : 0) << j;
    EXPECT_FALSE(l.resta_linea()) << j;
  }
  // The geometry file follows j, not the stop.
  for (int32_t j : {0, 1}) {
    Compilazione c;
    c.descrizioni(linea_minima(1000, {"curvax,  100,  50", "pendenza,  100,  5"}), treno_minimo());
    c.compila(j);
    // For j at 1 the file must exist although the curve stopped the reading.
    EXPECT_EQ(c.esiste(kGeometria), j != 0) << j;
  }
}

}  // namespace
