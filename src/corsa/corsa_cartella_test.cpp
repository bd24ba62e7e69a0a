// scenario-tool corsa and check's warning orario_impossibile, on a disk in
// memory; a few runs of the command itself for its front door.

#include "corsa/corsa_cartella.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controllo/check.h"
#include "model/avvisi.h"
#include "nuovo/nuovo.h"
#include "platform/disk.h"
#include "platform/env.h"
#include "testing/fixture.h"
#include "testing/memory_disk.h"

using testing_support::CartellaTemporanea;
using testing_support::esegui_programma;
using testing_support::in_processo;
using testing_support::linea_minima;
using testing_support::treno_minimo;
using testing_support::Uscita;

namespace {

/// Two stations 10 km apart on a level line at 100 km/h; |minuti| between
/// their times. The second station's record is line 5 of the train
/// description, its hours at column 57.
DescrizioniDaControllare due_stazioni(int minuti, std::optional<double> margine = std::nullopt) {
  DescrizioniDaControllare d;
  d.nome_scenario = "Prova";
  d.numero_treno = "1";
  d.linea = linea_minima(20000);
  d.treno = treno_minimo({
      "numero vetture,  6",                                                    // 2
      "velocita,  0,  100",                                                    // 3
      "stazione,  1000, 12, 400, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10,  0, 0, A",  // 4
      "stazione, 11000, 12, 400, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, " + std::to_string(minuti) +
          ", 0, B",  // 5
  });
  d.cartella_esecuzione = true;
  d.margine_percento = margine;
  return d;
}

size_t conta(const std::string& testo, const std::string& parte) {
  size_t n = 0;
  // Searching on from i + 1 also counts overlapping matches: "aa" is found twice in "aaa".
  for (size_t i = testo.find(parte); i != std::string::npos; i = testo.find(parte, i + 1)) ++n;
  return n;
}

/// corsa of |cartella| on |disco|, as a table, JSON or CSV, as the command runs it.
Uscita corsa(Disk& disco, const std::string& cartella, bool json = false, bool csv = false) {
  OpzioniCorsa o;
  o.cartella = cartella;
  o.json = json;
  o.csv = csv;
  // Runs in the test's own process, so a MemoryDisk can be used and both output streams and the
  // status are still caught.
  return in_processo([&] { return corsa_e_riporta(disco, o); });
}

/// The files of the scenario folder |sorgente| copied into |cartella| of
/// |disco|.
void copia_scenario(const std::string& sorgente, const std::vector<std::string>& file, MemoryDisk& disco,
                    const std::string& cartella) {
  // Reads from the real disk and writes to the one in memory, so a test can add a faulty file
  // without touching the scenario folder.
  RealDisk reale;
  for (const std::string& f : file)
    disco.Create(env::JoinPath(cartella, f), reale.Read(env::JoinPath(sorgente, f)));
}

std::vector<Diagnostica> orari(const std::vector<Diagnostica>& problemi) {
  std::vector<Diagnostica> out;
  for (const Diagnostica& p : problemi)
    if (p.id == avviso::kOrarioImpossibile) out.push_back(p);
  return out;
}

TEST(CorsaJson, TrainStationsAndStretchesWithNullWhereTheRunDidNotReach) {
  Treno treno;
  // Chosen for easy sums: 84 + 2 x 38 = 160 t and 19 + 2 x 26.5 = 72 m.
  treno.vetture = 2;
  treno.materiale.massa_locomotiva = 84;
  treno.materiale.massa_vettura = 38;
  treno.materiale.lunghezza_locomotiva = 19;
  treno.materiale.lunghezza_vettura = 26.5;
  RisultatoCorsa r;
  r.stazioni.resize(3);
  r.stazioni[0].punto = {1, 550, 55200, true, "A"};
  r.stazioni[0].arrivo = r.stazioni[0].partenza = 55200;
  // Byte C0 is À in the code page and must come out as C3 80, and the angle brackets must come out
  // escaped. The half second below shows that JSON times are not rounded.
  r.stazioni[1].punto = {9, 39900, 56760, false, "CITT\xC0 <1>"};
  r.stazioni[1].arrivo = r.stazioni[1].partenza = 56445.5;
  // Its times are left unset: the stretch that ends here is not run, so they must come out as
  // null.
  r.stazioni[2].punto = {18, 101650, 58440, true, "C"};
  Tratta percorsa;
  percorsa.da = 0;
  percorsa.a = 1;
  // Gives a margin of 1560 - 1200 = 360 s, 30 % of the running time. These figures are set by hand
  // and need not agree with the arrival above; the writer does not compare them.
  percorsa.marcia = 1200;
  percorsa.orario = 1560;
  Tratta fermata;
  fermata.da = 1;
  fermata.a = 2;
  fermata.orario = 1680;
  fermata.percorsa = false;
  r.tratte = {percorsa, fermata};
  r.problema = "in salita pi\xC3\xB9 del 30 \"per mille\" <x>";
  // Pieces with \x escapes stand in ordinary literals, since a raw literal would keep the
  // backslash as text.
  EXPECT_EQ(corsa_json(r, treno),
            R"({"treno":{"vetture":2,"massa_t":160,"lunghezza_m":72},"stazioni":[)"
            R"({"riga":1,"nome":"A","posizione":550,"fermata":true,"orario":55200,"arrivo":55200,)"
            R"("partenza":55200},{"riga":9,"nome":"CITT)"
            "\xC3\x80"
            R"( \u003c1\u003e","posizione":39900,)"
            R"("fermata":false,"orario":56760,"arrivo":56445.5,"partenza":56445.5},)"
            R"({"riga":18,"nome":"C","posizione":101650,"fermata":true,"orario":58440,"arrivo":null,)"
            R"("partenza":null}],"tratte":[{"da":0,"a":1,"percorsa":true,"marcia":1200,"sosta":0,)"
            R"("orario":1560,"margine":360,"margine_percento":30},)"
            R"({"da":1,"a":2,"percorsa":false,"orario":1680}],)"
            R"("problema":"in salita pi)"
            "\xC3\xB9"
            R"( del 30 \"per mille\" \u003cx\u003e"})");
  r.problema.clear();
  const std::string senza_problema = corsa_json(r, treno);
  // 17 is the length of the expected ending. An empty problem is written as null, not as an empty
  // string.
  EXPECT_EQ(senza_problema.substr(senza_problema.size() - 17), R"(,"problema":null})");
}

