#include "compiler/passo_codici.h"

#include <initializer_list>
#include <string>

#include "model/codici_errore.h"
#include "util/arithmetic.h"

namespace {

constexpr int16_t kCodiceRallentamento = 180;
constexpr int16_t kVelocitaSenzaCodici = 110;

class PassoCodici {
 public:
  explicit PassoCodici(Scenario& s) : s_(s), ultima_(s.celle.ultima()) {}

  void esegui() {
    const int32_t n = ultima_ - 2;
    for (int32_t i = 1; i <= n; ++i) {
      const uint8_t evento = s_.celle.at(i).evento;
      if (evento == kAvvisoRallentamento) {
        regola_a(i);
      } else if (evento == kInizioRallentamento) {
        regola_b(i);
        int32_t fine = regola_c(i);
        if (fine > 0) regola_d(fine);
      }
    }
  }

 private:
  uint8_t evento(int64_t c) const { return s_.celle.at(c).evento; }
  // Out of the cells counts as taken.
  bool libera(int64_t c) const { return s_.celle.contiene(c) && s_.celle.libera(c); }
  void poni_codice(int64_t c) {
    Cella& cell = s_.celle.at(c);
    cell.evento = kPuntoCodice;
    cell.dato1 = kCodiceRallentamento;
  }
  void abbassa_codice(int64_t c) {
    Cella& cell = s_.celle.at(c);
    cell.dato1 = low16(minimo(kCodiceRallentamento, cell.dato1));
  }
  // A fault replaces the error state and the pass goes on; check also
  // collects every one of them.
  void guasto(int32_t codice, int64_t cella_guasto, const std::string& causa) {
    s_.registra(codice, causa);
    s_.posizione_errore = static_cast<int32_t>(cella_guasto * 50);
    s_.annota_guasto(cella_guasto);
  }
  static std::string celle(std::initializer_list<int64_t> indici) {
    std::string out;
    size_t i = 0;
    for (int64_t c : indici) {
      out += (i == 0 ? "" : i + 1 == indici.size() ? " e " : ", ") + std::to_string(c);
      ++i;
    }
    return out;
  }

  // Signals up to 20 cells before a warning get a code point in one of the
  // two cells before them, or have the code point there lowered to 180.
  void regola_a(int32_t i) {
    for (int32_t k = 1; k <= 20 && i - k >= 3; ++k) {
      const int32_t s = i - k;
      if (evento(s) != kSegnale) continue;
      if (libera(s - 1)) {
        poni_codice(s - 1);
      } else if (libera(s - 2)) {
        poni_codice(s - 2);
      } else if (evento(s - 1) == kPuntoCodice) {
        abbassa_codice(s - 1);
      } else if (evento(s - 2) == kPuntoCodice) {
        abbassa_codice(s - 2);
      } else {
        guasto(kSegnaleSenzaCodice, s,
               "le celle " + celle({s - 1, s - 2}) + " prima del segnale della cella " + std::to_string(s) +
                   " sono occupate");
      }
    }
  }

  // Three approach windows before a start, each with its first free cell.
  void regola_b(int32_t i) {
    static constexpr int32_t kFinestre[3][4] = {{7, 5, 6, 7}, {13, 11, 12, 13}, {20, 18, 19, 20}};
    for (const auto& finestra : kFinestre) {
      if (i <= finestra[0]) continue;
      bool posto = false;
      for (int c = 1; c <= 3 && !posto; ++c) {
        if (libera(i - finestra[c])) {
          poni_codice(i - finestra[c]);
          posto = true;
        }
      }
      if (!posto)
        guasto(kFinestraSenzaCella, i,
               "le celle " + celle({i - finestra[1], i - finestra[2], i - finestra[3]}) + " sono occupate");
    }
  }

  // Walks from the start to the slow-down's end cell, placing a code point
  // every 8 cells when the slow-down is slower than 110 km/h. Returns the
  // end cell, or 0 when the walk reaches the last cell without finding one.
  int32_t regola_c(int32_t i) {
    const bool posa = s_.celle.at(i).dato1 < kVelocitaSenzaCodici;
    int32_t m = 0;
    int32_t k = i;
    for (;;) {
      ++k;
      ++m;
      if (k > ultima_) {
        guasto(
            kRallentamentoSenzaCella, i,
            "nessuna fine del rallentamento della cella " + std::to_string(i) + " prima dell'ultima cella");
        return 0;
      }
      if (posa && m == 8) {
        if (libera(k)) {
          poni_codice(k);
          m = 0;
        } else if (libera(k - 1)) {
          poni_codice(k - 1);
          m = 1;
        } else if (libera(k + 1)) {
          poni_codice(k + 1);
          m = -1;
        } else {
          guasto(kRallentamentoSenzaCella, k, "le celle " + celle({k - 1, k, k + 1}) + " sono occupate");
        }
      }
      if (evento(k) == kFineRallentamento) return k;
    }
  }

  // The first signal within 12 cells after the end cell |k| gets a code
  // point in one of the two cells before it.
  void regola_d(int32_t k) {
    int32_t m = 0;
    for (int32_t s = k; s <= k + 12 && s <= ultima_; ++s) {
      if (evento(s) == kSegnale) {
        m = s - 1;
        break;
      }
    }
    if (m <= 0) return;
    if (libera(m)) {
      poni_codice(m);
    } else if (libera(m - 1)) {
      poni_codice(m - 1);
    } else {
      guasto(kRallentamentoSenzaCella, k,
             "le celle " + celle({m, m - 1}) + " prima del segnale della cella " + std::to_string(m + 1) +
                 " sono occupate");
    }
  }

  Scenario& s_;
  const int32_t ultima_;
};

}  // namespace

void passo_codici(Scenario& s) { PassoCodici(s).esegui(); }
