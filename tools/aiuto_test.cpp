// Every command's help: every option it takes, --help included, and its exit
// statuses, in one wording.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/disk.h"
#include "testing/fixture.h"

using testing_support::Uscita;

namespace {

// Runs scenario-tool in the current folder; |argomenti| starts at the command's name, without the
// program's own.
Uscita strumento(const std::vector<std::string>& argomenti) {
  return testing_support::esegui_programma(SCENARIO_TOOL_PATH, argomenti, ".");
}

// One command with the options its help must show. The list is kept by hand: an option missing
// here is not looked for, and one listed here but absent from a help text or the README fails.
// --help is left out because only the test of the commands' own help asks for it, and adds it
// itself.
struct Comando {
  const char* nome;
  std::vector<const char*> opzioni;
};

const Comando kComandi[] = {
    {"nuovo", {"--nome", "--treno"}},
    {"build", {"-o", "--scenario", "--train", "--json"}},
    {"check", {"--scenario", "--train", "--no-geometry", "--json", "--werror", "--margine"}},
    {"corsa", {"--scenario", "--train", "--json", "--csv", "--materiale"}},
    {"compile", {"-o", "--scenario", "--train", "--no-geometry", "--json", "--in-place"}},
    {"documenti", {"-o", "--forza", "--scenario", "--train"}},
    {"sources", {}},
    {"dump", {"--json", "--all", "--summary", "--every", "--kind"}},
    {"diff", {"--scenario", "--train", "--kind", "--json"}},
    {"plot", {"-o", "--scenario", "--train"}},
    {"view", {"-o", "--scenario", "--train"}},
    {"lsp", {"--attesa"}},
};

TEST(Aiuto, EveryCommandListsEveryOptionAndItsExitStatuses) {
  for (const Comando& c : kComandi) {
    const Uscita u = strumento({c.nome, "--help"});
    EXPECT_EQ(u.stato, 0) << c.nome;
    EXPECT_EQ(u.err, "") << c.nome;
    std::vector<const char*> opzioni = c.opzioni;
    opzioni.push_back("--help");
    for (const char* o : opzioni) {
      // An option counts as listed at the start of a line indented by two spaces or after a comma.
      // In check's line "  --scenario NOME, --train NUMERO" the first form finds --scenario and
      // the second --train. The space at the end keeps a longer option from matching, and a
      // mention in the usage line, as in "[--json]", does not count.
      const bool elencata = u.out.find(std::string("\n  ") + o + " ") != std::string::npos ||
                            u.out.find(std::string(", ") + o + " ") != std::string::npos;
      EXPECT_TRUE(elencata) << c.nome << " " << o;
    }
    EXPECT_NE(u.out.find("Stato d'uscita: 0 "), std::string::npos) << c.nome << "\n" << u.out;
    EXPECT_EQ(u.out.find("Stato di uscita"), std::string::npos) << c.nome;
    EXPECT_NE(u.out.find(" 64 "), std::string::npos) << c.nome << ": the status of a wrong use";
  }
}

TEST(Aiuto, TheToolsHelpNamesEveryCommandAndEveryOptionOfIt) {
  const Uscita u = strumento({"--help"});
  EXPECT_EQ(u.stato, 0);
  for (const Comando& c : kComandi) {
    const size_t riga = u.out.find(std::string("\n  ") + c.nome + " ");
    // ASSERT, not EXPECT: substr from npos would throw.
    ASSERT_NE(riga, std::string::npos) << c.nome;
    // The command's lines: up to the next command or the end of its group.
    const size_t fine = u.out.find("\n\n", riga + 1);
    // Without a blank line after the command |fine| is npos; the length is then larger than what
    // is left, and substr stops at the end of the text.
    const std::string testo = u.out.substr(riga, fine - riga);
    for (const char* o : c.opzioni) EXPECT_NE(testo.find(o), std::string::npos) << c.nome << " " << o;
  }
  EXPECT_NE(u.out.find("Stato d'uscita"), std::string::npos);
}

TEST(Aiuto, TheProgramsHelpHasTheSameWording) {
  const Uscita u = testing_support::esegui_programma(COMPILA_SCENARIO_PATH, {"--help"}, ".");
  EXPECT_EQ(u.stato, 0);
  EXPECT_NE(u.out.find("Stato d'uscita: 0 "), std::string::npos) << u.out;
}

std::string leggi(const char* percorso) {
  RealDisk disco;
  return disco.Read(percorso);
}

TEST(Aiuto, TheReadmesTableOfCommandsHasEveryCommandWithEveryOption) {
  const std::string readme = leggi(README_MD_PATH);
  for (const Comando& c : kComandi) {
    // A row starts with a bar, a backquote and the command's name; the space after the name keeps
    // it from matching a longer one.
    const size_t riga = readme.find(std::string("\n| `") + c.nome + " ");
    ASSERT_NE(riga, std::string::npos) << c.nome << " is not in the README's table";
    const std::string testo = readme.substr(riga, readme.find('\n', riga + 1) - riga);
    for (const char* o : c.opzioni) EXPECT_NE(testo.find(o), std::string::npos) << c.nome << " " << o;
  }
}

/// The words of a README example line, without its comment.
std::vector<std::string> parole(const std::string& riga) {
  // Without a "#" find gives npos and the whole line is kept. Words are split at white space
  // alone, so quotes mean nothing here and an example cannot hold an argument with a space in it.
  std::istringstream in(riga.substr(0, riga.find('#')));
  std::vector<std::string> out;
  std::string p;
  while (in >> p) out.push_back(p);
  return out;
}

TEST(Aiuto, EveryExampleOfTheReadmesAuthorSectionRunsAsWritten) {
  const std::string readme = leggi(README_MD_PATH);
  std::istringstream righe(readme);
  std::string riga;
  // One folder for all the examples, which run in the README's order, so that a later one finds
  // what an earlier one wrote.
  testing_support::CartellaTemporanea cartella;
  int eseguiti = 0;
  while (std::getline(righe, riga)) {
    if (riga.rfind("    scenario-tool ", 0) != 0) continue;
    std::vector<std::string> argomenti = parole(riga);
    argomenti.erase(argomenti.begin());
    const Uscita u = testing_support::esegui_programma(SCENARIO_TOOL_PATH, argomenti, cartella.path());
    // diff alone may also end with status 1; every other example must end with 0.
    const bool confronto = argomenti[0] == "diff";
    EXPECT_TRUE(u.stato == 0 || (confronto && u.stato == 1)) << riga << "\n" << u.out << u.err;
    if (argomenti[0] == "check") {
      EXPECT_EQ(u.out, "0 errori, 0 avvisi\n") << riga;
    }
    ++eseguiti;
  }
  // nuovo, check, build, documenti, view and diff at least.
  EXPECT_GE(eseguiti, 6);
}

}  // namespace
