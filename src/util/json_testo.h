#ifndef UTIL_JSON_TESTO_H_
#define UTIL_JSON_TESTO_H_

// The texts and numbers of the JSON the tool writes, one at a time: the
// quoted form in which the listings show a text, and the pieces of the
// viewer's data, which is put together as text; util/json.h writes whole
// values the same way.

#include <string>
#include <string_view>

/// How a text is escaped.
enum class StileJson {
  /// '"' and '\' with a backslash, the bytes below 0x20 as \u00xx; every
  /// other byte as it is (UTF-8 or not).
  kSemplice,
  /// The same, and DEL, "<", ">" and "&" as \u escapes too, so that no text
  /// can close an HTML script element the JSON stands in.
  kHtml,
};

/// |testo| (bytes, passed through unchecked) as a JSON string, quoted and
/// escaped by |stile|.
std::string json_stringa(std::string_view testo, StileJson stile);

/// A text of the code page as a JSON string, converted to UTF-8 (kHtml).
std::string json_testo(std::string_view byte_codepage);

/// A UTF-8 text as a JSON string (kHtml).
std::string json_testo_utf8(std::string_view utf8);

/// |valore| as a JSON number in the shortest form that reads back as the
/// same double (reale()), or null when it is not finite.
std::string json_reale(double valore);

#endif  // UTIL_JSON_TESTO_H_
