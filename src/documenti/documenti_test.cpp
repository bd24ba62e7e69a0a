// The train sheet and the slow-down order against the train description.

#include "documenti/documenti.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "model/avvisi.h"
#include "testing/fixture.h"
#include "cartella/cartella_scenario.h"
#include "controllo/check.h"

using testing_support::CartellaTemporanea;
using testing_support::Compilazione;
using testing_support::esegui_programma;
using testing_support::linea_minima;
using testing_support::righe;
using testing_support::treno_minimo;
using testing_support::Uscita;

namespace {

// --- Names and times.

TEST(Documenti, NamesStandForAStationWordByWordOrShortenedWithADot) {
  const struct {
    const char* scritto;
    const char* descritto;
    bool troncato;
    bool stesso;
  } casi[] = {
      {"PIETRAMALENA C.LE", "PIETRAMALENA CENTRALE", false, true},
      {"S. VALERIO DI ROVE", "SAN VALERIO DI ROVE", false, true},
      {"SAN VALERIO DI ROVE", "S. VALERIO DI ROVE", false, true},  // either side may shorten
      {"Bivio Sorgenti", "BIVIO SORGENTI", false, true},
      {"CA'  DEI FRASSINI", "CA' DEI FRASSINI", false, true},        // blanks between words
      {"PIETRAMALENA C.NE", "PIETRAMALENA CENTRALE", false, false},  // not its ending
      {"PIETRAMALENA CENTRALE.", "PIETRAMALENA CENTRALE", false, false},
      {"PIETRAMALENA", "PIETRAMALENA CENTRALE", false, false},       // a word left out
      {"PIETRAMALENA CENTRA", "PIETRAMALENA CENTRALE", true, true},  // cut by its column
      {"PIETRAMALENA CENTRA", "PIETRAMALENA CENTRALE", false, false},
      {"PIETRAMALENA", "PIETRAMALENA CENTRALE", true, true},
      {"PIETRAMALENA CENTRALE", "PIETRAMALENA", true, false},  // a word too many
      {"VALSECCA", "VALSECCA-PIAGGE", false, false},
      {"P.M. Fontescura", "P.M. Fontescura", false, true},
      {"P.B. Fontescura", "P.M. Fontescura", false, false},
      {"", "", false, false},
  };
  for (const auto& c : casi)
    EXPECT_EQ(stesso_nome(c.scritto, c.descritto, c.troncato), c.stesso)
        << c.scritto << " / " << c.descritto << (c.troncato ? " (troncato)" : "");
}

TEST(Documenti, ATimeAgreesWhenItIsTheDescriptionsTimeCutToTheMinuteOrHalfMinute) {
  auto s = [](int h, int m, int sec) { return (h * 60 + m) * 60 + sec; };
  const struct {
    int32_t stampato, descritto;
    bool concorde;
  } casi[] = {
      {s(15, 46, 0), s(15, 46, 0), true},   {s(15, 45, 0), s(15, 46, 0), false},
      {s(15, 46, 30), s(15, 46, 0), false}, {s(16, 40, 0), s(16, 40, 30), true},
      {s(16, 40, 30), s(16, 40, 30), true}, {s(16, 41, 0), s(16, 40, 30), false},
      {s(17, 4, 0), s(17, 4, 15), true},    {s(17, 4, 30), s(17, 4, 15), false},
      {s(18, 18, 30), s(18, 18, 59), true}, {s(18, 18, 0), s(18, 18, 59), true},
      {s(18, 19, 0), s(18, 18, 59), false}, {0, -30, false},
  };
  for (const auto& c : casi)
    EXPECT_EQ(orario_concorde(c.stampato, c.descritto), c.concorde)
        << c.stampato << " / " << c.descritto;
}

// --- The slow-down records as read.

TEST(Documenti, SlowDownsAreReadAsTheCompileReadsThem) {
  const struct {
    const char* nome;
    std::string treno;
    std::vector<int32_t> attesi;  // x, v, l, f_tt, f_ta of each
  } casi[] = {
      {"one record",
       treno_minimo({"rallentamento,  209350,    70,  400, 1,  0,  0"}),
       {209350, 70, 400, 1, 0}},
      {"keyword in capitals",
       treno_minimo({"RALLENTAMENTO,  5000,  50,  300,  0,  1,  0"}),
       {5000, 50, 300, 0, 1}},
      {"spread over two lines",
       treno_minimo({"rallentamento,  5000", "   50,  300, 1,  0,  0"}),
       {5000, 50, 300, 1, 0}},
      // A comma before the line end leaves an empty field there, read as 0.
      {"a comma before the line end",
       treno_minimo({"rallentamento,  5000,", "   50,  300, 1,  0,  0"}),
       {5000, 0, 50, 300, 1}},
      {"after a comment field",
       treno_minimo({"- tolto -, rallentamento,  7000,  30,  100,  0,  0,  0"}),
       {7000, 30, 100, 0, 0}},
      {"before [generale]",
       righe({"rallentamento,  1000,  50,  300,  0,  1,  0", "[generale]", "[fine]"}),
       {}},
      {"cut short by the end of the file", "[generale]\r\nrallentamento,  1000,  50", {}},
      {"other records",
       treno_minimo({"segnale,  1800,  2, 4, 1, 0, 0, 2, 3, 1, 0, 0",
                     "rallentamento,  3000,  60,  300,  1,  0,  0", "velocita,  0,  60",
                     "rallentamento,  9000,  40,  200,  0,  1,  0"}),
       {3000, 60, 300, 1, 0, 9000, 40, 200, 0, 1}},
  };
  for (const auto& c : casi) {
    std::vector<int32_t> letti;
    for (const RallentamentoDelTreno& r : rallentamenti_del_treno(c.treno))
      letti.insert(letti.end(), {r.x, r.v, r.l, r.f_tt, r.f_ta});
    EXPECT_EQ(letti, c.attesi) << c.nome;
  }
}

// --- A small scenario with its two documents.

const std::vector<std::string> kRecordTreno = {
    "aderenza,  0,  90",
    "velocita,  0,  100",
    "stazione,  1000, 12, 400, 0, 0, 0, 0, 1, 0, 2, 0, 0, 0, 8, 0, 0, PRATOROSSO CENTRALE",
    "stazione,  5000, 12, 400, 0, 0, 0, 0, 1, 0, 2, 0, 0, 0, 0, 0, 0, CASE SPARSE",
    "stazione,  9000, 12, 400, 0, 0, 0, 0, 1, 0, 2, 0, 0, 0, 8, 10, 30, SAN MARCO",
    "stazione,  14000, 6, 400, 0, 0, 0, 0, 1, 0, 2, 0, 0, 0, 8, 20, 15, COLLEVERDE",
    "rallentamento,  3000,  60,  300, 1,  0,  0",
    "rallentamento,  11000,  40,  200, 0,  1,  0",
};

std::string a_sinistra(const std::string& t, size_t larghezza) {
  return t.size() >= larghezza ? t : t + std::string(larghezza - t.size(), ' ');
}
std::string a_destra(const std::string& t, size_t larghezza) {
  return t.size() >= larghezza ? t : std::string(larghezza - t.size(), ' ') + t;
}
std::string al_centro(const std::string& t, size_t larghezza) {
  const size_t spazio = t.size() >= larghezza ? 0 : larghezza - t.size();
  return std::string(spazio / 2, ' ') + t + std::string(spazio - spazio / 2, ' ');
}

/// A timetable row of the sheet: |nome| with its indent (three blanks for a
/// point with a time), |orario| within the 15 places from position 50.
std::string riga_scheda(const std::string& velocita, const std::string& km, const std::string& nome,
                        const std::string& orario) {
  return " |" + a_destra(velocita, 4) + " |" + a_destra(velocita, 4) + " |" + a_destra(km, 8) +
         "  |" + a_sinistra(nome, 23) + "|" + a_sinistra(orario, 15) + "|    |       |    |";
}

const std::string kBordo = "  " + std::string(80, '_');
const std::string kTesta1 =
    " | Vel.| Vel.|   Prog.  | Localit\xE0 di Servizio  |    Orario     |SRS |Simbol.|SRS |";
const std::string kTesta2 =
    " | Max.|Marc.|    Km    |                       |               | SX |       | DX |";
const std::string kRegola =
    " |_____|_____|__________|_______________________|_______________|____|_______|____|";
const std::string kVuotaScheda = riga_scheda("", "", "", "");

/// The small sheet, two pages; SAN MARCO ends the first and begins the
/// second, as a page boundary does.
std::vector<std::string> scheda_piccola() {
  return {
      "",                                                                   // 1
      kBordo,                                                               // 2
      kTesta1,                                                              // 3
      kTesta2,                                                              // 4
      kRegola,                                                              // 5
      riga_scheda("60", "1.000", "   PRATOROSSO C.LE", "          08.00"),  // 6
      riga_scheda("100", "", " Dev U. PRATOROSSO", ""),                     // 7
      riga_scheda("", "5.000", "   CASE SPARSE", "     08.05\xBD"),         // 8
      riga_scheda("", "9.000", "   SAN MARCO", "08.09     08.10"),          // 9
      kRegola,                                                              // 10
      "",                                                                   // 11
      kBordo,                                                               // 12
      kTesta1,                                                              // 13
      kTesta2,                                                              // 14
      kRegola,                                                              // 15
      riga_scheda("", "9.000", "   SAN MARCO", "08.09     08.10"),          // 16
      riga_scheda("", "2.300", "", ""),                                     // 17: kilometres anew
      riga_scheda("", "7.300", "   COLLEVERDE", "08.20"),                   // 18
      kVuotaScheda,                                                         // 19
      kRegola,                                                              // 20
  };
}

/// A row of the order, each value centred in its cell.
std::string riga_ordine(const std::string& n, const std::string& stazioni, const std::string& cippo,
                        const std::string& velocita, const std::string& lunghezza,
                        const std::string& prescrizioni) {
  return " |" + al_centro(n, 3) + "|" + al_centro(stazioni, 28) + "|" + al_centro(cippo, 12) + "|" +
         al_centro(velocita, 10) + "|" + al_centro(lunghezza, 9) + "|" +
         al_centro(prescrizioni, 12) + "|";
}

const std::string kVuotaOrdine = riga_ordine("", "", "", "", "", "");

std::vector<std::string> ordine_piccolo() {
  return {
      "",                                                                                    // 1
      "                                Modulo M. 3",                                         // 2
      "                           ORDINE DI RALLENTAMENTO",                                  // 3
      " " + std::string(80, '_'),                                                            // 4
      "  Linea  PRATOROSSO - COLLEVERDE",                                                    // 5
      "",                                                                                    // 6
      "  Si ordina al macchinista del treno 1 di effettuare i seguenti rallentamenti",       // 7
      "  " + std::string(79, '_'),                                                           // 8
      " |   |                            |Inizio dopo |          |         |            |",  // 9
      " | N.|      FRA LE STAZIONI       | il cippo   | Velocit\xE0 |Lunghezza|Prescrizioni|",
      " |   |   (o nelle Stazioni di)    |chilometrico|          |  metri  | specifiche |",  // 11
      " |___|____________________________|____________|__________|_________|____________|",  // 12
      riga_ordine("1", "CASE SPARSE", "2", "60", "300", "A-E"),                              // 13
      riga_ordine("2", "SAN MARCO - COLLEVERDE", "10", "40", "200", "---"),                  // 14
      kVuotaOrdine,                                                                          // 15
      kVuotaOrdine,                                                                          // 16
      " |___|____________________________|____________|__________|_________|____________|",  // 17
      "",                                                                                    // 18
      "              Prescrizioni specifiche",                                               // 19
      " A - Da rispettare con tutto il treno (per i treni viaggiatori)",                     // 20
      " E - Segnale di avviso non preceduto da tavole distanziometriche",                    // 21
  };
}

DescrizioniDaControllare piccolo(const std::vector<std::string>& record_treno = kRecordTreno) {
  DescrizioniDaControllare d;
  d.nome_scenario = "Prova";
  d.numero_treno = "1";
  d.linea = linea_minima(20000);
  d.treno = treno_minimo(record_treno);
  d.cartella_esecuzione = true;
  return d;
}

/// "LINE:COL" of each warning of the documents, in listing order.
std::vector<std::string> discordi(const std::vector<Diagnostica>& problemi, const std::string& file) {
  std::vector<std::string> out;
  for (const Diagnostica& p : problemi)
    if (p.id == avviso::kDocumentoDiscorde && p.file == file)
      out.push_back(std::to_string(p.riga) + ":" + std::to_string(p.colonna));
  return out;
}

bool fuori_forma(const Diagnostica& p) { return p.causa.rfind("non ha la forma di ", 0) == 0; }

TEST(Documenti, TheSmallDocumentsAgreeWithTheirDescription) {
  DescrizioniDaControllare d = piccolo();
  d.scheda = righe(scheda_piccola());
  d.ordine = righe(ordine_piccolo());
  const std::vector<Diagnostica> p = controlla(d);
  EXPECT_TRUE(p.empty()) << elenco_problemi(p);
}

/// One line of a document replaced, and the warnings it gives.
struct CasoDocumento {
  const char* nome;
  int riga;  // from 1; 0 for the whole text
  std::string testo;
  std::vector<std::string> attesi;  // "LINE:COL"
  bool forma;                       // the one warning says the layout is not kept
};

std::vector<std::string> con_riga(std::vector<std::string> righe_documento,
                                  const CasoDocumento& c) {
  if (c.riga == 0) return {c.testo};
  righe_documento[static_cast<size_t>(c.riga - 1)] = c.testo;
  return righe_documento;
}

void controlla_caso(const CasoDocumento& c, const std::vector<Diagnostica>& p,
                    const std::string& file) {
  EXPECT_EQ(discordi(p, file), c.attesi) << c.nome << "\n" << elenco_problemi(p);
  EXPECT_EQ(discordi(p, file).size(), p.size()) << c.nome << ": other problems\n"
                                                << elenco_problemi(p);
  if (c.forma) {
    ASSERT_EQ(p.size(), 1u) << c.nome;
    EXPECT_TRUE(fuori_forma(p[0])) << c.nome << ": " << p[0].causa;
  } else {
    for (const Diagnostica& x : p) EXPECT_FALSE(fuori_forma(x)) << c.nome << ": " << x.causa;
  }
}

TEST(Documenti, EachDisagreementOfTheSheetIsOneWarningAtItsPlace) {
  const CasoDocumento casi[] = {
      {"another departure",
       9,
       riga_scheda("", "9.000", "   SAN MARCO", "08.09     08.11"),
       {"9:60"},
       false},
      {"a time of its own with the half minute",
       16,
       riga_scheda("", "9.000", "   SAN MARCO", "     08.10\xBD"),
       {},
       false},
      {"a time of its own with another half minute",
       16,
       riga_scheda("", "9.000", "   SAN MARCO", "     08.11\xBD"),
       {"16:55"},
       false},
      {"another arrival at the end",
       18,
       riga_scheda("", "7.300", "   COLLEVERDE", "08.21"),
       {"18:50"},
       false},
      {"a station with a time missing", 6, kVuotaScheda, {"8:29"}, false},
      {"the last station missing", 18, kVuotaScheda, {"20:1"}, false},
      {"a page without the repeated station", 16, kVuotaScheda, {}, false},
      {"a name that is no station",
       8,
       riga_scheda("", "5.000", "   CASE SPARTE", "     08.05\xBD"),
       {"8:29"},
       false},
      {"stop times for a station without a time",
       8,
       riga_scheda("", "5.000", "   CASE SPARSE", "08.05     08.06"),
       {"8:60"},
       false},
      {"a station with a time shown without",
       9,
       riga_scheda("", "9.000", "   SAN MARCO", ""),
       {"9:29"},
       false},
      {"other points are not compared",
       7,
       riga_scheda("100", "", " Dev U. ALTROVE", ""),
       {},
       false},
      {"a name in other letter case",
       6,
       riga_scheda("60", "1.000", "   Pratorosso c.le", "          08.00"),
       {},
       false},
      {"a time that is no time",
       8,
       riga_scheda("", "5.000", "   CASE SPARSE", "     8.6O"),
       {"8:55"},
       true},
      {"three times",
       8,
       riga_scheda("", "5.000", "   CASE SPARSE", "08.05 08.06 08.07"),
       {"8:62"},
       true},
      {"a row without its columns",
       17,
       " |     |     |   2.300  |                       |",
       {"17:1"},
       true},
      {"a table that does not close", 20, kVuotaScheda, {"13:1"}, true},
      {"not a sheet",
       0,
       "Treno 12   Pratorosso - Colleverde\r\nPratorosso   part. 8.00",
       {"1:1"},
       true},
      {"an empty sheet", 0, "", {"1:1"}, true},
  };
  for (const CasoDocumento& c : casi) {
    DescrizioniDaControllare d = piccolo();
    d.scheda = righe(con_riga(scheda_piccola(), c));
    controlla_caso(c, controlla(d), "Prova_1_scheda_treno.txt");
  }
}

TEST(Documenti, EachDisagreementOfTheOrderIsOneWarningAtItsPlace) {
  const CasoDocumento casi[] = {
      {"another speed",
       13,
       riga_ordine("1", "CASE SPARSE", "2", "50", "300", "A-E"),
       {"13:53"},
       false},
      {"another length",
       14,
       riga_ordine("2", "SAN MARCO - COLLEVERDE", "10", "40", "250", "---"),
       {"14:63"},
       false},
      {"another prescription",
       13,
       riga_ordine("1", "CASE SPARSE", "2", "60", "300", "A"),
       {"13:75"},
       false},
      {"a slow-down the description lacks",
       15,
       riga_ordine("3", "COLLEVERDE", "14", "30", "100", "---"),
       {"15:4"},
       false},
      {"the last slow-down missing", 14, kVuotaOrdine, {"14:1"}, false},
      {"the first slow-down missing", 13, kVuotaOrdine, {"14:4"}, false},
      {"between other stations",
       14,
       riga_ordine("2", "CASE SPARSE - SAN MARCO", "10", "40", "200", "---"),
       {"14:9"},
       false},
      {"a name that is no station",
       14,
       riga_ordine("2", "SAN MARCO - COLLEMARE", "10", "40", "200", "---"),
       {"14:22"},
       false},
      {"a speed that is no number",
       13,
       riga_ordine("1", "CASE SPARSE", "2", "sessanta", "300", "A-E"),
       {"13:49"},
       true},
      {"prescriptions that are none",
       13,
       riga_ordine("1", "CASE SPARSE", "2", "60", "300", "A+E"),
       {"13:70"},
       true},
      {"a table that does not close", 17, "fine", {"17:1"}, true},
      {"not an order",
       0,
       "Treno 12 - rallentamenti\r\nkm 12,0 - 12,3: 50 km/h, A-E.",
       {"1:1"},
       true},
  };
  for (const CasoDocumento& c : casi) {
    DescrizioniDaControllare d = piccolo();
    d.ordine = righe(con_riga(ordine_piccolo(), c));
    controlla_caso(c, controlla(d), "Prova_1_rallentamenti.txt");
  }
}

TEST(Documenti, RowsOutOfRouteOrderStillFindTheirSlowDowns) {
  std::vector<std::string> ordine = ordine_piccolo();
  std::swap(ordine[12], ordine[13]);
  DescrizioniDaControllare d = piccolo();
  d.ordine = righe(ordine);
  const std::vector<Diagnostica> p = controlla(d);
  EXPECT_TRUE(p.empty()) << elenco_problemi(p);
}

TEST(Documenti, PrescriptionEIsNotComparedWhereASlowDownHasNoWarningPoint) {
  // Within the first 1500 m a slow-down has neither warning point nor
  // distance boards: E neither wanted nor refused; A still compared.
  std::vector<std::string> record = kRecordTreno;
  record[6] = "rallentamento,  1400,  60,  300, 1,  1,  0";
  for (const char* prescrizioni : {"A", "A-E", "E"}) {
    std::vector<std::string> ordine = ordine_piccolo();
    ordine[12] = riga_ordine("1", "CASE SPARSE", "2", "60", "300", prescrizioni);
    DescrizioniDaControllare d = piccolo(record);
    d.ordine = righe(ordine);
    const std::vector<Diagnostica> p = controlla(d);
    const std::vector<std::string> attesi = std::string(prescrizioni) == "E"
                                                ? std::vector<std::string>{"13:75"}
                                                : std::vector<std::string>{};
    EXPECT_EQ(discordi(p, "Prova_1_rallentamenti.txt"), attesi)
        << prescrizioni << elenco_problemi(p);
  }
}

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

TEST(Documenti, StationsComeFromTheTableUpToTheSignboards) {
  Compilazione c;
  c.descrizioni(linea_minima(20000, {"cartello_indicatore,  500,  (A)"}),
                treno_minimo(kRecordTreno));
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
  void SetUp() override {
    std::vector<Diagnostica> rifiutate;
    const SorgentiScenario s = leggi_cartella_scenario(
        std::string(SCENARI_DIR) + "/Borgoalto_Valsecca_871", nullptr, false, &rifiutate);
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
    const bool riga_tabella = riga.size() == 83 && riga[24] == '|' && riga[48] == '|';
    if (riga_tabella && riga[25] != '_' && riga.find("Localit") == std::string::npos)
      riga.replace(25, 23, std::string(23, ' '));
  }
  std::vector<std::string> ordine = righe_di(ordine_);
  ordine[12] = ordine[13] = kVuotaOrdine;
  d_.scheda = righe(scheda);
  d_.ordine = righe(ordine);
  const std::vector<Diagnostica> p = controlla(d_);
  EXPECT_EQ(discordi(p, nome_scheda_).size(), 9u) << elenco_problemi(p);
  EXPECT_EQ(discordi(p, nome_ordine_), (std::vector<std::string>{"13:1", "13:1"}))
      << elenco_problemi(p);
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
    const std::string riga =
        righe_testo.empty() ? "" : righe_testo[static_cast<size_t>(x.riga - 1)];
    ASSERT_EQ(x.testo_riga, riga);
    ASSERT_LE(x.colonna, static_cast<int>(riga.size()) + 1);
    if (fuori_forma(x)) {
      ASSERT_EQ(p.size(), 1u);
    }
  }
}

