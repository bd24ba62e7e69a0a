/*
 * Converts between the three ways of counting a text: bytes, characters and the protocol's code
 * units. The functions keep no state and walk the UTF-8 from lead byte to lead byte, sharing two
 * helpers for a character's bytes and units. Only primo_byte_non_utf8 validates; the others trust
 * the lead byte, and since a stray byte counts as one they advance even on malformed text.
 */
#include "lsp/testo.h"

namespace {

/// The length of the UTF-8 sequence that begins with |c|, 1 for a stray byte.
size_t lunghezza_sequenza(unsigned char c) {
  if (c < 0x80) return 1;
  if ((c & 0xE0) == 0xC0) return 2;
  if ((c & 0xF0) == 0xE0) return 3;
  if ((c & 0xF8) == 0xF0) return 4;
  return 1;
}

/// The code units of the character that begins with |c|.
int32_t unita(unsigned char c, Codifica codifica) {
  const size_t n = lunghezza_sequenza(c);
  if (codifica == Codifica::kUtf8) return static_cast<int32_t>(n);
  // UTF-16 needs a surrogate pair just for the characters that take four bytes in UTF-8.
  return n == 4 ? 2 : 1;
}

}  // namespace

// The views point into |testo| and last only as long as its storage. A final LF yields one more,
// empty line, and an empty text yields one line.
std::vector<std::string_view> righe_del_testo(std::string_view testo) {
  std::vector<std::string_view> righe;
  size_t inizio = 0;
  while (inizio <= testo.size()) {
    size_t fine = testo.find('\n', inizio);
    const bool ultima = fine == std::string_view::npos;
    if (ultima) fine = testo.size();
    std::string_view riga = testo.substr(inizio, fine - inizio);
    if (!riga.empty() && riga.back() == '\r') riga.remove_suffix(1);
    righe.push_back(riga);
    if (ultima) break;
    inizio = fine + 1;
  }
  return righe;
}

size_t inizio_riga(std::string_view testo, int32_t riga) {
  size_t b = 0;
  for (int32_t r = 0; r < riga; ++r) {
    const size_t fine = testo.find('\n', b);
    if (fine == std::string_view::npos) return testo.size();
    b = fine + 1;
  }
  return b;
}

// A position inside a surrogate pair moves on to the character's end.
size_t byte_di(std::string_view testo, Posizione p, Codifica codifica) {
  size_t b = inizio_riga(testo, p.riga);
  size_t fine = testo.find('\n', b);
  if (fine == std::string_view::npos) fine = testo.size();
  // Without fine > b an empty line would look at the byte before its own start.
  if (fine > b && testo[fine - 1] == '\r') --fine;
  int32_t contati = 0;
  while (b < fine && contati < p.carattere) {
    const unsigned char c = static_cast<unsigned char>(testo[b]);
    contati += unita(c, codifica);
    b += lunghezza_sequenza(c);
  }
  // A sequence cut short at the line's end can carry b past it.
  return b < fine ? b : fine;
}

int32_t carattere_di(std::string_view riga, int32_t n, Codifica codifica) {
  int32_t carattere = 0;
  size_t b = 0;
  for (int32_t k = 0; k < n && b < riga.size(); ++k) {
    const unsigned char c = static_cast<unsigned char>(riga[b]);
    carattere += unita(c, codifica);
    b += lunghezza_sequenza(c);
  }
  return carattere;
}

// Inverse of carattere_di at character boundaries: for "à€", UTF-8 unit 5 gives 2.
int32_t indice_di(std::string_view riga, int32_t carattere, Codifica codifica) {
  int32_t contati = 0, indice = 0;
  size_t b = 0;
  while (b < riga.size() && contati < carattere) {
    const unsigned char c = static_cast<unsigned char>(riga[b]);
    contati += unita(c, codifica);
    b += lunghezza_sequenza(c);
    ++indice;
  }
  return indice;
}

size_t primo_byte_non_utf8(std::string_view testo) {
  size_t b = 0;
  while (b < testo.size()) {
    const unsigned char c = static_cast<unsigned char>(testo[b]);
    const size_t n = lunghezza_sequenza(c);
    // A continuation byte, or one from 0xF8 up, cannot begin a sequence.
    if (c >= 0x80 && n == 1) return b;
    if (b + n > testo.size()) return b;
    uint32_t punto = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    for (size_t k = 1; k < n; ++k) {
      const unsigned char s = static_cast<unsigned char>(testo[b + k]);
      if ((s & 0xC0) != 0x80) return b;
      punto = (punto << 6) | (s & 0x3F);
    }
    // Smallest code point for each length, indexed by n. 0xC0 0xAF decodes to 0x2F, below 0x80, so
    // it is overlong.
    const uint32_t minimo[] = {0, 0, 0x80, 0x800, 0x10000};
    if (punto < minimo[n] || punto > 0x10FFFF || (punto >= 0xD800 && punto <= 0xDFFF)) return b;
    b += n;
  }
  return std::string_view::npos;
}

Posizione posizione_di(std::string_view testo, size_t b, Codifica codifica) {
  Posizione p;
  size_t inizio = 0;
  for (;;) {
    const size_t fine = testo.find('\n', inizio);
    // An LF at b itself still belongs to the line it ends, and inizio never passes b, so the
    // subtraction below cannot wrap.
    if (fine == std::string_view::npos || fine >= b) break;
    inizio = fine + 1;
    ++p.riga;
  }
  const std::string_view prima = testo.substr(inizio, b - inizio);
  for (size_t k = 0; k < prima.size();) {
    const unsigned char c = static_cast<unsigned char>(prima[k]);
    p.carattere += unita(c, codifica);
    k += lunghezza_sequenza(c);
  }
  return p;
}
