#ifndef UTIL_JSON_H_
#define UTIL_JSON_H_

// The JSON of the reports, of check's listing and of the editor server: a
// value of nlohmann/json, read with its parser and written here, by
// scrivi_json for what the commands print and by scrivi_json_protocollo for
// the editor server's messages.
//
// nlohmann's own dump() is not what the commands write: it escapes "\n" and its
// kin in their short forms, leaves "<", ">" and "&" as they are, refuses (or
// replaces) bytes that are not UTF-8 and writes a whole double with ".0".
// scrivi_json writes the same value as the tool always has.

#include <string>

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

#endif  // UTIL_JSON_H_
