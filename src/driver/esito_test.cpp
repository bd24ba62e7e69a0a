#include "driver/esito.h"
#include "driver/esito_json.h"

#include <gtest/gtest.h>

#include "model/codici_errore.h"
#include "testing/fixture.h"

using testing_support::Compilazione;
using testing_support::generale_minima;
using testing_support::linea_con_generale;
using testing_support::linea_minima;
using testing_support::treno_minimo;

namespace {

// The name expected for scenario "Prova" and train "1". Tests that fill a Scenario by hand must
// set both names, or a report that derives the file from the code could not arrive at it.
const char kTreno[] = "Prova_1-.txt";
const char kLinea[] = "Prova_linea.txt";

const std::vector<std::string> kGenerale = generale_minima(1000);

Diagnostica luogo(int32_t codice, const char* file, int riga, int colonna = 0, const char* causa = "",
                  const char* testo_riga = "") {
  Diagnostica l;
  l.codice = codice;
  l.file = file;
  l.riga = riga;
  l.colonna = colonna;
  l.causa = causa;
  l.testo_riga = testo_riga;
  return l;
}

}  // namespace

TEST(RapportoErrore, EveryFormOfTheReport) {
  struct {
    const char* nome;
    int32_t codice, posizione;
    Diagnostica luogo;
    const char* rapporto;
  } casi[] = {
      {"file, line and position", 15, 7901, luogo(15, kLinea, 11),
       "Prova_linea.txt:11: errore 15: posizione troppo vicina alla fine delle celle o oltre "
       "(posizione 7901 m)"},
      {"column, cause, the line and a caret under the field", 15, 7901,
       luogo(15, kLinea, 11, 12, "7901 m oltre", "pendenza,  7901,  1"),
       "Prova_linea.txt:11:12: errore 15: posizione troppo vicina alla fine delle celle o oltre: "
       "7901 m oltre (posizione 7901 m)\n"
       "pendenza,  7901,  1\n"
       "           ^"},
      {"tabs before the field stay tabs under it", 8, 1025,
       luogo(8, kTreno, 3, 11, "1025", "stazione,\t1025"),
       "Prova_1-.txt:3:11: errore 8: posizione della stazione non multipla di 50: 1025 (posizione "
       "1025 m)\n"
       "stazione,\t1025\n"
       "         \t^"},
      {"the cause of 25 replaces its meaning", 25, 0,
       luogo(25, kLinea, 2, 23, "\"-316000\" non \xC3\xA8 una lunghezza del percorso valida",
             "lunghezza percorso,   -316000"),
       "Prova_linea.txt:2:23: errore 25: \"-316000\" non \xC3\xA8 una lunghezza del percorso "
       "valida\n"
       "lunghezza percorso,   -316000\n"
       "                      ^"},
      {"a line of the code page shown in UTF-8", 6, 100,
       luogo(6, kLinea, 12, 22, "la cella 3", "cartello_indicatore, 100, (\xB0)"),
       "Prova_linea.txt:12:22: errore 6: cella del cartello indicatore occupata: la cella 3 "
       "(posizione 100 m)\n"
       "cartello_indicatore, 100, (\xC2\xB0)\n"
       "                     ^"},
      {"a code without a position leaves it out", 24, 7901, luogo(24, kTreno, 7),
       "Prova_1-.txt:7: errore 24: il punto di fermata della stazione cadrebbe nella cella 1 o "
       "prima"},
      {"a file without a line", 25, 0, luogo(25, kTreno, 0),
       "Prova_1-.txt: errore 25: lettura fallita: descrizione mancante, lettura oltre la fine del "
       "file o numero troppo grande per il suo campo"},
      {"the code pass names the cell", 12, 100050, luogo(15, kLinea, 11),
       "cella 2001: errore 12: nessuna cella libera in una finestra di avvicinamento prima "
       "dell'inizio di un rallentamento (posizione 100050 m)"},
      {"a place of an earlier fault is not used", 2, 7901, luogo(15, kLinea, 11),
       "Prova_linea.txt: errore 2: inizio o fine di una progressiva chilometrica non multiplo di "
       "50"},
      {"a code of either reader without a place",
       15,
       300,
       {},
       "errore 15: posizione troppo vicina alla fine delle celle o oltre (posizione 300 m)"},
      {"a code of the train reader without a place",
       16,
       1800,
       {},
       "Prova_1-.txt: errore 16: cella del segnale occupata (posizione 1800 m)"},
      {"an unknown code", 14, 0, {}, "errore 14: codice sconosciuto"},
  };
  for (const auto& caso : casi) {
    Scenario s("Prova", "1", "", nullptr);
    s.codice_errore = caso.codice;
    s.posizione_errore = caso.posizione;
    s.luogo_errore = caso.luogo;
    EXPECT_EQ(rapporto_errore(s), caso.rapporto) << caso.nome;
  }
}

