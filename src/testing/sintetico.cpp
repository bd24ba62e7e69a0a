/*
 * Writes the line and train descriptions of a made-up route of a given length, with record counts
 * in proportion to the built-in route's and positions worked out from each record's index, so that
 * the same arguments give the same text. One Occupazione serves both descriptions: the slow-downs
 * reserve their stretches first, then boards, stations, signals and codes follow in that order,
 * and what posa places keeps off the cells already taken. file_di_esecuzione turns a text into
 * code page bytes with CR LF line ends.
 */
#include "testing/sintetico.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/codepage.h"
#include "sources/lista_righe.h"

namespace {

constexpr int32_t kLunghezzaIncorporata = 316000;

/// The count of a record kind on the built-in route, scaled to |lunghezza|.
int32_t in_proporzione(int32_t incorporati, int32_t lunghezza) {
  // Adding half the divisor rounds to the nearest: 119 records at length 100000 give 12058000 /
  // 316000, so 38. The floor of 1 on the next line matters because the counts later serve as
  // divisors.
  int64_t n = (int64_t{incorporati} * lunghezza + kLunghezzaIncorporata / 2) / kLunghezzaIncorporata;
  return static_cast<int32_t>(std::max<int64_t>(n, 1));
}

int32_t multiplo_di_50(int64_t metri) { return static_cast<int32_t>(metri / 50 * 50); }

std::string formato(const char* fmt, long a = 0, long b = 0, long c = 0) {
  char buffer[256];
  // Arguments that fmt does not use are ignored, and a text beyond 255 characters is cut.
  std::snprintf(buffer, sizeof buffer, fmt, a, b, c);
  return buffer;
}

/// Cells already taken by an event, and stretches kept clear around the
/// slow-downs for the code pass.
class Occupazione {
 public:
  explicit Occupazione(int32_t celle) : prese_(static_cast<size_t>(celle) + 1, false) {}
  // A cell outside the route counts as not free, so callers may ask about the neighbours of the
  // first or last cell.
  bool libera(int64_t c) const { return c >= 0 && c < static_cast<int64_t>(prese_.size()) && !prese_[c]; }
  // Has no range check: the cell must have passed libera first, as in posa.
  void prendi(int64_t c) { prese_[static_cast<size_t>(c)] = true; }
  void riserva(int64_t da, int64_t a) {
    for (int64_t c = std::max<int64_t>(da, 0); c <= a && c < static_cast<int64_t>(prese_.size()); ++c)
      prese_[static_cast<size_t>(c)] = true;
  }

 private:
  std::vector<bool> prese_;
};

}  // namespace

namespace {

/// Scales the counts down, when needed, so that the records and the
/// |fisse| other lines fit |massimo| lines.
void entro(int32_t massimo, int32_t fisse, std::vector<int32_t*> conti) {
  if (massimo <= 0) return;
  int64_t totale = 0;
  for (int32_t* n : conti) totale += *n;
  if (totale + fisse <= massimo) return;
  // With a limit of 100, 39 fixed lines and counts 119, 180, 18 and 97 (414 in all), 61 lines are
  // shared out as 17, 26, 2 and 14. Rounding down keeps the sum within the limit, unless the floor
  // of 1 raises a count.
  for (int32_t* n : conti) *n = std::max<int32_t>(1, static_cast<int32_t>(*n * (massimo - fisse) / totale));
}

}  // namespace

