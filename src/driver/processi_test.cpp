// The program as real processes over an earlier run's files: a disk that
// fills at several levels, kills at spread moments of the run, and eight runs
// at once in one folder. Every output is always its earlier or its new
// version, whole; the next run leaves the complete new set and nothing else.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "driver/cartella.h"
#include "output/file_compilati.h"
#include "platform/disk.h"
#include "sources/sorgenti.h"
#include "testing/fixture.h"

using testing_support::Avvio;
using testing_support::CartellaTemporanea;
using testing_support::esegui_programma;
using testing_support::linea_minima;
using testing_support::Processo;
using testing_support::treno_minimo;
using testing_support::Uscita;

namespace {

using Files = std::map<std::string, std::string>;

constexpr char kProgramma[] = "compila_scenario";

/// The eight names of the built-in run, in the order in which it writes them.
std::vector<std::string> uscite() {
  const ContestoEsecuzione s(sorgenti::kNomeScenario, sorgenti::kNumeroTreno, "", nullptr);
  return {s.nome_linea(),  s.nome_treno(),     s.nome_note(),     s.nome_rallentamenti(),
          s.nome_scheda(), s.nome_geometria(), s.nome_stazioni(), s.nome_celle()};
}

/// The program copied into a folder of its own, as a user installs it.
class Installazione {
 public:
  Installazione() {
    testing_support::copia_programma(COMPILA_SCENARIO_PATH, cartella.file(kProgramma));
    testing_support::imposta_permessi(cartella.file(kProgramma), 0700);
  }
  std::string programma() const { return cartella.file(kProgramma); }
  Uscita esegui(const Avvio& avvio = Avvio()) { return Processo(programma(), {}, "/", avvio).attendi(); }
  /// Every file but the program, by name.
  Files contenuto() {
    Files files;
    for (const std::string& nome : cartella.elenco())
      if (nome != kProgramma) files[nome] = disco.Read(cartella.file(nome));
    return files;
  }
  /// Leaves the program and |files| in the folder, nothing else.
  void metti(const Files& files) {
    for (const std::string& nome : cartella.elenco())
      if (nome != kProgramma) testing_support::cancella_tutto(cartella.file(nome));
    for (const auto& file : files) disco.Create(cartella.file(file.first), file.second);
  }

