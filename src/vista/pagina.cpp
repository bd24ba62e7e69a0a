/*
 * Puts the page together from the embedded model: pagina_vista prepares the title, style, data and
 * script, and riempi sets them in at their place-holders in one pass. The result is a single text
 * with everything inline.
 */
#include "vista/pagina.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/codepage.h"
#include "util/formato.h"
#include "vista/dati_vista.h"
#include "vista/risorse.h"

namespace {

/// |modello| with every place-holder replaced; the texts put in are not
/// searched again, whatever they hold.
std::string riempi(const std::string& modello,
                   const std::vector<std::pair<std::string, std::string>>& sostituzioni) {
  std::vector<std::pair<size_t, size_t>> dove;  // place in the model, index of the replacement
  for (size_t k = 0; k < sostituzioni.size(); ++k) {
    const std::string& segnaposto = sostituzioni[k].first;
    for (size_t p = modello.find(segnaposto); p != std::string::npos; p = modello.find(segnaposto, p + 1))
      dove.push_back({p, k});
  }
  // The places were gathered one place-holder at a time; the copying below needs them in the
  // model's order and not overlapping, or p - da would wrap round.
  std::sort(dove.begin(), dove.end());
  std::string out;
  size_t da = 0;
  for (const auto& [p, k] : dove) {
    out.append(modello, da, p - da);
    out += sostituzioni[k].second;
    da = p + sostituzioni[k].first.size();
  }
  out.append(modello, da, std::string::npos);
  return out;
}

}  // namespace

std::string pagina_vista(const ScenarioCompilato& sc) {
  const std::string titolo =
      codepage::ToUtf8(sc.nome_scenario) + " \xE2\x80\x94 treno " + codepage::ToUtf8(sc.numero_treno);
  // Only the title is escaped here, being plain text; the other three go in as they are.
  return riempi(std::string(risorse_vista::pagina()), {{"<!--TITOLO-->", testo_xml(titolo)},
                                                       {"/*STILE*/", std::string(risorse_vista::stile())},
                                                       {"/*DATI*/", dati_vista(sc)},
                                                       {"/*SCRIPT*/", std::string(risorse_vista::script())}});
}
