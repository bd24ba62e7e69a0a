/*
 * Checks the dump listings on two levels: by calling the functions of dump.h on decoded data, and
 * by running the command-line tool as a separate process. The data come from the compiled test
 * case, from a minimal line, or from a table filled in by hand where a member must hold a chosen
 * value. The listings are compared as exact text, down to the padding, so a change of column width
 * or wording shows up here. The process tests add exit status, standard output and standard error.
 */
#include "ispezione/dump.h"

#include <gtest/gtest.h>

#include <cmath>

#include "compiler/righe_testo.h"
#include "platform/disk.h"
#include "testing/caso_di_prova.h"
#include "testing/fixture.h"

using testing_support::CartellaTemporanea;
using testing_support::Compilazione;
using testing_support::esegui_programma;
using testing_support::linea_minima;
using testing_support::treno_minimo;
using testing_support::Uscita;

namespace {

/// The line of a cell listing that begins with the cell index |cella|, or "".
std::string riga_della_cella(const std::string& elenco, size_t cella) {
  // The index is right-aligned in six places and followed by a space, so the prefix is 7
  // characters long, the same 7 that the comparison below takes. Cell 37 gives four spaces, "37"
  // and a space, which cannot match the row of cell 370. An index above 999999 would need more
  // than 7 characters and never match.
  char inizio[16];
  std::snprintf(inizio, sizeof inizio, "%6zu ", cella);
  for (const std::string& riga : righe_di(elenco))
    if (riga.compare(0, 7, inizio) == 0) return riga;
  // An empty result lets the callers state that a cell is not listed, by expecting "" in place of
  // a row.
  return "";
}

// Runs the tool with |cartella| as the place where relative file names are looked up, so the tests
// can pass bare names such as "Prova_1.sim" and find those same bare names in the messages.
Uscita strumento(const std::vector<std::string>& argomenti, const std::string& cartella) {
  return esegui_programma(SCENARIO_TOOL_PATH, argomenti, cartella);
}

}  // namespace