DescrizioniSintetiche genera_descrizioni(int32_t lunghezza, int32_t righe_massime) {
  const int32_t ultima = (lunghezza + 7000) / 50;  // 50-metre multiples: exact
  Occupazione celle(ultima);
  celle.riserva(0, 2);  // cell 1 carries the stamps
  DescrizioniSintetiche d;
  std::string& linea = d.linea;

  const int32_t fine_codici = multiplo_di_50(lunghezza - 2000);
  linea += "[generale]\n";
  linea += formato("lunghezza percorso,    %ld\n", lunghezza);
  linea += formato("progressiva chilometrica uno,    1000,    %ld,    1\n", multiplo_di_50(lunghezza / 2));
  linea += formato("progressiva chilometrica due,    %ld,    %ld,    1\n", multiplo_di_50(lunghezza / 2),
                   multiplo_di_50(lunghezza));
  linea += "progressiva chilometrica tre,    0,    0,    0\n";
  linea += "sfondo uno,    296000\nsfondo due,    1\nsfondo tre,    235000\n";
  linea += formato("ripetizione segnali 9 codici,    10000,    %ld\n", fine_codici);

  linea += "[curve]\n";
  int32_t curve = in_proporzione(119, lunghezza);
  int32_t pendenze = in_proporzione(180, lunghezza);
  int32_t montagne = std::min(in_proporzione(18, lunghezza), 80);
  int32_t cartelli = in_proporzione(97, lunghezza);
  // The fixed lines: 7 headers, 8 general records, 24 signboards.
  entro(righe_massime, 7 + 8 + 24, {&curve, &pendenze, &montagne, &cartelli});
  // The limit applies to each description by itself, so the train's counts are scaled apart from
  // the line's. They must be final here, as the slow-downs are laid out before the boards.
  int32_t aderenze = in_proporzione(18, lunghezza);
  int32_t velocita = in_proporzione(52, lunghezza);
  int32_t quanti_rallentamenti = in_proporzione(2, lunghezza);
  int32_t segnali = in_proporzione(167, lunghezza);
  int32_t codici = in_proporzione(463, lunghezza);
  // 8 headers, 5 general lines, 50 stations.
  entro(righe_massime, 8 + 5 + 50, {&aderenze, &velocita, &quanti_rallentamenti, &segnali, &codici});

  const int64_t passo_curve = lunghezza / curve;
  for (int32_t i = 0; i < curve; ++i) {
    // Letter and number both follow i, so d goes with odd numbers and s with even ones: d1, s2, d3
    // up to s6, then d1 again.
    linea += std::string("curva") + "ds"[i % 2] + std::to_string(1 + i % 6);
    linea +=
        formato(",  %ld,  %ld\n", multiplo_di_50(i * passo_curve + 500), multiplo_di_50(passo_curve / 3));
  }
  linea += "[pendenze]\n";
  const int64_t passo_pendenze = lunghezza / pendenze;
  // The first value is 0, the later ones run from -16 to 12: i = 1 gives -9, i = 2 gives -2, i = 5
  // gives -10.
  for (int32_t i = 0; i < pendenze; ++i)
    linea += formato("pendenza,  %ld,   %ld\n", multiplo_di_50(i * passo_pendenze),
                     i == 0 ? 0 : (i * 7) % 29 - 16);

  linea += "[montagne]\n";
  const int64_t passo_montagne = lunghezza / montagne;
  static const int kTipi[3] = {11, 12, 2};
  for (int32_t i = 0; i < montagne; ++i) {
    int32_t inizio = multiplo_di_50(i * passo_montagne + passo_montagne / 2);
    linea += formato("montagna,   %ld,  %ld,  %ld\n", inizio, inizio + 1500, kTipi[i % 3]);
  }

  // The train's slow-downs are laid out first, so that the line's boards
  // keep out of their stretches.
  std::vector<std::string> rallentamenti;
  const int64_t passo_rallentamenti = lunghezza / quanti_rallentamenti;
  for (int32_t i = 0; i < quanti_rallentamenti; ++i) {
    int32_t x = multiplo_di_50(i * passo_rallentamenti + passo_rallentamenti / 2);
    // Metre x lies in cell x / 50 + 1. For length 316000 and two slow-downs the first is at 79000,
    // cell 1581, and cells 1531 to 1611 are reserved.
    int64_t inizio = x / 50 + 1;
    celle.riserva(inizio - 50, inizio + 30);
    rallentamenti.push_back(formato("rallentamento,  %ld,    %ld,  400, 1,  1,  0\n", x, 40 + 10 * (i % 3)));
  }

  auto posa = [&](int64_t cella_voluta, int64_t* cella_posata) {
    // Takes the first cell from the wanted one on that is free with both neighbours, so two placed
    // events have at least one cell between them. The search ends 200 cells before ultima, which
    // is 3000 metres before the route's end.
    for (int64_t c = cella_voluta; c < ultima - 200; ++c) {
      if (celle.libera(c) && celle.libera(c - 1) && celle.libera(c + 1)) {
        celle.prendi(c);
        *cella_posata = c;
        return true;
      }
    }
    return false;
  };

  linea += "[cartelli]\n";
  const int64_t passo_cartelli = lunghezza / cartelli;
  for (int32_t i = 0; i < cartelli; ++i) {
    int64_t c;
    // A record that finds no room is left out, so the count is an upper bound.
    if (!posa((i * passo_cartelli + 1000) / 50, &c)) continue;
    // Turns the cell back into metres, the reverse of x / 50 + 1: cell 20 is written as 950.
    linea += formato("indicatori_vmax,  %ld,  100,  110,  120,  1,  ", (c - 1) * 50);
    linea += "100,  110,  120,  1\n";
  }
  linea += "[indicazioni]\n";
  const int64_t passo_indicazioni = lunghezza / 24;
  for (int32_t i = 0; i < 24; ++i) {
    int64_t c;
    if (!posa((i * passo_indicazioni + 1300) / 50, &c)) continue;
    linea += formato("cartello_indicatore,  %ld,   ( %ld )(P R)\n", (c - 1) * 50, i + 1);
  }
  linea += "[fine]\n";

  std::string& treno = d.treno;
  treno += "[generale]\nnumero vetture,    14\npercentuale massa frenata,    130\nsabbia,    300\n";
  treno += "orologio,    15              19            30 \n";
  treno += "[aderenze]\n";
  // Multiplying before dividing spreads the records without adding up the rounding of a step; the
  // 64-bit product leaves room for long routes.
  for (int32_t i = 0; i < aderenze; ++i)
    treno +=
        formato("aderenza,  %ld,    %ld\n", multiplo_di_50(int64_t{i} * lunghezza / aderenze), 74 + i % 24);
  treno += "[vel_limite]\n";
  for (int32_t i = 0; i < velocita; ++i)
    treno += formato("velocita,  %ld,    %ld\n", multiplo_di_50(int64_t{i} * lunghezza / velocita),
                     30 + 5 * (i % 35));

  treno += "[stazioni]\n";
  const int64_t passo_stazioni = (lunghezza - 1000) / 50;
  // The 50 stations do not scale with the length; only their spacing does. Their cells are
  // reserved after the boards were placed, so it is the signals and codes that keep out of them.
  for (int32_t i = 0; i < 50; ++i) {
    int32_t p = multiplo_di_50(i * passo_stazioni);
    if (i == 0) {
      treno += "stazione,  0, 8, 600, 0, 1, 1, 1, 1, 0, 4, 1, 1, 1, 15, 20, 0, PRIMA\n";
      celle.riserva(0, 12);
      continue;
    }
    // Stop area p - 200 to p + 200; stop marker in cell p / 50 + 3.
    celle.riserva(p / 50 - 5, p / 50 + 5);
    treno += formato("stazione,  %ld, 12, 400, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, ", p);
    treno += formato("STAZIONE %ld\n", i);
  }
  treno += "[rallentamenti]\n";
  for (const std::string& r : rallentamenti) treno += r;

  treno += "[segnali]\n";
  const int64_t passo_segnali = lunghezza / segnali;
  for (int32_t i = 0; i < segnali; ++i) {
    int64_t c;
    if (!posa((i * passo_segnali + 1800) / 50, &c)) continue;
    treno += formato("segnale,    %ld,   2, 4, 1,  0, 0,    2,  3,1,0, 0\n", (c - 1) * 50);
  }
  treno += "[codici]\n";
  const int64_t passo_codici = (fine_codici - 10000) / codici;
  // Placed last, so codes get the cells that everything else left. The wanted positions start at
  // 10000 and stay below fine_codici, the range given in the line's code repetition record.
  for (int32_t i = 0; i < codici; ++i) {
    int64_t c;
    if (!posa((10000 + i * passo_codici) / 50, &c)) continue;
    // Written as c * 50, one step further than a signal in the same cell: cell 200 gives 10000
    // here, 9950 there.
    treno += formato("abbattimento,   %ld,   %ld\n", c * 50, i % 2 ? 280 : 270);
  }
  treno += "[fine]\n";
  return d;
}

std::string file_di_esecuzione(std::string_view testo) {
  std::string out;
  // The last line gets its CR LF too.
  for (std::string_view riga : dividi_righe(testo)) {
    out += codepage::FromUtf8(riga);
    out += "\r\n";
  }
  return out;
}
