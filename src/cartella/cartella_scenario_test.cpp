// Which scenario of a folder a command works on: one rule for every command.

#include "cartella/cartella_scenario.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/disk.h"
#include "platform/env.h"
#include "testing/fixture.h"
#include "testing/memory_disk.h"

using testing_support::CartellaTemporanea;
using testing_support::esegui_programma;
using testing_support::Uscita;

namespace {

// One row of the rule table. A row with stato 0 must return attesa; a row with another stato must
// end in a ProblemaCartella carrying that status and a text that holds messaggio. In data an empty
// string stands for a part not given on the command line. messaggio is handed to
// std::string::find, so it may be "" but not null.
struct CasoRegola {
  const char* nome;
  std::vector<std::string> file;
  Identita data;
  ContenutoCercato cercato;
  Identita attesa;        // when found
  int stato;              // 0: found
  const char* messaggio;  // a piece of the refusal
};

// Runs the table below against folders held in memory, so the choice of a scenario is tested
// without the real disk or the tool's process.
TEST(CartellaScenario, OneRuleFindsTheScenarioOfAFolder) {
  const auto D = ContenutoCercato::kDescrizioni, C = ContenutoCercato::kCompilati;
  // The text given to each identita.txt in the table. Its name and number match no other file name
  // used there, so a result of Da_Identita or 9 can only have come from this text.
  const std::string identita = "nome_scenario = Da_Identita\nnumero_treno = 9\n";
  // The rows follow the order of precedence: both parts given, then identita.txt, then the file
  // names. With A_B_linea.txt and A_B_7-.txt the scenario is A_B and the train 7, so an underscore
  // inside the name must not split it early. With two pairs, {"B", ""} leaves one that fits and
  // gives B and 2, while no part at all is refused as ambiguous.
  const CasoRegola casi[] = {
      {"both options", {"A_linea.txt", "A_1-.txt"}, {"X", "2"}, D, {"X", "2"}, 0, ""},
      {"identita.txt first", {"identita.txt", "A_linea.txt", "A_1-.txt"}, {}, D, {"Da_Identita", "9"}, 0, ""},
      {"a part given replaces identita.txt's", {"identita.txt"}, {"", "3"}, C, {"Da_Identita", "3"}, 0, ""},
      {"the only pair", {"A_B_linea.txt", "A_B_7-.txt", "note.txt"}, {}, D, {"A_B", "7"}, 0, ""},
      {"the only compiled set", {"A_B_7.sim", "A_B_7.dat", "A_B_linea.dat"}, {}, C, {"A_B", "7"}, 0, ""},
      {"compiled sets are not descriptions",
       {"A_7.sim", "A_7.dat"},
       {},
       D,
       {},
       kEsitoDati,
       "non ci sono le due descrizioni"},
      {"two pairs",
       {"A_linea.txt", "A_1-.txt", "B_linea.txt", "B_2-.txt"},
       {},
       D,
       {},
       kEsitoUso,
       "ci sono più scenari: A_linea.txt e A_1-.txt, B_linea.txt e B_2-.txt; indica quale"},
      {"two pairs, one named",
       {"A_linea.txt", "A_1-.txt", "B_linea.txt", "B_2-.txt"},
       {"B", ""},
       D,
       {"B", "2"},
       0,
       ""},
      {"two compiled sets, a train named", {"A_1.sim", "B_2.sim"}, {"", "1"}, C, {"A", "1"}, 0, ""},
      {"two compiled sets", {"A_1.sim", "B_2.sim"}, {}, C, {}, kEsitoUso, "A_1.sim, B_2.sim"},
      {"an empty folder", {}, {}, C, {}, kEsitoDati, "è vuota: serve un risultato compilato"},
      {"a description alone",
       {"A_linea.txt"},
       {},
       D,
       {},
       kEsitoMancante,
       "c'è A_linea.txt ma manca A_NUMERO-.txt"},
      {"other files only", {"note.txt", "x.dat"}, {}, D, {}, kEsitoDati, "ci sono: note.txt, x.dat"},
      {"nothing fits the part given",
       {"A_1.sim"},
       {"B", ""},
       C,
       {},
       kEsitoDati,
       "(con --scenario / --train dati); ci sono: A_1.sim"},
      {"a part that is no file name",
       {"A_1.sim"},
       {"", "a/b"},
       C,
       {},
       kEsitoUso,
       "--train: numero_treno \"a/b\" non è un numero di treno"},
  };
  const std::string cartella = env::JoinPath("m", "scenario");
  for (const CasoRegola& caso : casi) {
    // A new disk for each row, so that files of an earlier row cannot add a second candidate to
    // this one.
    MemoryDisk disco;
    disco.MakeFolder(cartella);
    // Files other than identita.txt hold just "x": the outcome of a row has to rest on which names
    // are present, not on what the descriptions or compiled files contain.
    for (const std::string& f : caso.file)
      disco.Create(env::JoinPath(cartella, f), f == "identita.txt" ? identita : "x");
    try {
      const Identita trovata = scenario_della_cartella(disco, cartella, caso.data, caso.cercato);
      // Reached when nothing was thrown, so a row that expects a refusal fails here with its
      // status against 0.
      EXPECT_EQ(caso.stato, 0) << caso.nome;
      EXPECT_EQ(trovata.nome_scenario, caso.attesa.nome_scenario) << caso.nome;
      EXPECT_EQ(trovata.numero_treno, caso.attesa.numero_treno) << caso.nome;
    } catch (const ProblemaCartella& p) {
      // A ProblemaIdentita is caught here too, being derived from ProblemaCartella. A row that
      // expected to find a scenario fails on this comparison, since its stato is 0 and the
      // refusal's is not.
      EXPECT_EQ(p.stato(), caso.stato) << caso.nome << ": " << p.what();
      // Looks for a fragment, so the rest of the wording may change freely. For a row with "" the
      // search succeeds at position 0 and the status check above is the one that decides.
      EXPECT_NE(std::string(p.what()).find(caso.messaggio), std::string::npos)
          << caso.nome << ": " << p.what();
    }
  }
}

// Drives the built tool as a separate process through its commands. The folders depend on one
// another: nuovo makes mio, build turns mio into uscita, and sources fills incorporato; the table
// then reads all three.
TEST(CartellaScenario, EveryCommandFollowsTheRule) {
  CartellaTemporanea c;
  const std::string tool = SCENARIO_TOOL_PATH;
  // ASSERT rather than EXPECT in the preparation: with one of these folders absent, the rows below
  // would fail for reasons unrelated to the rule.
  ASSERT_EQ(esegui_programma(tool, {"nuovo", "mio"}, c.path()).stato, 0);
  ASSERT_EQ(esegui_programma(tool, {"build", "mio", "-o", "uscita"}, c.path()).stato, 0);
  // A run folder holding one pair of descriptions: check and compile find it.
  ASSERT_TRUE(RealDisk().MakeFolder(c.file("incorporato")));
  // Leaves descriptions without a compiled set, which is why check and compile accept incorporato
  // below while view and diff refuse it with 65. uscita is the reverse case: view accepts it and
  // check does not.
  ASSERT_EQ(esegui_programma(tool, {"sources", "incorporato"}, c.path()).stato, 0);
  // The statuses are written as plain numbers, the values a shell would see. The view of mio
  // expects 66 and not 65 because the identity is already settled as Mio_Scenario_1 and just its
  // compiled set is absent; incorporato yields no compiled candidate at all, hence 65.
  struct {
    std::vector<std::string> argomenti;
    int stato;
    std::string messaggio;  // a piece of the standard error; empty: none
  } casi[] = {
      {{"view", "uscita"}, 0, ""},
      {{"plot", "uscita"}, 0, ""},
      {{"diff", "uscita", "uscita"}, 0, ""},
      {{"check", "mio"}, 0, ""},
      {{"check", "incorporato"}, 0, ""},
      {{"compile", "incorporato", "-o", "compilato"}, 0, ""},
      {{"documenti", "mio", "-o", "altrove"}, 0, ""},
      // The same refusal of a part that is no file name, in each.
      {{"view", "uscita", "--train", "a/b"}, 64, "--train: numero_treno \"a/b\" non è un numero di treno"},
      {{"plot", "uscita", "--train", "a/b"}, 64, "--train: numero_treno \"a/b\" non è un numero di treno"},
      {{"diff", "uscita", "uscita", "--train", "a/b"},
       64,
       "--train: numero_treno \"a/b\" non è un numero di treno"},
      {{"check", "incorporato", "--train", "a/b"},
       64,
       "--train: numero_treno \"a/b\" non è un numero di treno"},
      {{"compile", "incorporato", "--train", "a/b"},
       64,
       "--train: numero_treno \"a/b\" non è un numero di treno"},
      {{"build", "mio", "--train", "a/b"}, 64, "--train: numero_treno \"a/b\" non è un numero di treno"},
      // A folder with nothing of the kind: the same listing.
      {{"check", "uscita"}, 65, "non ci sono le due descrizioni"},
      {{"compile", "uscita"}, 65, "non ci sono le due descrizioni"},
      {{"view", "mio"}, 66, "non c'è il risultato compilato Mio_Scenario_1 (Mio_Scenario_1.sim e"},
      {{"view", "incorporato"}, 65, "non c'è un risultato compilato"},
      {{"diff", "incorporato", "uscita"}, 65, "non c'è un risultato compilato"},
  };
  for (const auto& caso : casi) {
    const Uscita u = esegui_programma(tool, caso.argomenti, c.path());
    // The command line is rebuilt as text, for example "check mio ", so that a failed row can be
    // told from the others in the output.
    std::string comando;
    for (const std::string& a : caso.argomenti) comando += a + " ";
    EXPECT_EQ(u.stato, caso.stato) << comando << "\n" << u.err;
    // An empty messaggio leaves standard error unchecked; it does not demand that the command
    // print nothing there.
    if (!caso.messaggio.empty()) {
      EXPECT_NE(u.err.find(caso.messaggio), std::string::npos) << comando << u.err;
    }
  }
}

}  // namespace

