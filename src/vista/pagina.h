#ifndef VISTA_PAGINA_H_
#define VISTA_PAGINA_H_

// The route viewer: one self-contained HTML page to explore a compiled
// scenario in a browser: the plan with pan and zoom, the profiles along the
// route on one axis of line kilometres, and every cell's content under the
// pointer.

#include <string>

#include "percorso/scenario_compilato.h"

/// The page: the data, the script and the style inline; nothing is fetched.
std::string pagina_vista(const ScenarioCompilato& scenario);

#endif  // VISTA_PAGINA_H_
