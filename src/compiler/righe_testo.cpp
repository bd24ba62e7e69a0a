/*
 * Walks a text by alternating fine_riga, which stops where a line's content ends, with
 * inizio_seguente, which steps over the line end; righe_di collects every line and riga_numero
 * stops at the one asked for.
 */
#include "compiler/righe_testo.h"

size_t fine_riga(std::string_view testo, size_t da) {
  size_t i = da;
  while (i < testo.size() && testo[i] != '\r' && testo[i] != '\n') ++i;
  return i;
}

size_t inizio_seguente(std::string_view testo, size_t fine) {
  if (fine >= testo.size()) return testo.size();
  const size_t dopo = fine + 1;
  if (testo[fine] == '\r' && dopo < testo.size() && testo[dopo] == '\n') return dopo + 1;
  return dopo;
}

std::vector<std::string> righe_di(std::string_view testo) {
  std::vector<std::string> righe;
  for (size_t inizio = 0; inizio < testo.size();) {
    const size_t fine = fine_riga(testo, inizio);
    righe.emplace_back(testo.substr(inizio, fine - inizio));
    inizio = inizio_seguente(testo, fine);
  }
  return righe;
}

std::string_view riga_numero(std::string_view testo, int numero) {
  size_t inizio = 0;
  // A number below 1 never matches, so the walk ends with the empty view.
  for (int r = 1; inizio < testo.size(); ++r) {
    const size_t fine = fine_riga(testo, inizio);
    if (r == numero) return testo.substr(inizio, fine - inizio);
    inizio = inizio_seguente(testo, fine);
  }
  return {};
}
