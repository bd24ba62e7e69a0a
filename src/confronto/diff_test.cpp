/*
 * Checks the comparison of two compiled results from the inside out: first the compare functions
 * with their text report, then the JSON writer, and last the tool itself run as a program. The
 * compile-based tests build one unedited result and one with a single record replaced, decode the
 * files of both, compare them into a Confronto and match the printed report. The cell, table and
 * geometry tests skip the compiler and fill the structures by hand, so that one rule at a time can
 * be seen. Expected reports are mostly written out whole, so a change in wording, order or number
 * format in the report has to be made here too. Cells lie 50 m apart throughout: cell n is printed
 * with the metre n * 50.
 */
#include "confronto/diff.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "sources/sorgenti.h"
#include "testing/caso_di_prova.h"
#include "testing/fixture.h"

using testing_support::CartellaTemporanea;
using testing_support::compila_caso_di_prova;
using testing_support::Compilazione;
using testing_support::esegui_programma;
using testing_support::record_caso_di_prova;
using testing_support::RecordCaso;
using testing_support::Uscita;

namespace {

/// The test case's records with the record |da| of the line (|linea|) or
/// train description replaced by |a|.
RecordCaso variante(bool linea, const std::string& da, const std::string& a) {
  // Works on its own copy of the records, so the cases of a table cannot affect one another.
  RecordCaso record = record_caso_di_prova();
  // The conditional picks one of the two lists of the copy itself and r refers into it, so the
  // assignment below changes the record that is returned.
  for (std::string& r : linea ? record.linea : record.treno) {
    // The whole record has to match, blanks included: a case must spell its text exactly as the
    // test case does. The first match ends the search, so a second identical record would stay as
    // it is.
    if (r == da) {
      r = a;
      return record;
    }
  }
  // A text that matches nothing is reported here, at its cause. The failure does not stop the
  // test: the unedited records are returned, the two compiles come out alike, and the report check
  // then fails as well.
  ADD_FAILURE() << "no record " << da;
  return record;
}

/// The three files of two compiles compared, as the command does.
Confronto confronto_di(Compilazione& a, Compilazione& b) {
  // The paths are fixed letters because the compare functions take decoded contents; a and b serve
  // just for the heading. The field radice stays empty, and the expected reports of these tests
  // have no "risultato:" line.
  Confronto c;
  c.a = "A";
  c.b = "B";
  c.celle =
      confronta_celle(decodifica_celle(a.leggi("Prova_1.dat")), decodifica_celle(b.leggi("Prova_1.dat")));
  c.stazioni = confronta_stazioni(decodifica_stazioni(a.leggi("Prova_1.sim")),
                                  decodifica_stazioni(b.leggi("Prova_1.sim")));
  // The two geometries need names because the compare function takes pointers, where null means a
  // missing file. The result holds values and no pointers, so it outlives both of them.
  const Geometria ga = decodifica_geometria(a.leggi("Prova_linea.dat"));
  const Geometria gb = decodifica_geometria(b.leggi("Prova_linea.dat"));
  c.geometria = confronta_geometria(&ga, &gb);
  return c;
}

/// A report of cells alone.
std::string testo_celle(const std::vector<Cella>& a, const std::vector<Cella>& b) {
  // The station and geometry parts stay unset, which leaves them out of the text: what remains is
  // the heading, the cell part and the closing line.
  Confronto c;
  c.a = "A";
  c.b = "B";
  c.celle = confronta_celle(a, b);
  return testo_confronto(c);
}

// A signal with one chosen data value. The expected reports show how dato1 is read: 43 prints as
// s1 4 and d1 3, 44 as s1 4 and d1 4. The field dato2 is not set here, hence s2 0 and d2 0, where
// the compiled signal with dato2 11 has s2 1 and d2 1.
Cella segnale(int16_t dato1) {
  Cella c;
  c.evento = kSegnale;
  c.dato1 = dato1;
  c.dato4 = 8;
  return c;
}

// Runs the built tool with the given arguments; the tests then look at its exit status and at its
// two output streams separately.
Uscita strumento(const std::vector<std::string>& argomenti, const std::string& cartella = "/") {
  return esegui_programma(SCENARIO_TOOL_PATH, argomenti, cartella);
}

// The body of a report without differences, shared by the "no edit" case and the command test.
// Heading and closing line are left out because the command adds a "risultato:" line between
// heading and body. The 541 cells are numbers 0 to 540, and 540 * 50 is the last metre, 27000.
const char kUguali[] =
    "celle: 541 in A e in B, uguali\n"
    "stazioni e cartelli (righe 0-80): uguali\n"
    "impostazioni (righe 81-86): uguali\n"
    "geometria: metri 0-27000 in A e in B, uguale\n";

}  // namespace

