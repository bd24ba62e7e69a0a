// scenario-tool run as a process of its own, as a scenario author runs it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/disk.h"
#include "sources/sorgenti.h"
#include "sources/writer.h"
#include "testing/fixture.h"

using testing_support::CartellaTemporanea;
using testing_support::esegui_programma;
using testing_support::linea_minima;
using testing_support::OggettoJson;
using testing_support::righe;
using testing_support::treno_minimo;
using testing_support::Uscita;

namespace {

// Runs scenario-tool as a separate process and checks what a caller can observe: the exit status,
// the two output streams and the files left in the folder. The tests work in temporary folders,
// filled either by the sources command or by Descrizioni with a minimal line and train. The
// process starts in "/", so the tests pass the folder's full path instead of relying on the
// working directory. In-place compiling consumes the descriptions, which is why a test that
// compiles again starts from a new folder.
Uscita strumento(const std::vector<std::string>& argomenti) {
  return esegui_programma(SCENARIO_TOOL_PATH, argomenti, "/");
}

/// A folder with the two descriptions of the scenario "Prova", train "1".
struct Descrizioni {
  // The file names must agree with the "Prova" and "1" that compila passes, or the tool would not
  // find the pair.
  Descrizioni(const std::string& linea, const std::string& treno = treno_minimo()) {
    disco.Create(cartella.file("Prova_linea.txt"), linea);
    disco.Create(cartella.file("Prova_1-.txt"), treno);
  }
  /// The program's own run on the folder: the descriptions read and deleted.
  Uscita compila(std::vector<std::string> opzioni) {
    // With --in-place the two descriptions are gone afterwards, so one object serves for one run.
    // Further options are appended after these.
    std::vector<std::string> argomenti = {"compile", cartella.path(), "--scenario", "Prova", "--train",
                                          "1",       "--in-place"};
    argomenti.insert(argomenti.end(), opzioni.begin(), opzioni.end());
    return strumento(argomenti);
  }
  CartellaTemporanea cartella;
  RealDisk disco;
};

/// The built-in scenario's run in |cartella| on |disco|, for the names of
/// the files it writes.
ContestoEsecuzione incorporato(const std::string& cartella = "", Disk* disco = nullptr) {
  // The defaults, no folder and no disk, are enough when the context is asked for file names
  // alone; writing the sources needs both.
  return ContestoEsecuzione(sorgenti::kNomeScenario, sorgenti::kNumeroTreno, cartella, disco);
}

// Puts expected names in sorted order, since they are compared with elenco() element by element.
std::vector<std::string> ordinati(std::vector<std::string> nomi) {
  std::sort(nomi.begin(), nomi.end());
  return nomi;
}

TEST(ScenarioTool, SourcesWritesTheFiveBuiltInSourcesAndNothingElse) {
  CartellaTemporanea cartella;
  Uscita uscita = strumento({"sources", cartella.path()});
  ASSERT_EQ(uscita.stato, 0) << uscita.err;
  EXPECT_EQ(uscita.out, "");

  // The same bytes as the run's own first step.
  CartellaTemporanea altra;
  RealDisk disco;
  ContestoEsecuzione s = incorporato(altra.path(), &disco);
  scrivi_sorgenti(s);
  // An ASSERT, because the loop below reads the same names from both folders and makes sense only
  // if the listings agree.
  ASSERT_EQ(cartella.elenco(), altra.elenco());
  EXPECT_EQ(cartella.elenco().size(), 5u);
  for (const std::string& nome : altra.elenco())
    EXPECT_EQ(disco.Read(cartella.file(nome)), disco.Read(altra.file(nome))) << nome;
}

// The folder is not created on the user's behalf: the parent stays empty and the error names the
// line description.
TEST(ScenarioTool, SourcesIntoAMissingFolderFailsNamingTheFile) {
  CartellaTemporanea cartella;
  const std::string mancante = cartella.file("manca");
  Uscita uscita = strumento({"sources", mancante});
  EXPECT_EQ(uscita.stato, 1);
  EXPECT_NE(uscita.err.find(incorporato().nome_linea()), std::string::npos) << uscita.err;
  EXPECT_TRUE(cartella.elenco().empty());
}

TEST(ScenarioTool, CompileOfTheBuiltInSourcesPrintsOneJsonLine) {
  CartellaTemporanea cartella;
  ASSERT_EQ(strumento({"sources", cartella.path()}).stato, 0);
  // No --scenario or --train: the folder holds a single pair of descriptions, and the tool has to
  // find it.
  Uscita uscita = strumento({"compile", cartella.path(), "--json", "--in-place"});
  EXPECT_EQ(uscita.stato, 0) << uscita.err;
  ASSERT_EQ(uscita.out.back(), '\n');
  // The closing newline is cut off, since the expected object has none.
  EXPECT_TRUE(OggettoJson(uscita.out.substr(0, uscita.out.size() - 1),
                          R"({"codice_errore":0,"posizione_errore":0,"outcome":"written","message":null})"));
  const ContestoEsecuzione s = incorporato();
  // Of the five sources the line and train descriptions are deleted and the other three stay;
  // three compiled files join them, so six names are expected.
  EXPECT_EQ(cartella.elenco(), ordinati({s.nome_note(), s.nome_rallentamenti(), s.nome_scheda(),
                                         s.nome_geometria(), s.nome_stazioni(), s.nome_celle()}));
}

TEST(ScenarioTool, CompileReportsHowTheRunEnded) {
  // The status tells three endings apart: 0 for a clean run, 2 for a fault that is recorded while
  // the files are still written, 1 for a run that ends without output. In the second case the 7901
  // of the added record has to come back as the position of the fault.
  struct {
    const char* nome;
    std::string linea;
    std::vector<std::string> opzioni;
    int stato;
    std::string json;      // with --json: the whole standard output
    std::string rapporto;  // without: found in the standard error
  } casi[] = {
      {"clean",
       linea_minima(1000),
       {},
       0,
       R"({"codice_errore":0,"posizione_errore":0,"outcome":"written","message":null})",
       ""},
      {"a recorded fault",
       linea_minima(1000, {"pendenza,  7901,  1"}),
       {},
       2,
       R"({"codice_errore":15,"posizione_errore":7901,"outcome":"written","message":null})",
       "7901"},
      {"errore",
       linea_minima(1000, {"cartello_indicatore,  0,  (A)"}),
       {},
       1,
       R"({"codice_errore":0,"posizione_errore":0,"outcome":"errore","message":" Errore n. 1250"})",
       " Errore n. 1250"},
      {"no geometry",
       linea_minima(1000),
       {"--no-geometry"},
       0,
       R"({"codice_errore":0,"posizione_errore":0,"outcome":"written","message":null})",
       ""},
  };
  for (const auto& caso : casi) {
    for (bool json : {true, false}) {
      // Built anew for both the JSON and the plain run, because the run before has deleted its
      // descriptions.
      Descrizioni d(caso.linea);
      std::vector<std::string> opzioni = caso.opzioni;
      if (json) opzioni.push_back("--json");
      Uscita uscita = d.compila(opzioni);
      EXPECT_EQ(uscita.stato, caso.stato) << caso.nome << uscita.err;
      if (json) {
        ASSERT_FALSE(uscita.out.empty()) << caso.nome;
        EXPECT_EQ(uscita.out.back(), '\n') << caso.nome;
        EXPECT_TRUE(OggettoJson(uscita.out.substr(0, uscita.out.size() - 1), caso.json)) << caso.nome;
      } else {
        EXPECT_EQ(uscita.out, "") << caso.nome;
        // An empty rapporto is found in any text, so for the clean cases the real check is the one
        // below, that standard error is empty.
        EXPECT_NE(uscita.err.find(caso.rapporto), std::string::npos) << caso.nome << uscita.err;
        if (caso.stato == 0) {
          EXPECT_EQ(uscita.err, "") << caso.nome;
        }
      }
      const bool scritti = caso.stato != 1;
      // The descriptions are deleted even when the run fails, hence 0 files for status 1.
      // Otherwise 3 files remain, or 2 with --no-geometry. The count looks at caso.opzioni, not at
      // the copy that may have gained --json.
      EXPECT_EQ(d.cartella.elenco().size(), !scritti ? 0u : caso.opzioni.empty() ? 3u : 2u) << caso.nome;
    }
  }
}

TEST(ScenarioTool, CompileInPlaceWithoutCellsWritesNothing) {
  CartellaTemporanea vuota;
  Uscita uscita = strumento({"compile", vuota.path(), "--scenario", "Prova", "--json", "--in-place"});
  EXPECT_EQ(uscita.stato, 1);
  // Compared up to the opening quote of the message, which leaves its wording free; the newline
  // count then proves that the answer is a single line.
  const std::string inizio = R"({"codice_errore":101,"posizione_errore":0,"outcome":"no_cells","message":")";
  EXPECT_EQ(uscita.out.substr(0, inizio.size()), inizio) << uscita.out;
  EXPECT_EQ(std::count(uscita.out.begin(), uscita.out.end(), '\n'), 1) << uscita.out;
  EXPECT_TRUE(vuota.elenco().empty());

