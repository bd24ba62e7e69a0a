#ifndef DISEGNO_ASSE_H_
#define DISEGNO_ASSE_H_

// The axes under a band of the picture: the distance from the start and the
// line kilometres.

#include <cstdint>
#include <string>

#include "disegno/parte.h"

namespace disegno {

/// Draws the kilometre grid of the band from metre |da| to |a| through its
/// lanes from |y_cima| down, the axis of the distance at |y_asse| and the
/// row of line kilometres under it.
void disegna_assi(std::string& corpo, const ScenarioCompilato& sc, const Contenuto& c, int64_t da, int64_t a,
                  const ScalaBanda& px, double scala, double y_cima, double y_asse);

}  // namespace disegno

#endif  // DISEGNO_ASSE_H_