// Small edits of the test case's descriptions, each compiled, and the whole
// report of what they changed.
TEST(DiffCaso, EachEditShowsWhatItChanged) {
  // In the first case the signal goes from cell 37 to cell 39. Its approach marks stand 2, 4, 6
  // and 8 cells before it, stored in dato6 as 81 to 84. Moved by two cells, they fall on the
  // places of their neighbours: cell 31 held mark 3 of the old signal (83) and now holds mark 4 of
  // the new one (84). Cell 29 loses its mark, and cell 37, no longer a signal, gains mark 1.
  struct {
    const char* nome;
    bool linea;  // the edited record is one of the line description
    const char* da;
    const char* a;
    int lunghezza;
    std::string atteso;  // between "B: B\n" and the closing line
  } casi[] = {
      {"a signal moved by 100 m: its cell and its approach marks", false,
       "segnale,    1800,   2, 4, 1,  0, 0,    2,  3,1,0, 0",
       "segnale,    1900,   2, 4, 1,  0, 0,    2,  3,1,0, 0", 20000,
       "celle: 541 in A e in B; 6 celle diverse, 0 tratti diversi\n"
       "  cella 29 (1450 m): dato6 84 -> 0 | A: avvicinamento 4 al segnale della cella 37\n"
       "  cella 31 (1550 m): dato6 83 -> 84 | A: avvicinamento 3 al segnale della cella 37 | B: "
       "avvicinamento 4 al segnale della cella 39\n"
       "  cella 33 (1650 m): dato6 82 -> 83 | A: avvicinamento 2 al segnale della cella 37 | B: "
       "avvicinamento 3 al segnale della cella 39\n"
       "  cella 35 (1750 m): dato6 81 -> 82 | A: avvicinamento 1 al segnale della cella 37 | B: "
       "avvicinamento 2 al segnale della cella 39\n"
       "  cella 37 (1850 m): evento segnale (ora alla cella 39, 1950 m) -> niente, dato1 43 -> 0, "
       "dato2 11 -> 0, dato4 8 -> 0, dato6 0 -> 81 | A: sx 2 s1 4 s2 1 s3 0, dx 2 d1 3 d2 1 d3 0, "
       "rapp 0, tempo 0 | B: avvicinamento 1 al segnale della cella 39\n"
       "  cella 39 (1950 m): evento niente -> segnale (prima alla cella 37, 1850 m), dato1 0 -> 43, "
       "dato2 0 -> 11, dato4 0 -> 8 | B: sx 2 s1 4 s2 1 s3 0, dx 2 d1 3 d2 1 d3 0, rapp 0, tempo 0\n"
       "stazioni e cartelli (righe 0-80): uguali\n"
       "impostazioni (righe 81-86): uguali\n"
       "geometria: metri 0-27000 in A e in B, uguale\n"},
      {"a station time", false, "stazione,  19500, 6, 400, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 20, 0, COLLE\xC8",
       "stazione,  19500, 6, 400, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 25, 0, COLLE\xC8", 20000,
       "celle: 541 in A e in B, uguali\n"
       "stazioni e cartelli (righe 0-80): 1 riga diversa\n"
       "  riga 2 stazione \"COLLE\xC3\x88\": orario 08:20:00 -> 08:25:00\n"
       "impostazioni (righe 81-86): uguali\n"
       "geometria: metri 0-27000 in A e in B, uguale\n"},
      // 100 m more of curve: the plan turns from metre 2501, and its end
      // lies elsewhere.
      {"a curve made longer", true, "curvad3,  2000,  500", "curvad3,  2000,  600", 20000,
       "celle: 541 in A e in B, uguali\n"
       "stazioni e cartelli (righe 0-80): uguali\n"
       "impostazioni (righe 81-86): uguali\n"
       "geometria: metri 0-27000 in A e in B; 24498 metri diversi in comune\n"
       "  primo metro diverso: 2501, x f64 50.132896023290535 -> f64 50.13328806560389, "
       "y f64 2497.653379747169 -> f64 2497.653300276262\n"
       "  distanza massima tra i due tracciati allo stesso metro: 977.918 m al metro 26998\n"},
      {"a line speed: one stretch, not a line per cell", false, "velocita,   1000,    100",
       "velocita,   1000,    120", 20000,
       "celle: 541 in A e in B; 0 celle diverse, 1 tratto diverso\n"
       "  velocita celle 20-537 (1000-26850 m): 100 -> 120 km/h\n"
       "stazioni e cartelli (righe 0-80): uguali\n"
       "impostazioni (righe 81-86): uguali\n"
       "geometria: metri 0-27000 in A e in B, uguale\n"},
      {"a gradient boundary moved", true, "pendenza,  5000,   4", "pendenza,  5500,   4", 20000,
       "celle: 541 in A e in B; 0 celle diverse, 1 tratto diverso\n"
       "  pendenza celle 100-109 (5000-5450 m): +4 -> +0\n"
       "stazioni e cartelli (righe 0-80): uguali\n"
       "impostazioni (righe 81-86): uguali\n"
       "geometria: metri 0-27000 in A e in B, uguale\n"},
      {"a signboard text", true, "cartello_indicatore,  15150,   ( 1 )(P R)",
       "cartello_indicatore,  15150,   ( 2 )(P R)", 20000,
       "celle: 541 in A e in B, uguali\n"
       "stazioni e cartelli (righe 0-80): 1 riga diversa\n"
       "  riga 80 cartello \"( 2 )(P R)\": testo \"( 1 )(P R)\" -> \"( 2 )(P R)\"\n"
       "impostazioni (righe 81-86): uguali\n"
       "geometria: metri 0-27000 in A e in B, uguale\n"},
      // 100 m more of route: two cells and 100 metres more; the fills now
      // reach the cells that were the last three.
      {"a longer route", true, "pendenza,  5000,   4", "pendenza,  5000,   4", 20100,
       "celle: 541 in A, 543 in B, le celle 541-542 (27050-27100 m) solo in B; 0 celle diverse, "
       "3 tratti diversi\n"
       "  velocita celle 538-539 (26900-26950 m): 0 -> 100 km/h\n"
       "  pendenza celle 538-539 (26900-26950 m): -100 -> +4\n"
       "  aderenza celle 538-539 (26900-26950 m): 0 -> 85\n"
       "stazioni e cartelli (righe 0-80): uguali\n"
       "impostazioni (righe 81-86): 1 membro diverso\n"
       "  riga 84 lunghezza percorso (fine_area): 20000 -> 20100\n"
       "geometria: metri 0-27000 in A, 0-27100 in B; 2 metri diversi in comune\n"
       "  primo metro diverso: 26999, x vuoto -> f64 4917.328589663203, y vuoto -> f64 "
       "26508.284861590077\n"
       "  distanza massima tra i due tracciati allo stesso metro: 0 m\n"},
      {"no edit", true, "pendenza,  5000,   4", "pendenza,  5000,   4", 20000, kUguali},
  };
  // The whole report is compared, so an edit that also disturbed another part would fail its case.
  // In the longer route the last three cells, 538 to 540 in A and 540 to 542 in B, are not filled;
  // cell 540 is thus alike in both, and the stretches end at 539.
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.nome);
    Compilazione a, b;
    compila_caso_di_prova(a);
    // The length 20000 gives the same result as the default used for A, as the "no edit" case
    // proves; the one case with 20100 changes the length instead of a record, replacing its record
    // by itself.
    compila_caso_di_prova(b, variante(caso.linea, caso.da, caso.a), caso.lunghezza);
    // Two geometry counts worth checking by hand: the longer curve differs from metre 2501 to
    // 26998, which makes 24498 metres. In the longer route metres 26999 and 27000 are empty in A
    // and computed in B, so both count as different, but they take no part in the largest
    // distance, which stays 0.
    const Confronto c = confronto_di(a, b);
    // The contents are compared here, not the pointers, since atteso is a std::string. A case
    // counts as "no difference" exactly when its expected body is the shared text, and the closing
    // line follows from that.
    const bool uguali = caso.atteso == kUguali;
    EXPECT_EQ(c.uguali(), uguali);
    EXPECT_EQ(testo_confronto(c),
              "A: A\nB: B\n" + caso.atteso + (uguali ? "esito: A e B uguali\n" : "esito: A e B diversi\n"));
  }
}

