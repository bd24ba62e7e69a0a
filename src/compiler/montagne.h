#ifndef COMPILER_MONTAGNE_H_
#define COMPILER_MONTAGNE_H_

#include <cstdint>

#include "model/scenario.h"

/// Marks the tunnel from |inizio| to |fine| in the cells: its type in
/// `galleria` and, for a type given above 10, a tunnel marker every fourth
/// cell. A tunnel beginning at most 150 m after the previous tunnel record's
/// end gets type 3. |tipo| may be changed in place.
void memo_montagna(Scenario& s, int32_t inizio, int32_t fine, int32_t& tipo);

/// Marks a speed indicator board in cell |posizione| / 50 + 1, packing the
/// s-side and d-side speeds of ranks A, B, C and the stripe counts into
/// `dato1` to `dato4`. Records code 21 when the cell is taken.
void memo_indicatori_v_max(Scenario& s, int32_t posizione, int32_t& vas, int32_t& vbs,
                           int32_t& vcs, int32_t& strisces, int32_t& vad, int32_t& vbd,
                           int32_t& vcd, int32_t& strisced);

#endif  // COMPILER_MONTAGNE_H_
