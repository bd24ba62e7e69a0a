#include "tools/plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>

#include "driver/cartella.h"
#include "platform/codepage.h"
#include "platform/disk.h"
#include "platform/env.h"
#include "tools/formato.h"

namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------- the route's content

/// A stretch of the route, in metres, with one value.
struct Tratto {
  int64_t da = 0;
  int64_t a = 0;
  int valore = 0;
};

struct Stazione {
  size_t riga = 0;
  int64_t posizione = 0, inizio = 0, fine = 0;
  int categoria = 0;
  int32_t orario = 0;
  std::string nome;  // UTF-8
};

struct Punto {
  int64_t metri = 0;
  int valore = 0;
};

/// What the picture shows, read out of the compiled files.
struct Contenuto {
  int64_t lunghezza = 0;    // the route length L
  int64_t fine_disegno = 0; // the metres drawn along the route
  std::vector<Stazione> stazioni;
  std::vector<Punto> segnali, avvisi, codici, indicatori, cartelli;
  std::vector<Tratto> rallentamenti, gallerie, pendenza, velocita, aderenza;
};

/// Runs of equal |valore| over cells 0 to |ultima|; a run of |salta| is left out.
template <typename F>
std::vector<Tratto> tratti(const std::vector<cella>& celle, size_t ultima, F valore, bool salta_zero) {
  std::vector<Tratto> out;
  for (size_t i = 0; i <= ultima && i < celle.size(); ++i) {
    const int v = valore(celle[i]);
    const int64_t da = static_cast<int64_t>(i) * 50;
    if (!out.empty() && out.back().valore == v && out.back().a == da) {
      out.back().a = da + 50;
    } else {
      out.push_back({da, da + 50, v});
    }
  }
  if (salta_zero)
    out.erase(std::remove_if(out.begin(), out.end(), [](const Tratto& t) { return t.valore == 0; }),
              out.end());
  return out;
}

Contenuto leggi_contenuto(const ScenarioCompilato& sc) {
  Contenuto c;
  const std::vector<cella>& celle = sc.celle;
  const int64_t n = static_cast<int64_t>(celle.size()) - 1;  // the last cell index
  const int64_t dalla_tabella = sc.tabella[kRigaTreno].fine_area;
  c.lunghezza = dalla_tabella > 0 && dalla_tabella <= n * 50 ? dalla_tabella
                                                             : std::max<int64_t>(0, n * 50 - 7000);
  int64_t ultimo_evento = 0;
  for (size_t r = 1; r <= kPrimoCartello; ++r) {
    const voce_stazione& v = sc.tabella[r];
    voce_stazione vuota;
    vuota.testo = v.testo;
    const bool numeri = v.categoria || v.inizio_area || v.fine_area || v.posizione_stazione ||
                        v.orario || v.valore_4 || v.valore_5 || v.valore_7 || v.valore_8 ||
                        v.valore_9 || v.valore_10 || v.valore_11 || v.valore_12 || v.valore_13 ||
                        v.prolunga_fine;
    if (!numeri) continue;
    c.stazioni.push_back({r, v.posizione_stazione, v.inizio_area, v.fine_area, v.categoria,
                          v.orario, codepage::ToUtf8(v.testo)});
    ultimo_evento = std::max<int64_t>(ultimo_evento, v.fine_area);
  }
  for (size_t i = 0; i < celle.size(); ++i) {
    const cella& x = celle[i];
    const int64_t m = static_cast<int64_t>(i) * 50;
    if (x.evento != 0 && x.evento != kMarcaGalleria) ultimo_evento = std::max(ultimo_evento, m);
    switch (x.evento) {
      case kSegnale: c.segnali.push_back({m, 0}); break;
      case kAvvisoRallentamento: c.avvisi.push_back({m, x.dato1}); break;
      case kPuntoCodice: c.codici.push_back({m, x.dato1}); break;
      case kPuntoSenzaCodice: c.codici.push_back({m, 0}); break;
      case kIndicatoreVelocita: c.indicatori.push_back({m, 0}); break;
      case kCartello: c.cartelli.push_back({m, x.dato1}); break;
      case kInizioRallentamento: {
        size_t j = i + 1;
        while (j < celle.size() && celle[j].evento != kFineRallentamento) ++j;
        const int64_t fine = j < celle.size() ? static_cast<int64_t>(j) * 50 : m;
        c.rallentamenti.push_back({m, fine, x.dato1});
        break;
      }
      default: break;
    }
  }
  c.fine_disegno = std::min<int64_t>(n * 50, std::max(c.lunghezza, ultimo_evento + 250));
  c.fine_disegno = std::max<int64_t>(c.fine_disegno, 1000);
  // The fills of the readers end at cell N - 3; the last cells hold 0.
  const size_t ultima = static_cast<size_t>(std::max<int64_t>(0, std::min(n - 3, c.fine_disegno / 50)));
  c.gallerie = tratti(celle, celle.size() - 1, [](const cella& x) { return int{x.galleria}; }, true);
  c.pendenza = tratti(celle, ultima, [](const cella& x) { return x.pendenza - 100; }, false);
  c.velocita = tratti(celle, ultima, [](const cella& x) { return x.velocita * 5; }, false);
  c.aderenza = tratti(celle, ultima, [](const cella& x) { return int{x.aderenza}; }, false);
  return c;
}

