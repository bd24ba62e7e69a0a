/*
 * Draws the profiles of one band of the picture: the elevation as a filled area, the other values
 * as steps or bars, and the slow-downs as marks over the speed. The functions at the end build a
 * short-lived Profili on the caller's body and run one method of it, so nothing is kept between
 * calls. Within a method |px| turns metres into x and a local py turns values into y, flipped
 * because y grows downwards in SVG. Later elements paint over earlier ones, so the speed profile
 * must be drawn before its slow-downs, or its filled background would hide them.
 */
#include "disegno/profili.h"

#include <algorithm>
#include <cmath>

#include "percorso/tavolozza.h"
#include "util/formato.h"

namespace disegno {

namespace {

class Profili : public Parte {
 public:
  using Parte::Parte;

  // Elevations are in centimetres, one sample per 50 m, so index i stands for metre i * 50. With
  // too few samples the frame and the name are still drawn, without a curve.
  void grafico_quota(int64_t da, int64_t a, const ScalaBanda& px, double y, double h) {
    const double destra = px(a);
    rett(kSinistra, y, destra - kSinistra, h, "fill=\"#fafafa\" stroke=\"#eeeeee\"");
    testo(20, y + h / 2 + 4, "quota m", "fill=\"#333333\"");
    const std::vector<int64_t>& q = c_.quote_cm;
    if (q.size() < 2) return;
    // Both ends round down to a sample and the last is held inside the list: with 100 samples, a
    // band from 4020 to 6000 uses 80 to 99.
    const size_t i0 = static_cast<size_t>(std::max<int64_t>(0, da / 50));
    const size_t i1 = std::min(q.size() - 1, static_cast<size_t>(a / 50));
    if (i1 <= i0) return;
    int64_t minimo = q[i0], massimo = q[i0];
    for (size_t i = i0; i <= i1; ++i) {
      minimo = std::min(minimo, q[i]);
      massimo = std::max(massimo, q[i]);
    }
    const int64_t passo = passo_tondo(std::max<double>(100, static_cast<double>(massimo - minimo) / 2));
    // The scale ends on whole multiples of the step: with a step of 500, samples from 12340 to
    // 12910 cm give 12000 to 13000. Keeping at least one step between the ends stops py from
    // dividing by zero on flat ground.
    const double basso = std::floor(static_cast<double>(minimo) / passo) * passo;
    const double alto = std::max(basso + passo, std::ceil(static_cast<double>(massimo) / passo) * passo);
    auto py = [&](double cm) { return y + h - (cm - basso) / (alto - basso) * h; };
    // One point per pixel or so is plenty for print.
    const size_t salto = std::max<size_t>(1, static_cast<size_t>(0.5 / (50 * (px(1000) - px(0)) / 1000)));
    std::string d = "M" + n1(px(static_cast<int64_t>(i0) * 50)) + "," + n1(py(basso));
    // At 0.004 pixels a metre the samples lie 0.2 pixels apart, so |salto| is 2.5 cut to 2. It is
    // at least 1, or the loop would not advance.
    for (size_t i = i0; i <= i1; i += salto)
      d += " L" + n1(px(static_cast<int64_t>(i) * 50)) + "," + n1(py(static_cast<double>(q[i])));
    // The stride can jump over the last sample, so it is added by itself before the path drops to
    // the baseline and closes.
    d += " L" + n1(px(static_cast<int64_t>(i1) * 50)) + "," + n1(py(static_cast<double>(q[i1])));
    d += " L" + n1(px(static_cast<int64_t>(i1) * 50)) + "," + n1(py(basso)) + " Z";
    tracciato(d, "fill=\"" + colore(tavolozza::kQuota) + "\" fill-opacity=\"0.3\" stroke=\"" +
                     colore(tavolozza::kQuota) + "\" stroke-width=\"1.2\"");
    for (double v = basso; v <= alto + 1; v += static_cast<double>(passo)) {
      linea(kSinistra - 3, py(v), kSinistra, py(v), "stroke=\"#9a9a9a\"");
      testo(kSinistra - 6, py(v) + 3.5, formatta("%.0f", v / 100),
            "text-anchor=\"end\" font-size=\"9\" fill=\"#555555\"");
    }
  }

  // Rebuilds the scale that grafico uses for kDaZero, from the same c_.velocita: a top speed of
  // 120 gives 0 to 150. The two formulas must change together, and |y| and |h| must be those of
  // the speed profile, or the marks land at the wrong speed.
  void rallentamenti_sulla_velocita(int64_t da, int64_t a, const ScalaBanda& px, double y, double h) {
    double alto = 50;
    for (const TrattoMetri& t : c_.velocita) alto = std::max(alto, std::ceil(t.valore / 50.0) * 50);
    auto py = [&](double v) { return y + h - v / alto * h; };
    for (const TrattoMetri& t : c_.rallentamenti) {
      if (t.a < da || t.da > a) continue;
      // A slow-down is cut to the band but stays at least 3 pixels long, so that a short one can
      // still be seen.
      const double x0 = px(std::max(t.da, da)), x1 = std::max(x0 + 3, px(std::min(t.a, a)));
      linea(x0, py(t.valore), x1, py(t.valore),
            "stroke=\"" + colore(tavolozza::kRallentamento) + "\" stroke-width=\"3\"");
    }
    for (const Punto& p : c_.avvisi) {
      if (p.metri < da || p.metri > a) continue;
      triangolo(px(p.metri), py(p.valore) + 4, 9,
                "fill=\"#ffffff\" stroke=\"" + colore(tavolozza::kRallentamento) + "\" stroke-width=\"1.5\"");
    }
  }

