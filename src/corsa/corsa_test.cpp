#include "corsa/corsa.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

/// A train whose acceleration is |a| m/s² at every speed (a tractive effort
/// far above what the comfort cap lets through, no resistance, no rotating
/// masses) and whose braking is |b| m/s².
Treno treno_costante(double a, double b, int32_t vetture = 0) {
  Treno t;
  Materiale& m = t.materiale;
  m = materiale_predefinito();
  m.massa_locomotiva = 100;
  m.lunghezza_locomotiva = 20;
  m.massa_vettura = 50;
  m.lunghezza_vettura = 30;
  m.velocita_massima = 300;
  m.sforzo_trazione = {{0, 5000}};
  m.resistenza_a = m.resistenza_b = m.resistenza_c = 0;
  m.coefficiente_inerzia = 1;
  m.accelerazione_avvio = 0;
  m.accelerazione_comfort = a;
  m.decelerazione_frenatura = b;
  m.sosta_minima = 0;
  t.vetture = vetture;
  return t;
}

/// A route of |metri| metres at |v_kmh| with the gradient |pendenza| per mille
/// and a stop at each of |fermate| (metres), the first at 0 s, the others
/// 1000 s apart.
TracciatoCorsa linea(int64_t metri, int32_t v_kmh, int32_t pendenza, std::vector<int64_t> fermate) {
  TracciatoCorsa t;
  t.velocita_kmh.assign(static_cast<size_t>(metri / 50), v_kmh);
  t.pendenza.assign(static_cast<size_t>(metri / 50), pendenza);
  int32_t orario = 36000;
  for (size_t k = 0; k < fermate.size(); ++k) {
    PuntoOrario p;
    p.riga = static_cast<int32_t>(k + 1);
    p.posizione = fermate[k];
    p.orario = orario;
    p.nome = "S" + std::to_string(k + 1);
    t.orari.push_back(p);
    orario += 1000;
  }
  return t;
}

/// From rest to |v| and back to rest over |d| metres: accelerating at |a|,
/// running at |v|, braking at |b|.
double tempo_trapezio(double d, double v, double a, double b) { return v / (2 * a) + v / (2 * b) + d / v; }

void atteso_entro(double calcolato, double atteso, double frazione) {
  EXPECT_NEAR(calcolato, atteso, atteso * frazione) << "calcolato " << calcolato << ", atteso " << atteso;
}

TEST(Corsa, InPianoDaFermoAllaVelocitaEDiNuovoFermo) {
  const TracciatoCorsa t = linea(20000, 108, 0, {1000, 11000});
  const RisultatoCorsa r = calcola_corsa(t, treno_costante(0.5, 0.8));
  ASSERT_EQ(r.problema, "");
  ASSERT_EQ(r.tratte.size(), 1u);
  atteso_entro(r.tratte[0].marcia, tempo_trapezio(10000, 30, 0.5, 0.8), 0.001);
  // The top of the run is the line speed, the run ends at rest.
  EXPECT_NEAR(*std::max_element(r.velocita.begin(), r.velocita.end()), 30, 1e-4);
  EXPECT_EQ(r.velocita.back(), 0);
  EXPECT_DOUBLE_EQ(r.stazioni[1].arrivo, 36000 + r.tratte[0].marcia);
}

TEST(Corsa, SuPendenzaCostanteLaGravitaTogliePartenzaEAggiungeFrenata) {
  // 10 per mille uphill: the gradient force takes g * 0.010 from the
  // acceleration and adds it to the braking.
  Treno treno = treno_costante(3, 0.6);
  const double forza_kn = 0.7 * treno.massa_t();  // 0.7 m/s² on the level
  treno.materiale.sforzo_trazione = {{0, forza_kn}};
  for (const int32_t pendenza : {10, -10}) {
    const TracciatoCorsa t = linea(20000, 90, pendenza, {500, 8500});
    const RisultatoCorsa r = calcola_corsa(t, treno);
    ASSERT_EQ(r.problema, "");
    const double g = kGravita * pendenza / 1000.0;
    atteso_entro(r.tratte[0].marcia, tempo_trapezio(8000, 25, 0.7 - g, 0.6 + g), 0.001);
  }
}

