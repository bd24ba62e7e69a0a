#ifndef DISEGNO_INTESTAZIONE_H_
#define DISEGNO_INTESTAZIONE_H_

// The header of the picture: the title, the figures of the route and the
// legend.

#include <string>

#include "disegno/parte.h"

namespace disegno {

/// Draws the header; the y under it.
double disegna_intestazione(std::string& corpo, const ScenarioCompilato& sc, const Contenuto& c);

}  // namespace disegno

#endif  // DISEGNO_INTESTAZIONE_H_
