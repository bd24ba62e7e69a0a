/*
 * Drives the run's endings at three depths: the error and outcome helpers alone, the compile step
 * on small made-up descriptions, and the full run, first called in process and then started as a
 * separate program. In the in-process tests, exceptions become an Esito through esegui, and its
 * kind, message and exit status are checked next to what is left on the disk. File listings are
 * compared whole, so a forgotten temporary file or description fails a test just as a missing
 * output does. The names of the expected files come from the same scenario naming methods that the
 * run uses.
 */
#include "driver/form1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "driver/esito.h"
#include "driver/esito_json.h"
#include "output/formato_file.h"
#include "output/identita.h"
#include "sources/sorgenti.h"
#include "testing/fixture.h"
#include "testing/memory_disk.h"
#include "util/arithmetic.h"
#include "util/coding.h"

using testing_support::CartellaTemporanea;
using testing_support::Compilazione;
using testing_support::esegui_programma;
using testing_support::FinestraRegistrata;
using testing_support::linea_minima;
using testing_support::OggettoJson;
using testing_support::treno_minimo;
using testing_support::Uscita;

namespace {

/// The names of the built-in run's files.
struct NomiCorsa {
  // Built with an empty folder and a null disk because only its naming methods are called here; it
  // must not be used to read or write.
  ContestoEsecuzione s{sorgenti::kNomeScenario, sorgenti::kNumeroTreno, "", nullptr};
  std::vector<std::string> documenti() const {
    // The two descriptions are left out on purpose: they exist only while the run lasts, so a
    // listing taken after it must not contain them.
    return {s.nome_note(), s.nome_rallentamenti(), s.nome_scheda()};
  }
  std::vector<std::string> compilati() const {
    return {s.nome_geometria(), s.nome_stazioni(), s.nome_celle()};
  }
};

TEST(Errore, TheMessageIsTheCodeAfterABlankFramedText) {
  EXPECT_EQ(messaggio_errore("1250"), " Errore n. 1250");
  EXPECT_EQ(messaggio_errore("1251"), " Errore n. 1251");

  FinestraRegistrata finestra;
  bool dopo = false;
  Esito esito = esegui([&] {
    errore(finestra, 1250);
    // Reached only if errore returned. It throws FineEsecuzione after showing the box, so the flag
    // stays false and esegui turns the exception into the outcome checked below.
    dopo = true;
  });
  EXPECT_FALSE(dopo);
  EXPECT_EQ(esito.tipo, Esito::kErrore);
  EXPECT_EQ(esito.messaggio, " Errore n. 1250");
  EXPECT_EQ(esito.codice_fine, 1250);
  EXPECT_EQ(finestra.messages, std::vector<std::string>{" Errore n. 1250"});
}

// Each case puts something into a place that memorizza_percorso must find zero before it stamps
// it. The row's valore_7 and the cell's dato1 are tested first and give 1250; orario and dato2
// come second and give 1251. That order is why the speed board with both values reports 1250, and
// 1251 appears only when the second value stands alone.
TEST(MemorizzaPercorso, AnEventInCellOneEndsTheRunWithoutWritingAnyFile) {
  struct {
    const char* nome;
    std::vector<std::string> linea, treno;
    const char* messaggio;
  } casi[] = {
      {"a signboard at 0 m", {"cartello_indicatore,  0,  (A)"}, {}, " Errore n. 1250"},
      {"a signboard at 24 m", {"cartello_indicatore,  24,  (A)"}, {}, " Errore n. 1250"},
      {"a speed board with a first value",
       {"indicatori_vmax,  0,  30,  0,  0,  0,  0,  0,  0,  0"},
       {},
       " Errore n. 1250"},
      {"a speed board with only a second value",
       {"indicatori_vmax,  0,  0,  30,  0,  0,  0,  0,  0,  0"},
       {},
       " Errore n. 1251"},
      {"a speed board with both",
       {"indicatori_vmax,  0,  30,  30,  0,  0,  0,  0,  0,  0"},
       {},
       " Errore n. 1250"},
      {"a code record at 50 m", {}, {"abbattimento,  50,  270"}, " Errore n. 1250"},
      {"a code record at 74 m", {}, {"abbattimento,  74,  270"}, " Errore n. 1250"},
      {"a slow-down start at 0 m", {}, {"rallentamento,  0,  50,  300,  1,  0,  0"}, " Errore n. 1250"},
  };
  // The profile kept whole, or written into its temporary file while computed.
  for (bool rilascia : {false, true}) {
    for (const auto& caso : casi) {
      Compilazione c;
      // When true, and with a non-zero j, GeometriaInCorso opens a temporary geometry file before
      // the descriptions are read. The error is thrown while that object is alive, so the listing
      // at the end of the case also proves that unwinding removed the file.
      c.s.rilascia_profilo = rilascia;
      // Known contents under the three compiled names make an overwrite visible: the check is that
      // the bytes are unchanged, not merely that the files exist.
      const std::string prima = "earlier run";
      for (const char* nome : {"Prova_1.dat", "Prova_1.sim", "Prova_linea.dat"})
        c.disco.Create(c.cartella.file(nome), prima);
      c.descrizioni(linea_minima(1000, caso.linea), treno_minimo(caso.treno));
      Esito esito = c.compila();
      EXPECT_EQ(esito.tipo, Esito::kErrore) << caso.nome;
      EXPECT_EQ(esito.messaggio, caso.messaggio) << caso.nome;
      // The ending carries the code its message shows.
      EXPECT_EQ(" Errore n. " + std::to_string(esito.codice_fine), caso.messaggio) << caso.nome;
      // Exactly one box is expected: the first occupied place ends the run, so a second message
      // would mean that the checks went on.
      EXPECT_EQ(c.finestra.messages, std::vector<std::string>{caso.messaggio}) << caso.nome;
      EXPECT_EQ(esito.stato_uscita(c.s), 1) << caso.nome;
      for (const char* nome : {"Prova_1.dat", "Prova_1.sim", "Prova_linea.dat"})
        EXPECT_EQ(c.leggi(nome), prima) << caso.nome << ": " << nome;
      // Nothing else either: no temporary file of a compiled file.
      EXPECT_EQ(c.cartella.elenco(),
                (std::vector<std::string>{"Prova_1.dat", "Prova_1.sim", "Prova_linea.dat"}))
          << caso.nome;
    }
  }
}

// A fault found by a reader is not an ending. It is left in the scenario's codice_errore while the
// compile goes on, so the files are written, no box is shown and only the exit status, 2 instead
// of 0, tells of it.
TEST(MemorizzaPercorso, AFaultOfAReaderStillWritesTheFiles) {
  Compilazione c;
  c.descrizioni(linea_minima(1000, {"pendenza,  7901,  1"}), treno_minimo());
  Esito esito = c.compila();
  EXPECT_EQ(esito.tipo, Esito::kScritto);
  EXPECT_EQ(esito.stato_uscita(c.s), 2);
  EXPECT_TRUE(c.finestra.messages.empty());
  // One 15-byte record per 50 m cell, with 7000 m added to the line: (1000 + 7000) / 50 = 160, and
  // cells 0 to 160 make 161 records.
  EXPECT_EQ(c.leggi("Prova_1.dat").size(), 15u * 161);
  // The table has rows 0 to 86, hence 87 records of 34 bytes; the last two rows are those that
  // carry the identity.
  EXPECT_EQ(c.leggi("Prova_1.sim").size(), 87u * 34 + 6);
  EXPECT_TRUE(c.esiste("Prova_linea.dat"));
}

// The kind of ending decides first, and codice_errore counts only for a written run: kScritto
// gives 0 with code 0 and 2 with code 15, while kErrore gives 1 even with code 0.
TEST(Esito, ExitStatusTellsHowTheRunEnded) {
  struct {
    Esito::Tipo tipo;
    int32_t codice;
    int stato;
  } casi[] = {
      {Esito::kScritto, 0, 0}, {Esito::kScritto, 15, 2},       {Esito::kScritto, 25, 2},
      {Esito::kErrore, 0, 1},  {Esito::kNessunaCella, 101, 1}, {Esito::kGuasto, 0, 1},
      {Esito::kGuasto, 6, 1},
  };
  for (const auto& caso : casi) {
    Scenario s("", "", "", nullptr);
    s.codice_errore = caso.codice;
    Esito esito;
    esito.tipo = caso.tipo;
    EXPECT_EQ(esito.stato_uscita(s), caso.stato) << caso.tipo << " / " << caso.codice;
  }
}

TEST(Esito, OneJsonLine) {
  struct {
    Esito::Tipo tipo;
    int32_t codice, posizione;
    std::string messaggio;
    std::string json;
  } casi[] = {
      {Esito::kScritto, 0, 0, "",
       R"({"codice_errore":0,"posizione_errore":0,"outcome":"written","message":null})"},
      {Esito::kScritto, 15, 7901, "",
       R"({"codice_errore":15,"posizione_errore":7901,"outcome":"written","message":null})"},
      {Esito::kErrore, 0, -50, " Errore n. 1250",
       R"({"codice_errore":0,"posizione_errore":-50,"outcome":"errore","message":" Errore n. 1250"})"},
      {Esito::kNessunaCella, 101, 0, "no cells",
       R"({"codice_errore":101,"posizione_errore":0,"outcome":"no_cells","message":"no cells"})"},
      {Esito::kGuasto, 0, 0, "a \"b\" \\ c\n\xC3\xA0",
       "{\"codice_errore\":0,\"posizione_errore\":0,\"outcome\":\"failure\","
       "\"message\":\"a \\\"b\\\" \\\\ c\\u000a\xC3\xA0\"}"},
  };
  for (const auto& caso : casi) {
    Scenario s("", "", "", nullptr);
    s.codice_errore = caso.codice;
    s.posizione_errore = caso.posizione;
    Esito esito;
    esito.tipo = caso.tipo;
    esito.messaggio = caso.messaggio;
    EXPECT_TRUE(OggettoJson(esito_json(s, esito), caso.json));
  }
}

// Neither number contains the other, so each search can succeed only through its own value; the
// rest of the wording is left free.
TEST(Esito, TheReportNamesTheCodeAndThePosition) {
  Scenario s("", "", "", nullptr);
  s.codice_errore = 15;
  s.posizione_errore = 7901;
  const std::string rapporto = rapporto_errore(s);
  EXPECT_NE(rapporto.find("15"), std::string::npos) << rapporto;
  EXPECT_NE(rapporto.find("7901"), std::string::npos) << rapporto;
}

TEST(FormLoad, TheRunLeavesTheDocumentsAndTheCompiledFiles) {
  MemoryDisk disco;
  FinestraRegistrata finestra;
  Scenario s(sorgenti::kNomeScenario, sorgenti::kNumeroTreno, "/cartella", &disco);
  Esito esito = esegui([&] { Form_Load(s, finestra); });
  ASSERT_EQ(esito.tipo, Esito::kScritto) << esito.messaggio;
  EXPECT_EQ(s.codice_errore, 0);
  EXPECT_EQ(esito.stato_uscita(s), 0);
  EXPECT_EQ(finestra.progress, std::vector<std::string>{"Attendere"});
  EXPECT_TRUE(finestra.messages.empty());
  // The identity takes part in the file names and in the stamped codes, so the run must leave it
  // as it was given.
  EXPECT_EQ(s.nome_scenario, sorgenti::kNomeScenario);
  EXPECT_EQ(s.numero_treno, sorgenti::kNumeroTreno);

  NomiCorsa nomi;
  std::vector<std::string> attesi;
  for (const std::string& nome : nomi.documenti()) attesi.push_back(s.percorso(nome));
  for (const std::string& nome : nomi.compilati()) attesi.push_back(s.percorso(nome));
  // Only the expected names are sorted. The names present are taken in the order in which the
  // disk's container yields them, so the comparison relies on that being name order.
  std::sort(attesi.begin(), attesi.end());
  std::vector<std::string> presenti;
  for (const auto& file : disco.files) presenti.push_back(file.first);
  EXPECT_EQ(presenti, attesi);
}

TEST(FormLoad, AFolderThatCannotBeWrittenEndsTheRunAtTheFirstWriter) {
  MemoryDisk disco;
  disco.read_only = true;
  FinestraRegistrata finestra;
  Scenario s(sorgenti::kNomeScenario, sorgenti::kNumeroTreno, "/cartella", &disco);
  Esito esito = esegui([&] { Form_Load(s, finestra); });
  EXPECT_EQ(esito.tipo, Esito::kGuasto);
  EXPECT_NE(esito.messaggio.find(s.nome_linea()), std::string::npos) << esito.messaggio;
  EXPECT_EQ(esito.stato_uscita(s), 1);
  EXPECT_TRUE(disco.files.empty());
  // Form_Load shows the progress window before it takes the folder and writes, so the text is
  // recorded even though nothing could be written.
  EXPECT_EQ(finestra.progress, std::vector<std::string>{"Attendere"});
}

TEST(FormLoad, AWriterThatFailsStopsTheLaterSteps) {
  // A folder in the place of the notes: the third writer cannot open it.
  CartellaTemporanea cartella;
  NomiCorsa nomi;
  // The obstacle must exist before the run starts. dati_note comes after dati_linea and
  // dati_treno, so both descriptions are already written when it fails, and togli_descrizioni is
  // called with 2.
  ASSERT_TRUE(RealDisk().MakeFolder(cartella.file(nomi.s.nome_note())));
  RealDisk disco;
  FinestraRegistrata finestra;
  Scenario s(sorgenti::kNomeScenario, sorgenti::kNumeroTreno, cartella.path(), &disco);
  Esito esito = esegui([&] { Form_Load(s, finestra); });
  EXPECT_EQ(esito.tipo, Esito::kGuasto);
  EXPECT_NE(esito.messaggio.find(s.nome_note()), std::string::npos) << esito.messaggio;
  // The two descriptions it wrote go with the failure: they live only within
  // the run.
  EXPECT_EQ(cartella.elenco(), std::vector<std::string>{s.nome_note()});
}

/// The table rows that carry the built-in scenario's identity.
TabellaStazioni identita_incorporata() {
  // Only the two identity rows are filled. The codes computed from this table match those of a
  // full run only as long as codice_gara_st and codice_gara_og do not depend on anything else that
  // the run puts in the table.
  TabellaStazioni t;
  t[kRigaScenario].testo = sorgenti::kNomeScenario;
  t[kRigaRipetizione].testo = sorgenti::kNumeroTreno;
  return t;
}

/// The program copied into a folder of its own, as a user installs it.
class Programma {
 public:
  Programma() {
    programma_ = cartella.file("compila_scenario");
    testing_support::copia_programma(COMPILA_SCENARIO_PATH, programma_);
    testing_support::imposta_permessi(programma_, 0755);
  }
  Uscita esegui(bool senza_privilegi = false) {
    // Started from the root folder, not from its own, so the outputs turn up beside the executable
    // only if the program finds its folder without relying on the working directory.
    return esegui_programma(programma_, {}, "/", senza_privilegi);
  }
  std::string leggi(const std::string& nome) const {
    RealDisk disco;
    return disco.Read(cartella.file(nome));
  }

