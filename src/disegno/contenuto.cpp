/*
 * Turns the cells and the station table into lists in metres that the drawing code can use without
 * knowing the cell layout. A cell index times 50 is its distance from the start. One pass over the
 * cells sorts the events and finds the last one; that fixes how far the picture reaches, which in
 * turn limits the runs of the fields and the elevations.
 */
#include "disegno/contenuto.h"

#include <algorithm>

namespace disegno {

namespace {

/// The runs of one field in metres; a run of 0 is left out with |salta_zero|.
std::vector<TrattoMetri> in_metri(const std::vector<Tratto>& tratti, int fattore, int scarto,
                                  bool salta_zero) {
  std::vector<TrattoMetri> out;
  for (const Tratto& t : tratti) {
    if (salta_zero && t.valore == 0) continue;
    // The stored number becomes the shown one: with factor 1 and offset 100 a gradient of 112
    // reads 12 and one of 95 reads -5; with factor 5 a speed of 26 reads 130.
    out.push_back({t.da * 50, t.a * 50, t.valore * fattore - scarto});
  }
  return out;
}

}  // namespace

Contenuto leggi_contenuto(const ScenarioCompilato& sc) {
  Contenuto c;
  const std::vector<Cella>& celle = sc.celle;
  const int64_t n = static_cast<int64_t>(celle.size()) - 1;  // the last cell index
  const int64_t dalla_tabella = sc.tabella[kRigaTreno].fine_area;
  // The length in the table counts only if it is positive and within the cells. Otherwise the last
  // 7000 m are taken off: 541 cells give 540 * 50 - 7000 = 20000 m.
  c.lunghezza =
      dalla_tabella > 0 && dalla_tabella <= n * 50 ? dalla_tabella : std::max<int64_t>(0, n * 50 - 7000);
  c.stazioni = stazioni_della_tabella(sc.tabella);
  c.ordine_nomi = ordine_dei_nomi(c.stazioni);
  int64_t ultimo_evento = 0;
  for (const StazioneVista& s : c.stazioni) ultimo_evento = std::max(ultimo_evento, s.fine);
  for (size_t i = 0; i < celle.size(); ++i) {
    const Cella& x = celle[i];
    const int64_t m = static_cast<int64_t>(i) * 50;
    // Tunnel marks do not lengthen the picture.
    if (x.evento != 0 && x.evento != kMarcaGalleria) ultimo_evento = std::max(ultimo_evento, m);
    switch (x.evento) {
      case kSegnale:
        c.segnali.push_back({m, 0});
        break;
      case kAvvisoRallentamento:
        c.avvisi.push_back({m, x.dato1});
        break;
      case kPuntoCodice:
        c.codici.push_back({m, x.dato1});
        break;
      case kPuntoSenzaCodice:
        c.codici.push_back({m, 0});
        break;
      case kIndicatoreVelocita:
        c.indicatori.push_back({m, 0});
        break;
      case kCartello:
        c.cartelli.push_back({m, x.dato1});
        break;
      case kInizioRallentamento: {
        size_t j = i + 1;
        while (j < celle.size() && celle[j].evento != kFineRallentamento) ++j;
        // The cell of the end mark belongs to the stretch: a start in cell 100 and an end in cell
        // 120 give 5000 to 6050 m. Without an end mark the stretch is one cell long.
        const int64_t fine = j < celle.size() ? static_cast<int64_t>(j) * 50 + 50 : m + 50;
        c.rallentamenti.push_back({m, fine, x.dato1});
        break;
      }
      default:
        break;
    }
  }
  c.fine_disegno = std::min<int64_t>(n * 50, std::max(c.lunghezza, ultimo_evento + 250));
  // Applied last, so it wins over the end of the cells; the bands divide by this length, which
  // must not be 0.
  c.fine_disegno = std::max<int64_t>(c.fine_disegno, 1000);
  // The fills of the readers end at cell N - 3; the last cells hold 0.
  const int64_t ultima = std::min(ultima_cella_con_valori(celle), std::max<int64_t>(0, c.fine_disegno / 50));
  // For tunnels 0 means no tunnel and is dropped; in the other fields 0 is a value like any other.
  c.gallerie = in_metri(tratti_campo(celle, Campo::kGalleria, n), 1, 0, true);
  c.pendenza = in_metri(tratti_campo(celle, Campo::kPendenza, ultima), 1, 100, false);
  c.velocita = in_metri(tratti_campo(celle, Campo::kVelocita, ultima), 5, 0, false);
  c.aderenza = in_metri(tratti_campo(celle, Campo::kAderenza, ultima), 1, 0, false);
  c.quote_cm = quote_cm(celle, ultima);
  c.chilometri = tratti_chilometrici(sc.tabella, (n + 1) * 50);
  c.cambi = cambi_di_progressiva(c.chilometri);
  return c;
}

}  // namespace disegno
