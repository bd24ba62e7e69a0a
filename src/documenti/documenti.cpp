#include "documenti/documenti.h"

#include <algorithm>
#include <climits>
#include <cstddef>

#include "compiler/lettore_campi.h"
#include "model/avvisi.h"
#include "platform/codepage.h"
#include "util/formato.h"
#include "util/failure.h"

namespace {

constexpr unsigned char kMezzo = 0xBD;  // "½" in the code page

bool blank(char c) { return c == ' ' || c == '\t'; }
bool cifra(char c) { return c >= '0' && c <= '9'; }

std::string_view senza_blank(std::string_view t) {
  while (!t.empty() && blank(t.front())) t.remove_prefix(1);
  while (!t.empty() && blank(t.back())) t.remove_suffix(1);
  return t;
}

/// A piece of a document line: its text and the column (from 1) where it
/// starts.
struct Pezzo {
  std::string_view testo;
  int colonna = 0;
};

/// The blank-separated words of |pezzo|, with their columns.
std::vector<Pezzo> parole(const Pezzo& pezzo) {
  std::vector<Pezzo> out;
  const std::string_view t = pezzo.testo;
  size_t i = 0;
  while (i < t.size()) {
    while (i < t.size() && blank(t[i])) ++i;
    const size_t inizio = i;
    while (i < t.size() && !blank(t[i])) ++i;
    if (i > inizio)
      out.push_back({t.substr(inizio, i - inizio), pezzo.colonna + static_cast<int>(inizio)});
  }
  return out;
}

/// |pezzo| without the blanks around it, its column moved to the first
/// character left.
Pezzo spogliato(const Pezzo& pezzo) {
  const std::string_view t = pezzo.testo;
  size_t inizio = 0;
  while (inizio < t.size() && blank(t[inizio])) ++inizio;
  return {senza_blank(t.substr(inizio)), pezzo.colonna + static_cast<int>(inizio)};
}

/// The cells of |riga| when it is a table line: blanks, "|", then cells each
/// closed by "|", and nothing but blanks after the last; none otherwise.
std::vector<Pezzo> caselle(std::string_view riga) {
  std::vector<Pezzo> out;
  size_t i = 0;
  while (i < riga.size() && blank(riga[i])) ++i;
  if (i >= riga.size() || riga[i] != '|') return out;
  size_t inizio = i + 1;
  for (size_t k = inizio; k < riga.size(); ++k) {
    if (riga[k] != '|') continue;
    out.push_back({riga.substr(inizio, k - inizio), static_cast<int>(inizio) + 1});
    inizio = k + 1;
  }
  if (!senza_blank(riga.substr(inizio)).empty()) out.clear();
  return out;
}

/// A rule line of a table: every cell made of "_" only.
bool riga_di_regola(const std::vector<Pezzo>& celle) {
  if (celle.empty()) return false;
  for (const Pezzo& c : celle)
    if (c.testo.empty() || c.testo.find_first_not_of('_') != std::string_view::npos) return false;
  return true;
}

bool inizia_con(std::string_view t, std::string_view inizio) {
  return t.size() >= inizio.size() && t.compare(0, inizio.size(), inizio) == 0;
}

bool finisce_con(std::string_view t, std::string_view fine) {
  return t.size() >= fine.size() && t.compare(t.size() - fine.size(), fine.size(), fine) == 0;
}

/// The words of |t| in lower case.
std::vector<std::string> parole_minuscole(std::string_view t) {
  std::vector<std::string> out;
  for (const Pezzo& p : parole({t, 1})) out.push_back(codepage::Lower(p.testo));
  return out;
}

/// |corta| is |lunga| shortened with one dot: a beginning of it, ".", an
/// ending of it, together shorter than the word.
bool abbreviata(std::string_view corta, std::string_view lunga) {
  const size_t punto = corta.find('.');
  if (punto == std::string_view::npos || corta.find('.', punto + 1) != std::string_view::npos)
    return false;
  const std::string_view prima = corta.substr(0, punto), dopo = corta.substr(punto + 1);
  return !prima.empty() && prima.size() + dopo.size() < lunga.size() && inizia_con(lunga, prima) &&
         finisce_con(lunga, dopo);
}

bool stessa_parola(std::string_view a, std::string_view b) {
  return a == b || abbreviata(a, b) || abbreviata(b, a);
}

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

/// A plain whole number of at most nine digits.
bool leggi_intero(std::string_view t, int32_t* valore) {
  if (t.empty() || t.size() > 9) return false;
  int32_t v = 0;
  for (char c : t) {
    if (!cifra(c)) return false;
    v = v * 10 + (c - '0');
  }
  *valore = v;
  return true;
}

/// Where a document leaves its layout, if it does.
struct Forma {
  bool valida = true;
  int riga = 1;
  int colonna = 1;
  std::string causa;  // in Italian
};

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
    if (celle.size() != kColonneScheda ||
        codepage::Lower(senza_blank(celle[kOrariScheda].testo)) != "orario")
      continue;
    tabella = true;
    const size_t testa = i;
    // The heading lines, down to the rule under them.
    for (++i;; ++i) {
      if (i >= righe.size())
        return fuori_forma(testa, 1, "la tabella non ha la riga sotto l'intestazione");
      celle = caselle(righe[i]);
      if (celle.size() != kColonneScheda)
        return fuori_forma(i, 1, "una riga dell'intestazione senza le 8 colonne della tabella");
      if (riga_di_regola(celle)) break;
    }
    // The rows, down to the rule that closes the table.
    for (++i;; ++i) {
      if (i >= righe.size())
        return fuori_forma(testa, 1, "la tabella di questa intestazione non si chiude");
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

/// One filled row of the order's table.
struct RigaOrdine {
  int riga = 0;
  Pezzo numero;
  std::vector<Pezzo> stazioni;  // one or two names
  bool troncato = false;        // the last name fills its column
  Pezzo stazioni_cella;
  int32_t velocita = 0;
  Pezzo velocita_testo;
  int32_t lunghezza = 0;
  Pezzo lunghezza_testo;
  bool a = false, e = false;
  Pezzo prescrizioni;
};

struct Ordine {
  Forma forma;
  std::vector<RigaOrdine> righe;
  int riga_fine = 1;  // the first empty row after the filled ones, or the closing rule
};

/// The order's columns: number, stations, kilometre post, speed, length,
/// prescriptions.
constexpr size_t kColonneOrdine = 6;
enum ColonnaOrdine : size_t { kNumero, kStazioni, kCippo, kVelocita, kLunghezza, kPrescrizioni };

/// "---" for none, else letters joined by "-" ("A-E").
bool leggi_prescrizioni(std::string_view t, bool* a, bool* e) {
  *a = *e = false;
  if (t.find_first_not_of('-') == std::string_view::npos) return true;
  size_t inizio = 0;
  for (;;) {
    const size_t meno = t.find('-', inizio);
    const std::string_view lettera = senza_blank(
        t.substr(inizio, meno == std::string_view::npos ? std::string_view::npos : meno - inizio));
    if (lettera.size() != 1) return false;
    const char c = static_cast<char>(codepage::Lower(static_cast<unsigned char>(lettera[0])));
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
    const size_t trattino = t.find(" - ", inizio);
    const size_t fine = trattino == std::string_view::npos ? t.size() : trattino;
    const Pezzo nome =
        spogliato({t.substr(inizio, fine - inizio), cella.colonna + static_cast<int>(inizio)});
    if (!nome.testo.empty()) out.push_back(nome);
    if (trattino == std::string_view::npos) return out;
    inizio = trattino + 3;
  }
}

bool leggi_riga_ordine(const std::vector<Pezzo>& celle, int riga, RigaOrdine* r, Forma* forma) {
  r->riga = riga;
  r->numero = spogliato(celle[kNumero]);
  if (r->numero.testo.empty()) r->numero.colonna = celle[kNumero].colonna;
  r->stazioni_cella = spogliato(celle[kStazioni]);
  r->stazioni = nomi_di_stazioni(celle[kStazioni]);
  r->troncato = !celle[kStazioni].testo.empty() && !blank(celle[kStazioni].testo.back());
  r->velocita_testo = spogliato(celle[kVelocita]);
  r->lunghezza_testo = spogliato(celle[kLunghezza]);
  r->prescrizioni = spogliato(celle[kPrescrizioni]);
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
    *forma = {false, riga, celle[kPrescrizioni].colonna,
              testo_mostrato(r->prescrizioni.testo) +
                  " non sono prescrizioni (lettere unite da \"-\", o \"---\")"};
    return false;
  }
  return true;
}

bool vuota(const std::vector<Pezzo>& celle) {
  return std::all_of(celle.begin(), celle.end(),
                     [](const Pezzo& c) { return senza_blank(c.testo).empty(); });
}

Ordine leggi_ordine(const std::vector<std::string>& righe) {
  Ordine o;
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
    if (i >= righe.size())
      return fuori_forma(testa, 1, "la tabella non ha la riga sotto l'intestazione");
    const std::vector<Pezzo> celle = caselle(righe[i]);
    if (celle.size() != kColonneOrdine)
      return fuori_forma(i, 1, "una riga dell'intestazione senza le 6 colonne della tabella");
    if (riga_di_regola(celle)) break;
  }
  int prima_vuota = 0;
  for (++i;; ++i) {
    if (i >= righe.size())
      return fuori_forma(testa, 1, "la tabella di questa intestazione non si chiude");
    const std::vector<Pezzo> celle = caselle(righe[i]);
    if (celle.size() != kColonneOrdine)
      return fuori_forma(i, 1, "una riga della tabella senza le 6 colonne");
    if (riga_di_regola(celle)) break;
    if (vuota(celle)) {
      if (prima_vuota == 0) prima_vuota = static_cast<int>(i) + 1;
      continue;
    }
    prima_vuota = 0;
    RigaOrdine r;
    if (!leggi_riga_ordine(celle, static_cast<int>(i) + 1, &r, &o.forma)) return o;
    o.righe.push_back(r);
  }
  o.riga_fine = prima_vuota != 0 ? prima_vuota : static_cast<int>(i) + 1;
  return o;
}

