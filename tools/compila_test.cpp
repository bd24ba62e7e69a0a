// scenario-tool compile, build and the program's own arguments, run as
// processes of their own, as an author runs them.

#include "tools/compila.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/disk.h"
#include "tools/cartella_scenario.h"
#include "testing/fixture.h"

using testing_support::CartellaTemporanea;
using testing_support::esegui_programma;
using testing_support::linea_minima;
using testing_support::righe;
using testing_support::treno_minimo;
using testing_support::Uscita;

namespace fs = std::filesystem;

namespace {

// Runs the built programs as child processes on temporary folders and checks the exit status, the
// two output streams and the files left behind; the identity file's test alone calls the library
// directly. Esecuzione and CartellaScenario each prepare one kind of input folder, the run's
// descriptions or the author's UTF-8 files. Folder contents are read into maps before and after a
// run, and Uguali compares them byte for byte. The tools are mostly started from "/", so a file
// written relative to the working directory would not land in the folders under test.
Uscita strumento(const std::vector<std::string>& argomenti) {
  return esegui_programma(SCENARIO_TOOL_PATH, argomenti, "/");
}

/// Every file of a folder with its bytes.
using Contenuto = std::map<std::string, std::string>;
// The map sorts by name, so the order in which elenco lists the files plays no part in a
// comparison.
Contenuto contenuto(const CartellaTemporanea& cartella) {
  Contenuto file;
  RealDisk disco;
  for (const std::string& nome : cartella.elenco()) file[nome] = disco.Read(cartella.file(nome));
  return file;
}

/// Whether two folders hold the same names with the same bytes; the names
/// that differ when they do not (the bytes are too long to show).
::testing::AssertionResult Uguali(const Contenuto& a, const Contenuto& b) {
  // Differences pile up here and an empty text means equal. With x and y in a, and a changed y and
  // a new z in b, it reads " x (only in the first) y (other bytes) z (only in the second)".
  std::string diversi;
  for (const auto& [nome, bytes] : a) {
    const auto altro = b.find(nome);
    if (altro == b.end()) diversi += " " + nome + " (only in the first)";
    else if (altro->second != bytes) diversi += " " + nome + " (other bytes)";
  }
  // The pass above walks a alone and can't see names that only b has. Shared names have been
  // compared by then, so presence is enough.
  for (const auto& voce : b)
    if (a.count(voce.first) == 0) diversi += " " + voce.first + " (only in the second)";
  if (diversi.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the folders differ:" << diversi;
}

/// The compiled files of a folder.
Contenuto compilati(Contenuto file) {
  // The header has no increment because erase invalidates the current iterator and returns the
  // next one; the body picks which way to advance.
  for (auto i = file.begin(); i != file.end();) {
    const std::string& n = i->first;
    // The size test keeps n.size() - 4 from wrapping around on short names. Prova_linea.dat and
    // Prova_1.sim pass, Prova_1-.txt is dropped.
    const bool compilato = n.size() > 4 && (n.compare(n.size() - 4, 4, ".dat") == 0 ||
                                            n.compare(n.size() - 4, 4, ".sim") == 0);
    i = compilato ? std::next(i) : file.erase(i);
  }
  return file;
}

/// A run folder with the two descriptions of "Prova", train "1".
struct Esecuzione {
  // The members are built before this body runs, so the folder already exists when the files go
  // in.
  Esecuzione(const std::string& linea, const std::string& treno = treno_minimo()) {
    disco.Create(cartella.file("Prova_linea.txt"), linea);
    disco.Create(cartella.file("Prova_1-.txt"), treno);
  }
  CartellaTemporanea cartella;
  RealDisk disco;
};

// These select the pair of files that Esecuzione writes; its file names and these values must
// change together.
const std::vector<std::string> kProva = {"--scenario", "Prova", "--train", "1"};

// The first list is taken by value, so it is extended as a copy and kProva stays as it is for the
// next test.
std::vector<std::string> con(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

/// A scenario folder as authors keep it: UTF-8 with LF, and identita.txt.
struct CartellaScenario {
  // The identity is fixed here, which is why the build tests expect output names such as
  // Prova_1.dat without passing --scenario or --train.
  explicit CartellaScenario(const std::map<std::string, std::string>& file) {
    RealDisk disco;
    disco.Create(cartella.file("identita.txt"), "nome_scenario = Prova\nnumero_treno = 1\n");
    for (const auto& [nome, testo] : file) disco.Create(cartella.file(nome), testo);
  }
  CartellaTemporanea cartella;
};

/// The lines joined as an author writes them: each ended by LF.
std::string righe_lf(const std::vector<std::string>& linee) {
  std::string out;
  for (const std::string& l : linee) out += l + "\n";
  return out;
}

std::map<std::string, std::string> scenario_minimo(const std::vector<std::string>& linea = {},
                                                   const std::vector<std::string>& treno = {}) {
  std::vector<std::string> l = {"[generale]", "lunghezza percorso,    1000", "[curve]"};
  l.insert(l.end(), linea.begin(), linea.end());
  l.push_back("[fine]");
  std::vector<std::string> t = {"[generale]"};
  t.insert(t.end(), treno.begin(), treno.end());
  t.push_back("[fine]");
  return {{"linea.txt", righe_lf(l)},   {"treno.txt", righe_lf(t)}, {"note.txt", "note\n"},
          {"rallentamenti.txt", "-\n"}, {"scheda_treno.txt", "scheda\n"}};
}

TEST(Compile, KeepsTheAuthorsDescriptionsAndWritesWhatTheRunWrites) {
  for (const std::string& linea :
       {linea_minima(1000), linea_minima(1000, {"cartello_indicatore,  500,  (A)",
                                                "indicatori_vmax,  500,  60,  60,  60,  0,  60,  60,  60,  0"})}) {
    // Two folders with the same input, because the in-place run may delete its descriptions and
    // would leave nothing for the other run to read.
    Esecuzione copie(linea), sul_posto(linea);
    const auto prima = contenuto(copie.cartella);
    const Uscita a = strumento(con({"compile", copie.cartella.path(), "--json"}, kProva));
    const Uscita b = strumento(con({"compile", sul_posto.cartella.path(), "--json", "--in-place"}, kProva));
    EXPECT_EQ(a.stato, b.stato) << a.err;
    // The comparison stops before "file", whose path would lie in a different folder for each run.
    // Without that key find gives npos, and substr then keeps the whole output.
    EXPECT_EQ(a.out.substr(0, a.out.find(",\"file\"")), b.out.substr(0, b.out.find(",\"file\"")));
    const Contenuto dopo = contenuto(copie.cartella);
    // at throws when a name is gone, so a deleted description fails the test just as a changed one
    // does.
    for (const auto& [nome, bytes] : prima) EXPECT_TRUE(dopo.at(nome) == bytes) << nome << " changed";
    EXPECT_TRUE(Uguali(compilati(dopo), compilati(contenuto(sul_posto.cartella))));
    // Two empty sets would also be equal; the count rules that out.
    EXPECT_EQ(compilati(dopo).size(), 3u);
  }
}

TEST(Compile, IntoAnotherFolderLeavesTheFolderAsItWasAndNamesTheAuthorsFile) {
  Esecuzione e(linea_minima(1000, {"pendenza,  7901,  1"}));
  CartellaTemporanea uscita;
  const auto prima = contenuto(e.cartella);
  const std::string dentro = uscita.file("nuova");  // made when missing
  const Uscita u = strumento(con({"compile", e.cartella.path(), "-o", dentro}, kProva));
  EXPECT_EQ(u.stato, 2);
  EXPECT_TRUE(Uguali(contenuto(e.cartella), prima));
  // Status 2 goes with a registered error, not with missing output: the compiled file must be
  // there, while the description must not be carried into the output folder.
  EXPECT_EQ(fs::exists(fs::path(dentro) / "Prova_1.dat"), true);
  EXPECT_EQ(fs::exists(fs::path(dentro) / "Prova_linea.txt"), false);
  // Column 12 is where 7901 starts, after the nine characters of "pendenza," and two blanks. rfind
  // from position 0 matches only at the start, so the message must open with the path in the
  // author's folder.
  EXPECT_EQ(u.err.rfind(e.cartella.file("Prova_linea.txt") + ":11:12: errore 15: ", 0), 0u) << u.err;
}

// With both flags false the folder itself is the path given. come_file needs at least one entry in
// file, since the test takes the first.
struct CasoCartella {
  const char* nome;
  std::vector<std::string> file;  // the files made in the folder
  bool come_file;                 // the path given is a file in it
  bool mancante;                  // the path given does not exist
  int stato;
  const char* messaggio;
};

TEST(Compile, EachFolderThatCannotBeCompiledSaysWhyWithItsOwnStatus) {
  const CasoCartella casi[] = {
      {"missing folder", {}, false, true, kEsitoMancante, "non esiste"},
      {"a file given as the folder", {"x"}, true, false, kEsitoUso, "è un file, non una cartella"},
      {"an empty folder", {}, false, false, kEsitoDati, "è vuota"},
      {"other files only", {"note.txt"}, false, false, kEsitoDati, "non ci sono Prova_linea.txt"},
      {"the line description only", {"Prova_linea.txt"}, false, false, kEsitoMancante,
       "ma manca Prova_1-.txt"},
      {"the train description only", {"Prova_1-.txt"}, false, false, kEsitoMancante,
       "ma manca Prova_linea.txt"},
  };
  for (const CasoCartella& caso : casi) {
    CartellaTemporanea cartella;
    RealDisk disco;
    for (const std::string& f : caso.file) disco.Create(cartella.file(f), "x");
    // The missing path is a name inside the temporary folder, so the folder itself still exists
    // and can be listed at the end.
    const std::string percorso = caso.come_file ? cartella.file(caso.file[0])
                                 : caso.mancante ? cartella.file("manca")
                                                 : cartella.path();
    // Both commands are held to the same status and message for each case.
    for (const char* comando : {"compile", "check"}) {
      const Uscita u = strumento(con({comando, percorso}, kProva));
      EXPECT_EQ(u.stato, caso.stato) << comando << ", " << caso.nome << ": " << u.err;
      EXPECT_NE(u.err.find(caso.messaggio), std::string::npos) << comando << ", " << caso.nome << ": " << u.err;
      EXPECT_EQ(u.out, "") << caso.nome;
    }
    EXPECT_EQ(cartella.elenco(), caso.file) << caso.nome << ": something was written";
  }
}

TEST(Build, WritesExactlyWhatTheProgramBuiltWithTheFolderLeaves) {
  // The program of this build carries the built-in scenario folder.
  CartellaTemporanea programma, fatto;
  // The program runs as a copy in an otherwise empty folder but is started from "/", so its files
  // are expected beside the executable, not in the working directory.
  fs::copy_file(COMPILA_SCENARIO_PATH, programma.file("compila_scenario"));
  ASSERT_EQ(esegui_programma(programma.file("compila_scenario"), {}, "/").stato, 0);
  // The executable is not part of the result and would make the two folders differ.
  fs::remove(programma.file("compila_scenario"));
  const Uscita u = strumento({"build", SCENARIO_INCORPORATO_DIR, "-o", fatto.path()});
  ASSERT_EQ(u.stato, 0) << u.err;
  EXPECT_EQ(u.err, "");
  EXPECT_TRUE(Uguali(contenuto(fatto), contenuto(programma)));
}

TEST(Build, NeverWritesIntoTheScenarioFolderAndNamesTheAuthorsLines) {
  CartellaScenario sc(scenario_minimo({"cartello_indicatore,  500,  (A)",
                                       "cartello_indicatore,  510,  (B)"}));
  const auto prima = contenuto(sc.cartella);
  CartellaTemporanea uscita;
  const Uscita u = strumento({"build", sc.cartella.path(), "-o", uscita.path()});
  EXPECT_EQ(u.stato, 2);
  EXPECT_EQ(u.err.rfind(sc.cartella.file("linea.txt") + ":5:23: errore 6: ", 0), 0u) << u.err;
  // The line reader stopped: the run leaves the train description unread.
  EXPECT_EQ(uscita.elenco(),
            (std::vector<std::string>{"Prova_1-.txt", "Prova_1.dat", "Prova_1.sim", "Prova_1_note.txt",
                                      "Prova_1_rallentamenti.txt", "Prova_1_scheda_treno.txt",
                                      "Prova_linea.dat"}));
  const Uscita stessa = strumento({"build", sc.cartella.path(), "-o", sc.cartella.path()});
  EXPECT_EQ(stessa.stato, kEsitoUso) << stessa.err;
  // No -o here: the output defaults to the current folder, which is the scenario folder itself, so
  // the same refusal must come by another way.
  const Uscita qui = esegui_programma(SCENARIO_TOOL_PATH, {"build", "."}, sc.cartella.path());
  EXPECT_EQ(qui.stato, kEsitoUso) << qui.err;
  EXPECT_TRUE(Uguali(contenuto(sc.cartella), prima));
}

TEST(Build, LeavesTheTrainDescriptionWhereTheRunLeavesIt) {
  // A line reader that stops before the train description is read: the run
  // leaves the train description in its folder, and so does build.
  auto file = scenario_minimo();
  // This length ends the run with status 1, unlike the registered error of the test above, so no
  // .dat or .sim is in the expected list.
  file["linea.txt"] = "[generale]\nlunghezza percorso,    2000000\n[fine]\n";
  CartellaScenario sc(file);
  CartellaTemporanea uscita;
  RealDisk disco;
  // A leftover under the name the run uses for its own description; the list below lacks it, so
  // build has to remove it.
  disco.Create(uscita.file("Prova_linea.txt"), "from an earlier run");
  const Uscita u = strumento({"build", sc.cartella.path(), "-o", uscita.path()});
  EXPECT_EQ(u.stato, 1) << u.err;
  EXPECT_EQ(uscita.elenco(), (std::vector<std::string>{"Prova_1-.txt", "Prova_1_note.txt",
                                                       "Prova_1_rallentamenti.txt",
                                                       "Prova_1_scheda_treno.txt"}));
  EXPECT_EQ(disco.Read(uscita.file("Prova_1-.txt")), righe({"[generale]", "[fine]"}));
}

TEST(Build, RefusesALineTheProgramCouldNotWrite) {
  auto file = scenario_minimo({"cartello_indicatore,  500,  (\xC4\x80)"});  // U+0100
  CartellaScenario sc(file);
  CartellaTemporanea uscita;
  const Uscita u = strumento({"build", sc.cartella.path(), "-o", uscita.path()});
  EXPECT_EQ(u.stato, kEsitoDati);
  EXPECT_NE(u.err.find(sc.cartella.file("linea.txt") + ":4:30: "), std::string::npos) << u.err;
  EXPECT_NE(u.err.find("U+0100"), std::string::npos) << u.err;
  // The refusal must come before the first write, so not even the documents are there.
  EXPECT_TRUE(uscita.elenco().empty());
}

TEST(Identita, TheIdentityFileIsReadByItsRules) {
  // The first two cases show what is accepted: either order of keys, comments, blank lines, CR LF,
  // and no blanks around the equals sign. The others are refused for a missing key, a path in the
  // name, an unknown key and an empty value.
  struct {
    const char* testo;
    const char* nome;   // "" when refused
    const char* treno;
  } casi[] = {
      {"nome_scenario = Borgoalto_Valsecca\nnumero_treno = 871\n", "Borgoalto_Valsecca", "871"},
      {"# commento\n\n  numero_treno=12   # il treno\r\nnome_scenario =A\n", "A", "12"},
      {"nome_scenario = A\n", "", ""},
      {"nome_scenario = ../A\nnumero_treno = 1\n", "", ""},
      {"nome_scenario = A\nnumero_treno = 1\ntreno = 2\n", "", ""},
      {"nome_scenario = \nnumero_treno = 1\n", "", ""},
  };
  for (const auto& caso : casi) {
    CartellaTemporanea cartella;
    RealDisk().Create(cartella.file("identita.txt"), caso.testo);
    // An empty nome can mark a refusal because no accepted case could have an empty name.
    if (*caso.nome == '\0') {
      EXPECT_THROW(leggi_identita(cartella.path()), ProblemaCartella) << caso.testo;
      continue;
    }
    const Identita identita = leggi_identita(cartella.path());
    EXPECT_EQ(identita.nome_scenario, caso.nome) << caso.testo;
    EXPECT_EQ(identita.numero_treno, caso.treno) << caso.testo;
  }
  CartellaTemporanea senza;
  // Caught by hand because the status inside the exception matters too: a missing file must be
  // told apart from a malformed one.
  try {
    leggi_identita(senza.path());
    FAIL() << "no identita.txt accepted";
  } catch (const ProblemaCartella& p) {
    EXPECT_EQ(p.stato(), kEsitoMancante);
  }
}

TEST(Programma, HelpAndVersionWriteNothingAndAnyOtherArgumentIsRefused) {
  // An empty uscita or errore is found at position 0 of whatever was printed, so it puts no demand
  // on that stream.
  struct {
    std::vector<std::string> argomenti;
    int stato;
    const char* uscita;  // in the standard output
    const char* errore;  // in the standard error
  } casi[] = {
      {{"--help"}, 0, "uso: compila_scenario", ""},
      {{"--version"}, 0, "compila_scenario 2.", ""},
      {{"--nonso"}, 64, "", "argomento sconosciuto --nonso"},
      {{"--help", "x"}, 64, "", "uso: compila_scenario"},
  };
  for (const auto& caso : casi) {
    CartellaTemporanea cartella;
    // A fresh copy for each case, so that a file written beside the executable would show up in
    // the listing.
    fs::copy_file(COMPILA_SCENARIO_PATH, cartella.file("compila_scenario"));
    const Uscita u = esegui_programma(cartella.file("compila_scenario"), caso.argomenti, "/");
    EXPECT_EQ(u.stato, caso.stato) << caso.argomenti[0];
    EXPECT_NE(u.out.find(caso.uscita), std::string::npos) << u.out;
    EXPECT_NE(u.err.find(caso.errore), std::string::npos) << u.err;
    EXPECT_EQ(cartella.elenco(), std::vector<std::string>{"compila_scenario"}) << caso.argomenti[0];
  }
}

TEST(ScenarioToolHelp, EveryCommandExplainsItsOptions) {
  const Uscita tutto = strumento({"--help"});
  EXPECT_EQ(tutto.stato, 0);
  for (const char* comando : {"build", "check", "compile", "sources", "dump", "diff", "plot", "view"}) {
    // The blanks around the name look for the command as an indented entry, so a mention inside a
    // longer word does not count.
    EXPECT_NE(tutto.out.find(std::string("  ") + comando + " "), std::string::npos) << comando;
    const Uscita u = strumento({comando, "--help"});
    EXPECT_EQ(u.stato, 0) << comando;
    EXPECT_EQ(u.out.rfind("uso: scenario-tool " + std::string(comando), 0), 0u) << u.out;
  }
  for (const char* opzione : {"--in-place", "--no-geometry", "-o CARTELLA_USCITA", "--json"})
    EXPECT_NE(strumento({"compile", "--help"}).out.find(opzione), std::string::npos) << opzione;
  for (const char* opzione : {"--all", "--summary", "--every", "--kind"})
    EXPECT_NE(strumento({"dump", "--help"}).out.find(opzione), std::string::npos) << opzione;
}

}  // namespace
