#ifndef DISEGNO_PIANTA_H_
#define DISEGNO_PIANTA_H_

// The plan of the route in the picture.

#include <string>

#include "disegno/parte.h"

namespace disegno {

/// Draws the plan from |y0| down; the y under it.
double disegna_pianta(std::string& corpo, const ScenarioCompilato& sc, const Contenuto& c, double y0);

}  // namespace disegno

#endif  // DISEGNO_PIANTA_H_
