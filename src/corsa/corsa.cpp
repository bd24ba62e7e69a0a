#include "corsa/corsa.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "util/arithmetic.h"

namespace {

constexpr double kKmh = 3.6;  // km/h in one m/s

/// The cells that carry values: the readers fill them up to cell N - 3.
int64_t celle_con_valori(const std::vector<Cella>& celle) {
  return std::max<int64_t>(0, static_cast<int64_t>(celle.size()) - 3);
}

std::vector<RallentamentoCorsa> rallentamenti_delle_celle(const std::vector<Cella>& celle) {
  std::vector<RallentamentoCorsa> out;
  const int64_t n = static_cast<int64_t>(celle.size());
  for (int64_t s = 0; s < n; ++s) {
    if (celle[s].evento != kInizioRallentamento) continue;
    int64_t e = s + 1;
    while (e < n && celle[e].evento != kFineRallentamento) ++e;
    RallentamentoCorsa r;
    r.inizio = 50 * (s - 1);
    r.fine = 50 * (std::min(e, n) - 1);
    r.v_kmh = celle[s].dato1;
    r.tutto_il_treno = celle[s].dato3 != 0;
    out.push_back(r);
  }
  return out;
}

std::vector<PuntoOrario> orari_della_tabella(const TabellaStazioni& tabella) {
  std::vector<PuntoOrario> out;
  for (int r = kPrimaStazione; r < kPrimoCartello; ++r) {
    const VoceStazione& v = tabella[r];
    if (v.categoria == 0 && v.inizio_area == 0 && v.fine_area == 0 && v.posizione_stazione == 0 &&
        v.testo.empty())
      break;
    if (v.orario == 0) continue;
    PuntoOrario p;
    p.riga = r;
    p.fermata = v.categoria < 25;
    p.posizione = p.fermata ? 50 * arrotonda(int64_t{v.fine_area} - 50, 50) : v.posizione_stazione;
    p.orario = v.orario;
    p.nome = v.testo;
    out.push_back(p);
  }
  return out;
}

/// The calculation's state over the metres of the run.
class Calcolo {
 public:
  Calcolo(const TracciatoCorsa& t, const Treno& treno, RisultatoCorsa* r)
      : t_(t), m_(treno.materiale), massa_kg_(treno.massa_t() * 1000), massa_t_(treno.massa_t()),
        lunghezza_(treno.lunghezza_m()), r_(r) {}

  void esegui() {
    const std::vector<PuntoOrario>& orari = t_.orari;
    for (const PuntoOrario& p : orari) r_->stazioni.push_back({p, 0, 0});
    if (orari.size() < 2) return;
    for (size_t k = 1; k < orari.size(); ++k) {
      if (orari[k].posizione <= orari[k - 1].posizione) {
        aggiungi_tratta(k, false);
        return fallisce("la stazione " + orari[k].nome + " non viene dopo la stazione " +
                        orari[k - 1].nome + " lungo la linea");
      }
    }
    if (orari.back().posizione > t_.metri()) {
      aggiungi_tratta(orari.size() - 1, false);
      return fallisce("la stazione " + orari.back().nome + " a " + std::to_string(orari.back().posizione) +
                      " m è oltre le celle con la velocità di linea (fino a " +
                      std::to_string(t_.metri()) + " m)");
    }
    inizio_ = std::max<int64_t>(0, orari.front().posizione);
    fine_ = orari.back().posizione;
    r_->inizio = inizio_;
    limiti();
    frenatura();
    marcia();
  }

 private:
  size_t metri() const { return static_cast<size_t>(fine_ - inizio_); }
  double pendenza(int64_t metro) const { return t_.pendenza[static_cast<size_t>(metro / 50)] / 1000.0; }

  void fallisce(std::string perche) { r_->problema = std::move(perche); }

  void aggiungi_tratta(size_t k, bool percorsa) {
    Tratta tr;
    tr.da = k - 1;
    tr.a = k;
    tr.orario = orario_tra(t_.orari[k - 1].orario, t_.orari[k].orario);
    tr.percorsa = percorsa;
    r_->tratte.push_back(tr);
  }