// ---------------------------------------------------------------- SVG helpers

std::string xml(const std::string& utf8) {
  std::string out;
  for (char ch : utf8) {
    switch (ch) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default:
        if (static_cast<unsigned char>(ch) >= 0x20 || ch == '\t') out += ch;
    }
  }
  return out;
}

std::string n1(double v) { return formatta("%.1f", v); }

/// A step of the ruler: the smallest of 1, 2, 5 x 10^k metres that is at
/// least |minimo| metres.
int64_t passo_tondo(double minimo) {
  int64_t base = 1;
  for (;;) {
    for (int f : {1, 2, 5}) {
      if (static_cast<double>(base * f) >= minimo) return base * f;
    }
    base *= 10;
  }
}

std::string km(int64_t metri) {
  if (metri % 1000 == 0) return std::to_string(metri / 1000);
  return reale(static_cast<double>(metri) / 1000.0);
}

const char* colore_codice(int codice) {
  switch (codice) {
    case 0: return "#9e9e9e";
    case 180: return "#d84315";
    case 270: return "#1565c0";
    case 280: return "#2e7d32";
    default: return "#6a1b9a";
  }
}

constexpr double kLarghezza = 1600;
constexpr double kSinistra = 150;  // the lane names and scales
constexpr double kDestra = 100;  // room for the names at the end of a band
const char kCarattere[] = "font-family=\"DejaVu Sans, Arial, Helvetica, sans-serif\"";

// ---------------------------------------------------------------- the picture

class Disegno {
 public:
  Disegno(const ScenarioCompilato& sc, const Contenuto& c) : sc_(sc), c_(c) {}

  std::string svg() {
    double y = intestazione();
    if (sc_.con_geometria) y = pianta(y + 10);
    y = profilo(y + 20);
    const double altezza = y + 20;
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" +
           formatta("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" "
                    "viewBox=\"0 0 %.0f %.0f\" %s font-size=\"11\">\n",
                    kLarghezza, altezza, kLarghezza, altezza, kCarattere) +
           "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n" + corpo_ + "</svg>\n";
  }

 private:
  void testo(double x, double y, const std::string& t, const std::string& attributi = "") {
    corpo_ += "<text x=\"" + n1(x) + "\" y=\"" + n1(y) + "\" " + attributi + ">" + xml(t) +
              "</text>\n";
  }
  void linea(double x1, double y1, double x2, double y2, const std::string& attributi) {
    corpo_ += "<line x1=\"" + n1(x1) + "\" y1=\"" + n1(y1) + "\" x2=\"" + n1(x2) + "\" y2=\"" +
              n1(y2) + "\" " + attributi + "/>\n";
  }
  void rett(double x, double y, double w, double h, const std::string& attributi) {
    corpo_ += "<rect x=\"" + n1(x) + "\" y=\"" + n1(y) + "\" width=\"" + n1(std::max(w, 0.0)) +
              "\" height=\"" + n1(std::max(h, 0.0)) + "\" " + attributi + "/>\n";
  }
  void voce_legenda(double* x, double y, const std::string& colore, const std::string& nome) {
    rett(*x, y - 9, 14, 10, "fill=\"" + colore + "\"");
    testo(*x + 18, y, nome);
    *x += 30 + 6.5 * static_cast<double>(nome.size());
  }

