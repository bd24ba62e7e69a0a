#ifndef CORSA_CORSA_H_
#define CORSA_CORSA_H_

// The fastest run of the scenario's train over its route, as running-time
// tools compute it: the most restrictive speed profile (line speed, slow-
// downs, the train's maximum speed), stops at the stations that carry a
// time, acceleration forward with the tractive effort less the resistance
// and the gradient, braking backward at the braking deceleration with the
// gradient, and their meeting, integrated metre by metre. Held against the
// station times, it gives each stretch's slack.

#include <cstdint>
#include <string>
#include <vector>

#include "corsa/materiale.h"
#include "model/celle.h"
#include "model/tabella_stazioni.h"

/// A slow-down as the cells hold it: metres |inizio| to |fine| at |v_kmh|;
/// with |tutto_il_treno| (prescription A) until the whole train has left it.
struct RallentamentoCorsa {
  int64_t inizio = 0;
  int64_t fine = 0;
  int32_t v_kmh = 0;
  bool tutto_il_treno = false;
};

/// A station that carries a time: where the train's head stops (or passes,
/// for a station that is no stopping place) and its time.
struct PuntoOrario {
  int32_t riga = 0;       // the table row
  int64_t posizione = 0;  // metres
  int32_t orario = 0;     // seconds of the day: departure, the last one's arrival
  bool fermata = true;    // a stopping place (kind below 25)
  std::string nome;       // code page bytes
};

/// The route as the calculation sees it, cell by cell (50 m) from metre 0.
struct TracciatoCorsa {
  std::vector<int32_t> velocita_kmh;  // line speed of each cell
  std::vector<int32_t> pendenza;      // gradient of each cell, per mille, rising with the metres
  std::vector<RallentamentoCorsa> rallentamenti;
  std::vector<PuntoOrario> orari;  // in table order
  int64_t metri() const { return 50 * static_cast<int64_t>(velocita_kmh.size()); }
};

/// The route of a compiled model: the cells that carry values (0 to N - 3),
/// the slow-downs from their start and end cells (a start at cell s stands
/// at 50 (s - 1) m), the stations with a time of rows 1 up to the first
/// empty row. A stopping place's head stops at its stop marker,
/// 50 m before the end of its stop area.
TracciatoCorsa tracciato_del_modello(const std::vector<Cella>& celle, const TabellaStazioni& tabella);

/// The train: the locomotive and |vetture| coaches.
struct Treno {
  Materiale materiale;
  int32_t vetture = 0;
  double massa_t() const { return materiale.massa_locomotiva + vetture * materiale.massa_vettura; }
  double lunghezza_m() const {
    return materiale.lunghezza_locomotiva + vetture * materiale.lunghezza_vettura;
  }
};

/// A timed station in the fastest run that keeps to the timetable: it never
/// leaves before its time.
struct TempoStazione {
  PuntoOrario punto;
  double arrivo = 0;    // seconds of the day, the earliest arrival (the first: its time)
  double partenza = 0;  // the earliest departure: its time, or the arrival and the least stop
};

/// The stretch between two consecutive timed stations.
struct Tratta {
  size_t da = 0, a = 0;  // indices into RisultatoCorsa::stazioni
  double marcia = 0;     // s, the fastest running time
  double sosta = 0;      // s, the least stop at |a| (0 at the last one and where it does not stop)
  double orario = 0;     // s, the scheduled time: the time of |a| less the time of |da|
  bool percorsa = true;  // false: the train cannot run it (RisultatoCorsa::problema says why)
  double margine() const { return orario - marcia - sosta; }
  /// The slack in per cent of the running time.
  double margine_percento() const { return marcia > 0 ? 100.0 * margine() / marcia : 0; }
};

struct RisultatoCorsa {
  std::vector<TempoStazione> stazioni;
  std::vector<Tratta> tratte;
  /// "" when the run exists to the last timed station; otherwise why not,
  /// in Italian, and |tratte| ends with the stretch it failed in.
  std::string problema;
  int64_t inizio = 0;  // the metre of the first timed station
  /// At every metre from |inizio| on: the speed in m/s and the time of day
  /// in s; the first |percorsi| of them hold the run (all, unless it failed).
  std::vector<float> velocita;
  std::vector<double> tempo;
  size_t percorsi = 0;
  /// The limit at each metre, m/s (the most restrictive profile).
  std::vector<float> limite;
};

/// The fastest run of |treno| over |tracciato| from its first timed station
/// to its last.
RisultatoCorsa calcola_corsa(const TracciatoCorsa& tracciato, const Treno& treno);

/// Standard gravity, m/s².
constexpr double kGravita = 9.80665;

#endif  // CORSA_CORSA_H_
