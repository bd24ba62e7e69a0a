/*
 * Writes signals and slow-downs into the 50 m cells of the line. Both functions turn metres into a
 * cell number with arrotonda, which sends halves to the even cell, and test the cells that will
 * hold an event with libera. They then either record an error code and return, or fill in the
 * event and its dato fields, cut to 16 or 8 bits.
 */
#include "compiler/segnali.h"

#include "model/codici_errore.h"
#include "util/arithmetic.h"

void memo_segnale(ModelloLinea& s, const RecordSegnale& r) {
  const int64_t c = arrotonda(int64_t{r.posizione} + 50, 50);
  if (!s.celle.libera(c)) {
    s.registra_occupata(kSegnaleOccupato, c);
    return;
  }
  Cella& cell = s.celle.at(c);
  cell.evento = kSegnale;
  cell.dato4 = low16(int64_t{r.rapp} * 10 + int64_t{r.sx} * 3 + r.dx);
  cell.dato1 = low16(int64_t{r.s1} * 10 + r.d1);
  cell.dato2 = low16(int64_t{r.s2} * 10 + r.d2);
  cell.dato3 = low16(int64_t{r.s3} * 10 + r.d3);
  const int32_t tempo = r.tempo >= 1 && r.tempo <= 100 ? 101 : r.tempo;
  // low8 keeps the remainder by 256, so a tempo of 300 is stored as 44.
  cell.dato5 = r.sx == 2 ? low8(tempo) : 0;
  const int64_t aspetto = (int64_t{r.sx} * 3 + r.dx) * 10;
  // A signal near the route start has fewer approach cells: those that
  // would fall before cell 0 are left out, like a station's.
  for (int k = 1; k <= 4 && c - 2 * k >= 0; ++k) s.celle.at(c - 2 * k).dato6 = low8(aspetto + k);
}

void memo_rallentamento(ModelloLinea& s, const RecordRallentamento& r) {
  const int32_t x = r.x, v = r.v, l = r.l, f_tt = r.f_tt, d_v = r.d_v;
  int32_t f_ta = r.f_ta;
  const bool avviso = x > 1500;
  int64_t w = 0;
  if (avviso) {
    w = arrotonda(int64_t{x} - 1200 + 50, 50);
    if (!s.celle.libera(w)) {
      s.registra_occupata(kAvvisoOccupato, w);
      return;
    }
  } else {
    f_ta = 0;
  }
  const int64_t inizio = arrotonda(int64_t{x} + 50, 50);
  if (!s.celle.libera(inizio)) {
    s.registra_occupata(kInizioRallentamentoOccupato, inizio);
    return;
  }
  const int64_t fine = arrotonda(int64_t{x} + l + 50, 50);
  if (!s.celle.libera(fine)) {
    s.registra_occupata(kFineRallentamentoOccupata, fine);
    return;
  }

  // The end is written before the start, so a slow-down short enough to share one cell stays a
  // start: 3000 m with a length of 20 gives 61 for both 3050 / 50 and 3070 / 50.
  Cella& cella_fine = s.celle.at(fine);
  cella_fine.evento = kFineRallentamento;
  if (d_v != 0) cella_fine.dato2 = low16(d_v);
  Cella& cella_inizio = s.celle.at(inizio);
  cella_inizio.evento = kInizioRallentamento;
  if (d_v != 0) cella_inizio.dato2 = low16(d_v);
  if (avviso) {
    Cella& cella_avviso = s.celle.at(w);
    cella_avviso.evento = kAvvisoRallentamento;
    if (d_v != 0) cella_avviso.dato2 = low16(d_v);
    cella_avviso.dato1 = low16(v);
  }
  cella_inizio.dato1 = low16(v);
  cella_fine.dato1 = low16(v);
  cella_inizio.dato3 = low16(f_tt);
  cella_fine.dato3 = low16(f_tt);

  if (f_ta == 0) return;
  // Rounded apart from w, so b is not always w - 1: at 1525 m w is 8 (from 7.5) and b is 6 (from
  // 6.5).
  const int64_t b = arrotonda(int64_t{x} - 1200, 50);
  for (int i = 0; i < 4; ++i) {
    if (!s.celle.libera(b - i)) {
      s.registra_occupata(kTabellaDistanzaOccupata, b - i);
      return;
    }
  }
  for (int i = 0; i < 4; ++i) {
    Cella& tabella = s.celle.at(b - i);
    tabella.evento = kTabellaDistanza;
    tabella.dato1 = static_cast<int16_t>(i + 1);
    if (d_v != 0) tabella.dato2 = static_cast<int16_t>(i + 1);
  }
}
