#include "compiler/montagne.h"

#include "util/arithmetic.h"

void memo_montagna(Scenario& s, int32_t inizio, int32_t fine, int32_t& tipo) {
  bool marcatori = false;
  if (tipo > 10) {
    tipo -= 10;
    marcatori = true;
  }
  if (s.conta_montagne >= 80) throw ReadFailure("more than 80 tunnel records");
  int32_t n = ++s.conta_montagne;
  s.inizi_montagne[n] = inizio;
  s.fini_montagne[n] = fine;
  if (n > 1 && int64_t{s.inizi_montagne[n]} - s.fini_montagne[n - 1] <= 150) tipo = 3;

  int64_t prima = arrotonda(inizio, 50);
  int64_t ultima = arrotonda(int64_t{fine} - 50, 50);
  if (prima > ultima) return;
  if (!s.celle.contiene(prima) || !s.celle.contiene(ultima))
    throw ReadFailure("tunnel cells " + std::to_string(prima) + " to " + std::to_string(ultima) +
                      " outside the cells");
  int64_t k = 1;
  for (int64_t c = prima; c <= ultima; ++c, ++k) {
    cella& cell = s.celle.at(c);
    cell.galleria = low8(tipo);
    if (marcatori && k % 4 == 0 && cell.evento == kNiente) cell.evento = kMarcaGalleria;
  }
}

void memo_indicatori_v_max(Scenario& s, int32_t posizione, int32_t& vas, int32_t& vbs,
                           int32_t& vcs, int32_t& strisces, int32_t& vad, int32_t& vbd,
                           int32_t& vcd, int32_t& strisced) {
  int64_t c = arrotonda(int64_t{posizione} + 50, 50);
  if (!s.celle.libera(c)) {
    s.codice_errore = 21;
    return;
  }
  cella& cell = s.celle.at(c);
  cell.evento = kIndicatoreVelocita;
  // speed / 5 + other side's speed x 20 = (speed + 100 x other) / 5
  cell.dato1 = low16(arrotonda(int64_t{vad} + 100 * int64_t{vas}, 5));
  cell.dato2 = low16(arrotonda(int64_t{vbd} + 100 * int64_t{vbs}, 5));
  cell.dato3 = low16(arrotonda(int64_t{vcd} + 100 * int64_t{vcs}, 5));
  cell.dato4 = low16(int64_t{low16(strisces)} * 10 + low16(strisced));
}
