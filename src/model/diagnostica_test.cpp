// One diagnostic and the one formatter of its place.

#include "model/diagnostica.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Makes a diagnostic that has a place and otherwise the defaults, so it counts as a warning until
// a test sets errore.
Diagnostica in(const char* file, int riga, int colonna, int64_t cella = -1) {
  Diagnostica d;
  d.file = file;
  d.riga = riga;
  d.colonna = colonna;
  d.cella = cella;
  return d;
}

TEST(LuogoDiagnostica, EachPartOfThePlaceStandsOnlyWhenItIsKnown) {
  struct {
    const char* nome;
    Diagnostica d;
    const char* compilatore;
    const char* record;
  } casi[] = {
      {"file, line and column", in("a.txt", 3, 7), "a.txt:3:7: ", "a.txt:3:7: "},
      {"no column", in("a.txt", 3, 0), "a.txt:3: ", "a.txt:3:0: "},
      {"a column without a line is left out", in("a.txt", 0, 7), "a.txt: ", "a.txt:0:7: "},
      {"a file only", in("a.txt", 0, 0), "a.txt: ", "a.txt:0:0: "},
      {"a cell after the place", in("a.txt", 3, 7, 12), "a.txt:3:7: cella 12: ", "a.txt:3:7: "},
      {"a cell without a file", in("", 0, 0, 0), "cella 0: ", ":0:0: "},
      {"nothing", in("", 0, 0), "", ":0:0: "},
  };
  for (const auto& c : casi) {
    EXPECT_EQ(luogo_diagnostica(c.d), c.compilatore) << c.nome;
    EXPECT_EQ(luogo_diagnostica(c.d, FormaLuogo::kRecord), c.record) << c.nome;
  }
}

// One diagnostic is changed step by step: a warning, then a fault whose code is still 0, then a
// fault with code 6. The middle step shows that no number is printed for code 0.
TEST(TipoECausa, AFaultNamesItsCodeWhenItHasOne) {
  Diagnostica d;
  d.id = "x";
  d.causa = "perché";
  EXPECT_EQ(tipo_e_causa(d), "avviso [x]: perché");
  d.errore = true;
  EXPECT_EQ(tipo_e_causa(d), "errore [x]: perché");
  d.codice = 6;
  EXPECT_EQ(tipo_e_causa(d), "errore 6 [x]: perché");
}

TEST(RigaDellaDiagnostica, TheLineInUtf8AndACaretUnderTheColumnOrTheCursor) {
  // The literals after \x85 and \xA6 are split because a hex escape takes in all the hex digits
  // that follow, and the b, c and d of the text are such digits. With cursore 3 and colonna 40 the
  // caret gets two spaces, not 39.
  struct {
    const char* nome;
    int riga, colonna, cursore;
    const char* testo;
    const char* atteso;
  } casi[] = {
      {"caret under the column", 2, 4, 0, "ab,cd", "\nab,cd\n   ^"},
      {"the cursor of a cut line wins", 2, 40, 3,
       "\x85"
       "bcd",
       "\n\xE2\x80\xA6"
       "bcd\n  ^"},
      {"tabs before the caret stay tabs", 2, 4, 0, "\ta\tb", "\n\ta\tb\n\t \t^"},
      {"code page text in UTF-8", 1, 1, 0, "citt\xE0", "\ncitt\xC3\xA0\n^"},
      {"a caret past the end", 1, 4, 0, "a", "\na\n   ^"},
      {"no line: nothing", 0, 4, 0, "a", ""},
      {"no column: nothing", 2, 0, 0, "a", ""},
  };
  for (const auto& c : casi) {
    // The file name plays no part in the result; line and column decide whether there is any
    // output.
    Diagnostica d = in("a.txt", c.riga, c.colonna);
    d.cursore = c.cursore;
    d.testo_riga = c.testo;
    EXPECT_EQ(riga_della_diagnostica(d), c.atteso) << c.nome;
  }
}

TEST(ErroreIn, IsAFaultWithItsCodeAndPlace) {
  const Diagnostica d = errore_in(15, "a.txt", 3, 7, "oltre", "riga");
  EXPECT_TRUE(d.errore);
  EXPECT_EQ(d.codice, 15);
  // Column 7 lies beyond the four letters of the line, so the caret stands after six spaces.
  EXPECT_EQ(luogo_diagnostica(d) + d.causa + riga_della_diagnostica(d), "a.txt:3:7: oltre\nriga\n      ^");
}

// The same three problems go through both listings, so that the text and the JSON can be compared
// part by part.
TEST(ElencoProblemi, EachProblemAtItsPlaceAndTheTotalsCountingRepeats) {
  Diagnostica guasto = errore_in(6, "a.txt", 2, 3, "occupata", "x,yz");
  guasto.id = "cella_occupata";
  // Column 0 suppresses the source line and the caret in the text. The JSON still gives testo_riga
  // as an empty string, since the line number is known.
  Diagnostica avviso = in("a.txt", 4, 0);
  avviso.id = "tabulazione";
  avviso.causa = "una tabulazione";
  avviso.conteggio = 3;
  // Without a line testo_riga becomes null in the JSON, and with code 0 so does codice.
  Diagnostica cella = in("", 0, 0, 9);
  cella.errore = true;
  cella.id = "guasto";
  // Characters with a meaning in HTML: the text listing prints them unchanged, the JSON escapes
  // them.
  cella.causa = "<&>";
  // The totals are 1 + 1 faults and 3 warnings, the latter from a single entry with conteggio 3.
  EXPECT_EQ(elenco_problemi({guasto, avviso, cella}),
            "a.txt:2:3: errore 6 [cella_occupata]: occupata\n"
            "x,yz\n"
            "  ^\n"
            "a.txt:4: avviso [tabulazione]: una tabulazione (3 volte in questa riga)\n"
            "cella 9: errore [guasto]: <&>\n"
            "2 errori, 3 avvisi\n");
  // An empty list still gets its summary line, and zero takes the plural.
  EXPECT_EQ(elenco_problemi({}), "0 errori, 0 avvisi\n");
  EXPECT_EQ(problemi_json({guasto, avviso, cella}),
            "{\"problemi\":["
            "{\"tipo\":\"errore\",\"id\":\"cella_occupata\",\"codice\":6,\"file\":\"a.txt\",\"riga\":2,"
            "\"colonna\":3,\"cella\":null,\"messaggio\":\"occupata\",\"testo_riga\":\"x,yz\"},"
            "{\"tipo\":\"avviso\",\"id\":\"tabulazione\",\"codice\":null,\"file\":\"a.txt\",\"riga\":4,"
            "\"colonna\":null,\"cella\":null,\"messaggio\":\"una tabulazione\",\"testo_riga\":\"\","
            "\"conteggio\":3},"
            "{\"tipo\":\"errore\",\"id\":\"guasto\",\"codice\":null,\"file\":null,\"riga\":null,"
            "\"colonna\":null,\"cella\":9,\"messaggio\":\"\\u003c\\u0026\\u003e\",\"testo_riga\":null}"
            "],\"errori\":2,\"avvisi\":3}");
}

}  // namespace