TEST(Documenti, AnyTextIsReadWithoutHarm) {
  TrenoDescritto treno;
  treno.stazioni = {{"PRATOROSSO CENTRALE", 1000, 28800},
                    {"CASE SPARSE", 5000, 0},
                    {"SAN MARCO", 9000, 29430},
                    {"COLLEVERDE", 14000, 30015}};
  treno.rallentamenti = {{3000, 60, 300, 1, 0}, {11000, 40, 200, 0, 1}};
  const std::string scheda = righe(scheda_piccola()), ordine = righe(ordine_piccolo());
  const std::string alfabeto =
      " |_-.:\xBD\xE0"
      "0123456789AEaeSM\r\n,";
  std::mt19937 caso(14);
  for (int prova = 0; prova < 3000; ++prova) {
    std::string testo;
    const int tipo = prova % 3;
    if (tipo == 0) {
      // Random text of the documents' characters, or of any byte.
      const size_t lunghezza = caso() % 600;
      for (size_t i = 0; i < lunghezza; ++i)
        testo +=
            prova % 2 != 0 ? alfabeto[caso() % alfabeto.size()] : static_cast<char>(caso() % 256);
    } else {
      // A document with a few bytes changed, inserted or removed.
      testo = tipo == 1 ? scheda : ordine;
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
            testo.erase(pos, 1 + caso() % 90);
            break;
        }
      }
    }
    SCOPED_TRACE(testing::Message() << "prova " << prova);
    controlla_ben_formati(confronta_scheda(treno, testo, "s"), testo);
    controlla_ben_formati(confronta_ordine(treno, testo, "o"), testo);
    rallentamenti_del_treno("[generale]\r\n" + testo);
    if (HasFatalFailure()) return;
  }
}