  uscita = strumento({"compile", vuota.path(), "--scenario", "Prova", "--in-place"});
  EXPECT_EQ(uscita.stato, 1);
  EXPECT_NE(uscita.err.find("101"), std::string::npos) << uscita.err;
}

TEST(ScenarioTool, NoGeometryKeepsAnEarlierGeometryFile) {
  Descrizioni d(linea_minima(1000));
  // Stands in the place where the geometry would be written: a run without geometry must neither
  // overwrite nor delete it.
  d.disco.Create(d.cartella.file("Prova_linea.dat"), "earlier run");
  EXPECT_EQ(d.compila({"--no-geometry"}).stato, 0);
  EXPECT_EQ(d.disco.Read(d.cartella.file("Prova_linea.dat")), "earlier run");
  // 2415 bytes: the other output was compiled as usual, so the old file did not survive merely
  // because nothing was written.
  EXPECT_EQ(d.disco.Read(d.cartella.file("Prova_1.dat")).size(), 15u * 161);
}

// Values with separators or ".." could lead a file name out of the folder, so the tool must refuse
// them before it reads or writes by that name.
TEST(ScenarioTool, RefusesANameOrNumberThatIsNotAPlainFileNamePart) {
  struct {
    const char* opzione;
    const char* valore;
  } casi[] = {
      {"--scenario", "../Prova"}, {"--scenario", "a/b"}, {"--scenario", ".."},
      {"--scenario", "a\\b"},     {"--scenario", ""},    {"--scenario", "/tmp/x"},
      {"--train", "1/.."},        {"--train", ".."},     {"--train", "../1"},
  };
  for (const auto& caso : casi) {
    Descrizioni d(linea_minima(1000));
    const std::vector<std::string> prima = d.cartella.elenco();
    Uscita uscita = strumento({"compile", d.cartella.path(), caso.opzione, caso.valore, "--json"});
    // Neither 0 nor 2, the two statuses with which a compile run reports written files.
    EXPECT_NE(uscita.stato, 0) << caso.valore;
    EXPECT_NE(uscita.stato, 2) << caso.valore;
    // --json answers with its object on every exit, a refusal included.
    EXPECT_EQ(uscita.out.rfind("{\"codice_errore\":0,\"posizione_errore\":0,\"outcome\":\"usage\"", 0), 0u)
        << caso.valore << uscita.out;
    // The refused value is quoted exactly as it was given, backslash included.
    EXPECT_NE(uscita.err.find(std::string("\"") + caso.valore + "\""), std::string::npos) << uscita.err;
    // Each option has its own rule and wording: "a/b" fails as part of a file name, "1/.." as a
    // train number.
    const char* regola = std::string(caso.opzione) == "--scenario" ? "non può stare nel nome di un file"
                                                                   : "non è un numero di treno";
    EXPECT_NE(uscita.err.find(regola), std::string::npos) << uscita.err;
    // The same listing as before the run: no description deleted and no output added.
    EXPECT_EQ(d.cartella.elenco(), prima) << caso.valore;
  }
}

}  // namespace
