#include "tools/plot.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "testing/fixture.h"
#include "testing/caso_di_prova.h"

using testing_support::Compilazione;
using testing_support::esegui_programma;
using testing_support::Uscita;

namespace {

ScenarioCompilato leggi(const Compilazione& c, bool con_geometria = true) {
  ScenarioCompilato sc;
  sc.nome_scenario = "Prova";
  sc.numero_treno = "1";
  sc.celle = decodifica_celle(c.leggi("Prova_1.dat"));
  sc.tabella = decodifica_stazioni(c.leggi("Prova_1.sim"));
  sc.con_geometria = con_geometria;
  if (con_geometria) sc.geometria = decodifica_geometria(c.leggi("Prova_linea.dat"));
  return sc;
}

size_t conta(const std::string& testo, const std::string& parte) {
  size_t n = 0;
  for (size_t p = testo.find(parte); p != std::string::npos; p = testo.find(parte, p + 1)) ++n;
  return n;
}

/// "" when every element of |xml| is closed in order, attribute values are
/// quoted and text holds no bare "<" or "&"; else what is wrong.
std::string ben_formato(const std::string& xml) {
  std::vector<std::string> aperti;
  size_t p = 0;
  if (xml.compare(0, 5, "<?xml") == 0) p = xml.find("?>") + 2;
  while (p < xml.size()) {
    const size_t lt = xml.find('<', p);
    const std::string testo = xml.substr(p, lt == std::string::npos ? std::string::npos : lt - p);
    for (size_t a = testo.find('&'); a != std::string::npos; a = testo.find('&', a + 1)) {
      const size_t fine = testo.find(';', a);
      if (fine == std::string::npos || fine - a > 6) return "bare & in \"" + testo + "\"";
    }
    if (lt == std::string::npos) break;
    const size_t gt = xml.find('>', lt);
    if (gt == std::string::npos) return "unclosed tag";
    const std::string tag = xml.substr(lt + 1, gt - lt - 1);
    if (conta(tag, "\"") % 2 != 0) return "odd quotes in <" + tag + ">";
    if (tag[0] == '/') {
      if (aperti.empty() || aperti.back() != tag.substr(1)) return "stray </" + tag.substr(1) + ">";
      aperti.pop_back();
    } else if (tag.back() != '/') {
      aperti.push_back(tag.substr(0, tag.find_first_of(" \n")));
    }
    p = gt + 1;
  }
  return aperti.empty() ? "" : "<" + aperti.back() + "> left open";
}

}  // namespace

