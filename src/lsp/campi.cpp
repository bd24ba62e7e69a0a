/*
 * Describes, as data, the records that the line and train descriptions can hold, and works out
 * from a field's text which record it announces. One table built on first use carries for each
 * record its description, recognition words, section, titles, cell rule and value fields. The
 * lookup walks that table in order and returns a pointer into it, so its answer carries the field
 * list with it. The section lists stand apart from the table and are tied to it only by equal
 * strings, and the numeric test reads the width text of a single table field.
 */
#include "lsp/campi.h"

#include <cstring>
#include <string>

#include "compiler/lettore_campi.h"

// The table is a function-local static: it is built once, at the first call, even if several
// threads arrive together, and code that runs during static initialisation elsewhere can already
// use it. Callers get a reference to this one const vector, so pointers to its rows stay valid
// until the program's statics are destroyed. Making this return by value would leave the pointers
// from riconosci_record dangling.
const std::vector<InfoRecord>& tabella_record() {
  // Rows are filled by position, and many neighbouring columns are plain strings, so two swapped
  // texts still compile. The ranges follow from the cell formulas quoted beside them: a speed from
  // −2 to 1277 divided by 5 and rounded gives 0 to 255, while 1278 would give 256; a gradient from
  // −100 to 155 plus 100 also gives 0 to 255. In the rows that quote a cell formula for a
  // position, kArrotonda goes with p / 50 and kPiuUno with p / 50 + 1: at 1000 m, cell 20 against
  // cell 21.
  static const std::vector<InfoRecord> tabella = {
    {"lunghezza_percorso", Descrizione::kLinea, "lunghezza percorso", {"lunghezza", "percorso"}, "generale", "Lunghezza del percorso", CellaDi::kNessuna,
     {
         {"lunghezza L", "m", "32 bit", "da 0 a 1000000", "riga 84 `fine_area`; crea le celle 0–N e il profilo della geometria, metri 0–(L + 7000)"},
     }},
    {"progressiva_uno", Descrizione::kLinea, "progressiva chilometrica uno", {"uno", "progressiva"}, "generale", "Progressive chilometriche", CellaDi::kNessuna,
     {
         {"inizio", "m", "32 bit", "multiplo di 50 (codice 2)", "`inizio_area`"},
         {"fine", "m", "32 bit", "multiplo di 50 (codice 2)", "`fine_area`"},
         {"bandiera", "—", "32 bit", "0 o 1", "`posizione_stazione`; 1 allunga la fine di 100 m"},
     }},
    {"progressiva_due", Descrizione::kLinea, "progressiva chilometrica due", {"due", "progressiva"}, "generale", "Progressive chilometriche", CellaDi::kNessuna,
     {
         {"inizio", "m", "32 bit", "multiplo di 50 (codice 2)", "`inizio_area`"},
         {"fine", "m", "32 bit", "multiplo di 50 (codice 2)", "`fine_area`"},
         {"bandiera", "—", "32 bit", "0 o 1", "`posizione_stazione`; 1 allunga la fine di 100 m"},
     }},
    {"progressiva_tre", Descrizione::kLinea, "progressiva chilometrica tre", {"tre", "progressiva"}, "generale", "Progressive chilometriche", CellaDi::kNessuna,
     {
         {"inizio", "m", "32 bit", "multiplo di 50 (codice 2)", "`inizio_area`"},
         {"fine", "m", "32 bit", "multiplo di 50 (codice 2)", "`fine_area`"},
         {"bandiera", "—", "32 bit", "0 o 1", "`posizione_stazione`; 1 allunga la fine di 100 m"},
     }},
    {"sfondo_uno", Descrizione::kLinea, "sfondo uno", {"sfondo", "uno"}, "generale", "Sfondi", CellaDi::kNessuna,
     {
         {"valore", "", "32 bit", "", "riga 85 `inizio_area`"},
     }},
    {"sfondo_due", Descrizione::kLinea, "sfondo due", {"sfondo", "due"}, "generale", "Sfondi", CellaDi::kNessuna,
     {
         {"valore", "", "32 bit", "", "riga 85 `posizione_stazione`"},
     }},
    {"sfondo_tre", Descrizione::kLinea, "sfondo tre", {"sfondo", "tre"}, "generale", "Sfondi", CellaDi::kNessuna,
     {
         {"valore", "", "32 bit", "", "riga 85 `fine_area`"},
     }},
    {"ripetizione_segnali", Descrizione::kLinea, "ripetizione segnali 9 codici", {"segnali", "ripetizione"}, "generale", "Ripetizione segnali", CellaDi::kNessuna,
     {
         {"inizio", "m", "32 bit", "multiplo di 50 (codice 3)", "riga 86 `inizio_area`"},
         {"fine", "m", "32 bit", "multiplo di 50 (codice 4); 0 = nessuna ripetizione", "riga 86 `fine_area`"},
     }},
    {"curva", Descrizione::kLinea, "curvad1", {"curva"}, "curve", "Curve", CellaDi::kArrotonda,
     {
         {"inizio", "m", "32 bit", "prova della posizione", "la curva comincia dopo questo metro"},
         {"lunghezza", "m", "32 bit", "—", "metri che girano"},
     }},
    {"pendenza", Descrizione::kLinea, "pendenza", {"pendenza"}, "pendenze", "Pendenze", CellaDi::kArrotonda,
     {
         {"posizione p", "m", "32 bit", "prova della posizione", "da qui vale la nuova pendenza"},
         {"pendenza", "del simulatore", "32 bit", "da −100 a 155", "`pendenza` delle celle = pendenza + 100 (8 bit)"},
     }},
    {"montagna", Descrizione::kLinea, "montagna", {"montagna"}, "montagne", "Gallerie", CellaDi::kArrotonda,
     {
         {"inizio", "m", "32 bit", "prova della posizione", "prima cella arrotonda(inizio / 50)"},
         {"fine", "m", "32 bit", "entro le celle", "ultima cella arrotonda(fine / 50 − 1)"},
         {"tipo", "—", "32 bit", "—", "`galleria` delle celle (8 bit)"},
     }},
    {"indicatori_vmax", Descrizione::kLinea, "indicatori_vmax", {"indicatori_v"}, "cartelli", "Indicatori di velocità", CellaDi::kPiuUno,
     {
         {"posizione p", "m", "32 bit", "", "cella arrotonda(p / 50 + 1); prova della posizione"},
         {"`vas`", "km/h", "32 bit", "", "velocità di rango A, lato s"},
         {"`vbs`", "km/h", "32 bit", "", "rango B, lato s"},
         {"`vcs`", "km/h", "32 bit", "", "rango C, lato s"},
         {"`strisces`", "—", "32 bit", "", "strisce, lato s"},
         {"`vad`", "km/h", "32 bit", "", "rango A, lato d"},
         {"`vbd`", "km/h", "32 bit", "", "rango B, lato d"},
         {"`vcd`", "km/h", "32 bit", "", "rango C, lato d"},
         {"`strisced`", "—", "32 bit", "", "strisce, lato d"},
     }},
    {"cartello_indicatore", Descrizione::kLinea, "cartello_indicatore", {"indicat", "cartello"}, "indicazioni", "Cartelli indicatori", CellaDi::kPiuUno,
     {
         {"posizione p", "m", "32 bit", "", "cella arrotonda(p / 50 + 1); prova della posizione"},
         {"testo", "—", "testo, fino a 32767 caratteri", "", "riga della tabella, campo `testo`"},
     }},
    {"numero_vetture", Descrizione::kTreno, "numero vetture", {"vetture"}, "generale", "Record generali del treno", CellaDi::kNessuna,
     {
         {"numero di vetture", "", "32 bit", "", "riga 84 `posizione_stazione`"},
     }},
    {"massa_frenata", Descrizione::kTreno, "percentuale massa frenata", {"massa", "frenata"}, "generale", "Record generali del treno", CellaDi::kNessuna,
     {
         {"percentuale", "", "32 bit", "", "riga 84 `inizio_area`"},
     }},
    {"sabbia", Descrizione::kTreno, "sabbia", {"sabbia"}, "generale", "Record generali del treno", CellaDi::kNessuna,
     {
         {"scorta di sabbia", "", "16 bit", "", "riga 86 `valore_7`"},
     }},
    {"orologio", Descrizione::kTreno, "orologio", {"orologio"}, "generale", "Record generali del treno", CellaDi::kNessuna,
     {
         {"ore", "", "16 bit", "", "riga 86 `valore_10`, `valore_11`, `valore_12`: l'ora all'inizio dello scenario"},
         {"minuti", "", "16 bit", "", "riga 86 `valore_10`, `valore_11`, `valore_12`: l'ora all'inizio dello scenario"},
         {"secondi", "", "16 bit", "", "riga 86 `valore_10`, `valore_11`, `valore_12`: l'ora all'inizio dello scenario"},
     }},
    {"aderenza", Descrizione::kTreno, "aderenza", {"aderenza"}, "aderenze", "Aderenza", CellaDi::kArrotonda,
     {
         {"posizione p", "m", "32 bit", "", "da qui vale il nuovo valore; prova della posizione"},
         {"aderenza", "del simulatore", "32 bit", "", "`aderenza` delle celle, i suoi 8 bit bassi"},
     }},
    {"velocita", Descrizione::kTreno, "velocita", {"velocit"}, "vel_limite", "Velocità di linea", CellaDi::kArrotonda,
     {
         {"posizione p", "m", "32 bit", "prova della posizione", "da qui vale la nuova velocità"},
         {"velocità", "km/h", "32 bit", "da −2 a 1277", "`velocita` delle celle = arrotonda(velocità / 5)"},
     }},
    {"stazione", Descrizione::kTreno, "stazione", {"stazione"}, "stazioni", "Stazioni", CellaDi::kArrotonda,
     {
         {"posizione p della stazione, m", "m", "32 bit", "prova della posizione con p + 800 (15); multiplo di 50 (8)", "`posizione_stazione`"},
         {"categoria", "", "8 bit", "gruppi: 5–6, 7–8, altre sotto 25, 25 e oltre (sotto)", "`categoria`"},
         {"lunghezza n dell'area di fermata, m", "m", "32 bit", "multiplo di 100 (9)", "dà `inizio_area` e `fine_area`"},
         {"valore per il simulatore", "", "8 bit", "", "`valore_4`"},
         {"valore per il simulatore", "", "8 bit", "azzerato se n è sotto 600 e nella prima stazione", "`valore_5`"},
         {"prolungamento", "", "8 bit", "non 0: l'area finisce 50 m dopo (categorie fuori da 5–8); azzerato per le categorie 5–8 e nella prima stazione", "`prolunga_fine`"},
         {"valore per il simulatore", "", "16 bit", "", "`valore_7`"},
         {"valore per il simulatore", "", "16 bit", "", "`valore_8`"},
         {"valore per il simulatore", "", "8 bit", "", "`valore_9`"},
         {"valore per il simulatore", "", "16 bit", "", "`valore_10`"},
         {"valore per il simulatore", "", "16 bit", "", "`valore_11`"},
         {"valore per il simulatore", "", "16 bit", "", "`valore_12`"},
         {"valore per il simulatore", "", "8 bit", "", "`valore_13`"},
         {"ore dell'orario", "", "32 bit", "", "`orario`"},
         {"minuti", "", "32 bit", "", "`orario`"},
         {"secondi", "", "32 bit", "", "`orario`"},
         {"nome della stazione", "", "testo, fino a 32767 caratteri", "senza virgolette non può contenere virgole", "`testo`"},
     }},
    {"rallentamento", Descrizione::kTreno, "rallentamento", {"rallentamento"}, "rallentamenti", "Rallentamenti", CellaDi::kPiuUno,
     {
         {"`x`", "m", "32 bit", "", "inizio; prova della posizione"},
         {"`v`", "km/h", "32 bit", "", "velocità ammessa, in `dato1`"},
         {"`l`", "m", "32 bit", "", "lunghezza; sotto 25 m vedi **Attenzione** sotto"},
         {"`f_tt`", "—", "32 bit", "", "0 o 1; 1 dove l'ordine di rallentamento mostra la prescrizione A (da rispettare con tutto il treno); in `dato3`"},
         {"`f_ta`", "—", "32 bit", "", "0 o 1; 1 mette quattro tabelle di distanza prima dell'avviso; 0 dove l'ordine mostra la prescrizione E"},
         {"`d_v`", "—", "32 bit", "", "se non 0, copiato in `dato2` delle celle del rallentamento"},
     }},
    {"segnale", Descrizione::kTreno, "segnale", {"segnale"}, "segnali", "Segnali", CellaDi::kPiuUno,
     {
         {"`posizione`, m", "m", "32 bit", "", "cella c = arrotonda(`posizione` / 50 + 1); prova della posizione"},
         {"`sx`", "", "32 bit", "", "in `dato4` e nei segni di avvicinamento; 2 fa conservare `tempo`"},
         {"`s1`", "", "32 bit", "", "`dato1` = `s1` × 10 + `d1`"},
         {"`s2`", "", "32 bit", "", "`dato2` = `s2` × 10 + `d2`"},
         {"`s3`", "", "32 bit", "", "`dato3` = `s3` × 10 + `d3`"},
         {"`rapp`", "", "32 bit", "", "`dato4` = `rapp` × 10 + `sx` × 3 + `dx`"},
         {"`dx`", "", "32 bit", "", "in `dato4` e nei segni di avvicinamento"},
         {"`d1`", "", "32 bit", "", "in `dato1`"},
         {"`d2`", "", "32 bit", "", "in `dato2`"},
         {"`d3`", "", "32 bit", "", "in `dato3`"},
         {"`tempo`", "", "32 bit", "", "`dato5` = gli 8 bit bassi di `tempo` se `sx` = 2, altrimenti 0; un `tempo` da 1 a 100 vale 101"},
     }},
    {"abbattimento", Descrizione::kTreno, "abbattimento", {"abbattimento"}, "codici", "Punti di abbattimento", CellaDi::kArrotonda,
     {
         {"posizione p", "m", "32 bit", "", "cella arrotonda(p / 50), **senza** + 1; prova della posizione"},
         {"codice", "—", "32 bit", "", "sopra 0: `evento` 12 e `dato1` = codice (16 bit); 0 o meno, o un testo come \"AC\": `evento` 13"},
     }},
  };
  // Row order is part of the behaviour, because riconosci_record stops at the first row that fits.
  // A new row whose words also occur in fields of a later row of the same description would take
  // those fields over.
  return tabella;
}

