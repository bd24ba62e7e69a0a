#include "compiler/segnali.h"

#include "util/arithmetic.h"

void memo_segnale(Scenario& s, int32_t posizione, int32_t& sx, int32_t& s1, int32_t& s2,
                  int32_t& s3, int32_t& rapp, int32_t& dx, int32_t& d1, int32_t& d2, int32_t& d3,
                  int32_t& tempo) {
  const int64_t c = arrotonda(int64_t{posizione} + 50, 50);
  if (!s.celle.libera(c)) {
    s.codice_errore = 16;
    return;
  }
  cella& cell = s.celle.at(c);
  cell.evento = kSegnale;
  cell.dato4 = low16(int64_t{rapp} * 10 + int64_t{sx} * 3 + dx);
  cell.dato1 = low16(int64_t{s1} * 10 + d1);
  cell.dato2 = low16(int64_t{s2} * 10 + d2);
  cell.dato3 = low16(int64_t{s3} * 10 + d3);
  if (tempo >= 1 && tempo <= 100) tempo = 101;
  cell.dato5 = sx == 2 ? low8(tempo) : 0;
  const int64_t aspetto = (int64_t{sx} * 3 + dx) * 10;
  // A signal near the route start has fewer approach cells: those that
  // would fall before cell 0 are left out, like a station's.
  for (int k = 1; k <= 4 && c - 2 * k >= 0; ++k) s.celle.at(c - 2 * k).dato6 = low8(aspetto + k);
}

void memo_rallentamento(Scenario& s, int32_t x, int32_t& v, int32_t& l, int32_t& f_tt,
                        int32_t f_ta, int32_t& d_v) {
  const bool avviso = x > 1500;
  int64_t w = 0;
  if (avviso) {
    w = arrotonda(int64_t{x} - 1200 + 50, 50);
    if (!s.celle.libera(w)) {
      s.codice_errore = 17;
      return;
    }
  } else {
    f_ta = 0;
  }
  const int64_t inizio = arrotonda(int64_t{x} + 50, 50);
  if (!s.celle.libera(inizio)) {
    s.codice_errore = 18;
    return;
  }
  const int64_t fine = arrotonda(int64_t{x} + l + 50, 50);
  if (!s.celle.libera(fine)) {
    s.codice_errore = 19;
    return;
  }

  cella& cella_fine = s.celle.at(fine);
  cella_fine.evento = kFineRallentamento;
  if (d_v != 0) cella_fine.dato2 = low16(d_v);
  cella& cella_inizio = s.celle.at(inizio);
  cella_inizio.evento = kInizioRallentamento;
  if (d_v != 0) cella_inizio.dato2 = low16(d_v);
  if (avviso) {
    cella& cella_avviso = s.celle.at(w);
    cella_avviso.evento = kAvvisoRallentamento;
    if (d_v != 0) cella_avviso.dato2 = low16(d_v);
    cella_avviso.dato1 = low16(v);
  }
  cella_inizio.dato1 = low16(v);
  cella_fine.dato1 = low16(v);
  cella_inizio.dato3 = low16(f_tt);
  cella_fine.dato3 = low16(f_tt);

  if (f_ta == 0) return;
  const int64_t b = arrotonda(int64_t{x} - 1200, 50);
  for (int i = 0; i < 4; ++i) {
    if (!s.celle.libera(b - i)) {
      s.codice_errore = 20;
      return;
    }
  }
  for (int i = 0; i < 4; ++i) {
    cella& tabella = s.celle.at(b - i);
    tabella.evento = kTabellaDistanza;
    tabella.dato1 = static_cast<int16_t>(i + 1);
    if (d_v != 0) tabella.dato2 = static_cast<int16_t>(i + 1);
  }
}
