// scenario-tool compile and build on a disk in memory, and, as processes of
// their own as an author runs them, their front doors and the program's own
// arguments.

#include "compilazione/compila.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "cartella/cartella_scenario.h"
#include "controllo/check.h"
#include "platform/disk.h"
#include "platform/env.h"
#include "testing/fixture.h"
#include "testing/memory_disk.h"

using testing_support::CartellaTemporanea;
using testing_support::esegui_programma;
using testing_support::in_processo;
using testing_support::linea_minima;
using testing_support::righe;
using testing_support::treno_minimo;
using testing_support::Uscita;

namespace {

// The process starts in "/", so a folder passed in |argomenti| has to be an absolute path: a
// relative one would be looked up from the root. A test that needs another current folder calls
// esegui_programma itself.
Uscita strumento(const std::vector<std::string>& argomenti) {
  return esegui_programma(SCENARIO_TOOL_PATH, argomenti, "/");
}

/// Every file of a folder with its bytes.
using Contenuto = std::map<std::string, std::string>;
// The map is ordered by name, so two folders compare equal whatever order elenco() lists them in.
Contenuto contenuto(const CartellaTemporanea& cartella) {
  Contenuto file;
  RealDisk disco;
  for (const std::string& nome : cartella.elenco()) file[nome] = disco.Read(cartella.file(nome));
  return file;
}

/// Whether two folders hold the same names with the same bytes; the names
/// that differ when they do not (the bytes are too long to show).
::testing::AssertionResult Uguali(const Contenuto& a, const Contenuto& b) {
  std::string diversi;
  for (const auto& [nome, bytes] : a) {
    const auto altro = b.find(nome);
    if (altro == b.end())
      diversi += " " + nome + " (only in the first)";
    else if (altro->second != bytes)
      diversi += " " + nome + " (other bytes)";
  }
  // The first pass has already named the files that |b| lacks or holds with other bytes, so this
  // one looks just for names missing from |a|. A name is reported at most once.
  for (const auto& voce : b)
    if (a.count(voce.first) == 0) diversi += " " + voce.first + " (only in the second)";
  if (diversi.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the folders differ:" << diversi;
}

/// The compiled files of a folder.
Contenuto compilati(Contenuto file) {
  // |file| is the function's own copy, so erasing from it leaves the caller's map whole. erase
  // gives the iterator after the erased entry, which is why the loop header has no increment:
  // stepping an erased iterator would be undefined.
  for (auto i = file.begin(); i != file.end();) {
    const std::string& n = i->first;
    // The length test comes first because size() - 4 is unsigned: for "abc" it would wrap to a
    // huge position and compare would throw std::out_of_range.
    const bool compilato =
        n.size() > 4 && (n.compare(n.size() - 4, 4, ".dat") == 0 || n.compare(n.size() - 4, 4, ".sim") == 0);
    i = compilato ? std::next(i) : file.erase(i);
  }
  return file;
}

/// A scenario folder as authors keep it: UTF-8 with LF, and identita.txt.
struct CartellaScenario {
  // For the tests that start the tool as a process, which needs a real folder; scenario_in_memoria
  // writes the same files for those that run in this process. |cartella| is declared below but is
  // built before this body runs.
  explicit CartellaScenario(const std::map<std::string, std::string>& file) {
    RealDisk disco;
    disco.Create(cartella.file("identita.txt"), "nome_scenario = Prova\nnumero_treno = 1\n");
    for (const auto& [nome, testo] : file) disco.Create(cartella.file(nome), testo);
  }
  CartellaTemporanea cartella;
};

/// The same folder on |disco|; its path.
std::string scenario_in_memoria(MemoryDisk& disco, const std::map<std::string, std::string>& file) {
  const std::string cartella = env::JoinPath("m", "scenario");
  disco.Create(env::JoinPath(cartella, "identita.txt"), "nome_scenario = Prova\nnumero_treno = 1\n");
  for (const auto& [nome, testo] : file) disco.Create(env::JoinPath(cartella, nome), testo);
  return cartella;
}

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
  return {{"linea.txt", righe_lf(l)},
          {"treno.txt", righe_lf(t)},
          {"note.txt", "note\n"},
          {"rallentamenti.txt", "-\n"},
          {"scheda_treno.txt", "scheda\n"}};
}

// The scenario name and the train stay empty, so build takes them from identita.txt; compile()
// below fills them in, as its run folders hold no such file.
OpzioniCompila opzioni(const std::string& cartella, const std::string& uscita = "", bool json = false) {
  OpzioniCompila o;
  o.cartella = cartella;
  o.uscita = uscita;
  o.json = json;
  return o;
}

/// build of |cartella| into |uscita| on |disco|, as the command runs it.
Uscita build(Disk& disco, const std::string& cartella, const std::string& uscita, bool json = false) {
  // Run in this process because a MemoryDisk exists just here: a scenario-tool started on its own
  // could not see its folders.
  return in_processo([&] { return costruisci_cartella(disco, opzioni(cartella, uscita, json)); });
}

/// compile of the run folder |cartella| of "Prova", train "1", on |disco|.
Uscita compile(Disk& disco, OpzioniCompila o) {
  o.nome = "Prova";
  o.treno = "1";
  return in_processo([&] { return compila_cartella(disco, o); });
}

/// The files of |cartella| on |disco| with their bytes.
Contenuto contenuto(MemoryDisk& disco, const std::string& cartella) {
  Contenuto file;
  for (const std::string& nome : disco.List(cartella)) file[nome] = disco.Read(env::JoinPath(cartella, nome));
  return file;
}

/// The names of the files of |cartella| on |disco|, sorted.
std::vector<std::string> elenco(MemoryDisk& disco, const std::string& cartella) {
  std::vector<std::string> nomi = disco.List(cartella);
  std::sort(nomi.begin(), nomi.end());
  return nomi;
}

/// A run folder of "Prova", train "1", on a disk in memory.
struct EsecuzioneInMemoria {
  // The two names must match the identity that compile() sets, "Prova" and "1": with others the
  // folder is refused as holding no descriptions.
  explicit EsecuzioneInMemoria(const std::string& linea, const std::string& treno = treno_minimo()) {
    disco.Create(env::JoinPath(cartella, "Prova_linea.txt"), linea);
    disco.Create(env::JoinPath(cartella, "Prova_1-.txt"), treno);
  }
  MemoryDisk disco;
  const std::string cartella = env::JoinPath("m", "esecuzione");
};

/// A scenario folder (the minimal one changed by |file|) and an output
/// folder, on a disk in memory.
struct ScenarioInMemoria {
  explicit ScenarioInMemoria(const std::map<std::string, std::string>& file)
      : cartella(scenario_in_memoria(disco, file)) {
    // The output folder exists and is empty before the build, so a test can list it after a
    // refusal and expect no names.
    disco.MakeFolder(uscita);
  }
  std::string file(const std::string& nome) const { return env::JoinPath(cartella, nome); }
  // |disco| has to stay above |cartella|: members are initialised in the order of their
  // declaration, and the initialiser of |cartella| already writes the scenario's files on |disco|.
  // Swapped, it would use a disk not yet constructed.
  MemoryDisk disco;
  const std::string cartella;
  const std::string uscita = env::JoinPath("m", "uscita");
};

// Compiles the same descriptions twice, from copies and in place, and expects the same status, the
// same start of the JSON line and the same compiled files. The second line description adds two
// records at 500, so that the comparison also covers a line with events.
TEST(Compile, KeepsTheAuthorsDescriptionsAndWritesWhatTheRunWrites) {
  for (const std::string& linea :
       {linea_minima(1000),
        linea_minima(1000, {"cartello_indicatore,  500,  (A)",
                            "indicatori_vmax,  500,  60,  60,  60,  0,  60,  60,  60,  0"})}) {
    // The two runs use the same folder path, so they need a disk each: on a shared one the second
    // would find the compiled files of the first.
    EsecuzioneInMemoria copie(linea), sul_posto(linea);
    const auto prima = contenuto(copie.disco, copie.cartella);
    const Uscita a = compile(copie.disco, opzioni(copie.cartella, "", true));
    OpzioniCompila o = opzioni(sul_posto.cartella, "", true);
    o.sul_posto = true;
    const Uscita b = compile(sul_posto.disco, o);
    EXPECT_EQ(a.stato, b.stato) << a.err;
    // The objects are compared up to the "file" key, because the two runs are reported with
    // different name maps: the compile of copies passes the author's paths, the one in place
    // passes none. Without that key find gives npos and substr keeps the whole line, so the full
    // objects are compared.
    EXPECT_EQ(a.out.substr(0, a.out.find(",\"file\"")), b.out.substr(0, b.out.find(",\"file\"")));
    const Contenuto dopo = contenuto(copie.disco, copie.cartella);
    // at() throws when a description is gone, so a deleted file fails the test as a changed one
    // does. Comparing inside EXPECT_TRUE keeps the bytes out of the failure message.
    for (const auto& [nome, bytes] : prima) EXPECT_TRUE(dopo.at(nome) == bytes) << nome << " changed";
    // The folders as a whole may differ, since the run in place deletes descriptions that the
    // other keeps; the compiled files may not.
    EXPECT_TRUE(Uguali(compilati(dopo), compilati(contenuto(sul_posto.disco, sul_posto.cartella))));
    EXPECT_EQ(compilati(dopo).size(), 3u);
  }
}

TEST(Compile, IntoAnotherFolderLeavesTheFolderAsItWasAndNamesTheAuthorsFile) {
  // The slope at 7901, on a line made with 1000, gives error 15 and status 2. Such a fault still
  // leaves compiled files, so Prova_1.dat is expected below.
  EsecuzioneInMemoria e(linea_minima(1000, {"pendenza,  7901,  1"}));
  const auto prima = contenuto(e.disco, e.cartella);
  const std::string dentro = env::JoinPath(env::JoinPath("m", "uscita"), "nuova");  // made when missing
  const Uscita u = compile(e.disco, opzioni(e.cartella, dentro));
  EXPECT_EQ(u.stato, 2);
  EXPECT_TRUE(Uguali(contenuto(e.disco, e.cartella), prima));
  EXPECT_EQ(e.disco.Kind(env::JoinPath(dentro, "Prova_1.dat")), Genere::kFile);
  // The run read its descriptions under this very path, but as copies held by DiscoCopie: they
  // must not reach the disk beneath.
  EXPECT_EQ(e.disco.Kind(env::JoinPath(dentro, "Prova_linea.txt")), Genere::kNiente);
  // rfind from position 0 is a test for a prefix. The place names the author's file and not the
  // copy, through the map from name to origin that compile gives to the report. Column 12 is where
  // 7901 begins: "pendenza," takes 9 columns and two spaces follow.
  EXPECT_EQ(u.err.rfind(env::JoinPath(e.cartella, "Prova_linea.txt") + ":11:12: errore 15: ", 0), 0u)
      << u.err;
}

TEST(Compile, TheReportIsTheCompilersLine) {
  MemoryDisk disco;
  // The folder is ".", and the report below is expected to start with the bare file name, without
  // "./".
  disco.Create(env::JoinPath(".", "Prova_linea.txt"),
               linea_minima(1000, {"pendenza,  0,  0", "cartello_indicatore,  500,  (A)",
                                   "cartello_indicatore,  510,  (B)"}));
  disco.Create(env::JoinPath(".", "Prova_1-.txt"), treno_minimo());
  OpzioniCompila o = opzioni(".");
  o.sul_posto = true;
  const Uscita u = compile(disco, o);
  EXPECT_EQ(u.stato, 2);
  // Positions 500 and 510 fall in the same cell, 11, which the earlier sign already holds, so the
  // later record is at fault. Column 23 is the start of 510, after the 20 characters of
  // "cartello_indicatore," and two spaces; the caret line has 22 spaces to match.
  EXPECT_EQ(u.err,
            "Prova_linea.txt:13:23: errore 6: cella del cartello indicatore occupata: la cella 11 "
            "contiene gi\xC3\xA0 l'evento \"cartello\" (posizione 510 m)\n"
            "cartello_indicatore,  510,  (B)\n"
            "                      ^\n");
}

struct CasoCartella {
  const char* nome;
  std::vector<std::string> file;  // the files made in the folder
  bool come_file;                 // the path given is a file in it
  bool mancante;                  // the path given does not exist
  int stato;
  const char* messaggio;
};

// Each case goes through compile and then through the check of the same path: both must refuse
// with the same status and the same words, so a change to one refusal has to hold for both
// commands.
TEST(Compile, EachFolderThatCannotBeCompiledSaysWhyWithItsOwnStatus) {
  const CasoCartella casi[] = {
      {"missing folder", {}, false, true, kEsitoMancante, "non esiste"},
      {"a file given as the folder", {"x"}, true, false, kEsitoUso, "è un file, non una cartella"},
      {"an empty folder", {}, false, false, kEsitoDati, "è vuota"},
      {"other files only", {"note.txt"}, false, false, kEsitoDati, "non ci sono Prova_linea.txt"},
      {"the line description only",
       {"Prova_linea.txt"},
       false,
       false,
       kEsitoMancante,
       "ma manca Prova_1-.txt"},
      {"the train description only",
       {"Prova_1-.txt"},
       false,
       false,
       kEsitoMancante,
       "ma manca Prova_linea.txt"},
  };
  const std::string cartella = env::JoinPath("m", "cartella");
  for (const CasoCartella& caso : casi) {
    MemoryDisk disco;
    disco.MakeFolder(cartella);
    // The bytes play no part: the cases differ in which names exist, and are refused for that.
    for (const std::string& f : caso.file) disco.Create(env::JoinPath(cartella, f), "x");
    // |come_file| is looked at first and needs a first entry in caso.file. The missing path is a
    // child of a folder that does exist, so |cartella| can still be listed at the end of the case.
    const std::string percorso = caso.come_file  ? env::JoinPath(cartella, caso.file[0])
                                 : caso.mancante ? env::JoinPath(cartella, "manca")
                                                 : cartella;
    const Uscita u = compile(disco, opzioni(percorso));
    EXPECT_EQ(u.stato, caso.stato) << caso.nome << ": " << u.err;
    EXPECT_NE(u.err.find(caso.messaggio), std::string::npos) << caso.nome << ": " << u.err;
    EXPECT_EQ(u.out, "") << caso.nome;
    try {
      controlla_la_cartella(disco, percorso, "Prova", "1");
      // ADD_FAILURE records the failure and goes on, so the remaining cases are still tried; FAIL
      // would leave the test here.
      ADD_FAILURE() << "check: " << caso.nome << ": accepted";
    } catch (const ProblemaCartella& p) {
      EXPECT_EQ(p.stato(), caso.stato) << "check, " << caso.nome << ": " << p.what();
      EXPECT_NE(std::string(p.what()).find(caso.messaggio), std::string::npos)
          << "check, " << caso.nome << ": " << p.what();
    }
    // elenco sorts the names, so a case with several files has to give them in sorted order.
    EXPECT_EQ(elenco(disco, cartella), caso.file) << caso.nome << ": something was written";
  }
}

TEST(Build, WritesExactlyWhatTheProgramBuiltWithTheFolderLeaves) {
  // The program of this build carries the built-in scenario folder.
  CartellaTemporanea programma, fatto;
  // The program is copied into the folder because it writes beside itself: it is started in "/",
  // yet its files are expected in |programma|.
  testing_support::copia_programma(COMPILA_SCENARIO_PATH, programma.file("compila_scenario"));
  ASSERT_EQ(esegui_programma(programma.file("compila_scenario"), {}, "/").stato, 0);
  // The executable has to go before the comparison, or |programma| would hold a name that build
  // does not write.
  RealDisk().Remove(programma.file("compila_scenario"));
  const Uscita u = strumento({"build", SCENARIO_INCORPORATO_DIR, "-o", fatto.path()});
  ASSERT_EQ(u.stato, 0) << u.err;
  EXPECT_EQ(u.err, "");
  EXPECT_TRUE(Uguali(contenuto(fatto), contenuto(programma)));
}

TEST(Build, NeverWritesIntoTheScenarioFolderAndNamesTheAuthorsLines) {
  const auto file = scenario_minimo({"cartello_indicatore,  500,  (A)", "cartello_indicatore,  510,  (B)"});
  ScenarioInMemoria sc(file);
  const auto prima = contenuto(sc.disco, sc.cartella);
  const Uscita u = build(sc.disco, sc.cartella, sc.uscita);
  // Status 2 is a fault recorded during the run and not a refusal: the compiled files are still
  // there, as the listing below shows.
  EXPECT_EQ(u.stato, 2);
  EXPECT_EQ(u.err.rfind(sc.file("linea.txt") + ":5:23: errore 6: ", 0), 0u) << u.err;
  // The line reader stopped: the run leaves the train description unread.
  EXPECT_EQ(
      elenco(sc.disco, sc.uscita),
      (std::vector<std::string>{"Prova_1-.txt", "Prova_1.dat", "Prova_1.sim", "Prova_1_note.txt",
                                "Prova_1_rallentamenti.txt", "Prova_1_scheda_treno.txt", "Prova_linea.dat"}));
  // The scenario folder as its own output is refused through Disk::Same, before the run starts.
  // The comparison that follows covers both builds, as |prima| was taken ahead of the first.
  const Uscita stessa = build(sc.disco, sc.cartella, sc.cartella);
  EXPECT_EQ(stessa.stato, kEsitoUso) << stessa.err;
  EXPECT_TRUE(Uguali(contenuto(sc.disco, sc.cartella), prima));
  // The folder named as the current one, through the front door.
  CartellaScenario reale(file);
  const auto prima_reale = contenuto(reale.cartella);
  // There is no -o, so the output defaults to ".", the same folder as the scenario argument. It
  // takes a process of its own to have that folder as the current one.
  const Uscita qui = esegui_programma(SCENARIO_TOOL_PATH, {"build", "."}, reale.cartella.path());
  EXPECT_EQ(qui.stato, kEsitoUso) << qui.err;
  EXPECT_TRUE(Uguali(contenuto(reale.cartella), prima_reale));
}

TEST(Build, LeavesTheTrainDescriptionWhereTheRunLeavesIt) {
  // A line reader that stops before the train description is read: the run
  // leaves the train description in its folder, and so does build.
  auto file = scenario_minimo();
  // This length ends the run with status 1 and without compiled files, unlike the recorded fault
  // of the test above, which leaves them.
  file["linea.txt"] = "[generale]\nlunghezza percorso,    2000000\n[fine]\n";
  ScenarioInMemoria sc(file);
  // The run deletes its own copy of the line description; build then finds no copy but a file of
  // that name on the disk, and removes it. Without that step the old text would stay beside the
  // new files.
  sc.disco.Create(env::JoinPath(sc.uscita, "Prova_linea.txt"), "from an earlier run");
  const Uscita u = build(sc.disco, sc.cartella, sc.uscita);
  EXPECT_EQ(u.stato, 1) << u.err;
  EXPECT_EQ(elenco(sc.disco, sc.uscita),
            (std::vector<std::string>{"Prova_1-.txt", "Prova_1_note.txt", "Prova_1_rallentamenti.txt",
                                      "Prova_1_scheda_treno.txt"}));
  EXPECT_EQ(sc.disco.Read(env::JoinPath(sc.uscita, "Prova_1-.txt")), righe({"[generale]", "[fine]"}));
}

TEST(Build, RefusesALineTheProgramCouldNotWrite) {
  // C4 80 is the UTF-8 form of U+0100: the payload bits 00100 and 000000 join to 0x100. The
  // encoding is valid, so the refusal comes from the code page. The character stands in column 30,
  // after the 29 that end with "(".
  auto file = scenario_minimo({"cartello_indicatore,  500,  (\xC4\x80)"});  // U+0100
  ScenarioInMemoria sc(file);
  const Uscita u = build(sc.disco, sc.cartella, sc.uscita);
  EXPECT_EQ(u.stato, kEsitoDati);
  EXPECT_NE(u.err.find(sc.file("linea.txt") + ":4:30: "), std::string::npos) << u.err;
  EXPECT_NE(u.err.find("U+0100"), std::string::npos) << u.err;
  // build returns with the refused lines before it makes the output folder or starts the run, so
  // the folder stays as the fixture made it.
  EXPECT_TRUE(elenco(sc.disco, sc.uscita).empty());
}

TEST(Identita, TheIdentityFileIsReadByItsRules) {
  // The second case packs together what the reader accepts: a comment line, an empty line, leading
  // spaces, no spaces around "=", a comment after the value, a CR before the LF and the keys in
  // the other order. The refused ones are a missing key, a name with a path in it, an unknown key
  // and an empty value.
  struct {
    const char* testo;
    const char* nome;  // "" when refused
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
    MemoryDisk disco;
    disco.Create(env::JoinPath("scenario", "identita.txt"), caso.testo);
    if (*caso.nome == '\0') {
      EXPECT_THROW(leggi_identita(disco, "scenario"), ProblemaCartella) << caso.testo;
      continue;
    }
    const Identita identita = leggi_identita(disco, "scenario");
    EXPECT_EQ(identita.nome_scenario, caso.nome) << caso.testo;
    EXPECT_EQ(identita.numero_treno, caso.treno) << caso.testo;
  }
  MemoryDisk senza;
  senza.MakeFolder("scenario");
  // The loop above checks just the type of the exception; a folder without the file must also give
  // the status for something missing. FAIL returns from the test and throws nothing here, so the
  // catch below does not swallow it.
  try {
    leggi_identita(senza, "scenario");
    FAIL() << "no identita.txt accepted";
  } catch (const ProblemaCartella& p) {
    EXPECT_EQ(p.stato(), kEsitoMancante);
  }
}

TEST(Programma, HelpAndVersionWriteNothingAndAnyOtherArgumentIsRefused) {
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
    // A new folder for each case, holding just the executable, lets the listing at the end show
    // that this run wrote nothing.
    CartellaTemporanea cartella;
    testing_support::copia_programma(COMPILA_SCENARIO_PATH, cartella.file("compila_scenario"));
    const Uscita u = esegui_programma(cartella.file("compila_scenario"), caso.argomenti, "/");
    EXPECT_EQ(u.stato, caso.stato) << caso.argomenti[0];
    // An empty expected text is found at position 0 of any output, so "" means that the stream is
    // not checked; it does not demand silence.
    EXPECT_NE(u.out.find(caso.uscita), std::string::npos) << u.out;
    EXPECT_NE(u.err.find(caso.errore), std::string::npos) << u.err;
    EXPECT_EQ(cartella.elenco(), std::vector<std::string>{"compila_scenario"}) << caso.argomenti[0];
  }
}

