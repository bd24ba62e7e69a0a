/*
 * Writes the top of the picture: the title, one line of counts and the legend. The legend walks
 * the palette shared with the drawing code, so its colours follow those of the marks, and simbolo
 * picks a shape by the entry's key. The y returned depends on how many rows the legend took.
 */
#include "disegno/intestazione.h"

#include "percorso/tavolozza.h"
#include "platform/codepage.h"

namespace disegno {

namespace {

class Intestazione : public Parte {
 public:
  using Parte::Parte;

  // The legend's small picture of a meaning, in the shape it is drawn with,
  // in the 30 x 12 box whose middle left is (x, y).
  void simbolo(const tavolozza::Voce& v, double x, double y) {
    const std::string c = v.colore;
    const std::string k = v.chiave;
    // The keys must match those of the palette letter for letter. A key without a branch falls
    // through to the stepped line at the end, so a new meaning that is not drawn as a line needs
    // its own branch.
    if (k == "tracciato") {
      linea(x, y, x + 17, y, "stroke=\"" + c + "\" stroke-width=\"3\"");
      linea(x + 19, y, x + 30, y, "stroke=\"" + c + "\" stroke-width=\"2\" stroke-dasharray=\"3 2\"");
    } else if (k == "galleria" || k == "ripetizione") {
      // Both are plain boxes centred on y; the tunnel is 6 px high, the other fills the 12 px.
      rett(x, y - (k == "galleria" ? 3 : 6), 30, k == "galleria" ? 6 : 12, "fill=\"" + c + "\"");
    } else if (k == "fermata" || k == "senza_fermata") {
      rett(x, y + 1, 30, 5, "fill=\"" + c + "\" fill-opacity=\"0.55\"");
      cerchio(x + 15, y - 2, 4, "fill=\"" + c + "\" stroke=\"#ffffff\"");
    } else if (k == "segnale") {
      linea(x + 15, y + 6, x + 15, y - 2, "stroke=\"" + c + "\" stroke-width=\"1.4\"");
      cerchio(x + 15, y - 3, 2.6, "fill=\"" + c + "\"");
    } else if (k == "rallentamento") {
      rett(x, y - 3, 16, 6, "fill=\"" + c + "\"");
      triangolo(x + 24, y + 5, 9, "fill=\"none\" stroke=\"" + c + "\" stroke-width=\"1.5\"");
    } else if (k == "indicatore") {
      rett(x + 11, y - 4, 8, 8, "fill=\"" + c + "\"");
    } else if (k == "cartello") {
      rombo(x + 15, y, 5.5, "fill=\"" + c + "\" stroke=\"#333333\"");
    } else if (k == "codice") {
      linea(x + 15, y + 6, x + 15, y - 5, "stroke=\"" + c + "\" stroke-width=\"2\"");
    } else if (k == "cambio") {
      linea(x + 15, y - 7, x + 15, y + 7, "stroke=\"" + c + "\" stroke-width=\"2\" stroke-dasharray=\"3 2\"");
    } else if (k == "cippo") {
      linea(x + 15, y - 5, x + 15, y + 5, "stroke=\"" + c + "\" stroke-width=\"2\"");
    } else if (k == "quota") {
      tracciato("M" + n1(x) + " " + n1(y + 6) + " L" + n1(x + 10) + " " + n1(y - 1) + " L" + n1(x + 20) +
                    " " + n1(y + 1) + " L" + n1(x + 30) + " " + n1(y - 4) + " L" + n1(x + 30) + " " +
                    n1(y + 6) + " Z",
                "fill=\"" + c + "\" fill-opacity=\"0.35\" stroke=\"" + c + "\"");
    } else if (k == "pendenza") {
      // One bar above the middle and one below, for gradients of both signs.
      rett(x + 2, y - 5, 11, 5, "fill=\"" + c + "\"");
      rett(x + 17, y, 11, 5, "fill=\"" + c + "\"");
    } else {  // a line: speed, adhesion, the pointer
      tracciato("M" + n1(x) + " " + n1(y + 3) + " L" + n1(x + 12) + " " + n1(y + 3) + " L" + n1(x + 12) +
                    " " + n1(y - 3) + " L" + n1(x + 30) + " " + n1(y - 3),
                "fill=\"none\" stroke=\"" + c + "\" stroke-width=\"2\"");
    }
  }

  double intestazione() {
    // The names are held in the code page, while the picture declares itself UTF-8.
    const std::string titolo =
        codepage::ToUtf8(sc_.nome_scenario) + " \xE2\x80\x94 treno " + codepage::ToUtf8(sc_.numero_treno);
    testo(20, 32, titolo, "font-size=\"22\" font-weight=\"bold\"");
    size_t codici_senza = 0;
    // The comparison adds 1 or 0. Points without a code were stored with value 0, so they are
    // counted here and also in the total of code points.
    for (const Punto& p : c_.codici) codici_senza += p.valore == 0;
    // The cells are counted in full, including those beyond the end of the route: a route of 20 km
    // can show 541 cells, although 400 cover its length.
    const std::string cifre =
        "percorso " + km(c_.lunghezza) + " km, " + plurale(sc_.celle.size(), "cella", "celle") + "; " +
        plurale(c_.stazioni.size(), "stazione", "stazioni") + ", " +
        plurale(c_.segnali.size(), "segnale", "segnali") + ", " +
        plurale(c_.rallentamenti.size(), "rallentamento", "rallentamenti") + ", " +
        plurale(c_.gallerie.size(), "galleria", "gallerie") + ", " +
        plurale(c_.codici.size(), "punto codice", "punti codice") + " (" + std::to_string(codici_senza) +
        " senza codice), " +
        plurale(c_.indicatori.size(), "indicatore di velocit\xC3\xA0", "indicatori di velocit\xC3\xA0") +
        ", " + plurale(c_.cartelli.size(), "cartello", "cartelli");
    testo(20, 54, cifre, "font-size=\"13\" fill=\"#333333\"");
    // The legend, in rows as wide as the picture.
    double x = 20, y = 78;
    for (const tavolozza::Voce* v : tavolozza::kTutte) {
      if (std::string(v->chiave) == "cursore") continue;  // the page's pointer only
      // 30 px of symbol with a gap of 6, the label, and 18 px before the next entry: a label of 60
      // px takes 114.
      const double w = 36 + larghezza_testo(v->etichetta, 11) + 18;
      // An entry moves to the next row as a whole. With a picture 1600 px wide the limit is 1580,
      // so an entry of 114 px at x 1500 would end at 1614 and goes to x 20, 20 px lower.
      if (x + w > kLarghezza - 20) {
        x = 20;
        y += 20;
      }
      // y is the baseline of the label, but simbolo centres on the y it gets; 4 px higher is about
      // the middle of the letters.
      simbolo(*v, x, y - 4);
      testo(x + 36, y, v->etichetta, "class=\"legenda\"");
      x += w;
    }
    return y + 14;
  }
};

}  // namespace

double disegna_intestazione(std::string& corpo, const ScenarioCompilato& sc, const Contenuto& c) {
  return Intestazione(corpo, sc, c).intestazione();
}

}  // namespace disegno
