#ifndef COMPILER_RIGHE_TESTO_H_
#define COMPILER_RIGHE_TESTO_H_

// The lines of a text as the field reader counts them: a line ends at CR LF,
// at a lone CR or at a lone LF; a text that ends with a line end has no empty
// line after it. The descriptions' readers, check and the documents name
// lines by these numbers.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

/// Where the content of the line that starts at |da| ends: at its CR or LF,
/// or at the end of |testo|.
size_t fine_riga(std::string_view testo, size_t da);

/// Where the line after the one whose content ends at |fine| starts: past
/// its CR LF, CR or LF.
size_t inizio_seguente(std::string_view testo, size_t fine);

/// The lines of |testo| without their line ends.
std::vector<std::string> righe_di(std::string_view testo);

/// Line |numero| (from 1) of |testo| without its line end; "" outside the
/// text. One pass up to that line, without splitting the rest.
std::string_view riga_numero(std::string_view testo, int numero);

#endif  // COMPILER_RIGHE_TESTO_H_