// A slow-down moved by 100 m: each of its points is paired with its new
// place, and the code points that the code pass set beside it too.
TEST(DiffCaso, AMovedSlowDownPairsItsPoints) {
  // The slow-down moves by 100 m, that is by two cells: its start goes from 241 to 243 and its
  // end, 300 m further on, from 247 to 249.
  Compilazione a, b;
  compila_caso_di_prova(a);
  compila_caso_di_prova(b, variante(false, "rallentamento,  12000,    50,  300, 1,  1,  0",
                                    "rallentamento,  12100,    50,  300, 1,  1,  0"));
  // The comparison is taken out of a temporary, so it has to be kept by value; a reference to it
  // would dangle after this statement.
  const ConfrontoCelle c = confronto_di(a, b).celle.value();
  // Each move takes two rows that mirror each other: the cell left behind names the new one in
  // ora, the cell reached names the old one in prima, and the other field stays -1. The board in
  // cell 215 stays where it is with other data, so neither field is set.
  struct {
    size_t cella;
    int64_t ora, prima;
  } attesi[] = {
      {217, 219, -1}, {219, -1, 217},  // warning point
      {223, 225, -1}, {225, -1, 223},  // code points
      {241, 243, -1}, {243, -1, 241},  // start
      {247, 249, -1}, {249, -1, 247},  // end
      {215, -1, -1},                   // a distance board that changed its number
  };
  // Other changed cells are passed over, and their number is not checked here.
  for (const auto& atteso : attesi) {
    // Without this flag an expected cell missing from the result would pass, because the checks
    // inside the loop would not run.
    bool trovata = false;
    for (const CellaCambiata& x : c.celle) {
      if (x.cella != atteso.cella) continue;
      trovata = true;
      EXPECT_EQ(x.ora_alla_cella, atteso.ora) << atteso.cella;
      EXPECT_EQ(x.prima_alla_cella, atteso.prima) << atteso.cella;
    }
    EXPECT_TRUE(trovata) << atteso.cella;
  }
}

// The signals with dato1 43 leave cells 10, 20 and 40 and appear in 12, 22 and 44, so the first
// goes with the first, the second with the second and so on. Pairing depends on order, not on
// distance. The signal in cell 30 has dato1 44 and finds no partner, nor does the code point that
// takes over cell 40.
TEST(DiffCelle, MovedEventsArePairedInOrderOnlyWithTheSameData) {
  std::vector<Cella> a(141), b(141);
  a[10] = segnale(43);
  a[20] = segnale(43);
  b[12] = segnale(43);
  b[22] = segnale(43);
  b[30] = segnale(44);  // new, other data: not a move
  a[40] = segnale(43);  // replaced by a code point; the signal went to cell 44
  b[40].evento = kPuntoCodice;
  b[40].dato1 = 180;
  b[44] = segnale(43);
  // A cell without an event on either side still counts as changed when a data field differs. The
  // value 5 is printed as a plain number and not as an approach mark.
  b[50].dato6 = 5;
  EXPECT_EQ(testo_celle(a, b),
            "A: A\nB: B\n"
            "celle: 141 in A e in B; 8 celle diverse, 0 tratti diversi\n"
            "  cella 10 (500 m): evento segnale (ora alla cella 12, 600 m) -> niente, dato1 43 -> 0,"
            " dato4 8 -> 0 | A: sx 2 s1 4 s2 0 s3 0, dx 2 d1 3 d2 0 d3 0, rapp 0, tempo 0\n"
            "  cella 12 (600 m): evento niente -> segnale (prima alla cella 10, 500 m), dato1 0 -> 43,"
            " dato4 0 -> 8 | B: sx 2 s1 4 s2 0 s3 0, dx 2 d1 3 d2 0 d3 0, rapp 0, tempo 0\n"
            "  cella 20 (1000 m): evento segnale (ora alla cella 22, 1100 m) -> niente, dato1 43 -> 0,"
            " dato4 8 -> 0 | A: sx 2 s1 4 s2 0 s3 0, dx 2 d1 3 d2 0 d3 0, rapp 0, tempo 0\n"
            "  cella 22 (1100 m): evento niente -> segnale (prima alla cella 20, 1000 m), dato1 0 -> 43,"
            " dato4 0 -> 8 | B: sx 2 s1 4 s2 0 s3 0, dx 2 d1 3 d2 0 d3 0, rapp 0, tempo 0\n"
            "  cella 30 (1500 m): evento niente -> segnale, dato1 0 -> 44, dato4 0 -> 8 | B: sx 2 s1 4"
            " s2 0 s3 0, dx 2 d1 4 d2 0 d3 0, rapp 0, tempo 0\n"
            "  cella 40 (2000 m): evento segnale (ora alla cella 44, 2200 m) -> punto codice, dato1 43"
            " -> 180, dato4 8 -> 0 | A: sx 2 s1 4 s2 0 s3 0, dx 2 d1 3 d2 0 d3 0, rapp 0, tempo 0 |"
            " B: codice 180\n"
            "  cella 44 (2200 m): evento niente -> segnale (prima alla cella 40, 2000 m), dato1 0 -> 43,"
            " dato4 0 -> 8 | B: sx 2 s1 4 s2 0 s3 0, dx 2 d1 3 d2 0 d3 0, rapp 0, tempo 0\n"
            "  cella 50 (2500 m): dato6 0 -> 5 | B: dato6 5\n"
            "esito: A e B diversi\n");
}

