#ifndef COMPILER_INDICATORI_V_MAX_H_
#define COMPILER_INDICATORI_V_MAX_H_

#include <cstdint>

#include "model/modello_linea.h"

/// A speed indicator board record as read: its position, then the speeds of
/// ranks A, B, C and the stripe count of the s side, then of the d side.
struct RecordIndicatore {
  int32_t posizione = 0;
  int32_t vas = 0, vbs = 0, vcs = 0, strisces = 0;
  int32_t vad = 0, vbd = 0, vcd = 0, strisced = 0;
};

/// Marks the board in cell posizione / 50 + 1, packing the two sides'
/// speeds of ranks A, B, C into `dato1` to `dato3` (s-side speed / 5 in the
/// hundreds, d-side speed / 5 below) and the stripe counts into `dato4`.
/// Records code 21 when the cell is taken, writing nothing.
void memo_indicatori_v_max(ModelloLinea& s, const RecordIndicatore& record);

#endif  // COMPILER_INDICATORI_V_MAX_H_
