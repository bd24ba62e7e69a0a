#include "disegno/disegno.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "percorso/percorso_test.h"
#include "percorso/tavolozza.h"
#include "sources/sorgenti.h"
#include "sources/writer.h"
#include "testing/caso_di_prova.h"
#include "testing/fixture.h"

using testing_support::Compilazione;
using testing_support::percorso_di_prova;

namespace {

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
  const std::string svg = disegna_svg(percorso_di_prova(c));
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
  EXPECT_EQ(conta(svg, "class=\"segnale\""), 1u);
  EXPECT_EQ(conta(svg, "data-valore=\"270\""), 1u);  // the code record
  EXPECT_EQ(conta(svg, "data-valore=\"180\""), 3u);  // the code pass's
  EXPECT_EQ(conta(svg, "data-valore="), 4u);
  EXPECT_EQ(conta(svg, ">50 km/h</text>"), 1u);
  // The profiles and the kilometre ticks of the one band, 0 to 20 km.
  EXPECT_NE(svg.find(">km 0 \xE2\x80\x93 20</text>"), std::string::npos);
  // Every profile with its unit.
  EXPECT_NE(svg.find(">quota m</text>"), std::string::npos);
  EXPECT_NE(svg.find(">pendenza \xE2\x80\xB0</text>"), std::string::npos);
  EXPECT_NE(svg.find(">velocit\xC3\xA0 km/h</text>"), std::string::npos);
  EXPECT_NE(svg.find(">aderenza %</text>"), std::string::npos);
  EXPECT_NE(svg.find(">distanza dall'inizio, km</text>"), std::string::npos);
  EXPECT_NE(svg.find(">progressiva di linea, km</text>"), std::string::npos);
  for (const char* km : {">0</text>", ">10</text>", ">20</text>"})
    EXPECT_NE(svg.find(km), std::string::npos) << km;
}

TEST(Plot, NamesAreEscapedAndAScenarioWithoutGeometryHasNoPlan) {
  Compilazione c;
  testing_support::compila_caso_di_prova(c);
  ScenarioCompilato sc = percorso_di_prova(c, false);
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
  const std::string svg = disegna_svg(percorso_di_prova(c));
  EXPECT_EQ(ben_formato(svg), "");
  for (const char* banda :
       {">km 0 \xE2\x80\x93 60</text>", ">km 240 \xE2\x80\x93 300</text>", ">km 300 \xE2\x80\x93 316</text>"})
    EXPECT_NE(svg.find(banda), std::string::npos) << banda;
  EXPECT_EQ(conta(svg, ">km "), 6u);
}

namespace {

/// The texts of the plot with one of |classi|: where they stand and what
/// they say.
struct TestoSvg {
  double x = 0, y = 0, corpo = 11;
  std::string ancora, classe, testo;
};

/// The value of the attribute |nome| in the opening tag |tag|; "" when it
/// has none.
std::string attributo(const std::string& tag, const std::string& nome) {
  const std::string chiave = " " + nome + "=\"";
  const size_t inizio = tag.find(chiave);
  if (inizio == std::string::npos) return "";
  const size_t da = inizio + chiave.size();
  return tag.substr(da, tag.find('"', da) - da);
}

/// |classi| is a list of classes separated by "|".
std::vector<TestoSvg> testi(const std::string& svg, const std::string& classi) {
  std::vector<TestoSvg> out;
  const std::string cercate = "|" + classi + "|";
  for (size_t pos = svg.find("<text "); pos != std::string::npos; pos = svg.find("<text ", pos + 1)) {
    const size_t chiusura = svg.find('>', pos);
    const size_t fine = svg.find("</text>", chiusura);
    if (chiusura == std::string::npos || fine == std::string::npos) break;
    const std::string tag = svg.substr(pos, chiusura - pos);
    TestoSvg t;
    t.classe = attributo(tag, "class");
    if (t.classe.empty() || cercate.find("|" + t.classe + "|") == std::string::npos) continue;
    t.x = std::stod(attributo(tag, "x"));
    t.y = std::stod(attributo(tag, "y"));
    const std::string corpo = attributo(tag, "font-size");
    if (!corpo.empty()) t.corpo = std::stod(corpo);
    const std::string ancora = attributo(tag, "text-anchor");
    t.ancora = ancora.empty() ? "start" : ancora;
    t.testo = svg.substr(chiusura + 1, fine - chiusura - 1);
    if (t.testo.find('<') != std::string::npos) continue;  // only plain texts, no nested tags
    out.push_back(t);
  }
  return out;
}

size_t caratteri(const std::string& utf8) {
  size_t n = 0;
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
  return n;
}

/// |c| is of the built-in identity.
ScenarioCompilato incorporato_compilato(Compilazione& c) {
  scrivi_sorgenti(c.s);
  EXPECT_EQ(c.compila().tipo, Esito::kScritto);
  ScenarioCompilato sc;
  sc.nome_scenario = c.s.nome_scenario;
  sc.numero_treno = c.s.numero_treno;
  sc.celle = decodifica_celle(c.leggi(c.s.nome_scenario + "_" + c.s.numero_treno + ".dat"));
  sc.tabella = decodifica_stazioni(c.leggi(c.s.nome_scenario + "_" + c.s.numero_treno + ".sim"));
  sc.con_geometria = true;
  sc.geometria = decodifica_geometria(c.leggi(c.s.nome_scenario + "_linea.dat"));
  return sc;
}

}  // namespace