TEST(Corsa, RallentamentoConPrescrizioneAValeFinoAllaCodaDelTreno) {
  // 16 coaches: a train of 20 + 16 x 30 = 500 m. 40 km/h over 1000 m from
  // 6000 m; the line at 108 km/h.
  const double a = 0.5, b = 0.5, v = 30, w = 40 / 3.6;
  for (const bool tutto : {true, false}) {
    TracciatoCorsa t = linea(20000, 108, 0, {0, 14000});
    t.rallentamenti.push_back({6000, 7000, 40, tutto});
    const RisultatoCorsa r = calcola_corsa(t, treno_costante(a, b, 16));
    ASSERT_EQ(r.problema, "");
    const double lento = 1000 + (tutto ? 500 : 0);
    const double frena = (v * v - w * w) / (2 * b), riparte = (v * v - w * w) / (2 * a);
    const double atteso = v / a + v / b + (v - w) / b + (v - w) / a + lento / w +
                          (14000 - lento - v * v / (2 * a) - v * v / (2 * b) - frena - riparte) / v;
    atteso_entro(r.tratte[0].marcia, atteso, 0.001);
    // The head is at the slow-down's speed from its start to where the tail leaves it.
    EXPECT_NEAR(r.velocita[6000], w, 1e-3);
    EXPECT_NEAR(r.velocita[static_cast<size_t>(7000 + (tutto ? 500 : 0))], w, 1e-3);
    EXPECT_GT(r.velocita[static_cast<size_t>(7000 + (tutto ? 500 : 0) + 300)], w + 1);
  }
}

TEST(Corsa, LoSforzoDiTrazioneLimitaLaVelocitaSottoQuellaDiLinea) {
  // F = F0 (1 - v / 120 km/h) and nothing else: v(t) = vt (1 - e^(-t / tau)),
  // x(t) = vt (t - tau (1 - e^(-t / tau))) with tau = vt m / F0. The run
  // ends at a station that is no stopping place, passed without braking.
  Treno treno = treno_costante(3, 0.5);
  const double m = treno.massa_t() * 1000, f0 = 200e3, vt = 120 / 3.6, tau = vt * m / f0;
  treno.materiale.sforzo_trazione = {{0, f0 / 1000}, {120, 0}};
  TracciatoCorsa t = linea(30000, 200, 0, {0, 20000});
  t.orari[1].fermata = false;
  const RisultatoCorsa r = calcola_corsa(t, treno);
  ASSERT_EQ(r.problema, "");
  auto x = [&](double s) { return vt * (s - tau * (1 - std::exp(-s / tau))); };
  double lo = 0, hi = 5000;
  for (int k = 0; k < 200; ++k) (x((lo + hi) / 2) < 20000 ? lo : hi) = (lo + hi) / 2;
  atteso_entro(r.tratte[0].marcia, lo, 0.001);
  // The top speed: the balance speed, far below the line's 200 km/h.
  EXPECT_LT(r.velocita.back(), 1.0001 * vt);
  EXPECT_GT(r.velocita.back(), 0.99 * vt);
}

TEST(Corsa, SostaMinimaEMargineSulleFermateIntermedie) {
  Treno treno = treno_costante(0.5, 0.5);
  treno.materiale.sosta_minima = 60;
  const TracciatoCorsa t = linea(30000, 108, 0, {0, 10000, 20000});
  const RisultatoCorsa r = calcola_corsa(t, treno);
  ASSERT_EQ(r.problema, "");
  ASSERT_EQ(r.tratte.size(), 2u);
  const double marcia = tempo_trapezio(10000, 30, 0.5, 0.5);
  EXPECT_DOUBLE_EQ(r.tratte[0].sosta, 60);
  EXPECT_DOUBLE_EQ(r.tratte[1].sosta, 0);  // the last station: its time is the arrival
  atteso_entro(r.tratte[0].margine(), 1000 - marcia - 60, 0.002);
  atteso_entro(r.tratte[1].margine_percento(), 100 * (1000 - marcia) / marcia, 0.002);
  // The train leaves at its time, not earlier.
  EXPECT_DOUBLE_EQ(r.stazioni[1].partenza, 37000);
}

TEST(Corsa, OrarioCheNessunTrenoTiene) {
  TracciatoCorsa t = linea(30000, 108, 0, {0, 20000});
  t.orari[1].orario = t.orari[0].orario + 300;  // 20 km in 5 minutes at 108 km/h
  const RisultatoCorsa r = calcola_corsa(t, treno_costante(0.5, 0.5));
  ASSERT_EQ(r.tratte.size(), 1u);
  EXPECT_LT(r.tratte[0].margine(), 0);
  EXPECT_GT(r.stazioni[1].arrivo, t.orari[1].orario);
}

