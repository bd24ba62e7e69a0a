// The documents `documenti` writes, read back by check: no word of
// disagreement with the descriptions they come from, and one warning for
// each disagreement planted in them.

#include "documenti/documenti_scritti.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "cartella/cartella_scenario.h"
#include "compiler/lettore_campi.h"
#include "controllo/check.h"
#include "model/avvisi.h"
#include "nuovo/nuovo.h"
#include "platform/codepage.h"
#include "platform/disk.h"
#include "platform/env.h"
#include "sources/lista_righe.h"
#include "testing/fixture.h"
#include "testing/memory_disk.h"
#include "testing/sintetico.h"
#include "util/formato.h"

using testing_support::CartellaTemporanea;
using testing_support::esegui_programma;
using testing_support::in_processo;
using testing_support::Uscita;

/// The folders of the shipped scenarios, sorted.
std::vector<std::string> scenari_forniti() {
  RealDisk disco;
  std::vector<std::string> nomi = disco.Children(SCENARI_DIR);
  // Sorted before the folder is joined on, so the scenarios run in the same order whatever order
  // the disk lists them in.
  std::sort(nomi.begin(), nomi.end());
  for (std::string& nome : nomi) nome = env::JoinPath(SCENARI_DIR, nome);
  return nomi;
}

namespace {

/// A scenario's descriptions with the documents written from them.
struct Scritti {
  // What check is given: names and descriptions. Its two document texts stay unset here and are
  // filled in by discordi on a copy.
  DescrizioniDaControllare d;
  DatiDocumenti dati;
  std::vector<std::string> scheda, ordine;  // their lines
  std::string nome_scheda, nome_ordine;
};

/// |testo| (UTF-8, a line per LF) as the run writes a description.
std::string file_di(const std::string& testo) {
  std::string out;
  // The last line gets its CR LF too, even when |testo| does not end in a line feed.
  for (std::string_view riga : dividi_righe(testo)) out += codepage::FromUtf8(riga) + "\r\n";
  return out;
}

// Compiles the two descriptions, writes both documents from the result and splits them into lines,
// so that a test can alter one row and put the text together again. |linea_run| and |treno_run|
// must already be code page bytes: made-up text passes through file_di first, while files read
// from a scenario folder go in as they are.
Scritti scritti(const std::string& nome, const std::string& treno, const std::string& linea_run,
                const std::string& treno_run) {
  Scritti s;
  s.d.nome_scenario = nome;
  s.d.numero_treno = treno;
  s.d.linea = linea_run;
  s.d.treno = treno_run;
  std::string problema;
  // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and cannot
  // stand in a function that returns one. After a failed compile the documents are still written,
  // from whatever |dati| holds.
  EXPECT_TRUE(dati_dalle_descrizioni(nome, treno, linea_run, treno_run, &s.dati, &problema)) << problema;
  s.scheda = righe_di(scheda_treno_scritta(s.dati));
  s.ordine = righe_di(ordine_scritto(s.dati));
  // The names the warnings are expected to carry, for example Sintetico_1_scheda_treno.txt; the
  // planted cases compare them with Diagnostica::file.
  s.nome_scheda = nome + "_" + treno + "_scheda_treno.txt";
  s.nome_ordine = nome + "_" + treno + "_rallentamenti.txt";
  return s;
}

// Puts back the "\n" that righe_di took off, on the last line as well, as the written documents
// have it.
std::string unite(const std::vector<std::string>& righe) {
  std::string out;
  for (const std::string& r : righe) out += r + "\n";
  return out;
}

// Runs check on the descriptions of |s| with the given lines as its documents and keeps just the
// disagreement warnings; other findings are dropped. It works on a copy of the descriptions, so
// one Scritti can serve many altered documents.
std::vector<Diagnostica> discordi(const Scritti& s, const std::vector<std::string>& scheda,
                                  const std::vector<std::string>& ordine) {
  DescrizioniDaControllare d = s.d;
  d.scheda = unite(scheda);
  d.ordine = unite(ordine);
  std::vector<Diagnostica> out;
  for (const Diagnostica& p : controlla(d, 0))
    if (p.id == avviso::kDocumentoDiscorde) out.push_back(p);
  return out;
}

/// The made-up routes of the tests' generator: short (the shortest whose 50
/// stations keep their distances), the built-in length, the longest, and
/// each cut down to fit fewer lines.
struct Forma {
  int32_t lunghezza;
  // 0 for the routes that are not cut down.
  int32_t righe_massime;
};
// KeepTheLayoutsWidths picks entries 0 and 4 by index, the shortest and the longest uncut route;
// reordering the list changes what it measures.
constexpr Forma kForme[] = {{60000, 0},    {100000, 0},  {316000, 0},
                            {316000, 300}, {1000000, 0}, {1000000, 1000}};

Scritti sintetico(const Forma& f) {
  const DescrizioniSintetiche g = genera_descrizioni(f.lunghezza, f.righe_massime);
  return scritti("Sintetico", "1", file_di(g.linea), file_di(g.treno));
}

// The shipped scenarios first, then one made-up route for each entry of kForme. Everything is
// read, compiled and written again at each call.
std::vector<Scritti> tutti() {
  std::vector<Scritti> out;
  RealDisk disco;
  for (const std::string& voce : scenari_forniti()) {
    std::vector<Diagnostica> rifiutate;
    const SorgentiScenario s = leggi_cartella_scenario(disco, voce, nullptr, true, &rifiutate);
    EXPECT_TRUE(rifiutate.empty()) << voce;
    // The names come in a fixed order that the next call relies on: the line's description at 0,
    // the train's at 1. A file that was not read makes at() throw instead of passing on empty
    // text.
    const std::vector<std::string> nomi = nomi_sorgenti(s.identita);
    out.push_back(
        scritti(s.identita.nome_scenario, s.identita.numero_treno, s.file.at(nomi[0]), s.file.at(nomi[1])));
  }
  for (const Forma& f : kForme) out.push_back(sintetico(f));
  return out;
}

std::string elenco(const std::vector<Diagnostica>& p) { return elenco_problemi(p); }

TEST(DocumentiScritti, AgreeWithTheDescriptionsOfEveryScenarioAndMadeUpRoute) {
  for (const Scritti& s : tutti()) {
    const std::vector<Diagnostica> p = discordi(s, s.scheda, s.ordine);
    // The made-up routes all share the name Sintetico, so the size of the line description is
    // printed to tell them apart.
    EXPECT_TRUE(p.empty()) << s.d.nome_scenario << " " << s.d.linea.size() << "\n" << elenco(p);
  }
}

TEST(DocumentiScritti, KeepTheLayoutsWidths) {
  for (const Forma& f : {kForme[0], kForme[4]}) {
    const Scritti s = sintetico(f);
    for (const std::string& r : s.scheda)
      if (r.size() > 2 && r[1] == '|') {
        // A row is a blank and a bar, then eight columns each closed by a bar: 2 +
        // (5+5+10+23+15+4+7+4) + 8 = 83. The size test in the condition comes first so that r[1]
        // is there to read.
        EXPECT_EQ(r.size(), 83u) << r;
      }
    for (const std::string& r : s.ordine)
      if (r.size() > 2 && r[1] == '|') {
        EXPECT_EQ(r.size(), 82u) << r;
      }
    // Holds because righe_di gives no empty line after the final "\n"; back() is then the last
    // written line.
    EXPECT_EQ(s.ordine.back(), " E - Segnale di avviso non preceduto da tavole distanziometriche");
  }
}

/// The first sheet row of the station |nome| (with the blanks of a timed
/// point before it), as an index into |righe|.
size_t riga_di(const std::vector<std::string>& righe, const std::string& nome) {
  // Column 25 is where the name field starts: 2 + 6 + 6 + 11, the first three columns with their
  // bars. The blank after the name keeps a station from matching a longer word that begins the
  // same way. The field is 23 wide, so names of up to 19 bytes fit the pattern (3 + 19 + 1).
  for (size_t i = 0; i < righe.size(); ++i)
    if (righe[i].size() == 83 && righe[i].compare(25, 3 + nome.size() + 1, "   " + nome + " ") == 0) return i;
  // Marks the test as failed yet lets it go on, with row 0 standing in for the missing one.
  ADD_FAILURE() << nome << " is not on the sheet";
  return 0;
}

/// The first filled row of the order, as an index.
constexpr size_t kPrimaRigaOrdine = 12;

/// A station of |s| with a time, and one slow-down.
struct Bersagli {
  StazioneDelTreno stazione;
  RallentamentoDelTreno rallentamento;
};

// Picks what the planted cases will alter: the first station with a time, and the slow-down with
// the lowest x. The latter has to be the one on row kPrimaRigaOrdine, since the cases change that
// row and expect its figures in the warning. False when the scenario lacks either.
bool bersagli(const Scritti& s, Bersagli* b) {
  bool con_orario = false;
  for (const StazioneDelTreno& st : stazioni_della_tabella(s.dati.tabella, s.dati.riga_cartello)) {
    // A time of 0 is taken as no time.
    if (st.orario == 0) continue;
    b->stazione = st;
    con_orario = true;
    break;
  }
  if (!con_orario || s.dati.rallentamenti.empty()) return false;
  b->rallentamento = s.dati.rallentamenti[0];
  // The list is not assumed to be in order of x. With equal x the earlier entry stays.
  for (const RallentamentoDelTreno& r : s.dati.rallentamenti)
    if (r.x < b->rallentamento.x) b->rallentamento = r;
  return true;
}

TEST(DocumentiScritti, EachPlantedDisagreementIsOneWarningThatNamesTheRowAndTheDescription) {
  for (const Scritti& s : tutti()) {
    Bersagli b;
    ASSERT_TRUE(bersagli(s, &b)) << s.d.nome_scenario;
    const size_t riga_stazione = riga_di(s.scheda, b.stazione.nome);
    const size_t riga_ordine = kPrimaRigaOrdine;
    const std::string nome = testo_mostrato(b.stazione.nome);
    struct Caso {
      const char* cosa;
      std::vector<std::string> scheda, ordine;
      // 0 when the entry is absent from the document; the test then asks for a positive row
      // without saying which.
      int riga;  // from 1
      std::string file;
      std::string detto;  // what the warning says of the description
    };
    std::vector<Caso> casi;
    {
      // Another time, an hour later, where the sheet has it.
      std::vector<std::string> scheda = s.scheda;
      std::string& r = scheda[riga_stazione];
      // The time field starts at column 49, after the 23 of the name and its bar, so the search
      // cannot stop at a point in a station's name.
      const size_t punto = r.find('.', 49);
      // Changes the last digit of the hours and keeps the row's width: 7.15 becomes 8.15, while a
      // 9 turns into 8, so 9.15 becomes 8.15.
      r[punto - 1] = r[punto - 1] == '9' ? '8' : static_cast<char>(r[punto - 1] + 1);
      // The index counts from 0 and the warning's row from 1. The time looked for in the text is
      // the description's, not the planted one.
      casi.push_back({"a time", scheda, s.ordine, static_cast<int>(riga_stazione) + 1, s.nome_scheda,
                      "la descrizione del treno " + ora(b.stazione.orario)});
    }
    {
      // The row emptied: the station is missing from the sheet.
      std::vector<std::string> scheda = s.scheda;
      scheda[riga_stazione] = " |";
      // The same eight widths as a written row, so the blank one is still 83 wide and the rows
      // below keep their numbers.
      for (int w : {5, 5, 10, 23, 15, 4, 7, 4}) scheda[riga_stazione] += std::string(w, ' ') + "|";
      casi.push_back({"a missing station", scheda, s.ordine, 0, s.nome_scheda,
                      "manca la stazione " + nome + " della descrizione del treno, con orario " +
                          ora(b.stazione.orario)});
    }
    {
      // Another speed for the first slow-down.
      std::vector<std::string> ordine = s.ordine;
      const std::string velocita = std::to_string(b.rallentamento.v + 5);
      // Ten characters give way to ten, so the row stays 82 wide: four blanks, then the speed
      // padded to six. A speed of 35 makes 4 + 2 + 4, one of 105 makes 4 + 3 + 3.
      ordine[riga_ordine].replace(48, 10,
                                  std::string(4, ' ') + velocita + std::string(6 - velocita.size(), ' '));
      casi.push_back({"a speed", s.scheda, ordine, static_cast<int>(riga_ordine) + 1, s.nome_ordine,
                      "la descrizione del treno dà " + std::to_string(b.rallentamento.v) + " km/h"});
    }
    {
      // The first slow-down's row taken away.
      std::vector<std::string> ordine = s.ordine;
      ordine.erase(ordine.begin() + static_cast<std::ptrdiff_t>(riga_ordine));
      casi.push_back({"a missing slow-down", s.scheda, ordine, 0, s.nome_ordine,
                      "manca il rallentamento a " + std::to_string(b.rallentamento.x) + " m (" +
                          std::to_string(b.rallentamento.v) + " km/h, " + std::to_string(b.rallentamento.l) +
                          " m) della descrizione del treno"});
    }
    for (const Caso& c : casi) {
      const std::vector<Diagnostica> p = discordi(s, c.scheda, c.ordine);
      // Stops the test when the count is wrong; the checks below read p[0], which an empty list
      // does not have.
      ASSERT_EQ(p.size(), 1u) << s.d.nome_scenario << ", " << c.cosa << "\n" << elenco(p);
      EXPECT_EQ(p[0].file, c.file) << c.cosa;
      if (c.riga > 0) {
        EXPECT_EQ(p[0].riga, c.riga) << c.cosa << "\n" << elenco(p);
      }
      EXPECT_GT(p[0].riga, 0) << c.cosa;
      EXPECT_NE(p[0].causa.find(c.detto), std::string::npos)
          << s.d.nome_scenario << ", " << c.cosa << ": " << p[0].causa << "\nexpected: " << c.detto;
    }
  }
}

// --- The command.

/// A copy of an example scenario without its two documents, into |a| on
/// |disco|.
void copia_senza_documenti(const std::string& da, MemoryDisk& disco, const std::string& a) {
  RealDisk reale;
  for (const std::string& f : reale.Children(da)) {
    // Left out so that the command finds no document in its way and can write without --forza.
    if (f == "rallentamenti.txt" || f == "scheda_treno.txt") continue;
    disco.Create(env::JoinPath(a, f), reale.Read(env::JoinPath(da, f)));
  }
}

Uscita documenti(MemoryDisk& disco, const std::string& cartella, const std::string& uscita = "",
                 bool forza = false) {
  OpzioniDocumenti o;
  o.cartella = cartella;
  o.uscita = uscita;
  o.forza = forza;
  return in_processo([&] { return scrivi_documenti(disco, o); });
}

TEST(DocumentiScritti, TheCommandWritesBothThatCheckReadsWithoutAWordAndNeverOverwrites) {
  const std::string c = env::JoinPath("m", "c");
  auto file = [&](const std::string& nome) { return env::JoinPath(c, nome); };
  for (const std::string& voce : scenari_forniti()) {
    // A new disk for each scenario: the folder name |c| is the same every time, and documents left
    // by the previous one would make the command refuse.
    MemoryDisk disco;
    copia_senza_documenti(voce, disco, c);
    Uscita u = documenti(disco, c);
    ASSERT_EQ(u.stato, 0) << u.err;
    // The order's path is printed before the sheet's.
    EXPECT_EQ(u.out, file("rallentamenti.txt") + "\n" + file("scheda_treno.txt") + "\n");
    // Stricter than discordi: no finding of any kind is allowed, not just no disagreement.
    const std::vector<Diagnostica> problemi = controlla_la_cartella(disco, c, "", "");
    EXPECT_TRUE(problemi.empty()) << voce << "\n" << elenco_problemi(problemi);

    // Never over a file that is there, unless --forza.
    disco.Replace(file("scheda_treno.txt"), "mia\n");
    const std::string ordine = disco.Read(file("rallentamenti.txt"));
    u = documenti(disco, c);
    EXPECT_EQ(u.stato, 73);
    EXPECT_NE(u.err.find("rallentamenti.txt c'è già"), std::string::npos) << u.err;
    // The refusal covers both documents: neither is touched, and the status is 73.
    EXPECT_EQ(disco.Read(file("rallentamenti.txt")), ordine);
    EXPECT_EQ(disco.Read(file("scheda_treno.txt")), "mia\n");
    u = documenti(disco, c, "", true);
    EXPECT_EQ(u.stato, 0) << u.err;
    // The descriptions have not changed, so the rewritten order has the same bytes as before.
    EXPECT_EQ(disco.Read(file("rallentamenti.txt")), ordine);
    EXPECT_NE(disco.Read(file("scheda_treno.txt")), "mia\n");

    // -o: another folder, made when missing.
    const std::string altrove = env::JoinPath("m", "altrove");
    // No --forza here: the documents in the scenario folder do not stand in the way of writing to
    // another one.
    u = documenti(disco, c, altrove);
    EXPECT_EQ(u.stato, 0) << u.err;
    EXPECT_EQ(disco.Read(env::JoinPath(altrove, "rallentamenti.txt")), ordine);
  }
  // -o with no name is no folder: refused at the front door.
  CartellaTemporanea reale;
  // Runs the program itself, since the refusal comes from reading the command line. Inside
  // OpzioniDocumenti an empty |uscita| means the scenario folder, so scrivi_documenti could not
  // tell this case from a missing -o.
  const Uscita u = esegui_programma(SCENARIO_TOOL_PATH, {"documenti", ".", "-o", ""}, reale.path());
  EXPECT_EQ(u.stato, 64) << u.err;
}

TEST(DocumentiScritti, TheCommandWritesNothingFromDescriptionsWithAFault) {
  MemoryDisk disco;
  const std::string c = env::JoinPath("m", "c");
  copia_senza_documenti(std::string(SCENARI_DIR) + "/esempio_breve", disco, c);
  std::string treno = disco.Read(env::JoinPath(c, "treno.txt"));
  // Sixteen characters replaced by sixteen, so nothing else in the file moves. If the example no
  // longer has this station, find gives npos and replace throws, so the test cannot pass on an
  // unaltered file.
  treno.replace(treno.find("stazione,  19500"), 16, "stazione,  19525");
  disco.Replace(env::JoinPath(c, "treno.txt"), treno);
  const Uscita u = documenti(disco, c);
  EXPECT_EQ(u.stato, 2);
  EXPECT_NE(u.err.find("le descrizioni hanno errori"), std::string::npos) << u.err;
  // Neither document may be left behind, not even one of the two.
  EXPECT_FALSE(disco.Exists(env::JoinPath(c, "scheda_treno.txt")));
  EXPECT_FALSE(disco.Exists(env::JoinPath(c, "rallentamenti.txt")));
}

}  // namespace

