// scenario-tool nuovo: a scenario to start from that check passes without a
// word and build builds.

#include "nuovo/nuovo.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "compilazione/compila.h"
#include "controllo/check.h"
#include "platform/disk.h"
#include "platform/env.h"
#include "testing/fixture.h"
#include "testing/memory_disk.h"

using testing_support::CartellaTemporanea;
using testing_support::esegui_programma;
using testing_support::in_processo;
using testing_support::Uscita;

namespace {

// getline drops the LF and yields no extra empty line after a final one, so the indexes match the
// lines of the text.
std::vector<std::string> righe_testo(const std::string& testo) {
  std::vector<std::string> out;
  std::istringstream in(testo);
  std::string riga;
  while (std::getline(in, riga)) out.push_back(riga);
  return out;
}

// ADD_FAILURE marks the test as failed but lets it run on, hence the empty text for a missing
// name.
std::string di(const std::vector<std::pair<std::string, std::string>>& file, const std::string& nome) {
  for (const auto& [f, testo] : file)
    if (f == nome) return testo;
  ADD_FAILURE() << nome << " missing";
  return "";
}

// Looks up each keyword at the start of the lines and examines the line above its first record. A
// new record kind in the descriptions has to be added to |tipi| by hand to be covered.
TEST(Nuovo, EveryRecordKindOnceEachWithACommentLineBeforeIt) {
  const auto file = file_nuovo_scenario("Mio", "7");
  std::vector<std::string> nomi;
  for (const auto& f : file) nomi.push_back(f.first);
  EXPECT_EQ(nomi, (std::vector<std::string>{"identita.txt", "linea.txt", "treno.txt", "note.txt",
                                            "rallentamenti.txt", "scheda_treno.txt", "materiale.txt"}));
  EXPECT_NE(di(file, "identita.txt").find("nome_scenario = Mio\nnumero_treno = 7\n"), std::string::npos);
  const struct {
    const char* file;
    std::vector<const char*> parole;
  } tipi[] = {
      {"linea.txt",
       {"lunghezza percorso,", "progressiva chilometrica uno,", "progressiva chilometrica due,",
        "progressiva chilometrica tre,", "sfondo uno,", "sfondo due,", "sfondo tre,",
        "ripetizione segnali 9 codici,", "curvad3,", "pendenza,", "montagna,", "indicatori_vmax,",
        "cartello_indicatore,"}},
      {"treno.txt",
       {"numero vetture,", "percentuale massa frenata,", "sabbia,", "orologio,", "aderenza,", "velocita,",
        "stazione,", "rallentamento,", "segnale,", "abbattimento,"}},
  };
  for (const auto& t : tipi) {
    const std::vector<std::string> righe = righe_testo(di(file, t.file));
    for (const char* parola : t.parole) {
      size_t trovate = 0, prima = 0;
      for (size_t i = 0; i < righe.size(); ++i) {
        // rfind from position 0 is a prefix test, so a comment that mentions the keyword further
        // on does not count.
        if (righe[i].rfind(parola, 0) != 0) continue;
        // The count before the increment is 0 only at the first match, so |prima| keeps that line
        // while later records are just counted.
        if (trovate++ == 0) prima = i;
      }
      EXPECT_GE(trovate, 1u) << t.file << ": " << parola;
      // The first record of each kind follows a comment or a record of the
      // same group (the three backgrounds, the three ranges share theirs).
      ASSERT_GT(prima, 0u) << parola;
      // In range, because the assertion above ends the test for |prima| 0, which is also its value
      // when nothing was found.
      const std::string& sopra = righe[prima - 1];
      // Six letters tell the group: "sfondo due," may follow "sfondo uno,", as both begin with
      // "sfondo".
      EXPECT_TRUE(sopra.rfind("- ", 0) == 0 || sopra.substr(0, 6) == std::string(parola).substr(0, 6))
          << t.file << ": " << parola << " after " << sopra;
    }
    // No comment line holds a comma: it would be two fields, each to hold "-".
    for (const std::string& r : righe)
      if (r.rfind("-", 0) == 0) {
        EXPECT_EQ(r.find(','), std::string::npos) << r;
      }
  }
}

// Goes through creation, check and build on one memory disk, so each step reads what the one
// before really wrote.
TEST(Nuovo, CheckPassesItWithoutAWordAndBuildBuildsIt) {
  MemoryDisk disco;
  const std::string mio = env::JoinPath("m", "mio"), uscita = env::JoinPath("m", "uscita");
  Uscita u = in_processo([&] { return crea_nuovo_scenario(disco, mio, "Prova_Mia", "42"); });
  ASSERT_EQ(u.stato, 0) << u.err;
  const std::vector<Diagnostica> problemi = controlla_la_cartella(disco, mio, "", "");
  EXPECT_TRUE(problemi.empty());
  EXPECT_EQ(elenco_problemi(problemi), "0 errori, 0 avvisi\n");
  OpzioniCompila o;
  o.cartella = mio;
  o.uscita = uscita;
  u = in_processo([&] { return costruisci_cartella(disco, o); });
  EXPECT_EQ(u.stato, 0) << u.err;
  // The line file carries the scenario name alone; the other names add the train number.
  for (const char* f :
       {"Prova_Mia_42.dat", "Prova_Mia_42.sim", "Prova_Mia_linea.dat", "Prova_Mia_42_note.txt",
        "Prova_Mia_42_rallentamenti.txt", "Prova_Mia_42_scheda_treno.txt"})
    EXPECT_TRUE(disco.Exists(env::JoinPath(uscita, f))) << f;
  // Shows that the derivation succeeded, as the sheet is not written otherwise, and that the
  // number given reached it.
  EXPECT_NE(disco.Read(env::JoinPath(mio, "scheda_treno.txt")).find("TRENO n. 42"), std::string::npos);
}

TEST(Nuovo, NeverWritesIntoAFolderThatHoldsSomethingNorUnderABadName) {
  MemoryDisk disco;
  const std::string c = env::JoinPath("m", "c");
  auto file = [&](const std::string& nome) { return env::JoinPath(c, nome); };
  auto nuovo = [&](const std::string& cartella) {
    return in_processo([&] { return crea_nuovo_scenario(disco, cartella, "Mio_Scenario", "1"); });
  };
  // One file is enough to make the folder occupied; its text must survive the refusal.
  disco.Create(file("linea.txt"), "mia");
  Uscita u = nuovo(c);
  // The status is spelled as a number, so that a changed constant shows up here.
  EXPECT_EQ(u.stato, 73);
  EXPECT_NE(u.err.find("c'è già e non è una cartella vuota"), std::string::npos) << u.err;
  EXPECT_EQ(disco.Read(file("linea.txt")), "mia");
  EXPECT_FALSE(disco.Exists(file("treno.txt")));
  // Here the target is itself a file, the other way to be refused.
  EXPECT_EQ(nuovo(file("linea.txt")).stato, 73);
  // An empty folder is fine.
  ASSERT_TRUE(disco.MakeFolder(file("vuota")));
  // The parent still holds files; only the target has to be empty.
  u = nuovo(file("vuota"));
  EXPECT_EQ(u.stato, 0) << u.err;
  EXPECT_TRUE(disco.Exists(env::JoinPath(file("vuota"), "treno.txt")));
  // A name that is none, refused at the front door.
  CartellaTemporanea reale;
  // Run as the real program, because crea_nuovo_scenario expects names that were already checked.
  u = esegui_programma(SCENARIO_TOOL_PATH, {"nuovo", "altro", "--nome", "a/b"}, reale.path());
  EXPECT_EQ(u.stato, 64);
  // The refusal came before the folder was made.
  EXPECT_EQ(RealDisk().Kind(reale.file("altro")), Genere::kNiente);
}

}  // namespace
