/*
 * Draws the route as a stack of horizontal bands, the first at the given y and the next ones below
 * it. profilo picks the band length and hands the y that una_banda returns to the next call.
 * Inside a band the lanes share one mapping from metres to pixels, so marks, profiles and axis
 * line up vertically. SVG paints later elements over earlier ones, which makes the order of the
 * drawing calls part of the result: backgrounds, then the grid, then the marks and profiles.
 */
#include "disegno/banda.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "disegno/asse.h"
#include "disegno/profili.h"
#include "percorso/tavolozza.h"
#include "util/formato.h"

namespace disegno {

namespace {

class Bande : public Parte {
 public:
  using Parte::Parte;

  // The route along its length, in bands of equal length.
  double profilo(double y0) {
    testo(20, y0 + 14, "lungo la linea", "font-size=\"15\" font-weight=\"bold\"");
    const int64_t totale = c_.fine_disegno;
    // Up to 40 km in one band; a longer route in about six bands of a whole
    // multiple of 10 km.
    int64_t banda = totale;
    // Both divisions round up: first to a sixth of the route, then to 10 km. For 316000 m the
    // sixth is 52667, which becomes 60000: five full bands and a last one of 16 km.
    if (totale > 40000) banda = ((totale + 5) / 6 + 9999) / 10000 * 10000;
    double y = y0 + 24;
    // The last band may be shorter, but it still gets the full band length for its scale, so a
    // kilometre is equally wide in all bands.
    for (int64_t da = 0; da < totale; da += banda)
      y = una_banda(y, da, std::min(banda, totale - da), banda) + 18;
    return y;
  }

  /// The names of the stations in a band: rotated texts that run parallel,
  /// so that two of them never touch when their feet stand 15 px apart; a
  /// name pushed to the right keeps a leader line to its station.
  struct NomeBanda {
    // x_stazione is the true place of the station, x the foot of its name after the spreading;
    // they differ when the name was pushed.
    double x_stazione = 0, x = 0;
    std::string testo;
    bool fermata = true;
  };
  static constexpr double kAngoloNomi = 50;
  // Measured along the band. Between texts rising at 50 degrees this leaves 15 * sin(50), about
  // 11.5 px, enough for the 10 px font.
  static constexpr double kPassoNomi = 15;

  // Both ends count as inside, so a station exactly on the border of two bands is named in both.
  std::vector<NomeBanda> nomi_della_banda(int64_t da, int64_t a, double scala) const {
    std::vector<NomeBanda> nomi;
    for (const StazioneVista& s : c_.stazioni) {
      if (s.posizione < da || s.posizione > a) continue;
      NomeBanda n;
      n.x_stazione = kSinistra + static_cast<double>(s.posizione - da) * scala;
      n.x = n.x_stazione;
      // A time of 0 means that there is none to show; otherwise the first five characters, such as
      // 08:00, follow the name.
      n.testo = s.nome + (s.orario != 0 ? " " + ora(s.orario).substr(0, 5) : "");
      n.fermata = s.fermata();
      nomi.push_back(n);
    }
    // The spreading below compares a name with its left neighbour only, so the names must already
    // run from left to right.
    std::sort(nomi.begin(), nomi.end(),
              [](const NomeBanda& p, const NomeBanda& q) { return p.x_stazione < q.x_stazione; });
    // Works on the neighbour's x after its own push, so a crowd moves on in a chain: feet at 100,
    // 105 and 108 become 100, 115 and 130.
    for (size_t i = 1; i < nomi.size(); ++i) nomi[i].x = std::max(nomi[i].x, nomi[i - 1].x + kPassoNomi);
    return nomi;
  }

