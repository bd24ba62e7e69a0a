#ifndef DISEGNO_TELA_H_
#define DISEGNO_TELA_H_

// The SVG of the picture: the page's size and face, its marks and texts, and
// the boxes that keep texts apart.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "percorso/tavolozza.h"

namespace disegno {

inline constexpr double kLarghezza = 1600;
inline constexpr double kSinistra = 170;  // the lane names and scales
inline constexpr double kDestra = 100;    // room for the names at the end of a band
inline constexpr char kCarattere[] = "font-family=\"DejaVu Sans, Arial, Helvetica, sans-serif\"";

/// A coordinate with one decimal.
std::string n1(double v);

/// Metres as kilometres: "12", "12.5".
std::string km(int64_t metri);

/// |n| and the noun in the form it takes: "1 galleria", "2 gallerie".
std::string plurale(size_t n, const char* uno, const char* molti);

/// About how wide a text is in the sans-serif face of the picture, from the
/// widths of its kinds of letters; a little more than less, so that texts
/// kept apart by it do not touch.
double larghezza_testo(const std::string& utf8, double corpo, bool grassetto = false);

/// A box taken by a text or a mark.
struct Riquadro {
  double x0, y0, x1, y1;
  bool tocca(const Riquadro& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

/// Whether |r| touches none of |presi|.
bool libero(const Riquadro& r, const std::vector<Riquadro>& presi);

std::string colore(const tavolozza::Voce& v);

/// Marks and texts, each an SVG element appended to the picture's body.
class Tela {
 public:
  explicit Tela(std::string& corpo) : corpo_(corpo) {}

 protected:
  void testo(double x, double y, const std::string& t, const std::string& attributi = "");
  void linea(double x1, double y1, double x2, double y2, const std::string& attributi);
  void rett(double x, double y, double w, double h, const std::string& attributi);
  void cerchio(double x, double y, double r, const std::string& attributi);
  void tracciato(const std::string& d, const std::string& attributi);
  void rombo(double x, double y, double r, const std::string& attributi);
  void triangolo(double x, double y_base, double h, const std::string& attributi);

  std::string& corpo_;
};

}  // namespace disegno

#endif  // DISEGNO_TELA_H_
