#ifndef COMPILER_SEGNALI_H_
#define COMPILER_SEGNALI_H_

#include <cstdint>

#include "model/modello_linea.h"
#include "model/rallentamento.h"

/// A signal record as read, values in record order.
struct RecordSegnale {
  int32_t posizione = 0;
  int32_t sx = 0, s1 = 0, s2 = 0, s3 = 0, rapp = 0;
  int32_t dx = 0, d1 = 0, d2 = 0, d3 = 0, tempo = 0;
};

/// Marks a signal in cell posizione / 50 + 1 and its four approach cells
/// 100, 200, 300 and 400 m before it (those of them that exist). Records
/// code 16 when the cell is taken, writing nothing. A `tempo` from 1 to 100
/// counts as 101.
void memo_segnale(ModelloLinea& s, const RecordSegnale& record);

/// Marks a slow-down: its warning point 1200 m before the start (only beyond
/// 1500 m), start, end and, when `f_ta` is not 0, four distance boards before
/// the warning point. Records codes 17 to 20 when a cell is taken; the first
/// three write nothing, 20 leaves the other marks.
void memo_rallentamento(ModelloLinea& s, const RecordRallentamento& record);

#endif  // COMPILER_SEGNALI_H_
