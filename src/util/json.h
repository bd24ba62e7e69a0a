#ifndef UTIL_JSON_H_
#define UTIL_JSON_H_

// The JSON of the reports, of check's listing, of dump, diff and corsa, of the
// viewer's data and of the editor server: a value of nlohmann/json, read with
// its parser and written here: by scrivi_json (or, for a long document, a
// piece at a time by ScrittoreJson) for what the commands print, and by
// scrivi_json_protocollo for the editor server's messages.
//
// nlohmann's own dump() is not what the commands write: it escapes "\n" and its
// kin in their short forms, leaves "<", ">" and "&" as they are, refuses (or
// replaces) bytes that are not UTF-8 and writes a whole double with ".0".
// scrivi_json writes the same value as the tool always has.

#include <string>
#include <string_view>
#include <vector>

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

/// A JSON text written a piece at a time, for a document too long to hold
/// whole as a value (the viewer's data): objects and arrays are opened and
/// closed around members and elements that are values. The same bytes as
/// scrivi_json of the whole value.
class ScrittoreJson {
 public:
  explicit ScrittoreJson(StileJson stile) : stile_(stile) {}

  /// An object or an array opened where a value goes: the whole text, the
  /// next element of the open array, or the value of the member just named.
  void apri_oggetto();
  void apri_elenco();

  /// The innermost open object or array closed.
  void chiudi();

  /// The key of the next member of the open object; its value comes next.
  void chiave(std::string_view chiave);

  /// |valore| where a value goes.
  void valore(const Json& valore);

  /// A member of the open object: chiave, then valore.
  void membro(std::string_view chiave, const Json& valore);

  /// Every member of |oggetto| (an object) as a member of the open object.
  void membri(const Json& oggetto);

  /// |valori| as an array where a value goes, one element at a time.
  template <typename T>
  void elenco(const std::vector<T>& valori) {
    apri_elenco();
    for (const T& v : valori) valore(v);
    chiudi();
  }

  /// The whole text.
  // REQUIRES: every object and array opened is closed.
  std::string testo() &&;

 private:
  struct Aperto {
    char chiusura;  // '}' or ']'
    bool pieno;     // a member or an element written already
  };

  void prima_di_un_valore();
  void apri(char apertura, char chiusura);

  StileJson stile_;
  std::string testo_;
  std::vector<Aperto> aperti_;
  bool dopo_chiave_ = false;
};

#endif  // UTIL_JSON_H_