TEST(RapportoErrore, AnAuthorsFileIsNamedByItsPath) {
  Scenario s("Prova", "1", "", nullptr);
  s.codice_errore = 16;
  s.posizione_errore = 1800;
  const NomiFile nomi = {{kTreno, "scenari/prova/treno.txt"}};
  EXPECT_EQ(rapporto_errore(s, nomi),
            "scenari/prova/treno.txt: errore 16: cella del segnale occupata (posizione 1800 m)");
  s.luogo_errore = luogo(16, kTreno, 4, 11);
  EXPECT_EQ(luogo_rapporto(s, nomi).file, "scenari/prova/treno.txt");
  EXPECT_EQ(luogo_rapporto(s).file, kTreno);
}

TEST(RapportoErrore, TheTakenCellGoesWithItsOwnFaultOnly) {
  Scenario s("Prova", "1", "", nullptr);
  s.codice_errore = 16;
  s.posizione_errore = 1800;
  s.luogo_errore = luogo(16, kTreno, 4, 11);
  s.luogo_errore.cella_occupata = 37;
  EXPECT_EQ(luogo_rapporto(s).cella_occupata, 37);
  s.codice_errore = 6;  // a later code: the noted place is an earlier fault's
  EXPECT_EQ(luogo_rapporto(s).cella_occupata, -1);
}

// Walks the code table itself, so a code added there is checked without a change here. Code 14
// stands for a number that has no meaning of its own and must still give a text.
TEST(RapportoErrore, EveryRecordedCodeHasAMeaning) {
  for (const InfoCodice& info : tabella_codici())
    EXPECT_EQ(significato_errore(info.codice), info.significato) << info.codice;
  EXPECT_EQ(significato_errore(14), "codice sconosciuto");
}

