// scenario-tool check: every fault and warning of two descriptions at once.

#include "controllo/check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "driver/form1.h"
#include "model/avvisi.h"
#include "output/formato_file.h"
#include "platform/disco_copie.h"
#include "platform/disco_scarta.h"
#include "platform/disk.h"
#include "platform/env.h"
#include "testing/fixture.h"
#include "testing/memory_disk.h"

using testing_support::CartellaTemporanea;
using testing_support::esegui_programma;
using testing_support::FinestraRegistrata;
using testing_support::generale_minima;
using testing_support::linea_con_generale;
using testing_support::linea_minima;
using testing_support::righe;
using testing_support::treno_minimo;
using testing_support::Uscita;

namespace {

// esecuzione says which kind of folder the texts come from: true for a run folder, whose line
// endings are checked as they stand, false for a scenario folder. Most tests keep the default.
DescrizioniDaControllare descrizioni(const std::string& linea, const std::string& treno,
                                     bool esecuzione = true) {
  DescrizioniDaControllare d;
  d.nome_scenario = "Prova";
  d.numero_treno = "1";
  d.linea = linea;
  d.treno = treno;
  d.cartella_esecuzione = esecuzione;
  return d;
}

/// "id FILE:LINE:COL" of each problem, for comparing lists at a glance.
std::vector<std::string> luoghi(const std::vector<Diagnostica>& problemi) {
  std::vector<std::string> out;
  // A problem without a file is shown by its cell: the notice that the search stopped reads
  // "ricerca_fermata cella -1:0:0". Tests compare these strings whole, so a change of format here
  // means changing the expected places too.
  for (const Diagnostica& p : problemi)
    out.push_back(p.id + " " + (p.file.empty() ? "cella " + std::to_string(p.cella) : p.file) + ":" +
                  std::to_string(p.riga) + ":" + std::to_string(p.colonna));
  return out;
}

// Exact match of id, file, line and column together, so a right notice one column off counts as
// missing. Other problems in the list do not matter.
bool ha(const std::vector<Diagnostica>& problemi, const std::string& luogo) {
  const std::vector<std::string> tutti = luoghi(problemi);
  return std::find(tutti.begin(), tutti.end(), luogo) != tutti.end();
}

TEST(Check, TheShippedScenariosHaveNoFaultAndNoWarning) {
  RealDisk disco;
  for (const char* scenario : {"Borgoalto_Valsecca_871", "esempio_breve"}) {
    // Reads the real folders under SCENARI_DIR, so an edit to a shipped scenario that brings in
    // even one warning fails here.
    const std::vector<Diagnostica> p =
        controlla_la_cartella(disco, std::string(SCENARI_DIR) + "/" + scenario, "", "");
    // Compared as a listing rather than by size, so a failure prints the problems themselves.
    EXPECT_EQ(elenco_problemi(p), "0 errori, 0 avvisi\n") << scenario;
  }
}

TEST(Check, SeveralPlantedProblemsAreListedInOneRun) {
  // The trailing numbers are the lines the records get in the file, and the expected places below
  // depend on them: a record added in the middle moves the ones after it. Cells are 50 m long, so
  // 10010 and 10000 both fall in cell 201, and 15150 and 15160 both in cell 304.
  const std::string linea =
      linea_minima(20000, {
                              "pendenza,  0,  0",       // 11
                              "pendenza,  5000,  abc",  // 12: not a number
                              "pendenza,  4000,  1",    // 13: goes back
                              "indicatori_vmax,  10010,  60,  60,  60,  0,  60,  60,  60,  0",  // 14
                              "indicatori_vmax,  10000,  60,  60,  60,  0,  60,  60,  60,  0",  // 15: 21
                              "cartello_indicatore,  15150,  \"(X)\" dopo",  // 16: after the quote
                              "cartello_indicatore,  15160,  (Y)",           // 17: 6
                          });
  // The signals at 10200 and 10210 share cell 205, and it is the second that is reported. The
  // slow-down is 20 m long, so it starts and ends inside cell 301 (15000 / 50 + 1).
  const std::string treno = treno_minimo({
      "velocita,  0,  60",                                                   // 2
      "stazione,  1025, 12, 400, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, A",  // 3: 8
      "rallentamento,  15000,  50,  20,  1,  0,  0",                         // 4: short
      "segnale,  200,  2, 4, 1, 0, 0, 2, 3, 1, 0, 0",                        // 5: near the start
      "segnale,  10200,  2, 4, 0, 0, 0, 0, 0, 0, 0, 0",                      // 6
      "segnale,  10210,  2, 4, 0, 0, 0, 0, 0, 0, 0, 0",                      // 7: 16
  });
  const std::vector<Diagnostica> p = controlla(descrizioni(linea, treno));
  // A mix of faults and warnings from both files. Finding all of them shows that a fault in the
  // line description does not hide the ones in the train's.
  const std::vector<std::string> attesi = {
      "numero_non_intero Prova_linea.txt:12:19",   "posizione_indietro Prova_linea.txt:13:12",
      "indicatore_occupato Prova_linea.txt:15:19", "testo_dopo_virgolette Prova_linea.txt:16:31",
      "cartello_occupato Prova_linea.txt:17:23",   "stazione_non_multipla Prova_1-.txt:3:12",
      "rallentamento_corto Prova_1-.txt:4:17",     "segnale_vicino_inizio Prova_1-.txt:5:11",
      "segnale_occupato Prova_1-.txt:7:11",
  };
  for (const std::string& luogo : attesi) EXPECT_TRUE(ha(p, luogo)) << luogo << "\n" << elenco_problemi(p);
  // The slow-down shorter than 25 m lost its end: the code pass, which runs
  // after the readers, records 13 too, and the reader's faults stay listed.
  // It stands at the slow-down's record, and names its cell.
  EXPECT_TRUE(ha(p, "rallentamento_senza_cella Prova_1-.txt:4:17")) << elenco_problemi(p);
  // In the listing the cell comes between the place and the error number, so the reader gets both
  // the record to correct and the cell the code pass complained about.
  EXPECT_NE(elenco_problemi(p).find("Prova_1-.txt:4:17: cella 301: errore 13 "), std::string::npos)
      << elenco_problemi(p);
  // Faults only: the two taken cells of the line description, the station off its multiple, the
  // second signal and the slow-down without its end. The other five expected places are warnings
  // and do not count.
  const size_t errori = std::count_if(p.begin(), p.end(), [](const Diagnostica& x) { return x.errore; });
  EXPECT_EQ(errori, 5u);
}

// One warning and the smallest records that provoke it. The place is checked, the message text is
// not.
struct CasoAvviso {
  const char* id;
  std::vector<std::string> linea;  // records after the general section
  std::vector<std::string> treno;  // records after "[generale]"
  const char* file;
  // Both from 1. A tab or a control character is marked where it stands (10 for the tab after
  // "pendenza,"), while trailing blanks, an open quote or text after a quote are marked at the
  // start of their field (29).
  int riga, colonna;
};

void PrintTo(const CasoAvviso& caso, std::ostream* os) { *os << caso.id; }

class AvvisoTest : public testing::TestWithParam<CasoAvviso> {};

TEST_P(AvvisoTest, IsGivenAtItsPlace) {
  const CasoAvviso& caso = GetParam();
  const std::vector<Diagnostica> p =
      controlla(descrizioni(linea_minima(20000, caso.linea), treno_minimo(caso.treno)));
  // Must be spelt as luoghi spells it, since ha compares the two strings whole.
  const std::string luogo = std::string(caso.id) + " " + caso.file + ":" + std::to_string(caso.riga) + ":" +
                            std::to_string(caso.colonna);
  EXPECT_TRUE(ha(p, luogo)) << luogo << " not in:\n" << elenco_problemi(p);
  // No case may produce a fault: each row shows a description that still compiles. That is why the
  // short slow-down at 12000 has a complete one after it, unlike the lone one of the planted
  // problems, which also draws error 13.
  EXPECT_TRUE(std::none_of(p.begin(), p.end(), [](const Diagnostica& x) { return x.errore; }))
      << elenco_problemi(p);
}

INSTANTIATE_TEST_SUITE_P(
    OgniAvviso, AvvisoTest,
    testing::Values(
        CasoAvviso{avviso::kNumeroNonIntero, {"pendenza,  0,  12abc"}, {}, "Prova_linea.txt", 11, 16},
        CasoAvviso{avviso::kNumeroNonIntero, {"pendenza,  0,  12.5"}, {}, "Prova_linea.txt", 11, 16},
        CasoAvviso{avviso::kNumeroTraVirgolette, {"pendenza,  0,  \"3\""}, {}, "Prova_linea.txt", 11, 16},
        CasoAvviso{avviso::kTabulazione, {"pendenza,\t0,  3"}, {}, "Prova_linea.txt", 11, 10},
        CasoAvviso{avviso::kCarattereDiControllo, {"pendenza,  0,  3\x01"}, {}, "Prova_linea.txt", 11, 17},
        CasoAvviso{
            avviso::kSpaziFinali, {"cartello_indicatore,  500,  (A)  "}, {}, "Prova_linea.txt", 11, 29},
        CasoAvviso{avviso::kTestoDopoVirgolette,
                   {"cartello_indicatore,  500,  \"(A)\"x"},
                   {},
                   "Prova_linea.txt",
                   11,
                   29},
        CasoAvviso{avviso::kRecordIgnorato, {"pendenzza,  0,  3"}, {}, "Prova_linea.txt", 11, 1},
        CasoAvviso{
            avviso::kVirgoletteAperte, {"cartello_indicatore,  500,  \"(A)"}, {}, "Prova_linea.txt", 11, 29},
        CasoAvviso{avviso::kPosizioneIndietro,
                   {},
                   {"velocita,  0,  60", "velocita,  2000,  80", "velocita,  1000,  60"},
                   "Prova_1-.txt",
                   4,
                   12},
        CasoAvviso{avviso::kPosizioneIndietro,
                   {"curvad3,  2000,  500", "curvad3,  2200,  500"},
                   {},
                   "Prova_linea.txt",
                   12,
                   11},
        CasoAvviso{
            avviso::kRallentamentoCorto,
            {},
            {"rallentamento,  12000,  50,  10,  1,  0,  0", "rallentamento,  12500,  50,  300,  1,  0,  0"},
            "Prova_1-.txt",
            2,
            17},
        CasoAvviso{avviso::kSegnaleVicinoInizio,
                   {},
                   {"segnale,  300,  2, 4, 1, 0, 0, 2, 3, 1, 0, 0"},
                   "Prova_1-.txt",
                   2,
                   11},
        CasoAvviso{avviso::kRiempimentoFineCelle,
                   {},
                   {"velocita,  0,  60", "velocita,  26900,  60"},
                   "Prova_1-.txt",
                   3,
                   1},
        CasoAvviso{avviso::kCurvaFineProfilo, {"curvad3,  26000,  999"}, {}, "Prova_linea.txt", 11, 11},
        CasoAvviso{avviso::kValoreIniziale, {}, {"velocita,  500,  60"}, "Prova_1-.txt", 2, 12},
        CasoAvviso{avviso::kOrariNonCrescenti,
                   {},
                   {"stazione,  1000, 26, 400, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 15, 20, 0, A",
                    "stazione,  5000, 26, 400, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 15, 10, 0, B"},
                   "Prova_1-.txt",
                   3,
                   57}),
    [](const testing::TestParamInfo<CasoAvviso>& info) {
      // GoogleTest wants test names that are unique and free of underscores. The id gives its
      // letters with X for each underscore, and the index separates rows that share an id:
      // posizione_indietro gives "posizioneXindietro9" and "posizioneXindietro10".
      std::string nome;
      for (char c : std::string(info.param.id)) nome += c == '_' ? 'X' : c;
      return nome + std::to_string(info.index);
    });

TEST(Check, TheLinesOfARunFolderEndWithCrLf) {
  const std::string linea = "[generale]\nlunghezza percorso,    1000\r\n[fine]";
  const std::vector<Diagnostica> p = controlla(descrizioni(linea, treno_minimo()));
  EXPECT_TRUE(ha(p, "fine_riga_non_crlf Prova_linea.txt:1:11")) << elenco_problemi(p);
  EXPECT_TRUE(ha(p, "ultima_riga_senza_fine Prova_linea.txt:3:7")) << elenco_problemi(p);
  // A scenario folder's lines become CR LF when they are written.
  const std::vector<Diagnostica> q = controlla(descrizioni(linea, treno_minimo(), false));
  EXPECT_FALSE(ha(q, "fine_riga_non_crlf Prova_linea.txt:1:11"));
}

TEST(Check, AListsEndLineInAScenarioFolderDropsTheLinesAfterIt) {
  const std::string linea = linea_minima(1000, {"riferimento fine del file", "pendenza,  0,  3"});
  EXPECT_TRUE(ha(controlla(descrizioni(linea, treno_minimo(), false)), "riga_di_fine Prova_linea.txt:11:1"));
  // In a run folder the line is read like any other.
  EXPECT_FALSE(ha(controlla(descrizioni(linea, treno_minimo(), true)), "riga_di_fine Prova_linea.txt:11:1"));
}

TEST(Check, TheListingShowsTheLineAndACaretAndCounts) {
  const std::vector<Diagnostica> p = controlla(descrizioni(
      linea_minima(1000, {"pendenza,  0,  abc"}), treno_minimo({"velocita,  0,  60", "aderenza,  0,  90"})));
  // The whole listing is fixed here: the heading, the line as written, the caret and the totals.
  // "abc" starts at column 16, so 15 blanks precede the caret. The total uses the singular
  // "avviso" for one and the plural "errori" for none.
  EXPECT_EQ(elenco_problemi(p),
            "Prova_linea.txt:11:16: avviso [numero_non_intero]: la pendenza: \"abc\" non \xC3\xA8 un "
            "numero, letto come 0\n"
            "pendenza,  0,  abc\n"
            "               ^\n"
            "0 errori, 1 avviso\n");
  // The same problem as JSON: a warning has no code and no cell, and both appear as null rather
  // than being left out. The quotes inside the message are escaped.
  EXPECT_EQ(problemi_json(p),
            "{\"problemi\":[{\"tipo\":\"avviso\",\"id\":\"numero_non_intero\",\"codice\":null,"
            "\"file\":\"Prova_linea.txt\",\"riga\":11,\"colonna\":16,\"cella\":null,"
            "\"messaggio\":\"la pendenza: \\\"abc\\\" non \xC3\xA8 un numero, letto come 0\","
            "\"testo_riga\":\"pendenza,  0,  abc\"}],\"errori\":0,\"avvisi\":1}");
}

TEST(Check, TheCheckOfCellOneThatEndedTheRunIsListedWithItsCode) {
  // Position 0 falls in cell 1, the cell these two records collide with: a signboard text gives
  // 1250 and a vmax indicator 1251.
  struct {
    const char* record;
    int32_t codice;
    const char* id;
    const char* causa;
  } casi[] = {
      {"cartello_indicatore,  0,  (A)", 1250, "timbro_occupato", "dato1"},
      {"indicatori_vmax,  0,  0,  30,  0,  0,  0,  0,  0,  0", 1251, "identita_occupata", "dato2"},
  };
  for (const auto& c : casi) {
    const std::vector<Diagnostica> p = controlla(descrizioni(linea_minima(1000, {c.record}), treno_minimo()));
    // Warnings may come before the fault in the list, so the first entry marked errore is looked
    // up instead of taking the front.
    const auto errore = std::find_if(p.begin(), p.end(), [](const Diagnostica& x) { return x.errore; });
    // Stops the test before the iterator is dereferenced, which would be undefined at end().
    ASSERT_NE(errore, p.end()) << c.record;
    EXPECT_EQ(errore->codice, c.codice) << c.record;
    EXPECT_EQ(errore->id, c.id) << c.record;
    EXPECT_EQ(errore->cella, 1) << c.record;
    // The fault is traced back to the record that filled the cell, so the user gets a file and
    // line and not just cell 1.
    EXPECT_EQ(errore->file, "Prova_linea.txt") << c.record;
    EXPECT_EQ(errore->riga, 11) << c.record;
    EXPECT_NE(errore->causa.find(std::string("con ") + c.causa), std::string::npos) << errore->causa;
  }
}

TEST(Check, AFaultAtATakenCellKeepsTheCellAsItsRelatedPlace) {
  const std::string segnale = "segnale,  1800,  2, 4, 1, 0, 0, 2, 3, 1, 0, 0";  // cell 37
  const std::string cartello = "cartello_indicatore,  500,  (A)";               // cell 11
  // Each case fills a cell twice, directly or through a place derived from a slow-down. A position
  // p is in cell p / 50 + 1, so 1800 gives 37; abbattimento uses p / 50, so 500 and 510 give 10.
  // The slow-down at 1000 is 800 m long and ends at 1800; the one at 12000 puts its notice 1200 m
  // earlier, at 10800, cell 217; the table of the one at 3200 falls 1400 m earlier, at 1800.
  struct {
    std::vector<std::string> linea, treno;
    const char* id;
    int64_t cella;  // the cell found taken; -1: the fault names none
  } casi[] = {
      {{cartello, "cartello_indicatore,  510,  (B)"}, {}, "cartello_occupato", 11},
      {{cartello, "indicatori_vmax,  500,  60,  60,  60,  0,  60,  60,  60,  0"},
       {},
       "indicatore_occupato",
       11},
      {{}, {"abbattimento,  500,  270", "abbattimento,  510,  270"}, "abbattimento_occupato", 10},
      {{}, {segnale, "segnale,  1810,  2, 4, 1, 0, 0, 2, 3, 1, 0, 0"}, "segnale_occupato", 37},
      {{},
       {"segnale,  10800,  2, 4, 1, 0, 0, 2, 3, 1, 0, 0", "rallentamento,  12000,  50,  300,  1,  0,  0"},
       "avviso_occupato",
       217},
      {{}, {segnale, "rallentamento,  1810,  50,  300,  1,  0,  0"}, "inizio_rallentamento_occupato", 37},
      {{}, {segnale, "rallentamento,  1000,  50,  800,  1,  0,  0"}, "fine_rallentamento_occupata", 37},
      {{}, {segnale, "rallentamento,  3200,  50,  300,  1,  1,  0"}, "tabella_distanza_occupata", 37},
      {{},
       {"stazione,  1025, 12, 400, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, A"},
       "stazione_non_multipla",
       -1},
  };
  for (const auto& c : casi) {
    const std::vector<Diagnostica> p =
        controlla(descrizioni(linea_minima(20000, c.linea), treno_minimo(c.treno)));
    EXPECT_TRUE(std::any_of(p.begin(), p.end(), [&](const Diagnostica& x) { return x.id == c.id; }))
        << c.id << ": " << testing::PrintToString(luoghi(p));
    // Looks at each problem, not just the expected one: the others must keep -1, so a cell number
    // never leaks into an unrelated notice.
    for (const Diagnostica& x : p)
      EXPECT_EQ(x.cella_occupata, x.id == c.id ? c.cella : -1) << c.id << ": " << x.id;
  }
}

TEST(Check, ALineOfManyBadFieldsIsListedOnceWithItsCount) {
  std::string riga;
  // 100000 fields with two trailing blanks each, about 600 KB on one line. One entry per field
  // would make both the list and its output huge.
  for (int k = 0; k < 100000; ++k) riga += "zzz  ,";
  const std::vector<Diagnostica> p = controlla(
      descrizioni(linea_minima(1000, {riga}), treno_minimo({"velocita,  0,  60", "aderenza,  0,  90"})));
  // The skipped record is one (its values go with it); the trailing blanks
  // are one warning counted on every field.
  ASSERT_EQ(p.size(), 2u) << elenco_problemi(p).substr(0, 2000);
  for (const Diagnostica& x : p) {
    EXPECT_EQ(x.riga, 11);
    // Repeats of one kind on one line are folded into a single entry, and conteggio carries how
    // many there were.
    EXPECT_EQ(x.conteggio, x.id == avviso::kSpaziFinali ? 100000 : 1) << x.id;
    // The stored text is a window of the line, not the line itself, otherwise these two entries
    // would each hold the 600 KB.
    EXPECT_LE(x.testo_riga.size(), kFinestraRiga + 1);
  }
  const std::string elenco = elenco_problemi(p);
  EXPECT_LT(elenco.size(), 1000u);
  EXPECT_NE(elenco.find("(100000 volte in questa riga)"), std::string::npos) << elenco;
  // The totals add up conteggio instead of counting entries: 100000 for the blanks and 1 for the
  // skipped record.
  EXPECT_NE(elenco.find("0 errori, 100001 avvisi\n"), std::string::npos) << elenco;
  const std::string json = problemi_json(p);
  EXPECT_LT(json.size(), 1000u);
  EXPECT_NE(json.find(",\"conteggio\":100000}"), std::string::npos) << json;

  // The compile itself keeps one notice per kind of the line, counted.
  DiscoScarta scarta;
  // The descriptions are given as copies held by DiscoCopie, with DiscoScarta beneath it. The
  // scenario keeps pointers to disco and avvisi, so both are declared before it and outlive it.
  DiscoCopie disco(scarta);
  Diagnostiche avvisi;
  Scenario s("Prova", "1", ".", &disco);
  // Notices are collected only when a sink is set; it has to be in place before memorizza_percorso
  // runs.
  s.avvisi = &avvisi;
  disco.copia(s.percorso(s.nome_linea()), linea_minima(1000, {riga}));
  disco.copia(s.percorso(s.nome_treno()), treno_minimo({"velocita,  0,  60", "aderenza,  0,  90"}));
  FinestraRegistrata finestra;
  int32_t j = 1;
  // Bad fields do not stop the compile: the run still ends as written, with its notices in avvisi.
  ASSERT_EQ(esegui([&] { memorizza_percorso(s, finestra, j); }).tipo, Esito::kScritto);
  ASSERT_EQ(avvisi.size(), 2u);
  for (const Diagnostica& a : avvisi)
    EXPECT_EQ(a.conteggio, a.id == avviso::kSpaziFinali ? 100000 : 1) << a.id;
}

TEST(Check, TheSearchForFurtherFaultsStopsAtItsBoundAndSaysSo) {
  // A warning on each of 70000 lines: more work than the compiles after the
  // first may do together.
  std::vector<std::string> righe_avvisi(70000, "pendenza,  0,  abc");
  // Two stations off the multiple. One compile brings up just one of them, so finding the second
  // takes a further compile.
  const std::vector<std::string> treno = {
      "velocita,  0,  60", "aderenza,  0,  90",
      "stazione,  1025, 12, 400, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, A",
      "stazione,  5025, 12, 400, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, B"};
  // Small descriptions: both faults; with the warnings, one compile.
  const std::vector<Diagnostica> piccole = controlla(descrizioni(linea_minima(20000), treno_minimo(treno)));
  EXPECT_EQ(std::count_if(piccole.begin(), piccole.end(), [](const Diagnostica& x) { return x.errore; }), 2);
  // The control case: with small descriptions the search runs to its end and the stop notice is
  // absent.
  EXPECT_FALSE(ha(piccole, "ricerca_fermata cella -1:0:0"));
  const std::vector<Diagnostica> grandi =
      controlla(descrizioni(linea_minima(20000, righe_avvisi), treno_minimo(treno)));
  // The first compile is not subject to the bound, so one fault is still found; the second station
  // stays unreported, and the notice checked next tells the user that the list may be incomplete.
  EXPECT_EQ(std::count_if(grandi.begin(), grandi.end(), [](const Diagnostica& x) { return x.errore; }), 1);
  ASSERT_TRUE(ha(grandi, "ricerca_fermata cella -1:0:0")) << elenco_problemi(grandi);
  EXPECT_NE(elenco_problemi(grandi).find("avviso [ricerca_fermata]: cercati gli errori in 1 compilazione"),
            std::string::npos);
}

TEST(Check, ALongLineIsCutAroundTheColumnAndTheCaretStaysUnderIt) {
  // The prefix has 15 characters and 300 blanks follow, so "abc" starts at column 316. The blanks
  // on both sides force a cut at each end.
  const std::string riga = "pendenza,  0,  " + std::string(300, ' ') + "abc" + std::string(300, ' ');
  const std::vector<Diagnostica> p = controlla(
      descrizioni(linea_minima(1000, {riga}), treno_minimo({"velocita,  0,  60", "aderenza,  0,  90"})));
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].colonna, 316);
  const std::string elenco = elenco_problemi(p);
  // The line as shown, "…" at both cuts, and the caret under "abc".
  const size_t a_capo = elenco.find('\n');
  // The second line of the listing: from just after the first line break up to the next one.
  const std::string mostrata = elenco.substr(a_capo + 1, elenco.find('\n', a_capo + 1) - a_capo - 1);
  // Offset of the caret from the start of its own line, counted from 0. This assumes that no '^'
  // appears earlier in the listing.
  const size_t cursore = elenco.find('^') - elenco.find('\n', a_capo + 1) - 1;
  // rfind with position 0 can match only at the start, so this tests the prefix.
  EXPECT_EQ(mostrata.rfind("\xE2\x80\xA6", 0), 0u) << mostrata;
  EXPECT_EQ(mostrata.substr(mostrata.size() - 3), "\xE2\x80\xA6") << mostrata;
  EXPECT_EQ(mostrata.substr(cursore + 2, 3), "abc") << mostrata;  // "…" is 3 bytes, 1 column
}