  /// The scheduled time between two times of day; a run past midnight
  /// counts on into the next day.
  static double orario_tra(int32_t da, int32_t a) {
    double d = static_cast<double>(a) - da;
    if (d < -43200) d += 86400;
    return d;
  }

  /// The most restrictive profile, metre by metre: the limit of segment
  /// [x, x + 1), and at each point the smaller of the segments on both sides.
  void limiti() {
    const size_t n = metri();
    std::vector<float> segmento(n);
    const double v_treno = m_.velocita_massima / kKmh;
    for (size_t i = 0; i < n; ++i) {
      const int64_t x = inizio_ + static_cast<int64_t>(i);
      const int32_t v = t_.velocita_kmh[static_cast<size_t>(x / 50)];
      segmento[i] = static_cast<float>(std::min(v_treno, std::max(v, 0) / kKmh));
    }
    for (const RallentamentoCorsa& rl : t_.rallentamenti) {
      const int64_t fine = rl.fine + (rl.tutto_il_treno ? static_cast<int64_t>(std::ceil(lunghezza_)) : 0);
      const float v = static_cast<float>(std::max(rl.v_kmh, 0) / kKmh);
      for (int64_t x = std::max(rl.inizio, inizio_); x < std::min(fine, fine_); ++x) {
        float& s = segmento[static_cast<size_t>(x - inizio_)];
        s = std::min(s, v);
      }
    }
    r_->limite.assign(n + 1, 0);
    if (n == 0) return;
    r_->limite[0] = segmento[0];
    r_->limite[n] = segmento[n - 1];
    for (size_t i = 1; i < n; ++i) r_->limite[i] = std::min(segmento[i - 1], segmento[i]);
  }

  /// Backward from every stop and every lowering of the limit: the fastest
  /// the train can go at each metre and still brake in time.
  void frenatura() {
    const size_t n = metri();
    frenata_.assign(n + 1, 0);
    ferma_.assign(n + 1, false);
    for (const PuntoOrario& p : t_.orari)
      if (p.fermata && p.posizione >= inizio_ && p.posizione <= fine_)
        ferma_[static_cast<size_t>(p.posizione - inizio_)] = true;
    frenata_[n] = ferma_[n] ? 0 : r_->limite[n];
    for (size_t i = n; i-- > 0;) {
      if (ferma_[i]) continue;
      const int64_t x = inizio_ + static_cast<int64_t>(i);
      const double d = m_.decelerazione_frenatura + kGravita * pendenza(x) / m_.coefficiente_inerzia;
      const double v1 = frenata_[i + 1];
      // Where the brake cannot hold the train on a descent, it must already
      // be as slow as it has to be after it.
      const double v = d > 0 ? std::sqrt(v1 * v1 + 2 * d) : v1;
      frenata_[i] = std::min<double>(r_->limite[i], v);
    }
  }

  /// The acceleration at |v| m/s on the segment of metre |x|; |avvio| while
  /// the train starts from a stop and has not yet reached velocita_avvio.
  double accelerazione(double v, int64_t x, bool avvio) const {
    const double vk = v * kKmh;
    const double forza = m_.forza_a(vk) * 1000;
    const double resistenza = massa_t_ * (m_.resistenza_a + m_.resistenza_b * vk + m_.resistenza_c * vk * vk);
    const double gradiente = massa_kg_ * kGravita * pendenza(x);
    double a = (forza - resistenza - gradiente) / (massa_kg_ * m_.coefficiente_inerzia);
    if (avvio) a = std::max(a, m_.accelerazione_avvio);
    return std::min(a, m_.accelerazione_comfort);
  }

  /// v² after one metre from |v| on the segment of metre |x|: the midpoint
  /// rule on v² = v0² + 2 a x, exact for a constant acceleration.
  double avanti(double v, int64_t x, bool avvio) const {
    const double a1 = accelerazione(v, x, avvio);
    const double meta = v * v + a1;
    const double a2 = meta > 0 ? accelerazione(std::sqrt(meta), x, avvio) : a1;
    return v * v + 2 * a2;
  }

