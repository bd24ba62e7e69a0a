#include "vista/dati_vista.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>
#include <set>

#include "percorso/percorso_test.h"
#include "percorso/tavolozza.h"
#include "testing/caso_di_prova.h"
#include "testing/fixture.h"
#include "vista/legenda.h"
#include "vista/pagina.h"

using testing_support::Compilazione;
using testing_support::percorso_di_prova;

namespace {

size_t conta(const std::string& testo, const std::string& parte) {
  size_t n = 0;
  for (size_t p = testo.find(parte); p != std::string::npos; p = testo.find(parte, p + 1)) ++n;
  return n;
}

}  // namespace

TEST(ViewTavolozza, NoTwoMeaningsShareAColourOrAName) {
  std::set<std::string> colori, chiavi;
  for (const tavolozza::Voce* v : tavolozza::kTutte) {
    EXPECT_TRUE(colori.insert(v->colore).second) << v->chiave << " " << v->colore;
    EXPECT_TRUE(chiavi.insert(v->chiave).second) << v->chiave;
    EXPECT_EQ(std::string(v->colore).size(), 7u) << v->chiave;
  }
}

// Every meaning of the page has a picture of its own in the legend, drawn in
// its colour; a meaning the page does not know gets the plain box.
TEST(ViewLegenda, EachMeaningItsOwnPictureInItsColour) {
  const std::string apertura = "<svg width=\"30\" height=\"14\" viewBox=\"0 0 30 14\" aria-hidden=\"true\">";
  const std::string scatola = simbolo_della_legenda("ignota", "#123456");
  EXPECT_EQ(scatola, apertura + "<rect x=\"1\" y=\"1\" width=\"28\" height=\"12\" fill=\"#123456\"/></svg>");
  std::map<std::string, std::string> viste;  // picture in one colour -> meaning
  for (const tavolozza::Voce* v : tavolozza::kTutte) {
    const std::string simbolo = simbolo_della_legenda(v->chiave, v->colore);
    EXPECT_EQ(simbolo.rfind(apertura, 0), 0u) << v->chiave;
    EXPECT_EQ(simbolo.substr(simbolo.size() - 6), "</svg>") << v->chiave;
    EXPECT_NE(simbolo.find(std::string("\"") + v->colore + "\""), std::string::npos) << v->chiave;
    const std::string in_nero = simbolo_della_legenda(v->chiave, "#000000");
    EXPECT_TRUE(viste.emplace(in_nero, v->chiave).second || std::string(v->chiave) == "senza_fermata" ||
                std::string(v->chiave) == "aderenza")
        << v->chiave << " draws as " << viste[in_nero];
  }
  EXPECT_EQ(simbolo_della_legenda("fermata", "#000000"), simbolo_della_legenda("senza_fermata", "#000000"));
}

TEST(ViewDati, TheDataHoldWhatThePageDraws) {
  Compilazione c;
  testing_support::compila_caso_di_prova(c);
  const std::string dati = dati_vista(percorso_di_prova(c));
  EXPECT_EQ(dati.front(), '{');
  EXPECT_EQ(dati.back(), '}');
  for (const char* parte : {
           "{\"versione\":2,\"scenario\":\"Prova\",\"treno\":\"1\",\"lunghezza\":20000,\"celle\":541,"
           "\"ultima_con_valori\":537",
           // No kilometre range: the distance from the start over all 541 cells,
           // the kilometre of every cell, the ticks of every step from 50 m.
           "\"km\":{\"tratti\":[[0,27050,0,0,0]],\"cambi\":[],\"gamme\":[[81,0,0,0],[82,0,0,0],[83,0,0,0]],"
           "\"celle\":[0,50,100,",
           "26900,26950,27000],\"tacche\":[{\"passo\":50,\"metri\":[0,50,100,",
           "{\"passo\":5000,\"metri\":[0,5000,10000,15000,20000,25000],\"valori\":[0,5000,10000,15000,20000,"
           "25000]}",
           "\"passi\":[0.1,0.2,0.5,1,2,5,10,20,50,100,",
           // The legend's picture of the line, in its colour.
           "\"simbolo\":\"\\u003csvg width=\\\"30\\\" height=\\\"14\\\"",
           // The signal of cell 37 with its values and their meaning.
           "[37,1,43,11,0,8,0,0,\"sx 2 s1 4 s2 1 s3 0, dx 2 d1 3 d2 1 d3 0, rapp 0, tempo 0\"]",
           // An approach mark with nothing else in its cell.
           "[35,0,0,0,0,0,0,81,\"avvicinamento 1 al segnale della cella 37\"]",
           "\"rallentamenti\":[{\"inizio\":241,\"fine\":247,\"velocita\":50,\"avviso\":217,\"km_inizio\":"
           "12050,"
           "\"km_fine\":12350,\"tabelle\":[216,215,214,213]}]",
           // Gradient 0 up to cell 99, then 4 per mille; line speed and adhesion as stored.
           "\"pendenza\":[[0,100,100],[100,538,104]]",
           "\"aderenza\":[[0,200,90],[200,538,85]]",
           "\"quota\":[0,0,",
           "\"nome\":\"PRATOROSSO\"",
           "\"nome\":\"COLLE\xC3\x88\"",
           "\"impostazioni\":{",
           "\"pianta\":{\"angolo\":",
           "\"livelli\":[{\"tolleranza\":0.05,\"m\":[0,",
       })
    EXPECT_NE(dati.find(parte), std::string::npos) << parte;
  // The elevation has a value at the start of every cell with values and
  // after the last: 539 numbers, the last (538 - 100) x 20 cm.
  const size_t q = dati.find("\"quota\":[") + 9;
  const std::string quote = dati.substr(q, dati.find(']', q) - q);
  EXPECT_EQ(conta(quote, ",") + 1, 539u);
  EXPECT_EQ(quote.substr(quote.rfind(',') + 1), "8760");
}

