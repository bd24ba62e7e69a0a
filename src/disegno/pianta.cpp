#include "disegno/pianta.h"

#include <algorithm>
#include <cmath>

#include "percorso/tavolozza.h"
#include "util/formato.h"

namespace disegno {

namespace {

class PiantaSvg : public Parte {
 public:
  using Parte::Parte;

  /// Where the metres of the plan fall on the paper.
  struct Foglio {
    const Pianta* pianta = nullptr;
    double scala = 1, ox = 0, oy = 0, u_min = 0, v_max = 0;
    const PuntoPianta& punto(int64_t m) const {
      return pianta->punti[static_cast<size_t>(std::clamp<int64_t>(m, 0, pianta->ultimo))];
    }
    double x(int64_t m) const { return ox + (punto(m).u - u_min) * scala; }
    double y(int64_t m) const { return oy + (v_max - punto(m).v) * scala; }
  };

  // The plan: the route seen from above, turned so that the line from its
  // start to its end runs from left to right, with stations, tunnels,
  // slow-downs and kilometre posts of the line.
  double pianta(double y0) {
    testo(20, y0 + 14, "pianta", "font-size=\"15\" font-weight=\"bold\"");
    const Pianta p = pianta_ruotata(sc_.geometria, c_.lunghezza);
    if (p.ultimo < 1) {
      testo(120, y0 + 14, "il file della geometria non ha metri calcolati", "fill=\"#d55e00\"");
      return y0 + 24;
    }
    double u_min = p.punti[0].u, u_max = u_min, v_min = p.punti[0].v, v_max = v_min;
    for (const PuntoPianta& q : p.punti) {
      u_min = std::min(u_min, q.u);
      u_max = std::max(u_max, q.u);
      v_min = std::min(v_min, q.v);
      v_max = std::max(v_max, q.v);
    }
    const double margine_alto = 110, margine_basso = 110;  // room for the names
    const double w = kLarghezza - 260, h_massima = 560;
    Foglio f;
    f.pianta = &p;
    f.scala = std::min(w / std::max(u_max - u_min, 1.0), h_massima / std::max(v_max - v_min, 1.0));
    f.ox = 130 + (w - (u_max - u_min) * f.scala) / 2;
    f.oy = y0 + 22 + margine_alto;
    f.u_min = u_min;
    f.v_max = v_max;
    const double h = (v_max - v_min) * f.scala + margine_alto + margine_basso;
    rett(30, y0 + 22, kLarghezza - 60, h, "fill=\"#fbfbfb\" stroke=\"#d0d0d0\"");
    linee_della_pianta(f);
    std::vector<Riquadro> presi = punti_della_pianta(f);
    nomi_della_pianta(f, {32, y0 + 24, kLarghezza - 32, y0 + 20 + h}, &presi);
    cippi_della_pianta(f, &presi);
    scala_della_pianta(f, y0 + 22 + h - 14, y0 + 46);
    return y0 + 22 + h;
  }

  // The line (dashed beyond the route's end), the slow-downs under it and
  // the tunnels over it.
  void linee_della_pianta(const Foglio& f) {
    const int32_t ultimo = f.pianta->ultimo, fine_percorso = std::max<int32_t>(1, f.pianta->fine_percorso);
    const std::vector<LivelloPianta> livelli = livelli_pianta(f.pianta->punti, 0.05, 64);
    const std::vector<PuntoPianta>* punti = &livelli.front().punti;
    for (const LivelloPianta& l : livelli)
      if (l.tolleranza * f.scala <= 0.3) punti = &l.punti;
    auto traccia = [&](int64_t da, int64_t a, const std::string& attributi) {
      if (a <= da) return;
      std::string d = "M" + n1(f.x(da)) + "," + n1(f.y(da));
      for (const PuntoPianta& q : *punti)
        if (q.metro > da && q.metro < a) d += " L" + n1(f.x(q.metro)) + "," + n1(f.y(q.metro));
      d += " L" + n1(f.x(a)) + "," + n1(f.y(a));
      tracciato(d, "fill=\"none\" stroke-linejoin=\"round\" " + attributi);
    };
    for (const TrattoMetri& t : c_.rallentamenti)
      traccia(
          t.da, std::min<int64_t>(t.a, ultimo),
          "stroke=\"" + colore(tavolozza::kRallentamento) + "\" stroke-width=\"9\" stroke-linecap=\"round\"");
    traccia(fine_percorso, ultimo,
            "stroke=\"" + colore(tavolozza::kTracciato) + "\" stroke-width=\"2\" stroke-dasharray=\"6 4\"");
    traccia(0, fine_percorso, "stroke=\"" + colore(tavolozza::kTracciato) + "\" stroke-width=\"3\"");
    for (const TrattoMetri& t : c_.gallerie)
      traccia(std::clamp<int64_t>(t.da, 0, ultimo), std::clamp<int64_t>(t.a, 0, ultimo),
              "stroke=\"" + colore(tavolozza::kGalleria) + "\" stroke-width=\"6\"");
  }

