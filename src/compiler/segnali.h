#ifndef COMPILER_SEGNALI_H_
#define COMPILER_SEGNALI_H_

#include <cstdint>

#include "model/scenario.h"

/// Marks a signal in cell |posizione| / 50 + 1 and its four approach cells
/// 100, 200, 300 and 400 m before it (those of them that exist). Records code 16 when the cell is
/// taken. A |tempo| from 1 to 100 becomes 101 in the caller's variable.
void memo_segnale(Scenario& s, int32_t posizione, int32_t& sx, int32_t& s1, int32_t& s2,
                  int32_t& s3, int32_t& rapp, int32_t& dx, int32_t& d1, int32_t& d2, int32_t& d3,
                  int32_t& tempo);

/// Marks a slow-down from |x| over |l| metres at |v| km/h: its warning point
/// 1200 m before the start (only beyond 1500 m), start, end and, when
/// |f_ta| is not 0, four distance boards before the warning point. Records
/// codes 17 to 20 when a cell is taken.
void memo_rallentamento(Scenario& s, int32_t x, int32_t& v, int32_t& l, int32_t& f_tt,
                        int32_t f_ta, int32_t& d_v);

#endif  // COMPILER_SEGNALI_H_