// --- The command.

TEST(Documenti, CheckOfARunFolderComparesTheDocumentsItHolds) {
  CartellaTemporanea cartella;
  RealDisk disco;
  disco.Create(cartella.file("Prova_linea.txt"), linea_minima(20000));
  disco.Create(cartella.file("Prova_1-.txt"), treno_minimo(kRecordTreno));
  std::vector<std::string> scheda = scheda_piccola();
  scheda[8] = riga_scheda("", "9.000", "   SAN MARCO", "08.09     08.11");
  disco.Create(cartella.file("Prova_1_scheda_treno.txt"), righe(scheda));
  const auto prima = cartella.elenco();
  const Uscita u = esegui_programma(SCENARIO_TOOL_PATH, {"check", cartella.path()}, "/");
  EXPECT_EQ(u.stato, 0) << u.out << u.err;
  EXPECT_NE(u.out.find(
                cartella.file("Prova_1_scheda_treno.txt") +
                ":9:60: avviso [documento_discorde]: \"SAN MARCO\": la scheda d\xC3\xA0 \"08.11\""),
            std::string::npos)
      << u.out;
  EXPECT_NE(u.out.find("0 errori, 1 avviso\n"), std::string::npos) << u.out;
  EXPECT_EQ(esegui_programma(SCENARIO_TOOL_PATH, {"check", cartella.path(), "--werror"}, "/").stato,
            2);
  EXPECT_EQ(cartella.elenco(), prima) << "check wrote into the folder";
}

}  // namespace
