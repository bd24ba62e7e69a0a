/*
 * Turns marks and texts into SVG elements appended to the body that Tela refers to, and estimates
 * text widths so that callers can keep names apart. Coordinates go through n1, and the diamond and
 * the triangle are built as paths through tracciato. Attributes are written as given, so callers
 * must pass well-formed ones.
 */
#include "disegno/tela.h"

#include "util/formato.h"

namespace disegno {

std::string n1(double v) { return formatta("%.1f", v); }

std::string km(int64_t metri) {
  if (metri % 1000 == 0) return std::to_string(metri / 1000);
  return reale(static_cast<double>(metri) / 1000.0);
}

std::string plurale(size_t n, const char* uno, const char* molti) {
  return std::to_string(n) + " " + (n == 1 ? uno : molti);
}

double larghezza_testo(const std::string& utf8, double corpo, bool grassetto) {
  double em = 0;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    // Without this skip a two-byte letter such as "ì" would count twice.
    if ((c & 0xC0) == 0x80) continue;  // the rest of a character
    if (c == ' ')
      em += 0.32;
    else if (c >= 'A' && c <= 'Z')
      em += 0.72;
    else if (c >= 0xC0)
      em += 0.72;  // accented letters, as capitals
    else if (c >= '0' && c <= '9')
      em += 0.64;
    else if (c >= 'a' && c <= 'z')
      em += c == 'i' || c == 'l' || c == 'j' ? 0.3 : c == 'm' || c == 'w' ? 0.95 : 0.6;
    else
      em += 0.4;
  }
  return em * corpo * (grassetto ? 1.1 : 1.0);
}

// True for an empty list; boxes that only share an edge do not touch.
bool libero(const Riquadro& r, const std::vector<Riquadro>& presi) {
  for (const Riquadro& p : presi)
    if (r.tocca(p)) return false;
  return true;
}

std::string colore(const tavolozza::Voce& v) { return v.colore; }

void Tela::testo(double x, double y, const std::string& t, const std::string& attributi) {
  corpo_ += "<text x=\"" + n1(x) + "\" y=\"" + n1(y) + "\" " + attributi + ">" + testo_xml(t) + "</text>\n";
}

void Tela::linea(double x1, double y1, double x2, double y2, const std::string& attributi) {
  corpo_ += "<line x1=\"" + n1(x1) + "\" y1=\"" + n1(y1) + "\" x2=\"" + n1(x2) + "\" y2=\"" + n1(y2) + "\" " +
            attributi + "/>\n";
}

// SVG does not allow negative sizes, so they become 0.
void Tela::rett(double x, double y, double w, double h, const std::string& attributi) {
  corpo_ += "<rect x=\"" + n1(x) + "\" y=\"" + n1(y) + "\" width=\"" + n1(std::max(w, 0.0)) + "\" height=\"" +
            n1(std::max(h, 0.0)) + "\" " + attributi + "/>\n";
}

void Tela::cerchio(double x, double y, double r, const std::string& attributi) {
  corpo_ += "<circle cx=\"" + n1(x) + "\" cy=\"" + n1(y) + "\" r=\"" + n1(r) + "\" " + attributi + "/>\n";
}

void Tela::tracciato(const std::string& d, const std::string& attributi) {
  corpo_ += "<path d=\"" + d + "\" " + attributi + "/>\n";
}

// |r| is the distance from the centre to a corner.
void Tela::rombo(double x, double y, double r, const std::string& attributi) {
  tracciato("M" + n1(x) + " " + n1(y - r) + " L" + n1(x + r) + " " + n1(y) + " L" + n1(x) + " " + n1(y + r) +
                " L" + n1(x - r) + " " + n1(y) + " Z",
            attributi);
}

// Points upwards from |y_base|; a height of 9 gives a base 10.8 wide.
void Tela::triangolo(double x, double y_base, double h, const std::string& attributi) {
  tracciato("M" + n1(x - h * 0.6) + " " + n1(y_base) + " L" + n1(x + h * 0.6) + " " + n1(y_base) + " L" +
                n1(x) + " " + n1(y_base - h) + " Z",
            attributi);
}

}  // namespace disegno