  double intestazione() {
    const std::string titolo = codepage::ToUtf8(sc_.nome_scenario) + " \xE2\x80\x94 treno " +
                               codepage::ToUtf8(sc_.numero_treno);
    testo(20, 32, titolo, "font-size=\"22\" font-weight=\"bold\"");
    size_t codici_senza = 0;
    for (const Punto& p : c_.codici) codici_senza += p.valore == 0;
    const std::string cifre = formatta(
        "percorso %s km, %zu celle; %zu stazioni, %zu segnali, %zu rallentamenti, %zu gallerie, "
        "%zu punti codice (%zu senza codice), %zu indicatori vmax, %zu cartelli",
        km(c_.lunghezza).c_str(), sc_.celle.size(), c_.stazioni.size(), c_.segnali.size(),
        c_.rallentamenti.size(), c_.gallerie.size(), c_.codici.size(), codici_senza,
        c_.indicatori.size(), c_.cartelli.size());
    testo(20, 54, cifre, "font-size=\"13\" fill=\"#333\"");
    double x = 20;
    const double y = 76;
    voce_legenda(&x, y, "#1565c0", "stazione (area di fermata)");
    voce_legenda(&x, y, "#9e9e9e", "stazione senza fermata");
    voce_legenda(&x, y, "#c62828", "segnale");
    voce_legenda(&x, y, "#ef6c00", "rallentamento / avviso");
    voce_legenda(&x, y, "#424242", "galleria");
    voce_legenda(&x, y, "#1565c0", "codice 270");
    voce_legenda(&x, y, "#2e7d32", "codice 280");
    voce_legenda(&x, y, "#d84315", "codice 180");
    voce_legenda(&x, y, "#6a1b9a", "altro codice");
    voce_legenda(&x, y, "#9e9e9e", "senza codice");
    x = 20;
    voce_legenda(&x, y + 20, "#5d4037", "indicatore vmax");
    voce_legenda(&x, y + 20, "#00838f", "cartello");
    voce_legenda(&x, y + 20, "#c62828", "salita");
    voce_legenda(&x, y + 20, "#2e7d32", "discesa");
    voce_legenda(&x, y + 20, "#283593", "velocit\xC3\xA0 di linea");
    voce_legenda(&x, y + 20, "#00695c", "aderenza");
    return 104;
  }