TEST(ComandoCorsa, OrarioImpossibileAllOrarioDellaStazione) {
  // 10 km at 100 km/h take more than six minutes; ten leave about 40 % slack.
  const std::vector<Diagnostica> p = orari(controlla(due_stazioni(6)));
  ASSERT_EQ(p.size(), 1u);
  // A timetable that cannot be kept is a warning and does not make the descriptions faulty.
  EXPECT_FALSE(p[0].errore);
  EXPECT_EQ(p[0].file, "Prova_1-.txt");
  EXPECT_EQ(p[0].riga, 5);
  EXPECT_EQ(p[0].colonna, 57);
  EXPECT_NE(p[0].causa.find("l'orario 10:06:00 di B non si può tenere"), std::string::npos) << p[0].causa;
  EXPECT_NE(p[0].testo_riga.find("stazione, 11000"), std::string::npos);
  EXPECT_TRUE(orari(controlla(due_stazioni(10))).empty());
}

TEST(ComandoCorsa, ConMargineAncheUnaTrattaConPocoMargine) {
  // The slack of about 40 % lies between the two wanted margins: 20 is met, 90 is not, though the
  // time itself can be kept in both cases.
  EXPECT_EQ(orari(controlla(due_stazioni(10, 20.0))).size(), 0u);
  const std::vector<Diagnostica> p = orari(controlla(due_stazioni(10, 90.0)));
  ASSERT_EQ(p.size(), 1u);
  EXPECT_NE(p[0].causa.find("meno del 90 % chiesto"), std::string::npos) << p[0].causa;
}

TEST(ComandoCorsa, IlMaterialeDellaCartellaContaNelControllo) {
  DescrizioniDaControllare d = due_stazioni(10);
  d.materiale = "velocita_massima = 60\n";  // 10 km at 60 km/h: over ten minutes
  d.file_materiale = "cartella/materiale.txt";
  const std::vector<Diagnostica> tutti = controlla(d);
  ASSERT_EQ(orari(tutti).size(), 1u);
  // The warning comes from the slower train alone; the file itself is valid.
  EXPECT_TRUE(std::none_of(tutti.begin(), tutti.end(), [](const Diagnostica& p) { return p.errore; }));
  // A fault of the file: listed at its place, and no run held against the times.
  d.materiale = "velocita_massima = 60 km/h\n";
  const std::vector<Diagnostica> tutti_con_guasto = controlla(d);
  EXPECT_TRUE(orari(tutti_con_guasto).empty());
  std::vector<Diagnostica> guasto;
  for (const Diagnostica& p : tutti_con_guasto)
    if (p.errore) guasto.push_back(p);
  ASSERT_EQ(guasto.size(), 1u);
  EXPECT_TRUE(guasto[0].errore);
  EXPECT_EQ(guasto[0].id, nota_materiale::kNonValido);
  EXPECT_EQ(guasto[0].file, "cartella/materiale.txt");
  EXPECT_EQ(guasto[0].riga, 1);
  // Column 20 is where the value starts: 16 characters of the key, a blank, the equals sign and
  // another blank come before it.
  EXPECT_EQ(guasto[0].colonna, 20);
}

