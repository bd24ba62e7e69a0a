#include "documenti/scheda_treno.h"

#include <cstddef>
#include <string_view>

#include "compiler/lettore_campi.h"
#include "compiler/righe_testo.h"
#include "documenti/nomi.h"
#include "documenti/testo_documento.h"
#include "platform/codepage.h"
#include "util/formato.h"

using documento::blank;
using documento::caselle;
using documento::cifra;
using documento::Forma;
using documento::forma_mancante;
using documento::non_stazione;
using documento::parole;
using documento::Pezzo;
using documento::Raccolta;
using documento::riga_di_regola;
using documento::senza_blank;
using documento::spogliato;

namespace {

constexpr unsigned char kMezzo = 0xBD;  // "½" in the code page

/// Reads "h.mm" or "hh.mm" (":" also), "½" after the minutes for 30 s.
bool leggi_orario(std::string_view t, int32_t* secondi) {
  size_t i = 0;
  int32_t ore = 0;
  for (; i < t.size() && i < 2 && cifra(t[i]); ++i) ore = ore * 10 + (t[i] - '0');
  if (i == 0 || i >= t.size() || (t[i] != '.' && t[i] != ':')) return false;
  ++i;
  if (i + 2 > t.size() || !cifra(t[i]) || !cifra(t[i + 1])) return false;
  const int32_t minuti = (t[i] - '0') * 10 + (t[i + 1] - '0');
  i += 2;
  if (minuti > 59) return false;
  int32_t mezzo = 0;
  if (i < t.size() && static_cast<unsigned char>(t[i]) == kMezzo) {
    mezzo = 30;
    ++i;
  }
  if (i != t.size()) return false;
  *secondi = (ore * 60 + minuti) * 60 + mezzo;
  return true;
}

struct Orario {
  bool presente = false;
  int32_t secondi = 0;
  Pezzo pezzo;
};

/// One row of a sheet's timetable.
struct RigaScheda {
  int riga = 0;
  Pezzo nome;             // without the blanks around it
  bool troncato = false;  // the name fills its column to the last place
  bool stazione = false;  // the layout marks it as a point with a time
  Orario arrivo, partenza, unico;
};

struct Scheda {
  Forma forma;
  std::vector<RigaScheda> righe;
  int riga_fine = 1;  // the rule that closes the last table
};

/// The sheet's columns: speeds, kilometre, name, times, three marks.
constexpr size_t kColonneScheda = 8;
constexpr size_t kNomeScheda = 3;
constexpr size_t kOrariScheda = 4;

bool leggi_orari(const Pezzo& cella, RigaScheda* r, Forma* forma) {
  const std::vector<Pezzo> orari = parole(cella);
  for (size_t k = 0; k < orari.size(); ++k) {
    if (k == 2) {
      *forma = {false, r->riga, orari[k].colonna, "più di due orari in una riga"};
      return false;
    }
    int32_t secondi = 0;
    if (!leggi_orario(orari[k].testo, &secondi)) {
      *forma = {false, r->riga, orari[k].colonna,
                testo_mostrato(orari[k].testo) + " non è un orario (ore.minuti, ½ per la mezza)"};
      return false;
    }
    // Two times: arrival and departure. One: an arrival at the column's
    // start, a departure at its end, a time of its own in between.
    const int inizio = orari[k].colonna - cella.colonna;
    const int fine = inizio + static_cast<int>(orari[k].testo.size());
    Orario* posto = &r->unico;
    if (orari.size() == 2)
      posto = k == 0 ? &r->arrivo : &r->partenza;
    else if (inizio == 0)
      posto = &r->arrivo;
    else if (fine == static_cast<int>(cella.testo.size()))
      posto = &r->partenza;
    *posto = {true, secondi, orari[k]};
  }
  return true;
}

bool leggi_riga_scheda(const std::vector<Pezzo>& celle, int riga, RigaScheda* r, Forma* forma) {
  r->riga = riga;
  const Pezzo& nome = celle[kNomeScheda];
  r->nome = spogliato(nome);
  const int rientro = r->nome.colonna - nome.colonna;
  r->troncato = !r->nome.testo.empty() && !blank(nome.testo.back());
  if (!leggi_orari(celle[kOrariScheda], r, forma)) return false;
  const bool orario = r->arrivo.presente || r->partenza.presente || r->unico.presente;
  r->stazione = !r->nome.testo.empty() && (rientro >= 3 || orario);
  return true;
}

Scheda leggi_scheda(const std::vector<std::string>& righe) {
  Scheda s;
  auto fuori_forma = [&s](size_t indice, int colonna, std::string causa) {
    s.forma = {false, static_cast<int>(indice) + 1, colonna, std::move(causa)};
    return s;
  };
  bool tabella = false;
  for (size_t i = 0; i < righe.size(); ++i) {
    std::vector<Pezzo> celle = caselle(righe[i]);
    if (celle.size() != kColonneScheda || codepage::Lower(senza_blank(celle[kOrariScheda].testo)) != "orario")
      continue;
    tabella = true;
    const size_t testa = i;
    // The heading lines, down to the rule under them.
    for (++i;; ++i) {
      if (i >= righe.size()) return fuori_forma(testa, 1, "la tabella non ha la riga sotto l'intestazione");
      celle = caselle(righe[i]);
      if (celle.size() != kColonneScheda)
        return fuori_forma(i, 1, "una riga dell'intestazione senza le 8 colonne della tabella");
      if (riga_di_regola(celle)) break;
    }
    // The rows, down to the rule that closes the table.
    for (++i;; ++i) {
      if (i >= righe.size()) return fuori_forma(testa, 1, "la tabella di questa intestazione non si chiude");
      celle = caselle(righe[i]);
      if (celle.size() != kColonneScheda)
        return fuori_forma(i, 1, "una riga della tabella senza le 8 colonne");
      if (riga_di_regola(celle)) break;
      RigaScheda r;
      if (!leggi_riga_scheda(celle, static_cast<int>(i) + 1, &r, &s.forma)) return s;
      s.righe.push_back(r);
    }
    s.riga_fine = static_cast<int>(i) + 1;
  }
  if (!tabella) return fuori_forma(0, 1, "nessuna tabella con la colonna \"Orario\"");
  return s;
}

/// The station of |stazioni| that |nome| stands for: the first from
/// |da| on (a page repeats the last point of the one before), else the
/// first before it; -1 for none.
int trova_stazione(const std::vector<StazioneDelTreno>& stazioni, std::string_view nome, bool troncato,
                   size_t da) {
  for (size_t i = da; i < stazioni.size(); ++i)
    if (stesso_nome(nome, stazioni[i].nome, troncato)) return static_cast<int>(i);
  for (size_t i = 0; i < da && i < stazioni.size(); ++i)
    if (stesso_nome(nome, stazioni[i].nome, troncato)) return static_cast<int>(i);
  return -1;
}

/// |secondi| as the sheet prints it: "hh.mm", with "½" for a half minute
/// where |mezzo| (a departure has five characters and drops it).
std::string stampato(int32_t secondi, bool mezzo) {
  if (secondi < 0) return ora(secondi);
  std::string t = formatta("%02d.%02d", secondi / 3600, secondi / 60 % 60);
  if (mezzo && secondi % 60 >= 30) t += static_cast<char>(kMezzo);
  return t;
}

void confronta_orari(const StazioneDelTreno& stazione, const RigaScheda& r, Raccolta* avvisi) {
  const std::string nome = testo_mostrato(r.nome.testo);
  if (stazione.orario == 0) {
    // A time of its own is a passing time, which the description does not
    // carry; an arrival or departure makes the station a stop.
    const Orario* fermata = r.partenza.presente ? &r.partenza : r.arrivo.presente ? &r.arrivo : nullptr;
    if (fermata != nullptr)
      avvisi->aggiungi(r.riga, fermata->pezzo.colonna,
                       nome + ": la scheda dà un orario di " +
                           (fermata == &r.partenza ? "partenza " : "arrivo ") +
                           testo_mostrato(fermata->pezzo.testo) + ", la descrizione del treno nessun orario");
    return;
  }
  // The description's time is the departure; at the last point the arrival.
  const Orario* mostrato = r.partenza.presente ? &r.partenza
                           : r.unico.presente  ? &r.unico
                           : r.arrivo.presente ? &r.arrivo
                                               : nullptr;
  if (mostrato == nullptr) {
    avvisi->aggiungi(
        r.riga, r.nome.colonna,
        nome + " è senza orario sulla scheda; la descrizione del treno dà " + ora(stazione.orario));
  } else if (!orario_concorde(mostrato->secondi, stazione.orario)) {
    avvisi->aggiungi(r.riga, mostrato->pezzo.colonna,
                     nome + ": la scheda dà " + testo_mostrato(mostrato->pezzo.testo) +
                         ", la descrizione del treno " + ora(stazione.orario) + " (sulla scheda " +
                         testo_mostrato(stampato(stazione.orario, mostrato != &r.partenza)) + ")");
  }
}

}  // namespace

