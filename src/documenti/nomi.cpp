/*
 * Decides whether a name written on a document stands for a station of the description.
 * stesso_nome splits both names into lower-case words and compares them in pairs, so case and the
 * number of blanks do not count; a dot may shorten a word on either side.
 */
#include "documenti/nomi.h"

#include <string>
#include <vector>

#include "documenti/testo_documento.h"
#include "platform/codepage.h"

using documento::finisce_con;
using documento::inizia_con;
using documento::parole;
using documento::Pezzo;

namespace {

/// The words of |t| in lower case.
std::vector<std::string> parole_minuscole(std::string_view t) {
  std::vector<std::string> out;
  for (const Pezzo& p : parole({t, 1})) out.push_back(codepage::Lower(p.testo));
  return out;
}

/// |corta| is |lunga| shortened with one dot: a beginning of it, ".", an
/// ending of it, together shorter than the word.
bool abbreviata(std::string_view corta, std::string_view lunga) {
  const size_t punto = corta.find('.');
  // Exactly one dot is needed, so "P.M." matches only itself.
  if (punto == std::string_view::npos || corta.find('.', punto + 1) != std::string_view::npos) return false;
  const std::string_view prima = corta.substr(0, punto), dopo = corta.substr(punto + 1);
  // "c.le" for "centrale" keeps 3 letters of 8. The strict comparison refuses "centrale." and
  // keeps beginning and ending from overlapping.
  return !prima.empty() && prima.size() + dopo.size() < lunga.size() && inizia_con(lunga, prima) &&
         finisce_con(lunga, dopo);
}

bool stessa_parola(std::string_view a, std::string_view b) {
  return a == b || abbreviata(a, b) || abbreviata(b, a);
}

}  // namespace

bool stesso_nome(std::string_view scritto, std::string_view descritto, bool troncato) {
  const std::vector<std::string> a = parole_minuscole(scritto), b = parole_minuscole(descritto);
  if (a.empty() || a.size() > b.size() || (a.size() < b.size() && !troncato)) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (stessa_parola(a[i], b[i])) continue;
    // "CENTRA" passes for "CENTRALE" only as the last word written.
    if (troncato && i + 1 == a.size() && inizia_con(b[i], a[i])) continue;
    return false;
  }
  return true;
}