  // The plan: the route seen from above, turned so that the line from its
  // start to its end runs from left to right, with stations, tunnels and
  // kilometre marks.
  double pianta(double y0) {
    const Geometria& g = sc_.geometria;
    int32_t ultimo = -1;
    while (ultimo + 1 <= g.ultimo_metro() && g.x[ultimo + 1].tipo != 0 && g.y[ultimo + 1].tipo != 0)
      ++ultimo;
    testo(20, y0 + 14, "pianta", "font-size=\"15\" font-weight=\"bold\"");
    if (ultimo < 1) {
      testo(120, y0 + 14, "il file della geometria non ha metri calcolati", "fill=\"#c62828\"");
      return y0 + 24;
    }
    const int32_t fine_percorso =
        static_cast<int32_t>(std::clamp<int64_t>(c_.lunghezza, 1, ultimo));
    // Turned by the angle of the chord from the start to the route's end.
    double angolo = std::atan2(g.y[fine_percorso].valore - g.y[0].valore,
                               g.x[fine_percorso].valore - g.x[0].valore);
    if (std::hypot(g.y[fine_percorso].valore - g.y[0].valore,
                   g.x[fine_percorso].valore - g.x[0].valore) < 1)
      angolo = 0;
    const double cs = std::cos(-angolo), sn = std::sin(-angolo);
    auto u = [&](int32_t m) { return g.x[m].valore * cs - g.y[m].valore * sn; };
    auto v = [&](int32_t m) { return g.x[m].valore * sn + g.y[m].valore * cs; };
    double u_min = u(0), u_max = u_min, v_min = v(0), v_max = v_min;
    for (int32_t m = 0; m <= ultimo; ++m) {
      u_min = std::min(u_min, u(m));
      u_max = std::max(u_max, u(m));
      v_min = std::min(v_min, v(m));
      v_max = std::max(v_max, v(m));
    }
    const double margine_alto = 120, margine_basso = 120;  // room for the names
    const double w = kLarghezza - 160, h_massima = 560;
    const double scala = std::min(w / std::max(u_max - u_min, 1.0),
                                  h_massima / std::max(v_max - v_min, 1.0));
    const double h = (v_max - v_min) * scala + margine_alto + margine_basso;
    const double ox = 80 + (w - (u_max - u_min) * scala) / 2;
    const double oy = y0 + 22 + margine_alto;
    auto px = [&](int32_t m) { return ox + (u(m) - u_min) * scala; };
    auto py = [&](int32_t m) { return oy + (v_max - v(m)) * scala; };
    rett(30, y0 + 22, kLarghezza - 60, h, "fill=\"#f7f9fb\" stroke=\"#d0d7de\"");

    const int32_t passo = std::max<int32_t>(1, ultimo / 6000);
    auto traccia = [&](int32_t da, int32_t a, const std::string& attributi) {
      if (a <= da) return;
      std::string punti;
      for (int32_t m = da; m < a; m += passo) punti += n1(px(m)) + "," + n1(py(m)) + " ";
      punti += n1(px(a)) + "," + n1(py(a));
      corpo_ += "<polyline fill=\"none\" stroke-linejoin=\"round\" " + attributi + " points=\"" +
                punti + "\"/>\n";
    };
    traccia(fine_percorso, ultimo, "stroke=\"#9e9e9e\" stroke-width=\"2\" stroke-dasharray=\"6 4\"");
    traccia(0, fine_percorso, "stroke=\"#607d8b\" stroke-width=\"3\"");
    for (const Tratto& t : c_.gallerie) {
      const int32_t da = static_cast<int32_t>(std::clamp<int64_t>(t.da, 0, ultimo));
      const int32_t a = static_cast<int32_t>(std::clamp<int64_t>(t.a, 0, ultimo));
      traccia(da, a, "stroke=\"#212121\" stroke-width=\"6\"");
    }

    // Kilometre marks, about 30 along the route.
    const int64_t passo_km =
        std::max<int64_t>(1000, passo_tondo(static_cast<double>(c_.lunghezza) / 30));
    for (int64_t m = passo_km; m < fine_percorso; m += passo_km) {
      const int32_t i = static_cast<int32_t>(m);
      corpo_ += "<circle cx=\"" + n1(px(i)) + "\" cy=\"" + n1(py(i)) +
                "\" r=\"2.5\" fill=\"#fff\" stroke=\"#37474f\"/>\n";
      testo(px(i), py(i) + 16, km(m), "font-size=\"9\" fill=\"#546e7a\" text-anchor=\"middle\"");
    }
    // Stations, their names above and below the route in turn.
    bool sopra = true;
    for (const Stazione& s : c_.stazioni) {
      if (s.posizione < 0 || s.posizione > ultimo) continue;
      const int32_t i = static_cast<int32_t>(s.posizione);
      const bool fermata = s.categoria < 25;
      const double x = px(i), y = py(i);
      corpo_ += "<circle cx=\"" + n1(x) + "\" cy=\"" + n1(y) + "\" r=\"" +
                (fermata ? "4" : "3") + "\" fill=\"" + (fermata ? "#1565c0" : "#9e9e9e") +
                "\" stroke=\"#fff\"/>\n";
      const double dy = sopra ? -8 : 22;
      linea(x, y + (sopra ? -4 : 4), x, y + dy + (sopra ? 2 : -8), "stroke=\"#b0bec5\"");
      testo(x, y + dy, s.nome,
            formatta("transform=\"rotate(-40 %.1f %.1f)\" text-anchor=\"%s\" font-size=\"9.5\" "
                     "fill=\"%s\"",
                     x, y + dy, sopra ? "start" : "end", fermata ? "#0d47a1" : "#757575"));
      sopra = !sopra;
    }
    testo(px(0) - 10, py(0) + 4, "inizio", "font-size=\"11\" font-weight=\"bold\" text-anchor=\"end\"");
    testo(px(fine_percorso) + 10, py(fine_percorso) + 4, "fine",
          "font-size=\"11\" font-weight=\"bold\"");

    // Scale bar and the direction of +y, the heading at the start.
    const int64_t barra = passo_tondo(120 / scala);
    const double lb = static_cast<double>(barra) * scala;
    const double yb = y0 + 22 + h - 14;
    linea(50, yb, 50 + lb, yb, "stroke=\"#37474f\" stroke-width=\"3\"");
    testo(50 + lb + 8, yb + 4, barra >= 1000 ? km(barra) + " km" : std::to_string(barra) + " m");
    const double fx = kLarghezza - 80, fy = y0 + 70;
    const double ax = -sn * 22, ay = -cs * 22;  // +y on the screen
    linea(fx - ax, fy - ay, fx + ax, fy + ay, "stroke=\"#37474f\" stroke-width=\"2\"");
    corpo_ += "<circle cx=\"" + n1(fx + ax) + "\" cy=\"" + n1(fy + ay) + "\" r=\"3\" fill=\"#37474f\"/>\n";
    testo(fx + ax * 1.5, fy + ay * 1.5 + 4, "+y", "text-anchor=\"middle\" font-size=\"11\"");
    return y0 + 22 + h;
  }

