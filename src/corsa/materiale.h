#ifndef CORSA_MATERIALE_H_
#define CORSA_MATERIALE_H_

// The rolling stock of a scenario's train, for the running-time calculation:
// the optional file materiale.txt of a scenario folder ("chiave = valore"
// lines, "#" begins a comment), or the defaults of a locomotive-hauled
// passenger train where the file or one of its keys is missing.

#include <cstdint>
#include <string>
#include <vector>

/// A point of the tractive effort curve.
struct PuntoSforzo {
  double velocita_kmh = 0;
  double forza_kn = 0;
};

/// Materiale: the locomotive, the coach (taken as many times as the train
/// description has coaches) and the train's running figures. Units as in the
/// file: t, m, km/h, kN, N/t, m/s², s.
struct Materiale {
  double massa_locomotiva = 0;               // t
  double lunghezza_locomotiva = 0;           // m
  double velocita_massima = 0;               // km/h
  std::vector<PuntoSforzo> sforzo_trazione;  // speeds strictly increasing
  double massa_vettura = 0;                  // t
  double lunghezza_vettura = 0;              // m
  double resistenza_a = 0;                   // N/t
  double resistenza_b = 0;                   // N/t per km/h
  double resistenza_c = 0;                   // N/t per (km/h)²
  double coefficiente_inerzia = 0;           // rotating masses: the mass counts this many times
  double accelerazione_avvio = 0;            // m/s², the least acceleration of a start, up to velocita_avvio
  double velocita_avvio = 0;                 // km/h
  double accelerazione_comfort = 0;          // m/s², the most the train accelerates
  double decelerazione_frenatura = 0;        // m/s², service braking on the level
  double sosta_minima = 0;                   // s, at every stop with a time but the first and the last

  /// The force at |velocita_kmh|, in kN: straight between the points, the
  /// first point's force below it and the last one's above it.
  double forza_a(double velocita_kmh) const;
};

/// The defaults (those of materiale_predefinito_testo()).
Materiale materiale_predefinito();

/// The text of a materiale.txt that holds the defaults, every key explained
/// in a comment (Italian, UTF-8), for a new scenario.
std::string materiale_predefinito_testo();

/// The file's name in a scenario folder.
extern const char kFileMateriale[];

/// A problem of materiale.txt: a fault (the calculation cannot use the file)
/// or a warning (a value outside what a train of this kind has).
struct NotaMateriale {
  bool errore = false;
  std::string id;         // materiale_non_valido or materiale_insolito
  int riga = 0;           // from 1
  int colonna = 0;        // from 1, in characters; 0 for a line that is no UTF-8
  std::string messaggio;  // Italian, UTF-8
  std::string testo_riga;
};

/// Identifiers of the two kinds of problem.
namespace nota_materiale {
extern const char kNonValido[];
extern const char kInsolito[];
}  // namespace nota_materiale

/// Reads |testo| (UTF-8) over the defaults: every key it gives replaces the
/// default. A line that is no "chiave = valore", an unknown or repeated key,
/// a value that is no number in its unit or outside what any train can have,
/// a curve whose speeds do not increase: a fault in |note|; a value outside
/// what a locomotive-hauled passenger train has: a warning.
Materiale leggi_materiale(const std::string& testo, std::vector<NotaMateriale>* note);

#endif  // CORSA_MATERIALE_H_