// Speed, gradient and tunnel type do not make a changed cell, hence "0 celle diverse". A stretch
// ends where the next cell is unchanged or has another pair of values: cells 19 and 20 touch, but
// 20 -> 24 and 20 -> 16 are two changes.
TEST(DiffCelle, ValuesAlongTheRouteGoInStretchesOfTheSameChange) {
  std::vector<Cella> a(141), b(141);
  for (size_t i = 0; i < 141; ++i) {
    // Speeds are stored in units of 5 km/h, so 20 prints as 100 km/h and 16 as 80.
    a[i].velocita = b[i].velocita = 20;
    // Gradients are stored with 100 added: 100 prints as +0, and the 97 set below as -3.
    a[i].pendenza = b[i].pendenza = 100;
  }
  for (size_t i = 10; i <= 19; ++i) b[i].velocita = 24;  // 100 -> 120 km/h
  for (size_t i = 20; i <= 24; ++i) b[i].velocita = 16;  // next to it, another change
  for (size_t i = 30; i <= 31; ++i) b[i].velocita = 24;  // the same change, not adjacent
  // A stretch of a single cell is printed with one number, "cella 50", instead of a range. For a
  // range the second metre is where the last cell begins: cells 10-19 give 500-950 m.
  b[50].pendenza = 97;
  b[60].galleria = 3;
  b[61].galleria = 3;
  EXPECT_EQ(testo_celle(a, b),
            "A: A\nB: B\n"
            "celle: 141 in A e in B; 0 celle diverse, 5 tratti diversi\n"
            "  velocita celle 10-19 (500-950 m): 100 -> 120 km/h\n"
            "  velocita celle 20-24 (1000-1200 m): 100 -> 80 km/h\n"
            "  velocita celle 30-31 (1500-1550 m): 100 -> 120 km/h\n"
            "  pendenza cella 50 (2500 m): +0 -> -3\n"
            "  galleria celle 60-61 (3000-3050 m): 0 -> 3\n"
            "esito: A e B diversi\n");
}

// Cells beyond the end of the shorter side are compared with an empty cell. Cell 142 is listed for
// its event, while cell 141, with a speed alone, shows up just in the range of cells that B has
// more.
TEST(DiffCelle, CellsOfOneSideOnlyShowTheirEvents) {
  std::vector<Cella> a(141), b(143);
  b[142] = segnale(43);
  b[141].velocita = 20;  // a value along the route in a cell A lacks: not listed
  const ConfrontoCelle c = confronta_celle(a, b);
  // Stops the test when the list has another size, since the next lines read its first element.
  ASSERT_EQ(c.celle.size(), 1u);
  EXPECT_FALSE(c.celle[0].in_a);
  EXPECT_TRUE(c.celle[0].in_b);
  EXPECT_EQ(testo_celle(a, b),
            "A: A\nB: B\n"
            "celle: 141 in A, 143 in B, le celle 141-142 (7050-7100 m) solo in B; 1 cella diversa, 0"
            " tratti diversi\n"
            "  cella 142 (7100 m): evento niente -> segnale, dato1 0 -> 43, dato4 0 -> 8 | B: sx 2 s1"
            " 4 s2 0 s3 0, dx 2 d1 3 d2 0 d3 0, rapp 0, tempo 0\n"
            "esito: A e B diversi\n");
  // The same cells with the sides swapped, and one cell more only.
  EXPECT_NE(testo_celle(std::vector<Cella>(142), a)
                .find("celle: 142 in A, 141 in B, la cella 141 (7050 m) solo in A; 0 celle diverse, 0"
                      " tratti diversi\n"),
            std::string::npos);
  // A difference in length is enough: both lists of changes are empty here, and the two results
  // are still not equal.
  EXPECT_FALSE(confronta_celle(std::vector<Cella>(142), a).uguali());
}