  // The route along its length, in bands of equal length.
  double profilo(double y0) {
    testo(20, y0 + 14, "lungo il percorso", "font-size=\"15\" font-weight=\"bold\"");
    const int64_t totale = c_.fine_disegno;
    // Up to 40 km in one band; a longer route in about six bands of a whole
    // multiple of 10 km.
    int64_t banda = totale;
    if (totale > 40000) banda = ((totale + 5) / 6 + 9999) / 10000 * 10000;
    double y = y0 + 24;
    for (int64_t da = 0; da < totale; da += banda) y = una_banda(y, da, std::min(banda, totale - da), banda) + 18;
    return y;
  }

  double una_banda(double y0, int64_t da, int64_t lunghezza, int64_t banda) {
    const double larghezza = kLarghezza - kSinistra - kDestra;
    const double scala = larghezza / static_cast<double>(banda);
    const int64_t a = da + lunghezza;
    auto px = [&](int64_t m) { return kSinistra + static_cast<double>(m - da) * scala; };
    auto dentro = [&](int64_t m) { return m >= da && m <= a; };
    const double destra = px(a);

    // Lanes, top to bottom.
    const double y_nomi = y0 + 100;   // baseline of the station names
    const double y_staz = y_nomi + 6, h_staz = 14;
    const double y_segn = y_staz + h_staz + 4, h_segn = 14;
    const double y_rall = y_segn + h_segn + 4, h_rall = 14;
    const double y_gall = y_rall + h_rall + 4, h_gall = 10;
    const double y_cod = y_gall + h_gall + 4, h_cod = 12;
    const double y_ind = y_cod + h_cod + 4, h_ind = 10;
    const double y_pend = y_ind + h_ind + 10, h_pend = 70;
    const double y_vel = y_pend + h_pend + 10, h_vel = 70;
    const double y_ader = y_vel + h_vel + 10, h_ader = 44;
    const double y_asse = y_ader + h_ader;

    // Lane backgrounds and names.
    auto corsia = [&](double y, double h, const std::string& nome) {
      rett(kSinistra, y, destra - kSinistra, h, "fill=\"#f5f5f5\"");
      testo(20, y + h / 2 + 4, nome, "fill=\"#455a64\"");
    };
    corsia(y_staz, h_staz, "stazioni");
    corsia(y_segn, h_segn, "segnali");
    corsia(y_rall, h_rall, "rallentamenti");
    corsia(y_gall, h_gall, "gallerie");
    corsia(y_cod, h_cod, "punti codice");
    corsia(y_ind, h_ind, "indicatori, cartelli");
    testo(20, y0 + 12, "km " + km(da) + " \xE2\x80\x93 " + km(a),
          "font-size=\"12\" font-weight=\"bold\" fill=\"#263238\"");

    // Kilometre grid through every lane.
    const int64_t passo_fine = passo_tondo(8 / scala);
    const int64_t passo_etichetta = passo_tondo(55 / scala);
    for (int64_t m = (da + passo_fine - 1) / passo_fine * passo_fine; m <= a; m += passo_fine) {
      const bool etichetta = m % passo_etichetta == 0;
      if (etichetta) linea(px(m), y_staz, px(m), y_asse, "stroke=\"#e0e0e0\"");
      linea(px(m), y_asse, px(m), y_asse + (etichetta ? 7 : 4), "stroke=\"#607d8b\"");
      if (etichetta) testo(px(m), y_asse + 18, km(m), "text-anchor=\"middle\" fill=\"#37474f\"");
    }
    linea(kSinistra, y_asse, destra, y_asse, "stroke=\"#607d8b\"");
    testo(20, y_asse + 18, "km", "fill=\"#455a64\"");

    // Stations: the stop area, the position and the name.
    for (const Stazione& s : c_.stazioni) {
      if (s.fine < da || s.inizio > a) continue;
      const bool fermata = s.categoria < 25;
      const std::string colore = fermata ? "#1565c0" : "#9e9e9e";
      const int64_t i0 = std::max(s.inizio, da), i1 = std::min(s.fine, a);
      rett(px(i0), y_staz + 3, std::max(px(i1) - px(i0), 2.0), h_staz - 6,
           "fill=\"" + colore + "\" fill-opacity=\"0.45\"");
      if (!dentro(s.posizione)) continue;
      const double x = px(s.posizione);
      linea(x, y_staz, x, y_staz + h_staz, "stroke=\"" + colore + "\" stroke-width=\"2\"");
      std::string nome = s.nome;
      if (s.orario != 0) nome += " " + ora(s.orario).substr(0, 5);
      testo(x + 2, y_nomi, nome,
            formatta("transform=\"rotate(-50 %.1f %.1f)\" font-size=\"10\" fill=\"%s\"", x + 2, y_nomi,
                     fermata ? "#0d47a1" : "#757575"));
    }
    // Signals: a mast with a lamp.
    for (const Punto& p : c_.segnali) {
      if (!dentro(p.metri)) continue;
      const double x = px(p.metri);
      linea(x, y_segn + 3, x, y_segn + h_segn - 1, "stroke=\"#c62828\" stroke-width=\"1.2\"");
      corpo_ += "<circle cx=\"" + n1(x) + "\" cy=\"" + n1(y_segn + 4) + "\" r=\"2.3\" fill=\"#c62828\"/>\n";
    }
    // Slow-downs: the stretch and its speed; the warning as a triangle.
    for (const Tratto& t : c_.rallentamenti) {
      if (t.a < da || t.da > a) continue;
      const double x0 = px(std::max(t.da, da)), x1 = px(std::min(t.a, a));
      rett(x0, y_rall + 1, std::max(x1 - x0, 3.0), h_rall - 2, "fill=\"#ef6c00\"");
      testo(std::max(x1, x0 + 3) + 3, y_rall + h_rall - 3, std::to_string(t.valore) + " km/h",
            "font-size=\"10\" fill=\"#e65100\" font-weight=\"bold\"");
    }
    for (const Punto& p : c_.avvisi) {
      if (!dentro(p.metri)) continue;
      const double x = px(p.metri);
      corpo_ += "<path d=\"M" + n1(x - 4) + " " + n1(y_rall + h_rall - 2) + " L" + n1(x + 4) + " " +
                n1(y_rall + h_rall - 2) + " L" + n1(x) + " " + n1(y_rall + 2) +
                " Z\" fill=\"none\" stroke=\"#ef6c00\" stroke-width=\"1.5\"/>\n";
    }
    // Tunnels.
    for (const Tratto& t : c_.gallerie) {
      if (t.a < da || t.da > a) continue;
      const double x0 = px(std::max(t.da, da)), x1 = px(std::min(t.a, a));
      rett(x0, y_gall + 1, std::max(x1 - x0, 1.5), h_gall - 2, "fill=\"#424242\"");
    }
    // Code points, coloured by code.
    for (const Punto& p : c_.codici) {
      if (!dentro(p.metri)) continue;
      const double x = px(p.metri);
      linea(x, y_cod + 1, x, y_cod + h_cod - 1,
            std::string("stroke=\"") + colore_codice(p.valore) + "\" stroke-width=\"1.2\"");
    }
    // Speed boards (squares) and signboards (diamonds).
    for (const Punto& p : c_.indicatori) {
      if (!dentro(p.metri)) continue;
      rett(px(p.metri) - 2.5, y_ind + 2.5, 5, 5, "fill=\"#5d4037\"");
    }
    for (const Punto& p : c_.cartelli) {
      if (!dentro(p.metri)) continue;
      const double x = px(p.metri), yc = y_ind + h_ind / 2;
      corpo_ += "<path d=\"M" + n1(x) + " " + n1(yc - 4) + " L" + n1(x + 4) + " " + n1(yc) + " L" +
                n1(x) + " " + n1(yc + 4) + " L" + n1(x - 4) + " " + n1(yc) +
                " Z\" fill=\"#00838f\"/>\n";
    }

    grafico(c_.pendenza, da, a, px, y_pend, h_pend, "pendenza", Scala::kIntornoAZero, "");
    grafico(c_.velocita, da, a, px, y_vel, h_vel, "velocit\xC3\xA0 km/h", Scala::kDaZero, "#283593");
    grafico(c_.aderenza, da, a, px, y_ader, h_ader, "aderenza", Scala::kDalMinimo, "#00695c");
    return y_asse + 24;
  }