TEST(DumpCelle, OneLinePerCellThatHoldsAnything) {
  Compilazione c;
  testing_support::compila_caso_di_prova(c);
  const std::vector<Cella> celle = decodifica_celle(c.leggi("Prova_1.dat"));
  const std::string elenco = dump_celle(celle, "Prova_1.dat", OpzioniDump());
  const std::vector<std::string> righe = righe_di(elenco);
  ASSERT_GE(righe.size(), 3u);
  // The size follows from the cell count: 541 records of 15 bytes make 8115.
  EXPECT_EQ(righe[0], "Prova_1.dat: file delle celle, celle 0-540 (541), 8115 byte");
  // The columns of a row are cell, metres (cell times 50, so 37 gives 1850), event number and
  // name, the six data values, tunnel flag, km/h, gradient, adhesion and, where there is one, the
  // meaning of the data. Cells 35 and 6 have no event and are listed for the 81 in the sixth
  // value, the approach mark. Cell 21 is absent because it repeats the speed that cell 20
  // introduced.
  struct {
    size_t cella;
    const char* riga;  // "" when the cell is not listed
  } casi[] = {
      {37,
       "    37     1850   1 segnale                    43     11      0      8     0     0"
       "        0   100       +0       90  sx 2 s1 4 s2 1 s3 0, dx 2 d1 3 d2 1 d3 0, rapp 0,"
       " tempo 0"},
      {35,
       "    35     1750   0 -                           0      0      0      0     0    81"
       "        0   100       +0       90  avvicinamento 1 al segnale della cella 37"},
      {6,
       "     6      300   0 -                           0      0      0      0     0    81"
       "        0    60       +0       90  avvicinamento 1 alla fermata della cella 7"},
      {15,
       "    15      750   6 indicatore vmax          1212   1212   1212      0     0     0"
       "        0    60       +0       90  s 60/60/60 km/h 0 strisce, d 60/60/60 km/h 0 strisce"},
      {241,
       "   241    12050   3 inizio rallentamento       50      0      1      0     0     0"
       "        0   100       +4       85  v 50 km/h, d_v 0, f_tt 1"},
      {60,
       "    60     3000  12 punto codice              270      0      0      0     0     0"
       "        0   100       +0       90  codice 270"},
      // A change of the line speed (60 to 100 km/h from cell 20).
      {20,
       "    20     1000   0 -                           0      0      0      0     0     0"
       "        0   100       +0       90"},
      // The tunnel's cells are listed, its marker by name.
      {123,
       "   123     6150  11 marca galleria              0      0      0      0     0     0"
       "        1   100       +4       90"},
      {2, ""},
      {21, ""},
      {540, ""},
  };
  for (const auto& caso : casi) EXPECT_EQ(riga_della_cella(elenco, caso.cella), caso.riga) << caso.cella;
  // Cell 1 is checked in two pieces, its start and its meaning, because the number after
  // codice_gara_og is not one the test fixes.
  EXPECT_EQ(riga_della_cella(elenco, 1).substr(0, 20), "     1       50   0 ");
  EXPECT_NE(riga_della_cella(elenco, 1).find("timbro 5121, codice_gara_og "), std::string::npos);
  // The event counts add up to 21, so the other 29 of the 50 rows are cells without an event,
  // listed for an approach mark, a tunnel or a change from the cell before.
  EXPECT_EQ(righe.back(),
            "50 celle mostrate di 541; eventi: 1 segnale, 1 fine rallentamento, 1 inizio "
            "rallentamento, 1 avviso rallentamento, 4 tabella di distanza, 1 indicatore vmax, "
            "2 fermata, 5 marca galleria, 4 punto codice, 1 cartello");

  OpzioniDump tutte;
  tutte.tutte = true;
  const std::string completo = dump_celle(celle, "Prova_1.dat", tutte);
  // One row for each of the 541 cells, plus three lines that are not cells, among them the heading
  // and the closing count.
  EXPECT_EQ(righe_di(completo).size(), 541u + 3);
  EXPECT_EQ(riga_della_cella(completo, 540).substr(0, 20), "   540    27000   0 ");
}

// The JSON gives the stored number next to the decoded one: velocita 20 beside kmh 100, pendenza
// 100 beside gradiente 0. A reader of the JSON must not take one for the other.
TEST(DumpCelle, JsonNamesEveryField) {
  Compilazione c;
  testing_support::compila_caso_di_prova(c);
  OpzioniDump json;
  json.json = true;
  const std::string testo = dump_celle(decodifica_celle(c.leggi("Prova_1.dat")), "Prova_1.dat", json);
  EXPECT_EQ(testo.substr(0, 60), R"({"file":"Prova_1.dat","tipo":"celle","numero_celle":541,"cel)");
  EXPECT_NE(testo.find(R"({"cella":37,"metri":1850,"evento":1,"nome_evento":"segnale","dato1":43,)"
                       R"("dato2":11,"dato3":0,"dato4":8,"dato5":0,"dato6":0,"galleria":0,)"
                       R"("velocita":20,"kmh":100,"pendenza":100,"gradiente":0,"aderenza":90,)"
                       R"("significato":"sx 2 s1 4 s2 1 s3 0, dx 2 d1 3 d2 1 d3 0, rapp 0, tempo 0"})"),
            std::string::npos)
      << testo.substr(0, 2000);
  // Without --all the JSON leaves out the same uneventful cells as the text listing, while
  // numero_celle still counts all 541.
  EXPECT_EQ(testo.find(R"("cella":2,)"), std::string::npos);
  EXPECT_EQ(testo.substr(testo.size() - 3), "]}\n");
}