// The role of a row follows from its content: a category makes it a station, a text without a
// category a signboard, neither an empty row. Row 4 loses its category and keeps its text, so it
// turns from station to signboard. Row 80 is alike on both sides and is not mentioned.
TEST(DiffStazioni, RowsByRoleAndSettingsByMember) {
  TabellaStazioni a, b;
  a[80].testo = b[80].testo = "CARTELLO";
  b[3].categoria = 12;  // a new station
  b[3].posizione_stazione = 9550;
  b[3].testo = "NUOVA";
  a[4].categoria = 2;  // a station gone
  a[4].testo = "VECCHIA";
  b[4].testo = "VECCHIA";  // its text alone stays: a signboard's row, as stored
  a[5].categoria = b[5].categoria = 2;
  a[5].orario = 0;
  // Times are stored in seconds: 55800 is 15 * 3600 + 30 * 60, printed as 15:30:00. The 0 on the
  // other side is printed as a bare 0, not as midnight.
  b[5].orario = 55800;
  b[kRigaTreno].categoria = 3;  // not a member of the row's settings
  // Settings are counted by member, not by row: rows 81 and 84 give one each and row 86 two, four
  // in total. Within row 86 the text comes before valore_10 although it is set after it here,
  // because members are listed in file order.
  b[kRigaRipetizione].valore_10 = 15;
  b[kRigaRipetizione].testo = "872";
  a[kRigaProgressivaTre].inizio_area = 218300;
  b[kRigaProgressivaTre].inizio_area = 218350;
  Confronto c;
  c.a = "A";
  c.b = "B";
  c.stazioni = confronta_stazioni(a, b);
  EXPECT_EQ(testo_confronto(c),
            "A: A\nB: B\n"
            "stazioni e cartelli (righe 0-80): 3 righe diverse\n"
            "  riga 3 vuota -> stazione \"NUOVA\": categoria 0 -> 12, posizione_stazione 0 -> 9550,"
            " testo \"\" -> \"NUOVA\"\n"
            "  riga 4 stazione \"VECCHIA\" -> cartello \"VECCHIA\": categoria 2 -> 0\n"
            "  riga 5 stazione: orario 0 -> 15:30:00\n"
            "impostazioni (righe 81-86): 4 membri diversi\n"
            "  riga 81 inizio della progressiva con l'inizio maggiore (inizio_area): 218300 -> 218350\n"
            "  riga 84 categoria (membro inatteso): 0 -> 3\n"
            "  riga 86 numero_treno (testo): \"\" -> \"872\"\n"
            "  riga 86 orologio, ore (valore_10): 0 -> 15\n"
            "esito: A e B diversi\n");
}

TEST(DiffGeometria, FirstDifferingMetreAndLargestDistance) {
  // A straight line with x at 0 and y equal to the metre, so at any metre the distance from a
  // variant that changes x alone is simply that x. The last metre is included: piano(100) has 101
  // metres.
  auto piano = [](int32_t ultimo) {
    Geometria g;
    for (int32_t m = 0; m <= ultimo; ++m) {
      g.x.push_back({5, 0.0});
      g.y.push_back({5, static_cast<double>(m)});
    }
    return g;
  };
  // Side A of every case in the table; each B is a variation of it.
  const Geometria base = piano(100);
  struct {
    const char* nome;
    Geometria b;
    int64_t primo, metro_distanza;
    size_t diversi;
    double distanza;
  } casi[] = {
      {"the same", piano(100), -1, 0, 0, 0},
      {"a metre empty in B: different, but no distance there",
       [&] {
         Geometria g = piano(100);
         // The number stays 0 and the tag alone makes the metre differ. Tag 0 means an empty
         // value, so this metre counts as different without having a distance.
         g.x[7] = {0, 0};
         return g;
       }(),
       7, 0, 1, 0},
      {"the plan bends from metre 50",
       [&] {
         Geometria g = piano(100);
         // Metre 50 gets 0.5 and metre 99 gets 25. Metre 100 would get 25.5, but the next line
         // brings it back to 1, so the maximum lies before the last metre. Metres 50 to 100 make
         // 51 different ones. Halves are exact in binary, which allows the distance to be compared
         // with EXPECT_EQ.
         for (int32_t m = 50; m <= 100; ++m) g.x[m].valore = (m - 49) * 0.5;
         g.x[100].valore = 1;  // the farthest is metre 99
         return g;
       }(),
       50, 99, 51, 25},
      {"the same metres, B longer", piano(120), 101, 0, 0, 0},
      {"an integer 0 is not a real 0",
       [&] {
         Geometria g = piano(100);
         // Same number, other tag: values are compared together with their type. The metre still
         // counts as computed, so the largest distance is 0 at metre 0.
         g.x[0] = {2, 0};
         return g;
       }(),
       0, 0, 1, 0},
  };
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.nome);
    // When every distance is 0 the metre reported is 0, the first one computed in both. With B
    // longer, the first difference is metre 101, which A lacks, but no metre is counted as
    // different, since the count covers metres that both sides have.
    const ConfrontoGeometria r = confronta_geometria(&base, &caso.b);
    EXPECT_EQ(r.primo_diverso, caso.primo);
    EXPECT_EQ(r.metri_diversi, caso.diversi);
    EXPECT_EQ(r.distanza_massima, caso.distanza);
    EXPECT_EQ(r.metro_distanza, caso.metro_distanza);
    EXPECT_EQ(r.uguali(), caso.primo < 0);
  }
  // Index 3 is the case with B longer, so a case inserted before it would change what is tested
  // here. At metre 101 side A has no values at all, while B has y 101.
  const ConfrontoGeometria piu_lunga = confronta_geometria(&base, &casi[3].b);
  EXPECT_FALSE(piu_lunga.x_a.has_value());
  EXPECT_EQ(piu_lunga.y_b.value().valore, 101);

  Confronto c;
  c.a = "A";
  c.b = "B";
  // A missing file on one side is a difference in itself, whatever the other side holds. With both
  // missing, further down, nothing differs: the sides agree, and the parts that were not compared
  // do not count against equality.
  c.geometria = confronta_geometria(&base, nullptr);
  EXPECT_EQ(testo_confronto(c), "A: A\nB: B\ngeometria: solo in A, metri 0-100\nesito: A e B diversi\n");
  c.geometria = confronta_geometria(nullptr, nullptr);
  EXPECT_TRUE(c.uguali());
  EXPECT_EQ(testo_confronto(c), "A: A\nB: B\ngeometria: assente in A e in B\nesito: A e B uguali\n");
}

// ---------------------------------------------------------------- the command