TEST(Plot, TheHeaderCountsInTheFormEachNumberTakes) {
  Compilazione c;
  testing_support::compila_caso_di_prova(c);
  EXPECT_NE(
      disegna_svg(percorso_di_prova(c))
          .find(
              ">percorso 20 km, 541 celle; 2 stazioni, 1 segnale, 1 rallentamento, 1 galleria, 4 punti codice"
              " (0 senza codice), 1 indicatore di velocit\xC3\xA0, 1 cartello</text>"),
      std::string::npos);
}

TEST(Plot, TheLegendNamesEveryMeaningOnce) {
  Compilazione c;
  testing_support::compila_caso_di_prova(c);
  const std::vector<TestoSvg> legenda = testi(disegna_svg(percorso_di_prova(c)), "legenda");
  std::vector<std::string> attese;
  for (const tavolozza::Voce* v : tavolozza::kTutte)
    if (std::string(v->chiave) != "cursore") attese.push_back(v->etichetta);
  std::vector<std::string> trovate;
  for (const TestoSvg& t : legenda) trovate.push_back(t.testo);
  EXPECT_EQ(trovate.size(), attese.size());
  for (std::string& t : trovate) {
    // The SVG escapes nothing in these labels but the "&" there is none of.
    EXPECT_NE(std::find(attese.begin(), attese.end(), t), attese.end()) << t;
  }
}

// The names, kilometre posts and change labels of the built-in plan never
// touch, even measured with a width a little under what the face takes; and
// the rotated names of a band stand at least 15 px apart, so that the
// parallel texts never cross.
TEST(Plot, TheLabelsOfTheBuiltInRouteKeepApart) {
  if (std::string(sorgenti::kNomeScenario) != "Borgoalto_Valsecca" ||
      std::string(sorgenti::kNumeroTreno) != "871")
    GTEST_SKIP() << "the build carries another scenario";
  Compilazione c(sorgenti::kNomeScenario, sorgenti::kNumeroTreno);
  const std::string svg = disegna_svg(incorporato_compilato(c));
  EXPECT_EQ(ben_formato(svg), "");
  const std::vector<TestoSvg> pianta = testi(svg, "nome-pianta|km-pianta|cambio|estremo");
  struct Box {
    double x0, y0, x1, y1;
    std::string testo;
  };
  std::vector<Box> boxes;
  size_t nomi = 0;
  for (const TestoSvg& t : pianta) {
    if (t.classe == "cambio" && t.ancora == "middle") continue;  // the axis of a band
    const double w = 0.5 * t.corpo * static_cast<double>(caratteri(t.testo));
    const double x0 = t.ancora == "middle" ? t.x - w / 2 : t.ancora == "end" ? t.x - w : t.x;
    boxes.push_back({x0, t.y - 0.7 * t.corpo, x0 + w, t.y, t.testo});
    nomi += t.classe == "nome-pianta";
  }
  EXPECT_GE(nomi, 45u);  // of 50: the plan leaves out only the names with no room
  EXPECT_NE(std::find_if(boxes.begin(), boxes.end(), [](const Box& b) { return b.testo == "SASSOGRIGIO"; }),
            boxes.end());
  for (size_t i = 0; i < boxes.size(); ++i)
    for (size_t j = i + 1; j < boxes.size(); ++j) {
      const Box& a = boxes[i];
      const Box& b = boxes[j];
      EXPECT_FALSE(a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1)
          << "\"" << a.testo << "\" and \"" << b.testo << "\"";
    }

  std::map<double, std::vector<double>> piedi;  // by band: the x of each name
  for (const TestoSvg& t : testi(svg, "nome-banda")) piedi[t.y].push_back(t.x);
  EXPECT_EQ(piedi.size(), 6u);
  size_t in_tutto = 0;
  for (auto& [y, xs] : piedi) {
    std::sort(xs.begin(), xs.end());
    for (size_t k = 1; k < xs.size(); ++k) EXPECT_GE(xs[k] - xs[k - 1], 14.9) << "band at " << y;
    in_tutto += xs.size();
  }
  EXPECT_EQ(in_tutto, 50u);
}
