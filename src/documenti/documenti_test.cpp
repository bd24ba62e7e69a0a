// The train sheet and the slow-down order against the train description.

#include "documenti/documenti.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "cartella/cartella_scenario.h"
#include "controllo/check.h"
#include "documenti/documenti_test.h"
#include "model/avvisi.h"
#include "platform/disk.h"
#include "platform/env.h"
#include "testing/fixture.h"
#include "testing/memory_disk.h"

using testing_support::Compilazione;
using testing_support::linea_minima;
using testing_support::righe;
using testing_support::treno_minimo;

using namespace documenti_di_prova;

namespace {

// The baseline for the tests that alter one row of these documents: since the unaltered sheet and
// order give no problem at all, a warning seen there can come only from the altered row.
TEST(Documenti, TheSmallDocumentsAgreeWithTheirDescription) {
  DescrizioniDaControllare d = piccolo();
  d.scheda = righe(scheda_piccola());
  d.ordine = righe(ordine_piccolo());
  const std::vector<Diagnostica> p = controlla(d);
  EXPECT_TRUE(p.empty()) << elenco_problemi(p);
}

// The extra station record makes the descriptions give an error, which the first expectation
// confirms. Both documents are texts without a table, so a comparison would report their layout;
// finding no such warning shows that it was skipped.
TEST(Documenti, NothingIsComparedWhileTheDescriptionsHaveAFault) {
  std::vector<std::string> record = kRecordTreno;
  record.push_back("stazione,  16025, 12, 400, 0, 0, 0, 0, 1, 0, 2, 0, 0, 0, 0, 0, 0, X");
  DescrizioniDaControllare d = piccolo(record);
  d.scheda = "non una scheda";
  d.ordine = "non un ordine";
  const std::vector<Diagnostica> p = controlla(d);
  EXPECT_TRUE(std::any_of(p.begin(), p.end(), [](const Diagnostica& x) { return x.errore; }));
  EXPECT_TRUE(std::none_of(p.begin(), p.end(), [](const Diagnostica& x) {
    return x.id == avviso::kDocumentoDiscorde;
  })) << elenco_problemi(p);
}

// Times come out as seconds from midnight: 8, 10, 30 in the record of SAN MARCO gives 8*3600 +
// 10*60 + 30 = 29430. CASE SPARSE, with three zeros, gives 0, the value of a station without a
// time.
TEST(Documenti, StationsComeFromTheTableUpToTheSignboards) {
  Compilazione c;
  c.descrizioni(linea_minima(20000, {"cartello_indicatore,  500,  (A)"}), treno_minimo(kRecordTreno));
  ASSERT_EQ(c.compila(0).tipo, Esito::kScritto);
  std::vector<std::string> nomi;
  for (const StazioneDelTreno& s : stazioni_della_tabella(c.s.tabella_stazioni, c.s.riga_cartello))
    nomi.push_back(s.nome + " " + std::to_string(s.posizione) + " " + std::to_string(s.orario));
  EXPECT_EQ(nomi, (std::vector<std::string>{"PRATOROSSO CENTRALE 1000 28800", "CASE SPARSE 5000 0",
                                            "SAN MARCO 9000 29430", "COLLEVERDE 14000 30015"}));
}

// --- The shipped scenario.

class DocumentiIncorporati : public testing::Test {
 protected:
  // Loads the two descriptions into d_ but keeps the order and the sheet apart, so that a test can
  // alter their text before handing them over. The indexes follow the order in which nomi_sorgenti
  // lists the names: 0 line, 1 train, 3 order, 4 sheet. A missing file makes at() throw, which
  // fails the test.
  void SetUp() override {
    std::vector<Diagnostica> rifiutate;
    RealDisk disco;
    const SorgentiScenario s = leggi_cartella_scenario(
        disco, std::string(SCENARI_DIR) + "/Borgoalto_Valsecca_871", nullptr, false, &rifiutate);
    ASSERT_TRUE(rifiutate.empty());
    const std::vector<std::string> nomi = nomi_sorgenti(s.identita);
    d_.nome_scenario = s.identita.nome_scenario;
    d_.numero_treno = s.identita.numero_treno;
    d_.linea = s.file.at(nomi[0]);
    d_.treno = s.file.at(nomi[1]);
    ordine_ = s.file.at(nomi[3]);
    scheda_ = s.file.at(nomi[4]);
    nome_ordine_ = nomi[3];
    nome_scheda_ = nomi[4];
  }