TEST(DiffJson, EveryPartWithItsValuesNullsAndEscapedTexts) {
  Confronto c;
  c.a = "A<1";
  c.b = "b";
  ConfrontoCelle celle;
  celle.numero_a = 3;
  celle.numero_b = 4;
  CellaCambiata tolta;
  tolta.cella = 2;
  tolta.a.evento = kSegnale;
  tolta.a.dato1 = 40;
  // Quotes inside a text must be escaped. The other meanings are left empty and come out as null,
  // even for the side of the second cell that does have an event: the writer prints what is stored
  // and works nothing out.
  tolta.significato_a = "sx \"2\"";
  tolta.ora_alla_cella = 3;
  CellaCambiata nuova;
  nuova.cella = 3;
  nuova.in_a = false;
  nuova.b = tolta.a;
  nuova.prima_alla_cella = 2;
  celle.celle = {tolta, nuova};
  TrattoCambiato tratto;
  tratto.campo = "velocita";
  tratto.da = 0;
  tratto.a = 1;
  // JSON gives the stored values, 20 and 24, where the text report would print 100 and 120 km/h.
  tratto.prima = 20;
  tratto.dopo = 24;
  celle.tratti = {tratto};
  c.celle = celle;
  ConfrontoStazioni stazioni;
  RigaCambiata stazione;
  stazione.riga = 3;
  // The category makes the row a station on both sides but is not printed as a change: the list of
  // member indexes alone decides what appears under "membri".
  stazione.a.categoria = stazione.b.categoria = 12;
  stazione.a.testo = "PIANSERRO";
  // The byte C8 is a capital E with grave accent in the single-byte encoding of the files; the
  // JSON must carry it as UTF-8, C3 88.
  stazione.b.testo = "PIANSERRO <\xC8>";
  stazione.membri = {5};  // testo
  RigaCambiata treno;
  // A settings row goes into "impostazioni" instead of "righe", with one entry per changed member,
  // each repeating the row number.
  treno.riga = kRigaTreno;
  treno.a.fine_area = 20000;
  treno.b.fine_area = 21000;
  treno.membri = {2};  // fine_area
  stazioni.righe = {stazione, treno};
  c.stazioni = stazioni;
  ConfrontoGeometria g;
  g.in_a = g.in_b = true;
  g.ultimo_a = 10;
  g.ultimo_b = 12;
  // Metre 11 lies beyond A's last metre, 10, so x_a and y_a stay unset and become null. An empty
  // value in a metre that exists is something else: y_b is written as an object with type 0 and a
  // null value.
  g.primo_diverso = 11;
  g.x_b = ValoreEtichettato{5, 1.5};
  g.y_b = ValoreEtichettato{0, 0};
  g.distanza_massima = 0.25;
  g.metro_distanza = 4;
  c.geometria = g;
  EXPECT_EQ(
      json_confronto(c),
      R"({"a":"A\u003c1","b":"b","risultato":null,"uguali":false,)"
      R"("celle":{"uguali":false,"numero_a":3,"numero_b":4,"cambiate":[)"
      R"({"cella":2,"metri":100,"in_a":true,"in_b":true,"evento_a":1,"nome_evento_a":"segnale",)"
      R"("evento_b":0,"nome_evento_b":"niente","campi":[{"campo":"dato1","a":40,"b":0}],)"
      R"("significato_a":"sx \"2\"","significato_b":null,"ora_alla_cella":3,"prima_alla_cella":null},)"
      R"({"cella":3,"metri":150,"in_a":false,"in_b":true,"evento_a":0,"nome_evento_a":"niente",)"
      R"("evento_b":1,"nome_evento_b":"segnale","campi":[{"campo":"dato1","a":0,"b":40}],)"
      R"("significato_a":null,"significato_b":null,"ora_alla_cella":null,"prima_alla_cella":2}],)"
      R"("tratti":[{"campo":"velocita","da_cella":0,"a_cella":1,"da_metri":0,"a_metri":50,"a":20,"b":24}]},)"
      R"("stazioni":{"uguali":false,"righe":[{"riga":3,"ruolo_a":"stazione","ruolo_b":"stazione",)"
      R"("membri":[{"membro":"testo","a":"PIANSERRO","b":"PIANSERRO \u003c)"
      "\xC3\x88"
      R"(\u003e"}]}],"impostazioni":[{"riga":84,"membro":"fine_area","nome":"lunghezza percorso",)"
      R"("a":20000,"b":21000}]},)"
      R"("geometria":{"uguali":false,"in_a":true,"in_b":true,"ultimo_metro_a":10,"ultimo_metro_b":12,)"
      R"("primo_metro_diverso":11,"x_a":null,"x_b":{"tipo":5,"valore":1.5},"y_a":null,)"
      R"("y_b":{"tipo":0,"valore":null},"metri_diversi":0,"distanza_massima":0.25,)"
      R"("metro_distanza_massima":4}})"
      "\n");
  // A part that was not compared is null, and so are the values of a geometry on neither side.
  Confronto solo_geometria;
  solo_geometria.radice = "P_1";
  // A default geometry stands for a file missing on both sides. Its -1 fields become null, and so
  // does the largest distance, because no metre reaches it; the count of different metres remains
  // the number 0.
  solo_geometria.geometria = ConfrontoGeometria();
  EXPECT_EQ(json_confronto(solo_geometria),
            R"({"a":"","b":"","risultato":"P_1","uguali":true,"celle":null,"stazioni":null,)"
            R"("geometria":{"uguali":true,"in_a":false,"in_b":false,"ultimo_metro_a":null,)"
            R"("ultimo_metro_b":null,"primo_metro_diverso":null,"x_a":null,"x_b":null,"y_a":null,)"
            R"("y_b":null,"metri_diversi":0,"distanza_massima":null,"metro_distanza_massima":null}})"
            "\n");
}

