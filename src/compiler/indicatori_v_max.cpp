/*
 * Turns one board record into the contents of a single cell, or just an error entry if that cell
 * is taken.
 */
#include "compiler/indicatori_v_max.h"

#include "model/codici_errore.h"
#include "util/arithmetic.h"

void memo_indicatori_v_max(ModelloLinea& s, const RecordIndicatore& r) {
  // Adding 50 before the half-to-even division matters: 12075 gives 242.5, so cell 242; rounding
  // 241.5 first, then adding 1, would give 243.
  const int64_t c = arrotonda(int64_t{r.posizione} + 50, 50);
  if (!s.celle.libera(c)) {
    s.registra_occupata(kIndicatoreOccupato, c);
    return;
  }
  Cella& cell = s.celle.at(c);
  cell.evento = kIndicatoreVelocita;
  // speed / 5 + other side's speed x 20 = (speed + 100 x other) / 5
  cell.dato1 = low16(arrotonda(int64_t{r.vad} + 100 * int64_t{r.vas}, 5));
  cell.dato2 = low16(arrotonda(int64_t{r.vbd} + 100 * int64_t{r.vbs}, 5));
  cell.dato3 = low16(arrotonda(int64_t{r.vcd} + 100 * int64_t{r.vcs}, 5));
  // A d-side count above 9 carries into the s-side digit: 1 and 12 give 22.
  cell.dato4 = low16(int64_t{low16(r.strisces)} * 10 + low16(r.strisced));
}