TEST(ComandoCorsa, SuOgniCartellaDegliScenari) {
  RealDisk disco;
  for (const char* scenario : {"Borgoalto_Valsecca_871", "esempio_breve"}) {
    const std::string cartella = std::string(SCENARI_DIR) + "/" + scenario;
    const Uscita testo = corsa(disco, cartella);
    EXPECT_EQ(testo.stato, 0) << scenario << testo.err;
    EXPECT_NE(testo.out.find("margine"), std::string::npos) << testo.out;
    const Uscita json = corsa(disco, cartella, true);
    ASSERT_EQ(json.stato, 0) << json.err;
    EXPECT_NE(json.out.find("\"problema\":null}"), std::string::npos) << json.out;
    // Each object is counted by its opening brace and first key, so these counts depend on the key
    // order of corsa_json.
    const size_t stazioni = conta(json.out, "{\"riga\":"), tratte = conta(json.out, "{\"da\":");
    EXPECT_GE(tratte, 1u);
    // Stretches join neighbouring timed stations, so there is one fewer than stations.
    EXPECT_EQ(tratte + 1, stazioni);
    EXPECT_EQ(conta(json.out, "\"percorsa\":true"), tratte);
    // Looks for a minus sign right after the key, that is, for a negative margin. The closing
    // quote in the pattern keeps "margine_percento" from matching.
    EXPECT_EQ(conta(json.out, "\"margine\":-"), 0u) << scenario;
    const Uscita csv = corsa(disco, cartella, false, true);
    ASSERT_EQ(csv.stato, 0);
    EXPECT_EQ(conta(csv.out, "\n"), stazioni + 1);  // the head and one row per station
    // check agrees: no time of the shipped timetables is out of reach.
    const std::string check = elenco_problemi(controlla_la_cartella(disco, cartella, "", ""));
    EXPECT_EQ(conta(check, "orario_impossibile"), 0u) << check;
  }
}

TEST(ComandoCorsa, SuUnoScenarioNuovo) {
  MemoryDisk disco;
  const std::string cartella = env::JoinPath("m", "mio");
  std::string materiale;
  // Puts the new scenario's files on the memory disk just as they are generated, and keeps the
  // text of materiale.txt for the comparison below.
  for (const auto& [nome, testo] : file_nuovo_scenario("Mio_Scenario", "1")) {
    disco.Create(env::JoinPath(cartella, nome), testo);
    if (nome == "materiale.txt") materiale = testo;
  }
  // nuovo writes the default rolling stock, each line explained.
  EXPECT_EQ(materiale, materiale_predefinito_testo());
  const Uscita u = corsa(disco, cartella, true);
  EXPECT_EQ(u.stato, 0) << u.err;
  EXPECT_EQ(conta(u.out, "\"percorsa\":true"), 1u) << u.out;
  EXPECT_EQ(conta(u.out, "\"margine\":-"), 0u) << u.out;
  const std::vector<Diagnostica> check = controlla_la_cartella(disco, cartella, "", "");
  // With no wanted margin a new scenario must pass check without even a warning.
  EXPECT_TRUE(check.empty()) << elenco_problemi(check);
  // Its one stretch has about 54 % slack: under a wanted 60 %, the warning.
  const std::string stretto = elenco_problemi(controlla_la_cartella(disco, cartella, "", "", 1, 60.0));
  EXPECT_EQ(conta(stretto, "[orario_impossibile]"), 1u) << stretto;
}

TEST(ComandoCorsa, IlBuiltInHaNoveStazioniConOrarioE14Vetture) {
  RealDisk disco;
  // The real folder is read, so the counts below change whenever the timetable or the train of
  // that scenario does.
  const Uscita u = corsa(disco, std::string(SCENARI_DIR) + "/Borgoalto_Valsecca_871", true);
  EXPECT_EQ(conta(u.out, "{\"riga\":"), 9u);
  EXPECT_NE(u.out.find("{\"treno\":{\"vetture\":14,"), std::string::npos) << u.out;
  EXPECT_NE(u.out.find("\"nome\":\"VALSECCA\",\"posizione\":315300,\"fermata\":true"), std::string::npos);
}

