#ifndef COMPILER_PASSO_CODICI_H_
#define COMPILER_PASSO_CODICI_H_

#include "model/scenario.h"

/// The signal code pass: places code points (code 180) around every
/// slow-down: before the signals up to 20 cells before its warning, in three
/// approach windows before its start, every 8 cells inside it when it is
/// slower than 110 km/h, and before the first signal after its end. Records
/// faults 11, 12 and 13 and carries on.
void passo_codici(Scenario& s);

#endif  // COMPILER_PASSO_CODICI_H_