TEST(RapportoErrore, TheLineOfTheRecordThatCausedTheFault) {
  struct {
    const char* nome;
    std::string linea;
    std::string treno;
    const char* rapporto;
  } casi[] = {
      // Line reader: records of linea_minima begin on line 11.
      {"signboard on a taken cell",
       linea_minima(
           1000, {"pendenza,  0,  0", "cartello_indicatore,  500,  (A)", "cartello_indicatore,  510,  (B)"}),
       treno_minimo(),
       "Prova_linea.txt:13:23: errore 6: cella del cartello indicatore occupata: la cella 11 "
       "contiene gi\xC3\xA0 l'evento \"cartello\" (posizione 510 m)\n"
       "cartello_indicatore,  510,  (B)\n"
       "                      ^"},
      {"a gradient too close to the end", linea_minima(1000, {"pendenza,  7901,  1"}), treno_minimo(),
       "Prova_linea.txt:11:12: errore 15: posizione troppo vicina alla fine delle celle o oltre: "
       "7901 m + 100 m supera 8000 m (50 m per l'ultima cella, 160); la lunghezza del percorso è 1000 m, "
       "letta alla riga 2 della descrizione della linea, e le celle arrivano 7000 m oltre (posizione 7901 "
       "m)\n"
       "pendenza,  7901,  1\n"
       "           ^"},
      {"a curve without a class", linea_minima(1000, {"pendenza,  0,  0", "curvax,  100,  100"}),
       treno_minimo(),
       "Prova_linea.txt:12:1: errore 103: curva senza classe da 1 a 6, o profilo oltre il metro "
       "1000000: \"curvax\" non ha una cifra da 1 a 6\n"
       "curvax,  100,  100\n"
       "^"},
      {"a board on a taken cell",
       linea_minima(1000, {"cartello_indicatore,  500,  (A)",
                           "indicatori_vmax,  500,  60,  60,  60,  0,  60,  60,  60,  0"}),
       treno_minimo(),
       "Prova_linea.txt:12:19: errore 21: cella dell'indicatore vmax occupata: la cella 11 "
       "contiene gi\xC3\xA0 l'evento \"cartello\" (posizione 500 m)\n"
       "indicatori_vmax,  500,  60,  60,  60,  0,  60,  60,  60,  0\n"
       "                  ^"},
      {"the general section", linea_con_generale({kGenerale[0], "ripetizione segnali 9 codici,  25,  100"}),
       treno_minimo(),
       "Prova_linea.txt:3:32: errore 3: inizio della ripetizione segnali non multiplo di 50: 25\n"
       "ripetizione segnali 9 codici,  25,  100\n"
       "                               ^"},
      {"a number too large for its member", linea_minima(1000, {"pendenza,  0,  99999999999"}),
       treno_minimo(),
       "Prova_linea.txt:11:16: errore 25: \"99999999999\" non \xC3\xA8 un valore possibile per la "
       "pendenza (da -2147483648 a 2147483647)\n"
       "pendenza,  0,  99999999999\n"
       "               ^"},
      // Train reader: records of treno_minimo begin on line 2.
      {"a station off the 50 m grid", linea_minima(1000),
       treno_minimo({"velocita,  0,  60",
                     "stazione,  1025, 12, 400, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
                     "0, 0, 0, 0, A"}),
       "Prova_1-.txt:3:12: errore 8: posizione della stazione non multipla di 50: 1025 (posizione "
       "1025 m)\n"
       "stazione,  1025, 12, 400, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, A\n"
       "           ^"},
      {"a record that takes values from the next line", linea_minima(1000),
       treno_minimo({"stazione,  1000, 12", "  350, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, A"}),
       "Prova_1-.txt:3:3: errore 9: lunghezza della stazione non multipla di 100: 350 (posizione "
       "1000 m)\n"
       "  350, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, A\n"
       "  ^"},
      {"a signal on a taken cell", linea_minima(1000),
       treno_minimo({"segnale,  1800,  2, 4, 1, 0, 0, 2, 3, 1, 0, 0", "aderenza,  0,  90",
                     "segnale,  1810,  2, 4, 1, 0, 0, 2, 3, 1, 0, 0"}),
       "Prova_1-.txt:4:11: errore 16: cella del segnale occupata: la cella 37 contiene "
       "gi\xC3\xA0 l'evento \"segnale\" (posizione 1810 m)\n"
       "segnale,  1810,  2, 4, 1, 0, 0, 2, 3, 1, 0, 0\n"
       "          ^"},
      {"a speed too close to the end", linea_minima(1000), treno_minimo({"velocita,  7950,  60"}),
       "Prova_1-.txt:2:12: errore 15: posizione troppo vicina alla fine delle celle o oltre: "
       "7950 m + 100 m supera 8000 m (50 m per l'ultima cella, 160); la lunghezza del percorso è 1000 m, "
       "letta alla riga 2 della descrizione della linea, e le celle arrivano 7000 m oltre (posizione 7950 "
       "m)\n"
       "velocita,  7950,  60\n"
       "           ^"},
      {"a value out of its 8 bits", linea_minima(1000),
       treno_minimo(
           {"velocita,  0,  60", "stazione,  1000, 300, 400, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, A"}),
       "Prova_1-.txt:3:18: errore 25: \"300\" non \xC3\xA8 un valore possibile per il tipo della "
       "stazione (da 0 a 255)\n"
       "stazione,  1000, 300, 400, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, A\n"
       "                 ^"},
      // Cut short: the reading fails on the last line, "[fine]".
      {"a record cut short by the end of the file", linea_minima(1000),
       treno_minimo({"velocita,  0,  60", "segnale,  1800,  2,  4"}),
       "Prova_1-.txt:4:1: errore 25: lettura oltre la fine del file\n"
       "[fine]\n"
       "^"},
      // After both readers: the kilometre check names the range's record,
      // the caret under the value at fault, wherever the ordering put it.
      {"a kilometre range off the grid",
       linea_con_generale({kGenerale[0], "progressiva chilometrica uno,  25,  500,  0"}), treno_minimo(),
       "Prova_linea.txt:3:32: errore 2: inizio o fine di una progressiva chilometrica non "
       "multiplo di 50: la riga 81 va da 25 m a 500 m\n"
       "progressiva chilometrica uno,  25,  500,  0\n"
       "                               ^"},
      {"a kilometre range ending off the grid, ordered into row 82",
       linea_con_generale({kGenerale[0], "progressiva chilometrica uno,  100,  525,  0",
                           "progressiva chilometrica due,  1000,  2000,  0"}),
       treno_minimo(),
       "Prova_linea.txt:3:38: errore 2: inizio o fine di una progressiva chilometrica non "
       "multiplo di 50: la riga 82 va da 100 m a 525 m\n"
       "progressiva chilometrica uno,  100,  525,  0\n"
       "                                     ^"},
      // The code pass: the first approach window of the slow-down starting
      // in cell 241 (12000 m) is taken by three code points; the fault
      // stands at the slow-down's record and names the cell.
      {"the code pass", linea_minima(20000),
       treno_minimo({"abbattimento,  11700,  270", "abbattimento,  11750,  270", "abbattimento,  11800,  270",
                     "rallentamento,  12000,  50,  300,  1,  1,  0"}),
       "Prova_1-.txt:5:17: cella 241: errore 12: nessuna cella libera in una finestra di "
       "avvicinamento prima dell'inizio di un rallentamento: le celle 236, 235 e 234 sono occupate "
       "(posizione 12050 m)\n"
       "rallentamento,  12000,  50,  300,  1,  1,  0\n"
       "                ^"},
  };
  for (const auto& caso : casi) {
    Compilazione c;
    c.descrizioni(caso.linea, caso.treno);
    Esito esito = c.compila();
    ASSERT_EQ(esito.tipo, Esito::kScritto) << caso.nome << ": " << esito.messaggio;
    EXPECT_EQ(rapporto_errore(c.s), caso.rapporto) << caso.nome;
  }
}