/// Collects the warnings of one document.
class Raccolta {
 public:
  Raccolta(const std::vector<std::string>& righe, const std::string& file)
      : righe_(righe), file_(file) {}

  void aggiungi(int riga, int colonna, std::string messaggio) {
    Diagnostica p;
    p.id = avviso::kDocumentoDiscorde;
    p.file = file_;
    p.riga = riga;
    p.colonna = colonna;
    p.causa = std::move(messaggio);
    if (riga >= 1 && static_cast<size_t>(riga) <= righe_.size()) p.testo_riga = righe_[riga - 1];
    problemi_.push_back(std::move(p));
  }

  std::vector<Diagnostica> prendi() { return std::move(problemi_); }

 private:
  const std::vector<std::string>& righe_;
  const std::string& file_;
  std::vector<Diagnostica> problemi_;
};

/// The station of |stazioni| that |nome| stands for: the first from
/// |da| on (a page repeats the last point of the one before), else the
/// first before it; -1 for none.
int trova_stazione(const std::vector<StazioneDelTreno>& stazioni, std::string_view nome,
                   bool troncato, size_t da) {
  for (size_t i = da; i < stazioni.size(); ++i)
    if (stesso_nome(nome, stazioni[i].nome, troncato)) return static_cast<int>(i);
  for (size_t i = 0; i < da && i < stazioni.size(); ++i)
    if (stesso_nome(nome, stazioni[i].nome, troncato)) return static_cast<int>(i);
  return -1;
}