TEST(Check, ARunFolderOnTheDiskIsReadAndLeftAsItWas) {
  MemoryDisk disco;
  const std::string cartella = env::JoinPath("m", "esecuzione");
  disco.Create(env::JoinPath(cartella, "Prova_linea.txt"), linea_minima(1000, {"pendenza,  0,  abc"}));
  disco.Create(env::JoinPath(cartella, "Prova_1-.txt"), treno_minimo({"stazione,  1025, 12, 400"}));
  // Copied after both Create calls, so the snapshot and the counter below describe the folder just
  // before the check.
  const std::map<std::string, std::string> prima = disco.files;
  const int cambi = disco.cambi;
  const std::vector<Diagnostica> p = controlla_la_cartella(disco, cartella, "", "");
  // When a folder is checked the problems carry the full path of the file, not the bare name that
  // controlla gives for texts.
  EXPECT_TRUE(ha(p, "numero_non_intero " + env::JoinPath(cartella, "Prova_linea.txt") + ":11:16"))
      << elenco_problemi(p);
  // The descriptions, handed to the first compile, were read again from the
  // disk: the listing shows their lines.
  EXPECT_NE(elenco_problemi(p).find("\npendenza,  0,  abc\n"), std::string::npos) << elenco_problemi(p);
  EXPECT_TRUE(ha(p, "stazione_non_multipla " + env::JoinPath(cartella, "Prova_1-.txt") + ":2:12"))
      << elenco_problemi(p);
  EXPECT_EQ(disco.files, prima);
  // The counter adds to the comparison of contents: a file rewritten with the same bytes would
  // leave files equal but move cambi.
  EXPECT_EQ(disco.cambi, cambi) << "check changed the folder";
}