TEST(ScenarioToolDiff, TwoFoldersOfTheSameScenario) {
  Compilazione a, b, c;
  compila_caso_di_prova(a);
  compila_caso_di_prova(b);
  compila_caso_di_prova(c, variante(false, "velocita,   1000,    100", "velocita,   1000,    120"));
  const std::string pa = a.cartella.path(), pb = b.cartella.path(), pc = c.cartella.path();
  const std::vector<std::string> prova = {"--scenario", "Prova", "--train", "1"};
  // Takes the arguments by value, so that the command name can be put in front without touching
  // the caller's list.
  auto diff = [&](std::vector<std::string> argomenti) {
    argomenti.insert(argomenti.begin(), "diff");
    return strumento(argomenti);
  };

  Uscita uscita = diff({pa, pb, "--scenario", "Prova", "--train", "1"});
  EXPECT_EQ(uscita.stato, 0) << uscita.err;
  EXPECT_EQ(uscita.out,
            "A: " + pa + "\nB: " + pb + "\nrisultato: Prova_1\n" + kUguali + "esito: A e B uguali\n");

  // Status 1 means that a difference was found, not that the run failed; the report still goes to
  // the standard output.
  uscita = diff({pa, pc, "--scenario", "Prova", "--train", "1"});
  EXPECT_EQ(uscita.stato, 1) << uscita.err;
  EXPECT_NE(uscita.out.find("\n  velocita celle 20-537 (1000-26850 m): 100 -> 120 km/h\n"), std::string::npos)
      << uscita.out;

  uscita = diff({pa, pc, "--json", "--scenario", "Prova", "--train", "1"});
  EXPECT_EQ(uscita.stato, 1) << uscita.err;
  // The closing newline is cut off before the comparison. Here both sides have a geometry, so the
  // largest distance is the number 0 at metre 0 and not null.
  EXPECT_TRUE(testing_support::OggettoJson(
      uscita.out.substr(0, uscita.out.size() - 1),
      "{\"a\":\"" + pa + "\",\"b\":\"" + pc +
          "\",\"risultato\":\"Prova_1\",\"uguali\":false,"
          "\"celle\":{\"uguali\":false,\"numero_a\":541,\"numero_b\":541,\"cambiate\":[],"
          "\"tratti\":[{\"campo\":\"velocita\",\"da_cella\":20,\"a_cella\":537,\"da_metri\":1000,"
          "\"a_metri\":26850,\"a\":20,\"b\":24}]},"
          "\"stazioni\":{\"uguali\":true,\"righe\":[],\"impostazioni\":[]},"
          "\"geometria\":{\"uguali\":true,\"in_a\":true,\"in_b\":true,\"ultimo_metro_a\":27000,"
          "\"ultimo_metro_b\":27000,\"primo_metro_diverso\":null,\"x_a\":null,\"x_b\":null,"
          "\"y_a\":null,\"y_b\":null,\"metri_diversi\":0,\"distanza_massima\":0,"
          "\"metro_distanza_massima\":0}}"))
      << uscita.out;
  // The first newline is also the last character, so the JSON takes up exactly one line.
  EXPECT_EQ(uscita.out.find('\n'), uscita.out.size() - 1);

  // Two files of the same kind alone, their kind from their names.
  uscita = diff({a.cartella.file("Prova_1.sim"), c.cartella.file("Prova_1.sim")});
  // The folders of A and C do differ, but by a line speed, which is stored in the cells; their
  // .sim files are alike, hence status 0. Given as single files, they also get no "risultato:"
  // line.
  EXPECT_EQ(uscita.stato, 0) << uscita.err;
  EXPECT_EQ(uscita.out, "A: " + a.cartella.file("Prova_1.sim") + "\nB: " + c.cartella.file("Prova_1.sim") +
                            "\nstazioni e cartelli (righe 0-80): uguali\n"
                            "impostazioni (righe 81-86): uguali\nesito: A e B uguali\n");

  // Compiled without a geometry, B has none.
  Compilazione senza;
  senza.descrizioni(testing_support::linea_minima(20000, record_caso_di_prova().linea),
                    testing_support::treno_minimo(record_caso_di_prova().treno));
  // The command below needs the files of this compile, so the test ends here if they were not
  // written.
  ASSERT_EQ(senza.compila(0).tipo, Esito::kScritto);
  uscita = diff({pa, senza.cartella.path(), "--scenario", "Prova", "--train", "1"});
  // A geometry missing from one folder is reported as a difference with status 1, not as a missing
  // file with status 66.
  EXPECT_EQ(uscita.stato, 1) << uscita.err;
  EXPECT_NE(uscita.out.find("\ngeometria: solo in A, metri 0-27000\n"), std::string::npos) << uscita.out;
}

