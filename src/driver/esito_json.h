#ifndef DRIVER_ESITO_JSON_H_
#define DRIVER_ESITO_JSON_H_

#include <string>

#include "driver/esito.h"
#include "model/scenario.h"

/// The run's outcome as one JSON object on one line: codice_errore,
/// posizione_errore, outcome ("written", "errore", "no_cells", "failure"),
/// message, then "file", "riga" (from 1), "cella" and "colonna" placing the
/// recorded fault and "causa", its cause in words; null where they do not
/// apply. A failure adds "sostituiti" and "invariati": the outputs it left
/// new and those that kept their earlier version, by name.
std::string esito_json(const Scenario& s, const Esito& esito, const NomiFile& nomi = {});

/// The same object for a command that refused its folder or its command line
/// before any run: codice_errore and posizione_errore 0, |outcome| ("refused"
/// or "usage"), the |messaggio| and, when |luogo| names one, the place.
std::string rifiuto_json(const std::string& outcome, const std::string& messaggio,
                         const Diagnostica& luogo = {});

#endif  // DRIVER_ESITO_JSON_H_
