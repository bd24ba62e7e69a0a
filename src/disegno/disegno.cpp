#include "disegno/disegno.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/codepage.h"
#include "util/formato.h"
#include "vista/dati_percorso.h"
#include "vista/tavolozza.h"

namespace {

// ---------------------------------------------------------------- the route's content

/// A stretch of the route, in metres, with one value.
struct TrattoMetri {
  int64_t da = 0;
  int64_t a = 0;
  int valore = 0;
};

struct Punto {
  int64_t metri = 0;
  int valore = 0;
};

/// What the picture shows, read out of the compiled files.
struct Contenuto {
  int64_t lunghezza = 0;    // the route length L
  int64_t fine_disegno = 0; // the metres drawn along the route
  std::vector<StazioneVista> stazioni;
  std::vector<size_t> ordine_nomi;  // the order in which names give way
  std::vector<Punto> segnali, avvisi, codici, indicatori, cartelli;
  std::vector<TrattoMetri> rallentamenti, gallerie, pendenza, velocita, aderenza;
  std::vector<int64_t> quote_cm;  // at the start of every cell with values
  std::vector<TrattoChilometrico> chilometri;
  std::vector<CambioProgressiva> cambi;
};

/// The runs of one field in metres; a run of 0 is left out with |salta_zero|.
std::vector<TrattoMetri> in_metri(const std::vector<Tratto>& tratti, int fattore, int scarto, bool salta_zero) {
  std::vector<TrattoMetri> out;
  for (const Tratto& t : tratti) {
    if (salta_zero && t.valore == 0) continue;
    out.push_back({t.da * 50, t.a * 50, t.valore * fattore - scarto});
  }
  return out;
}

Contenuto leggi_contenuto(const ScenarioCompilato& sc) {
  Contenuto c;
  const std::vector<Cella>& celle = sc.celle;
  const int64_t n = static_cast<int64_t>(celle.size()) - 1;  // the last cell index
  const int64_t dalla_tabella = sc.tabella[kRigaTreno].fine_area;
  c.lunghezza = dalla_tabella > 0 && dalla_tabella <= n * 50 ? dalla_tabella
                                                             : std::max<int64_t>(0, n * 50 - 7000);
  c.stazioni = stazioni_della_tabella(sc.tabella);
  c.ordine_nomi = ordine_dei_nomi(c.stazioni);
  int64_t ultimo_evento = 0;
  for (const StazioneVista& s : c.stazioni) ultimo_evento = std::max(ultimo_evento, s.fine);
  for (size_t i = 0; i < celle.size(); ++i) {
    const Cella& x = celle[i];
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
        const int64_t fine = j < celle.size() ? static_cast<int64_t>(j) * 50 + 50 : m + 50;
        c.rallentamenti.push_back({m, fine, x.dato1});
        break;
      }
      default: break;
    }
  }
  c.fine_disegno = std::min<int64_t>(n * 50, std::max(c.lunghezza, ultimo_evento + 250));
  c.fine_disegno = std::max<int64_t>(c.fine_disegno, 1000);
  // The fills of the readers end at cell N - 3; the last cells hold 0.
  const int64_t ultima = std::min(ultima_cella_con_valori(celle), std::max<int64_t>(0, c.fine_disegno / 50));
  c.gallerie = in_metri(tratti_campo(celle, Campo::kGalleria, n), 1, 0, true);
  c.pendenza = in_metri(tratti_campo(celle, Campo::kPendenza, ultima), 1, 100, false);
  c.velocita = in_metri(tratti_campo(celle, Campo::kVelocita, ultima), 5, 0, false);
  c.aderenza = in_metri(tratti_campo(celle, Campo::kAderenza, ultima), 1, 0, false);
  c.quote_cm = quote_cm(celle, ultima);
  c.chilometri = tratti_chilometrici(sc.tabella, (n + 1) * 50);
  c.cambi = cambi_di_progressiva(c.chilometri);
  return c;
}

