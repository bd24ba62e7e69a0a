#ifndef TOOLS_VIEW_H_
#define TOOLS_VIEW_H_

// `scenario-tool view`: one self-contained HTML page to explore a compiled
// scenario in a browser: the plan with pan and zoom, the profiles along the
// route on one axis of line kilometres, and every cell's content under the
// pointer.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/plot.h"

/// What the page's script draws, as one JSON object; no "<" appears in it, so
/// that it may stand inside a script element.
std::string dati_vista(const ScenarioCompilato& scenario);

/// The page: the data, the script and the style inline; nothing is fetched.
std::string pagina_vista(const ScenarioCompilato& scenario);

/// The command: `view DIR [-o FILE.html] [--scenario NAME] [--train NUMBER]`.
int comando_view(const std::vector<std::string>& args);

#endif  // TOOLS_VIEW_H_