TEST(DumpStazioni, RowsByRoleWithTheSettingsNamed) {
  Compilazione c;
  testing_support::compila_caso_di_prova(c);
  const TabellaStazioni tabella = decodifica_stazioni(c.leggi("Prova_1.sim"));
  // This number is taken from the decoded table, since the test has no fixed value to expect for
  // it; the rest of the listing is spelled out literally.
  const std::string codice = std::to_string(tabella[kRigaScenario].orario);
  // The roles depend on the row number: stations first, signboards at 80, settings from 81 to 86.
  // Times are stored as seconds, so 28800 prints as 08:00:00. The accented letter is expected as
  // the two UTF-8 bytes C3 88, and runs of empty rows are folded into ranges such as 3-79.
  EXPECT_EQ(dump_stazioni(tabella, "Prova_1.sim", OpzioniDump()),
            "Prova_1.sim: file delle stazioni e impostazioni, 87 righe, 2990 byte\n"
            "\n"
            "stazioni (2, righe 1-2)\n"
            "riga cat posizione inizio_area fine_area v4 v5 prolunga v7 v8 v9 v10 v11 v12 v13"
            "   orario  testo\n"
            "   1   8         0        -400       400  0  0        0  1  1  0   4   1   1   1"
            " 08:00:00  \"PRATOROSSO\"\n"
            "   2   6     19500       19100     19650  0  0        0  0  0  0   0   0   0   0"
            " 08:20:00  \"COLLE\xC3\x88\"\n"
            "\n"
            "cartelli (1, righe 80)\n"
            "  80 \"( 1 )(P R)\"\n"
            "\n"
            "impostazioni\n"
            "  81 progressiva chilometrica (inizio maggiore): inizio 0 m, fine 0 m, bandiera 0\n"
            "  82 progressiva chilometrica (inizio di mezzo): inizio 0 m, fine 0 m, bandiera 0\n"
            "  83 progressiva chilometrica (inizio minore): inizio 0 m, fine 0 m, bandiera 0\n"
            "  84 percentuale massa frenata 0, lunghezza percorso 20000 m, numero vetture 0\n"
            "  85 sfondo uno 1, sfondo due 1, sfondo tre 1, nome_scenario \"Prova\", timbro 610,"
            " codice_gara_st " +
                codice +
                "\n"
                "  86 ripetizione segnali da 0 m a 0 m, 0 codici, numero_treno \"1\", sabbia 0,"
                " orologio 00:00:00\n"
                "\n"
                "righe vuote: 0, 3-79\n");
}

// Each settings row uses only some of its members. A nonzero value in one of the others must not
// vanish from the listing, so it is appended under "membri inattesi" with its stored name.
TEST(DumpStazioni, SettingsMembersOutsideTheirRoleAreShown) {
  TabellaStazioni tabella;
  tabella[kRigaTreno].fine_area = 316000;
  tabella[kRigaTreno].categoria = 3;
  tabella[kRigaRipetizione].valore_8 = -2;
  // These three members are the hours, minutes and seconds of the clock, so 15, 19 and 30 come out
  // as 15:19:30 and are not reported as unexpected, unlike valore_8 in the same row.
  tabella[kRigaRipetizione].valore_10 = 15;
  tabella[kRigaRipetizione].valore_11 = 19;
  tabella[kRigaRipetizione].valore_12 = 30;
  const std::string testo = dump_stazioni(tabella, "x.sim", OpzioniDump());
  EXPECT_NE(testo.find("  84 percentuale massa frenata 0, lunghezza percorso 316000 m, numero vetture"
                       " 0; membri inattesi: categoria 3\n"),
            std::string::npos)
      << testo;
  EXPECT_NE(testo.find("orologio 15:19:30; membri inattesi: valore_8 -2\n"), std::string::npos) << testo;
  // With no station rows the section is still printed, with a count of 0 and the word "nessuna" in
  // place of a range.
  EXPECT_NE(testo.find("stazioni (0, righe nessuna)\n"), std::string::npos) << testo;
}

