/*
 * Turns a scenario's line and train descriptions into the driver's two fixed-width text documents,
 * the slow-down order and the train sheet. scrivi_documenti reads the folder, compiles the
 * descriptions in memory through dati_dalle_descrizioni, and goes on to write only when that
 * compile reports no fault. The DatiDocumenti it fills is the sole input of ordine_scritto and
 * scheda_treno_scritta, so the two documents rest on the same compile. The sheet is built in a
 * strict order: points are gathered, sorted and merged, then marked for the code, then cut into
 * pages, because the marks depend on final row numbers.
 */
#include "documenti/documenti_scritti.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "cartella/cartella_scenario.h"
#include "compilazione/in_memoria.h"
#include "driver/cartella.h"
#include "driver/esito.h"
#include "driver/form1.h"
#include "percorso/dati_percorso.h"
#include "platform/codepage.h"
#include "platform/disk.h"
#include "platform/env.h"
#include "platform/percorsi.h"
#include "util/formato.h"

namespace {

// These are single bytes on purpose. The column helpers below count bytes as places, so a two-byte
// UTF-8 letter would push the rest of its row out of line; the conversion to UTF-8 waits until the
// finished text is written.
constexpr char kMezzo = '\xBD';  // "½" in the code page
constexpr char kA = '\xE0';      // "à" in the code page
constexpr char kO = '\xD8';      // "Ø" in the code page

// --- Text in columns.

std::string ripeti(char c, size_t n) { return std::string(n, c); }

// Overlong text loses its end without any mark. The padding helpers rely on this cut: they
// subtract the text's size from the width in unsigned arithmetic, which would wrap round if the
// text were longer.
std::string tagliato(const std::string& testo, size_t larghezza) {
  return testo.size() > larghezza ? testo.substr(0, larghezza) : testo;
}

/// |testo| in |larghezza| places, an odd spare blank on the left.
std::string centrato(const std::string& testo, size_t larghezza) {
  const std::string t = tagliato(testo, larghezza);
  // With "150" in 10 places the spare is 7: 4 blanks go on the left and 3 on the right.
  const size_t spare = larghezza - t.size();
  return ripeti(' ', spare - spare / 2) + t + ripeti(' ', spare / 2);
}

/// |testo| after |rientro| blanks, filled with blanks to |larghezza|.
std::string a_sinistra(const std::string& testo, size_t larghezza, size_t rientro = 0) {
  // The indent goes on before the cut, so it uses up width: a station name indented by 3 in the
  // 23-place column keeps at most 20 characters.
  const std::string t = tagliato(ripeti(' ', rientro) + testo, larghezza);
  return t + ripeti(' ', larghezza - t.size());
}

/// |testo| ending |dopo| places before the end of |larghezza|.
std::string a_destra(const std::string& testo, size_t larghezza, size_t dopo) {
  // |dopo| must not exceed |larghezza|, as the difference is unsigned.
  const std::string t = tagliato(testo, larghezza - dopo);
  return ripeti(' ', larghezza - dopo - t.size()) + t + ripeti(' ', dopo);
}

/// A table line: " |", each cell closed by "|".
std::string riga_tabella(const std::vector<std::string>& celle) {
  // Cells must arrive already padded to their column's width; nothing is measured or filled here.
  std::string out = " |";
  for (const std::string& c : celle) out += c + "|";
  return out;
}

// Seconds are dropped, not rounded: 30330 gives "08.25". Hours do not wrap at 24, so 90000 gives
// "25.00".
std::string ore_minuti(int32_t secondi) { return formatta("%02d.%02d", secondi / 3600, secondi / 60 % 60); }

// --- The train sheet.

/// Widths of the sheet's eight columns.
constexpr size_t kLarghezzeScheda[] = {5, 5, 10, 23, 15, 4, 7, 4};

// Decides where in the 15-place time cell the time stands: arrival at the left, departure at the
// right, a single time in the middle.
enum class Orario { kNessuno, kPartenza, kArrivo, kUnico };
// kInizio has two uses: the row where the stretch begins, and the first row of a later page on
// which the stretch is still running.
enum class Codice { kFuori, kInizio, kDentro, kFine };

/// One row of the sheet's timetable.
struct Punto {
  // Distance along the run, the key for sorting and merging. It differs from |km|, the figure
  // printed, which can jump where the kilometre reference changes.
  int64_t metri = 0;
  int ordine = 0;  // at the same metre: station, kilometre change, code, speed
  std::string nome;
  bool stazione = false;
  Orario orario = Orario::kNessuno;
  int32_t secondi = 0;
  bool con_km = true;
  // Set at creation only on the row that opens a new reference; the other rows get it at the end
  // of punti_della_scheda.
  int64_t km = 0;
  int32_t velocita = -1;  // km/h from here on; -1 when it does not change here
  Codice codice = Codice::kFuori;
};

std::string cella_orario(const Punto& p) {
  if (p.orario == Orario::kNessuno) return ripeti(' ', 15);
  const std::string t = ore_minuti(p.secondi);
  if (p.orario == Orario::kPartenza) return ripeti(' ', 10) + t;
  if (p.orario == Orario::kArrivo) return t + ripeti(' ', 10);
  // The half-minute mark takes the first place of the right-hand third, hence 4 blanks after it
  // and not 5. A time of 30330 seconds shows as "08.25½", one of 30329 as plain "08.25".
  return ripeti(' ', 5) + t + (p.secondi % 60 >= 30 ? std::string(1, kMezzo) : " ") + ripeti(' ', 4);
}

std::string cella_codice(Codice c) {
  switch (c) {
    case Codice::kInizio:
      return "COD ";
    case Codice::kDentro:
      return ":   ";
    case Codice::kFine:
      // The std::string is needed: a bare literal plus a char would be pointer arithmetic, not
      // joined text.
      return std::string("C") + kO + "D ";
    case Codice::kFuori:
      break;
  }
  return "    ";
}

std::string riga_punto(const Punto& p) {
  const std::string v = p.velocita >= 0 ? std::to_string(p.velocita) : "";
  // The widths written out here have to agree with kLarghezzeScheda, which shapes the blank rows
  // and the rules. The one speed fills both the "Max." and "Marc." columns, and both stay blank
  // where the speed does not change.
  return riga_tabella({a_destra(v, 5, 1), a_destra(v, 5, 1),
                       a_destra(p.con_km ? testo_progressiva(p.km) : "", 10, 2),
                       a_sinistra(p.nome, 23, p.stazione ? 3 : 1), cella_orario(p), cella_codice(p.codice),
                       ripeti(' ', 7), ripeti(' ', 4)});
}

std::string riga_vuota_scheda() {
  std::vector<std::string> celle;
  for (size_t l : kLarghezzeScheda) celle.push_back(ripeti(' ', l));
  return riga_tabella(celle);
}

std::string regola_scheda() {
  std::vector<std::string> celle;
  for (size_t l : kLarghezzeScheda) celle.push_back(ripeti('_', l));
  return riga_tabella(celle);
}

/// The stations of the table, in running order.
std::vector<StazioneDelTreno> stazioni_di(const DatiDocumenti& d) {
  return stazioni_della_tabella(d.tabella, d.riga_cartello);
}

std::vector<Punto> punti_della_scheda(const DatiDocumenti& d) {
  // Each speed cell covers 50 m, so 200 cells make a run of 10000 m.
  const int64_t fine = static_cast<int64_t>(d.velocita.size()) * 50;
  const std::vector<TrattoChilometrico> tratti = tratti_chilometrici(d.tabella, fine);
  std::vector<Punto> punti;
  const std::vector<StazioneDelTreno> stazioni = stazioni_di(d);
  for (size_t i = 0; i < stazioni.size(); ++i) {
    Punto p;
    p.metri = stazioni[i].posizione;
    p.nome = stazioni[i].nome;
    p.stazione = true;
    p.secondi = stazioni[i].orario;
    // A time of zero counts as no time and leaves the cell blank. Otherwise the first station
    // shows a departure, the last an arrival, and those between a single time; a station alone in
    // the table also gets a single time.
    if (p.secondi != 0)
      p.orario = i == 0 && stazioni.size() > 1       ? Orario::kPartenza
                 : i + 1 == stazioni.size() && i > 0 ? Orario::kArrivo
                                                     : Orario::kUnico;
    punti.push_back(p);
  }
  // Where the reference changes: the point in the old reference, then the
  // same point in the new one on a row of its own without a name.
  for (const CambioProgressiva& c : cambi_di_progressiva(tratti)) {
    // A station at exactly this metre already serves as the row in the old reference, so no
    // "Cambio progressiva" row is added beside it.
    const bool in_stazione = std::any_of(punti.begin(), punti.end(),
                                         [&](const Punto& p) { return p.stazione && p.metri == c.metri; });
    if (!in_stazione) {
      Punto vecchio;
      vecchio.metri = c.metri;
      vecchio.ordine = 1;
      vecchio.nome = "Cambio progressiva";
      punti.push_back(vecchio);
    }
    Punto nuovo;
    nuovo.metri = c.metri;
    nuovo.ordine = 2;
    // The new figure is stored directly because a lookup by metre can return only one value, and
    // this metre needs two, one for each reference.
    nuovo.km = c.dopo;
    punti.push_back(nuovo);
  }
  const VoceStazione& ripetizione = d.tabella[kRigaRipetizione];
  // An end of zero means there is no code stretch, and neither row is made. The opening row gets
  // its name later, since the name contains a kilometre figure not yet known.
  if (ripetizione.fine_area > 0) {
    Punto inizio, fine_codice;
    inizio.metri = ripetizione.inizio_area;
    inizio.ordine = 3;
    inizio.codice = Codice::kInizio;
    fine_codice.metri = ripetizione.fine_area;
    fine_codice.ordine = 3;
    fine_codice.nome = "Fine COD";
    fine_codice.codice = Codice::kFine;
    punti.push_back(inizio);
    punti.push_back(fine_codice);
  }
  // The line speed where it changes: on the point standing there, else on a
  // row of its own.
  const size_t con_valori = d.velocita.size() > 3 ? d.velocita.size() - 3 : d.velocita.size();
  for (size_t i = 0; i < con_valori; ++i) {
    // Cell 0 passes unconditionally, so the sheet states a speed from its first metre; later cells
    // count only when they differ from the one before.
    if (i > 0 && d.velocita[i] == d.velocita[i - 1]) continue;
    Punto p;
    p.metri = static_cast<int64_t>(i) * 50;
    p.ordine = 4;
    p.nome = "Cambio velocit" + std::string(1, kA);
    // Cells hold the speed in steps of 5 km/h: 30 stands for 150.
    p.velocita = d.velocita[i] * 5;
    punti.push_back(p);
  }
  // The merge below looks only backwards, so a speed change must come last at its metre; its
  // ordine of 4 sees to that. Stability keeps rows with equal keys in the order they were added,
  // which puts the code's start before its end at a shared metre.
  std::stable_sort(punti.begin(), punti.end(), [](const Punto& a, const Punto& b) {
    return a.metri != b.metri ? a.metri < b.metri : a.ordine < b.ordine;
  });
  // A speed change joins the first point already standing at its metre.
  std::vector<Punto> uniti;
  // Take a station, a new-reference row and a speed change, all at 1200 m: the search steps back
  // to the station, which receives the speed, and the "Cambio velocità" row disappears. Only an
  // equal metre joins; a station at 1210 m leaves a change at 1200 m on its own row.
  for (Punto& p : punti) {
    size_t primo = uniti.size();
    while (primo > 0 && uniti[primo - 1].metri == p.metri) --primo;
    if (p.ordine == 4 && primo < uniti.size()) {
      uniti[primo].velocita = p.velocita;
      continue;
    }
    uniti.push_back(p);
  }
  for (Punto& p : uniti) {
    // Rows with ordine 2 keep the new-reference figure they were given; a lookup here would
    // overwrite it.
    if (p.ordine != 2) p.km = progressiva_di_linea(tratti, p.metri);
    if (p.codice == Codice::kInizio) p.nome = "SI COD Km " + testo_progressiva(p.km);
  }
  return uniti;
}

/// The code marks: "COD" where the stretch begins and on the first row of
/// each following page while it lasts, ":" on the rows inside it.
void segna_codice(std::vector<Punto>* punti, size_t per_pagina) {
  // Expects the points sorted and merged, since both the running state and the page test follow
  // row positions. |per_pagina| must be the page length used for printing, or the repeated "COD"
  // lands in mid-page.
  bool dentro = false;
  for (size_t i = 0; i < punti->size(); ++i) {
    Punto& p = (*punti)[i];
    if (p.codice == Codice::kInizio) {
      dentro = true;
    } else if (p.codice == Codice::kFine) {
      dentro = false;
    } else if (dentro) {
      // If the stretch begins on row 20 with 24 rows to a page, rows 21 to 23 get ":", row 24
      // opens the next page with "COD", and row 25 goes back to ":". The closing row keeps its own
      // mark.
      p.codice = i % per_pagina == 0 ? Codice::kInizio : Codice::kDentro;
    }
  }
}

constexpr size_t kRighePerPagina = 24;

// Gives the first or last named row among [da, a), for the page's "da:" and "a:" lines. Rows
// opening a new reference have no name and are passed over, and a range without names gives an
// empty string. The name need not be a station's: a speed change counts too.
std::string nome_di_pagina(const std::vector<Punto>& punti, size_t da, size_t a, bool primo) {
  if (primo) {
    for (size_t i = da; i < a; ++i)
      if (!punti[i].nome.empty()) return punti[i].nome;
  } else {
    // Counts down from one past the end and reads i - 1, because an unsigned index could never go
    // below zero to stop the loop.
    for (size_t i = a; i > da; --i)
      if (!punti[i - 1].nome.empty()) return punti[i - 1].nome;
  }
  return "";
}

void aggiungi(std::string* out, const std::string& riga) { *out += riga + "\n"; }

void intestazione_pagina(const DatiDocumenti& d, const std::string& titolo, const std::string& da,
                         const std::string& a, int32_t velocita_massima, std::string* out) {
  // In the train's own row of the station table, inizio_area holds the percentage shown in the
  // right-hand box, not a position.
  const std::string percentuale = std::to_string(d.tabella[kRigaTreno].inizio_area) + "%";
  aggiungi(out, "  " + ripeti('_', 19) + ripeti(' ', 47) + ripeti('_', 14));
  aggiungi(out, " |" + ripeti(' ', 19) + "|" + a_sinistra(titolo, 45, 20) + "|" + ripeti(' ', 14) + "|");
  // The name is cut to 22 so that the cell fills exactly: 19 blanks, 4 for "da: " and 22 make 45.
  // The "a: " line below has one blank more for its shorter label.
  aggiungi(out, " |" + a_sinistra("TRENO n. " + d.numero_treno, 19, 3) + "|" +
                    a_sinistra("da: " + tagliato(da, 22), 45, 19) + "|" +
                    centrato("V" + std::to_string(velocita_massima), 14) + "|");
  aggiungi(out, " |" + ripeti('_', 19) + "|" + a_sinistra("a: " + tagliato(a, 22), 45, 20) + "|" +
                    centrato(percentuale, 14) + "|");
  // The right-hand box closes one line lower than the others; the 67 blanks span the left border,
  // the 19-place box, its edge and the 45 places of the middle.
  aggiungi(out, ripeti(' ', 67) + "|" + ripeti('_', 14) + "|");
  // What the descriptions do not say, left for the author to fill in.
  const std::string bordo =
      "  " + ripeti('_', 19) + ripeti(' ', 16) + ripeti('_', 19) + ripeti(' ', 12) + ripeti('_', 14);
  aggiungi(out, bordo);
  aggiungi(out, " |  CLASSIFICAZIONE  |" + ripeti(' ', 14) + "|  MASSA BLOCCATA   |" + ripeti(' ', 10) + "|" +
                    centrato("LOCOMOTIVA", 14) + "|");
  aggiungi(out, " |" + centrato(".....", 19) + "|" + ripeti(' ', 14) + "|" + centrato("..... T", 19) + "|" +
                    ripeti(' ', 10) + "|" + centrato("(.....)", 14) + "|");
  aggiungi(out, " |" + ripeti('_', 19) + "|" + ripeti(' ', 14) + "|" + ripeti('_', 19) + "|" +
                    ripeti(' ', 10) + "|" + ripeti('_', 14) + "|");
  aggiungi(out, "");
  aggiungi(out, "  " + ripeti('_', 80));
  // These headings are spaced by hand to the widths in kLarghezzeScheda, so a change there has to
  // be made here as well.
  aggiungi(out, std::string(" | Vel.| Vel.|   Prog.  | Localit") + kA +
                    " di Servizio  |    Orario     |SRS |Simbol.|SRS |");
  aggiungi(out, " | Max.|Marc.|    Km    |                       |               | SX |       | DX |");
  aggiungi(out, regola_scheda());
}

void piede_pagina(std::string* out) {
  aggiungi(out, regola_scheda());
  // The 80 places are the eight columns, 73 in all, plus the 7 bars between them, so the notes box
  // lines up with the table above.
  aggiungi(out, " |" + ripeti(' ', 80) + "|");
  for (int i = 0; i < 4; ++i) aggiungi(out, " |" + ripeti(' ', 80) + "|");
  aggiungi(out, " |" + ripeti('_', 80) + "|");
}

// --- The slow-down order.

/// Widths of the order's six columns.
constexpr size_t kLarghezzeOrdine[] = {3, 28, 12, 10, 9, 12};
// The least number of rows, not a limit: a longer list makes the table longer.
constexpr size_t kRigheOrdine = 26;

std::string riga_vuota_ordine() {
  std::vector<std::string> celle;
  for (size_t l : kLarghezzeOrdine) celle.push_back(ripeti(' ', l));
  return riga_tabella(celle);
}

/// The stations a slow-down starting at |x| lies between: the last one
/// before it and the next one; one alone before the first or after the last,
/// or when the two do not fit the column.
std::string stazioni_del_rallentamento(const std::vector<StazioneDelTreno>& stazioni, int32_t x) {
  if (stazioni.empty()) return "";
  // Needs the stations in running order. One standing exactly at |x| counts as already passed:
  // with stations at 0, 5000 and 12000, an |x| of 5000 lies between the second and the third.
  size_t dopo = 0;
  while (dopo < stazioni.size() && stazioni[dopo].posizione <= x) ++dopo;
  if (dopo == 0) return stazioni[0].nome;
  if (dopo == stazioni.size()) return stazioni.back().nome;
  const std::string& prima = stazioni[dopo - 1].nome;
  const std::string coppia = prima + " - " + stazioni[dopo].nome;
  return coppia.size() <= kLarghezzeOrdine[1] ? coppia : prima;
}

/// The kilometre post after which the slow-down begins: the kilometre
/// passed last, in the direction the kilometres count.
int64_t cippo(const std::vector<TrattoChilometrico>& tratti, int32_t x) {
  const int64_t km = progressiva_di_linea(tratti, x);
  // The direction is found by looking 50 m ahead; an unchanged figure counts as rising.
  const bool crescente = progressiva_di_linea(tratti, int64_t{x} + 50) >= km;
  // Rounds down for negative figures too, where plain division would round towards zero: -500
  // gives -1.
  const int64_t interi = km >= 0 ? km / 1000 : -((-km + 999) / 1000);
  // At 12345 the post passed last is 12 when the figures rise and 13 when they fall. Exactly on a
  // post, such as 12000, it is 12 either way.
  return crescente || km % 1000 == 0 ? interi : interi + 1;
}

std::string prescrizioni(const RallentamentoDelTreno& r) {
  // Without a warning point (the first 1500 m) there is nothing for E to say.
  const bool a = r.f_tt != 0, e = r.x > 1500 && r.f_ta == 0;
  return a && e ? "A-E" : a ? "A" : e ? "E" : "---";
}

/// The fault or the end that makes a compile no ground for the documents.
std::string perche_no(const Scenario& s, const Esito& esito) {
  // An empty answer means the compile can be used. The error code is looked at last because a
  // compile that ends normally may still have recorded one.
  if (esito.tipo == Esito::kErrore) return esito.messaggio;
  if (esito.tipo == Esito::kNessunaCella) return "la compilazione non trova celle";
  if (esito.tipo == Esito::kGuasto) return esito.messaggio;
  if (s.codice_errore != 0) return "la compilazione registra l'errore " + std::to_string(s.codice_errore);
  return "";
}

}  // namespace