// With no train description there is no line to point at, so the report has neither line number,
// source line nor caret. The cause stands alone after the code, because for 25 it replaces the
// general meaning.
TEST(RapportoErrore, AMissingTrainDescriptionIsNamedWithoutALine) {
  Compilazione c;
  // The null pointer means that no train description is written; the line description is valid, so
  // the fault can only be the missing file.
  c.descrizioni(linea_minima(1000), nullptr);
  ASSERT_EQ(c.compila().tipo, Esito::kScritto);
  EXPECT_EQ(rapporto_errore(c.s),
            "Prova_1-.txt: errore 25: la descrizione del treno Prova_1-.txt non esiste");
}

TEST(RapportoErrore, AFaultOfTheTrainReaderReplacesThePlaceOfTheLineReader) {
  Compilazione c;
  c.descrizioni(linea_minima(1000, {"pendenza,  7901,  1"}),
                treno_minimo({"velocita,  0,  60", "velocita,  7950,  60"}));
  ASSERT_EQ(c.compila().tipo, Esito::kScritto);
  EXPECT_EQ(
      rapporto_errore(c.s),
      "Prova_1-.txt:3:12: errore 15: posizione troppo vicina alla fine delle celle o oltre: "
      "7950 m + 100 m supera 8000 m (50 m per l'ultima cella, 160); la lunghezza del percorso è 1000 m, "
      "letta alla riga 2 della descrizione della linea, e le celle arrivano 7000 m oltre (posizione 7950 m)\n"
      "velocita,  7950,  60\n"
      "           ^");
}

TEST(RapportoErrore, TheCodesPositionsAndFilesStayAsWithoutThePlace) {
  // The place is noted beside the error state; the compile itself is the
  // same: the fault's code and position, and the files written.
  Compilazione c;
  c.descrizioni(linea_minima(1000, {"cartello_indicatore,  500,  (A)", "cartello_indicatore,  510,  (B)"}),
                treno_minimo());
  ASSERT_EQ(c.compila().tipo, Esito::kScritto);
  EXPECT_EQ(c.s.codice_errore, 6);
  EXPECT_EQ(c.s.posizione_errore, 510);
  EXPECT_EQ(c.cartella.elenco(),
            (std::vector<std::string>{"Prova_1-.txt", "Prova_1.dat", "Prova_1.sim", "Prova_linea.dat"}));
}

