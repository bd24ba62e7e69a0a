#include "compiler/geometria.h"

#include <string>

#include "compiler/lettore_campi.h"
#include "model/failure.h"

void Tracciato::avvia() {
  profilo_.poni_intero(0, 0, 0);
  profilo_.poni_intero(0, 1, 0);
  profilo_.poni_intero(1, 0, 0);
  profilo_.poni_intero(1, 1, 1);
  metro_ = 2;
}

void Tracciato::passo(double k) {
  const int32_t m = metro_;
  if (m > profilo_.ultimo_metro())
    throw ReadFailure("curve runs past the profile's last metre " +
                      std::to_string(profilo_.ultimo_metro()));
  const double x1 = profilo_.valore(m - 1, 0);
  const double y1 = profilo_.valore(m - 1, 1);
  const double dx = x1 - profilo_.valore(m - 2, 0);
  const double dy = y1 - profilo_.valore(m - 2, 1);
  if (k == 0.0) {
    profilo_.poni_reale(m, 0, x1 + dx);
    profilo_.poni_reale(m, 1, y1 + dy);
  } else {
    profilo_.poni_reale(m, 0, x1 + (dx + k * dy));
    profilo_.poni_reale(m, 1, y1 + (dy - k * dx));
  }
  ++metro_;
}

bool Tracciato::curva(int64_t inizio, int64_t lunghezza, double k) {
  while (metro_ <= inizio) {
    passo(0.0);
    if (metro_ > kUltimoMetroCurve) return false;
  }
  while (metro_ <= inizio + lunghezza) {
    passo(k);
    if (metro_ > kUltimoMetroCurve) return false;
  }
  return true;
}

void Tracciato::estendi() {
  while (metro_ <= profilo_.ultimo_metro() - 2) passo(0.0);
}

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