bool dati_dalle_descrizioni(const std::string& nome_scenario, const std::string& numero_treno,
                            const std::string& linea, const std::string& treno, DatiDocumenti* dati,
                            std::string* problema) {
  CompilazioneInMemoria compilazione(nome_scenario, numero_treno);
  Scenario& s = compilazione.s;
  s.rilascia_profilo = true;
  std::vector<RallentamentoDelTreno> rallentamenti;
  // The compile fills this vector through the pointer, so it must stay alive and in place until
  // compila returns; only afterwards is it moved into |dati|.
  s.rallentamenti_letti = &rallentamenti;
  const Esito esito = compilazione.compila(linea, treno, 0);  // the documents need no geometry
  *problema = perche_no(s, esito);
  // On failure |dati| is left untouched and |problema| holds the reason; on success |problema| is
  // empty.
  if (!problema->empty()) return false;
  dati->numero_treno = numero_treno;
  dati->tabella = s.tabella_stazioni;
  dati->riga_cartello = s.riga_cartello;
  dati->velocita.clear();
  // ultima() is an index, not a count, so it is included. Position in the vector has to match the
  // cell number, as the writers multiply it by 50 to get metres.
  for (int32_t i = 0; i <= s.celle.ultima(); ++i) dati->velocita.push_back(s.celle.at(i).velocita);
  dati->rallentamenti = std::move(rallentamenti);
  return true;
}

