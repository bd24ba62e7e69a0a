/*
 * Integrates the route plan metre by metre from the last two points, so a curve sets the heading
 * of all that follows it. avvia must come first, since it seeds those points; each later call
 * continues from the metre the previous one reached. Curves and the final straight both pass
 * through corri, which clips the range, and integra, which encodes the points into the output's
 * own buffers.
 */
#include "compiler/geometria.h"

#include <algorithm>
#include <string>

#include "compiler/lettore_campi.h"
#include "util/coding.h"
#include "util/failure.h"

void Tracciato::avvia() {
  uscita_.poni_interi(0, 0, 0);
  uscita_.poni_interi(1, 0, 1);
  x0_ = 0;
  y0_ = 0;
  x1_ = 0;
  y1_ = 1;
  metro_ = 2;
}

bool Tracciato::corri(int64_t fino, double k, bool con_limite) {
  const int64_t da = metro_;
  // Metres already computed stay as they are: after a curve ending at 1300, one from 1200 for 200
  // m turns only 1301 to 1400.
  if (fino < da) return true;
  int64_t a = std::min<int64_t>(fino, uscita_.ultimo_metro());
  if (con_limite) a = std::min<int64_t>(a, kUltimoMetroCurve);
  if (a >= da) {
    integra(static_cast<int32_t>(da), static_cast<int32_t>(a), k);
    metro_ = static_cast<int32_t>(a + 1);
  }
  // Tested before the profile's end, so a run cut at metre 1000000 returns false instead of
  // throwing.
  if (con_limite && metro_ > kUltimoMetroCurve) return false;
  if (metro_ <= fino)
    throw ReadFailure("la curva supera l'ultimo metro del profilo, " +
                      std::to_string(uscita_.ultimo_metro()));
  return true;
}

void Tracciato::integra(int32_t da, int32_t a, double k) {
  // P(m) = P(m - 1) + D(m), D(m) = P(m - 1) - P(m - 2); in a curve the step
  // (dx, dy) turns to (dx + k dy, dy - k dx). A straight run adds the step
  // itself, not a step turned by 0, which could change the sign of a zero.
  double x0 = x0_, x1 = x1_, y0 = y0_, y1 = y1_;
  for (int32_t m = da; m <= a;) {
    const UscitaProfilo::Spazio spazio = uscita_.spazio(m);
    // The output may offer room for fewer metres than remain, hence the outer loop.
    const int32_t metri = std::min(spazio.metri, a - m + 1);
    char* px = spazio.x;
    char* py = spazio.y;
    for (int32_t i = 0; i < metri; ++i) {
      const double dx = x1 - x0;
      const double dy = y1 - y0;
      const double nx = k == 0.0 ? x1 + dx : x1 + (dx + k * dy);
      const double ny = k == 0.0 ? y1 + dy : y1 + (dy - k * dx);
      px = EncodeDouble(EncodeFixed16(px, kReale64), nx);
      py = EncodeDouble(EncodeFixed16(py, kReale64), ny);
      x0 = x1;
      x1 = nx;
      y0 = y1;
      y1 = ny;
    }
    uscita_.scritti(metri);
    m += metri;
  }
  x0_ = x0;
  x1_ = x1;
  y0_ = y0;
  y1_ = y1;
}

bool Tracciato::curva(int64_t inizio, int64_t lunghezza, double k) {
  return corri(inizio, 0.0, true) && corri(inizio + lunghezza, k, true);
}

void Tracciato::estendi() { corri(int64_t{uscita_.ultimo_metro()} - 2, 0.0, false); }

double curvatura(std::string_view parola_chiave) {
  static constexpr double kPerClasse[6] = {0.0001, 0.0002, 0.0004, 0.001, 0.002, 0.003};
  double k = 0.0;
  for (int classe = 1; classe <= 6; ++classe) {
    // The lowest digit present wins, wherever it stands: "curvad61" gives 0.0001.
    if (contiene(parola_chiave, std::string(1, static_cast<char>('0' + classe)))) {
      k = kPerClasse[classe - 1];
      break;
    }
  }
  // With no class digit this gives -0.0, which still compares equal to 0.0.
  if (contiene_ci(parola_chiave, "s")) k = k * -1;
  return k;
}
