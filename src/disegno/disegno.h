#ifndef DISEGNO_DISEGNO_H_
#define DISEGNO_DISEGNO_H_

// One self-contained SVG picture of a compiled scenario:
// the plan of the route and, along the route, its profiles and what stands on
// it.

#include <string>

#include "percorso/scenario_compilato.h"

/// The picture: a header with the figures and the legend, the plan (when the
/// scenario has a geometry), and the route in bands of equal length, each with
/// the stations and their names, signals, slow-downs, tunnels, code points,
/// boards, the gradient, line speed and adhesion profiles and kilometre ticks.
std::string disegna_svg(const ScenarioCompilato& scenario);

#endif  // DISEGNO_DISEGNO_H_