bool orario_concorde(int32_t stampato, int32_t descritto) {
  return descritto >= 0 && (stampato == descritto - descritto % 60 || stampato == descritto - descritto % 30);
}

std::vector<Diagnostica> confronta_scheda(const TrenoDescritto& treno, const std::string& testo,
                                          const std::string& file) {
  const std::vector<std::string> righe = righe_di(testo);
  Raccolta avvisi(righe, file);
  const Scheda s = leggi_scheda(righe);
  if (!s.forma.valida) {
    avvisi.aggiungi(s.forma.riga, s.forma.colonna, forma_mancante("una scheda treno", s.forma));
    return avvisi.prendi();
  }
  std::vector<int> abbinata(s.righe.size(), -1);
  std::vector<bool> vista(treno.stazioni.size(), false);
  size_t cursore = 0;
  for (size_t k = 0; k < s.righe.size(); ++k) {
    const RigaScheda& r = s.righe[k];
    if (!r.stazione) continue;
    const int i = trova_stazione(treno.stazioni, r.nome.testo, r.troncato, cursore);
    if (i < 0) {
      avvisi.aggiungi(r.riga, r.nome.colonna, non_stazione(r.nome.testo));
      continue;
    }
    abbinata[k] = i;
    vista[static_cast<size_t>(i)] = true;
    cursore = static_cast<size_t>(i);
    confronta_orari(treno.stazioni[static_cast<size_t>(i)], r, &avvisi);
  }
  for (size_t i = 0; i < treno.stazioni.size(); ++i) {
    const StazioneDelTreno& stazione = treno.stazioni[i];
    if (stazione.orario == 0 || vista[i]) continue;
    // Before the first row of a later station; else before the table's end.
    int riga = s.riga_fine, colonna = 1;
    for (size_t k = 0; k < s.righe.size(); ++k) {
      if (abbinata[k] > static_cast<int>(i)) {
        riga = s.righe[k].riga;
        colonna = s.righe[k].nome.colonna;
        break;
      }
    }
    avvisi.aggiungi(riga, colonna,
                    "manca la stazione " + testo_mostrato(stazione.nome) + " della descrizione del " +
                        "treno, con orario " + ora(stazione.orario) + ": andrebbe prima di questa riga");
  }
  return avvisi.prendi();
}
