#ifndef COMPILER_LETTORE_LINEA_H_
#define COMPILER_LETTORE_LINEA_H_

#include <string>

#include "model/scenario.h"

/// The line description reader, first half of memorizza_dati: copies the
/// scenario's identity into table rows 85 and 86, looks the description up
/// in the scenario's folder (code 101 when it is missing) and reads it with
/// leggi_descrizione_linea. False when it stopped, so that the train
/// description is not read.
bool carica_descrizione_linea(Scenario& s);

/// Reads the line description |nome|, whose content is |testo|, into the
/// route model: the route length sizes the cells (and the profile when j is
/// not 0); the general settings fill rows 81 to 86; gradients, curves,
/// tunnels, speed boards and signboards reach the cells and the profile.
/// Every fault is recorded in the error state; the description is deleted
/// from the scenario's folder at the end or at a stop. False when it stopped.
/// A failure of the reading itself throws ReadFailure.
bool leggi_descrizione_linea(Scenario& s, const std::string& nome, std::string testo);

#endif  // COMPILER_LETTORE_LINEA_H_