std::string scheda_treno_scritta(const DatiDocumenti& d) {
  std::vector<Punto> punti = punti_della_scheda(d);
  // Uses the same page length as the loop below, so the repeated marks fall on the first printed
  // row of a page.
  segna_codice(&punti, kRighePerPagina);
  int32_t velocita_massima = 0;
  for (uint8_t v : d.velocita) velocita_massima = std::max<int32_t>(velocita_massima, v * 5);
  // Rounds up, with at least one page: 24 rows fit on one, 25 need two, and none still gives a
  // blank sheet.
  const size_t pagine = std::max<size_t>(1, (punti.size() + kRighePerPagina - 1) / kRighePerPagina);
  std::string out = "\n\n";
  for (size_t pagina = 0; pagina < pagine; ++pagina) {
    const size_t da = pagina * kRighePerPagina;
    const size_t a = std::min(punti.size(), da + kRighePerPagina);
    if (pagina > 0) out += "\n\n\n" + ripeti('.', 81) + "\n\n\n";
    const std::string titolo = "SCHEDA  " + std::to_string(pagina + 1) + "/" + std::to_string(pagine);
    intestazione_pagina(d, titolo, nome_di_pagina(punti, da, a, true), nome_di_pagina(punti, da, a, false),
                        velocita_massima, &out);
    // Runs to the full page length even past the last point, filling with blank rows, so the pages
    // have equal height.
    for (size_t i = da; i < da + kRighePerPagina; ++i)
      aggiungi(&out, i < a ? riga_punto(punti[i]) : riga_vuota_scheda());
    piede_pagina(&out);
  }
  return out + "\n\n\n\n\n";
}