TEST(ScenarioToolHelp, EveryCommandExplainsItsOptions) {
  const Uscita tutto = strumento({"--help"});
  EXPECT_EQ(tutto.stato, 0);
  for (const char* comando : {"build", "check", "compile", "sources", "dump", "diff", "plot", "view"}) {
    // The spaces on both sides tie the match to an entry of the command list: the name inside a
    // longer word would not do.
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

// --- check and build over the same folders ---------------------------------

/// A scenario folder that build refuses or builds with a fault: |cambia|
/// edits the minimal scenario's files (name -> text; "" removes the file).
struct CasoAccordo {
  const char* nome;
  std::map<std::string, std::string> cambia;
  int stato_build;
  std::string messaggio;  // in both outputs; "{}" stands for the folder's path
  std::string luogo;      // "FILE:LINE:COL" in both outputs, "" for none
};

// Replaces the first "{}" alone, and gives back a text without one unchanged. With the folder "F",
// "manca {}/note.txt" becomes "manca F/note.txt"; the + 2 skips the two braces.
std::string nella(const std::string& testo, const std::string& cartella) {
  const size_t segnaposto = testo.find("{}");
  return segnaposto == std::string::npos
             ? testo
             : testo.substr(0, segnaposto) + cartella + testo.substr(segnaposto + 2);
}

TEST(CheckBuild, EveryReasonOfBuildIsAFaultOfCheckWithTheSameMessage) {
  // The last two cases fail during the run, with status 2 and 1; those before them are refused
  // ahead of it. The columns follow from the texts: the signboard text begins in column 29, after
  // the 28 characters of "cartello_indicatore,  500,  ".
  const CasoAccordo casi[] = {
      {"no notes", {{"note.txt", ""}}, kEsitoMancante, "manca {}/note.txt", ""},
      {"no slow-down order", {{"rallentamenti.txt", ""}}, kEsitoMancante, "manca {}/rallentamenti.txt", ""},
      {"no train sheet", {{"scheda_treno.txt", ""}}, kEsitoMancante, "manca {}/scheda_treno.txt", ""},
      {"a Latin-1 byte in the train description",
       {{"treno.txt",
         "[generale]\nstazione,  0, 26, 400, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
         "CITT\xC8 ALTA\n[fine]\n"}},
       kEsitoDati,
       "UTF-8 non valido alla colonna 67 (i byte C8 20): forse il file è in Windows-1252 o "
       "Latin-1 e va salvato in UTF-8",
       "{}/treno.txt:2:67"},
      {"a BOM before the line description",
       {{"linea.txt", "\xEF\xBB\xBF[generale]\nlunghezza percorso,    1000\n[fine]\n"}},
       kEsitoDati,
       "un BOM (i byte EF BB BF) all'inizio del file: il programma non lo può scrivere; il file "
       "va salvato in UTF-8 senza BOM",
       "{}/linea.txt:1:1"},
      {"a character outside the code page in the notes",
       {{"note.txt", "note\nPra\xC5\x81o\n"}},
       kEsitoDati,
       "il carattere U+0141 (i byte C5 81) alla colonna 4 non è nella code page Windows-1252: il "
       "programma non lo può scrivere",
       "{}/note.txt:2:4"},
      {"a train sheet of 1001 lines",
       {{"scheda_treno.txt", std::string(1001, '\n')}},
       kEsitoDati,
       "una lista ha al massimo 1000 righe, questa ne ha 1001",
       ""},
      {"a recorded fault",
       {{"linea.txt",
         righe_lf({"[generale]", "lunghezza percorso,    1000", "[curve]", "cartello_indicatore,  500,  (A)",
                   "cartello_indicatore,  510,  (B)", "[fine]"})}},
       2,
       "la cella 11 contiene già l'evento \"cartello\"",
       "{}/linea.txt:5:23"},
      {"a signboard text too long for its record",
       {{"linea.txt", righe_lf({"[generale]", "lunghezza percorso,    1000", "[curve]",
                                "cartello_indicatore,  500,  " + std::string(40002, 'X'), "[fine]"})}},
       1,
       "il testo ha 40002 caratteri; un record del file delle stazioni ne contiene al massimo "
       "32767",
       "{}/linea.txt:4:29"},
  };
  for (const CasoAccordo& caso : casi) {
    auto file = scenario_minimo();
    for (const auto& [nome, testo] : caso.cambia) {
      // An empty text removes the file, so a case cannot ask for a file that exists and is empty.
      if (testo.empty())
        file.erase(nome);
      else
        file[nome] = testo;
    }
    ScenarioInMemoria sc(file);
    const std::string& cartella = sc.cartella;
    // The build can come first on the same disk because it writes into sc.uscita: the check then
    // reads the scenario files as the build found them.
    const Uscita costruito = build(sc.disco, cartella, sc.uscita);
    const std::vector<Diagnostica> problemi = controlla_la_cartella(sc.disco, cartella, "", "");
    const std::string trovati = elenco_problemi(problemi);
    EXPECT_EQ(costruito.stato, caso.stato_build) << caso.nome << costruito.err;
    // A list made up of entries without |errore| set would not do: where build fails, check has to
    // report at least one error.
    EXPECT_TRUE(std::any_of(problemi.begin(), problemi.end(), [](const Diagnostica& p) { return p.errore; }))
        << caso.nome << trovati;
    const std::string messaggio = nella(caso.messaggio, cartella);
    EXPECT_NE(costruito.err.find(messaggio), std::string::npos) << caso.nome << "\n" << costruito.err;
    EXPECT_NE(trovati.find(messaggio), std::string::npos) << caso.nome << "\n" << trovati;
    if (!caso.luogo.empty()) {
      // The ": " closes the column number: without it an expected ":5:2" would also be found in
      // ":5:23".
      const std::string luogo = nella(caso.luogo, cartella) + ": ";
      EXPECT_NE(costruito.err.find(luogo), std::string::npos) << caso.nome << "\n" << costruito.err;
      EXPECT_NE(trovati.find(luogo), std::string::npos) << caso.nome << "\n" << trovati;
    }
  }
}

struct CasoRiga {
  const char* nome;
  std::string riga;  // line 4 of linea.txt (UTF-8 as the author wrote it)
  int numero, colonna;
  std::string causa;
  std::string mostrata;  // the line in the code page, "?" for what it cannot carry
};

TEST(CheckBuild, ALineThatCannotBeWrittenIsPlacedByColumnAndBytes) {
  // These 29 characters put the next one in column 30. Columns count characters and not bytes: in
  // the third case C3 A0 is one letter in column 30, so E8 stands in column 31 although it is the
  // 32nd byte.
  const std::string testa = "cartello_indicatore,  500,  (";  // 29 characters
  // C8 opens a sequence of two bytes and needs one from 80 to BF after it; 58, the "X", is not, so
  // the message shows both. The "X" also ends the C++ escape: a hex digit such as "A" in its place
  // would be read as part of \xC8. In |mostrata| one "?" stands for a whole overlong form, BOM or
  // unmappable character, however many bytes it has.
  const CasoRiga casi[] = {
      {"a Latin-1 letter", testa + "C\xC8X)", 4, 31,
       "UTF-8 non valido alla colonna 31 (i byte C8 58): forse il file è in Windows-1252 o "
       "Latin-1 e va salvato in UTF-8",
       testa + "C?X)"},
      {"a Latin-1 letter ending the line", testa + "A)\xC8", 4, 32,
       "UTF-8 non valido alla colonna 32 (il byte C8 alla fine della riga): forse il file è in "
       "Windows-1252 o Latin-1 e va salvato in UTF-8",
       testa + "A)?"},
      {"after a letter of two bytes", testa + "\xC3\xA0\xE8)", 4, 31,
       "UTF-8 non valido alla colonna 31 (i byte E8 29): forse il file è in Windows-1252 o "
       "Latin-1 e va salvato in UTF-8",
       testa + "\xE0?)"},
      {"a continuation byte alone", testa + "\x80)", 4, 30,
       "UTF-8 non valido alla colonna 30 (il byte 80): forse il file è in Windows-1252 o Latin-1 "
       "e va salvato in UTF-8",
       testa + "?)"},
      {"an overlong form", testa + "\xC0\xAF)", 4, 30,
       "UTF-8 non valido alla colonna 30 (i byte C0 AF, una forma troppo lunga): il file va "
       "salvato in UTF-8",
       testa + "?)"},
      {"outside the code page", testa + "\xC5\x81)", 4, 30,
       "il carattere U+0141 (i byte C5 81) alla colonna 30 non è nella code page Windows-1252: il "
       "programma non lo può scrivere",
       testa + "?)"},
      {"a BOM inside a line", testa + "\xEF\xBB\xBF)", 4, 30,
       "un BOM (U+FEFF, i byte EF BB BF) alla colonna 30: il programma non lo può scrivere; va "
       "tolto",
       testa + "?)"},
  };
  for (const CasoRiga& caso : casi) {
    MemoryDisk disco;
    const std::string cartella = scenario_in_memoria(disco, scenario_minimo({caso.riga}));
    std::vector<Diagnostica> rifiutate;
    // The null identity leaves the names to identita.txt. With |rifiutate| given, the bad line
    // comes back as an entry there and not as an exception.
    leggi_cartella_scenario(disco, cartella, nullptr, false, &rifiutate);
    // ASSERT leaves the test at once, because the lines below index rifiutate[0], which is
    // undefined on an empty vector.
    ASSERT_EQ(rifiutate.size(), 1u) << caso.nome;
    EXPECT_EQ(rifiutate[0].file, env::JoinPath(cartella, "linea.txt")) << caso.nome;
    EXPECT_EQ(rifiutate[0].riga, caso.numero) << caso.nome;
    EXPECT_EQ(rifiutate[0].colonna, caso.colonna) << caso.nome;
    EXPECT_EQ(rifiutate[0].causa, caso.causa) << caso.nome;
    EXPECT_EQ(rifiutate[0].testo_riga, caso.mostrata) << caso.nome;
  }
}

TEST(CheckBuild, BuildShowsTheRefusedLineWithACaretUnderTheCharacter) {
  ScenarioInMemoria sc(scenario_minimo({"cartello_indicatore,  500,  (C\xC8X)"}));
  const Uscita u = build(sc.disco, sc.cartella, sc.uscita);
  EXPECT_EQ(u.stato, kEsitoDati);
  EXPECT_NE(u.err.find(":4:31: UTF-8 non valido alla colonna 31 (i byte C8 58)"), std::string::npos) << u.err;
  // The bad byte is shown as a single "?", so the line keeps one column per character and 30
  // spaces put the caret under column 31.
  EXPECT_NE(u.err.find("\ncartello_indicatore,  500,  (C?X)\n" + std::string(30, ' ') + "^\n"),
            std::string::npos)
      << u.err;
}

struct CasoJson {
  const char* nome;
  std::vector<std::string> argomenti;  // "{}" stands for the folder
  int stato;
  std::string inizio;  // how the JSON object begins
};

TEST(CheckBuild, JsonAnswersWithItsObjectOnEveryExit) {
  auto senza_note = scenario_minimo();
  senza_note.erase("note.txt");
  CartellaScenario sc(senza_note);
  CartellaScenario latino(scenario_minimo({"cartello_indicatore,  500,  (C\xC8X)"}));
  // Output folder of the two failing builds and also the empty folder of the compile case, which
  // comes after them: it gets its expected status just if those refusals wrote nothing here.
  CartellaTemporanea uscita;
  // Both error numbers are 0 in a refusal, as no run has taken place to set them.
  const std::string rifiuto = "{\"codice_errore\":0,\"posizione_errore\":0,\"outcome\":\"refused\"";
  const CasoJson casi[] = {
      {"build without notes",
       {"build", sc.cartella.path(), "-o", uscita.path(), "--json"},
       kEsitoMancante,
       rifiuto + ",\"message\":\"manca " + sc.cartella.file("note.txt") + "\""},
      {"build of a Latin-1 line",
       {"build", latino.cartella.path(), "-o", uscita.path(), "--json"},
       kEsitoDati,
       rifiuto},
      {"build of a missing folder", {"build", uscita.file("manca"), "--json"}, kEsitoMancante, rifiuto},
      {"compile of an empty folder", {"compile", uscita.path(), "--json"}, kEsitoDati, rifiuto},
      {"compile with an unknown option",
       {"compile", uscita.path(), "--json", "--nonso"},
       kEsitoUso,
       "{\"codice_errore\":0,\"posizione_errore\":0,\"outcome\":\"usage\""},
      {"check of a missing folder",
       {"check", uscita.file("manca"), "--json"},
       kEsitoMancante,
       "{\"problemi\":[{\"tipo\":\"errore\",\"id\":\"cartella\""},
      {"check with an unknown option",
       {"check", "--json", "--nonso"},
       kEsitoUso,
       "{\"problemi\":[{\"tipo\":\"errore\",\"id\":\"uso\""},
  };
  for (const CasoJson& caso : casi) {
    const Uscita u = strumento(caso.argomenti);
    EXPECT_EQ(u.stato, caso.stato) << caso.nome << u.err;
    EXPECT_EQ(u.out.rfind(caso.inizio, 0), 0u) << caso.nome << "\n" << u.out;
    // With --json the standard output is one object on one line; a second line break would mean
    // that a message had slipped in among it.
    EXPECT_EQ(std::count(u.out.begin(), u.out.end(), '\n'), 1) << caso.nome << "\n" << u.out;
  }
  // The refused line's place is in the object.
  const Uscita u = strumento({"build", latino.cartella.path(), "-o", uscita.path(), "--json"});
  // The cell is null because the line is refused before the run that puts records into cells.
  EXPECT_NE(u.out.find("\"file\":\"" + latino.cartella.file("linea.txt") +
                       "\",\"riga\":4,"
                       "\"cella\":null,\"colonna\":31,"),
            std::string::npos)
      << u.out;
}

TEST(CheckBuild, After1250TheReportNamesTheRecordThatHoldsCellOne) {
  ScenarioInMemoria sc(scenario_minimo({}, {"abbattimento,  50,  270"}));
  const Uscita u = build(sc.disco, sc.cartella, sc.uscita);
  EXPECT_EQ(u.stato, 1) << u.err;
  // The message box first, unchanged; the record on a line of its own.
  EXPECT_EQ(u.err, " Errore n. 1250\n" + sc.file("treno.txt") +
                       ":2:1: questo record occupa la cella 1, che il controllo dell'errore 1250 "
                       "trova occupata\nabbattimento,  50,  270\n^\n");
  // With --json the window prints nothing, so the same message, opening space included, is
  // expected inside the object.
  const Uscita json = build(sc.disco, sc.cartella, sc.uscita, true);
  EXPECT_NE(json.out.find("\"outcome\":\"errore\",\"message\":\" Errore n. 1250\",\"file\":\"" +
                          sc.file("treno.txt") + "\",\"riga\":2,\"cella\":1,"),
            std::string::npos)
      << json.out;
  const std::string trovati = elenco_problemi(controlla_la_cartella(sc.disco, sc.cartella, "", ""));
  EXPECT_NE(trovati.find(sc.file("treno.txt") + ":2:1: cella 1: errore 1250 [timbro_occupato]: "),
            std::string::npos)
      << trovati;
}

}  // namespace
