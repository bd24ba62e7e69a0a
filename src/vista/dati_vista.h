#ifndef VISTA_DATI_VISTA_H_
#define VISTA_DATI_VISTA_H_

// What the route viewer's page draws, as one JSON object in the page.

#include <string>

#include "percorso/scenario_compilato.h"

/// The shape of the data below; the page's script refuses any other
/// (script/dati.js). Raise it with every change of a field's place or
/// meaning.
constexpr int kVersioneDatiVista = 2;

/// What the page's script draws, as one JSON object; no "<" appears in it, so
/// that it may stand inside a script element.
std::string dati_vista(const ScenarioCompilato& scenario);

#endif  // VISTA_DATI_VISTA_H_
