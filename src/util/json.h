#ifndef UTIL_JSON_H_
#define UTIL_JSON_H_

// The JSON of the reports, of check's listing, of dump, diff and corsa, and of
// the editor server: a value of nlohmann/json, read with its parser and
// written here, by scrivi_json (or OggettoConElenco, for a long listing) for
// what the commands print and by scrivi_json_protocollo for the editor
// server's messages.
//
// nlohmann's own dump() is not what the commands write: it escapes "\n" and its
// kin in their short forms, leaves "<", ">" and "&" as they are, refuses (or
// replaces) bytes that are not UTF-8 and writes a whole double with ".0".
// scrivi_json writes the same value as the tool always has.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "util/json_testo.h"

/// A JSON value whose object keys keep the order they were set in.
using Json = nlohmann::ordered_json;

/// |valore| on one line without spaces: texts by json_stringa (keys too),
/// integers in decimal, doubles by json_reale, null, true and false.
std::string scrivi_json(const Json& valore, StileJson stile);

/// A message of the editor server (keys in order of name): nlohmann's own
/// form, which the editors read, a byte that is not UTF-8 replaced by U+FFFD.
std::string scrivi_json_protocollo(const nlohmann::json& valore);

/// |testo| as a JSON value: null when it is empty.
Json testo_o_null(const std::string& testo);

/// |numero| as a JSON value: null when |presente| is false.
Json numero_o_null(int64_t numero, bool presente);

/// A text of the code page as a JSON value, converted to UTF-8: written, it
/// is what json_testo writes.
Json testo_codepage(std::string_view byte_codepage);

/// An object whose last member is an array that is written one element at a
/// time, so that a long listing (the cells of a route, its metres) is never
/// held whole as a value: the same bytes as scrivi_json of the whole object.
class OggettoConElenco {
 public:
  /// The members of |testa| (an object) and then |chiave|, an array, open.
  OggettoConElenco(const Json& testa, std::string_view chiave, StileJson stile);

  /// |elemento| written at the end of the array.
  void aggiungi(const Json& elemento);

  /// The whole text, the array and the object closed.
  std::string chiudi() &&;

 private:
  StileJson stile_;
  std::string testo_;
  bool vuoto_ = true;
};

#endif  // UTIL_JSON_H_