// ---------------------------------------------------------------- SVG helpers


std::string n1(double v) { return formatta("%.1f", v); }

std::string km(int64_t metri) {
  if (metri % 1000 == 0) return std::to_string(metri / 1000);
  return reale(static_cast<double>(metri) / 1000.0);
}

/// |n| and the noun in the form it takes: "1 galleria", "2 gallerie".
std::string plurale(size_t n, const char* uno, const char* molti) {
  return std::to_string(n) + " " + (n == 1 ? uno : molti);
}

/// About how wide a text is in the sans-serif face of the picture, from the
/// widths of its kinds of letters; a little more than less, so that texts
/// kept apart by it do not touch.
double larghezza_testo(const std::string& utf8, double corpo, bool grassetto = false) {
  double em = 0;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if ((c & 0xC0) == 0x80) continue;  // the rest of a character
    if (c == ' ') em += 0.32;
    else if (c >= 'A' && c <= 'Z') em += 0.72;
    else if (c >= 0xC0) em += 0.72;  // accented letters, as capitals
    else if (c >= '0' && c <= '9') em += 0.64;
    else if (c >= 'a' && c <= 'z') em += c == 'i' || c == 'l' || c == 'j' ? 0.3 : c == 'm' || c == 'w' ? 0.95 : 0.6;
    else em += 0.4;
  }
  return em * corpo * (grassetto ? 1.1 : 1.0);
}

