/*
 * Computes the figures a drawing of the route needs from the station table, the cells and the
 * geometry. For line kilometres tratti_chilometrici runs first; progressiva_di_linea,
 * tacche_chilometriche and cambi_di_progressiva then read its stretches, which must stay in order
 * and touch end to start. For the profiles, tratti_campo and quote_cm turn cells into runs and
 * heights, per_cella spreads runs back over the cells, and decima reduces a series of values. The
 * plan goes from pianta_ruotata to livelli_pianta, which calls semplifica for each level.
 */
#include "percorso/dati_percorso.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/codepage.h"

// ---------------------------------------------------------------- line kilometres

namespace {

struct Gamma {
  int riga = 0;
  int64_t inizio = 0;
  int64_t fine = 0;  // as the line description gave it
};

std::vector<Gamma> gamme_usate(const TabellaStazioni& tabella) {
  std::vector<Gamma> gamme;
  for (int r = kRigaProgressivaTre; r <= kRigaProgressivaUno; ++r) {
    const VoceStazione& v = tabella[static_cast<size_t>(r)];
    if (v.inizio_area == 0 && v.fine_area == 0 && v.posizione_stazione == 0) continue;
    // The ordering adds 100 m to the end of a range whose flag is 1.
    const int64_t fine = int64_t{v.fine_area} - (v.posizione_stazione == 1 ? 100 : 0);
    gamme.push_back({r, v.inizio_area, fine});
  }
  // Must be stable: ranges with equal starts keep their row order, and the loop below keeps the
  // first of them.
  std::stable_sort(gamme.begin(), gamme.end(),
                   [](const Gamma& a, const Gamma& b) { return a.inizio < b.inizio; });
  // Of two ranges with the same start the lower row (the first after sorting
  // rows 81 to 83 in order) counts.
  std::vector<Gamma> uniche;
  for (const Gamma& g : gamme) {
    if (!uniche.empty() && uniche.back().inizio == g.inizio) continue;
    uniche.push_back(g);
  }
  return uniche;
}

}  // namespace

// With one range from 5000 counting down to 200000 and fine 12000, the result is 0 to 5000 as
// plain distance, then 5000 to 12000 with riferimento 200000. With no range it is a single stretch
// from 0 to fine.
std::vector<TrattoChilometrico> tratti_chilometrici(const TabellaStazioni& tabella, int64_t fine) {
  std::vector<TrattoChilometrico> tratti;
  const std::vector<Gamma> gamme = gamme_usate(tabella);
  int64_t da = 0;
  TrattoChilometrico corrente;  // the distance from the start
  for (const Gamma& g : gamme) {
    if (g.inizio >= fine) break;
    const int64_t inizio = std::max<int64_t>(g.inizio, 0);
    // A range starting at 0 or before still gets a first stretch from 0 to 0, so metre 0 keeps the
    // plain distance.
    if (inizio > da || tratti.empty()) {
      corrente.da = da;
      corrente.a = inizio;
      tratti.push_back(corrente);
    }
    da = inizio;
    corrente.decrescente = true;
    corrente.riferimento = g.fine;
    corrente.riga = g.riga;
  }
  corrente.da = da;
  corrente.a = fine;
  if (corrente.a > corrente.da || tratti.empty()) tratti.push_back(corrente);
  return tratti;
}

// The binary search needs the stretches in ascending order of a. In the example of
// tratti_chilometrici, metre 5000 gives 5000 and metre 5001 gives 200000 - 5001 = 194999.
int64_t progressiva_di_linea(const std::vector<TrattoChilometrico>& tratti, int64_t metri) {
  // The first stretch whose end reaches the metre: starts belong to the rule before.
  auto it = std::lower_bound(tratti.begin(), tratti.end(), metri,
                             [](const TrattoChilometrico& t, int64_t m) { return t.a < m; });
  if (it == tratti.end()) {
    if (tratti.empty()) return metri;
    --it;  // beyond the last stretch: its rule goes on
  }
  return it->decrescente ? it->riferimento - metri : metri;
}

namespace {

/// |n| / |d| rounded down and up, for a |d| > 0.
int64_t diviso_in_basso(int64_t n, int64_t d) { return n >= 0 ? n / d : -((-n + d - 1) / d); }
// Rounding up is rounding the negated value down: 7 by 2 becomes -diviso_in_basso(-7, 2) = -(-4) =
// 4.
int64_t diviso_in_alto(int64_t n, int64_t d) { return -diviso_in_basso(-n, d); }

}  // namespace

