#ifndef PERCORSO_DATI_PERCORSO_H_
#define PERCORSO_DATI_PERCORSO_H_

// What the route viewer and the plot compute from a compiled scenario before
// anything is drawn: the line kilometres, the elevation, the stretches of
// equal value along the route, the order in which station names give way to
// one another, and the levels of detail of the profiles and of the plan.

#include <cstdint>
#include <string>
#include <vector>

#include "model/celle.h"
#include "model/tabella_stazioni.h"
#include "output/formato_file.h"

// ---------------------------------------------------------------- line kilometres

/// A stretch of the route with one kilometre rule. Metres |da| (exclusive,
/// except for the first stretch, which starts at metre 0 inclusive) to |a|
/// (inclusive). Before the first range the line kilometre is the distance from
/// the start; inside a range it counts down to |riferimento|:
/// km = riferimento - metri.
struct TrattoChilometrico {
  int64_t da = 0;
  int64_t a = 0;
  bool decrescente = false;
  int64_t riferimento = 0;  // metres; 0 for the stretch before the first range
  int riga = 0;             // the table row of the range, 0 before the first range

  bool operator==(const TrattoChilometrico& o) const {
    return da == o.da && a == o.a && decrescente == o.decrescente && riferimento == o.riferimento &&
           riga == o.riga;
  }
};

/// The kilometre rules of the route from the ranges of rows 81 to 83, up to
/// metre |fine| (the end of the cells). A range counts down to its end as the
/// line description gave it: the stored end less the 100 m that the ordering
/// adds when the flag is 1. A range applies from just after its start up to
/// the start of the next range; the metre of a start still belongs to the
/// rule before it, as the train sheet shows a station standing on a change
/// with the old kilometre. Rows with all three values 0 are not used; of two
/// ranges with the same start, the one in the lower row counts.
std::vector<TrattoChilometrico> tratti_chilometrici(const TabellaStazioni& tabella, int64_t fine);

/// The line kilometre at |metri|, in metres of line (1000 = km 1.000).
int64_t progressiva_di_linea(const std::vector<TrattoChilometrico>& tratti, int64_t metri);

/// A place where the kilometre rule changes: the kilometre shown up to it
/// and the one that follows it.
struct CambioProgressiva {
  int64_t metri = 0;
  int64_t prima = 0;  // metres of line at |metri| under the old rule
  int64_t dopo = 0;   // metres of line just after |metri| under the new one
  int riga = 0;

  bool operator==(const CambioProgressiva& o) const {
    return metri == o.metri && prima == o.prima && dopo == o.dopo && riga == o.riga;
  }
};
std::vector<CambioProgressiva> cambi_di_progressiva(const std::vector<TrattoChilometrico>& tratti);

/// |metri| of line as the train sheet writes them: "194.850", "-0.600".
std::string testo_progressiva(int64_t metri);

/// A tick of the line kilometres: the metre of the route it stands at and
/// the kilometre it shows, in metres of line.
struct Tacca {
  int64_t metri = 0;
  int64_t valore = 0;

  bool operator==(const Tacca& o) const { return metri == o.metri && valore == o.valore; }
};

/// The ticks of the line kilometres every |passo| metres of line between
/// metres |da| and |a| (both included), stretch by stretch in the order of
/// |tratti| and, in a stretch that counts down, from its higher kilometres:
/// each multiple of |passo| that a stretch shows, at its metre. A stretch's
/// start metre shows the kilometre of the stretch before it; only the first
/// stretch has a tick there.
std::vector<Tacca> tacche_chilometriche(const std::vector<TrattoChilometrico>& tratti, int64_t da, int64_t a,
                                        int64_t passo);

// ---------------------------------------------------------------- round steps

/// The round steps of the scales and axes, smallest first: 1, 2 and 5 times
/// 10^k for k from -1 to 17.
std::vector<double> passi_tondi();

/// The smallest round step of at least 1 that is at least |minimo|; 10^18
/// above them all (also for a |minimo| that is not a number).
int64_t passo_tondo(double minimo);

// ---------------------------------------------------------------- along the route

/// The cells that carry the values along the route: the readers fill
/// gradient, line speed and adhesion up to cell N - 3; the last three cells
/// hold none.
int64_t ultima_cella_con_valori(const std::vector<Cella>& celle);