TEST(DumpStazioni, JsonGivesEveryMemberAndTheTextsInUtf8Escaped) {
  TabellaStazioni tabella;
  tabella[1].categoria = 8;
  tabella[1].inizio_area = -50;
  tabella[1].posizione_stazione = 100;
  tabella[1].orario = 28800;
  tabella[1].testo = "A \"<b>\" \xC8\x01";
  tabella[kPrimoCartello].testo = "x&y";
  // In this row inizio_area carries the braked mass percentage, fine_area the route length and
  // posizione_stazione the number of vehicles; the expected JSON below shows them under those
  // names.
  tabella[kRigaTreno].inizio_area = 130;
  tabella[kRigaTreno].fine_area = 20000;
  tabella[kRigaTreno].posizione_stazione = 6;
  tabella[kRigaScenario].testo = "Prova";
  tabella[kRigaScenario].valore_7 = 610;
  tabella[kRigaScenario].orario = 5;
  tabella[kRigaRipetizione].testo = "1";
  tabella[kRigaRipetizione].valore_10 = 15;
  OpzioniDump json;
  json.json = true;
  // Row 1 is missing from the list because it is a station here, and the loop stops before the
  // first signboard row. Settings rows are not reported as empty even when all their members are
  // zero, as 81 to 83 are in this table.
  std::string vuote = "0";
  for (int r = 2; r < kPrimoCartello; ++r) vuote += "," + std::to_string(r);
  std::string progressive;
  // The constant ending in Tre is the lowest of these rows and the one ending in Uno the highest,
  // so counting from Tre to Uno gives ascending row numbers.
  for (int r = kRigaProgressivaTre; r <= kRigaProgressivaUno; ++r)
    progressive += (progressive.empty() ? "" : ",") + std::string("{\"riga\":") + std::to_string(r) +
                   ",\"inizio\":0,\"fine\":0,\"bandiera\":0}";
  // The order of the keys is part of the check: valore_9 comes after valore_12, and prolunga_fine
  // and valore_5 near the end, unlike the columns of the text listing.
  EXPECT_EQ(dump_stazioni(tabella, "x.sim", json),
            R"({"file":"x.sim","tipo":"stazioni","stazioni":[{"riga":1,"categoria":8,)"
            R"("inizio_area":-50,"fine_area":0,"posizione_stazione":100,"valore_4":0,)"
            "\"testo\":\"A \\\"\\u003cb\\u003e\\\" \xC3\x88\\u0001\","
            R"("valore_7":0,"valore_8":0,"valore_10":0,"valore_11":0,"valore_12":0,"valore_9":0,)"
            R"("valore_13":0,"prolunga_fine":0,"valore_5":0,"orario":28800}],)"
            R"("cartelli":[{"riga":80,"testo":"x\u0026y"}],"impostazioni":{"progressive":[)" +
                progressive +
                R"(],"percentuale_massa_frenata":130,"lunghezza_percorso":20000,"numero_vetture":6,)"
                R"("sfondo_uno":0,"sfondo_due":0,"sfondo_tre":0,"nome_scenario":"Prova","timbro":610,)"
                R"("codice_gara_st":5,"ripetizione_inizio":0,"ripetizione_fine":0,"numero_codici":0,)"
                R"("numero_treno":"1","sabbia":0,"orologio":{"ore":15,"minuti":0,"secondi":0}},)"
                R"("righe_vuote":[)" +
                vuote + "]}\n");
  json.tutte = true;
  const std::string tutte = dump_stazioni(tabella, "x.sim", json);
  // --all: every row as stored, after the empty ones, each with its members.
  EXPECT_NE(tutte.find(R"("righe_vuote":[)" + vuote + R"(],"righe":[{"riga":0,"categoria":0,)"),
            std::string::npos)
      << tutte;
  // In the raw rows the settings lose their role names: the clock's hour appears as valore_10, and
  // the number of the train as testo.
  EXPECT_NE(tutte.find(R"({"riga":86,"categoria":0,"inizio_area":0,"fine_area":0,)"
                       R"("posizione_stazione":0,"valore_4":0,"testo":"1","valore_7":0,"valore_8":0,)"
                       R"("valore_10":15,"valore_11":0,"valore_12":0,"valore_9":0,"valore_13":0,)"
                       R"("prolunga_fine":0,"valore_5":0,"orario":0}]})"
                       "\n"),
            std::string::npos)
      << tutte;
}

