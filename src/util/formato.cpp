/*
 * Builds strings from doubles, UTF-8 texts, times of day and printf formats; no state survives a
 * call.
 */
#include "util/formato.h"

#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>

std::string reale(double valore) {
  if (std::isnan(valore)) return "nan";
  if (std::isinf(valore)) return valore < 0 ? "-inf" : "inf";
  if (valore == 0) valore = 0;  // -0 reads as 0
  char buffer[32];
  // The longest shortest form of a double takes 24 characters, so 32 always suffice. to_chars
  // writes no terminator, hence the end taken from ptr.
  auto risultato = std::to_chars(buffer, buffer + sizeof buffer, valore);
  return std::string(buffer, risultato.ptr);
}

std::string testo_xml(std::string_view utf8) {
  std::string out;
  for (char ch : utf8) {
    switch (ch) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += ch;
    }
  }
  return out;
}

std::string ora(int64_t secondi) {
  const char* segno = secondi < 0 ? "-" : "";
  const int64_t s = secondi < 0 ? -secondi : secondi;
  // 90061 gives "25:01:01" and -5 gives "-00:00:05".
  return formatta("%s%02lld:%02lld:%02lld", segno, static_cast<long long>(s / 3600),
                  static_cast<long long>(s / 60 % 60), static_cast<long long>(s % 60));
}

std::string formatta(const char* formato, ...) {
  va_list argomenti;
  va_start(argomenti, formato);
  // The measuring pass consumes its va_list, so it works on a copy and leaves argomenti for the
  // writing pass.
  va_list copia;
  va_copy(copia, argomenti);
  const int n = std::vsnprintf(nullptr, 0, formato, copia);
  va_end(copia);
  // A negative n is a formatting error and yields an empty string.
  std::string out(n > 0 ? static_cast<size_t>(n) : 0, '\0');
  if (n > 0) std::vsnprintf(out.data(), out.size() + 1, formato, argomenti);
  va_end(argomenti);
  return out;
}
