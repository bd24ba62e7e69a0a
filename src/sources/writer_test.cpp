/*
 * Checks the chain that turns a built-in text into a file: dividi_righe cuts it into lines,
 * ListaRighe holds them and gives the file's bytes, and the writers put those bytes in the
 * scenario's folder. The list tests work in memory, mostly through file_di. The writer tests use a
 * real temporary folder and read the files back, so line ends and code page are compared byte by
 * byte.
 */
#include "sources/writer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "sources/lista_righe.h"
#include "sources/sorgenti.h"
#include "testing/fixture.h"

using testing_support::CartellaTemporanea;

namespace {

/// The file's bytes for |righe| in a list.
std::string file_di(const std::vector<std::string_view>& righe) {
  auto lista = std::make_unique<ListaRighe>();
  lista->riempi(righe);
  return lista->testo_file();
}

/// A scenario "Prova", train "1", in |cartella| on the real disk.
struct Scrittura {
  explicit Scrittura(const CartellaTemporanea& cartella) : s("Prova", "1", cartella.path(), &disco) {}
  // Declared before s, which is built with its address: members are built in this order and
  // destroyed in reverse.
  RealDisk disco;
  ContestoEsecuzione s;
};

TEST(ListaRighe, WritesEveryLineUpToTheEndLineWithCrLf) {
  // The end line counts only when a whole line matches it exactly. The list "a", end line, "b"
  // gives "a\r\n", while an extra blank, another letter case or a longer line is written like the
  // rest.
  struct {
    const char* nome;
    std::vector<std::string_view> righe;
    std::string file;
  } casi[] = {
      {"two lines", {"a", "b"}, "a\r\nb\r\n"},
      {"no line", {}, ""},
      {"blank lines and leading blanks are kept", {"", "   x  ", "", ""}, "\r\n   x  \r\n\r\n\r\n"},
      {"a line equal to the end line ends the output", {"a", "riferimento fine del file", "b"}, "a\r\n"},
      {"an extra blank is another line",
       {"riferimento fine del file ", "b"},
       "riferimento fine del file \r\nb\r\n"},
      {"letter case counts", {"Riferimento fine del file"}, "Riferimento fine del file\r\n"},
      {"a line that contains the end line",
       {"x riferimento fine del file"},
       "x riferimento fine del file\r\n"},
      {"the description's last line", {"[fine]"}, "[fine]\r\n"},
      {"characters of the code page are one byte each",
       {"\xC3\xA0 \xC2\xBD \xC2\xB0 \xC3\x98 \xC3\xA8 \xC3\xB2 \xC3\xB9"},  // à ½ ° Ø è ò ù
       "\xE0 \xBD \xB0 \xD8 \xE8 \xF2 \xF9\r\n"},
      {"the euro sign", {"\xE2\x82\xAC"}, "\x80\r\n"},
  };
  for (const auto& caso : casi) EXPECT_EQ(file_di(caso.righe), caso.file) << caso.nome;
}

TEST(ListaRighe, HoldsAThousandLinesBeforeItsEndLine) {
  // The 1001 slots take 1000 lines and the end line, so the first 1000 texts fit and all 1001 do
  // not. The views point into testi, which has to outlive them.
  std::vector<std::string> testi(1001);
  for (size_t i = 0; i < testi.size(); ++i) testi[i] = "riga " + std::to_string(i);
  std::vector<std::string_view> mille(testi.begin(), testi.begin() + 1000);
  const std::string file = file_di(mille);
  EXPECT_EQ(file.substr(file.size() - 10), "riga 999\r\n");
  size_t righe = 0;
  for (size_t p = file.find("\r\n"); p != std::string::npos; p = file.find("\r\n", p + 2)) ++righe;
  EXPECT_EQ(righe, 1000u);

  std::vector<std::string_view> troppe(testi.begin(), testi.end());
  auto lista = std::make_unique<ListaRighe>();
  EXPECT_THROW(lista->riempi(troppe), std::length_error);
}

TEST(ListaRighe, NeverReadsPastItsLastSlot) {
  // A list whose end line has been overwritten: every slot is written, and
  // nothing after them.
  auto lista = std::make_unique<ListaRighe>();
  std::vector<std::string_view> mille(1000, "x");
  // This puts the end line in slot 1000, the last. Once it is overwritten, only the array's bound
  // can stop testo_file.
  lista->riempi(mille);
  (*lista)[1000] = "ultima";
  const std::string file = lista->testo_file();
  // "x" with CR LF is 3 bytes, "ultima" with CR LF is 8: 3008 in all.
  EXPECT_EQ(file.size(), 1000u * 3 + 8);
  EXPECT_EQ(file.substr(file.size() - 8), "ultima\r\n");
}

TEST(ListaRighe, RefusesACharacterOutsideTheCodePage) {
  EXPECT_THROW(file_di({"\xC4\x80"}), std::invalid_argument);  // U+0100
}

TEST(DividiRighe, SplitsTheBuiltInTextIntoLines) {
  // A line feed ends a line and does not separate two: "a\n" is one line, "a\n\n" two, and the
  // empty text has none.
  struct {
    std::string_view testo;
    std::vector<std::string_view> righe;
  } casi[] = {
      {"a\r\nb\n\nc", {"a", "b", "", "c"}},
      {"a\n", {"a"}},
      {"a\n\n", {"a", ""}},
      {"", {}},
      {"\n", {""}},
      {"  x \r\n", {"  x "}},
  };
  for (const auto& caso : casi) EXPECT_EQ(dividi_righe(caso.testo), caso.righe) << caso.testo;
}

TEST(Writer, ReplacesALongerEarlierFileWhole) {
  CartellaTemporanea cartella;
  Scrittura w(cartella);
  const std::string path = cartella.file("Prova_linea.txt");
  // The new file has only 20 bytes, so any old bytes left after them would show in the comparison.
  w.disco.Create(path, std::string(100000, 'z'));
  scrivi_lista(w.s, "Prova_linea.txt", "[generale]\n[fine]\n");
  EXPECT_EQ(w.disco.Read(path), "[generale]\r\n[fine]\r\n");
}

TEST(Writer, WritesTheFiveSourcesUnderTheirNamesInAnEmptyFolder) {
  CartellaTemporanea cartella;
  Scrittura w(cartella);
  scrivi_sorgenti(w.s);
  // elenco sorts by byte value, which puts "-" before "_". The whole folder is compared, so a
  // leftover temporary file fails the test too.
  EXPECT_EQ(cartella.elenco(),
            (std::vector<std::string>{"Prova_1-.txt", "Prova_1_note.txt", "Prova_1_rallentamenti.txt",
                                      "Prova_1_scheda_treno.txt", "Prova_linea.txt"}));
  struct {
    const char* nome;
    std::string_view sorgente;
    bool descrizione;
  } files[] = {
      {"Prova_linea.txt", sorgenti::linea(), true},
      {"Prova_1-.txt", sorgenti::treno(), true},
      {"Prova_1_note.txt", sorgenti::note(), false},
      {"Prova_1_rallentamenti.txt", sorgenti::rallentamenti(), false},
      {"Prova_1_scheda_treno.txt", sorgenti::scheda(), false},
  };
  for (const auto& f : files) {
    const std::string bytes = w.disco.Read(cartella.file(f.nome));
    // The source's lines, each ended by CR LF, in the code page.
    std::string atteso;
    // Gives the same line ends whatever the source uses: "\r" is dropped and written again before
    // each "\n", so "a\nb" and "a\r\nb" both become "a\r\nb".
    for (char c : codepage::FromUtf8(f.sorgente)) {
      if (c == '\r') continue;
      if (c == '\n') atteso += '\r';
      atteso += c;
    }
    if (!atteso.empty() && atteso.back() != '\n') atteso += "\r\n";
    EXPECT_EQ(bytes, atteso) << f.nome;
    EXPECT_EQ(bytes.find("riferimento fine del file"), std::string::npos) << f.nome;
    if (f.descrizione) {
      // Ends the test on a shorter file, where size() - 8 would wrap around and substr would
      // throw.
      ASSERT_GE(bytes.size(), 8u) << f.nome;
      EXPECT_EQ(bytes.substr(bytes.size() - 8), "[fine]\r\n") << f.nome;
    }
  }
}

TEST(Writer, TheBuiltInScenarioKeepsEveryLineOfItsLists) {
  if (std::string(sorgenti::kNomeScenario) != "Borgoalto_Valsecca" ||
      std::string(sorgenti::kNumeroTreno) != "871")
    GTEST_SKIP() << "the build carries another scenario";
  CartellaTemporanea cartella;
  RealDisk disco;
  Scenario s(sorgenti::kNomeScenario, sorgenti::kNumeroTreno, cartella.path(), &disco);
  scrivi_sorgenti(s);
  struct {
    std::string nome;
    size_t righe;
  } files[] = {{s.nome_linea(), 453},
               {s.nome_treno(), 764},
               {s.nome_note(), 37},
               {s.nome_rallentamenti(), 47},
               {s.nome_scheda(), 204}};
  for (const auto& f : files) {
    const std::string bytes = disco.Read(cartella.file(f.nome));
    size_t righe = 0;
    for (size_t p = bytes.find("\r\n"); p != std::string::npos; p = bytes.find("\r\n", p + 2)) ++righe;
    EXPECT_EQ(righe, f.righe) << f.nome;
    EXPECT_EQ(bytes.find('\n'), bytes.find("\r\n") + 1) << f.nome;
  }
  // The train sheet ends with five blank lines.
  const std::string scheda = disco.Read(cartella.file(s.nome_scheda()));
  // Thirteen bytes: "|" with its CR LF makes 3, and the five blank lines make 2 each.
  EXPECT_EQ(scheda.substr(scheda.size() - 13), "|\r\n\r\n\r\n\r\n\r\n\r\n");
}

}  // namespace