  // lunghezza is what this band covers, banda the full length that sets the scale. Returns the y
  // under the axis and its labels, where the caller adds the gap to the next band.
  double una_banda(double y0, int64_t da, int64_t lunghezza, int64_t banda) {
    const double larghezza = kLarghezza - kSinistra - kDestra;
    const double scala = larghezza / static_cast<double>(banda);
    const int64_t a = da + lunghezza;
    const ScalaBanda px{da, scala};
    auto dentro = [&](int64_t m) { return m >= da && m <= a; };
    const double destra = px(a);

    // The names rise at 50 degrees: the band leaves them the height of the longest.
    const std::vector<NomeBanda> nomi = nomi_della_banda(da, a, scala);
    // The floor of 40 px keeps a band with no or short names from collapsing its header.
    double piu_lungo = 40;
    for (const NomeBanda& n : nomi) piu_lungo = std::max(piu_lungo, larghezza_testo(n.testo, 10));
    const double seno = std::sin(kAngoloNomi * 3.14159265358979 / 180);

    // Lanes, top to bottom.
    const double y_nomi = y0 + 24 + piu_lungo * seno;  // baseline of the station names
    // Each lane starts from the bottom of the one above, so changing a height or gap here shifts
    // whatever lies below, down to the axis and the returned y.
    const double y_staz = y_nomi + 10, h_staz = 14;
    const double y_segn = y_staz + h_staz + 4, h_segn = 14;
    const double y_rall = y_segn + h_segn + 4, h_rall = 14;
    const double y_gall = y_rall + h_rall + 4, h_gall = 10;
    const double y_cod = y_gall + h_gall + 4, h_cod = 24;
    const double y_ind = y_cod + h_cod + 4, h_ind = 10;
    const double y_quota = y_ind + h_ind + 10, h_quota = 60;
    const double y_pend = y_quota + h_quota + 10, h_pend = 70;
    const double y_vel = y_pend + h_pend + 10, h_vel = 70;
    const double y_ader = y_vel + h_vel + 10, h_ader = 44;
    const double y_asse = y_ader + h_ader;

    // Lane backgrounds and names.
    auto corsia = [&](double y, double h, const std::string& nome) {
      rett(kSinistra, y, destra - kSinistra, h, "fill=\"#f5f5f5\"");
      testo(20, y + h / 2 + 4, nome, "fill=\"#333333\"");
    };
    corsia(y_staz, h_staz, "stazioni");
    corsia(y_segn, h_segn, "segnali");
    corsia(y_rall, h_rall, "rallentamenti");
    corsia(y_gall, h_gall, "gallerie");
    corsia(y_cod, h_cod, "punti codice, valore");
    corsia(y_ind, h_ind, "indicatori, cartelli");
    testo(20, y0 + 12, "km " + km(da) + " \xE2\x80\x93 " + km(a),
          "font-size=\"12\" font-weight=\"bold\" fill=\"#1a1a1a\"");

    // Must come after the lane backgrounds, which would cover the grid, and before the marks,
    // which belong on top of it.
    disegna_assi(corpo_, sc_, c_, da, a, px, scala, y_staz, y_asse);

    // Stations: the stop area, the position and the name.
    for (const StazioneVista& s : c_.stazioni) {
      // Tests for overlap rather than for the position: a stop area that crosses a border shows
      // its clipped part in both bands, at least 2 px wide. The position line follows only where
      // the position itself lies in the band.
      if (s.fine < da || s.inizio > a) continue;
      const std::string c = colore(s.fermata() ? tavolozza::kFermata : tavolozza::kSenzaFermata);
      const int64_t i0 = std::max(s.inizio, da), i1 = std::min(s.fine, a);
      rett(px(i0), y_staz + 3, std::max(px(i1) - px(i0), 2.0), h_staz - 6,
           "fill=\"" + c + "\" fill-opacity=\"0.55\"");
      if (!dentro(s.posizione)) continue;
      linea(px(s.posizione), y_staz, px(s.posizione), y_staz + h_staz,
            "stroke=\"" + c + "\" stroke-width=\"2\"");
    }
    for (const NomeBanda& n : nomi) {
      // The exact comparison of doubles holds because x starts as a copy of x_stazione and
      // std::max hands back an unmoved value unchanged.
      if (n.x != n.x_stazione) linea(n.x_stazione, y_staz, n.x, y_nomi + 4, "stroke=\"#9a9a9a\"");
      // The centre of the rotation is the anchor of the text itself, so the foot stays in place
      // and the name turns around it.
      testo(
          n.x + 2, y_nomi, n.testo,
          formatta("class=\"nome-banda\" transform=\"rotate(-%.0f %.1f %.1f)\" font-size=\"10\" fill=\"%s\"",
                   kAngoloNomi, n.x + 2, y_nomi, n.fermata ? "#1a1a1a" : "#4d4d4d"));
    }
    // Signals: a mast with a lamp.
    for (const Punto& p : c_.segnali) {
      if (!dentro(p.metri)) continue;
      const double x = px(p.metri);
      linea(x, y_segn + 3, x, y_segn + h_segn - 1,
            "stroke=\"" + colore(tavolozza::kSegnale) + "\" stroke-width=\"1.2\"");
      cerchio(x, y_segn + 4, 2.3, "class=\"segnale\" fill=\"" + colore(tavolozza::kSegnale) + "\"");
    }
    // Slow-downs: the stretch and its speed; the warning as a triangle.
    for (const TrattoMetri& t : c_.rallentamenti) {
      if (t.a < da || t.da > a) continue;
      const double x0 = px(std::max(t.da, da)), x1 = px(std::min(t.a, a));
      rett(x0, y_rall + 1, std::max(x1 - x0, 3.0), h_rall - 2,
           "fill=\"" + colore(tavolozza::kRallentamento) + "\"");
      // Placed after the width really drawn: a stretch narrower than 3 px is widened to 3, and the
      // text starts 3 px beyond that.
      testo(std::max(x1, x0 + 3) + 3, y_rall + h_rall - 3, std::to_string(t.valore) + " km/h",
            "font-size=\"10\" fill=\"#8a5a00\" font-weight=\"bold\"");
    }
    for (const Punto& p : c_.avvisi) {
      if (!dentro(p.metri)) continue;
      triangolo(px(p.metri), y_rall + h_rall - 2, 10,
                "fill=\"#ffffff\" stroke=\"" + colore(tavolozza::kRallentamento) + "\" stroke-width=\"1.5\"");
    }
    // Tunnels.
    for (const TrattoMetri& t : c_.gallerie) {
      if (t.a < da || t.da > a) continue;
      const double x0 = px(std::max(t.da, da)), x1 = px(std::min(t.a, a));
      rett(x0, y_gall + 1, std::max(x1 - x0, 1.5), h_gall - 2,
           "fill=\"" + colore(tavolozza::kGalleria) + "\"");
    }
    // Code points: a tick as high as the code's value, 300 at the top.
    int codice_massimo = 300;
    // The maximum is taken over the whole route, not over the band, so equal values give equal
    // ticks in all bands.
    for (const Punto& p : c_.codici) codice_massimo = std::max(codice_massimo, p.valore);
    for (const Punto& p : c_.codici) {
      if (!dentro(p.metri)) continue;
      const double x = px(p.metri);
      // With a maximum of 300 a value of 270 gives 21 * 270 / 300 = 18.9 px. Zero and negative
      // values keep a visible stub of 2 px, while data-valore carries the value unchanged.
      const double h = std::max(2.0, (h_cod - 3) * std::max(p.valore, 0) / codice_massimo);
      linea(x, y_cod + h_cod - 1, x, y_cod + h_cod - 1 - h,
            formatta("data-valore=\"%d\" stroke=\"%s\" stroke-width=\"1.4\"", p.valore,
                     tavolozza::kCodice.colore));
    }
    // Speed boards (squares) and signboards (diamonds).
    for (const Punto& p : c_.indicatori) {
      if (!dentro(p.metri)) continue;
      rett(px(p.metri) - 2.5, y_ind + 2.5, 5, 5, "fill=\"" + colore(tavolozza::kIndicatore) + "\"");
    }
    for (const Punto& p : c_.cartelli) {
      if (!dentro(p.metri)) continue;
      rombo(px(p.metri), y_ind + h_ind / 2, 4,
            "fill=\"" + colore(tavolozza::kCartello) + "\" stroke=\"#333333\" stroke-width=\"0.8\"");
    }

    disegna_quota(corpo_, sc_, c_, da, a, px, y_quota, h_quota);
    disegna_profilo(corpo_, sc_, c_, c_.pendenza, da, a, px, y_pend, h_pend, "pendenza \xE2\x80\xB0",
                    Scala::kIntornoAZero, colore(tavolozza::kPendenza));
    disegna_profilo(corpo_, sc_, c_, c_.velocita, da, a, px, y_vel, h_vel, "velocit\xC3\xA0 km/h",
                    Scala::kDaZero, colore(tavolozza::kVelocita));
    // Shares the lane of the speed profile, so it has to follow that call to lie on top of it.
    disegna_rallentamenti_sulla_velocita(corpo_, sc_, c_, da, a, px, y_vel, h_vel);
    disegna_profilo(corpo_, sc_, c_, c_.aderenza, da, a, px, y_ader, h_ader, "aderenza %", Scala::kDalMinimo,
                    colore(tavolozza::kAderenza));
    return y_asse + 50;
  }
};

}  // namespace

double disegna_bande(std::string& corpo, const ScenarioCompilato& sc, const Contenuto& c, double y0) {
  return Bande(corpo, sc, c).profilo(y0);
}

}  // namespace disegno