  // The change points and the stations; each takes its box, so that no name
  // goes over it.
  std::vector<Riquadro> punti_della_pianta(const Foglio& f) {
    std::vector<Riquadro> presi;
    for (const CambioProgressiva& k : c_.cambi) {
      if (k.metri > f.pianta->ultimo) continue;
      const double x = f.x(k.metri), y = f.y(k.metri);
      rombo(x, y, 7, "fill=\"#ffffff\" stroke=\"" + colore(tavolozza::kCambio) + "\" stroke-width=\"2.5\"");
      presi.push_back({x - 8, y - 8, x + 8, y + 8});
    }
    for (const StazioneVista& s : c_.stazioni) {
      if (s.posizione < 0 || s.posizione > f.pianta->ultimo) continue;
      const double x = f.x(s.posizione), y = f.y(s.posizione);
      cerchio(x, y, s.fermata() ? 4.5 : 3.5,
              "fill=\"" + colore(s.fermata() ? tavolozza::kFermata : tavolozza::kSenzaFermata) +
                  "\" stroke=\"#ffffff\"");
      presi.push_back({x - 5, y - 5, x + 5, y + 5});
    }
    return presi;
  }

  // The ends, the change points and the stations by name, the more important
  // first, each where it touches nothing placed before it within |riquadro|:
  // beside its point or further out on a leader line.
  void nomi_della_pianta(const Foglio& f, const Riquadro& riquadro, std::vector<Riquadro>* presi) {
    struct Nome {
      int64_t metri;
      std::string testo;
      bool grassetto;
      std::string colore_testo;
      const char* classe;
    };
    std::vector<Nome> nomi = {{0, "inizio", true, "#1a1a1a", "estremo"},
                              {f.pianta->fine_percorso, "fine", true, "#1a1a1a", "estremo"}};
    for (const CambioProgressiva& k : c_.cambi)
      nomi.push_back({k.metri,
                      "km " + testo_progressiva(k.prima) + " \xE2\x86\x92 " + testo_progressiva(k.dopo), true,
                      "#1d5c52", "cambio"});
    for (size_t i : c_.ordine_nomi) {
      const StazioneVista& s = c_.stazioni[i];
      nomi.push_back({s.posizione, s.nome, s.fermata(), s.fermata() ? "#1a1a1a" : "#4d4d4d", "nome-pianta"});
    }
    // Right, left, above, below, then further out: offset x, offset y, anchor.
    static const double kCandidati[][3] = {{8, -7, 0},   {8, 15, 0},    {-8, -7, 1},  {-8, 15, 1},
                                           {0, -11, 2},  {0, 21, 2},    {14, -24, 0}, {-14, -24, 1},
                                           {14, 32, 0},  {-14, 32, 1},  {0, -38, 2},  {0, 46, 2},
                                           {24, -52, 0}, {-24, -52, 1}, {24, 60, 0},  {-24, 60, 1}};
    for (const Nome& nome : nomi) {
      if (nome.metri < 0 || nome.metri > f.pianta->ultimo) continue;
      const double x = f.x(nome.metri), y = f.y(nome.metri);
      const double corpo = nome.grassetto ? 10.5 : 10;
      const double lw = larghezza_testo(nome.testo, corpo, nome.grassetto);
      for (const auto& k : kCandidati) {
        const int allinea = static_cast<int>(k[2]);
        const double x0 = allinea == 0 ? x + k[0] : allinea == 1 ? x + k[0] - lw : x - lw / 2;
        const Riquadro r{x0 - 2, y + k[1] - corpo, x0 + lw + 2, y + k[1] + 3};
        if (r.x0 < riquadro.x0 || r.x1 > riquadro.x1 || r.y0 < riquadro.y0 || r.y1 > riquadro.y1 ||
            !libero(r, *presi))
          continue;
        presi->push_back(r);
        if (std::fabs(k[1]) > 20 || std::fabs(k[0]) > 10)
          linea(x, y,
                allinea == 0   ? r.x0
                : allinea == 1 ? r.x1
                               : x,
                k[1] < 0 ? r.y1 : r.y0, "stroke=\"#9a9a9a\"");
        testo(x0, y + k[1], nome.testo,
              formatta("class=\"%s\" font-size=\"%.1f\"%s fill=\"%s\"", nome.classe, corpo,
                       nome.grassetto ? " font-weight=\"bold\"" : "", nome.colore_testo.c_str()));
        break;
      }
    }
  }