std::string ordine_scritto(const DatiDocumenti& d) {
  const std::vector<StazioneDelTreno> stazioni = stazioni_di(d);
  // The same length as the sheet uses, so a place gets the same kilometre figure in both
  // documents.
  const std::vector<TrattoChilometrico> tratti =
      tratti_chilometrici(d.tabella, static_cast<int64_t>(d.velocita.size()) * 50);
  // Sorted on a copy, since |d| is const. The printed numbers follow this order, not the one in
  // which the compile read them, and entries with equal x keep their reading order.
  std::vector<RallentamentoDelTreno> rall = d.rallentamenti;
  std::stable_sort(rall.begin(), rall.end(),
                   [](const RallentamentoDelTreno& a, const RallentamentoDelTreno& b) { return a.x < b.x; });
  std::string out;
  aggiungi(&out, "");
  aggiungi(&out, ripeti(' ', 32) + "Modulo M. 3");
  aggiungi(&out, ripeti(' ', 27) + "ORDINE DI RALLENTAMENTO");
  aggiungi(&out, " " + ripeti('_', 80));
  const std::string linea = stazioni.empty() ? "" : stazioni.front().nome + " - " + stazioni.back().nome;
  aggiungi(&out, "  Linea  " + linea);
  aggiungi(&out, "");
  aggiungi(&out, "  Si ordina al macchinista del treno " + d.numero_treno +
                     " di effettuare i seguenti rallentamenti");
  aggiungi(&out, "  " + ripeti('_', 79));
  aggiungi(&out, " |   |                            |Inizio dopo |          |         |            |");
  aggiungi(&out, std::string(" | N.|      FRA LE STAZIONI       | il cippo   | Velocit") + kA +
                     " |Lunghezza|Prescrizioni|");
  aggiungi(&out, " |   |   (o nelle Stazioni di)    |chilometrico|          |  metri  | specifiche |");
  std::vector<std::string> regola;
  for (size_t l : kLarghezzeOrdine) regola.push_back(ripeti('_', l));
  aggiungi(&out, riga_tabella(regola));
  // Three slow-downs print as rows 1 to 3 with 23 blank ones below; thirty print as thirty rows,
  // with no page break.
  for (size_t i = 0; i < std::max(kRigheOrdine, rall.size()); ++i) {
    if (i >= rall.size()) {
      aggiungi(&out, riga_vuota_ordine());
      continue;
    }
    const RallentamentoDelTreno& r = rall[i];
    aggiungi(&out,
             riga_tabella(
                 {centrato(std::to_string(i + 1), 3), centrato(stazioni_del_rallentamento(stazioni, r.x), 28),
                  centrato(std::to_string(cippo(tratti, r.x)), 12), centrato(std::to_string(r.v), 10),
                  centrato(std::to_string(r.l), 9), centrato(prescrizioni(r), 12)}));
  }
  aggiungi(&out, riga_tabella(regola));
  aggiungi(&out, "");
  aggiungi(&out, "              Prescrizioni specifiche");
  aggiungi(&out, " A - Da rispettare con tutto il treno (per i treni viaggiatori)");
  // B, C and D appear only in this legend, with dots to be filled in by hand; prescrizioni assigns
  // A and E alone.
  aggiungi(&out, " B - Interessa anche la stazione di .......");
  aggiungi(&out, " C - Da rispettare dalle ore ..... alle ore ..... di tutti");
  aggiungi(&out, "     i giorni esclusi i ........");
  aggiungi(&out, " D - Rallentamento N. ... e N. ...  sono contigui");
  aggiungi(&out, " E - Segnale di avviso non preceduto da tavole distanziometriche");
  return out;
}

