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
      : t_(t),
        m_(treno.materiale),
        massa_kg_(treno.massa_t() * 1000),
        massa_t_(treno.massa_t()),
        lunghezza_(treno.lunghezza_m()),
        r_(r),
        gravita_(kGravita / treno.materiale.coefficiente_inerzia) {}

  void esegui() {
    const std::vector<PuntoOrario>& orari = t_.orari;
    for (const PuntoOrario& p : orari) r_->stazioni.push_back({p, 0, 0});
    if (orari.size() < 2) return;
    for (size_t k = 1; k < orari.size(); ++k) {
      if (orari[k].posizione <= orari[k - 1].posizione) {
        aggiungi_tratta(k, false);
        return fallisce("la stazione " + orari[k].nome + " non viene dopo la stazione " + orari[k - 1].nome +
                        " lungo la linea");
      }
    }
    if (orari.back().posizione > t_.metri()) {
      aggiungi_tratta(orari.size() - 1, false);
      return fallisce("la stazione " + orari.back().nome + " a " + std::to_string(orari.back().posizione) +
                      " m è oltre le celle con la velocità di linea (fino a " + std::to_string(t_.metri()) +
                      " m)");
    }
    inizio_ = std::max<int64_t>(0, orari.front().posizione);
    fine_ = orari.back().posizione;
    r_->inizio = inizio_;
    limiti();
    fermate_e_pendenze();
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
    std::vector<float>& limite = r_->limite;
    limite.assign(n + 1, 0);
    if (n == 0) return;
    limiti_dei_segmenti(limite.data());
    // In place, from the end: the point at i needs the segments i - 1 and i.
    limite[n] = limite[n - 1];
    for (size_t i = n - 1; i > 0; --i) limite[i] = std::min(limite[i - 1], limite[i]);
  }

  /// The limit of each segment [x, x + 1) of the run into |segmento|.
  void limiti_dei_segmenti(float* segmento) const {
    const double v_treno = m_.velocita_massima / kKmh;
    for (int64_t x = inizio_; x < fine_;) {
      const int64_t cella = x / 50, fine_cella = std::min(50 * (cella + 1), fine_);
      const int32_t v = t_.velocita_kmh[static_cast<size_t>(cella)];
      std::fill(segmento + (x - inizio_), segmento + (fine_cella - inizio_),
                static_cast<float>(std::min(v_treno, std::max(v, 0) / kKmh)));
      x = fine_cella;
    }
    for (const RallentamentoCorsa& rl : t_.rallentamenti) {
      const int64_t fine = rl.fine + (rl.tutto_il_treno ? static_cast<int64_t>(std::ceil(lunghezza_)) : 0);
      const float v = static_cast<float>(std::max(rl.v_kmh, 0) / kKmh);
      for (int64_t x = std::max(rl.inizio, inizio_); x < std::min(fine, fine_); ++x) {
        float& s = segmento[static_cast<size_t>(x - inizio_)];
        s = std::min(s, v);
      }
    }
  }

  /// The gradient's share of the acceleration at metre |i| of the run, m/s²:
  /// one value per cell.
  double pendenza_g(size_t i) const {
    return pendenza_celle_[static_cast<size_t>((inizio_ + static_cast<int64_t>(i)) / 50 - inizio_ / 50)];
  }

  /// pendenza_celle_ for the cells [prima, dopo) the run crosses, and the
  /// last one's again for the metre at its end.
  void pendenze_delle_celle() {
    const int64_t prima = inizio_ / 50, dopo = (fine_ + 49) / 50;
    pendenza_celle_.assign(static_cast<size_t>(dopo - prima + 1), 0);
    for (int64_t c = prima; c < dopo; ++c)
      pendenza_celle_[static_cast<size_t>(c - prima)] = gravita_ * pendenza(50 * c);
    if (dopo > prima) pendenza_celle_.back() = pendenza_celle_[pendenza_celle_.size() - 2];
  }

  /// The stops of the run, metre by metre, and the gradients of its cells.
  void fermate_e_pendenze() {
    ferma_.assign(metri() + 1, 0);
    for (const PuntoOrario& p : t_.orari)
      if (p.fermata && p.posizione >= inizio_ && p.posizione <= fine_)
        ferma_[static_cast<size_t>(p.posizione - inizio_)] = 1;
    pendenze_delle_celle();
  }

  /// Backward from the next stop after metre |da| (or the end of the run)
  /// and every lowering of the limit: the fastest the train can go at each
  /// metre up to there and still brake in time, as v². A stop holds the
  /// envelope at 0, so the stretch between two stops stands alone. The
  /// gradient holds over a cell, so does the gain in v² of a metre there.
  void frenatura_da(size_t da) {
    const size_t a = prossima_fermata_dopo(da);
    inizio_frenata_ = da;
    fine_frenata_ = a;
    frenata_.assign(a - da + 1, 0);
    const double limite_a = r_->limite[a];
    frenata_.back() = ferma_[a] ? 0 : limite_a * limite_a;
    for (size_t fine_cella = a; fine_cella > da;) {
      const int64_t x = inizio_ + static_cast<int64_t>(fine_cella) - 1;
      const size_t inizio_cella =
          static_cast<size_t>(std::max(50 * (x / 50), inizio_ + static_cast<int64_t>(da)) - inizio_);
      frenatura_nella_cella(inizio_cella, fine_cella);
      fine_cella = inizio_cella;
    }
  }

  /// The metre of the first stop after metre |da| of the run, or its end.
  size_t prossima_fermata_dopo(size_t da) const {
    int64_t a = fine_;
    for (const PuntoOrario& p : t_.orari)
      if (p.fermata && p.posizione > inizio_ + static_cast<int64_t>(da)) a = std::min(a, p.posizione);
    return static_cast<size_t>(a - inizio_);
  }

  /// The braking envelope at metre |i|, from inizio_frenata_ to fine_frenata_.
  double frenata(size_t i) const { return frenata_[i - inizio_frenata_]; }

  /// The envelope over metres [da, a) of one cell, from the one at |a|.
  void frenatura_nella_cella(size_t da, size_t a) {
    const double d = m_.decelerazione_frenatura + pendenza_g(da);
    // Where the brake cannot hold the train on a descent, it must already
    // be as slow as it has to be after it.
    const double guadagno = d > 0 ? 2 * d : 0;
    const float* limite = r_->limite.data();
    double* frenata = frenata_.data() + (da - inizio_frenata_);
    double dopo = frenata[a - da];
    for (size_t i = a - da; i-- > 0;) {
      if (ferma_[da + i]) {
        dopo = frenata[i];
        continue;
      }
      const double l = limite[da + i];
      const double l2 = l * l;
      // At or over the limit after it, the train is at the limit here: no
      // need to wait for the sum (guadagno is never negative).
      if (dopo >= l2)
        dopo = l2;
      else
        dopo = std::min(l2, dopo + guadagno);
      frenata[i] = dopo;
    }
  }

  /// The acceleration at |v| m/s on the level, before the caps: the tractive
  /// effort less the resistance, over the mass and its rotating parts.
  double accelerazione_in_piano(double v) const {
    const double vk = v * kKmh;
    const double forza = m_.forza_a(vk) * 1000;
    const double resistenza = massa_t_ * (m_.resistenza_a + m_.resistenza_b * vk + m_.resistenza_c * vk * vk);
    return (forza - resistenza) / (massa_kg_ * m_.coefficiente_inerzia);
  }

  /// accelerazione_in_piano as a table of v², kPuntiPerUnita points per
  /// m²/s², up to the highest limit of the run: the run then needs no
  /// square root, no division and no search of the curve per metre.
  static constexpr double kPuntiPerUnita = 16;
  void tabella_accelerazioni() {
    float massimo = 0;
    for (float l : r_->limite) massimo = std::max(massimo, l);
    const size_t punti = static_cast<size_t>(double{massimo} * massimo * kPuntiPerUnita) + 3;
    in_piano_.resize(punti);
    for (size_t k = 0; k < punti; ++k) in_piano_[k] = accelerazione_in_piano(std::sqrt(k / kPuntiPerUnita));
    // in_piano interpolates between two points of the table: never below
    // the smaller, but for a rounding.
    in_piano_minima_ = *std::min_element(in_piano_.begin(), in_piano_.end());
    in_piano_minima_ -= 1e-9 * (1 + std::fabs(in_piano_minima_));
  }
  double in_piano(double u) const {
    const double posto = std::max(u, 0.0) * kPuntiPerUnita;
    const size_t k = std::min(static_cast<size_t>(posto), in_piano_.size() - 2);
    const double frazione = std::min(posto - static_cast<double>(k), 1.0);
    return in_piano_[k] + frazione * (in_piano_[k + 1] - in_piano_[k]);
  }

  /// The acceleration at v² = |u| where the gradient takes |pendenza_g|
  /// m/s²; |avvio| while the train starts from a stop and has not yet
  /// reached velocita_avvio.
  double accelerazione(double u, double pendenza_g, bool avvio) const {
    double a = in_piano(u) - pendenza_g;
    if (avvio) a = std::max(a, m_.accelerazione_avvio);
    return std::min(a, m_.accelerazione_comfort);
  }

  /// v² after one metre from v² = |u|: the midpoint rule on
  /// v² = v0² + 2 a x, exact for a constant acceleration.
  double avanti(double u, double pendenza_g, bool avvio) const {
    const double a1 = accelerazione(u, pendenza_g, avvio);
    return u + 2 * accelerazione(u + a1, pendenza_g, avvio);
  }

  /// v² after one metre from v² = |u| under the braking envelope |frenata|:
  /// avanti capped, or the envelope itself, without avanti, where even the
  /// least acceleration the train can have would reach it.
  double passo(double u, double pendenza_g, bool avvio, double frenata) const {
    const double minima = std::min(in_piano_minima_ - pendenza_g, m_.accelerazione_comfort);
    if (u + 2 * minima >= frenata && frenata >= 0) return frenata;
    return std::min(std::max(avanti(u, pendenza_g, avvio), 0.0), frenata);
  }

  /// Why the train cannot go on from metre |x| (no stop there).
  std::string perche_fermo(int64_t x, size_t i) const {
    if (r_->limite[i + 1] <= 0)
      return "la velocità di linea è 0 a " + std::to_string(x + 1) + " m (cella " +
             std::to_string((x + 1) / 50) + "): il treno non può passare";
    return "il treno si ferma a " + std::to_string(x) + " m: lo sforzo di trazione non vince " +
           "la resistenza e la pendenza del " + std::to_string(t_.pendenza[static_cast<size_t>(x / 50)]) +
           " per mille";
  }

  /// At timed station |k|, reached at |*t|: its arrival, the stretch that
  /// ends there and, where the train stops on, its departure: not before
  /// its time, not before the least stop is over.
  void alla_stazione(size_t k, double* t, double* partenza_tratta, double* orario_cumulato) {
    TempoStazione& st = r_->stazioni[k];
    st.arrivo = *t;
    Tratta tr;
    tr.da = k - 1;
    tr.a = k;
    tr.marcia = *t - *partenza_tratta;
    tr.orario = orario_tra(t_.orari[k - 1].orario, t_.orari[k].orario);
    *orario_cumulato += tr.orario;
    if (st.punto.fermata && k + 1 < t_.orari.size()) {
      tr.sosta = m_.sosta_minima;
      *t = std::max(*t + m_.sosta_minima, *orario_cumulato);
    }
    st.partenza = *t;
    *partenza_tratta = *t;
    r_->tratte.push_back(tr);
  }

  /// At the limit the speed holds as long as the limit does and the train
  /// has the force to keep it: the steps from metre |j| at v² = |u| up to
  /// |fine| at most, without their chain, the force looked at once a cell.
  /// Returns the first metre where the train no longer holds it.
  size_t al_limite_da(size_t j, size_t fine, double u, double v, double* t) {
    const double in_piano_u = in_piano(u);
    const double dt = 2.0 / (v + v);
    const float vf = static_cast<float>(v);
    while (j < fine && std::min(in_piano_u - pendenza_g(j), m_.accelerazione_comfort) >= 0) {
      const int64_t x = inizio_ + static_cast<int64_t>(j);
      const size_t fine_cella = std::min(fine, static_cast<size_t>(50 * (x / 50 + 1) - inizio_));
      size_t tenuto = j;
      while (tenuto < fine_cella && frenata(tenuto + 1) == u) ++tenuto;
      r_->velocita.insert(r_->velocita.end(), tenuto - j, vf);
      std::vector<double>& tempo = r_->tempo;
      tempo.resize(tempo.size() + (tenuto - j));
      for (double* p = tempo.data() + tempo.size() - (tenuto - j); j < tenuto; ++j, ++p) {
        *p = *t;
        *t += dt;
      }
      if (j < fine_cella) break;
    }
    return j;
  }

  /// Forward from each stop under the braking envelope, with the times.
  void marcia() {
    const size_t n = metri();
    tabella_accelerazioni();
    std::vector<float>& velocita = r_->velocita;
    std::vector<double>& tempo = r_->tempo;
    velocita.reserve(n + 1);
    tempo.reserve(n + 1);
    size_t prossima = 1;  // the next timed station
    double t = t_.orari.front().orario;
    double orario_cumulato = t;
    double partenza_tratta = t;
    r_->stazioni[0].arrivo = t;
    r_->stazioni[0].partenza = t;
    const double u_avvio = m_.velocita_avvio * m_.velocita_avvio / (kKmh * kKmh);
    // The next metre where something else than the next metre happens: a
    // timed station.
    auto prossimo_evento = [&] {
      return prossima < t_.orari.size() ? static_cast<size_t>(t_.orari[prossima].posizione - inizio_) : n;
    };
    const uint8_t* ferma = ferma_.data();
    double u = 0, v = 0;
    bool avvio = true;
    size_t evento = prossimo_evento();
    for (size_t i = 0; i <= n; ++i) {
      velocita.push_back(static_cast<float>(v));
      tempo.push_back(t);
      if (i == evento) {
        const int64_t x = inizio_ + static_cast<int64_t>(i);
        while (prossima < t_.orari.size() && t_.orari[prossima].posizione == x)
          alla_stazione(prossima++, &t, &partenza_tratta, &orario_cumulato);
        evento = prossimo_evento();
        if (evento <= i) evento = n;
      }
      if (i == n) break;
      if (i == 0 || i == fine_frenata_) frenatura_da(i);
      if (u <= 0) avvio = true;
      if (u >= u_avvio) avvio = false;
      const double u1 = passo(u, pendenza_g(i), avvio, frenata(i + 1));
      const double v1 = std::sqrt(u1);
      if (v + v1 <= 0 || (v1 <= 0 && !ferma[i + 1])) {
        r_->percorsi = i + 1;
        velocita.resize(n + 1, 0);
        tempo.resize(n + 1, 0);
        if (prossima < t_.orari.size()) aggiungi_tratta(prossima, false);
        return fallisce(perche_fermo(inizio_ + static_cast<int64_t>(i), i));
      }
      t += 2.0 / (v + v1);
      const bool al_limite = u1 == u && v1 > 0 && !avvio;
      u = u1;
      v = v1;
      if (al_limite) i = al_limite_da(i + 1, std::min(n, evento), u, v, &t) - 1;
    }
    r_->percorsi = n + 1;
  }

  const TracciatoCorsa& t_;
  const Materiale& m_;
  const double massa_kg_, massa_t_, lunghezza_;
  RisultatoCorsa* r_;
  int64_t inizio_ = 0, fine_ = 0;
  const double gravita_;         // g over the inertia coefficient: a gradient's share of the acceleration
  std::vector<double> frenata_;  // v², m²/s², from inizio_frenata_ to fine_frenata_
  size_t inizio_frenata_ = 0, fine_frenata_ = 0;
  std::vector<uint8_t> ferma_;
  std::vector<double> in_piano_;
  double in_piano_minima_ = 0;  // no value of in_piano is smaller
  std::vector<double>
      pendenza_celle_;  // per cell from inizio_: the gradient's share of the acceleration, m/s²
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