TEST(Check, ExitStatusAndWerror) {
  CartellaTemporanea cartella;
  // The tool runs as a separate process, so the files have to be on the real disk in a temporary
  // folder.
  RealDisk disco;
  disco.Create(cartella.file("Prova_linea.txt"), linea_minima(1000, {"pendenza,  0,  abc"}));
  disco.Create(cartella.file("Prova_1-.txt"), treno_minimo());
  // Taken before the train file is rewritten below and still expected to match at the end, so it
  // serves to detect files added or removed, not changed contents.
  const auto prima = cartella.elenco();
  // The status depends on the worst finding: warnings alone give 0, the same warnings with
  // --werror give 2, and a fault gives 2 without the option.
  EXPECT_EQ(esegui_programma(SCENARIO_TOOL_PATH, {"check", cartella.path()}, "/").stato, 0);
  EXPECT_EQ(esegui_programma(SCENARIO_TOOL_PATH, {"check", cartella.path(), "--werror"}, "/").stato, 2);
  disco.Create(cartella.file("Prova_1-.txt"), treno_minimo({"stazione,  1025, 12, 400"}));
  const Uscita u = esegui_programma(SCENARIO_TOOL_PATH, {"check", cartella.path(), "--json"}, "/");
  EXPECT_EQ(u.stato, 2);
  EXPECT_NE(u.out.find("\"errori\":1"), std::string::npos) << u.out;
  EXPECT_EQ(cartella.elenco(), prima) << "check wrote into the folder";
}