  // Kilometre posts of the line, about 30 along the route; a post's number
  // stands on the side of the line where there is room, or is left out.
  void cippi_della_pianta(const Foglio& f, std::vector<Riquadro>* presi) {
    const int64_t passo_km = std::max<int64_t>(1000, passo_tondo(static_cast<double>(c_.lunghezza) / 30));
    const int64_t fine_percorso = std::max<int32_t>(1, f.pianta->fine_percorso);
    for (const TrattoChilometrico& t : c_.chilometri) {
      const int64_t da = std::max<int64_t>(t.da, 0), a = std::min<int64_t>(t.a, fine_percorso);
      for (int64_t m = da + 1; m < a; ++m) {
        const int64_t k = t.decrescente ? t.riferimento - m : m;
        const int64_t resto = ((k % passo_km) + passo_km) % passo_km;
        if (resto != 0) {
          m += (t.decrescente ? resto : passo_km - resto) - 1;  // to the metre of the next post
          continue;
        }
        const double x = f.x(m), y = f.y(m);
        const double du = f.punto(m + 1).u - f.punto(m - 1).u, dv = f.punto(m + 1).v - f.punto(m - 1).v;
        const double l = std::max(std::hypot(du, dv), 1e-9);
        const double nx = dv / l, ny = du / l;  // the normal on the paper (v grows upwards)
        linea(x - nx * 5, y - ny * 5, x + nx * 5, y + ny * 5,
              "stroke=\"" + colore(tavolozza::kCippo) + "\" stroke-width=\"1.5\"");
        const std::string e = km(k);
        const double lw = larghezza_testo(e, 9);
        for (double lato : {1.0, -1.0}) {
          const double cx = x + nx * 13 * lato, cy = y + ny * 13 * lato;
          const Riquadro r{cx - lw / 2 - 1, cy - 6, cx + lw / 2 + 1, cy + 5};
          if (!libero(r, *presi)) continue;
          presi->push_back(r);
          testo(cx, cy + 3.5, e,
                "class=\"km-pianta\" font-size=\"9\" fill=\"" + colore(tavolozza::kCippo) +
                    "\" text-anchor=\"middle\"");
          break;
        }
      }
    }
  }

  // The scale bar at |y_barra| and the direction of the file's +y, the
  // heading at the start, at |y_freccia|.
  void scala_della_pianta(const Foglio& f, double y_barra, double y_freccia) {
    const int64_t barra = passo_tondo(120 / f.scala);
    const double lb = static_cast<double>(barra) * f.scala;
    linea(50, y_barra, 50 + lb, y_barra, "stroke=\"#333333\" stroke-width=\"3\"");
    testo(50 + lb + 8, y_barra + 4, barra >= 1000 ? km(barra) + " km" : std::to_string(barra) + " m");
    const double cs = std::cos(-f.pianta->angolo), sn = std::sin(-f.pianta->angolo);
    const double fx = kLarghezza - 170;
    const double ax = -sn * 12, ay = -cs * 12;  // +y on the paper
    linea(fx - ax, y_freccia - ay, fx + ax, y_freccia + ay, "stroke=\"#333333\" stroke-width=\"2\"");
    cerchio(fx + ax, y_freccia + ay, 3, "fill=\"#333333\"");
    testo(fx + 22, y_freccia + 4, "asse +y del file", "font-size=\"11\" fill=\"#333333\"");
  }
};

}  // namespace

double disegna_pianta(std::string& corpo, const ScenarioCompilato& sc, const Contenuto& c, double y0) {
  return PiantaSvg(corpo, sc, c).pianta(y0);
}

}  // namespace disegno
