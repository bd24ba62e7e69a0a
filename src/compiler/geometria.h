#ifndef COMPILER_GEOMETRIA_H_
#define COMPILER_GEOMETRIA_H_

#include <cstdint>
#include <string_view>

#include "model/profilo.h"

/// Tracciato integrates the plan of the route metre by metre: each new point
/// is the previous one plus the last step, the step turned by the curvature
/// inside curves. 64-bit floating point, in a fixed order of operations. The
/// points go to |uscita| as they are computed; the last two are kept here.
class Tracciato {
 public:
  /// The metre beyond which a curve record stops the reading (code 103).
  static constexpr int32_t kUltimoMetroCurve = 1000000;

  explicit Tracciato(UscitaProfilo& uscita) : uscita_(uscita) {}

  /// P(0) = (0, 0) and P(1) = (0, 1) as 16-bit integers; next metre 2.
  void avvia();

  /// A curve of |lunghezza| metres from |inizio| with curvature |k|: the
  /// straight run up to |inizio|, then the turn. False when the next metre
  /// passes 1000000 (code 103).
  bool curva(int64_t inizio, int64_t lunghezza, double k);

  /// The straight run up to the profile's last metre but two.
  void estendi();

  int32_t metro_profilo() const { return metro_; }

 private:
  // Computes the metres from metro_profilo() up to |fino| with curvature
  // |k| (0 on a straight run). With |con_limite|, false as soon as metre
  // 1000000 has been computed. A metre beyond the profile's last is a
  // reading failure.
  bool corri(int64_t fino, double k, bool con_limite);
  /// The metres |da| to |a| (within the profile), straight when |k| is 0.
  void integra(int32_t da, int32_t a, double k);

  UscitaProfilo& uscita_;
  int32_t metro_ = 2;
  // P(metro_ - 2) and P(metro_ - 1).
  double x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 1;
};

/// The curvature of a curve keyword: 0 when it holds no class digit 1 to 6;
/// negative when it holds an "s" of either case.
double curvatura(std::string_view parola_chiave);

#endif  // COMPILER_GEOMETRIA_H_