TEST(ComandoCorsa, MaterialeNonValidoEUsoSbagliato) {
  MemoryDisk disco;
  const std::string cartella = env::JoinPath("m", "breve");
  // materiale.txt is not among the files copied; the faulty one written next is the one the run
  // finds.
  copia_scenario(std::string(SCENARI_DIR) + "/esempio_breve", {"identita.txt", "linea.txt", "treno.txt"},
                 disco, cartella);
  disco.Create(env::JoinPath(cartella, "materiale.txt"), "# prova\nmassa_vettura = 45,5\n");
  const Uscita u = corsa(disco, cartella);
  EXPECT_EQ(u.stato, 2);
  EXPECT_NE(u.err.find("materiale.txt:2:17: errore [materiale_non_valido]"), std::string::npos) << u.err;
  // A missing folder is refused while the descriptions are read, and its status comes from the
  // ProblemaCartella caught there.
  EXPECT_EQ(corsa(disco, env::JoinPath(cartella, "manca")).stato, 66);
  // The front door's own refusals.
  CartellaTemporanea dir;
  // The program itself is started here, because the command line is taken apart before
  // corsa_e_riporta is called.
  EXPECT_EQ(esegui_programma(SCENARIO_TOOL_PATH, {"corsa"}, "/").stato, 64);
  EXPECT_EQ(esegui_programma(SCENARIO_TOOL_PATH, {"corsa", dir.path(), "--json", "--csv"}, "/").stato, 64);
  // Prints the default rolling stock and needs no folder.
  const Uscita m = esegui_programma(SCENARIO_TOOL_PATH, {"corsa", "--materiale"}, "/");
  EXPECT_EQ(m.stato, 0);
  EXPECT_EQ(m.out, materiale_predefinito_testo());
}

TEST(ComandoCorsa, DescrizioniConErroriNonDannoLaTabella) {
  MemoryDisk disco;
  const std::string cartella = env::JoinPath("m", "prova");
  // The folder has no materiale.txt, so the defaults apply and the status 2 can only come from the
  // compile.
  disco.Create(env::JoinPath(cartella, "identita.txt"), "nome_scenario = Prova\nnumero_treno = 1\n");
  disco.Create(env::JoinPath(cartella, "linea.txt"), "[generale]\nlunghezza percorso, 2000000\n[fine]\n");
  disco.Create(env::JoinPath(cartella, "treno.txt"), "[generale]\n[fine]\n");
  const Uscita u = corsa(disco, cartella);
  EXPECT_EQ(u.stato, 2);
  EXPECT_NE(u.err.find("check"), std::string::npos) << u.err;
  // Nothing may reach standard output on failure, so whoever reads the table from a pipe never
  // gets half of one.
  EXPECT_EQ(u.out, "");
}

}  // namespace

namespace {

TEST(ComandoCorsa, LaPaginaDellaVistaPortaLaMarciaPiuVeloce) {
  CartellaTemporanea dir;
  const std::string cartella = std::string(SCENARI_DIR) + "/esempio_breve";
  // The view is made from the run folder that build writes, so this step must succeed before any
  // page can be asked for.
  ASSERT_EQ(esegui_programma(SCENARIO_TOOL_PATH, {"build", cartella, "-o", dir.path()}, "/").stato, 0);
  // Each call makes the page anew over the same file, so it reflects the materiale.txt in the
  // folder at that moment.
  auto pagina = [&] {
    const Uscita u =
        esegui_programma(SCENARIO_TOOL_PATH, {"view", dir.path(), "-o", dir.path() + "/v.html"}, "/");
    EXPECT_EQ(u.stato, 0) << u.err;
    RealDisk disco;
    return disco.Read(dir.path() + "/v.html");
  };
  std::string html = pagina();
  // With no materiale.txt in the run folder the page names no rolling stock file: "materiale" is
  // null.
  EXPECT_NE(html.find("\"corsa\":{\"materiale\":null,\"problema\":null,\"inizio\":350,\"passo\":50,"),
            std::string::npos);
  EXPECT_NE(html.find("\"chiave\":\"corsa\""), std::string::npos);
  EXPECT_EQ(conta(html, "\"margine\":-"), 0u);
  // The rolling stock of the folder counts: at 40 km/h the time is out of reach.
  RealDisk().Create(dir.path() + "/materiale.txt", "velocita_massima = 40\n");
  html = pagina();
  EXPECT_EQ(conta(html, "\"margine\":-"), 1u);
  RealDisk().Create(dir.path() + "/materiale.txt", "velocita_massima = 40 km/h\n");
  html = pagina();
  // Unlike corsa, which ends with status 2, view still succeeds with a faulty materiale.txt, as
  // pagina checks, and the page carries the message.
  EXPECT_NE(html.find("il materiale non è valido"), std::string::npos);
}

}  // namespace