TEST(DumpGeometria, TheSummaryGivesLengthBoxAndTurn) {
  Compilazione c;
  testing_support::compila_caso_di_prova(c);
  const Geometria g = decodifica_geometria(c.leggi("Prova_linea.dat"));
  const RiepilogoGeometria r = riepiloga(g);
  EXPECT_EQ(r.ultimo_metro, 27000);
  // Metres 26999 and 27000 hold no values, which accounts for the 4 empty entries: two metres with
  // two components each. The 4 integers are likewise the x and y of metres 0 and 1.
  EXPECT_EQ(r.ultimo_calcolato, 26998);
  EXPECT_EQ(r.interi, 4u);
  EXPECT_EQ(r.vuoti, 4u);
  // There are 27001 metres with two entries each, 54002 in all; taking away the 4 integers and the
  // 4 empty ones leaves 53994.
  EXPECT_EQ(r.reali, 2u * 27001 - 8);
  // Each curve metre turns the step by atan(k) and lengthens it by
  // sqrt(1 + k^2): 500 metres of class 3 (k = 0.0004) from metre 2000.
  const double k = 0.0004;
  const double pi = std::acos(-1.0);
  // Over 500 metres this is about 0.2 radians, or 11.459 degrees, the figure the printed summary
  // must show. With one curve turning one way, the net and the absolute turn are equal.
  EXPECT_NEAR(r.svolta_netta, 500 * std::atan(k) * 180 / pi, 1e-9);
  EXPECT_NEAR(r.svolta_assoluta, r.svolta_netta, 1e-9);
  double passo = 1, sviluppo = 2000;  // metres 0 to 2000, straight
  // The step grows before it is added, because the lengthening builds up from one curve metre to
  // the next and is not undone afterwards. The straight after the curve therefore keeps the final
  // step length, which the next line multiplies by the 24498 remaining steps.
  for (int m = 2001; m <= 2500; ++m) sviluppo += (passo *= std::sqrt(1 + k * k));
  sviluppo += (26998 - 2500) * passo;
  EXPECT_NEAR(r.sviluppo, sviluppo, 1e-6);
  EXPECT_EQ(r.x_min, 0);
  EXPECT_EQ(r.y_min, 0);
  // The end of the plan is the last computed metre, not the last metre in the file, whose entries
  // are empty.
  EXPECT_EQ(r.x_max, g.x[26998].valore);
  EXPECT_EQ(r.y_fine, g.y[26998].valore);

  OpzioniDump riepilogo;
  riepilogo.riepilogo = true;
  const std::vector<std::string> righe = righe_di(dump_geometria(g, "Prova_linea.dat", riepilogo));
  ASSERT_EQ(righe.size(), 8u);
  EXPECT_EQ(righe[0], "Prova_linea.dat: file della geometria, metri 0-27000 (27001), 539964 byte");
  // 27000 less 7000 gives the 20000 metres that the settings rows also state as the route length.
  EXPECT_EQ(righe[1], "lunghezza del percorso: 20000 m (ultimo metro meno 7000)");
  EXPECT_EQ(righe[2], "valori: 4 interi a 16 bit, 53994 reali a 64 bit, 4 vuoti");
  EXPECT_EQ(righe[3], "metri calcolati: 0-26998");
  EXPECT_EQ(righe[7],
            "svolta totale: +11.459 gradi (netta, positiva da +y verso +x), 11.459 gradi"
            " (somma dei valori assoluti)");
}