std::vector<Tacca> tacche_chilometriche(const std::vector<TrattoChilometrico>& tratti, int64_t da, int64_t a,
                                        int64_t passo) {
  std::vector<Tacca> out;
  for (size_t i = 0; i < tratti.size(); ++i) {
    const TrattoChilometrico& t = tratti[i];
    const int64_t m0 = std::max(t.da, da), m1 = std::min(t.a, a);
    if (m1 < m0) continue;
    // A stretch that counts down shows its lowest kilometre at its far end, so m1 gives the first
    // multiple and m0 the last. For 5000 to 12000 with riferimento 200000 and passo 1000, k runs
    // from 188 to 195. passo must be above 0.
    const int64_t k0 = diviso_in_alto(t.decrescente ? t.riferimento - m1 : m0, passo);
    const int64_t k1 = diviso_in_basso(t.decrescente ? t.riferimento - m0 : m1, passo);
    for (int64_t k = k0; k <= k1; ++k) {
      const int64_t valore = k * passo;
      const int64_t m = t.decrescente ? t.riferimento - valore : valore;
      // There k = 195 falls on metre 5000, the stretch's start, and is dropped. Rising k means
      // falling metres in such a stretch.
      if (m > t.da || (i == 0 && m >= t.da)) out.push_back({m, valore});
    }
  }
  return out;
}

std::vector<double> passi_tondi() {
  std::vector<double> passi = {0.1, 0.2, 0.5};
  int64_t base = 1;
  for (int k = 0; k < 18; ++k, base *= 10) {
    for (int64_t f : {1, 2, 5}) passi.push_back(static_cast<double>(base * f));
  }
  return passi;
}

int64_t passo_tondo(double minimo) {
  for (double passo : passi_tondi()) {
    // Skips 0.1, 0.2 and 0.5, which the cast would turn into 0: a minimo of 0.3 gives 1, and 120
    // gives 200.
    if (passo >= 1 && passo >= minimo) return static_cast<int64_t>(passo);
  }
  return 1000000000000000000;
}

std::vector<CambioProgressiva> cambi_di_progressiva(const std::vector<TrattoChilometrico>& tratti) {
  std::vector<CambioProgressiva> cambi;
  for (size_t i = 1; i < tratti.size(); ++i) {
    const TrattoChilometrico& prima = tratti[i - 1];
    const TrattoChilometrico& dopo = tratti[i];
    const int64_t m = dopo.da;
    cambi.push_back({m, prima.decrescente ? prima.riferimento - m : m,
                     dopo.decrescente ? dopo.riferimento - m : m, dopo.riga});
  }
  return cambi;
}

std::string testo_progressiva(int64_t metri) {
  const int64_t assoluti = metri < 0 ? -metri : metri;
  std::string cifre = std::to_string(assoluti % 1000);
  cifre.insert(0, 3 - cifre.size(), '0');
  // The sign is written apart because -600 / 1000 is 0 and would lose it.
  return (metri < 0 ? "-" : "") + std::to_string(assoluti / 1000) + "." + cifre;
}

// ---------------------------------------------------------------- along the route

int64_t ultima_cella_con_valori(const std::vector<Cella>& celle) {
  return std::max<int64_t>(0, static_cast<int64_t>(celle.size()) - 4);
}

int32_t valore_campo(const Cella& c, Campo campo) {
  switch (campo) {
    case Campo::kGalleria:
      return c.galleria;
    case Campo::kVelocita:
      return c.velocita;
    // The stored gradient has 100 added; it is returned with it, while quote_cm takes it off.
    case Campo::kPendenza:
      return c.pendenza;
    case Campo::kAderenza:
      return c.aderenza;
  }
  return 0;
}

std::vector<Tratto> tratti_campo(const std::vector<Cella>& celle, Campo campo, int64_t ultima) {
  std::vector<Tratto> out;
  const int64_t fine = std::min<int64_t>(ultima + 1, static_cast<int64_t>(celle.size()));
  for (int64_t i = 0; i < fine; ++i) {
    const int32_t v = valore_campo(celle[static_cast<size_t>(i)], campo);
    if (!out.empty() && out.back().valore == v) {
      out.back().a = i + 1;
    } else {
      out.push_back({i, i + 1, v});
    }
  }
  return out;
}

std::vector<int64_t> quote_cm(const std::vector<Cella>& celle, int64_t ultima) {
  const int64_t fine = std::min<int64_t>(ultima + 1, static_cast<int64_t>(celle.size()));
  std::vector<int64_t> quote(1, 0);
  quote.reserve(static_cast<size_t>(std::max<int64_t>(fine, 0)) + 1);
  for (int64_t i = 0; i < fine; ++i) {
    // A stored 108 is 8 per mille, so the cell rises 8 x 5 = 40 cm.
    const int64_t per_mille = int64_t{celle[static_cast<size_t>(i)].pendenza} - 100;
    quote.push_back(quote.back() + per_mille * 5);
  }
  return quote;
}

