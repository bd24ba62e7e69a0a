/*
 * Reads the slow-down order into rows, pairs them with the slow-downs of the train description and
 * reports the differences. confronta_ordine drives the work: leggi_ordine finds and reads the
 * table, stazioni_nominate looks up the names, abbina makes the pairs and confronta_coppia writes
 * the warnings of a pair. A fault in the layout ends the work before the comparison and is then
 * the sole warning. The pairs are indexes into a copy of the slow-downs sorted by start, so the
 * sort must come before abbina. differenze and confronta_coppia test the same four fields and must
 * change together.
 */
#include "documenti/ordine_rallentamenti.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <string_view>

#include "compiler/lettore_campi.h"
#include "compiler/righe_testo.h"
#include "documenti/nomi.h"
#include "documenti/testo_documento.h"
#include "platform/codepage.h"

using documento::blank;
using documento::caselle;
using documento::cifra;
using documento::Forma;
using documento::forma_mancante;
using documento::inizia_con;
using documento::non_stazione;
using documento::Pezzo;
using documento::Raccolta;
using documento::riga_di_regola;
using documento::senza_blank;
using documento::spogliato;

namespace {

/// A plain whole number of at most nine digits.
bool leggi_intero(std::string_view t, int32_t* valore) {
  // Nine digits reach at most 999999999, which fits in an int32_t, so the sum below cannot
  // overflow. An empty text, a sign or a decimal point is refused, and |valore| is then left
  // untouched.
  if (t.empty() || t.size() > 9) return false;
  int32_t v = 0;
  for (char c : t) {
    if (!cifra(c)) return false;
    v = v * 10 + (c - '0');
  }
  *valore = v;
  return true;
}

/// One filled row of the order's table.
struct RigaOrdine {
  // Counted from 1, as the warnings show it.
  int riga = 0;
  Pezzo numero;
  std::vector<Pezzo> stazioni;  // one or two names
  // Lets stesso_nome accept a cut name, but for the last name of the cell alone, since only that
  // one can run into the column's edge.
  bool troncato = false;        // the last name fills its column
  Pezzo stazioni_cella;
  int32_t velocita = 0;
  Pezzo velocita_testo;
  int32_t lunghezza = 0;
  Pezzo lunghezza_testo;
  bool a = false, e = false;
  Pezzo prescrizioni;
};

// When |forma| is not valid the rows may be incomplete, so the caller must test it before using
// the rest.
struct Ordine {
  Forma forma;
  std::vector<RigaOrdine> righe;
  int riga_fine = 1;  // the first empty row after the filled ones, or the closing rule
};

/// The order's columns: number, stations, kilometre post, speed, length,
/// prescriptions.
constexpr size_t kColonneOrdine = 6;
// The values are indexes into the cells of a line, so their order must follow the columns of the
// document from left to right.
enum ColonnaOrdine : size_t { kNumero, kStazioni, kCippo, kVelocita, kLunghezza, kPrescrizioni };

/// "---" for none, else letters joined by "-" ("A-E").
bool leggi_prescrizioni(std::string_view t, bool* a, bool* e) {
  *a = *e = false;
  // An empty text also ends here, because nothing in it differs from a dash: a blank cell counts
  // as no prescriptions.
  if (t.find_first_not_of('-') == std::string_view::npos) return true;
  size_t inizio = 0;
  for (;;) {
    const size_t meno = t.find('-', inizio);
    // Blanks around a letter are dropped, so "A - E" reads like "A-E". In "A--E" the middle piece
    // is empty and the text is refused.
    const std::string_view lettera = senza_blank(
        t.substr(inizio, meno == std::string_view::npos ? std::string_view::npos : meno - inizio));
    if (lettera.size() != 1) return false;
    const char c = static_cast<char>(codepage::Lower(static_cast<unsigned char>(lettera[0])));
    // Other letters are accepted too but leave no trace in the row, since the description has a
    // counterpart for A and E alone.
    if (c < 'a' || c > 'z') return false;
    *a = *a || c == 'a';
    *e = *e || c == 'e';
    if (meno == std::string_view::npos) return true;
    inizio = meno + 1;
  }
}

/// The names of the stations cell: one, or two joined by " - ".
std::vector<Pezzo> nomi_di_stazioni(const Pezzo& cella) {
  std::vector<Pezzo> out;
  const std::string_view t = cella.testo;
  size_t inizio = 0;
  for (;;) {
    // The blanks are part of the separator, so a name such as "VALSECCA-PIAGGE" stays whole.
    const size_t trattino = t.find(" - ", inizio);
    const size_t fine = trattino == std::string_view::npos ? t.size() : trattino;
    // The column moves along with the start of the piece, so that a warning about the second name
    // points at that name and not at the cell.
    const Pezzo nome = spogliato({t.substr(inizio, fine - inizio), cella.colonna + static_cast<int>(inizio)});
    // A blank cell therefore gives no names, and luogo_concorde then has nothing to object to.
    if (!nome.testo.empty()) out.push_back(nome);
    if (trattino == std::string_view::npos) return out;
    inizio = trattino + 3;
  }
}

bool leggi_riga_ordine(const std::vector<Pezzo>& celle, int riga, RigaOrdine* r, Forma* forma) {
  r->riga = riga;
  r->numero = spogliato(celle[kNumero]);
  // An empty number cell still needs a column, because the warnings about the whole row are placed
  // at its number.
  if (r->numero.testo.empty()) r->numero.colonna = celle[kNumero].colonna;
  r->stazioni_cella = spogliato(celle[kStazioni]);
  r->stazioni = nomi_di_stazioni(celle[kStazioni]);
  // Tested on the cell before its blanks are stripped: a last character that is not blank means
  // the text reaches the edge and may have been cut.
  r->troncato = !celle[kStazioni].testo.empty() && !blank(celle[kStazioni].testo.back());
  r->velocita_testo = spogliato(celle[kVelocita]);
  r->lunghezza_testo = spogliato(celle[kLunghezza]);
  r->prescrizioni = spogliato(celle[kPrescrizioni]);
  // The first value that cannot be read decides the layout fault and the rest of the row is not
  // examined. The fault points at the start of the cell, a place that exists even when the cell is
  // blank.
  if (!leggi_intero(r->velocita_testo.testo, &r->velocita)) {
    *forma = {false, riga, celle[kVelocita].colonna,
              testo_mostrato(r->velocita_testo.testo) + " non è una velocità in km/h"};
    return false;
  }
  if (!leggi_intero(r->lunghezza_testo.testo, &r->lunghezza)) {
    *forma = {false, riga, celle[kLunghezza].colonna,
              testo_mostrato(r->lunghezza_testo.testo) + " non è una lunghezza in metri"};
    return false;
  }
  if (!leggi_prescrizioni(r->prescrizioni.testo, &r->a, &r->e)) {
    *forma = {
        false, riga, celle[kPrescrizioni].colonna,
        testo_mostrato(r->prescrizioni.testo) + " non sono prescrizioni (lettere unite da \"-\", o \"---\")"};
    return false;
  }
  return true;
}

// Must be asked before leggi_riga_ordine, which would refuse an empty row for its missing speed.
bool vuota(const std::vector<Pezzo>& celle) {
  return std::all_of(celle.begin(), celle.end(), [](const Pezzo& c) { return senza_blank(c.testo).empty(); });
}

// Goes through the lines once, in three stages sharing the index |i|: find the heading, skip to
// the rule under it, read rows up to the closing rule. Text before the heading and after the
// closing rule is ignored.
Ordine leggi_ordine(const std::vector<std::string>& righe) {
  Ordine o;
  // Takes an index from 0 and stores a line from 1.
  auto fuori_forma = [&o](size_t indice, int colonna, std::string causa) {
    o.forma = {false, static_cast<int>(indice) + 1, colonna, std::move(causa)};
    return o;
  };
  size_t i = 0;
  for (; i < righe.size(); ++i) {
    const std::vector<Pezzo> celle = caselle(righe[i]);
    if (celle.size() == kColonneOrdine &&
        inizia_con(codepage::Lower(senza_blank(celle[kVelocita].testo)), "velocit"))
      break;
  }
  if (i >= righe.size()) return fuori_forma(0, 1, "nessuna tabella con la colonna \"Velocità\"");
  const size_t testa = i;
  for (++i;; ++i) {
    if (i >= righe.size()) return fuori_forma(testa, 1, "la tabella non ha la riga sotto l'intestazione");
    const std::vector<Pezzo> celle = caselle(righe[i]);
    if (celle.size() != kColonneOrdine)
      return fuori_forma(i, 1, "una riga dell'intestazione senza le 6 colonne della tabella");
    if (riga_di_regola(celle)) break;
  }
  int prima_vuota = 0;
  for (++i;; ++i) {
    // Reported at the heading, since the end of the text has no row to point at.
    if (i >= righe.size()) return fuori_forma(testa, 1, "la tabella di questa intestazione non si chiude");
    const std::vector<Pezzo> celle = caselle(righe[i]);
    if (celle.size() != kColonneOrdine) return fuori_forma(i, 1, "una riga della tabella senza le 6 colonne");
    if (riga_di_regola(celle)) break;
    if (vuota(celle)) {
      // Remembers the first row of a run of empty ones; 0 means that no run is open.
      if (prima_vuota == 0) prima_vuota = static_cast<int>(i) + 1;
      continue;
    }
    // A filled row after empty ones closes the run, so only empty rows at the end of the table
    // count for |riga_fine|.
    prima_vuota = 0;
    RigaOrdine r;
    if (!leggi_riga_ordine(celle, static_cast<int>(i) + 1, &r, &o.forma)) return o;
    o.righe.push_back(r);
  }
  // With rows 13 and 14 filled, 15 and 16 empty and the rule on 17, this gives 15; without empty
  // rows it gives the rule's own line.
  o.riga_fine = prima_vuota != 0 ? prima_vuota : static_cast<int>(i) + 1;
  return o;
}

bool a_attesa(const RallentamentoDelTreno& r) { return r.f_tt != 0; }
/// Without a warning point (the first 1500 m) there is nothing for E to say.
bool e_confrontabile(const RallentamentoDelTreno& r) { return r.x > 1500; }
bool e_attesa(const RallentamentoDelTreno& r) { return r.f_ta == 0; }

std::string prescrizioni_attese(const RallentamentoDelTreno& r) {
  // Leaves E out where it cannot be compared, so the warning does not ask for it: a start at 1000
  // m with f_tt 1 and f_ta 0 gives "A".
  const bool a = a_attesa(r), e = e_confrontabile(r) && e_attesa(r);
  return a && e ? "A-E" : a ? "A" : e ? "E" : "---";
}

bool prescrizioni_concordi(const RigaOrdine& riga, const RallentamentoDelTreno& r) {
  // Within the first 1500 m an E is accepted whether written or not; A is compared everywhere.
  return riga.a == a_attesa(r) && (!e_confrontabile(r) || riga.e == e_attesa(r));
}

/// The stations of the description each name of |riga| stands for.
std::vector<std::vector<size_t>> stazioni_nominate(const RigaOrdine& riga,
                                                   const std::vector<StazioneDelTreno>& stazioni) {
  std::vector<std::vector<size_t>> out;
  for (size_t n = 0; n < riga.stazioni.size(); ++n) {
    const bool ultima = n + 1 == riga.stazioni.size();
    // Holds more than one index when several stations answer to the name; luogo_concorde is
    // content if one of them fits.
    std::vector<size_t> trovate;
    for (size_t i = 0; i < stazioni.size(); ++i)
      if (stesso_nome(riga.stazioni[n].testo, stazioni[i].nome, ultima && riga.troncato))
        trovate.push_back(i);
    out.push_back(trovate);
  }
  return out;
}

/// Whether the slow-down starting at |x| lies where the row's stations say:
/// between the two, or by the one (not past the stations on either side).
/// Unknown (true) when a name is no station or there are more than two.
bool luogo_concorde(const std::vector<std::vector<size_t>>& nominate,
                    const std::vector<StazioneDelTreno>& stazioni, int32_t x) {
  // An unknown name has a warning of its own from confronta_ordine, so it must not cause a second
  // one about the place.
  for (const std::vector<size_t>& trovate : nominate)
    if (trovate.empty()) return true;
  if (nominate.size() == 1) {
    for (size_t i : nominate[0]) {
      // Relies on the stations being in order of position. The limits are 64 bits wide so that
      // they lie beyond every int32_t start at both ends of the line. For CASE SPARSE the
      // neighbours are at 1000 and 9000 m, and a start at 3000 m fits.
      const int64_t prima = i > 0 ? stazioni[i - 1].posizione : INT64_MIN;
      const int64_t dopo = i + 1 < stazioni.size() ? stazioni[i + 1].posizione : INT64_MAX;
      if (prima < x && x < dopo) return true;
    }
    return false;
  }
  if (nominate.size() != 2) return true;
  for (size_t i : nominate[0]) {
    for (size_t k : nominate[1]) {
      const int32_t a = stazioni[i].posizione, b = stazioni[k].posizione;
      // The two names may come in either order, and a start exactly at a station counts as between
      // them.
      if (std::min(a, b) <= x && x <= std::max(a, b)) return true;
    }
  }
  return false;
}

/// A row of the order with what the description says of its stations.
struct RigaConfrontata {
  // Points into Ordine::righe, so that vector must outlive this row and must not grow meanwhile.
  const RigaOrdine* riga;
  std::vector<std::vector<size_t>> nominate;
};

int differenze(const RigaConfrontata& c, const RallentamentoDelTreno& r,
               const std::vector<StazioneDelTreno>& stazioni) {
  // Each comparison adds 0 or 1, giving 0 for full agreement and 4 for none. A row with 60 km/h
  // for a slow-down of 70 and the rest equal gives 1. An unknown station counts as agreeing on the
  // place.
  return (c.riga->velocita != r.v) + (c.riga->lunghezza != r.l) + !prescrizioni_concordi(*c.riga, r) +
         !luogo_concorde(c.nominate, stazioni, r.x);
}

/// A slow-down named by its start, speed and length.
std::string rallentamento_detto(const RallentamentoDelTreno& r) {
  return "il rallentamento a " + std::to_string(r.x) + " m (" + std::to_string(r.v) + " km/h, " +
         std::to_string(r.l) + " m)";
}

void confronta_coppia(const RigaConfrontata& c, const RallentamentoDelTreno& r,
                      const std::vector<StazioneDelTreno>& stazioni, Raccolta* avvisi) {
  const RigaOrdine& riga = *c.riga;
  const std::string inizio = "per il rallentamento che inizia a " + std::to_string(r.x) + " m ";
  // The tests are independent, so a pair gives as many warnings as differenze counted, each at the
  // column of its own value.
  if (riga.velocita != r.v)
    avvisi->aggiungi(riga.riga, riga.velocita_testo.colonna,
                     "velocità " + std::to_string(riga.velocita) + " km/h: " + inizio +
                         "la descrizione del treno dà " + std::to_string(r.v) + " km/h");
  if (riga.lunghezza != r.l)
    avvisi->aggiungi(riga.riga, riga.lunghezza_testo.colonna,
                     "lunghezza " + std::to_string(riga.lunghezza) + " m: " + inizio +
                         "la descrizione del treno dà " + std::to_string(r.l) + " m");
  if (!prescrizioni_concordi(riga, r))
    avvisi->aggiungi(riga.riga, riga.prescrizioni.colonna,
                     "prescrizioni " + testo_mostrato(riga.prescrizioni.testo) + ": " + inizio +
                         "la descrizione del treno dà f_tt " + std::to_string(r.f_tt) + " e f_ta " +
                         std::to_string(r.f_ta) + ", cioè " + testo_mostrato(prescrizioni_attese(r)));
  if (!luogo_concorde(c.nominate, stazioni, r.x))
    avvisi->aggiungi(riga.riga, riga.stazioni_cella.colonna,
                     "il rallentamento che inizia a " + std::to_string(r.x) + " m non sta " +
                         (c.nominate.size() == 1 ? "presso " : "tra ") +
                         testo_mostrato(riga.stazioni_cella.testo));
}

/// Above this many row-and-slow-down pairs the rows are paired in order.
constexpr size_t kCoppieMassime = size_t{1} << 20;

/// Pairs the order's rows with the description's slow-downs: first those
/// that agree in every field, then those that disagree in one, two, three;
/// a row and a slow-down that agree in nothing are no pair. |abbinato[i]|
/// is the slow-down of row i, or -1.
std::vector<int> abbina(const std::vector<RigaConfrontata>& righe,
                        const std::vector<RallentamentoDelTreno>& rall,
                        const std::vector<StazioneDelTreno>& stazioni) {
  const size_t n = righe.size(), m = rall.size();
  std::vector<int> abbinato(n, -1);
  // Bounds the table of differences built below, whose size is the product of the two counts: 1024
  // rows by 1024 slow-downs still fit. Beyond that, rows in excess of the slow-downs keep -1.
  if (n * m > kCoppieMassime) {
    for (size_t i = 0; i < n && i < m; ++i) abbinato[i] = static_cast<int>(i);
    return abbinato;
  }
  std::vector<std::vector<int>> diff(n, std::vector<int>(m, 0));
  for (size_t i = 0; i < n; ++i)
    for (size_t k = 0; k < m; ++k) diff[i][k] = differenze(righe[i], rall[k], stazioni);
  std::vector<bool> preso(m, false);
  constexpr int kCampi = 4;
  // Closest pairs go first, so a row with one wrong value cannot take the slow-down that another
  // row matches fully. The bound leaves out 4, a disagreement in everything.
  for (int d = 0; d < kCampi; ++d) {
    for (size_t i = 0; i < n; ++i) {
      // The loop ends as soon as the row has a partner, which also skips rows paired in an earlier
      // round. On equal differences the first free slow-down wins, that is the one with the lowest
      // start.
      for (size_t k = 0; k < m && abbinato[i] < 0; ++k) {
        if (preso[k] || diff[i][k] != d) continue;
        abbinato[i] = static_cast<int>(k);
        preso[k] = true;
      }
    }
  }
  return abbinato;
}

}  // namespace