/// A run of cells |da| to |a| - 1 with the same |valore|.
struct Tratto {
  int64_t da = 0;
  int64_t a = 0;
  int32_t valore = 0;

  bool operator==(const Tratto& o) const { return da == o.da && a == o.a && valore == o.valore; }
};

/// Which field a run follows.
enum class Campo { kGalleria, kVelocita, kPendenza, kAderenza };

/// The field of one cell as stored.
int32_t valore_campo(const Cella& c, Campo campo);

/// Runs of equal |campo| over cells 0 to |ultima|.
std::vector<Tratto> tratti_campo(const std::vector<Cella>& celle, Campo campo, int64_t ultima);

/// The elevation relative to the start, in centimetres, at the start of
/// every cell from 0 to |ultima| + 1: the gradient of a cell, in per mille,
/// rises or falls the 50 m of that cell by gradient x 5 cm (an exact sum of
/// whole centimetres).
std::vector<int64_t> quote_cm(const std::vector<Cella>& celle, int64_t ultima);

// ---------------------------------------------------------------- levels of detail

/// One level of a series reduced to the smallest and largest value of every
/// group of |passo| consecutive values (the last group may be shorter).
struct LivelloDecimato {
  int64_t passo = 1;
  std::vector<int64_t> minimi;
  std::vector<int64_t> massimi;
};

/// The levels of |valori| with groups of 2, 4, 8, ... values, up to the
/// first level of one group. Empty for fewer than two values.
std::vector<LivelloDecimato> decima(const std::vector<int64_t>& valori);

/// The values of |tratti| (cells |da| to |a| - 1) cell by cell, cells 0 to
/// |celle| - 1; 0 where no run covers a cell.
std::vector<int64_t> per_cella(const std::vector<Tratto>& tratti, int64_t celle);

/// A point of the plan: the metre of the route and its place, in metres,
/// on the plan turned so that the route's start-to-end line runs along +u.
struct PuntoPianta {
  int32_t metro = 0;
  double u = 0;
  double v = 0;
};

/// The plan of the metres 0 to |ultimo|, each a point.
struct Pianta {
  double angolo = 0;          // radians the file's plane is turned by
  int32_t ultimo = -1;        // the last metre whose x and y are both values
  int32_t fine_percorso = 0;  // the route's end, clamped to the metres drawn
  std::vector<PuntoPianta> punti;
};

/// The plan from the geometry file, turned by the angle of the line from its
/// first metre to metre |lunghezza| (none when the two lie within a metre).
Pianta pianta_ruotata(const Geometria& geometria, int64_t lunghezza);

/// The points of |punti| that keep every other point within |tolleranza|
/// metres of the line through the kept ones (first and last always kept).
std::vector<PuntoPianta> semplifica(const std::vector<PuntoPianta>& punti, double tolleranza);

/// One level of detail of the plan.
struct LivelloPianta {
  double tolleranza = 0;
  std::vector<PuntoPianta> punti;
};

/// The plan simplified with tolerances |prima|, 4 x |prima|, 16 x |prima|,
/// ..., each level from the one before, until a level keeps at most
/// |punti_minimi| points.
std::vector<LivelloPianta> livelli_pianta(const std::vector<PuntoPianta>& punti, double prima,
                                          size_t punti_minimi);

// ---------------------------------------------------------------- stations

/// A station row of the table.
struct StazioneVista {
  size_t riga = 0;
  int64_t posizione = 0, inizio = 0, fine = 0;
  int categoria = 0;
  int32_t orario = 0;
  std::string nome;  // UTF-8
  bool fermata() const { return categoria < 25; }
};

/// The rows 1 to 80 whose numbers are not all 0.
std::vector<StazioneVista> stazioni_della_tabella(const TabellaStazioni& tabella);

/// The order in which the names are placed when not all of them fit: the
/// first and last station, then those with a time, then the stops, then the
/// others; within a group the longer stop area first, then by position. The
/// indices of |stazioni| in that order.
std::vector<size_t> ordine_dei_nomi(const std::vector<StazioneVista>& stazioni);

#endif  // PERCORSO_DATI_PERCORSO_H_