  /// A step profile of |tratti| between |da| and |a|: gradients as bars
  /// around 0, the others as a line over a scale that starts at 0 (speed)
  /// or at the smallest value (adhesion).
  void grafico(const std::vector<TrattoMetri>& tratti, int64_t da, int64_t a, const ScalaBanda& px, double y,
               double h, const std::string& nome, Scala tipo_scala, const std::string& colore_linea) {
    const bool intorno_a_zero = tipo_scala == Scala::kIntornoAZero;
    const double destra = px(a);
    rett(kSinistra, y, destra - kSinistra, h, "fill=\"#fafafa\" stroke=\"#eeeeee\"");
    testo(20, y + h / 2 + 4, nome, "fill=\"#333333\"");
    if (tratti.empty()) return;
    // The range comes from the whole list, not just from |da| to |a|, so bands given the same list
    // share one scale.
    int v_min = tratti[0].valore, v_max = v_min;
    for (const TrattoMetri& t : tratti) {
      v_min = std::min(v_min, t.valore);
      v_max = std::max(v_max, t.valore);
    }
    double basso, alto;
    if (intorno_a_zero) {
      // Equal room above and below puts 0 at mid-height: values from -12 to 7 give -12 to 12.
      alto = std::max({std::abs(v_min), std::abs(v_max), 5});
      basso = -alto;
    } else if (tipo_scala == Scala::kDalMinimo) {
      // Values from 83 to 97 give 80 to 100; a constant 80 gives 80 to 85, so the height is never
      // zero.
      basso = std::floor(v_min / 5.0) * 5;
      alto = std::max(basso + 5, std::ceil(v_max / 5.0) * 5);
    } else {
      basso = 0;
      alto = std::max(50.0, std::ceil(v_max / 50.0) * 50);
    }
    auto py = [&](double v) { return y + h - (v - basso) / (alto - basso) * h; };
    // Scale marks on the left.
    for (double v : {basso, intorno_a_zero ? 0.0 : (basso + alto) / 2, alto}) {
      linea(kSinistra - 3, py(v), kSinistra, py(v), "stroke=\"#9a9a9a\"");
      testo(kSinistra - 6, py(v) + 3.5, formatta(intorno_a_zero && v > 0 ? "+%.0f" : "%.0f", v),
            "text-anchor=\"end\" font-size=\"9\" fill=\"#555555\"");
      if (!intorno_a_zero && v != basso && v != alto)
        linea(kSinistra, py(v), destra, py(v), "stroke=\"#eeeeee\"");
    }
    if (intorno_a_zero) {
      linea(kSinistra, py(0), destra, py(0), "stroke=\"#a0a0a0\"");
      testo(kSinistra + 4, y + 10, "salita", "font-size=\"9\" fill=\"#555555\"");
      testo(kSinistra + 4, y + h - 3, "discesa", "font-size=\"9\" fill=\"#555555\"");
    }
    std::string punti;
    for (const TrattoMetri& t : tratti) {
      if (t.a < da || t.da > a) continue;
      const double x0 = px(std::max(t.da, da)), x1 = px(std::min(t.a, a));
      if (intorno_a_zero && t.valore != 0) {
        // A rectangle needs its upper edge and a height that is not negative, whichever side of 0
        // the bar is on.
        rett(x0, std::min(py(t.valore), py(0)), std::max(x1 - x0, 0.6), std::fabs(py(t.valore) - py(0)),
             "fill=\"" + colore_linea + "\"");
      }
      // Two points at one height per stretch; where the next begins at the same metre, the
      // polyline makes a vertical step. The stretches are taken in list order, so they must come
      // sorted by metre.
      punti += n1(x0) + "," + n1(py(t.valore)) + " " + n1(x1) + "," + n1(py(t.valore)) + " ";
    }
    if (!intorno_a_zero)
      corpo_ += "<polyline fill=\"none\" stroke=\"" + colore_linea + "\" stroke-width=\"1.6\" points=\"" +
                punti + "\"/>\n";
  }
};

}  // namespace

void disegna_quota(std::string& corpo, const ScenarioCompilato& sc, const Contenuto& c, int64_t da, int64_t a,
                   const ScalaBanda& px, double y, double h) {
  Profili(corpo, sc, c).grafico_quota(da, a, px, y, h);
}

void disegna_profilo(std::string& corpo, const ScenarioCompilato& sc, const Contenuto& c,
                     const std::vector<TrattoMetri>& tratti, int64_t da, int64_t a, const ScalaBanda& px,
                     double y, double h, const std::string& nome, Scala tipo_scala,
                     const std::string& colore_linea) {
  Profili(corpo, sc, c).grafico(tratti, da, a, px, y, h, nome, tipo_scala, colore_linea);
}

void disegna_rallentamenti_sulla_velocita(std::string& corpo, const ScenarioCompilato& sc, const Contenuto& c,
                                          int64_t da, int64_t a, const ScalaBanda& px, double y, double h) {
  Profili(corpo, sc, c).rallentamenti_sulla_velocita(da, a, px, y, h);
}

}  // namespace disegno