namespace {

// --- The examples of docs/documenti.md.

std::string esempio(const std::string& md, const std::string& nome) {
  const std::string inizio = "<!-- esempio:" + nome + ":inizio -->\n```\n";
  const size_t a = md.find(inizio);
  // The closing fence follows the last line's "\n" directly, so the text returned keeps that line
  // feed. A missing marker gives "", which the caller's ASSERT_FALSE turns into a failure.
  const size_t b = md.find("```\n<!-- esempio:" + nome + ":fine -->");
  if (a == std::string::npos || b == std::string::npos) return "";
  return md.substr(a + inizio.size(), b - a - inizio.size());
}

TEST(DocumentiScritti, TheExamplesOfTheDocsAgreeWithTheScenarioOfNuovo) {
  RealDisk disco;
  const std::string md = disco.Read(DOCUMENTI_MD_PATH);
  const std::string scheda = esempio(md, "scheda"), ordine = esempio(md, "ordine");
  ASSERT_FALSE(scheda.empty());
  ASSERT_FALSE(ordine.empty());
  const auto file = file_nuovo_scenario("Mio_Scenario", "1");
  auto di = [&](const std::string& nome) {
    for (const auto& [f, testo] : file)
      if (f == nome) return testo;
    return std::string();
  };
  // The files of a new scenario and the examples in the docs are UTF-8, while check and the
  // written documents use code page bytes; both are converted before any comparison.
  const Scritti s = scritti("Mio_Scenario", "1", file_di(di("linea.txt")), file_di(di("treno.txt")));
  const std::vector<Diagnostica> p =
      discordi(s, righe_di(codepage::FromUtf8(scheda)), righe_di(codepage::FromUtf8(ordine)));
  EXPECT_TRUE(p.empty()) << elenco(p);
  // Each is what documenti writes, the empty rows aside.
  auto senza_vuote = [](const std::string& testo) {
    std::string out;
    for (const std::string& r : righe_di(testo))
      if (r.find_first_not_of(" |") != std::string::npos) out += r + "\n";
    return out;
  };
  EXPECT_EQ(senza_vuote(codepage::FromUtf8(scheda)), senza_vuote(scheda_treno_scritta(s.dati)));
  EXPECT_EQ(senza_vuote(codepage::FromUtf8(ordine)), senza_vuote(ordine_scritto(s.dati)));
}

}  // namespace
