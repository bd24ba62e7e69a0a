/*
 * Checks leggi_scenario against a set that a real compile of the test case produced. metti_il_caso
 * compiles it and lays the three files on a MemoryDisk, and each test then removes or replaces one
 * of them before reading. The first test covers what is read back, the second the reason given on
 * failure.
 */
#include "percorso/scenario_compilato.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/percorsi.h"
#include "testing/caso_di_prova.h"
#include "testing/fixture.h"
#include "testing/memory_disk.h"

namespace {

std::string in_d(const std::string& nome) { return percorsi::unisci("d", nome); }

/// The compiled set of the test case, on a route of |lunghezza| m, in "d".
void metti_il_caso(MemoryDisk& disco, int lunghezza = 20000) {
  testing_support::Compilazione c;
  testing_support::compila_caso_di_prova(c, testing_support::record_caso_di_prova(), lunghezza);
  for (const char* nome : {"Prova_1.sim", "Prova_1.dat", "Prova_linea.dat"})
    disco.files[in_d(nome)] = c.leggi(nome);
}

TEST(ScenarioCompilato, TheSetOfTheIdentityIsWhatIsDrawn) {
  for (const bool con_geometria : {true, false}) {
    MemoryDisk disco;
    metti_il_caso(disco);
    // The geometry file is the only one of the three that may be missing: the read still succeeds,
    // with con_geometria false and no points.
    if (!con_geometria) disco.files.erase(in_d("Prova_linea.dat"));
    ScenarioCompilato sc;
    std::string problema;
    ASSERT_TRUE(leggi_scenario(disco, "d", "Prova", "1", &sc, &problema)) << problema;
    EXPECT_EQ(problema, "");
    EXPECT_EQ(sc.cartella, "d");
    EXPECT_EQ(sc.nome_scenario + "_" + sc.numero_treno, "Prova_1");
    EXPECT_EQ(sc.celle.size(), 541u);
    EXPECT_TRUE(std::any_of(sc.tabella.begin(), sc.tabella.end(),
                            [](const VoceStazione& v) { return v.testo == "PRATOROSSO"; }));
    EXPECT_EQ(sc.con_geometria, con_geometria);
    EXPECT_EQ(sc.geometria.x.empty(), !con_geometria);
  }
}

// Each reason begins with the name of the file it is about, not its path.
TEST(ScenarioCompilato, WhyASetCannotBeDrawn) {
  // A geometry compiled for 21000 m instead of 20000 is well formed by itself, so only the
  // comparison with Prova_1.sim can refuse it.
  MemoryDisk altro;
  metti_il_caso(altro, 21000);
  struct {
    const char* caso;
    std::string file;
    std::string bytes;  // "" for none
    std::string problema;
  } casi[] = {
      {"cells missing", "Prova_1.dat", "",
       "Prova_1.dat: impossibile aprire " + in_d("Prova_1.dat") + " (No such file or directory)"},
      {"cells cut short", "Prova_1.dat", std::string(100, '\0'),
       "Prova_1.dat: 100 byte non formano un file delle celle"},
      {"stations cut short", "Prova_1.sim", std::string(50, '\0'), "Prova_1.sim: "},
      {"geometry of another route", "Prova_linea.dat", altro.files[in_d("Prova_linea.dat")],
       "Prova_linea.dat e Prova_1.sim non sono dello stesso risultato"},
  };
  for (const auto& caso : casi) {
    MemoryDisk disco;
    metti_il_caso(disco);
    // Erasing comes first, so that a row without bytes leaves the file missing.
    disco.files.erase(in_d(caso.file));
    if (!caso.bytes.empty()) disco.files[in_d(caso.file)] = caso.bytes;
    ScenarioCompilato sc;
    std::string problema;
    EXPECT_FALSE(leggi_scenario(disco, "d", "Prova", "1", &sc, &problema)) << caso.caso;
    // A match at position 0 is a prefix test: the row "Prova_1.sim: " leaves the rest of the
    // reason open.
    EXPECT_EQ(problema.rfind(caso.problema, 0), 0u) << caso.caso << ": " << problema;
  }
}

}  // namespace
