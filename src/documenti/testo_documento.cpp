/*
 * Cuts document lines into pieces that remember their column, so that a warning can point at the
 * exact place in the text. A line is first split into table cells, and a cell is then trimmed or
 * split into words, each step adding its offset to the column it was given. The pieces are views
 * into the line, which must outlive them. Warnings gather in one collector per document, which
 * adds the line's text.
 */
#include "documenti/testo_documento.h"

#include "compiler/lettore_campi.h"
#include "model/avvisi.h"

namespace documento {

bool blank(char c) { return c == ' ' || c == '\t'; }
bool cifra(char c) { return c >= '0' && c <= '9'; }

std::string_view senza_blank(std::string_view t) {
  while (!t.empty() && blank(t.front())) t.remove_prefix(1);
  while (!t.empty() && blank(t.back())) t.remove_suffix(1);
  return t;
}

std::vector<Pezzo> parole(const Pezzo& pezzo) {
  std::vector<Pezzo> out;
  const std::string_view t = pezzo.testo;
  size_t i = 0;
  while (i < t.size()) {
    while (i < t.size() && blank(t[i])) ++i;
    const size_t inizio = i;
    while (i < t.size() && !blank(t[i])) ++i;
    // After trailing blanks the last pass finds an empty word, which is dropped. A cell at column
    // 50 holding "08.09     08.11" gives words at 50 and 60.
    if (i > inizio) out.push_back({t.substr(inizio, i - inizio), pezzo.colonna + static_cast<int>(inizio)});
  }
  return out;
}

Pezzo spogliato(const Pezzo& pezzo) {
  const std::string_view t = pezzo.testo;
  size_t inizio = 0;
  while (inizio < t.size() && blank(t[inizio])) ++inizio;
  // The leading blanks are counted here because senza_blank does not tell how many it removed.
  return {senza_blank(t.substr(inizio)), pezzo.colonna + static_cast<int>(inizio)};
}

std::vector<Pezzo> caselle(std::string_view riga) {
  std::vector<Pezzo> out;
  size_t i = 0;
  while (i < riga.size() && blank(riga[i])) ++i;
  if (i >= riga.size() || riga[i] != '|') return out;
  size_t inizio = i + 1;
  for (size_t k = inizio; k < riga.size(); ++k) {
    if (riga[k] != '|') continue;
    // Columns count from 1: "|ab|c|" gives "ab" at 2 and "c" at 5.
    out.push_back({riga.substr(inizio, k - inizio), static_cast<int>(inizio) + 1});
    inizio = k + 1;
  }
  // Text after the last "|" is an unclosed cell, and it voids the whole line.
  if (!senza_blank(riga.substr(inizio)).empty()) out.clear();
  return out;
}

bool riga_di_regola(const std::vector<Pezzo>& celle) {
  if (celle.empty()) return false;
  for (const Pezzo& c : celle)
    if (c.testo.empty() || c.testo.find_first_not_of('_') != std::string_view::npos) return false;
  return true;
}

bool inizia_con(std::string_view t, std::string_view inizio) {
  return t.size() >= inizio.size() && t.compare(0, inizio.size(), inizio) == 0;
}

bool finisce_con(std::string_view t, std::string_view fine) {
  // The size test comes first, since the subtraction would wrap for a text shorter than |fine|.
  return t.size() >= fine.size() && t.compare(t.size() - fine.size(), fine.size(), fine) == 0;
}

void Raccolta::aggiungi(int riga, int colonna, std::string messaggio) {
  Diagnostica p;
  p.id = avviso::kDocumentoDiscorde;
  p.file = file_;
  p.riga = riga;
  p.colonna = colonna;
  p.causa = std::move(messaggio);
  // A line number outside the document, such as 1 when it has no lines, leaves the line's text
  // unset.
  if (riga >= 1 && static_cast<size_t>(riga) <= righe_.size()) p.testo_riga = righe_[riga - 1];
  problemi_.push_back(std::move(p));
}

std::string non_stazione(std::string_view nome) {
  return testo_mostrato(nome) + " non è una stazione della descrizione del treno";
}

std::string forma_mancante(const char* documento, const Forma& forma) {
  return std::string("non ha la forma di ") + documento + " (" + forma.causa +
         "): non è confrontato con la descrizione del treno";
}

}  // namespace documento