// With a range of line kilometres from metre 5000 counting down to km 30,
// the data bring the kilometres of the cells, the stations, the slow-down
// and the ticks as the rule gives them, the start metre under the old rule.
TEST(ViewDati, TheKilometresComeComputed) {
  Compilazione c;
  testing_support::compila_caso_di_prova(c);
  ScenarioCompilato sc = percorso_di_prova(c);
  VoceStazione& gamma = sc.tabella[kRigaProgressivaTre];
  gamma.inizio_area = 5000;
  gamma.fine_area = 30100;
  gamma.posizione_stazione = 1;
  const nlohmann::json d = nlohmann::json::parse(dati_vista(sc));
  EXPECT_EQ(d["versione"], kVersioneDatiVista);
  const nlohmann::json& celle = d["km"]["celle"];
  ASSERT_EQ(celle.size(), 541u);
  EXPECT_EQ(celle[0], 0);
  EXPECT_EQ(celle[100], 5000);
  EXPECT_EQ(celle[101], 24950);
  EXPECT_EQ(celle[540], 3000);
  for (const nlohmann::json& s : d["stazioni"]) {
    const int64_t posizione = s["posizione"];
    EXPECT_EQ(s["progressiva"], posizione <= 5000 ? posizione : 30000 - posizione) << s["nome"];
  }
  EXPECT_EQ(d["rallentamenti"][0]["km_inizio"], 17950);
  EXPECT_EQ(d["rallentamenti"][0]["km_fine"], 17650);
  for (const nlohmann::json& t : d["km"]["tacche"]) {
    if (t["passo"] != 5000) continue;
    // Metre 5000 shows km 5 of the distance; then from the lower kilometres.
    EXPECT_EQ(t["metri"], nlohmann::json({0, 5000, 25000, 20000, 15000, 10000}));
    EXPECT_EQ(t["valori"], nlohmann::json({0, 5000, 5000, 10000, 15000, 20000}));
  }
}

TEST(ViewDati, NamesCannotCloseTheScriptTheyStandIn) {
  Compilazione c;
  testing_support::compila_caso_di_prova(c);
  ScenarioCompilato sc = percorso_di_prova(c);
  sc.tabella[1].testo = "A</script><b>&\"\\";
  const std::string dati = dati_vista(sc);
  EXPECT_EQ(dati.find('<'), std::string::npos);
  EXPECT_NE(dati.find("\"nome\":\"A\\u003c/script\\u003e\\u003cb\\u003e\\u0026\\\"\\\\\""),
            std::string::npos);
}

TEST(ViewDati, WithoutGeometryThereIsNoPlan) {
  Compilazione c;
  testing_support::compila_caso_di_prova(c);
  ScenarioCompilato sc = percorso_di_prova(c);
  sc.con_geometria = false;
  EXPECT_NE(dati_vista(sc).find("\"pianta\":null}"), std::string::npos);
}

