/*
 * Tests the steps shared by the commands that draw a folder: option parsing, the usage and help
 * texts, and the run from compiled files to a written drawing. The runs work on an in-memory disk
 * filled with the compiled test case, with a tiny drawing function in place of a real one, so the
 * result can be compared as a short string.
 */
#include "percorso/disegno_su_file.h"

#include <gtest/gtest.h>

#include "platform/percorsi.h"
#include "testing/caso_di_prova.h"
#include "testing/fixture.h"
#include "testing/memory_disk.h"

// Reading stops at --help or -h, so an unknown option after it goes unnoticed while one before it
// is reported. A folder may stand before or after the options, and is not needed when help is
// asked for.
TEST(DisegnoSuFile, TheOptionsOfACommandThatDrawsAFolder) {
  struct {
    std::vector<std::string> args;
    std::string problema;
    RichiestaDisegno attesa;
  } casi[] = {
      {{"dir"}, "", {"dir", "", "", "", false}},
      {{"dir", "-o", "p.html", "--scenario", "S", "--train", "7"}, "", {"dir", "p.html", "S", "7", false}},
      {{"--train", "7", "dir"}, "", {"dir", "", "", "7", false}},
      {{"--help", "--colori"}, "", {"", "", "", "", true}},
      {{"dir", "-h"}, "", {"dir", "", "", "", true}},
      {{}, "view vuole una cartella", {}},
      {{"dir", "altra"}, "view prende una sola cartella", {}},
      {{"dir", "--colori"}, "opzione sconosciuta --colori", {}},
      {{"--colori", "--help"}, "opzione sconosciuta --colori", {}},
      {{"dir", "-o"}, "-o vuole un valore", {}},
  };
  for (const auto& caso : casi) {
    RichiestaDisegno r;
    const std::string problema = leggi_richiesta_disegno(caso.args, "view", &r);
    const std::string nome = caso.args.empty() ? "(none)" : caso.args[0] + "...";
    EXPECT_EQ(problema, caso.problema) << nome;
    // After a refusal the request may be half filled, so its fields are not compared.
    if (!caso.problema.empty()) continue;
    EXPECT_EQ(r.cartella, caso.attesa.cartella) << nome;
    EXPECT_EQ(r.uscita, caso.attesa.uscita) << nome;
    EXPECT_EQ(r.nome, caso.attesa.nome) << nome;
    EXPECT_EQ(r.treno, caso.attesa.treno) << nome;
    EXPECT_EQ(r.aiuto, caso.attesa.aiuto) << nome;
  }
}

TEST(DisegnoSuFile, TheUsageAndTheHelpNameTheFileOfTheCommand) {
  EXPECT_EQ(uso_disegno("plot", ".svg"),
            "uso: scenario-tool plot CARTELLA [-o FILE.svg] [--scenario NOME] [--train NUMERO]\n");
  const std::string aiuto = aiuto_opzioni_disegno(".html");
  // rfind with position 0 can match at the very start alone, so this checks how the text begins.
  EXPECT_EQ(aiuto.rfind(
                "\n  -o FILE.html          dove scriverla (predefinito: NOME_NUMERO.html in CARTELLA)\n", 0),
            0u);
  EXPECT_NE(aiuto.find("66\ncartella mancante.\n"), std::string::npos);
}

namespace {

/// What the test draws: the identity and the number of cells.
std::string disegno_di_prova(const ScenarioCompilato& sc) {
  // The cell count proves that the .dat file was really decoded and not just found.
  return sc.nome_scenario + "_" + sc.numero_treno + " " + std::to_string(sc.celle.size());
}

/// The compiled set of the test case in "d".
void metti_il_caso(MemoryDisk& disco) {
  testing_support::Compilazione c;
  testing_support::compila_caso_di_prova(c);
  for (const char* nome : {"Prova_1.sim", "Prova_1.dat", "Prova_linea.dat"})
    disco.files[percorsi::unisci("d", nome)] = c.leggi(nome);
}

}  // namespace

TEST(DisegnoSuFile, TheOnlySetOfTheFolderIsDrawnBesideIt) {
  MemoryDisk disco;
  metti_il_caso(disco);
  RichiestaDisegno richiesta;
  richiesta.cartella = "d";
  const EsitoDisegno esito = disegna_su_file(disco, richiesta, ".txt", disegno_di_prova);
  EXPECT_EQ(esito.stato, 0) << esito.problema;
  EXPECT_EQ(esito.uscita, percorsi::unisci("d", "Prova_1.txt"));
  EXPECT_EQ(disco.files[esito.uscita], "Prova_1 541");
  // A path given with -o is used as it stands: neither the folder nor the extension is added.
  richiesta.uscita = "altrove.txt";
  EXPECT_EQ(disegna_su_file(disco, richiesta, ".txt", disegno_di_prova).uscita, "altrove.txt");
  EXPECT_EQ(disco.files["altrove.txt"], "Prova_1 541");
}

// The three cases fail at different steps. The name of a second .sim file is enough for status 64,
// although its content is just "x". Without the .sim file no compiled set is found, status 65.
// Without the .dat file the set is found but reading it fails, status 1.
TEST(DisegnoSuFile, ASetThatCannotBeReadIsToldAndNothingIsWritten) {
  struct {
    const char* caso;
    std::string togli, aggiungi;  // a file taken away, a file put in
    int stato;
    std::string problema;
  } casi[] = {
      {"a second set", "", "Altro_2.sim", 64, "nella cartella d ci sono più scenari"},
      {"no cells", "Prova_1.dat", "", 1, "Prova_1.dat: impossibile aprire "},
      {"no set", "Prova_1.sim", "", 65, "nella cartella d non c'è un risultato compilato"},
  };
  for (const auto& caso : casi) {
    MemoryDisk disco;
    metti_il_caso(disco);
    if (!caso.togli.empty()) disco.files.erase(percorsi::unisci("d", caso.togli));
    if (!caso.aggiungi.empty()) disco.files[percorsi::unisci("d", caso.aggiungi)] = "x";
    // Counted after the case has changed the disk, so the later comparison sees nothing but what
    // the call itself adds or removes.
    const size_t prima = disco.files.size();
    RichiestaDisegno richiesta;
    richiesta.cartella = "d";
    const EsitoDisegno esito = disegna_su_file(disco, richiesta, ".txt", disegno_di_prova);
    EXPECT_EQ(esito.stato, caso.stato) << caso.caso;
    EXPECT_EQ(esito.problema.rfind(caso.problema, 0), 0u) << caso.caso << ": " << esito.problema;
    EXPECT_EQ(esito.uscita, "") << caso.caso;
    EXPECT_EQ(disco.files.size(), prima) << caso.caso;
  }
}
