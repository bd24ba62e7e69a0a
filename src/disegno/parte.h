#ifndef DISEGNO_PARTE_H_
#define DISEGNO_PARTE_H_

// What every part of the picture (header, plan, bands, axes, profiles)
// shares: the body it draws on, the scenario and what it shows, and where a
// metre of a band falls.

#include <cstdint>
#include <string>

#include "disegno/contenuto.h"
#include "disegno/tela.h"

namespace disegno {

class Parte : public Tela {
 public:
  Parte(std::string& corpo, const ScenarioCompilato& sc, const Contenuto& c) : Tela(corpo), sc_(sc), c_(c) {}

 protected:
  const ScenarioCompilato& sc_;
  const Contenuto& c_;
};

/// The x of metre |m| in a band that starts at metre |da|, |scala| pixels a
/// metre.
struct ScalaBanda {
  int64_t da = 0;
  double scala = 1;
  double operator()(int64_t m) const { return kSinistra + static_cast<double>(m - da) * scala; }
};

}  // namespace disegno

#endif  // DISEGNO_PARTE_H_