// Gives the section keys of one description in a fixed order, as a fresh vector whose pointers
// refer to string literals and so outlive it. The keys must stay spelled as in the section column
// of tabella_record, since nothing here checks one against the other; a renamed section has to
// change in both places.
std::vector<const char*> sezioni_di(Descrizione descrizione) {
  // "generale" opens both lists, so a section key alone does not tell which description a record
  // belongs to. "fine" closes both and has no row in the table, so a search for its records comes
  // back empty.
  if (descrizione == Descrizione::kLinea)
    return {"generale", "curve", "pendenze", "montagne", "cartelli", "indicazioni", "fine"};
  // Reached for every value other than kLinea, so a further kind of description would silently get
  // the train's sections.
  return {"generale", "aderenze", "vel_limite", "stazioni", "rallentamenti", "segnali", "codici", "fine"};
}

// Finds the record that a field announces by testing recognition words, not by comparing the whole
// text: "curvad1" is found through "curva". Returns a row of the static table, which the caller
// must not free, or null when no row of this description fits.
const InfoRecord* riconosci_record(Descrizione descrizione, std::string_view campo) {
  // Bound by reference on purpose: the address returned below must be that of the table's row, not
  // of a copy local to the loop.
  for (const InfoRecord& r : tabella_record()) {
    // Words are tried only within the asked description, so "pendenza" looked up for the train
    // yields null although the line has such a record.
    if (r.descrizione != descrizione) continue;
    // Starting from true means that a row with an empty word list would fit every field of its
    // description and hide the rows after it; each row therefore needs at least one word.
    bool tutte = true;
    // All the words must be present, in whatever order: "sfondo due" passes "sfondo" for the row
    // sfondo_uno but fails "uno", and is taken by the next row. After the first miss the && skips
    // the remaining contiene_ci calls. The stem "velocit" stops before the last letter, so it
    // covers both "velocita" and "velocità".
    for (const char* parola : r.parole) tutte = tutte && contiene_ci(campo, parola);
    // The first fit wins, even if a later row has more words. A line field with both
    // "indicatori_v" and "cartello" fits two rows, as "indicat" is part of the former, and is
    // reported as indicatori_vmax because that row comes earlier.
    if (tutte) return &r;
  }
  // An unknown field is an ordinary result here, so callers have to test for null before they use
  // the row.
  return nullptr;
}

// Decides from the wording of the width column, so rewording that text changes the answer. The
// width must be a valid string, since strstr does not accept null.
bool campo_numerico(const InfoCampo& campo) {
  // "8 bit", "16 bit" and "32 bit" all contain " bit" with its leading space and count as numeric;
  // "testo, fino a 32767 caratteri" does not, despite its digits. A width written "32bit" would be
  // taken for text.
  return std::strstr(campo.larghezza, " bit") != nullptr;
}