std::vector<Diagnostica> confronta_ordine(const TrenoDescritto& treno, const std::string& testo,
                                          const std::string& file) {
  const std::vector<std::string> righe = righe_di(testo);
  Raccolta avvisi(righe, file);
  const Ordine o = leggi_ordine(righe);
  if (!o.forma.valida) {
    avvisi.aggiungi(o.forma.riga, o.forma.colonna, forma_mancante("un ordine di rallentamento", o.forma));
    return avvisi.prendi();
  }
  std::vector<RigaConfrontata> confrontate;
  for (const RigaOrdine& r : o.righe) {
    // An entry is added for each row in turn, so index i means the same row here and in
    // |abbinato|.
    RigaConfrontata c{&r, stazioni_nominate(r, treno.stazioni)};
    for (size_t n = 0; n < c.nominate.size(); ++n)
      if (c.nominate[n].empty())
        avvisi.aggiungi(r.riga, r.stazioni[n].colonna, non_stazione(r.stazioni[n].testo));
    confrontate.push_back(std::move(c));
  }
  std::vector<RallentamentoDelTreno> rall = treno.rallentamenti;
  // Sorted by start so that the index of a slow-down tells its place along the line, which the
  // search for missing ones uses below. The stable sort keeps the description's order for equal
  // starts.
  std::stable_sort(rall.begin(), rall.end(),
                   [](const RallentamentoDelTreno& a, const RallentamentoDelTreno& b) { return a.x < b.x; });
  const std::vector<int> abbinato = abbina(confrontate, rall, treno.stazioni);
  // The reverse view of the pairs: what is still false after the loop is a slow-down the order
  // does not mention.
  std::vector<bool> abbinati(rall.size(), false);
  for (size_t i = 0; i < confrontate.size(); ++i) {
    const RigaOrdine& r = *confrontate[i].riga;
    if (abbinato[i] >= 0) {
      abbinati[static_cast<size_t>(abbinato[i])] = true;
      confronta_coppia(confrontate[i], rall[static_cast<size_t>(abbinato[i])], treno.stazioni, &avvisi);
    } else {
      avvisi.aggiungi(r.riga, r.numero.colonna,
                      "il rallentamento di questa riga (" + std::to_string(r.velocita) + " km/h, " +
                          std::to_string(r.lunghezza) + " m) non è nella descrizione del treno");
    }
  }
  for (size_t k = 0; k < rall.size(); ++k) {
    if (abbinati[k]) continue;
    // Before the first row of a later slow-down; else after the last row.
    int riga = o.riga_fine, colonna = 1;
    for (size_t i = 0; i < confrontate.size(); ++i) {
      // If the order lacks the slow-down at 3000 m, k is 0 and the row for the one at 11000 m has
      // index 1, so the warning goes to that row. If the one at 11000 m is lacking, no row has a
      // higher index and the warning stays at |riga_fine|.
      if (abbinato[i] > static_cast<int>(k)) {
        riga = confrontate[i].riga->riga;
        colonna = confrontate[i].riga->numero.colonna;
        break;
      }
    }
    avvisi.aggiungi(riga, colonna,
                    "manca " + rallentamento_detto(rall[k]) + " della descrizione del treno: andrebbe " +
                        (riga == o.riga_fine ? "qui" : "prima di questa riga"));
  }
  return avvisi.prendi();
}
