/*
 * Puts the packed numbers of cells into words and finds the slowdowns a row of cells describes.
 * significato_cella joins the meaning of the cell's event with those of its other fields, looking
 * at later cells to explain an approach mark. rallentamenti_delle_celle works on the whole row,
 * from each slowdown start to its end, warning and distance boards.
 */
#include "output/significato_celle.h"

#include "util/formato.h"

namespace {

/// The approach mark of cell |i|: v x 10 + k, k from 1 to 4. A station's
/// marks stand k cells before its stop marker, a signal's 2 k cells before
/// the signal, whose sx x 3 + dx is v; the cell they point to tells which.
std::string significato_dato6(const std::vector<Cella>& celle, size_t i) {
  // 83 gives k 3 and v 8: in cell 100 it points to a stop in cell 103 or, failing that, to a
  // signal in cell 106 with sx 2 and dx 2. The stop is tried first because v 8 can mean either.
  const uint8_t dato6 = celle[i].dato6;
  const int k = dato6 % 10;
  const int v = dato6 / 10;
  if (k < 1 || k > 4) return formatta("dato6 %u", dato6);
  // Past the last cell this gives -1 instead of reading beyond the vector; the signal test below
  // reads dato4 only after the event there has matched.
  auto evento_a = [&](size_t j) { return j < celle.size() ? celle[j].evento : -1; };
  if (v == 8 && evento_a(i + k) == kFermata)
    return formatta("avvicinamento %d alla fermata della cella %zu", k, i + k);
  if (evento_a(i + 2 * k) == kSegnale && celle[i + 2 * k].dato4 % 10 == v)
    return formatta("avvicinamento %d al segnale della cella %zu", k, i + 2 * k);
  return formatta("avvicinamento %d, sx %d dx %d o fermata (dato6 %u)", k, v / 3, v % 3, dato6);
}

/// The two speeds of a board packed in one value: s side x 100 + d side,
/// each in km/h divided by 5.
std::string velocita_lati(int16_t valore, bool lato_s) {
  // 2430 gives 24 x 5 = 120 km/h for the s side and 30 x 5 = 150 km/h for the d side.
  const int v = lato_s ? valore / 100 : valore % 100;
  return std::to_string(v * 5);
}

}  // namespace

std::string significato_evento(const Cella& c) {
  switch (c.evento) {
    case kSegnale:
      // The last digit of dato4 packs sx x 3 + dx and the digits before it are rapp: 57 gives rapp
      // 5, sx 2, dx 1. In dato1 to dato3 the tens are the s side and the units the d side.
      return formatta("sx %d s1 %d s2 %d s3 %d, dx %d d1 %d d2 %d d3 %d, rapp %d, tempo %u", c.dato4 % 10 / 3,
                      c.dato1 / 10, c.dato2 / 10, c.dato3 / 10, c.dato4 % 10 % 3, c.dato1 % 10, c.dato2 % 10,
                      c.dato3 % 10, c.dato4 / 10, c.dato5);
    case kFineRallentamento:
    case kInizioRallentamento:
      return formatta("v %d km/h, d_v %d, f_tt %d", c.dato1, c.dato2, c.dato3);
    case kAvvisoRallentamento:
      return formatta("v %d km/h, d_v %d", c.dato1, c.dato2);
    case kTabellaDistanza:
      return formatta("tabella %d", c.dato1);
    case kIndicatoreVelocita: {
      const int strisce_s = c.dato4 / 10;
      const int strisce_d = c.dato4 % 10;
      return "s " + velocita_lati(c.dato1, true) + "/" + velocita_lati(c.dato2, true) + "/" +
             velocita_lati(c.dato3, true) + " km/h " + std::to_string(strisce_s) + " strisce, d " +
             velocita_lati(c.dato1, false) + "/" + velocita_lati(c.dato2, false) + "/" +
             velocita_lati(c.dato3, false) + " km/h " + std::to_string(strisce_d) + " strisce";
    }
    case kFermata:
      return formatta("stazione della riga %d", c.dato1);
    case kPuntoCodice:
      return formatta("codice %d", c.dato1);
    case kCartello:
      return formatta("testo nella riga %d", c.dato1);
    default:
      return "";
  }
}

// indice must be below celle.size(), as it is not checked. An event without a meaning gives an
// empty string, and aggiungi puts "; " only between parts that have text.
std::string significato_cella(const std::vector<Cella>& celle, size_t indice) {
  const Cella& c = celle[indice];
  std::string out = significato_evento(c);
  auto aggiungi = [&out](const std::string& parte) {
    if (!parte.empty()) out += (out.empty() ? "" : "; ") + parte;
  };
  // Cell 1 carries these two values whatever its event, so they are added to the event's own text.
  if (indice == 1) aggiungi(formatta("timbro %d, codice_gara_og %d", c.dato1, c.dato2));
  if (c.dato6 != 0) aggiungi(significato_dato6(celle, indice));
  return out;
}

std::vector<RallentamentoVisto> rallentamenti_delle_celle(const std::vector<Cella>& celle) {
  std::vector<RallentamentoVisto> out;
  // Signed, so that the searches backwards may go below 0, where evento answers -1.
  const int64_t n = static_cast<int64_t>(celle.size());
  auto evento = [&](int64_t i) { return i >= 0 && i < n ? celle[static_cast<size_t>(i)].evento : -1; };
  for (int64_t s = 0; s < n; ++s) {
    if (evento(s) != kInizioRallentamento) continue;
    RallentamentoVisto r;
    r.inizio = s;
    r.velocita = celle[static_cast<size_t>(s)].dato1;
    // A start with no end before the next start or the last cell keeps its own cell as its end.
    r.fine = s;
    for (int64_t e = s + 1; e < n && evento(e) != kInizioRallentamento; ++e) {
      if (evento(e) == kFineRallentamento) {
        r.fine = e;
        break;
      }
    }
    // The usual distance is tried first, then one cell nearer and one farther: a start in cell 200
    // looks at 176, 177 and 175. The speed must agree too, so that another slowdown's warning is
    // not taken.
    for (int64_t w : {s - 24, s - 23, s - 25}) {
      if (evento(w) == kAvvisoRallentamento && celle[static_cast<size_t>(w)].dato1 == r.velocita) {
        r.avviso = w;
        break;
      }
    }
    if (r.avviso >= 0) {
      // Looks at most five cells back from the warning, skipping cells until the first board and
      // stopping at the first gap after it. With the warning in 176 and boards in 174, 173 and
      // 171, it keeps 174 and 173, nearest first.
      for (int64_t b = r.avviso - 1; b >= r.avviso - 5 && evento(b) != -1; --b) {
        if (evento(b) == kTabellaDistanza)
          r.tabelle.push_back(b);
        else if (!r.tabelle.empty())
          break;
      }
    }
    out.push_back(r);
  }
  return out;
}