// Compares the two ways a refusal reaches the user: what() from the exception, and the place plus
// cause put together from its Diagnostica. Both must give the same text in three forms: file and
// line, file alone when riga is 0, and the bare cause when file is empty.
TEST(ProblemaIdentita, TheMessageAndTheListingNameTheSamePlace) {
  struct {
    const char* file;
    int riga;
    const char* messaggio;
  } casi[] = {
      {"c/identita.txt", 3, "c/identita.txt:3: manca il valore"},
      {"c/identita.txt", 0, "c/identita.txt: manca il valore"},
      {"", 0, "manca il valore"},
  };
  for (const auto& c : casi) {
    // The exception is built directly, so neither a disk nor an identity file takes part.
    const ProblemaIdentita p(c.file, c.riga, "manca il valore", 65);
    EXPECT_EQ(std::string(p.what()), c.messaggio);
    EXPECT_EQ(p.stato(), 65);
    const Diagnostica& d = p.diagnostica();
    EXPECT_TRUE(d.errore);
    EXPECT_EQ(d.id, "identita_non_valida");
    // For the first row the place must come out as "c/identita.txt:3: ", separator included,
    // because the cause is appended with nothing between.
    EXPECT_EQ(luogo_diagnostica(d) + d.causa, c.messaggio);
  }
}