// ---------------------------------------------------------------- levels of detail

std::vector<LivelloDecimato> decima(const std::vector<int64_t>& valori) {
  std::vector<LivelloDecimato> livelli;
  if (valori.size() < 2) return livelli;
  const std::vector<int64_t>* minimi = &valori;
  const std::vector<int64_t>* massimi = &valori;
  int64_t passo = 1;
  while (minimi->size() > 1) {
    LivelloDecimato l;
    passo *= 2;
    l.passo = passo;
    const size_t n = (minimi->size() + 1) / 2;
    l.minimi.resize(n);
    l.massimi.resize(n);
    for (size_t j = 0; j < n; ++j) {
      // With an odd count the last value is paired with itself: 5 values give levels of 3, 2 and 1
      // groups.
      const size_t a = 2 * j, b = std::min(2 * j + 1, minimi->size() - 1);
      l.minimi[j] = std::min((*minimi)[a], (*minimi)[b]);
      l.massimi[j] = std::max((*massimi)[a], (*massimi)[b]);
    }
    livelli.push_back(std::move(l));
    // Taken again after each push_back, which may move the levels and leave the older pointers
    // dangling.
    minimi = &livelli.back().minimi;
    massimi = &livelli.back().massimi;
  }
  return livelli;
}

std::vector<int64_t> per_cella(const std::vector<Tratto>& tratti, int64_t celle) {
  std::vector<int64_t> valori(static_cast<size_t>(std::max<int64_t>(celle, 0)), 0);
  for (const Tratto& t : tratti) {
    for (int64_t i = std::max<int64_t>(t.da, 0); i < t.a && i < celle; ++i)
      valori[static_cast<size_t>(i)] = t.valore;
  }
  return valori;
}

Pianta pianta_ruotata(const Geometria& g, int64_t lunghezza) {
  Pianta p;
  // Stops at the first metre lacking x or y, so values after a gap are not used; if metre 0 lacks
  // one, the plan is empty.
  while (p.ultimo + 1 <= g.ultimo_metro() && g.x[static_cast<size_t>(p.ultimo + 1)].tipo != 0 &&
         g.y[static_cast<size_t>(p.ultimo + 1)].tipo != 0)
    ++p.ultimo;
  if (p.ultimo < 0) return p;
  p.fine_percorso = static_cast<int32_t>(std::clamp<int64_t>(lunghezza, 0, p.ultimo));
  const size_t f = static_cast<size_t>(p.fine_percorso);
  const double dx = g.x[f].valore - g.x[0].valore, dy = g.y[f].valore - g.y[0].valore;
  p.angolo = std::hypot(dx, dy) < 1 ? 0 : std::atan2(dy, dx);
  // Turns by -angolo about the file's origin: with the start at (0, 0) and the end at (0, 100),
  // angolo is a quarter turn and the end lands on u 100, v 0.
  const double cs = std::cos(-p.angolo), sn = std::sin(-p.angolo);
  p.punti.resize(static_cast<size_t>(p.ultimo) + 1);
  for (int32_t m = 0; m <= p.ultimo; ++m) {
    const double x = g.x[static_cast<size_t>(m)].valore, y = g.y[static_cast<size_t>(m)].valore;
    p.punti[static_cast<size_t>(m)] = {m, x * cs - y * sn, x * sn + y * cs};
  }
  return p;
}

namespace {

/// The distance of |p| from the segment |a| |b|.
double distanza_dal_segmento(const PuntoPianta& p, const PuntoPianta& a, const PuntoPianta& b) {
  const double du = b.u - a.u, dv = b.v - a.v;
  const double l2 = du * du + dv * dv;
  // t places the nearest point between a and b, and is 0 when the two coincide. The clamp keeps it
  // on the segment: for a (0, 0), b (10, 0) and p (13, 4), t goes from 1.3 to 1 and the distance
  // is 5.
  double t = l2 > 0 ? ((p.u - a.u) * du + (p.v - a.v) * dv) / l2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.u - (a.u + t * du), p.v - (a.v + t * dv));
}

}  // namespace