/// A box taken by a text or a mark.
struct Riquadro {
  double x0, y0, x1, y1;
  bool tocca(const Riquadro& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

bool libero(const Riquadro& r, const std::vector<Riquadro>& presi) {
  for (const Riquadro& p : presi)
    if (r.tocca(p)) return false;
  return true;
}

constexpr double kLarghezza = 1600;
constexpr double kSinistra = 170;  // the lane names and scales
constexpr double kDestra = 100;  // room for the names at the end of a band
const char kCarattere[] = "font-family=\"DejaVu Sans, Arial, Helvetica, sans-serif\"";

std::string colore(const tavolozza::Voce& v) { return v.colore; }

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
    corpo_ += "<text x=\"" + n1(x) + "\" y=\"" + n1(y) + "\" " + attributi + ">" + testo_xml(t) +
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
  void cerchio(double x, double y, double r, const std::string& attributi) {
    corpo_ += "<circle cx=\"" + n1(x) + "\" cy=\"" + n1(y) + "\" r=\"" + n1(r) + "\" " + attributi + "/>\n";
  }
  void tracciato(const std::string& d, const std::string& attributi) {
    corpo_ += "<path d=\"" + d + "\" " + attributi + "/>\n";
  }
  void rombo(double x, double y, double r, const std::string& attributi) {
    tracciato("M" + n1(x) + " " + n1(y - r) + " L" + n1(x + r) + " " + n1(y) + " L" + n1(x) + " " +
                  n1(y + r) + " L" + n1(x - r) + " " + n1(y) + " Z",
              attributi);
  }
  void triangolo(double x, double y_base, double h, const std::string& attributi) {
    tracciato("M" + n1(x - h * 0.6) + " " + n1(y_base) + " L" + n1(x + h * 0.6) + " " + n1(y_base) + " L" +
                  n1(x) + " " + n1(y_base - h) + " Z",
              attributi);
  }

  // The legend's small picture of a meaning, in the shape it is drawn with,
  // in the 30 x 12 box whose middle left is (x, y).
  void simbolo(const tavolozza::Voce& v, double x, double y) {
    const std::string c = v.colore;
    const std::string k = v.chiave;
    if (k == "tracciato") {
      linea(x, y, x + 17, y, "stroke=\"" + c + "\" stroke-width=\"3\"");
      linea(x + 19, y, x + 30, y, "stroke=\"" + c + "\" stroke-width=\"2\" stroke-dasharray=\"3 2\"");
    } else if (k == "galleria" || k == "ripetizione") {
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
      tracciato("M" + n1(x) + " " + n1(y + 6) + " L" + n1(x + 10) + " " + n1(y - 1) + " L" + n1(x + 20) + " " +
                    n1(y + 1) + " L" + n1(x + 30) + " " + n1(y - 4) + " L" + n1(x + 30) + " " + n1(y + 6) + " Z",
                "fill=\"" + c + "\" fill-opacity=\"0.35\" stroke=\"" + c + "\"");
    } else if (k == "pendenza") {
      rett(x + 2, y - 5, 11, 5, "fill=\"" + c + "\"");
      rett(x + 17, y, 11, 5, "fill=\"" + c + "\"");
    } else {  // a line: speed, adhesion, the pointer
      tracciato("M" + n1(x) + " " + n1(y + 3) + " L" + n1(x + 12) + " " + n1(y + 3) + " L" + n1(x + 12) + " " +
                    n1(y - 3) + " L" + n1(x + 30) + " " + n1(y - 3),
                "fill=\"none\" stroke=\"" + c + "\" stroke-width=\"2\"");
    }
  }

  double intestazione() {
    const std::string titolo = codepage::ToUtf8(sc_.nome_scenario) + " \xE2\x80\x94 treno " +
                               codepage::ToUtf8(sc_.numero_treno);
    testo(20, 32, titolo, "font-size=\"22\" font-weight=\"bold\"");
    size_t codici_senza = 0;
    for (const Punto& p : c_.codici) codici_senza += p.valore == 0;
    const std::string cifre =
        "percorso " + km(c_.lunghezza) + " km, " + plurale(sc_.celle.size(), "cella", "celle") + "; " +
        plurale(c_.stazioni.size(), "stazione", "stazioni") + ", " +
        plurale(c_.segnali.size(), "segnale", "segnali") + ", " +
        plurale(c_.rallentamenti.size(), "rallentamento", "rallentamenti") + ", " +
        plurale(c_.gallerie.size(), "galleria", "gallerie") + ", " +
        plurale(c_.codici.size(), "punto codice", "punti codice") + " (" + std::to_string(codici_senza) +
        " senza codice), " +
        plurale(c_.indicatori.size(), "indicatore di velocit\xC3\xA0", "indicatori di velocit\xC3\xA0") + ", " +
        plurale(c_.cartelli.size(), "cartello", "cartelli");
    testo(20, 54, cifre, "font-size=\"13\" fill=\"#333333\"");
    // The legend, in rows as wide as the picture.
    double x = 20, y = 78;
    for (const tavolozza::Voce* v : tavolozza::kTutte) {
      if (std::string(v->chiave) == "cursore") continue;  // the page's pointer only
      const double w = 36 + larghezza_testo(v->etichetta, 11) + 18;
      if (x + w > kLarghezza - 20) {
        x = 20;
        y += 20;
      }
      simbolo(*v, x, y - 4);
      testo(x + 36, y, v->etichetta, "class=\"legenda\"");
      x += w;
    }
    return y + 14;
  }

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
      traccia(t.da, std::min<int64_t>(t.a, ultimo),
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
              "fill=\"" + colore(s.fermata() ? tavolozza::kFermata : tavolozza::kSenzaFermata) + "\" stroke=\"#ffffff\"");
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
      nomi.push_back({k.metri, "km " + testo_progressiva(k.prima) + " \xE2\x86\x92 " + testo_progressiva(k.dopo), true,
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
          linea(x, y, allinea == 0 ? r.x0 : allinea == 1 ? r.x1 : x, k[1] < 0 ? r.y1 : r.y0, "stroke=\"#9a9a9a\"");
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
                "class=\"km-pianta\" font-size=\"9\" fill=\"" + colore(tavolozza::kCippo) + "\" text-anchor=\"middle\"");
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

  // The route along its length, in bands of equal length.
  double profilo(double y0) {
    testo(20, y0 + 14, "lungo la linea", "font-size=\"15\" font-weight=\"bold\"");
    const int64_t totale = c_.fine_disegno;
    // Up to 40 km in one band; a longer route in about six bands of a whole
    // multiple of 10 km.
    int64_t banda = totale;
    if (totale > 40000) banda = ((totale + 5) / 6 + 9999) / 10000 * 10000;
    double y = y0 + 24;
    for (int64_t da = 0; da < totale; da += banda) y = una_banda(y, da, std::min(banda, totale - da), banda) + 18;
    return y;
  }

  /// The names of the stations in a band: rotated texts that run parallel,
  /// so that two of them never touch when their feet stand 15 px apart; a
  /// name pushed to the right keeps a leader line to its station.
  struct NomeBanda {
    double x_stazione = 0, x = 0;
    std::string testo;
    bool fermata = true;
  };
  static constexpr double kAngoloNomi = 50;
  static constexpr double kPassoNomi = 15;

  std::vector<NomeBanda> nomi_della_banda(int64_t da, int64_t a, double scala) const {
    std::vector<NomeBanda> nomi;
    for (const StazioneVista& s : c_.stazioni) {
      if (s.posizione < da || s.posizione > a) continue;
      NomeBanda n;
      n.x_stazione = kSinistra + static_cast<double>(s.posizione - da) * scala;
      n.x = n.x_stazione;
      n.testo = s.nome + (s.orario != 0 ? " " + ora(s.orario).substr(0, 5) : "");
      n.fermata = s.fermata();
      nomi.push_back(n);
    }
    std::sort(nomi.begin(), nomi.end(), [](const NomeBanda& p, const NomeBanda& q) { return p.x_stazione < q.x_stazione; });
    for (size_t i = 1; i < nomi.size(); ++i) nomi[i].x = std::max(nomi[i].x, nomi[i - 1].x + kPassoNomi);
    return nomi;
  }

  double una_banda(double y0, int64_t da, int64_t lunghezza, int64_t banda) {
    const double larghezza = kLarghezza - kSinistra - kDestra;
    const double scala = larghezza / static_cast<double>(banda);
    const int64_t a = da + lunghezza;
    auto px = [&](int64_t m) { return kSinistra + static_cast<double>(m - da) * scala; };
    auto dentro = [&](int64_t m) { return m >= da && m <= a; };
    const double destra = px(a);

    // The names rise at 50 degrees: the band leaves them the height of the longest.
    const std::vector<NomeBanda> nomi = nomi_della_banda(da, a, scala);
    double piu_lungo = 40;
    for (const NomeBanda& n : nomi) piu_lungo = std::max(piu_lungo, larghezza_testo(n.testo, 10));
    const double seno = std::sin(kAngoloNomi * 3.14159265358979 / 180);

    // Lanes, top to bottom.
    const double y_nomi = y0 + 24 + piu_lungo * seno;  // baseline of the station names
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

    // Kilometre grid through every lane, labelled by the distance from the start.
    const int64_t passo_fine = passo_tondo(8 / scala);
    const int64_t passo_etichetta = passo_tondo(55 / scala);
    for (int64_t m = (da + passo_fine - 1) / passo_fine * passo_fine; m <= a; m += passo_fine) {
      const bool etichetta = m % passo_etichetta == 0;
      if (etichetta) linea(px(m), y_staz, px(m), y_asse, "stroke=\"#e2e2e2\"");
      linea(px(m), y_asse, px(m), y_asse + (etichetta ? 7 : 4), "stroke=\"#666666\"");
      if (etichetta) testo(px(m), y_asse + 18, km(m), "text-anchor=\"middle\" fill=\"#333333\"");
    }
    linea(kSinistra, y_asse, destra, y_asse, "stroke=\"#666666\"");
    testo(20, y_asse + 18, "distanza dall'inizio, km", "fill=\"#333333\"");
    asse_di_linea(da, a, px, y_asse + 24, y_staz, passo_etichetta);

    // Stations: the stop area, the position and the name.
    for (const StazioneVista& s : c_.stazioni) {
      if (s.fine < da || s.inizio > a) continue;
      const std::string c = colore(s.fermata() ? tavolozza::kFermata : tavolozza::kSenzaFermata);
      const int64_t i0 = std::max(s.inizio, da), i1 = std::min(s.fine, a);
      rett(px(i0), y_staz + 3, std::max(px(i1) - px(i0), 2.0), h_staz - 6,
           "fill=\"" + c + "\" fill-opacity=\"0.55\"");
      if (!dentro(s.posizione)) continue;
      linea(px(s.posizione), y_staz, px(s.posizione), y_staz + h_staz, "stroke=\"" + c + "\" stroke-width=\"2\"");
    }
    for (const NomeBanda& n : nomi) {
      if (n.x != n.x_stazione) linea(n.x_stazione, y_staz, n.x, y_nomi + 4, "stroke=\"#9a9a9a\"");
      testo(n.x + 2, y_nomi, n.testo,
            formatta("class=\"nome-banda\" transform=\"rotate(-%.0f %.1f %.1f)\" font-size=\"10\" fill=\"%s\"",
                     kAngoloNomi, n.x + 2, y_nomi, n.fermata ? "#1a1a1a" : "#4d4d4d"));
    }
    // Signals: a mast with a lamp.
    for (const Punto& p : c_.segnali) {
      if (!dentro(p.metri)) continue;
      const double x = px(p.metri);
      linea(x, y_segn + 3, x, y_segn + h_segn - 1, "stroke=\"" + colore(tavolozza::kSegnale) + "\" stroke-width=\"1.2\"");
      cerchio(x, y_segn + 4, 2.3, "class=\"segnale\" fill=\"" + colore(tavolozza::kSegnale) + "\"");
    }
    // Slow-downs: the stretch and its speed; the warning as a triangle.
    for (const TrattoMetri& t : c_.rallentamenti) {
      if (t.a < da || t.da > a) continue;
      const double x0 = px(std::max(t.da, da)), x1 = px(std::min(t.a, a));
      rett(x0, y_rall + 1, std::max(x1 - x0, 3.0), h_rall - 2, "fill=\"" + colore(tavolozza::kRallentamento) + "\"");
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
      rett(x0, y_gall + 1, std::max(x1 - x0, 1.5), h_gall - 2, "fill=\"" + colore(tavolozza::kGalleria) + "\"");
    }
    // Code points: a tick as high as the code's value, 300 at the top.
    int codice_massimo = 300;
    for (const Punto& p : c_.codici) codice_massimo = std::max(codice_massimo, p.valore);
    for (const Punto& p : c_.codici) {
      if (!dentro(p.metri)) continue;
      const double x = px(p.metri);
      const double h = std::max(2.0, (h_cod - 3) * std::max(p.valore, 0) / codice_massimo);
      linea(x, y_cod + h_cod - 1, x, y_cod + h_cod - 1 - h,
            formatta("data-valore=\"%d\" stroke=\"%s\" stroke-width=\"1.4\"", p.valore, tavolozza::kCodice.colore));
    }
    // Speed boards (squares) and signboards (diamonds).
    for (const Punto& p : c_.indicatori) {
      if (!dentro(p.metri)) continue;
      rett(px(p.metri) - 2.5, y_ind + 2.5, 5, 5, "fill=\"" + colore(tavolozza::kIndicatore) + "\"");
    }
    for (const Punto& p : c_.cartelli) {
      if (!dentro(p.metri)) continue;
      rombo(px(p.metri), y_ind + h_ind / 2, 4, "fill=\"" + colore(tavolozza::kCartello) + "\" stroke=\"#333333\" stroke-width=\"0.8\"");
    }

    grafico_quota(da, a, px, y_quota, h_quota);
    grafico(c_.pendenza, da, a, px, y_pend, h_pend, "pendenza \xE2\x80\xB0", Scala::kIntornoAZero,
            colore(tavolozza::kPendenza));
    grafico(c_.velocita, da, a, px, y_vel, h_vel, "velocit\xC3\xA0 km/h", Scala::kDaZero, colore(tavolozza::kVelocita));
    rallentamenti_sulla_velocita(da, a, px, y_vel, h_vel);
    grafico(c_.aderenza, da, a, px, y_ader, h_ader, "aderenza %", Scala::kDalMinimo, colore(tavolozza::kAderenza));
    return y_asse + 50;
  }

  /// The row of line kilometres under the distance axis, with the change
  /// points as dashed lines through the band.
  template <typename PX>
  void asse_di_linea(int64_t da, int64_t a, PX px, double y, double y_cima, int64_t passo) {
    testo(20, y + 12, "progressiva di linea, km", "fill=\"#333333\"");
    std::vector<Riquadro> presi;
    for (const CambioProgressiva& k : c_.cambi) {
      if (k.metri < da || k.metri > a) continue;
      const double x = px(k.metri);
      linea(x, y_cima, x, y + 2, "stroke=\"" + colore(tavolozza::kCambio) + "\" stroke-width=\"1.5\" stroke-dasharray=\"4 3\"");
      const std::string t = testo_progressiva(k.prima) + " | " + testo_progressiva(k.dopo);
      const double lw = larghezza_testo(t, 10, true);
      rett(x - lw / 2 - 3, y + 2, lw + 6, 14, "fill=\"#ffffff\" stroke=\"" + colore(tavolozza::kCambio) + "\"");
      testo(x, y + 13, t, "class=\"cambio\" text-anchor=\"middle\" font-size=\"10\" font-weight=\"bold\" fill=\"#1d5c52\"");
      presi.push_back({x - lw / 2 - 3, y, x + lw / 2 + 3, y + 16});
    }
    for (const Tacca& t : tacche_chilometriche(c_.chilometri, da, a, passo)) {
      const std::string e = km(t.valore);
      const double x = px(t.metri), lw = larghezza_testo(e, 10);
      const Riquadro r{x - lw / 2 - 2, y, x + lw / 2 + 2, y + 16};
      if (!libero(r, presi)) continue;
      presi.push_back(r);
      linea(x, y - 2, x, y + 2, "stroke=\"#666666\"");
      testo(x, y + 13, e, "text-anchor=\"middle\" font-size=\"10\" fill=\"#333333\"");
    }
  }

  template <typename PX>
  void grafico_quota(int64_t da, int64_t a, PX px, double y, double h) {
    const double destra = px(a);
    rett(kSinistra, y, destra - kSinistra, h, "fill=\"#fafafa\" stroke=\"#eeeeee\"");
    testo(20, y + h / 2 + 4, "quota m", "fill=\"#333333\"");
    const std::vector<int64_t>& q = c_.quote_cm;
    if (q.size() < 2) return;
    const size_t i0 = static_cast<size_t>(std::max<int64_t>(0, da / 50));
    const size_t i1 = std::min(q.size() - 1, static_cast<size_t>(a / 50));
    if (i1 <= i0) return;
    int64_t minimo = q[i0], massimo = q[i0];
    for (size_t i = i0; i <= i1; ++i) {
      minimo = std::min(minimo, q[i]);
      massimo = std::max(massimo, q[i]);
    }
    const int64_t passo = passo_tondo(std::max<double>(100, static_cast<double>(massimo - minimo) / 2)) ;
    const double basso = std::floor(static_cast<double>(minimo) / passo) * passo;
    const double alto = std::max(basso + passo, std::ceil(static_cast<double>(massimo) / passo) * passo);
    auto py = [&](double cm) { return y + h - (cm - basso) / (alto - basso) * h; };
    // One point per pixel or so is plenty for print.
    const size_t salto = std::max<size_t>(1, static_cast<size_t>(0.5 / (50 * (px(1000) - px(0)) / 1000)));
    std::string d = "M" + n1(px(static_cast<int64_t>(i0) * 50)) + "," + n1(py(basso));
    for (size_t i = i0; i <= i1; i += salto) d += " L" + n1(px(static_cast<int64_t>(i) * 50)) + "," + n1(py(static_cast<double>(q[i])));
    d += " L" + n1(px(static_cast<int64_t>(i1) * 50)) + "," + n1(py(static_cast<double>(q[i1])));
    d += " L" + n1(px(static_cast<int64_t>(i1) * 50)) + "," + n1(py(basso)) + " Z";
    tracciato(d, "fill=\"" + colore(tavolozza::kQuota) + "\" fill-opacity=\"0.3\" stroke=\"" + colore(tavolozza::kQuota) +
                     "\" stroke-width=\"1.2\"");
    for (double v = basso; v <= alto + 1; v += static_cast<double>(passo)) {
      linea(kSinistra - 3, py(v), kSinistra, py(v), "stroke=\"#9a9a9a\"");
      testo(kSinistra - 6, py(v) + 3.5, formatta("%.0f", v / 100), "text-anchor=\"end\" font-size=\"9\" fill=\"#555555\"");
    }
  }

  template <typename PX>
  void rallentamenti_sulla_velocita(int64_t da, int64_t a, PX px, double y, double h) {
    double alto = 50;
    for (const TrattoMetri& t : c_.velocita) alto = std::max(alto, std::ceil(t.valore / 50.0) * 50);
    auto py = [&](double v) { return y + h - v / alto * h; };
    for (const TrattoMetri& t : c_.rallentamenti) {
      if (t.a < da || t.da > a) continue;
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

  enum class Scala { kIntornoAZero, kDaZero, kDalMinimo };

  /// A step profile of |tratti| between |da| and |a|: gradients as bars
  /// around 0, the others as a line over a scale that starts at 0 (speed)
  /// or at the smallest value (adhesion).
  template <typename PX>
  void grafico(const std::vector<TrattoMetri>& tratti, int64_t da, int64_t a, PX px, double y, double h,
               const std::string& nome, Scala tipo_scala, const std::string& colore_linea) {
    const bool intorno_a_zero = tipo_scala == Scala::kIntornoAZero;
    const double destra = px(a);
    rett(kSinistra, y, destra - kSinistra, h, "fill=\"#fafafa\" stroke=\"#eeeeee\"");
    testo(20, y + h / 2 + 4, nome, "fill=\"#333333\"");
    if (tratti.empty()) return;
    int v_min = tratti[0].valore, v_max = v_min;
    for (const TrattoMetri& t : tratti) {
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
        rett(x0, std::min(py(t.valore), py(0)), std::max(x1 - x0, 0.6), std::fabs(py(t.valore) - py(0)),
             "fill=\"" + colore_linea + "\"");
      }
      punti += n1(x0) + "," + n1(py(t.valore)) + " " + n1(x1) + "," + n1(py(t.valore)) + " ";
    }
    if (!intorno_a_zero)
      corpo_ += "<polyline fill=\"none\" stroke=\"" + colore_linea + "\" stroke-width=\"1.6\" points=\"" +
                punti + "\"/>\n";
  }

  const ScenarioCompilato& sc_;
  const Contenuto& c_;
  std::string corpo_;
};

}  // namespace

std::string disegna_svg(const ScenarioCompilato& scenario) {
  const Contenuto contenuto = leggi_contenuto(scenario);
  Disegno disegno(scenario, contenuto);
  return disegno.svg();
}