TEST(ScenarioToolDiff, UnusableInputIsRefusedWithItsOwnStatus) {
  Compilazione a;
  compila_caso_di_prova(a);
  const std::string pa = a.cartella.path();
  CartellaTemporanea altra;
  RealDisk disco;
  // This folder holds a good .sim file, a .dat file cut to 100 bytes and a complete cell file
  // under a name that says nothing of its kind. At 15 bytes per cell, 100 bytes are 6 cells and 10
  // bytes left over, the figures in the expected refusal.
  disco.Create(altra.file("Prova_1.sim"), a.leggi("Prova_1.sim"));
  disco.Create(altra.file("Prova_1.dat"), a.leggi("Prova_1.dat").substr(0, 100));
  disco.Create(altra.file("celle.bin"), a.leggi("Prova_1.dat"));
  const std::string pb = altra.path();
  // One folder stays empty and the other gets two results, which makes the choice ambiguous. Their
  // contents are the same; the names alone set them apart.
  CartellaTemporanea vuota, due;
  disco.Create(due.file("Prova_1.sim"), a.leggi("Prova_1.sim"));
  disco.Create(due.file("Altro_2.sim"), a.leggi("Prova_1.sim"));
  const std::string incorporato = std::string(sorgenti::kNomeScenario) + "_" + sorgenti::kNumeroTreno;
  // The status tells whose turn it is to act: an ambiguous folder gives 64, as an option settles
  // it, while an empty folder gives 65. Asking for train 2, which the folder does not have, gives
  // 66.
  struct {
    std::vector<std::string> argomenti;
    int stato;
    std::string prima_riga;  // of the standard error
  } casi[] = {
      {{pa, pb + "/manca"}, 66, pb + "/manca non esiste"},
      // The result of each folder by the rule of every command: a folder
      // with none, with two, or with another than the one named.
      {{pa, vuota.path()},
       65,
       "la cartella " + vuota.path() +
           " è vuota: serve un risultato compilato (NOME_NUMERO.sim "
           "e NOME_NUMERO.dat, come li scrive scenario-tool build)"},
      {{pa, due.path()},
       64,
       "nella cartella " + due.path() +
           " ci sono più scenari: Altro_2.sim, Prova_1.sim; indica "
           "quale con --scenario e --train"},
      {{pa, pa, "--scenario", incorporato.substr(0, incorporato.rfind('_'))},
       65,
       "nella cartella " + pa +
           " non c'è un risultato compilato (NOME_NUMERO.sim e "
           "NOME_NUMERO.dat, come li scrive scenario-tool build) (con --scenario / --train dati); "
           "ci sono: Prova_1.dat, Prova_1.sim, Prova_linea.dat"},
      {{pa, pa, "--train", "a/b"},
       64,
       "--train: numero_treno \"a/b\" non è un numero di treno: da 1 a 6 cifre da 0 a 9"},
      {{pa, pb, "--scenario", "Prova", "--train", "1"},
       65,
       pb + "/Prova_1.dat (100 byte) rifiutato come file delle celle: 100 byte non formano un "
            "file delle celle: la sua dimensione deve essere un multiplo di 15 byte, un record per "
            "cella (6 celle e 10 byte in eccesso)"},
      {{pa, pb, "--scenario", "Prova", "--train", "2"},
       66,
       pa + " non contiene il risultato Prova_2 (Prova_2.sim, Prova_2.dat); la cartella contiene "
            "Prova_1: indica --scenario e --train"},
      {{pa}, 64, "servono due risultati da confrontare, A e B"},
      {{pa, pa, pa}, 64, "diff confronta due soli risultati, A e B"},
      {{pa, pb + "/Prova_1.sim"},
       64,
       "A e B vanno dati tutti e due come cartelle o tutti e due come file (" + pa + " una cartella, " + pb +
           "/Prova_1.sim un file)"},
      {{pb + "/Prova_1.sim", pb + "/Prova_1.dat"},
       64,
       "Prova_1.sim e Prova_1.dat non sono dello stesso tipo: file delle stazioni e impostazioni e "
       "file delle celle"},
      {{pb + "/celle.bin", pa + "/Prova_1.dat"},
       64,
       "dal nome celle.bin non si capisce il tipo (_linea.dat, .dat, .sim): indicalo con --kind"},
      {{pa, pa, "--kind", "celle"}, 64, "--kind vale solo con due file"},
      {{pa + "/Prova_1.dat", pa + "/Prova_1.dat", "--train", "1"},
       64,
       "--scenario e --train valgono solo con due cartelle"},
      {{pa, pa, "--scenario"}, 64, "--scenario richiede un valore"},
      {{pa, pa, "--all"}, 64, "opzione sconosciuta: --all"},
  };
  for (const auto& caso : casi) {
    std::vector<std::string> argomenti = caso.argomenti;
    argomenti.insert(argomenti.begin(), "diff");
    const Uscita uscita = strumento(argomenti);
    EXPECT_EQ(uscita.stato, caso.stato) << caso.prima_riga;
    // A refusal leaves the standard output empty, so a script reading the report does not take a
    // message for a result.
    EXPECT_EQ(uscita.out, "");
    // The first line of the standard error is compared whole, and what follows it is not checked.
    EXPECT_EQ(uscita.err.substr(0, uscita.err.find('\n')), "scenario-tool diff: " + caso.prima_riga);
  }
  // Without options each folder's only result is compared.
  EXPECT_EQ(strumento({"diff", pa, pa}).stato, 0);
  // Named otherwise, a file is read as --kind says.
  const Uscita uscita = strumento({"diff", pb + "/celle.bin", pa + "/Prova_1.dat", "--kind", "celle"});
  // The bytes of celle.bin are those of Prova_1.dat, so the comparison finds no difference. The
  // same two files without --kind are refused with 64 in the table above.
  EXPECT_EQ(uscita.stato, 0) << uscita.err;
}

TEST(ScenarioToolDiff, HelpGoesToTheStandardOutput) {
  const Uscita uscita = strumento({"diff", "--help"});
  EXPECT_EQ(uscita.stato, 0);
  EXPECT_EQ(uscita.err, "");
  // The 43 characters are the length of the expected beginning, so the two numbers must change
  // together.
  EXPECT_EQ(uscita.out.substr(0, 43), "uso: scenario-tool diff CARTELLA_A CARTELLA");
  // Two blanks before the option and one after it match its entry in the list of options rather
  // than a mention within a sentence.
  for (const char* opzione : {"--scenario", "--train", "--kind", "--json", "--help"})
    EXPECT_NE(uscita.out.find(std::string("  ") + opzione + " "), std::string::npos) << opzione;
  // Without options, each folder's scenario by the rule of every command.
  EXPECT_NE(uscita.out.find("quello di identita.txt se c'è, altrimenti l'unico presente"), std::string::npos)
      << uscita.out;
}