  CartellaTemporanea cartella;
  RealDisk disco;
};

const Files& precedenti() {
  static const Files files = testing_support::file_precedenti();
  return files;
}

/// What a complete run leaves, and the descriptions as its writers write
/// them: the new version of every output.
const Files& nuovi() {
  static const Files files = [] {
    Installazione i;
    EXPECT_EQ(i.esegui().stato, 0);
    Files files = i.contenuto();
    const Uscita uscita = esegui_programma(SCENARIO_TOOL_PATH, {"sources", "."}, i.cartella.path());
    EXPECT_EQ(uscita.stato, 0) << uscita.err;
    for (const std::string& nome : {uscite()[0], uscite()[1]})
      files[nome] = i.disco.Read(i.cartella.file(nome));
    return files;
  }();
  return files;
}

/// One letter per output, in the order of uscite(): n its new version, p
/// its earlier one, - missing, ? anything else.
std::string stati(const Files& files) {
  std::string lettere;
  for (const std::string& nome : uscite()) {
    auto trovato = files.find(nome);
    if (trovato == files.end()) {
      lettere += '-';
    } else if (trovato->second == nuovi().at(nome)) {
      lettere += 'n';
    } else if (precedenti().count(nome) != 0 && trovato->second == precedenti().at(nome)) {
      lettere += 'p';
    } else {
      lettere += '?';
    }
  }
  return lettere;
}

/// The names in |files| that are not outputs: temporary files, the lock.
std::vector<std::string> estranei(const Files& files) {
  const std::vector<std::string> nomi = uscite();
  std::vector<std::string> altri;
  for (const auto& file : files)
    if (std::find(nomi.begin(), nomi.end(), file.first) == nomi.end()) altri.push_back(file.first);
  return altri;
}

/// What a complete run leaves: the documents and the compiled files new,
/// the descriptions gone.
constexpr char kCompleta[] = "--nnnnnn";

/// What the report of a failure says was kept, for the outputs' states
/// |attese| (as stati() writes them): that the earlier files are unchanged,
/// or, once any output is new, which ones are new and which as before.
std::string conservato(const std::string& attese) {
  std::string nuovi, prima;
  for (size_t i = 2; i < attese.size(); ++i)
    (attese[i] == 'n' ? nuovi : prima) +=
        (attese[i] == 'n' ? nuovi : prima).empty() ? uscite()[i] : ", " + uscite()[i];
  if (nuovi.empty()) return kPrecedentiInvariati;
  return "; ora nuovi: " + nuovi + (prima.empty() ? "" : "; rimasti come prima: " + prima);
}

bool built_in() {
  return std::string(sorgenti::kNomeScenario) == "Borgoalto_Valsecca" &&
         std::string(sorgenti::kNumeroTreno) == "871";
}

TEST(Processi, ADiskThatFillsLeavesTheEarlierFilesOfEveryOutputItDidNotComplete) {
  if (!built_in()) GTEST_SKIP() << "the fill levels are those of the built-in scenario";
  ASSERT_NE(precedenti().size(), 0u);
  ASSERT_EQ(nuovi().size(), 8u);
  // The limit on each file's size, and the first output that exceeds it.
  const struct {
    int64_t limite;
    const char* attese;  // as stati() writes them
    const char* fallito;
  } livelli[] = {
      {1000, "--pppppp", "_linea.txt"},
      {8000, "--pppppp", "_linea.txt"},
      // The line description written before the failure goes with it.
      {20000, "--pppppp", "871-.txt"},
      {40000, "--nnnppp", "_linea.dat"},
      {1 << 20, "--nnnppp", "_linea.dat"},
      {static_cast<int64_t>(nuovi().at(uscite()[5]).size()) - 1, "--nnnppp", "_linea.dat"},
      {8 << 20, kCompleta, nullptr},
  };
  Installazione i;
  for (const auto& livello : livelli) {
    SCOPED_TRACE("limit " + std::to_string(livello.limite));
    i.metti(precedenti());
    Avvio avvio;
    avvio.limite_file = livello.limite;
    const Uscita uscita = i.esegui(avvio);
    const Files files = i.contenuto();
    EXPECT_EQ(stati(files), livello.attese);
    EXPECT_EQ(estranei(files), std::vector<std::string>{});
    if (livello.fallito == nullptr) {
      EXPECT_EQ(uscita.stato, 0) << uscita.err;
      continue;
    }
    EXPECT_EQ(uscita.stato, 1) << uscita.err;
    EXPECT_NE(uscita.err.find(livello.fallito), std::string::npos) << uscita.err;
    EXPECT_NE(uscita.err.find("File too large"), std::string::npos) << uscita.err;
    EXPECT_NE(uscita.err.find(conservato(livello.attese)), std::string::npos) << uscita.err;
  }
}

TEST(Processi, ALockThatIsALinkStopsTheProgramAndBuildBeforeTheyWriteAnything) {
  CartellaTemporanea altrove;
  const std::string bersaglio = altrove.file("creato_dal_blocco");
  Installazione i;
  testing_support::crea_collegamento(bersaglio, i.cartella.file(kLockName));
  const Uscita programma = i.esegui();
  EXPECT_EQ(programma.stato, 1) << programma.err;
  EXPECT_NE(programma.err.find(i.cartella.file(kLockName) + " (non e' un file regolare"), std::string::npos)
      << programma.err;

  // build, of a scenario folder with its five texts.
  CartellaTemporanea scenario;
  for (const char* nome : {"linea.txt", "treno.txt", "note.txt", "rallentamenti.txt", "scheda_treno.txt"})
    i.disco.Create(scenario.file(nome), "x\n");
  const Uscita build =
      esegui_programma(SCENARIO_TOOL_PATH,
                       {"build", scenario.path(), "-o", i.cartella.path(), "--scenario", "P", "--train", "1"},
                       i.cartella.path());
  EXPECT_EQ(build.stato, 1) << build.err;
  EXPECT_NE(build.err.find("non e' un file regolare"), std::string::npos) << build.err;
  EXPECT_EQ(i.disco.Kind(bersaglio), Genere::kNiente);
  EXPECT_EQ(i.cartella.elenco(), (std::vector<std::string>{kLockName, kProgramma}));
}

TEST(Processi, BuildThatFailsAtADocumentLeavesNoDescription) {
  // As the program's run: the descriptions live only within it.
  const std::string scenario = std::string(SCENARI_DIR) + "/esempio_breve";
  CartellaTemporanea uscita;
  RealDisk disco;
  const std::vector<std::string> argomenti = {"build", scenario,  "-o", uscita.path(), "--scenario",
                                              "P",     "--train", "1",  "--json"};
  ASSERT_EQ(esegui_programma(SCENARIO_TOOL_PATH, argomenti, uscita.path()).stato, 0);
  const std::vector<std::string> intera = uscita.elenco();
  for (const std::string& nome : intera) disco.Remove(uscita.file(nome));
  ASSERT_TRUE(disco.MakeFolder(uscita.file("P_1_rallentamenti.txt")));
  const Uscita fallita = esegui_programma(SCENARIO_TOOL_PATH, argomenti, uscita.path());
  EXPECT_EQ(fallita.stato, 1) << fallita.err;
  EXPECT_NE(fallita.out.find("\"sostituiti\":[\"P_1_note.txt\"]"), std::string::npos) << fallita.out;
  EXPECT_EQ(uscita.elenco(), (std::vector<std::string>{"P_1_note.txt", "P_1_rallentamenti.txt"}));
}

TEST(Processi, ACellFileThatDoesNotFitLeavesTheEarlierStationFileToo) {
  // Without the geometry the station file comes first and is small: it is
  // written whole, and still not put in place when the cell file fails.
  CartellaTemporanea cartella;
  RealDisk disco;
  disco.Create(cartella.file("Prova_linea.txt"), linea_minima(100000));
  disco.Create(cartella.file("Prova_1-.txt"), treno_minimo());
  for (const char* nome : {"Prova_1.sim", "Prova_1.dat"}) disco.Create(cartella.file(nome), "earlier");
  Avvio avvio;
  avvio.limite_file = 10000;
  const std::vector<std::string> argomenti = {"compile", ".", "--scenario",    "Prova",
                                              "--train", "1", "--no-geometry", "--in-place"};
  const Uscita uscita = Processo(SCENARIO_TOOL_PATH, argomenti, cartella.path(), avvio).attendi();
  EXPECT_EQ(uscita.stato, 1) << uscita.err;
  EXPECT_NE(uscita.err.find("Prova_1.dat (File too large); " + std::string(kCompilatiInvariati)),
            std::string::npos)
      << uscita.err;
  // The author's descriptions stay: the run did not reach its end.
  EXPECT_EQ(cartella.elenco(),
            (std::vector<std::string>{"Prova_1-.txt", "Prova_1.dat", "Prova_1.sim", "Prova_linea.txt"}));
  EXPECT_EQ(disco.Read(cartella.file("Prova_1.sim")), "earlier");
  EXPECT_EQ(disco.Read(cartella.file("Prova_1.dat")), "earlier");
  EXPECT_EQ(disco.Read(cartella.file("Prova_linea.txt")), linea_minima(100000));
  EXPECT_EQ(disco.Read(cartella.file("Prova_1-.txt")), treno_minimo());
}

TEST(Processi, AKilledCompileInPlaceLeavesTheDescriptionsUnlessItEnded) {
  // The descriptions go only with the compiled set in place: a kill at any
  // moment leaves both as they were, or the whole new set without them.
  CartellaTemporanea cartella;
  RealDisk disco;
  const std::vector<std::string> argomenti = {"compile", ".", "--scenario", "Prova",
                                              "--train", "1", "--in-place"};
  auto metti = [&] {
    for (const std::string& nome : cartella.elenco()) disco.Remove(cartella.file(nome));
    disco.Create(cartella.file("Prova_linea.txt"), linea_minima(400000));
    disco.Create(cartella.file("Prova_1-.txt"), treno_minimo());
  };
  metti();
  const auto inizio = std::chrono::steady_clock::now();
  ASSERT_EQ(Processo(SCENARIO_TOOL_PATH, argomenti, cartella.path()).attendi().stato, 0);
  const std::chrono::duration<double> durata = std::chrono::steady_clock::now() - inizio;
  const std::vector<std::string> compilati = {"Prova_1.dat", "Prova_1.sim", "Prova_linea.dat"};
  const std::vector<std::string> descrizioni = {"Prova_1-.txt", "Prova_linea.txt"};
  constexpr int kUccisioni = 20;
  int uccisi = 0;
  for (int k = 0; k < kUccisioni; ++k) {
    SCOPED_TRACE("kill " + std::to_string(k));
    metti();
    bool ucciso;
    {
      Processo corsa(SCENARIO_TOOL_PATH, argomenti, cartella.path());
      std::this_thread::sleep_for(durata * ((k + 0.5) / kUccisioni));
      corsa.uccidi();
      ucciso = corsa.attendi().ucciso;
    }
    uccisi += ucciso ? 1 : 0;
    std::vector<std::string> restano;
    for (const std::string& nome : cartella.elenco())
      if (!IsTempName(nome) && nome != kLockName) restano.push_back(nome);
    auto resta = [&](const std::string& nome) {
      return std::find(restano.begin(), restano.end(), nome) != restano.end();
    };
    // The whole new set in place: the descriptions may be gone, both or the
    // first of them when the kill fell between the two removals.
    if (std::all_of(compilati.begin(), compilati.end(), resta)) continue;
    for (const std::string& nome : descrizioni) EXPECT_TRUE(resta(nome)) << nome << " gone before the set";
    EXPECT_EQ(disco.Read(cartella.file("Prova_linea.txt")), linea_minima(400000));
    EXPECT_EQ(disco.Read(cartella.file("Prova_1-.txt")), treno_minimo());
  }
  std::printf("[ kills    ] compile --in-place: %d of %d runs killed midway\n", uccisi, kUccisioni);
  EXPECT_GT(uccisi, 0);
}

TEST(Processi, AKilledRunLeavesEachOutputEarlierOrNewAndTheNextRunCompletesTheSet) {
  ASSERT_EQ(nuovi().size(), 8u);
  Installazione i;
  // How long a whole run takes here: the median of the latest complete runs,
  // kept up to date as the machine's load changes.
  std::vector<double> durate;
  auto durata = [&] {
    std::vector<double> ultime(durate.end() - std::min<size_t>(durate.size(), 5), durate.end());
    std::sort(ultime.begin(), ultime.end());
    return ultime[ultime.size() / 2];
  };
  auto corsa_intera = [&] {
    const auto inizio = std::chrono::steady_clock::now();
    const Uscita uscita = i.esegui();
    const auto fine = std::chrono::steady_clock::now();
    durate.push_back(std::chrono::duration<double>(fine - inizio).count());
    return uscita;
  };
  for (int volta = 0; volta < 3; ++volta) {
    i.metti(precedenti());
    ASSERT_EQ(corsa_intera().stato, 0);
  }

  // Kill k lands at (k + 0.5) / 40 of a run; a run that ended before its kill
  // is tried again a little earlier.
  constexpr int kUccisioni = 40;
  std::map<std::string, int> esiti;  // the outputs' states after a kill, and how often
  double anticipo = 1.0;
  int tentativi = 0;
  for (int k = 0; k < kUccisioni && tentativi < 20 * kUccisioni; ++tentativi) {
    i.metti(precedenti());
    bool ucciso;
    {
      Processo corsa(i.programma(), {}, "/");
      std::this_thread::sleep_for(
          std::chrono::duration<double>(anticipo * durata() * (k + 0.5) / kUccisioni));
      corsa.uccidi();
      ucciso = corsa.attendi().ucciso;
    }
    const std::string dopo = stati(i.contenuto());
    SCOPED_TRACE("kill " + std::to_string(k) + ": " + dopo);
    EXPECT_EQ(dopo.find('?'), std::string::npos);
    // The descriptions are new or gone; the other outputs never missing.
    EXPECT_EQ(dopo.substr(0, 2).find('p'), std::string::npos);
    EXPECT_EQ(dopo.substr(2).find('-'), std::string::npos);
    if (ucciso) {
      ++esiti[dopo];
      ++k;
      anticipo = 1.0;
    } else {
      anticipo *= 0.8;
    }

    const Uscita prossima = corsa_intera();
    EXPECT_EQ(prossima.stato, 0) << prossima.err;
    const Files files = i.contenuto();
    EXPECT_EQ(stati(files), kCompleta);
    EXPECT_EQ(estranei(files), std::vector<std::string>{});
  }
  int uccisi = 0;
  std::string riepilogo;
  for (const auto& esito : esiti) {
    uccisi += esito.second;
    riepilogo += " " + esito.first + " x" + std::to_string(esito.second);
  }
  std::printf(
      "[ kills    ] %d runs killed midway in %d tries (a run %.1f ms); "
      "outputs after the kill:%s\n",
      uccisi, tentativi, durata() * 1000, riepilogo.c_str());
  EXPECT_EQ(uccisi, kUccisioni);
}

TEST(Processi, EightRunsAtOnceInOneFolderLeaveTheResultOfOne) {
  ASSERT_EQ(nuovi().size(), 8u);
  Installazione i;
  const std::string attesa = messaggio_attesa(kProgramma, i.cartella.path());
  constexpr int kGiri = 20;
  constexpr int kCorse = 8;
  int attese = 0;
  for (int giro = 0; giro < kGiri; ++giro) {
    SCOPED_TRACE("round " + std::to_string(giro));
    i.metti(precedenti());
    std::vector<std::unique_ptr<Processo>> corse;
    for (int c = 0; c < kCorse; ++c)
      corse.push_back(std::make_unique<Processo>(i.programma(), std::vector<std::string>{}, "/"));
    for (auto& corsa : corse) {
      const Uscita uscita = corsa->attendi();
      EXPECT_EQ(uscita.stato, 0) << uscita.err;
      size_t volte = 0;
      for (size_t p = uscita.err.find(attesa); p != std::string::npos; p = uscita.err.find(attesa, p + 1))
        ++volte;
      EXPECT_LE(volte, 1u) << uscita.err;
      attese += static_cast<int>(volte);
    }
    const Files files = i.contenuto();
    EXPECT_EQ(stati(files), kCompleta);
    EXPECT_EQ(estranei(files), std::vector<std::string>{});
  }
  std::printf("[ at once  ] %d rounds of %d runs: %d runs said that they waited\n", kGiri, kCorse, attese);
  EXPECT_GT(attese, 0);
}

}  // namespace