TEST(DumpGeometria, EveryMetreWithItsTaggedValues) {
  Compilazione c;
  c.descrizioni(linea_minima(0), treno_minimo());
  ASSERT_EQ(c.compila().tipo, Esito::kScritto);
  const Geometria g = decodifica_geometria(c.leggi("Prova_linea.dat"));
  const std::vector<std::string> righe = righe_di(dump_geometria(g, "Prova_linea.dat", OpzioniDump()));
  // A route of length 0 still has metres 0 to 7000, so 7001 rows follow two heading lines and
  // metre m stands at index 2 + m.
  ASSERT_EQ(righe.size(), 2u + 7001);
  EXPECT_EQ(righe[1], "   metro  x                            y");
  EXPECT_EQ(righe[2], "       0  i16 0                        i16 0");
  EXPECT_EQ(righe[3], "       1  i16 0                        i16 1");
  // From metre 2 on, the entries are reals even where the value is whole, so the type must be read
  // from the tag and not guessed from the number.
  EXPECT_EQ(righe[4], "       2  f64 0                        f64 2");
  EXPECT_EQ(righe[2 + 6998], "    6998  f64 0                        f64 6998");
  EXPECT_EQ(righe[2 + 7000], "    7000  vuoto                        vuoto");

  OpzioniDump ogni;
  ogni.ogni = 3000;
  ogni.json = true;
  const std::string json = dump_geometria(g, "Prova_linea.dat", ogni);
  // Each point is the metre, the tag and value of x, then the tag and value of y: tag 2 goes with
  // i16, 5 with f64 and 0 with an empty entry, whose value is null. The last metre, 7000, is given
  // although it is not a multiple of 3000.
  EXPECT_NE(json.find(R"("punti":[[0,2,0,2,0],[3000,5,0,5,3000],[6000,5,0,5,6000],[7000,0,null,0,null]]})"),
            std::string::npos)
      << json;
}

TEST(DumpKind, TheKindComesFromTheOptionWord) {
  // Starts at a kind that neither accepted word names, so each check proves that the call wrote
  // its result.
  TipoFile tipo = TipoFile::kCelle;
  EXPECT_TRUE(tipo_da_parola("geometria", &tipo));
  EXPECT_EQ(tipo, TipoFile::kGeometria);
  EXPECT_TRUE(tipo_da_parola("stations", &tipo));
  EXPECT_EQ(tipo, TipoFile::kStazioni);
  EXPECT_FALSE(tipo_da_parola("tabella", &tipo));
}

TEST(ScenarioToolDump, TheKindComesFromTheNameAndATruncatedFileIsRefused) {
  Compilazione c;
  testing_support::compila_caso_di_prova(c);
  const std::string cartella = c.cartella.path();
  Uscita uscita = strumento({"dump", "Prova_1.sim"}, cartella);
  EXPECT_EQ(uscita.stato, 0) << uscita.err;
  EXPECT_EQ(uscita.out.substr(0, 48), "Prova_1.sim: file delle stazioni e impostazioni,");

  const std::string celle = c.leggi("Prova_1.dat");
  // 100 bytes make 6 records of 15 with 10 left over, the figures the refusal has to quote.
  c.disco.Create(c.cartella.file("corto.dat"), celle.substr(0, 100));
  uscita = strumento({"dump", "corto.dat"}, cartella);
  EXPECT_EQ(uscita.stato, 1);
  EXPECT_EQ(uscita.out, "");
  EXPECT_EQ(uscita.err,
            "scenario-tool dump: corto.dat (100 byte) rifiutato come file delle celle: 100 byte "
            "non formano un file delle celle: la sua dimensione deve essere un multiplo di 15 "
            "byte, un record per cella (6 celle e 10 byte in eccesso)\n");

  // Named otherwise, the same bytes are read as --kind says.
  c.disco.Create(c.cartella.file("celle.bin"), celle);
  // Status 64 means that the command line cannot be acted on, here because the extension does not
  // tell the kind; status 1 means that the file itself failed.
  EXPECT_EQ(strumento({"dump", "celle.bin"}, cartella).stato, 64);
  uscita = strumento({"dump", "celle.bin", "--kind", "celle", "--json"}, cartella);
  EXPECT_EQ(uscita.stato, 0) << uscita.err;
  EXPECT_EQ(uscita.out.substr(0, 37), R"({"file":"celle.bin","tipo":"celle","n)");
  uscita = strumento({"dump", "celle.bin", "--kind", "stazioni"}, cartella);
  EXPECT_EQ(uscita.stato, 1);
  EXPECT_NE(uscita.err.find("rifiutato come file delle stazioni e impostazioni"), std::string::npos)
      << uscita.err;

  uscita = strumento({"dump", "manca.sim"}, cartella);
  EXPECT_EQ(uscita.stato, 1);
  EXPECT_EQ(uscita.err, "scenario-tool dump: manca.sim non esiste\n");
  EXPECT_EQ(strumento({"dump", "Prova_1.sim", "--every", "0"}, cartella).stato, 64);
}

