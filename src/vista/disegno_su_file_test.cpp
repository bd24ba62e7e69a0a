/*
 * Runs lists of arguments through leggi_richiesta_disegno and compares the message or the fields
 * read, then checks the usage line and parts of the help. The messages and the usage line are
 * compared whole, so any change of their wording has to be made here too.
 */
#include "vista/disegno_su_file.h"

#include <gtest/gtest.h>

TEST(DisegnoSuFile, TheOptionsOfACommandThatDrawsAFolder) {
  // The two orders of --help and --colori fix that reading goes left to right: help first ends it
  // with aiuto set, the unknown option first is refused.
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
    // For a refused list only the message counts; what r then holds is left open.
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
  // rfind that may start only at 0 tests that the help begins with this text.
  EXPECT_EQ(aiuto.rfind("\n  -o FILE.html          dove scriverla (predefinito: NOME_NUMERO.html in CARTELLA)\n", 0),
            0u);
  EXPECT_NE(aiuto.find("66\ncartella mancante.\n"), std::string::npos);
}
