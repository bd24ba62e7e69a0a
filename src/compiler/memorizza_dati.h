#ifndef COMPILER_MEMORIZZA_DATI_H_
#define COMPILER_MEMORIZZA_DATI_H_

#include <string>

#include "model/scenario.h"

/// Reads the line description and then the train description back into the
/// route model, recording every fault in the error state. A failure of the
/// reading itself takes the general failure path: both descriptions deleted
/// where present, code 25.
void memorizza_dati(Scenario& s);

/// The general failure path of memorizza_dati; |causa| says what failed
/// when no reader noted it.
void percorso_di_errore(Scenario& s, const std::string& causa);

#endif  // COMPILER_MEMORIZZA_DATI_H_