TEST(EsitoJson, FileRigaAndCellaPlaceTheFault) {
  struct {
    const char* nome;
    std::string linea;
    bool con_treno;
    const char* fine;  // the JSON line from "message" on
  } casi[] = {
      {"no fault", linea_minima(1000), true,
       R"("message":null,"file":null,"riga":null,"cella":null,"colonna":null,"causa":null})"},
      {"a fault with its line", linea_minima(1000, {"pendenza,  7901,  1"}), true,
       R"("message":null,"file":"Prova_linea.txt","riga":11,"cella":null,"colonna":12,)"
       R"x("causa":"7901 m + 100 m supera 8000 m (50 m per l'ultima cella, 160); la lunghezza del percorso è 1000 m, letta alla riga 2 della descrizione della linea, e le celle arrivano 7000 m oltre"})x"},
      {"a missing train description", linea_minima(1000), false,
       R"("message":null,"file":"Prova_1-.txt","riga":null,"cella":null,"colonna":null,)"
       R"("causa":"la descrizione del treno Prova_1-.txt non esiste"})"},
  };
  const std::string treno = treno_minimo();
  for (const auto& caso : casi) {
    Compilazione c;
    c.descrizioni(caso.linea, caso.con_treno ? &treno : nullptr);
    Esito esito = c.compila();
    const std::string json = esito_json(c.s, esito);
    const std::string fine = caso.fine;
    ASSERT_GE(json.size(), fine.size()) << caso.nome;
    EXPECT_EQ(json.substr(json.size() - fine.size()), fine) << caso.nome << ": " << json;
  }

  // Faults of the route length leave no cells: the outcome names the line.
  Compilazione c;
  c.descrizioni(linea_con_generale({"lunghezza percorso,    2000000"}), treno_minimo());
  Esito esito = c.compila();
  ASSERT_EQ(esito.tipo, Esito::kNessunaCella);
  const std::string json = esito_json(c.s, esito);
  const std::string inizio = R"({"codice_errore":1,"posizione_errore":0,"outcome":"no_cells",)";
  const std::string fine =
      R"(,"file":"Prova_linea.txt","riga":2,"cella":null,"colonna":24,"causa":"\"2000000\""})";
  EXPECT_EQ(json.substr(0, inizio.size()), inizio) << json;
  ASSERT_GE(json.size(), fine.size());
  EXPECT_EQ(json.substr(json.size() - fine.size()), fine) << json;

  Scenario s("", "", "", nullptr);
  s.codice_errore = 13;
  s.posizione_errore = 2021 * 50;
  EXPECT_EQ(esito_json(s, Esito()),
            R"({"codice_errore":13,"posizione_errore":101050,"outcome":"written","message":null,)"
            R"("file":null,"riga":null,"cella":2021,"colonna":null,"causa":null})");
}

TEST(RapportoFine, SaysWhatTheEndOfTheRunReports) {
  {  // nothing recorded: nothing to say
    Compilazione c;
    c.descrizioni(linea_minima(1000), treno_minimo());
    Esito esito = c.compila();
    EXPECT_EQ(rapporto_fine(c.s, esito, "prog"), "");
  }
  {  // no cells: the fault's line, then that nothing was written
    Compilazione c;
    Esito esito = c.compila();
    ASSERT_EQ(esito.tipo, Esito::kNessunaCella);
    EXPECT_EQ(rapporto_fine(c.s, esito, "prog"),
              "Prova_linea.txt: errore 101: la descrizione della linea non esiste\n"
              "prog: le descrizioni non hanno dato nessuna cella: nessun file compilato scritto");
  }
  {  // errore has shown its own message
    Esito esito;
    esito.tipo = Esito::kErrore;
    esito.messaggio = " Errore n. 1250";
    Scenario s("", "", "", nullptr);
    EXPECT_EQ(rapporto_fine(s, esito, "prog"), "");
  }
}

TEST(RifiutoJson, TheWholeLineByteForByteTextsEscapedAsTheReportsAlways) {
  Diagnostica luogo;
  EXPECT_EQ(rifiuto_json("usage", "manca la cartella"),
            "{\"codice_errore\":0,\"posizione_errore\":0,\"outcome\":\"usage\","
            "\"message\":\"manca la cartella\",\"file\":null,\"riga\":null,\"cella\":null,"
            "\"colonna\":null,\"causa\":null}");
  luogo.file = "dir/<a&b>.txt";
  luogo.riga = 4;
  luogo.colonna = 2;
  luogo.causa = "il carattere \x7f\t non \xC3\xA8 \"ammesso\"";
  // "<", ">", "&" and DEL stay as they are here, unlike in check's listing.
  EXPECT_EQ(rifiuto_json("refused", "\\ \x01", luogo),
            "{\"codice_errore\":0,\"posizione_errore\":0,\"outcome\":\"refused\","
            "\"message\":\"\\\\ \\u0001\",\"file\":\"dir/<a&b>.txt\",\"riga\":4,\"cella\":null,"
            "\"colonna\":2,\"causa\":\"il carattere \x7f\\u0009 non \xC3\xA8 \\\"ammesso\\\"\"}");
}
