/*
 * Draws the two horizontal scales under a band: the distance from the start, with its grid through
 * the lanes, and below it the line kilometres with their change points. disegna_assi builds an
 * Assi for one call; assi() chooses the steps and draws the upper axis, then passes the label step
 * on to asse_di_linea().
 */
#include "disegno/asse.h"

#include <algorithm>
#include <vector>

#include "percorso/tavolozza.h"

namespace disegno {

namespace {

class Assi : public Parte {
 public:
  using Parte::Parte;

  // The kilometre grid through the lanes from |y_cima|, labelled by the
  // distance from the start on the axis at |y_asse|, and the line kilometres
  // under it.
  void assi(int64_t da, int64_t a, const ScalaBanda& px, double scala, double y_cima, double y_asse) {
    const double destra = px(a);
    // Dividing by |scala| turns widths in the drawing, 8 for a tick and 55 for a label, into
    // metres.
    const int64_t passo_fine = passo_tondo(8 / scala);
    const int64_t passo_etichetta = passo_tondo(55 / scala);
    // Starts at the first multiple of the step not before |da|: with da = 1250 and a step of 100,
    // 1349 / 100 * 100 = 1300. The step must be positive.
    for (int64_t m = (da + passo_fine - 1) / passo_fine * passo_fine; m <= a; m += passo_fine) {
      // Labels sit only on ticks that are drawn, where a fine tick is also a multiple of the label
      // step.
      const bool etichetta = m % passo_etichetta == 0;
      if (etichetta) linea(px(m), y_cima, px(m), y_asse, "stroke=\"#e2e2e2\"");
      linea(px(m), y_asse, px(m), y_asse + (etichetta ? 7 : 4), "stroke=\"#666666\"");
      if (etichetta) testo(px(m), y_asse + 18, km(m), "text-anchor=\"middle\" fill=\"#333333\"");
    }
    linea(kSinistra, y_asse, destra, y_asse, "stroke=\"#666666\"");
    testo(20, y_asse + 18, "distanza dall'inizio, km", "fill=\"#333333\"");
    asse_di_linea(da, a, px, y_asse + 24, y_cima, passo_etichetta);
  }

  /// The row of line kilometres under the distance axis, with the change
  /// points as dashed lines through the band.
  void asse_di_linea(int64_t da, int64_t a, const ScalaBanda& px, double y, double y_cima, int64_t passo) {
    testo(20, y + 12, "progressiva di linea, km", "fill=\"#333333\"");
    // Areas already taken by labels. Change points go first and are drawn unconditionally, so
    // kilometre labels give way to them.
    std::vector<Riquadro> presi;
    for (const CambioProgressiva& k : c_.cambi) {
      if (k.metri < da || k.metri > a) continue;
      const double x = px(k.metri);
      linea(x, y_cima, x, y + 2,
            "stroke=\"" + colore(tavolozza::kCambio) + "\" stroke-width=\"1.5\" stroke-dasharray=\"4 3\"");
      const std::string t = testo_progressiva(k.prima) + " | " + testo_progressiva(k.dopo);
      const double lw = larghezza_testo(t, 10, true);
      rett(x - lw / 2 - 3, y + 2, lw + 6, 14,
           "fill=\"#ffffff\" stroke=\"" + colore(tavolozza::kCambio) + "\"");
      testo(x, y + 13, t,
            "class=\"cambio\" text-anchor=\"middle\" font-size=\"10\" font-weight=\"bold\" fill=\"#1d5c52\"");
      presi.push_back({x - lw / 2 - 3, y, x + lw / 2 + 3, y + 16});
    }
    for (const Tacca& t : tacche_chilometriche(c_.chilometri, da, a, passo)) {
      const std::string e = km(t.valore);
      const double x = px(t.metri), lw = larghezza_testo(e, 10);
      const Riquadro r{x - lw / 2 - 2, y, x + lw / 2 + 2, y + 16};
      // A kilometre without room loses its tick along with its label; among kilometres, the
      // earlier in the list wins.
      if (!libero(r, presi)) continue;
      presi.push_back(r);
      linea(x, y - 2, x, y + 2, "stroke=\"#666666\"");
      testo(x, y + 13, e, "text-anchor=\"middle\" font-size=\"10\" fill=\"#333333\"");
    }
  }
};

}  // namespace

void disegna_assi(std::string& corpo, const ScenarioCompilato& sc, const Contenuto& c, int64_t da, int64_t a,
                  const ScalaBanda& px, double scala, double y_cima, double y_asse) {
  Assi(corpo, sc, c).assi(da, a, px, scala, y_cima, y_asse);
}

}  // namespace disegno
