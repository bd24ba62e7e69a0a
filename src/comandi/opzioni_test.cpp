/*
 * Tests the option reader through a sample command that mixes its kinds of option with one
 * positional place. The helper leggi builds a new reader for each call and stores into a Riga, so
 * a test checks both the returned Lettura and the fields filled. Two tests go round it: one uses a
 * reader without positionals, the other calls chiede alone.
 */
#include "comandi/opzioni.h"

#include <gtest/gtest.h>

namespace {

/// The options of a command like check: a folder, an identity, a flag, a
/// checked value, --help.
struct Riga {
  std::vector<std::string> cartelle;
  std::string nome, treno, margine;
  bool json = false;
};

// The reader is local but writes into *r, so the results remain after it is gone. --stdio has no
// destination and must simply be accepted.
Lettura leggi(const std::vector<std::string>& args, Riga* r, Parole parole = {}) {
  LettoreOpzioni l(parole);
  l.fermata("--help").fermata("-h").segno("--json", &r->json).segno("--stdio", nullptr);
  identita_controllata(&l, &r->nome, &r->treno);
  l.valore("--margine", [r](const std::string& v) {
    if (v.empty()) return std::string("--margine vuole un percento");
    r->margine = v;
    return std::string();
  });
  l.posizionali(&r->cartelle, 1, "check vuole una sola cartella");
  return l.leggi(args);
}

TEST(LettoreOpzioni, TakesEachWordInItsPlace) {
  Riga r;
  const Lettura l =
      leggi({"--json", "dir", "--scenario", "Prova", "--train", "12", "--stdio", "--margine", "5"}, &r);
  EXPECT_TRUE(l.ok()) << l.problema;
  EXPECT_EQ(r.cartelle, std::vector<std::string>{"dir"});
  EXPECT_EQ(r.nome, "Prova");
  EXPECT_EQ(r.treno, "12");
  EXPECT_EQ(r.margine, "5");
  EXPECT_TRUE(r.json);
}

// The expected text is that of the earliest fault: in "--nonso --scenario" the unknown option is
// reported, not the value lacking at the end.
TEST(LettoreOpzioni, RefusesTheFirstWrongWordInOrder) {
  struct Caso {
    std::vector<std::string> args;
    std::string problema;
  } casi[] = {
      {{"--scenario"}, "--scenario vuole un valore"},
      {{"--nonso", "--scenario"}, "opzione sconosciuta --nonso"},
      {{"a", "b"}, "check vuole una sola cartella"},
      {{"a", "b", "--nonso"}, "check vuole una sola cartella"},
      {{"--margine", ""}, "--margine vuole un percento"},
      {{"--train", "x1", "--nonso"}, "--train: "},
      {{"-"}, "opzione sconosciuta -"},
  };
  for (const Caso& c : casi) {
    Riga r;
    const Lettura l = leggi(c.args, &r);
    // Compares only the opening characters, so the "--train: " row fixes the prefix and leaves the
    // wording to the name rule.
    EXPECT_EQ(l.problema.substr(0, c.problema.size()), c.problema) << c.args.front();
    EXPECT_FALSE(l.problema.empty()) << c.args.front();
    EXPECT_FALSE(l.ok());
  }
}

// Order decides: after "-h" the unknown word is never read, whereas an unknown word before
// "--help" ends the reading and fermata stays empty.
TEST(LettoreOpzioni, StopsAtHelpUnlessAWordBeforeIsWrong) {
  Riga r;
  EXPECT_EQ(leggi({"dir", "-h", "--nonso"}, &r).fermata, "-h");
  Riga s;
  const Lettura l = leggi({"--nonso", "--help"}, &s);
  EXPECT_EQ(l.fermata, "");
  EXPECT_EQ(l.problema, "opzione sconosciuta --nonso");
  Riga t;
  // A value is taken as it is, even when it looks like an option.
  EXPECT_TRUE(leggi({"--margine", "--help"}, &t).ok());
  EXPECT_EQ(t.margine, "--help");
}

TEST(LettoreOpzioni, WordsItsRefusalsAsTheCommandAsks) {
  Riga r;
  // The braces fill Parole in field order: the text after an option's name, then the text before
  // an unknown word.
  EXPECT_EQ(leggi({"--json", "--scenario"}, &r, {" richiede un valore", "opzione sconosciuta: "}).problema,
            "--scenario richiede un valore");
  EXPECT_EQ(leggi({"--x"}, &r, {" richiede un valore", "opzione sconosciuta: "}).problema,
            "opzione sconosciuta: --x");
}

// With a limit of 1, "" is stored first and "dir" then replaces it. In the opposite order the
// stored word is not empty, so the second one is refused.
TEST(LettoreOpzioni, AnEmptyWordHoldsNoPlace) {
  Riga r;
  EXPECT_TRUE(leggi({"", "dir"}, &r).ok());
  EXPECT_EQ(r.cartelle, std::vector<std::string>{"dir"});
  Riga s;
  EXPECT_EQ(leggi({"dir", ""}, &s).problema, "check vuole una sola cartella");
}

TEST(LettoreOpzioni, WithoutPositionalsAPlainWordIsUnknown) {
  LettoreOpzioni l;
  EXPECT_EQ(l.leggi({"dir"}).problema, "opzione sconosciuta dir");
  EXPECT_TRUE(l.leggi({}).ok());
}

// "--jsonx" must not count as "--json": whole words are compared, not prefixes.
TEST(LettoreOpzioni, ChiedeFindsAWordAnywhere) {
  EXPECT_TRUE(chiede({"a", "--json"}, "--json"));
  EXPECT_FALSE(chiede({"a", "--jsonx"}, "--json"));
}

}  // namespace