std::vector<PuntoPianta> semplifica(const std::vector<PuntoPianta>& punti, double tolleranza) {
  if (punti.size() <= 2) return punti;
  std::vector<bool> tenuti(punti.size(), false);
  tenuti.front() = tenuti.back() = true;
  // Douglas-Peucker with an explicit stack: a long route must not recurse
  // a million deep.
  std::vector<std::pair<size_t, size_t>> da_fare = {{0, punti.size() - 1}};
  while (!da_fare.empty()) {
    const auto [a, b] = da_fare.back();
    da_fare.pop_back();
    // Stays below a tolerance of 0 or more, so a pair with no point between is not split.
    double peggiore = -1;
    size_t dove = a;
    for (size_t i = a + 1; i < b; ++i) {
      const double d = distanza_dal_segmento(punti[i], punti[a], punti[b]);
      if (d > peggiore) {
        peggiore = d;
        dove = i;
      }
    }
    // A point exactly at the tolerance is dropped. dove lies strictly between a and b, so both
    // halves are shorter and the loop ends.
    if (peggiore > tolleranza) {
      tenuti[dove] = true;
      da_fare.push_back({a, dove});
      da_fare.push_back({dove, b});
    }
  }
  std::vector<PuntoPianta> out;
  for (size_t i = 0; i < punti.size(); ++i)
    if (tenuti[i]) out.push_back(punti[i]);
  return out;
}

constexpr int kLivelliMassimi = 64;

std::vector<LivelloPianta> livelli_pianta(const std::vector<PuntoPianta>& punti, double prima,
                                          size_t punti_minimi) {
  std::vector<LivelloPianta> livelli;
  if (punti.empty()) return livelli;
  double tolleranza = prima;
  const std::vector<PuntoPianta>* sorgente = &punti;
  // Each level at most a quarter as fine as the one before: a few dozen
  // levels take any plan of a route to its two ends.
  for (int k = 0; k < kLivelliMassimi; ++k) {
    LivelloPianta l;
    l.tolleranza = tolleranza;
    l.punti = semplifica(*sorgente, tolleranza);
    livelli.push_back(std::move(l));
    // semplifica always keeps both ends, so a limit below 2 could not be met.
    if (livelli.back().punti.size() <= std::max<size_t>(punti_minimi, 2)) break;
    // Read by semplifica before the next push_back can move it. As each level starts from the
    // last, deviations add up: with prima 1 the third level may stray 1 + 4 + 16 = 21 m from the
    // full plan.
    sorgente = &livelli.back().punti;
    tolleranza *= 4;
  }
  return livelli;
}

// ---------------------------------------------------------------- stations

std::vector<StazioneVista> stazioni_della_tabella(const TabellaStazioni& tabella) {
  std::vector<StazioneVista> out;
  for (size_t r = kPrimaStazione; r <= kPrimoCartello; ++r) {
    const VoceStazione& v = tabella[r];
    // These are the numbers that numeri_a_zero in src/output/significato_righe.cpp tests through
    // membri_riga; a member added to one belongs in the other, or the two disagree on what a
    // station is.
    const bool numeri = v.categoria || v.inizio_area || v.fine_area || v.posizione_stazione || v.orario ||
                        v.valore_4 || v.valore_5 || v.valore_7 || v.valore_8 || v.valore_9 || v.valore_10 ||
                        v.valore_11 || v.valore_12 || v.valore_13 || v.prolunga_fine;
    if (!numeri) continue;
    out.push_back({r, v.posizione_stazione, v.inizio_area, v.fine_area, v.categoria, v.orario,
                   codepage::ToUtf8(v.testo)});
  }
  return out;
}

std::vector<size_t> ordine_dei_nomi(const std::vector<StazioneVista>& stazioni) {
  // Lower groups go first. The two ends are tested before the rest, so their time and category do
  // not matter. Of four stations where 1 has categoria 30 and 2 has categoria 10, both without a
  // time, 2 comes before 1.
  auto gruppo = [&](size_t i) {
    if (i == 0 || i + 1 == stazioni.size()) return 0;
    if (stazioni[i].orario != 0) return 1;
    return stazioni[i].fermata() ? 2 : 3;
  };
  std::vector<size_t> ordine(stazioni.size());
  for (size_t i = 0; i < ordine.size(); ++i) ordine[i] = i;
  std::stable_sort(ordine.begin(), ordine.end(), [&](size_t a, size_t b) {
    if (gruppo(a) != gruppo(b)) return gruppo(a) < gruppo(b);
    const int64_t la = stazioni[a].fine - stazioni[a].inizio, lb = stazioni[b].fine - stazioni[b].inizio;
    // Holds in group 0 too: the last station precedes the first when its area is longer. Full ties
    // keep the order of stazioni through the stable sort.
    if (la != lb) return la > lb;
    return stazioni[a].posizione < stazioni[b].posizione;
  });
  return ordine;
}