  enum class Scala { kIntornoAZero, kDaZero, kDalMinimo };

  /// A step profile of |tratti| between |da| and |a|: gradients as an area
  /// around 0, the others as a line over a scale that starts at 0 (speed)
  /// or at the smallest value (adhesion).
  template <typename PX>
  void grafico(const std::vector<Tratto>& tratti, int64_t da, int64_t a, PX px, double y, double h,
               const std::string& nome, Scala tipo_scala, const std::string& colore) {
    const bool intorno_a_zero = tipo_scala == Scala::kIntornoAZero;
    const double destra = px(a);
    rett(kSinistra, y, destra - kSinistra, h, "fill=\"#fafafa\" stroke=\"#eceff1\"");
    testo(20, y + h / 2 + 4, nome, "fill=\"#455a64\"");
    if (tratti.empty()) return;
    int v_min = tratti[0].valore, v_max = v_min;
    for (const Tratto& t : tratti) {
      v_min = std::min(v_min, t.valore);
      v_max = std::max(v_max, t.valore);
    }
    double basso, alto;
    if (intorno_a_zero) {
      alto = std::max({std::abs(v_min), std::abs(v_max), 5});
      basso = -alto;
    } else if (tipo_scala == Scala::kDalMinimo) {
      basso = std::floor(v_min / 5.0) * 5;
      alto = std::max(basso + 5, std::ceil(v_max / 5.0) * 5);
    } else {
      basso = 0;
      alto = std::max(50.0, std::ceil(v_max / 50.0) * 50);
    }
    auto py = [&](double v) { return y + h - (v - basso) / (alto - basso) * h; };
    // Scale marks on the left.
    for (double v : {basso, intorno_a_zero ? 0.0 : (basso + alto) / 2, alto}) {
      linea(kSinistra - 3, py(v), kSinistra, py(v), "stroke=\"#90a4ae\"");
      testo(kSinistra - 6, py(v) + 3.5, formatta(intorno_a_zero && v > 0 ? "+%.0f" : "%.0f", v),
            "text-anchor=\"end\" font-size=\"9\" fill=\"#78909c\"");
      if (!intorno_a_zero && v != basso && v != alto)
        linea(kSinistra, py(v), destra, py(v), "stroke=\"#eceff1\"");
    }
    if (intorno_a_zero) linea(kSinistra, py(0), destra, py(0), "stroke=\"#b0bec5\"");
    std::string punti;
    for (const Tratto& t : tratti) {
      if (t.a < da || t.da > a) continue;
      const double x0 = px(std::max(t.da, da)), x1 = px(std::min(t.a, a));
      if (intorno_a_zero && t.valore != 0) {
        rett(x0, std::min(py(t.valore), py(0)), std::max(x1 - x0, 0.6), std::fabs(py(t.valore) - py(0)),
             t.valore > 0 ? "fill=\"#c62828\" fill-opacity=\"0.55\"" : "fill=\"#2e7d32\" fill-opacity=\"0.55\"");
      }
      punti += n1(x0) + "," + n1(py(t.valore)) + " " + n1(x1) + "," + n1(py(t.valore)) + " ";
    }
    if (!intorno_a_zero)
      corpo_ += "<polyline fill=\"none\" stroke=\"" + colore + "\" stroke-width=\"1.6\" points=\"" +
                punti + "\"/>\n";
  }

