// The identity's rules at the tool's doors: build, compile and check refuse
// an identity that breaks them with the rule's message, before anything is
// written, and check lists it as a fault at its line of identita.txt.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/nomi_file.h"
#include "platform/disk.h"
#include "testing/fixture.h"

using testing_support::CartellaTemporanea;
using testing_support::esegui_programma;
using testing_support::linea_minima;
using testing_support::treno_minimo;
using testing_support::Uscita;

namespace {

// Runs from "/" unless told otherwise, so the tests pass absolute paths; a relative or empty path
// only makes sense with |dove| given.
Uscita strumento(const std::vector<std::string>& argomenti, const std::string& dove = "/") {
  return esegui_programma(SCENARIO_TOOL_PATH, argomenti, dove);
}

/// A scenario folder of a 1000-metre route whose identita.txt is |identita|.
struct Scenario {
  explicit Scenario(const std::string& identita) {
    RealDisk disco;
    disco.Create(cartella.file("identita.txt"), identita);
    disco.Create(cartella.file("linea.txt"), "[generale]\nlunghezza percorso,    1000\n[curve]\n[fine]\n");
    disco.Create(cartella.file("treno.txt"), "[generale]\n[fine]\n");
    for (const char* documento : {"note.txt", "rallentamenti.txt", "scheda_treno.txt"})
      disco.Create(cartella.file(documento), "-\n");
  }
  CartellaTemporanea cartella;
};

std::string identita(const std::string& nome, const std::string& treno) {
  return "# identità\nnome_scenario = " + nome + "\nnumero_treno = " + treno + "\n";
}

/// Identities that identita.txt gives and the rules refuse, with the line
/// the refusal names and a piece of its message.
struct Rifiutata {
  std::string nome;
  std::string treno;
  int riga;
  std::string regola;
};
const std::vector<Rifiutata> kRifiutate = {
    {"Prova", "linea", 3, "non è un numero di treno"},  // its cell file would be the geometry's
    {"Prova", "-5", 3, "non è un numero di treno"},
    {"Prova", "abc", 3, "non è un numero di treno"},
    {"Prova", std::string(26, '1'), 3, "non è un numero di treno"},
    {"a\tb", "1", 2, "carattere di controllo U+0009"},
    {"a\x7F"
     "b",
     "1", 2, "carattere di controllo U+007F"},
    {"a\xFF"
     "b",
     "1", 2, "non è UTF-8 valido"},
    {"\xEF\xBB\xBFProva", "1", 2, "segno BOM"},
    {"a\"b", "1", 2, "che Windows non accetta"},
    {"a*b", "1", 2, "che Windows non accetta"},
    {"a|b", "1", 2, "che Windows non accetta"},
    {"CON.x", "1", 2, "dispositivo di Windows"},
    {std::string(220, 'n'), "871", 2, "è troppo lungo"},
};

TEST(IdentitaStrumento, BuildRefusesTheIdentityAtItsLineAndWritesNothing) {
  for (const Rifiutata& caso : kRifiutate) {
    Scenario sc(identita(caso.nome, caso.treno));
    CartellaTemporanea fuori;
    // The output folder does not exist yet. Listing its parent afterwards shows not only that no
    // file was written but also that the folder itself was not made.
    const std::string uscita = fuori.file("uscita");
    const Uscita u = strumento({"build", sc.cartella.path(), "-o", uscita});
    EXPECT_EQ(u.stato, 65) << caso.nome << ": " << u.err;
    EXPECT_NE(u.err.find(sc.cartella.file("identita.txt") + ":" + std::to_string(caso.riga) + ": "),
              std::string::npos)
        << u.err;
    EXPECT_NE(u.err.find(caso.regola), std::string::npos) << u.err;
    EXPECT_TRUE(fuori.elenco().empty()) << caso.nome;
  }
}

// For check a bad identity is a finding and not a failure to run: the report goes to standard
// output with status 2, while build stops with 65 and writes to standard error. With --json only
// the fault's code is looked for.
TEST(IdentitaStrumento, CheckListsTheIdentityAsAFaultAtItsLine) {
  for (const Rifiutata& caso : kRifiutate) {
    Scenario sc(identita(caso.nome, caso.treno));
    const Uscita testo = strumento({"check", sc.cartella.path()});
    EXPECT_EQ(testo.stato, 2) << caso.nome << ": " << testo.err;
    EXPECT_NE(testo.out.find(sc.cartella.file("identita.txt") + ":" + std::to_string(caso.riga) +
                             ": errore [identita_non_valida]: "),
              std::string::npos)
        << testo.out;
    EXPECT_NE(testo.out.find(caso.regola), std::string::npos) << testo.out;
    const Uscita json = strumento({"check", sc.cartella.path(), "--json"});
    EXPECT_EQ(json.stato, 2);
    EXPECT_NE(json.out.find("\"identita_non_valida\""), std::string::npos) << json.out;
  }
}

/// An identity given by options that the rules refuse: a usage fault, told
/// before any folder is made or touched.
TEST(IdentitaStrumento, AnIdentityGivenByOptionsIsRefusedBeforeAnythingIsWritten) {
  // The last case gives both options at once, 196 letters and a six-digit number, so that the
  // length rule is met with a long name and a long number together.
  const std::string lungo(220, 'n');
  struct {
    std::vector<std::string> opzioni;
    std::string regola;
  } casi[] = {
      {{"--scenario", lungo}, "è troppo lungo"},
      {{"--scenario", "CON.x"}, "dispositivo di Windows"},
      {{"--scenario", "a\tb"}, "carattere di controllo U+0009"},
      {{"--train", "linea"}, "non è un numero di treno"},
      {{"--scenario", lungo.substr(0, 196), "--train", "123456"}, "è troppo lungo"},
  };
  for (const auto& caso : casi) {
    // The identity in the folder is a good one, so the refusal can only come from the options that
    // take its place. That is why the status is 64, a usage fault, where a bad identita.txt gives
    // 65.
    Scenario sc(identita("Prova", "1"));
    CartellaTemporanea fuori;
    std::vector<std::string> build = {"build", sc.cartella.path(), "-o", fuori.file("uscita")};
    build.insert(build.end(), caso.opzioni.begin(), caso.opzioni.end());
    const Uscita b = strumento(build);
    EXPECT_EQ(b.stato, 64) << b.err;
    EXPECT_NE(b.err.find(caso.regola), std::string::npos) << b.err;

    RealDisk disco;
    disco.Create(fuori.file("Prova_linea.txt"), linea_minima(1000));
    disco.Create(fuori.file("Prova_1-.txt"), treno_minimo());
    // Taken after the two descriptions are in place, so that the comparison below sees just what
    // compile adds or removes.
    const std::vector<std::string> prima = fuori.elenco();
    for (const bool sul_posto : {false, true}) {
      // The case's options come after valid ones of the same name; the test counts on the later
      // value being the one that is judged.
      std::vector<std::string> compile = {"compile", fuori.path(), "--scenario", "Prova", "--train", "1"};
      compile.insert(compile.end(), caso.opzioni.begin(), caso.opzioni.end());
      // In-place compiling writes beside the descriptions, so both ways must refuse before they
      // touch this folder.
      if (sul_posto) compile.push_back("--in-place");
      const Uscita c = strumento(compile);
      EXPECT_EQ(c.stato, 64) << c.err;
      EXPECT_NE(c.err.find(caso.regola), std::string::npos) << c.err;
      EXPECT_EQ(fuori.elenco(), prima);
    }
  }
}

// An empty path could be taken for the current folder. The tool therefore runs inside |corrente|,
// whose listing would show any file dropped there, and "." in the compile arguments means that
// folder too.
TEST(IdentitaStrumento, AnEmptyOutputFolderIsRefused) {
  Scenario sc(identita("Prova", "1"));
  CartellaTemporanea corrente;
  RealDisk disco;
  disco.Create(corrente.file("Prova_linea.txt"), linea_minima(1000));
  disco.Create(corrente.file("Prova_1-.txt"), treno_minimo());
  const std::vector<std::string> prima = corrente.elenco();
  for (const std::vector<std::string>& argomenti :
       {std::vector<std::string>{"build", sc.cartella.path(), "-o", ""},
        std::vector<std::string>{"compile", ".", "--scenario", "Prova", "--train", "1", "-o", ""}}) {
    const Uscita u = strumento(argomenti, corrente.path());
    EXPECT_EQ(u.stato, 64) << argomenti[0] << ": " << u.err;
    EXPECT_NE(u.err.find("-o vuole una cartella"), std::string::npos) << u.err;
    EXPECT_EQ(corrente.elenco(), prima) << argomenti[0];
  }
}

TEST(IdentitaStrumento, BuildWritesUnderANameThatCMakeCarriesToo) {
  Scenario sc(identita("a;b", "5"));
  CartellaTemporanea uscita;
  const Uscita u = strumento({"build", sc.cartella.path(), "-o", uscita.path()});
  EXPECT_EQ(u.stato, 0) << u.err;
  EXPECT_EQ(uscita.elenco(),
            (std::vector<std::string>{"a;b_5.dat", "a;b_5.sim", "a;b_5_note.txt", "a;b_5_rallentamenti.txt",
                                      "a;b_5_scheda_treno.txt", "a;b_linea.dat"}));
}

TEST(IdentitaStrumento, ANameOutsideAsciiNamesTheFilesInUtf8AndStandsInTheCodePageInside) {
  Scenario sc(identita("Citt\xC3\xA0", "5"));
  CartellaTemporanea uscita;
  const Uscita u = strumento({"build", sc.cartella.path(), "-o", uscita.path()});
  ASSERT_EQ(u.stato, 0) << u.err;
  const std::string sim = RealDisk().Read(uscita.file("Citt\xC3\xA0_5.sim"));
  // Row 85's text: its length (2 bytes) and its code page bytes.
  EXPECT_NE(sim.find(std::string("\x05\x00"
                                 "Citt\xE0",
                                 7)),
            std::string::npos);
  EXPECT_EQ(sim.find("Citt\xC3\xA0"), std::string::npos);
}

}  // namespace
