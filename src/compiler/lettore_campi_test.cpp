/*
 * Checks how a text is cut into fields, how the fields become text or numbers, and how one line is
 * split into values. The tables pair an input with a string of read letters; leggi replays the
 * letters on one LettoreCampi, so each read starts where the one before stopped and a wrong cut
 * shifts the values after it. Reads that cannot give a value, because the number does not fit or
 * the input is used up, must throw ReadFailure. The later tests cover line numbers, the two
 * keyword tests and the columns found by valori_della_riga.
 */
#include "compiler/lettore_campi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "util/failure.h"

namespace {

/// Reads |input| with one read per letter of |letture| (T a text field,
/// N a 32-bit number, S a 16-bit number, B an 8-bit number) and returns what
/// each read gave, numbers written in decimal.
std::vector<std::string> leggi(const std::string& input, const std::string& letture, bool* fine = nullptr) {
  LettoreCampi campi(input);
  std::vector<std::string> valori;
  for (char lettura : letture) {
    // A letter outside these four reads nothing and adds no value, so a slip in a table shows up
    // as a list of the wrong length.
    switch (lettura) {
      case 'T':
        valori.push_back(campi.testo());
        break;
      case 'N':
        valori.push_back(std::to_string(campi.intero32("il numero")));
        break;
      case 'S':
        valori.push_back(std::to_string(campi.intero16("il numero")));
        break;
      case 'B':
        valori.push_back(std::to_string(campi.byte8("il numero")));
        break;
    }
  }
  // Taken after the last read, so a read that throws leaves the caller's flag as it was.
  if (fine != nullptr) *fine = campi.fine();
  return valori;
}

// letture and valori run in step, one value per letter. In the surplus case TNTTN reads the 2
// after "sfondo uno,  1" as text: the kind of read, not the line, decides what a field becomes.
struct Caso {
  const char* nome;
  std::string input;
  std::string letture;
  std::vector<std::string> valori;
  bool fine;  // the end of the file reached after the reads
};

// A comma or a line end closes a field, and blanks before the comma go with the number. For "5
// ,6 ," and a line with 7, NNNN gives 5, 6, 0 and 7: the comma after 6 opens a field that the line
// end closes empty.
TEST(LettoreCampi, ReadsFieldsByTheRulesOfTheDescriptions) {
  const Caso casi[] = {
      {"keyword and number",
       "lunghezza percorso,    316000\r\n",
       "TN",
       {"lunghezza percorso", "316000"},
       true},
      {"a record with fewer values takes them from the next line",
       "pendenza,  0\r\n  5\r\nx\r\n",
       "TNNT",
       {"pendenza", "0", "5", "x"},
       true},
      {"a surplus value is read as the next keyword field",
       "sfondo uno,  1,  2\r\nsfondo due,  3\r\n",
       "TNTTN",
       {"sfondo uno", "1", "2", "sfondo due", "3"},
       true},
      {"a quoted text may hold commas", "\"(A, B)\",  7\r\n", "TN", {"(A, B)", "7"}, true},
      {"a quoted text keeps its blanks", "  \"  a  \"  ,1\r\n", "TN", {"  a  ", "1"}, true},
      {"a quoted text may span lines", "\"a\r\nb\",2\r\n", "TN", {"a\r\nb", "2"}, true},
      {"unquoted: leading blanks skipped, trailing blanks trimmed",
       "   ( 1 )(D D)   \r\nx  ,  y\r\n",
       "TTT",
       {"( 1 )(D D)", "x", "y"},
       true},
      {"an unquoted text cannot hold a comma", "(A, B)\r\n", "TT", {"(A", "B)"}, true},
      {"a blank line is an empty field", "a\r\n\r\nb\r\n", "TTT", {"a", "", "b"}, true},
      {"blanks after the last comma of a line are an empty field",
       "x,   \r\ny\r\n",
       "TTT",
       {"x", "", "y"},
       true},
      {"numbers separated by blanks alone",
       "orologio,    15              19            30 \r\nsabbia,  300\r\n",
       "TNNNTN",
       {"orologio", "15", "19", "30", "sabbia", "300"},
       true},
      {"blanks, then one comma, after a number", "5   ,6 ,\r\n7\r\n", "NNNN", {"5", "6", "0", "7"}, true},
      {"empty fields read as 0",
       "indicatori_vmax,  5000,  110,  115,  120,  0,  ,  ,  ,  0\r\n",
       "TNNNNNNNNN",
       {"indicatori_vmax", "5000", "110", "115", "120", "0", "0", "0", "0", "0"},
       true},
      {"a text that is not a number reads as 0",
       "abbattimento,  218700,   AC\r\nx\r\n",
       "TNNT",
       {"abbattimento", "218700", "0", "x"},
       true},
      {"other texts that are not numbers",
       "12abc, -, ., --5, 1.2.3, 7\r\n",
       "NNNNNN",
       {"0", "0", "0", "0", "0", "7"},
       true},
      {"signs", "pendenza,  9800,   -3\r\n+4\r\n", "TNNN", {"pendenza", "9800", "-3", "4"}, true},
      {"a quoted number", "\"12\",  3\r\n", "NN", {"12", "3"}, true},
      {"line ends of LF alone", "a\nb\n", "TT", {"a", "b"}, true},
      {"the last field without a line end", "a\r\nb", "TT", {"a", "b"}, true},
      {"blanks after the last line leave an empty field", "a\r\n   ", "TT", {"a", ""}, true},
      {"the end is not reached before the last line end", "a\r\nb\r\n", "T", {"a"}, false},
      {"32-bit limits", "2147483647, -2147483648\r\n", "NN", {"2147483647", "-2147483648"}, true},
      {"16-bit limits", "32767, -32768\r\n", "SS", {"32767", "-32768"}, true},
      {"8-bit limits", "0, 255\r\n", "BB", {"0", "255"}, true},
  };
  for (const Caso& caso : casi) {
    bool fine = false;
    // The reads run inside this statement, so the flag is set before the next one compares it.
    EXPECT_EQ(leggi(caso.input, caso.letture, &fine), caso.valori) << caso.nome;
    EXPECT_EQ(fine, caso.fine) << caso.nome;
  }
}

TEST(LettoreCampi, FractionalNumbersRoundHalfToEven) {
  struct {
    const char* testo;
    int32_t atteso;
  } casi[] = {
      {"2.5", 2},  {"3.5", 4},   {"0.5", 0},    {"1.5", 2},     {"242.5", 242}, {"-2.5", -2},
      {"-0.5", 0}, {"-1.5", -2}, {"2.4999", 2}, {"2.50001", 3}, {"2.6", 3},     {"-0.6", -1},
      {"7.", 7},   {".5", 0},    {"5.0", 5},    {"0.49", 0},    {"12.75", 13},  {"-12.25", -12},
  };
  for (const auto& caso : casi) {
    LettoreCampi campi(std::string(caso.testo) + "\r\n");
    EXPECT_EQ(campi.intero32("il numero"), caso.atteso) << caso.testo;
  }
}

// Most values sit one step outside the range of their read. The fractions test the edge together
// with the rounding: 255.5 is a tie, its even neighbour is 256, and that no longer fits 0 to 255.
TEST(LettoreCampi, ANumberThatDoesNotFitItsMemberIsAReadingFailure) {
  struct {
    const char* testo;
    char lettura;
  } casi[] = {
      {"2147483648", 'N'}, {"-2147483649", 'N'}, {"99999999999999999999999", 'N'},
      {"32768", 'S'},      {"-32769", 'S'},      {"256", 'B'},
      {"-1", 'B'},         {"255.5", 'B'},       {"2147483647.5", 'N'},
  };
  for (const auto& caso : casi) {
    EXPECT_THROW(leggi(std::string(caso.testo) + "\r\n", std::string(1, caso.lettura)), ReadFailure)
        << caso.testo << " as " << caso.lettura;
  }
}

// The letters before the last use up the fields that exist: in "pendenza, 0" T and N take both,
// and the second N has nothing left. An unclosed quote runs on to the end of the input, so the
// comma inside it gives no second field.
TEST(LettoreCampi, ReadingPastTheEndIsAReadingFailure) {
  struct {
    const char* nome;
    std::string input;
    std::string letture;  // the last read goes past the end
  } casi[] = {
      {"an empty file, text", "", "T"},
      {"an empty file, number", "", "N"},
      {"after the last line end, text", "[fine]\r\n", "TT"},
      {"after the last line end, number", "pendenza, 0\r\n", "TNN"},
      {"after a last field without line end", "a,b", "TTT"},
      {"after an unterminated quote", "\"a, b\r\n", "TT"},
  };
  for (const auto& caso : casi) {
    EXPECT_THROW(leggi(caso.input, caso.letture), ReadFailure) << caso.nome;
  }
}

// fine() turns true with the read of the last field, without a further read that fails. A loop can
// therefore ask it before each read, and an empty input is at its end from the start.
TEST(LettoreCampi, EndOfFileIsReachedWithTheLastLineEnd) {
  LettoreCampi campi("[curve]\r\n[fine]\r\n");
  EXPECT_FALSE(campi.fine());
  EXPECT_EQ(campi.testo(), "[curve]");
  EXPECT_FALSE(campi.fine());
  EXPECT_EQ(campi.testo(), "[fine]");
  EXPECT_TRUE(campi.fine());

  LettoreCampi vuoto("");
  EXPECT_TRUE(vuoto.fine());
}

TEST(LettoreCampi, TellsTheLineOfTheLastField) {
  LettoreCampi campi("a,b\r\n\r\n  c\r\n\"d\r\ne\",f\r\n");
  const int attese[] = {1, 1, 2, 3, 4, 5};
  for (int attesa : attese) {
    campi.testo();
    EXPECT_EQ(campi.riga(), attesa);
  }
}

// The field comes first and the keyword second. Section headers must not pass for records:
// "[curve]" does not hold "curva". A longer word does match, as "curvad6" holds "curva".
TEST(Contiene, KeywordTestsAreSubstringTestsExactOrIgnoringCase) {
  struct {
    const char* campo;
    const char* parola;
    bool esatto, ignorando;
  } casi[] = {
      {"ripetizione segnali 9 codici", "segnali", true, true},
      {"Sfondo uno", "sfondo", false, true},
      {"LUNGHEZZA PERCORSO", "lunghezza", false, true},
      {"curvad6", "curva", true, true},
      {"[curve]", "curva", false, false},
      {"[pendenze]", "pendenza", false, false},
      {"[montagne]", "montagna", false, false},
      {"[cartelli]", "cartello", false, false},
      {"[indicazioni]", "indicat", false, false},
      {"-commento", "-", true, true},
      {"VELOCIT\xC0", "velocit\xE0", false, true},  // the code page's capitals
      {"", "x", false, false},
  };
  for (const auto& caso : casi) {
    EXPECT_EQ(contiene(caso.campo, caso.parola), caso.esatto) << caso.campo << " / " << caso.parola;
    EXPECT_EQ(contiene_ci(caso.campo, caso.parola), caso.ignorando) << caso.campo << " / " << caso.parola;
  }
}

/// The values of a line as "colonna:testo" words, the count beside them.
std::string mostra_valori(std::string_view riga, bool ultimo_testo) {
  std::string out;
  for (const ValoreDellaRiga& v : valori_della_riga(riga, 1, ultimo_testo))
    out += (out.empty() ? "" : " ") + std::to_string(v.colonna) + ":" + v.testo +
           (v.subito_dopo_virgola ? "<" : "") + (v.virgola_subito_dopo ? ">" : "");
  return out;
}

TEST(ValoriDellaRiga, CountsTheValuesAsTheReadingTakesThem) {
  struct {
    const char* riga;
    bool ultimo_testo;
    // Columns count from 1 over the whole line and the keyword is not a value: in "velocita,
    // 20164,    100" the comma is column 9 and 20164 starts at 13. Blanks part numbers, but "10 x"
    // stays one value. With ultimo_testo the closing text stays whole, so "2 3" is one value. An
    // empty value takes the column of the comma that closes it.
    const char* valori;  // "colonna:testo", < right after a comma, > a comma right after
  } casi[] = {
      {"velocita,   20164,    100", false, "13:20164> 23:100"},
      {"velocita,1,2,", false, "10:1<> 12:2<>"},
      {"velocita,1 ,  ", false, "10:1<"},
      {"velocita,", false, ""},
      {"velocita", false, ""},
      {"pendenza, 10 20  30", false, "11:10 14:20 18:30"},
      {"pendenza, 10 x", false, "11:10 x"},
      {"pendenza,1.5 2,3", false, "10:1.5< 14:2> 16:3<"},
      {"stazione, 1, \"A, B\" ", true, "11:1> 14:\"A, B\""},
      {"stazione, 1, 2 3", true, "11:1> 14:2 3"},
      {"stazione, 1 2, x", true, "11:1 13:2> 16:x"},
      {"cartello, , 5", false, "11:> 13:5"},
  };
  for (const auto& caso : casi) {
    EXPECT_EQ(mostra_valori(caso.riga, caso.ultimo_testo), caso.valori) << caso.riga;
    // The count and the list come from two functions, which must agree for the same line and flag.
    EXPECT_EQ(conta_valori_della_riga(caso.riga, 1, caso.ultimo_testo),
              valori_della_riga(caso.riga, 1, caso.ultimo_testo).size())
        << caso.riga;
  }
}

}  // namespace