TEST(Plot, OneWellFormedPictureWithPlanProfilesAndMarks) {
  Compilazione c;
  testing_support::compila_caso_di_prova(c);
  const std::string svg = disegna_svg(leggi(c));
  EXPECT_EQ(svg.substr(0, 39), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
  EXPECT_NE(svg.find("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1600\""), std::string::npos);
  EXPECT_EQ(ben_formato(svg), "");
  // Self-contained: nothing is fetched from elsewhere.
  EXPECT_EQ(svg.find("href"), std::string::npos);
  EXPECT_EQ(svg.find("url("), std::string::npos);

  EXPECT_NE(svg.find(">Prova \xE2\x80\x94 treno 1</text>"), std::string::npos);
  EXPECT_NE(svg.find(">pianta</text>"), std::string::npos);
  // The stations by name, on the plan and along the route with their time;
  // the name of the code page reaches the picture as UTF-8.
  EXPECT_EQ(conta(svg, ">PRATOROSSO</text>"), 1u);
  EXPECT_EQ(conta(svg, ">PRATOROSSO 08:00</text>"), 1u);
  EXPECT_EQ(conta(svg, ">COLLE\xC3\x88 08:20</text>"), 1u);
  // One lamp per signal, one tick per code point, the slow-down's speed.
  EXPECT_EQ(conta(svg, "r=\"2.3\" fill=\"#c62828\""), 1u);
  EXPECT_EQ(conta(svg, "stroke=\"#1565c0\" stroke-width=\"1.2\""), 1u);  // the code 270
  EXPECT_EQ(conta(svg, "stroke=\"#d84315\" stroke-width=\"1.2\""), 3u);  // the code pass's 180
  EXPECT_EQ(conta(svg, ">50 km/h</text>"), 1u);
  // The profiles and the kilometre ticks of the one band, 0 to 20 km.
  EXPECT_NE(svg.find(">km 0 \xE2\x80\x93 20</text>"), std::string::npos);
  EXPECT_NE(svg.find(">pendenza</text>"), std::string::npos);
  EXPECT_NE(svg.find(">velocit\xC3\xA0 km/h</text>"), std::string::npos);
  EXPECT_NE(svg.find(">aderenza</text>"), std::string::npos);
  for (const char* km : {">0</text>", ">10</text>", ">20</text>"})
    EXPECT_NE(svg.find(km), std::string::npos) << km;
}

TEST(Plot, NamesAreEscapedAndAScenarioWithoutGeometryHasNoPlan) {
  Compilazione c;
  testing_support::compila_caso_di_prova(c);
  ScenarioCompilato sc = leggi(c, false);
  sc.tabella[1].testo = "A & B <C>";
  const std::string svg = disegna_svg(sc);
  EXPECT_EQ(ben_formato(svg), "");
  EXPECT_NE(svg.find(">A &amp; B &lt;C&gt; 08:00</text>"), std::string::npos);
  EXPECT_EQ(svg.find(">pianta</text>"), std::string::npos);
}

TEST(Plot, ALongRouteIsDrawnInBandsOfTenKilometreMultiples) {
  Compilazione c;
  c.descrizioni(testing_support::linea_minima(316000), testing_support::treno_minimo());
  ASSERT_EQ(c.compila().tipo, Esito::kScritto);
  const std::string svg = disegna_svg(leggi(c));
  EXPECT_EQ(ben_formato(svg), "");
  for (const char* banda : {">km 0 \xE2\x80\x93 60</text>", ">km 240 \xE2\x80\x93 300</text>",
                            ">km 300 \xE2\x80\x93 316</text>"})
    EXPECT_NE(svg.find(banda), std::string::npos) << banda;
  EXPECT_EQ(conta(svg, ">km "), 6u);
}

TEST(ScenarioToolPlot, FindsTheScenarioInTheFolderAndWritesTheSvg) {
  Compilazione c;
  testing_support::compila_caso_di_prova(c);
  const std::string cartella = c.cartella.path();
  Uscita uscita = esegui_programma(SCENARIO_TOOL_PATH, {"plot", "."}, cartella);
  EXPECT_EQ(uscita.stato, 0) << uscita.err;
  EXPECT_EQ(uscita.out, "./Prova_1.svg\n");
  const std::string svg = c.leggi("Prova_1.svg");
  EXPECT_EQ(svg, disegna_svg(leggi(c)));

  uscita = esegui_programma(SCENARIO_TOOL_PATH, {"plot", cartella, "-o", "altro.svg"}, cartella);
  EXPECT_EQ(uscita.stato, 0) << uscita.err;
  EXPECT_EQ(c.leggi("altro.svg"), svg);

  // A second compiled scenario in the folder: the options choose.
  c.disco.Create(c.cartella.file("Altro_2.sim"), c.leggi("Prova_1.sim"));
  uscita = esegui_programma(SCENARIO_TOOL_PATH, {"plot", "."}, cartella);
  EXPECT_EQ(uscita.stato, 1);
  EXPECT_NE(uscita.err.find("pi\xC3\xB9 scenari compilati in .: Altro_2 Prova_1"), std::string::npos)
      << uscita.err;
  uscita = esegui_programma(SCENARIO_TOOL_PATH, {"plot", ".", "--train", "1", "-o", "p.svg"}, cartella);
  EXPECT_EQ(uscita.stato, 0) << uscita.err;
  uscita = esegui_programma(SCENARIO_TOOL_PATH, {"plot", ".", "--scenario", "Altro"}, cartella);
  EXPECT_EQ(uscita.stato, 1);
  EXPECT_NE(uscita.err.find("Altro_2.dat"), std::string::npos) << uscita.err;
}