  const ScenarioCompilato& sc_;
  const Contenuto& c_;
  std::string corpo_;
};

// ---------------------------------------------------------------- command

const char kUsoPlot[] = "usage: scenario-tool plot DIR [-o FILE.svg] [--scenario NAME] [--train NUMBER]\n";

int uso_plot(const std::string& problema) {
  std::fprintf(stderr, "scenario-tool plot: %s\n%s", problema.c_str(), kUsoPlot);
  return 64;
}

int fallisce(const std::string& problema) {
  std::fprintf(stderr, "scenario-tool plot: %s\n", problema.c_str());
  return 1;
}

bool finisce_con(const std::string& testo, const std::string& fine) {
  return testo.size() >= fine.size() &&
         testo.compare(testo.size() - fine.size(), fine.size(), fine) == 0;
}

}  // namespace

std::string disegna_svg(const ScenarioCompilato& scenario) {
  const Contenuto contenuto = leggi_contenuto(scenario);
  Disegno disegno(scenario, contenuto);
  return disegno.svg();
}

int comando_plot(const std::vector<std::string>& args) {
  std::string cartella, uscita, nome, treno;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "-o" || a == "--scenario" || a == "--train") {
      if (i + 1 >= args.size()) return uso_plot(a + " needs a value");
      (a == "-o" ? uscita : a == "--scenario" ? nome : treno) = args[++i];
    } else if (!a.empty() && a[0] == '-') {
      return uso_plot("unknown option " + a);
    } else if (cartella.empty()) {
      cartella = a;
    } else {
      return uso_plot("plot takes one folder");
    }
  }
  if (cartella.empty()) return uso_plot("plot needs a folder");

  // The scenario: the station file NAME_TRAIN.sim that the options allow.
  std::vector<std::string> candidati;
  std::error_code errore;
  for (const auto& voce : fs::directory_iterator(cartella, errore)) {
    const std::string f = voce.path().filename().string();
    if (!finisce_con(f, ".sim")) continue;
    const std::string radice = f.substr(0, f.size() - 4);
    const size_t sotto = radice.rfind('_');
    if (sotto == std::string::npos) continue;
    if (!nome.empty() && radice.substr(0, sotto) != nome) continue;
    if (!treno.empty() && radice.substr(sotto + 1) != treno) continue;
    candidati.push_back(radice);
  }
  if (errore) return fallisce("cannot read the folder " + cartella + ": " + errore.message());
  std::sort(candidati.begin(), candidati.end());
  if (candidati.empty())
    return fallisce("no compiled scenario (NAME_TRAIN.sim) in " + cartella +
                    (nome.empty() && treno.empty() ? "" : " for the given --scenario / --train"));
  if (candidati.size() > 1) {
    std::string elenco;
    for (const std::string& c : candidati) elenco += " " + c;
    return fallisce("several compiled scenarios in " + cartella + ":" + elenco +
                    "; choose one with --scenario and --train");
  }
  const std::string radice = candidati[0];
  ScenarioCompilato sc;
  sc.nome_scenario = radice.substr(0, radice.rfind('_'));
  sc.numero_treno = radice.substr(radice.rfind('_') + 1);
  auto percorso = [&](const std::string& f) { return (fs::path(cartella) / f).string(); };
  const std::string f_stazioni = radice + ".sim", f_celle = radice + ".dat",
                    f_geometria = sc.nome_scenario + "_linea.dat";
  RealDisk disco;
  try {
    sc.tabella = decodifica_stazioni(disco.Read(percorso(f_stazioni)));
  } catch (const std::exception& e) {
    return fallisce(f_stazioni + ": " + e.what());
  }
  try {
    sc.celle = decodifica_celle(disco.Read(percorso(f_celle)));
  } catch (const std::exception& e) {
    return fallisce(f_celle + ": " + e.what());
  }
  if (disco.Exists(percorso(f_geometria))) {
    try {
      sc.geometria = decodifica_geometria(disco.Read(percorso(f_geometria)));
      sc.con_geometria = true;
    } catch (const std::exception& e) {
      return fallisce(f_geometria + ": " + e.what());
    }
  }
  if (uscita.empty()) uscita = percorso(radice + ".svg");
  try {
    const std::string svg = disegna_svg(sc);
    const auto blocco = prendi_cartella(disco, env::FolderOf(uscita), "scenario-tool");
    disco.Replace(uscita, svg);
  } catch (const FileError& e) {
    return fallisce(e.what());
  }
  std::printf("%s\n", uscita.c_str());
  return 0;
}