TEST(ViewPagina, OnePageThatFetchesNothing) {
  Compilazione c;
  testing_support::compila_caso_di_prova(c);
  ScenarioCompilato sc = percorso_di_prova(c);
  sc.tabella[2].testo = "/*SCRIPT*/ <!--TITOLO-->";  // place-holders in a name stay a name
  const std::string pagina = pagina_vista(sc);
  EXPECT_EQ(pagina.rfind("<!DOCTYPE html>\n<html lang=\"it\">", 0), 0u);
  EXPECT_EQ(conta(pagina, "<title>Prova \xE2\x80\x94 treno 1</title>"), 1u);
  EXPECT_EQ(conta(pagina, "<h1>Prova \xE2\x80\x94 treno 1</h1>"), 1u);
  EXPECT_EQ(conta(pagina, "/*STILE*/"), 0u);
  EXPECT_EQ(conta(pagina, "/*DATI*/"), 0u);
  EXPECT_EQ(conta(pagina, "/*SCRIPT*/"), 1u);  // the station's name, escaped in the data
  EXPECT_NE(pagina.find("\"nome\":\"/*SCRIPT*/ \\u003c!--TITOLO--\\u003e\""), std::string::npos);
  EXPECT_EQ(conta(pagina, "</script>"), 2u);
  EXPECT_EQ(conta(pagina, "</style>"), 1u);
  for (const char* fuori :
       {"http:", "https:", "src=", "href=", "url(", "@import", "fetch(", "XMLHttpRequest"})
    EXPECT_EQ(pagina.find(fuori), std::string::npos) << fuori;
}

// The table's parts exactly as the page reads them: every member of a
// station, a signboard's text escaped, the settings, and the run's head with
// no time for the first station's stretch.
TEST(ViewDati, TheTablesPartsAndTheRunsHeadByteForByte) {
  Compilazione c;
  testing_support::compila_caso_di_prova(c);
  ScenarioCompilato sc = percorso_di_prova(c);
  sc.tabella[80].testo = "( 1 )(P&R)";
  sc.tabella[2].valore_8 = -2;
  sc.tabella[2].valore_9 = 200;
  VoceStazione& ripetizione = sc.tabella[kRigaRipetizione];
  ripetizione.valore_7 = 1;
  ripetizione.valore_10 = 7;
  ripetizione.valore_11 = 5;
  ripetizione.valore_12 = 9;
  ripetizione.inizio_area = 100;
  ripetizione.fine_area = 900;
  ripetizione.posizione_stazione = 4;
  sc.tabella[kRigaTreno].inizio_area = 150;
  const std::string dati = dati_vista(sc);
  for (const char* parte : {
           "\"stazioni\":[{\"riga\":1,\"categoria\":8,\"posizione\":0,\"inizio\":-400,\"fine\":400,"
           "\"orario\":28800,\"fermata\":true,\"rango\":0,\"progressiva\":0,\"nome\":\"PRATOROSSO\","
           "\"altri\":\"valore_4 0, valore_5 0, valore_7 1, valore_8 1, valore_9 0, valore_10 4, valore_11 "
           "1, "
           "valore_12 1, valore_13 1, prolunga_fine 0\"},{\"riga\":2,\"categoria\":6,\"posizione\":19500,"
           "\"inizio\":19100,\"fine\":19650,\"orario\":30000,\"fermata\":true,\"rango\":1,\"progressiva\":"
           "19500,"
           "\"nome\":\"COLLE\xC3\x88\",\"altri\":\"valore_4 0, valore_5 0, valore_7 0, valore_8 -2, valore_9 "
           "200, "
           "valore_10 0, valore_11 0, valore_12 0, valore_13 0, prolunga_fine 0\"}],"
           "\"cartelli\":{\"80\":\"( 1 )(P\\u0026R)\"},"
           "\"impostazioni\":{\"massa_frenata\":150,\"vetture\":0,\"sabbia\":1,\"orologio\":\"07:05:09\","
           "\"ripetizione\":[100,900,4]},"
           "\"corsa\":{\"materiale\":null,\"problema\":null,\"inizio\":350,\"passo\":50,\"t0\":28800,\"v\":[",
           "\"stazioni\":[{\"riga\":1,\"posizione\":350,\"orario\":28800,\"fermata\":true,\"arrivo\":28800,"
           "\"partenza\":28800,\"marcia\":null,\"margine\":null,\"percento\":null},{\"riga\":2,",
       })
    EXPECT_NE(dati.find(parte), std::string::npos) << parte;
  // Speed and time every 50 m from the first timed station to the second.
  const nlohmann::json corsa = nlohmann::json::parse(dati)["corsa"];
  EXPECT_EQ(corsa["v"].size(), (19600u - 350u) / 50u + 1u);
  EXPECT_EQ(corsa["t"].size(), corsa["v"].size());
  EXPECT_EQ(corsa["t"][0], 0);
}