namespace {

/// The UTF-8 text of the scenario folder from code page lines.
std::string in_utf8(const std::string& testo) { return codepage::ToUtf8(testo); }

}  // namespace

int scrivi_documenti(Disk& disco, const OpzioniDocumenti& o) {
  SorgentiScenario sorgenti;
  // Without an output folder of their own, the documents go beside the descriptions.
  const std::string uscita = o.uscita.empty() ? o.cartella : o.uscita;
  const std::string f_ordine = percorsi::unisci(uscita, "rallentamenti.txt");
  const std::string f_scheda = percorsi::unisci(uscita, "scheda_treno.txt");
  try {
    controlla_cartella_scenario(disco, o.cartella);
    const Identita identita =
        scenario_della_cartella(disco, o.cartella, {o.nome, o.treno}, ContenutoCercato::kDescrizioni);
    std::vector<Diagnostica> rifiutate;
    sorgenti = leggi_cartella_scenario(disco, o.cartella, &identita, true, &rifiutate);
    // Every refused line is reported before giving up, so the author sees them all in one run.
    if (!rifiutate.empty()) {
      for (const Diagnostica& r : rifiutate)
        std::fprintf(stderr, "%s:%d: %s\n", r.file.c_str(), r.riga, r.causa.c_str());
      return kEsitoDati;
    }
  } catch (const ProblemaCartella& p) {
    std::fprintf(stderr, "scenario-tool documenti: %s\n", p.what());
    return p.stato();
  }
  // The order matters: the first name is the line description and the second the train
  // description, as dati_dalle_descrizioni takes them.
  const std::vector<std::string> nomi = nomi_sorgenti(sorgenti.identita);
  DatiDocumenti dati;
  std::string problema;
  if (!dati_dalle_descrizioni(sorgenti.identita.nome_scenario, sorgenti.identita.numero_treno,
                              sorgenti.file.at(nomi[0]), sorgenti.file.at(nomi[1]), &dati, &problema)) {
    std::fprintf(stderr,
                 "scenario-tool documenti: %s: le descrizioni hanno errori (scenario-tool check %s "
                 "li elenca); non scrivo niente\n",
                 problema.c_str(), o.cartella.c_str());
    return 2;
  }
  // Both names are checked before the folder is made or anything is written, so one document
  // already there stops both. Anything of that name counts, not just a regular file.
  if (!o.forza) {
    for (const std::string& f : {f_ordine, f_scheda}) {
      if (disco.Kind(f) != Genere::kNiente) {
        std::fprintf(stderr,
                     "scenario-tool documenti: %s c'è già: non lo sostituisco (--forza per "
                     "sostituirlo); non scrivo niente\n",
                     f.c_str());
        return kEsitoEsiste;
      }
    }
  }
  try {
    disco.MakeFolder(uscita);
    controlla_cartella(disco, uscita);
  } catch (const ProblemaCartella& p) {
    std::fprintf(stderr, "scenario-tool documenti: %s\n", p.what());
    return p.stato();
  }
  const Esito esito = esegui([&] {
    // Held until the lambda ends, so one hold on the folder covers both replacements.
    const auto blocco = prendi_cartella(disco, uscita, "scenario-tool");
    disco.Replace(f_ordine, in_utf8(ordine_scritto(dati)));
    disco.Replace(f_scheda, in_utf8(scheda_treno_scritta(dati)));
  });
  if (esito.tipo != Esito::kScritto) {
    std::fprintf(stderr, "scenario-tool documenti: %s\n", esito.messaggio.c_str());
    return 1;
  }
  // Only the two paths go to standard output, while messages go to standard error, so a calling
  // script can read the paths directly.
  std::printf("%s\n%s\n", f_ordine.c_str(), f_scheda.c_str());
  return 0;
}
