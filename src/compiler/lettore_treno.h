#ifndef COMPILER_LETTORE_TRENO_H_
#define COMPILER_LETTORE_TRENO_H_

#include <string>

#include "model/scenario.h"

/// The train description reader, second half of memorizza_dati: reads the
/// train description of the scenario's folder with leggi_descrizione_treno.
/// A missing description is a failure of the reading.
void carica_descrizione_treno(Scenario& s);

/// Reads the train description |nome|, whose content is |testo|, into the
/// route model: train settings into rows 84 and 86, adhesion and line speed
/// into every cell, stations into rows 1, 2, ... with their stop marks,
/// signals, slow-downs and code records into the cells; then the kilometre
/// reference check. Every slow-down record read whole also goes to
/// s.rallentamenti_letti when it is set. Every fault is recorded in the error
/// state; the description is deleted from the scenario's folder at the end
/// or at a stop. A failure of the reading itself throws ReadFailure.
void leggi_descrizione_treno(Scenario& s, const std::string& nome, std::string testo);

#endif  // COMPILER_LETTORE_TRENO_H_
