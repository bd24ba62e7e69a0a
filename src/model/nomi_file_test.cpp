#include "model/nomi_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/disk.h"
#include "testing/fixture.h"

using testing_support::CartellaTemporanea;
using testing_support::esegui_programma;
using testing_support::Uscita;

namespace {

/// One identity and what the rules say of it: "" when it is accepted, else
/// a piece of the message that names the rule it breaks.
struct CasoIdentita {
  std::string nome;
  std::string treno;
  std::string regola;
};

const std::string kLunghezzaMassima = std::string(198, 'n');  // with a 3-digit train

const std::vector<CasoIdentita> kCasi = {
    // The identities of scenarios/ and of the regression cases.
    {"Borgoalto_Valsecca", "871", ""},
    {"Pratorosso_Colleverde", "12", ""},
    {"Vito_Colle_Vito_Ponte_Colle", "99685", ""},
    {"Prova", "1", ""},
    // What Windows and POSIX both accept, and the code page holds.
    {"a;b", "1", ""},
    {"x..y", "1", ""},
    {"Citt\xC3\xA0 alta", "1", ""},
    {"abc$def, 100% [x] {y} & 'z' ~!@^+=`", "1", ""},
    {"con", "1", ""},  // con_1-.txt is no device
    {"prezzo_\xE2\x82\xAC", "1", ""},
    {kLunghezzaMassima, "871", ""},
    {"Prova", "000123", ""},
    // The characters.
    {"", "1", "è vuoto"},
    {"a\tb", "1", "carattere di controllo U+0009"},
    {"a\nb", "1", "carattere di controllo U+000A"},
    {"a\x7F"
     "b",
     "1", "carattere di controllo U+007F"},
    {"a\xC2\x85"
     "b",
     "1", "carattere di controllo U+0085"},
    {"a\"b", "1", "che Windows non accetta"},
    {"a*b", "1", "che Windows non accetta"},
    {"a?b", "1", "che Windows non accetta"},
    {"a|b", "1", "che Windows non accetta"},
    {"a<b", "1", "che Windows non accetta"},
    {"a>b", "1", "che Windows non accetta"},
    {"a:b", "1", "che Windows non accetta"},
    {"a/b", "1", "che Windows non accetta"},
    {"a\\b", "1", "che Windows non accetta"},
    {"../Prova", "1", "che Windows non accetta"},
    {"a#b", "1", "comincia un commento"},
    {"a\xFF"
     "b",
     "1", "il byte 0xFF non è UTF-8 valido"},
    {"a\xC3", "1", "il byte 0xC3 non è UTF-8 valido"},
    {"a\xC0\xAF", "1", "il byte 0xC0 non è UTF-8 valido"},  // an overlong "/"
    {"\xEF\xBB\xBFProva", "1", "segno BOM"},
    {"\xC4\x80ngolo", "1", "U+0100"},
    {"Prova.", "1", "finisce con uno spazio o un punto"},
    {"Prova ", "1", "finisce con uno spazio o un punto"},
    {"..", "1", "comincia con un punto"},
    {" Prova", "1", "comincia con uno spazio"},
    {".compila.x", "1", "comincia con un punto"},
    // Windows device names, also before an extension.
    {"CON.x", "1", "nome di un dispositivo di Windows"},
    {"nul.tar", "1", "nome di un dispositivo di Windows"},
    {"Com7.a", "1", "nome di un dispositivo di Windows"},
    {"LPT\xC2\xB9.a", "1", "nome di un dispositivo di Windows"},
    {"AUX .a", "1", "nome di un dispositivo di Windows"},
    // The length: room for the longest name and its temporary file's.
    {kLunghezzaMassima + "n", "871", "è troppo lungo: con numero_treno \"871\" ha al più 198 byte"},
    {std::string(220, 'n'), "871", "è troppo lungo"},
    // The train number.
    {"Prova", "-5", "non è un numero di treno"},
    {"Prova", "abc", "non è un numero di treno"},
    {"Prova", "linea", "non è un numero di treno"},
    {"Prova", std::string(26, '9'), "non è un numero di treno"},
    {"Prova", "1234567", "non è un numero di treno"},
    {"Prova", "", "non è un numero di treno"},
    {"Prova", "1 2", "non è un numero di treno"},
};

TEST(NomiFile, EveryNameOfARunComesFromTheOneTable) {
  EXPECT_EQ(
      nomi_file("Borgoalto_Valsecca", "871"),
      (std::vector<std::string>{"Borgoalto_Valsecca_linea.txt", "Borgoalto_Valsecca_871-.txt",
                                "Borgoalto_Valsecca_871_note.txt", "Borgoalto_Valsecca_871_rallentamenti.txt",
                                "Borgoalto_Valsecca_871_scheda_treno.txt", "Borgoalto_Valsecca_linea.dat",
                                "Borgoalto_Valsecca_871.sim", "Borgoalto_Valsecca_871.dat"}));
}

TEST(NomiFile, ANameTellsItsFileAndWhatComesBeforeTheEnd) {
  struct {
    const char* nome;
    bool e_file;
    FileScenario file;
    const char* prefisso;
  } casi[] = {
      {"Borgo_linea.txt", true, FileScenario::kLinea, "Borgo"},
      {"Borgo_871-.txt", true, FileScenario::kTreno, "Borgo_871"},
      {"Borgo_871_note.txt", true, FileScenario::kNote, "Borgo_871"},
      {"Borgo_871_rallentamenti.txt", true, FileScenario::kRallentamenti, "Borgo_871"},
      {"Borgo_871_scheda_treno.txt", true, FileScenario::kScheda, "Borgo_871"},
      {"Borgo_linea.dat", true, FileScenario::kGeometria, "Borgo"},
      {"Borgo_871.sim", true, FileScenario::kStazioni, "Borgo_871"},
      {"Borgo_871.dat", true, FileScenario::kCelle, "Borgo_871"},
      {"x.dat", true, FileScenario::kCelle, "x"},
      {".dat", true, FileScenario::kCelle, ""},
      {"linea.txt", false, FileScenario::kLinea, ""},
      {"Borgo_871.txt", false, FileScenario::kLinea, ""},
      {"Borgo_871.sim.bak", false, FileScenario::kLinea, ""},
  };
  for (const auto& c : casi) {
    FileScenario file = FileScenario::kLinea;
    std::string prefisso = "?";
    EXPECT_EQ(file_dal_nome(c.nome, &file, &prefisso), c.e_file) << c.nome;
    if (!c.e_file) continue;
    EXPECT_EQ(file, c.file) << c.nome;
    EXPECT_EQ(prefisso, c.prefisso) << c.nome;
  }
  // Every name the table builds is told back as its own file.
  for (const VoceNomeFile& voce : kNomiFile) {
    FileScenario file = FileScenario::kLinea;
    std::string prefisso;
    ASSERT_TRUE(file_dal_nome(nome_file(voce.file, "A_b", "12"), &file, &prefisso));
    EXPECT_EQ(file, voce.file);
    EXPECT_EQ(prefisso, voce.con_treno ? "A_b_12" : "A_b");
    EXPECT_STREQ(coda_nome_file(voce.file), voce.coda);
  }
}

TEST(NomiFile, AnIdentityIsAcceptedOrRefusedByTheRuleItBreaks) {
  for (const CasoIdentita& caso : kCasi) {
    const std::string regola = regola_identita(caso.nome, caso.treno);
    if (caso.regola.empty()) {
      EXPECT_EQ(regola, "") << caso.nome << " / " << caso.treno;
    } else {
      EXPECT_NE(regola.find(caso.regola), std::string::npos)
          << caso.nome << " / " << caso.treno << ": " << regola;
    }
  }
}

TEST(NomiFile, AMessageShowsWhatCannotBeSeen) {
  EXPECT_NE(regola_identita("a\tb", "1").find("nome_scenario \"a\\x09b\""), std::string::npos);
  EXPECT_NE(regola_identita("\xEF\xBB\xBFP", "1").find("\"<U+FEFF>P\""), std::string::npos);
  EXPECT_NE(regola_identita("a\xFF", "1").find("\"a\\xFF\""), std::string::npos);
}

TEST(NomiFile, TwoNamesThatWindowsTakesForOneAreFound) {
  // A train number "linea" would put the track cell file on the geometry's.
  EXPECT_NE(nomi_uguali(nomi_file("NOME", "linea")).find("NOME_linea.dat"), std::string::npos);
  EXPECT_NE(nomi_uguali({"A_1.dat", "b", "a_1.DAT"}), "");
  EXPECT_NE(nomi_uguali({"\xC3\x80_1.sim", "\xC3\xA0_1.sim"}), "");  // À and à
  EXPECT_EQ(nomi_uguali({"A_1.dat", "A_1.sim", "A_2.dat"}), "");
  for (const CasoIdentita& caso : kCasi)
    if (caso.regola.empty()) {
      EXPECT_EQ(nomi_uguali(nomi_file(caso.nome, caso.treno)), "") << caso.nome;
    }
}

TEST(NomiFile, TheTemporaryFilesNameFitsTheRoomLeftForIt) {
  const std::string nome = nomi_file(kLunghezzaMassima, "871")[3];
  const std::string massimo = std::to_string(UINT32_MAX);
  const std::string temporaneo = TempName(nome, massimo + "-" + massimo);
  EXPECT_LE(temporaneo.size(), nome.size() + kAggiuntaTemporaneo);
  EXPECT_LE(temporaneo.size(), kByteMassimiNome);
}

/// What the configuration makes of an identity: the outcome of
/// cmake/identita.cmake run on |cartella| with the overrides |nome| and
/// |treno|, as CMakeLists.txt runs it.
struct Configurazione {
  bool accettata = false;
  std::string messaggio;            // CMake's error text, blanks and line ends made one blank
  std::vector<std::string> valori;  // the two values CMake holds
  std::string sorgente;             // the C++ definitions written
};

std::string spazi_uniti(const std::string& testo) {
  std::string uscita;
  for (char c : testo) {
    const bool spazio = c == ' ' || c == '\n' || c == '\r';
    if (spazio && (uscita.empty() || uscita.back() == ' ')) continue;
    uscita += spazio ? ' ' : c;
  }
  return uscita;
}

Configurazione configura(const CartellaTemporanea& cartella, const std::string& nome,
                         const std::string& treno) {
  const Uscita u =
      esegui_programma(CMAKE_COMMAND_PATH,
                       {"-DIDENTITA_PROGRAMMA=" IDENTITA_BUILD_PATH, "-DDIR=" + cartella.path(),
                        "-DNOME=" + nome, "-DTRENO=" + treno, "-DSORGENTE=" + cartella.file("s.inc"),
                        "-DVALORI=" + cartella.file("v.txt"), "-P", IDENTITA_PROVA_CMAKE},
                       "/");
  Configurazione c;
  c.accettata = u.stato == 0;
  c.messaggio = spazi_uniti(u.err);
  RealDisk disco;
  if (!c.accettata) return c;
  const std::string valori = disco.Read(cartella.file("v.txt"));
  const size_t a_capo = valori.find('\n');
  c.valori = {valori.substr(0, a_capo), valori.substr(a_capo + 1, valori.size() - a_capo - 2)};
  c.sorgente = disco.Read(cartella.file("s.inc"));
  disco.Remove(cartella.file("v.txt"));
  disco.Remove(cartella.file("s.inc"));
  return c;
}

/// The bytes of a C++ string literal of octal escapes and plain characters.
std::string letterale_decodificato(const std::string& sorgente, const std::string& nome) {
  const size_t inizio = sorgente.find(nome + "[] = \"");
  std::string valore;
  for (size_t i = inizio + nome.size() + 6; i < sorgente.size() && sorgente[i] != '"'; ++i) {
    if (sorgente[i] != '\\') {
      valore += sorgente[i];
      continue;
    }
    valore += static_cast<char>(std::stoi(sorgente.substr(i + 1, 3), nullptr, 8));
    i += 3;
  }
  return valore;
}

/// Feeds every identity of the table to the configuration, from identita.txt
/// and from SCENARIO_NOME and SCENARIO_TRENO, and expects what the programs'
/// rule says: the same identity accepted, or refused with the same message.
TEST(NomiFile, TheConfigurationKeepsTheSameRules) {
  CartellaTemporanea cartella;
  RealDisk disco;
  for (const CasoIdentita& caso : kCasi) {
    const std::string regola = regola_identita(caso.nome, caso.treno);
    ASSERT_EQ(regola.empty(), caso.regola.empty()) << caso.nome;
    // identita.txt leaves out the blanks around a value and what follows "#".
    auto si_scrive = [](const std::string& v) {
      return !v.empty() && v.find_first_of("\n#") == std::string::npos && v.front() != ' ' && v.back() != ' ';
    };
    const bool in_file = si_scrive(caso.nome) && si_scrive(caso.treno);
    if (in_file) {
      disco.Create(cartella.file("identita.txt"),
                   "nome_scenario = " + caso.nome + "\nnumero_treno = " + caso.treno + "\n");
    } else if (disco.Exists(cartella.file("identita.txt"))) {
      disco.Remove(cartella.file("identita.txt"));
    }
    for (const bool da_opzioni : {false, true}) {
      if (!da_opzioni && !in_file) continue;
      // An empty value overrides nothing; CMake's -D drops a value's blanks at
      // its end, as identita.txt does.
      if (da_opzioni && (caso.nome.empty() || caso.treno.empty() || caso.nome.back() == ' ')) continue;
      const Configurazione c =
          da_opzioni ? configura(cartella, caso.nome, caso.treno) : configura(cartella, "", "");
      const std::string come = caso.nome + " / " + caso.treno + (da_opzioni ? " (options)" : "");
      EXPECT_EQ(c.accettata, regola.empty()) << come << ": " << c.messaggio;
      if (!regola.empty()) {
        EXPECT_NE(c.messaggio.find(spazi_uniti(regola)), std::string::npos) << come << ": " << c.messaggio;
        continue;
      }
      EXPECT_EQ(c.valori, (std::vector<std::string>{caso.nome, caso.treno})) << come;
      EXPECT_EQ(letterale_decodificato(c.sorgente, "kNomeScenario"), caso.nome) << come;
      EXPECT_EQ(letterale_decodificato(c.sorgente, "kNumeroTreno"), caso.treno) << come;
    }
  }
}

}  // namespace
