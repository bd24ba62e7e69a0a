#ifndef DISEGNO_PROFILI_H_
#define DISEGNO_PROFILI_H_

// The profiles of a band of the picture: elevation, gradient, line speed
// with the slow-downs, adhesion.

#include <cstdint>
#include <string>
#include <vector>

#include "disegno/parte.h"

namespace disegno {

enum class Scala { kIntornoAZero, kDaZero, kDalMinimo };

/// The elevation of the band from metre |da| to |a|, in |h| pixels from |y|.
void disegna_quota(std::string& corpo, const ScenarioCompilato& sc, const Contenuto& c, int64_t da, int64_t a,
                   const ScalaBanda& px, double y, double h);

/// A step profile of |tratti| between |da| and |a|: gradients as bars
/// around 0, the others as a line over a scale that starts at 0 (speed)
/// or at the smallest value (adhesion).
void disegna_profilo(std::string& corpo, const ScenarioCompilato& sc, const Contenuto& c,
                     const std::vector<TrattoMetri>& tratti, int64_t da, int64_t a, const ScalaBanda& px,
                     double y, double h, const std::string& nome, Scala tipo_scala,
                     const std::string& colore_linea);

/// The slow-downs over the line speed drawn in |h| pixels from |y|.
void disegna_rallentamenti_sulla_velocita(std::string& corpo, const ScenarioCompilato& sc, const Contenuto& c,
                                          int64_t da, int64_t a, const ScalaBanda& px, double y, double h);

}  // namespace disegno

#endif  // DISEGNO_PROFILI_H_