std::string non_stazione(std::string_view nome) {
  return testo_mostrato(nome) + " non è una stazione della descrizione del treno";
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
    const Orario* fermata = r.partenza.presente ? &r.partenza
                            : r.arrivo.presente ? &r.arrivo
                                                : nullptr;
    if (fermata != nullptr)
      avvisi->aggiungi(r.riga, fermata->pezzo.colonna,
                       nome + ": la scheda dà un orario di " +
                           (fermata == &r.partenza ? "partenza " : "arrivo ") +
                           testo_mostrato(fermata->pezzo.testo) +
                           ", la descrizione del treno nessun orario");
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

std::string forma_mancante(const char* documento, const Forma& forma) {
  return std::string("non ha la forma di ") + documento + " (" + forma.causa +
         "): non è confrontato con la descrizione del treno";
}

// --- The slow-down order.

bool a_attesa(const RallentamentoDelTreno& r) { return r.f_tt != 0; }
/// Without a warning point (the first 1500 m) there is nothing for E to say.
bool e_confrontabile(const RallentamentoDelTreno& r) { return r.x > 1500; }
bool e_attesa(const RallentamentoDelTreno& r) { return r.f_ta == 0; }

std::string prescrizioni_attese(const RallentamentoDelTreno& r) {
  const bool a = a_attesa(r), e = e_confrontabile(r) && e_attesa(r);
  return a && e ? "A-E" : a ? "A" : e ? "E" : "---";
}

bool prescrizioni_concordi(const RigaOrdine& riga, const RallentamentoDelTreno& r) {
  return riga.a == a_attesa(r) && (!e_confrontabile(r) || riga.e == e_attesa(r));
}

/// The stations of the description each name of |riga| stands for.
std::vector<std::vector<size_t>> stazioni_nominate(const RigaOrdine& riga,
                                                   const std::vector<StazioneDelTreno>& stazioni) {
  std::vector<std::vector<size_t>> out;
  for (size_t n = 0; n < riga.stazioni.size(); ++n) {
    const bool ultima = n + 1 == riga.stazioni.size();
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
  for (const std::vector<size_t>& trovate : nominate)
    if (trovate.empty()) return true;
  if (nominate.size() == 1) {
    for (size_t i : nominate[0]) {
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
      if (std::min(a, b) <= x && x <= std::max(a, b)) return true;
    }
  }
  return false;
}

/// A row of the order with what the description says of its stations.
struct RigaConfrontata {
  const RigaOrdine* riga;
  std::vector<std::vector<size_t>> nominate;
};

int differenze(const RigaConfrontata& c, const RallentamentoDelTreno& r,
               const std::vector<StazioneDelTreno>& stazioni) {
  return (c.riga->velocita != r.v) + (c.riga->lunghezza != r.l) +
         !prescrizioni_concordi(*c.riga, r) + !luogo_concorde(c.nominate, stazioni, r.x);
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
                         std::to_string(r.f_ta) + ", cioè " +
                         testo_mostrato(prescrizioni_attese(r)));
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
  if (n * m > kCoppieMassime) {
    for (size_t i = 0; i < n && i < m; ++i) abbinato[i] = static_cast<int>(i);
    return abbinato;
  }
  std::vector<std::vector<int>> diff(n, std::vector<int>(m, 0));
  for (size_t i = 0; i < n; ++i)
    for (size_t k = 0; k < m; ++k) diff[i][k] = differenze(righe[i], rall[k], stazioni);
  std::vector<bool> preso(m, false);
  constexpr int kCampi = 4;
  for (int d = 0; d < kCampi; ++d) {
    for (size_t i = 0; i < n; ++i) {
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

std::string riga_numero(const std::string& testo, int numero) {
  size_t inizio = 0;
  for (int r = 1; inizio < testo.size(); ++r) {
    size_t fine = inizio;
    while (fine < testo.size() && testo[fine] != '\r' && testo[fine] != '\n') ++fine;
    if (r == numero) return testo.substr(inizio, fine - inizio);
    inizio = fine + 1;
    if (fine < testo.size() && testo[fine] == '\r' && inizio < testo.size() && testo[inizio] == '\n')
      ++inizio;
  }
  return "";
}

std::vector<std::string> righe_di(const std::string& testo) {
  std::vector<std::string> righe;
  size_t inizio = 0;
  while (inizio < testo.size()) {
    size_t fine = testo.find_first_of("\r\n", inizio);
    if (fine == std::string::npos) fine = testo.size();
    righe.push_back(testo.substr(inizio, fine - inizio));
    inizio = fine + 1;
    if (fine < testo.size() && testo[fine] == '\r' && inizio < testo.size() &&
        testo[inizio] == '\n')
      ++inizio;
  }
  return righe;
}

std::vector<StazioneDelTreno> stazioni_della_tabella(const TabellaStazioni& tabella,
                                                     int32_t riga_cartello) {
  std::vector<StazioneDelTreno> out;
  for (int32_t r = kPrimaStazione; r < riga_cartello && r < kPrimoCartello; ++r) {
    const VoceStazione& v = tabella[static_cast<size_t>(r)];
    if (v.testo.empty() && v.categoria == 0 && v.posizione_stazione == 0 && v.orario == 0 &&
        v.inizio_area == 0 && v.fine_area == 0)
      break;
    out.push_back({v.testo, v.posizione_stazione, v.orario});
  }
  return out;
}

std::vector<RallentamentoDelTreno> rallentamenti_del_treno(const std::string& treno) {
  // Where each line begins, as the field reader counts lines.
  std::vector<size_t> inizi;
  for (size_t inizio = 0; inizio < treno.size();) {
    inizi.push_back(inizio);
    size_t fine = inizio;
    while (fine < treno.size() && treno[fine] != '\r' && treno[fine] != '\n') ++fine;
    if (fine == treno.size()) break;
    inizio = fine + 1;
    if (treno[fine] == '\r' && inizio < treno.size() && treno[inizio] == '\n') ++inizio;
  }
  inizi.push_back(treno.size());
  // A record has seven fields: a few lines hold it even when it is spread.
  constexpr size_t kRigheRecord = 8;
  std::vector<RallentamentoDelTreno> out;
  bool generale = false;
  for (size_t n = 0; n + 1 < inizi.size(); ++n) {
    const std::string_view riga(treno.data() + inizi[n], inizi[n + 1] - inizi[n]);
    if (!generale) {
      generale = contiene_ci(riga, "[generale]");
      continue;
    }
    const size_t fine = inizi[std::min(n + kRigheRecord, inizi.size() - 1)];
    LettoreCampi campi(treno.substr(inizi[n], fine - inizi[n]));
    try {
      std::string parola = campi.testo();
      for (int volta = 0; volta < 2 && contiene(parola, "-"); ++volta) parola = campi.testo();
      // A keyword on a later line is that line's own.
      if (campi.riga() != 1 || !contiene_ci(parola, "rallentamento")) continue;
      RallentamentoDelTreno r;
      r.x = campi.intero32("x");
      r.v = campi.intero32("v");
      r.l = campi.intero32("l");
      r.f_tt = campi.intero32("f_tt");
      r.f_ta = campi.intero32("f_ta");
      out.push_back(r);
    } catch (const ReadFailure&) {
    }
  }
  return out;
}

bool stesso_nome(std::string_view scritto, std::string_view descritto, bool troncato) {
  const std::vector<std::string> a = parole_minuscole(scritto), b = parole_minuscole(descritto);
  if (a.empty() || a.size() > b.size() || (a.size() < b.size() && !troncato)) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (stessa_parola(a[i], b[i])) continue;
    if (troncato && i + 1 == a.size() && inizia_con(b[i], a[i])) continue;
    return false;
  }
  return true;
}

bool orario_concorde(int32_t stampato, int32_t descritto) {
  return descritto >= 0 &&
         (stampato == descritto - descritto % 60 || stampato == descritto - descritto % 30);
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
                    "manca la stazione " + testo_mostrato(stazione.nome) +
                        " della descrizione del " + "treno, con orario " + ora(stazione.orario) +
                        ": andrebbe prima di questa riga");
  }
  return avvisi.prendi();
}

std::vector<Diagnostica> confronta_ordine(const TrenoDescritto& treno, const std::string& testo,
                                       const std::string& file) {
  const std::vector<std::string> righe = righe_di(testo);
  Raccolta avvisi(righe, file);
  const Ordine o = leggi_ordine(righe);
  if (!o.forma.valida) {
    avvisi.aggiungi(o.forma.riga, o.forma.colonna,
                    forma_mancante("un ordine di rallentamento", o.forma));
    return avvisi.prendi();
  }
  std::vector<RigaConfrontata> confrontate;
  for (const RigaOrdine& r : o.righe) {
    RigaConfrontata c{&r, stazioni_nominate(r, treno.stazioni)};
    for (size_t n = 0; n < c.nominate.size(); ++n)
      if (c.nominate[n].empty())
        avvisi.aggiungi(r.riga, r.stazioni[n].colonna, non_stazione(r.stazioni[n].testo));
    confrontate.push_back(std::move(c));
  }
  std::vector<RallentamentoDelTreno> rall = treno.rallentamenti;
  std::stable_sort(
      rall.begin(), rall.end(),
      [](const RallentamentoDelTreno& a, const RallentamentoDelTreno& b) { return a.x < b.x; });
  const std::vector<int> abbinato = abbina(confrontate, rall, treno.stazioni);
  std::vector<bool> abbinati(rall.size(), false);
  for (size_t i = 0; i < confrontate.size(); ++i) {
    const RigaOrdine& r = *confrontate[i].riga;
    if (abbinato[i] >= 0) {
      abbinati[static_cast<size_t>(abbinato[i])] = true;
      confronta_coppia(confrontate[i], rall[static_cast<size_t>(abbinato[i])], treno.stazioni,
                       &avvisi);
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
      if (abbinato[i] > static_cast<int>(k)) {
        riga = confrontate[i].riga->riga;
        colonna = confrontate[i].riga->numero.colonna;
        break;
      }
    }
    avvisi.aggiungi(riga, colonna,
                    "manca " + rallentamento_detto(rall[k]) +
                        " della descrizione del treno: andrebbe " +
                        (riga == o.riga_fine ? "qui" : "prima di questa riga"));
  }
  return avvisi.prendi();
}