  CartellaTemporanea cartella;

 private:
  std::string programma_;
};

TEST(CompilaScenario, TheRunLeavesThreeDocumentsAndThreeCompiledFiles) {
  Programma p;
  Uscita uscita = p.esegui();
  ASSERT_EQ(uscita.stato, 0) << uscita.err;
  NomiCorsa nomi;
  std::vector<std::string> attesi = {"compila_scenario"};
  for (const std::string& nome : nomi.documenti()) attesi.push_back(nome);
  for (const std::string& nome : nomi.compilati()) attesi.push_back(nome);
  std::sort(attesi.begin(), attesi.end());
  EXPECT_EQ(p.cartella.elenco(), attesi);

  const TabellaStazioni righe = decodifica_stazioni(p.leggi(nomi.s.nome_stazioni()));
  EXPECT_EQ(righe[85].testo, sorgenti::kNomeScenario);
  EXPECT_EQ(righe[86].testo, sorgenti::kNumeroTreno);
  EXPECT_EQ(righe[85].valore_7, 610);
  EXPECT_EQ(righe[85].orario, codice_gara_st(identita_incorporata()));
  const int64_t lunghezza = righe[84].fine_area;
  const int64_t ultima = arrotonda(lunghezza + 7000, 50);
  const std::string dat = p.leggi(nomi.s.nome_celle());
  // This has to stop the test on a mismatch, because the lines below read at fixed offsets and a
  // shorter file would put them out of range.
  ASSERT_EQ(static_cast<int64_t>(dat.size()), 15 * (ultima + 1));
  // Cell 1 starts at byte 15, with dato1 at bytes 16 and 17 and dato2 at 18 and 19. Low byte
  // first, 01 14 is 0x1401, which is 5121, the cell stamp.
  EXPECT_EQ(dat.substr(16, 2), std::string("\x01\x14", 2));
  EXPECT_EQ(DecodeFixed16(&dat[18]), codice_gara_og(identita_incorporata()));
}

TEST(CompilaScenario, ARunReplacesTheFilesOfAnEarlierLongerRun) {
  Programma p;
  ASSERT_EQ(p.esegui().stato, 0);
  NomiCorsa nomi;
  std::vector<std::string> nomi_file = nomi.documenti();
  for (const std::string& nome : nomi.compilati()) nomi_file.push_back(nome);
  std::vector<std::string> primi;
  for (const std::string& nome : nomi_file) primi.push_back(p.leggi(nome));

  // Every file of the run, the descriptions too, longer than it will be.
  RealDisk disco;
  for (const std::string& nome : nomi_file) {
    const std::string path = p.cartella.file(nome);
    // The old contents stay in front and 70000 bytes follow, so a run that wrote over the start
    // without shortening the file would leave a tail that the final comparison catches.
    disco.Create(path + ".tmp", disco.Read(path) + std::string(70000, 'z'));
    disco.Rename(path + ".tmp", path);
  }
  // The first run removed its descriptions, so there is nothing to lengthen; these are made from
  // filler alone. The second run must replace them before it compiles and still remove them at the
  // end.
  for (const std::string& nome : {nomi.s.nome_linea(), nomi.s.nome_treno()})
    disco.Create(p.cartella.file(nome), std::string(200000, 'z'));

  Uscita uscita = p.esegui();
  ASSERT_EQ(uscita.stato, 0) << uscita.err;
  for (size_t i = 0; i < nomi_file.size(); ++i) EXPECT_EQ(p.leggi(nomi_file[i]), primi[i]) << nomi_file[i];
  EXPECT_EQ(disco.Kind(p.cartella.file(nomi.s.nome_linea())), Genere::kNiente);
  EXPECT_EQ(disco.Kind(p.cartella.file(nomi.s.nome_treno())), Genere::kNiente);
}

TEST(CompilaScenario, AFolderThatCannotBeWrittenLeavesNoFileAndAReport) {
  Programma p;
  testing_support::imposta_permessi(p.cartella.path(), 0555);
  // A privileged user may write despite the folder's 0555 mode, so the program has to run without
  // privileges for the refusal to happen.
  Uscita uscita = p.esegui(/*senza_privilegi=*/true);
  // Status 127 with this text means that the program could not be started at all, which says
  // nothing about its behaviour, so the test is skipped and not failed.
  if (uscita.stato == 127 && uscita.err.find("cannot run") != std::string::npos)
    GTEST_SKIP() << "the temporary folder is out of an unprivileged user's reach: " << uscita.err;
  EXPECT_EQ(uscita.stato, 1) << uscita.err;
  NomiCorsa nomi;
  EXPECT_NE(uscita.err.find(nomi.s.nome_linea()), std::string::npos) << uscita.err;
  EXPECT_EQ(p.cartella.elenco(), std::vector<std::string>{"compila_scenario"});
}

}  // namespace