  DescrizioniDaControllare d_;
  std::string ordine_, scheda_, nome_ordine_, nome_scheda_;
};

TEST_F(DocumentiIncorporati, AgreeWithTheTrainDescription) {
  d_.ordine = ordine_;
  d_.scheda = scheda_;
  const std::vector<Diagnostica> p = controlla(d_);
  EXPECT_TRUE(p.empty()) << elenco_problemi(p);
}

TEST_F(DocumentiIncorporati, EveryTimedStationAndEverySlowDownIsFoundInThem) {
  // With the names of the sheet and the rows of the order emptied, each of
  // the nine timed stations and the two slow-downs is missing: so each was
  // matched before.
  std::vector<std::string> scheda = righe_di(scheda_);
  for (std::string& riga : scheda) {
    // A row of the sheet's table has 83 characters, with bars at 24 and 48 around the 23 places of
    // the name.
    const bool riga_tabella = riga.size() == 83 && riga[24] == '|' && riga[48] == '|';
    // Rules and the heading are left alone, so that the table can still be recognised and the
    // warnings concern the missing stations, not the layout.
    if (riga_tabella && riga[25] != '_' && riga.find("Localit") == std::string::npos)
      riga.replace(25, 23, std::string(23, ' '));
  }
  std::vector<std::string> ordine = righe_di(ordine_);
  ordine[12] = ordine[13] = kVuotaOrdine;
  d_.scheda = righe(scheda);
  d_.ordine = righe(ordine);
  const std::vector<Diagnostica> p = controlla(d_);
  EXPECT_EQ(discordi(p, nome_scheda_).size(), 9u) << elenco_problemi(p);
  EXPECT_EQ(discordi(p, nome_ordine_), (std::vector<std::string>{"13:1", "13:1"})) << elenco_problemi(p);
}

TEST_F(DocumentiIncorporati, APlantedDisagreementInEachGivesItsWarning) {
  std::vector<std::string> scheda = righe_di(scheda_);
  scheda[31].replace(59, 5, "15.47");  // CASTELROVERE's departure, 15:46 in the description
  std::vector<std::string> ordine = righe_di(ordine_);
  ordine[12].replace(52, 2, "60");  // the first slow-down, 70 km/h in the description
  d_.scheda = righe(scheda);
  d_.ordine = righe(ordine);
  const std::vector<Diagnostica> p = controlla(d_);
  EXPECT_EQ(discordi(p, nome_scheda_), (std::vector<std::string>{"32:60"})) << elenco_problemi(p);
  EXPECT_EQ(discordi(p, nome_ordine_), (std::vector<std::string>{"13:53"})) << elenco_problemi(p);
}

// --- Any text.

/// Every warning lies on a line of the document (or its first, for an
/// empty one) and carries that line; a layout warning comes alone.
void controlla_ben_formati(const std::vector<Diagnostica>& p, const std::string& testo) {
  const std::vector<std::string> righe_testo = righe_di(testo);
  for (const Diagnostica& x : p) {
    ASSERT_EQ(x.id, avviso::kDocumentoDiscorde);
    ASSERT_GE(x.riga, 1);
    ASSERT_LE(x.riga, std::max<int>(1, static_cast<int>(righe_testo.size())));
    ASSERT_GE(x.colonna, 1);
    const std::string riga = righe_testo.empty() ? "" : righe_testo[static_cast<size_t>(x.riga - 1)];
    ASSERT_EQ(x.testo_riga, riga);
    // A column one past the end is accepted: it is where something missing at the end of a line,
    // or on an empty line, is reported.
    ASSERT_LE(x.colonna, static_cast<int>(riga.size()) + 1);
    if (fuori_forma(x)) {
      ASSERT_EQ(p.size(), 1u);
    }
  }
}

TEST(Documenti, AnyTextIsReadWithoutHarm) {
  TrenoDescritto treno;
  // The same stations and slow-downs as kRecordTreno, written out by hand so that the loop calls
  // the two comparisons directly, without compiling a description on each round.
  treno.stazioni = {{"PRATOROSSO CENTRALE", 1000, 28800},
                    {"CASE SPARSE", 5000, 0},
                    {"SAN MARCO", 9000, 29430},
                    {"COLLEVERDE", 14000, 30015}};
  treno.rallentamenti = {{3000, 60, 300, 1, 0}, {11000, 40, 200, 0, 1}};
  const std::string scheda = righe(scheda_piccola()), ordine = righe(ordine_piccolo());
  // The literal is split after \xE0 because a hexadecimal escape takes in the digits that follow
  // it; joined to "0123" it would no longer be one byte.
  const std::string alfabeto =
      " |_-.:\xBD\xE0"
      "0123456789AEaeSM\r\n,";
  // The fixed seed gives the same texts on each run, so the round number shown by the trace is
  // enough to repeat a failure.
  std::mt19937 caso(14);
  for (int prova = 0; prova < 3000; ++prova) {
    std::string testo;
    const int tipo = prova % 3;
    if (tipo == 0) {
      // Random text of the documents' characters, or of any byte.
      const size_t lunghezza = caso() % 600;
      for (size_t i = 0; i < lunghezza; ++i)
        testo += prova % 2 != 0 ? alfabeto[caso() % alfabeto.size()] : static_cast<char>(caso() % 256);
    } else {
      // A document with a few bytes changed, inserted or removed.
      testo = tipo == 1 ? scheda : ordine;
      // The number of changes, 1 to 8, is drawn once. The loop also stops on an emptied text,
      // since the next position would be a remainder by zero.
      for (int k = 0, n = 1 + static_cast<int>(caso() % 8); k < n && !testo.empty(); ++k) {
        const size_t pos = caso() % testo.size();
        const char c = alfabeto[caso() % alfabeto.size()];
        switch (caso() % 3) {
          case 0:
            testo[pos] = c;
            break;
          case 1:
            testo.insert(pos, 1, c);
            break;
          default:
            // Up to 90 bytes go at once, enough to take out a whole 83-character row with its line
            // end; erase stops at the end of the text.
            testo.erase(pos, 1 + caso() % 90);
            break;
        }
      }
    }
    SCOPED_TRACE(testing::Message() << "prova " << prova);
    // Both readers get the same text whatever it was made from, so a sheet is also read as an
    // order and the reverse.
    controlla_ben_formati(confronta_scheda(treno, testo, "s"), testo);
    controlla_ben_formati(confronta_ordine(treno, testo, "o"), testo);
    // An ASSERT inside the helper leaves only the helper; without this test the loop would go on
    // after a failure.
    if (HasFatalFailure()) return;
  }
}

// --- The command.

TEST(Documenti, CheckOfARunFolderComparesTheDocumentsItHolds) {
  MemoryDisk disco;
  const std::string cartella = env::JoinPath("m", "esecuzione");
  auto file = [&](const std::string& nome) { return env::JoinPath(cartella, nome); };
  disco.Create(file("Prova_linea.txt"), linea_minima(20000));
  disco.Create(file("Prova_1-.txt"), treno_minimo(kRecordTreno));
  std::vector<std::string> scheda = scheda_piccola();
  scheda[8] = riga_scheda("", "9.000", "   SAN MARCO", "08.09     08.11");
  disco.Create(file("Prova_1_scheda_treno.txt"), righe(scheda));
  // A copy of the disk before the check, compared at the end to show that checking leaves the
  // files as they were.
  const std::map<std::string, std::string> prima = disco.files;
  const std::vector<Diagnostica> problemi = controlla_la_cartella(disco, cartella, "", "");
  const std::string elenco = elenco_problemi(problemi);
  EXPECT_NE(elenco.find(file("Prova_1_scheda_treno.txt") +
                        ":9:60: avviso [documento_discorde]: \"SAN MARCO\": la scheda d\xC3\xA0 \"08.11\""),
            std::string::npos)
      << elenco;
  // The folder holds no order, and the total of one warning shows that its absence is not
  // reported.
  EXPECT_NE(elenco.find("0 errori, 1 avviso\n"), std::string::npos) << elenco;
  EXPECT_EQ(disco.files, prima) << "check wrote into the folder";
}

}  // namespace
