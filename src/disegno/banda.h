#ifndef DISEGNO_BANDA_H_
#define DISEGNO_BANDA_H_

// The route along its length in the picture: bands of equal length, each
// with the lanes of what stands on the route, its axes and its profiles.

#include <string>

#include "disegno/parte.h"

namespace disegno {

/// Draws the bands from |y0| down; the y under them.
double disegna_bande(std::string& corpo, const ScenarioCompilato& sc, const Contenuto& c, double y0);

}  // namespace disegno

#endif  // DISEGNO_BANDA_H_