TEST(ScenarioToolDump, HelpAndRefusalsSpeakItalian) {
  CartellaTemporanea cartella;
  // The folder's name ends in .dat so that the kind is settled by the name and the failure comes
  // only from trying to read it.
  ASSERT_TRUE(RealDisk().MakeFolder(cartella.file("cartella.dat")));
  Uscita uscita = strumento({"dump", "--help"}, cartella.path());
  EXPECT_EQ(uscita.stato, 0);
  EXPECT_EQ(uscita.err, "");
  EXPECT_EQ(uscita.out.substr(0, 27), "uso: scenario-tool dump FIL");
  for (const char* opzione : {"--json", "--all", "--summary", "--every", "--kind"})
    EXPECT_NE(uscita.out.find(std::string("  ") + opzione + " "), std::string::npos) << opzione;

  // None of a.dat, b.dat and a.bin exists in the folder. Getting status 64 for them, not the 1 of
  // a missing file, shows that the arguments are checked before the disk is touched.
  struct {
    std::vector<std::string> argomenti;
    int stato;
    const char* prima_riga;  // of the standard error
  } casi[] = {
      {{"dump"}, 64, "scenario-tool dump: manca il file da mostrare"},
      {{"dump", "a.dat", "b.dat"}, 64, "scenario-tool dump: dump mostra un solo file"},
      {{"dump", "a.dat", "--verbose"}, 64, "scenario-tool dump: opzione sconosciuta: --verbose"},
      {{"dump", "a.dat", "--kind"}, 64, "scenario-tool dump: --kind richiede un valore"},
      {{"dump", "a.dat", "--kind", "tabella"},
       64,
       "scenario-tool dump: tipo sconosciuto: tabella (celle, stazioni o geometria)"},
      {{"dump", "a.dat", "--every", "x"},
       64,
       "scenario-tool dump: --every vuole un numero intero da 1 a 1000000, non x"},
      {{"dump", "a.bin"},
       64,
       "scenario-tool dump: dal nome a.bin non si capisce il tipo (_linea.dat, .dat, .sim): "
       "indicalo con --kind"},
      {{"dump", "cartella.dat"}, 1, "scenario-tool dump: cartella.dat: una cartella, non un file"},
  };
  for (const auto& caso : casi) {
    uscita = strumento(caso.argomenti, cartella.path());
    EXPECT_EQ(uscita.stato, caso.stato) << caso.prima_riga;
    // Only the first line is compared, so the tool may print more after it; if there is no line
    // break, the whole text is taken.
    EXPECT_EQ(uscita.err.substr(0, uscita.err.find('\n')), caso.prima_riga);
    EXPECT_EQ(uscita.out, "");
  }
}