TEST(Check, WarningsNeverChangeWhatTheCompileWrites) {
  const std::string linea = linea_minima(
      20000, {"pendenza,  0,  abc", "curvad3,  2000,  500", "cartello_indicatore,  500,  (A)  "});
  const std::string treno =
      treno_minimo({"velocita,  500,  60", "segnale,  300,  2, 4, 1, 0, 0, 2, 3, 1, 0, 0",
                    "rallentamento,  12000,  50,  10,  1,  0,  0"});
  // First index: 0 for the run without a sink, 1 for the run with one. Second index: cells,
  // station table, profile.
  std::string file[2][3];
  for (int conta = 0; conta < 2; ++conta) {
    // Disk, scenario and window are built anew in each round, so nothing from the first compile
    // can reach the second.
    DiscoScarta scarta;
    DiscoCopie disco(scarta);
    Diagnostiche avvisi;
    Scenario s("Prova", "1", ".", &disco);
    // The single difference between the two rounds. Any difference in the outputs therefore comes
    // from collecting the notices.
    if (conta == 1) s.avvisi = &avvisi;
    disco.copia(s.percorso(s.nome_linea()), linea);
    disco.copia(s.percorso(s.nome_treno()), treno);
    FinestraRegistrata finestra;
    int32_t j = 1;
    ASSERT_EQ(esegui([&] { memorizza_percorso(s, finestra, j); }).tipo, Esito::kScritto);
    file[conta][0] = serializza_celle(s.celle);
    file[conta][1] = serializza_tabella(s.tabella_stazioni);
    file[conta][2] = serializza_profilo(s.profilo);
    if (conta == 1) {
      // Makes sure the records do provoke warnings; with an empty list the comparison below would
      // prove nothing.
      EXPECT_GE(avvisi.size(), 5u);
    }
  }
  // EXPECT_TRUE on the equality, and not EXPECT_EQ, keeps a failure from printing two whole output
  // files.
  for (int k = 0; k < 3; ++k) EXPECT_TRUE(file[0][k] == file[1][k]) << "file " << k;
}

}  // namespace
