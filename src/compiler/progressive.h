#ifndef COMPILER_PROGRESSIVE_H_
#define COMPILER_PROGRESSIVE_H_

#include "model/scenario.h"

/// Rewrites the three kilometre reference ranges of rows 81 to 83 in their
/// fixed order (by start, largest first; by end when no range starts after
/// 0) and adds 100 m to the end of each range whose flag is 1.
void progressive_ordina(ModelloLinea& s);

/// The final range check: code 2 when a start or an end of rows 81 to 83 is
/// not a multiple of 50.
void controlla_progressive(Scenario& s);

#endif  // COMPILER_PROGRESSIVE_H_