  /// Why the train cannot go on from metre |x| (no stop there) at speed |v|.
  std::string perche_fermo(int64_t x, size_t i) const {
    if (r_->limite[i + 1] <= 0)
      return "la velocità di linea è 0 a " + std::to_string(x + 1) + " m (cella " +
             std::to_string((x + 1) / 50) + "): il treno non può passare";
    return "il treno si ferma a " + std::to_string(x) + " m: lo sforzo di trazione non vince " +
           "la resistenza e la pendenza del " + std::to_string(t_.pendenza[static_cast<size_t>(x / 50)]) +
           " per mille";
  }

  void marcia() {
    const size_t n = metri();
    r_->velocita.assign(n + 1, 0);
    r_->tempo.assign(n + 1, 0);
    size_t prossima = 1;  // the next timed station
    double t = t_.orari.front().orario;
    double v = 0;
    bool avvio = true;
    r_->stazioni[0].arrivo = t;
    r_->stazioni[0].partenza = t;
    double partenza_tratta = t;
    for (size_t i = 0; i <= n; ++i) {
      const int64_t x = inizio_ + static_cast<int64_t>(i);
      r_->velocita[i] = static_cast<float>(v);
      r_->tempo[i] = t;
      while (prossima < t_.orari.size() && t_.orari[prossima].posizione == x) {
        TempoStazione& st = r_->stazioni[prossima];
        st.arrivo = t;
        Tratta tr;
        tr.da = prossima - 1;
        tr.a = prossima;
        tr.marcia = t - partenza_tratta;
        tr.orario = orario_tra(t_.orari[prossima - 1].orario, t_.orari[prossima].orario);
        const bool ultima = prossima + 1 == t_.orari.size();
        if (st.punto.fermata && !ultima) {
          tr.sosta = m_.sosta_minima;
          const double programmata = r_->stazioni[prossima - 1].partenza + tr.orario;
          t = std::max(t + m_.sosta_minima, programmata);
        }
        st.partenza = t;
        partenza_tratta = t;
        r_->tratte.push_back(tr);
        ++prossima;
      }
      if (i == n) break;
      if (v <= 0) avvio = true;
      if (v * kKmh >= m_.velocita_avvio) avvio = false;
      const double v2 = avanti(v, x, avvio);
      const double v1 = std::min(std::sqrt(std::max(v2, 0.0)), frenata_[i + 1]);
      if (v + v1 <= 0 || (v1 <= 0 && !ferma_[i + 1])) {
        if (prossima < t_.orari.size()) aggiungi_tratta(prossima, false);
        return fallisce(perche_fermo(x, i));
      }
      t += 2.0 / (v + v1);
      v = v1;
    }
  }

  const TracciatoCorsa& t_;
  const Materiale& m_;
  const double massa_kg_, massa_t_, lunghezza_;
  RisultatoCorsa* r_;
  int64_t inizio_ = 0, fine_ = 0;
  std::vector<double> frenata_;
  std::vector<bool> ferma_;
};

}  // namespace

TracciatoCorsa tracciato_del_modello(const std::vector<Cella>& celle, const TabellaStazioni& tabella) {
  TracciatoCorsa t;
  const int64_t n = celle_con_valori(celle);
  t.velocita_kmh.reserve(static_cast<size_t>(n));
  t.pendenza.reserve(static_cast<size_t>(n));
  for (int64_t c = 0; c < n; ++c) {
    t.velocita_kmh.push_back(5 * int32_t{celle[c].velocita});
    t.pendenza.push_back(int32_t{celle[c].pendenza} - 100);
  }
  t.rallentamenti = rallentamenti_delle_celle(celle);
  t.orari = orari_della_tabella(tabella);
  return t;
}

RisultatoCorsa calcola_corsa(const TracciatoCorsa& tracciato, const Treno& treno) {
  RisultatoCorsa r;
  Calcolo(tracciato, treno, &r).esegui();
  return r;
}
