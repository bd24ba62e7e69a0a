#ifndef DISEGNO_CONTENUTO_H_
#define DISEGNO_CONTENUTO_H_

// What the picture shows, read out of a compiled scenario before anything is
// drawn.

#include <cstdint>
#include <vector>

#include "percorso/dati_percorso.h"
#include "percorso/scenario_compilato.h"

namespace disegno {

/// A stretch of the route, in metres, with one value.
struct TrattoMetri {
  int64_t da = 0;
  int64_t a = 0;
  int valore = 0;
};

struct Punto {
  int64_t metri = 0;
  int valore = 0;
};

/// What the picture shows, read out of the compiled files.
struct Contenuto {
  int64_t lunghezza = 0;     // the route length L
  int64_t fine_disegno = 0;  // the metres drawn along the route
  std::vector<StazioneVista> stazioni;
  std::vector<size_t> ordine_nomi;  // the order in which names give way
  std::vector<Punto> segnali, avvisi, codici, indicatori, cartelli;
  std::vector<TrattoMetri> rallentamenti, gallerie, pendenza, velocita, aderenza;
  std::vector<int64_t> quote_cm;  // at the start of every cell with values
  std::vector<TrattoChilometrico> chilometri;
  std::vector<CambioProgressiva> cambi;
};

Contenuto leggi_contenuto(const ScenarioCompilato& sc);

}  // namespace disegno

#endif  // DISEGNO_CONTENUTO_H_
