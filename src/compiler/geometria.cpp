#include "compiler/geometria.h"

#include <algorithm>
#include <string>

#include "compiler/lettore_campi.h"
#include "util/coding.h"
#include "util/failure.h"

void Tracciato::avvia() {
  profilo_.poni_intero(0, 0, 0);
  profilo_.poni_intero(0, 1, 0);
  profilo_.poni_intero(1, 0, 0);
  profilo_.poni_intero(1, 1, 1);
  metro_ = 2;
}

bool Tracciato::corri(int64_t fino, double k, bool con_limite) {
  const int64_t da = metro_;
  if (fino < da) return true;
  int64_t a = std::min<int64_t>(fino, profilo_.ultimo_metro());
  if (con_limite) a = std::min<int64_t>(a, kUltimoMetroCurve);
  // P(m) = P(m - 1) + D(m), D(m) = P(m - 1) - P(m - 2); in a curve the step
  // (dx, dy) turns to (dx + k dy, dy - k dx).
  const int32_t m0 = static_cast<int32_t>(da);
  double x0 = profilo_.valore(m0 - 2, 0), x1 = profilo_.valore(m0 - 1, 0);
  double y0 = profilo_.valore(m0 - 2, 1), y1 = profilo_.valore(m0 - 1, 1);
  if (a >= da) {
    char* px = profilo_.slot(m0, 0);
    char* py = profilo_.slot(m0, 1);
    for (int64_t m = da; m <= a; ++m, px += Profilo::kSlot, py += Profilo::kSlot) {
      const double dx = x1 - x0;
      const double dy = y1 - y0;
      const double nx = k == 0.0 ? x1 + dx : x1 + (dx + k * dy);
      const double ny = k == 0.0 ? y1 + dy : y1 + (dy - k * dx);
      EncodeDouble(EncodeFixed16(px, kReale64), nx);
      EncodeDouble(EncodeFixed16(py, kReale64), ny);
      x0 = x1;
      x1 = nx;
      y0 = y1;
      y1 = ny;
    }
    metro_ = static_cast<int32_t>(a + 1);
  }
  if (con_limite && metro_ > kUltimoMetroCurve) return false;
  if (metro_ <= fino)
    throw ReadFailure("la curva supera l'ultimo metro del profilo, " +
                      std::to_string(profilo_.ultimo_metro()));
  return true;
}

bool Tracciato::curva(int64_t inizio, int64_t lunghezza, double k) {
  return corri(inizio, 0.0, true) && corri(inizio + lunghezza, k, true);
}

void Tracciato::estendi() { corri(int64_t{profilo_.ultimo_metro()} - 2, 0.0, false); }

double curvatura(std::string_view parola_chiave) {
  static constexpr double kPerClasse[6] = {0.0001, 0.0002, 0.0004, 0.001, 0.002, 0.003};
  double k = 0.0;
  for (int classe = 1; classe <= 6; ++classe) {
    if (contiene(parola_chiave, std::string(1, static_cast<char>('0' + classe)))) {
      k = kPerClasse[classe - 1];
      break;
    }
  }
  if (contiene_ci(parola_chiave, "s")) k = k * -1;
  return k;
}
