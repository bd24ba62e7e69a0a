#ifndef LSP_TESTO_H_
#define LSP_TESTO_H_

// An editor's text and the places in it: lines, the protocol's positions in
// UTF-16 or UTF-8 code units, and the columns the descriptions count in
// characters.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// How the editor counts the characters of a line.
enum class Codifica { kUtf16, kUtf8 };

/// A place as the protocol gives it: line and character from 0.
struct Posizione {
  int32_t riga = 0;
  int32_t carattere = 0;
};

/// The lines of |testo| (UTF-8, a line per LF, a CR before it dropped).
std::vector<std::string_view> righe_del_testo(std::string_view testo);

/// Where line |riga| of |testo| begins (the text's size past the last line).
size_t inizio_riga(std::string_view testo, int32_t riga);

/// The byte of |testo| at |p|; a character past the line's end is its end.
size_t byte_di(std::string_view testo, Posizione p, Codifica codifica);

/// The protocol's character for the character |n| (from 0) of |riga|.
int32_t carattere_di(std::string_view riga, int32_t n, Codifica codifica);

/// The character (from 0) of |riga| at the protocol's |carattere|.
int32_t indice_di(std::string_view riga, int32_t carattere, Codifica codifica);

/// The first byte of |testo| that is not well-formed UTF-8; npos for none.
size_t primo_byte_non_utf8(std::string_view testo);

/// The line and character of byte |b| of |testo|.
Posizione posizione_di(std::string_view testo, size_t b, Codifica codifica);

#endif  // LSP_TESTO_H_