TEST(Corsa, UnTrenoInRitardoRiparteDopoLaSostaMinima) {
  Treno treno = treno_costante(0.5, 0.5);
  treno.materiale.sosta_minima = 60;
  TracciatoCorsa t = linea(30000, 108, 0, {0, 10000, 20000});
  t.orari[1].orario = t.orari[0].orario + 300;   // late at the second station ...
  t.orari[2].orario = t.orari[1].orario + 2000;  // ... with time enough to the third
  const RisultatoCorsa r = calcola_corsa(t, treno);
  const double marcia = tempo_trapezio(10000, 30, 0.5, 0.5);
  atteso_entro(r.stazioni[1].partenza - t.orari[0].orario, marcia + 60, 0.001);
  atteso_entro(r.stazioni[2].arrivo - t.orari[0].orario, 2 * marcia + 60, 0.001);
  EXPECT_LT(r.tratte[0].margine(), 0);
  EXPECT_GT(r.tratte[1].margine(), 0);
}

TEST(Corsa, UnaSalitaTroppoRipidaFermaIlTreno) {
  Treno treno = treno_costante(1, 0.5);
  treno.materiale.sforzo_trazione = {{0, 0.05 * treno.massa_t()}};  // 0.05 m/s²
  treno.materiale.accelerazione_avvio = 0.2;
  treno.materiale.velocita_avvio = 10;
  const RisultatoCorsa r = calcola_corsa(linea(20000, 100, 20, {0, 10000}), treno);
  EXPECT_NE(r.problema.find("si ferma"), std::string::npos) << r.problema;
  ASSERT_EQ(r.tratte.size(), 1u);
  EXPECT_FALSE(r.tratte[0].percorsa);
}

TEST(Corsa, VelocitaDiLineaZeroNonSiPassa) {
  TracciatoCorsa t = linea(20000, 100, 0, {0, 10000});
  t.velocita_kmh[100] = 0;
  const RisultatoCorsa r = calcola_corsa(t, treno_costante(0.5, 0.5));
  EXPECT_NE(r.problema.find("velocità di linea è 0 a 5000 m"), std::string::npos) << r.problema;
}

TEST(Corsa, StazioniFuoriOrdine) {
  const RisultatoCorsa r = calcola_corsa(linea(20000, 100, 0, {5000, 1000}), treno_costante(0.5, 0.5));
  EXPECT_NE(r.problema.find("non viene dopo"), std::string::npos);
}

TEST(Corsa, TracciatoDalleCelleEDallaTabella) {
  std::vector<Cella> celle(30);
  for (Cella& c : celle) {
    c.velocita = 20;   // 100 km/h
    c.pendenza = 103;  // +3 per mille
  }
  celle[5].evento = kInizioRallentamento;  // a slow-down from 200 m ...
  celle[5].dato1 = 30;
  celle[5].dato3 = 1;
  celle[9].evento = kFineRallentamento;  // ... to 400 m
  TabellaStazioni tab;
  tab[1].categoria = 8;
  tab[1].fine_area = 600;
  tab[1].orario = 100;
  tab[2].categoria = 26;  // no stopping place: its own position
  tab[2].posizione_stazione = 1000;
  tab[2].orario = 200;
  tab[3].categoria = 12;  // no time
  tab[3].fine_area = 1300;
  const TracciatoCorsa t = tracciato_del_modello(celle, tab);
  EXPECT_EQ(t.velocita_kmh.size(), 27u);  // the last three cells carry no values
  EXPECT_EQ(t.velocita_kmh[0], 100);
  EXPECT_EQ(t.pendenza[0], 3);
  ASSERT_EQ(t.rallentamenti.size(), 1u);
  EXPECT_EQ(t.rallentamenti[0].inizio, 200);
  EXPECT_EQ(t.rallentamenti[0].fine, 400);
  EXPECT_EQ(t.rallentamenti[0].v_kmh, 30);
  EXPECT_TRUE(t.rallentamenti[0].tutto_il_treno);
  ASSERT_EQ(t.orari.size(), 2u);
  EXPECT_EQ(t.orari[0].posizione, 550);
  EXPECT_TRUE(t.orari[0].fermata);
  EXPECT_EQ(t.orari[1].posizione, 1000);
  EXPECT_FALSE(t.orari[1].fermata);
}

}  // namespace
