#ifndef COMPILER_LETTORE_CAMPI_H_
#define COMPILER_LETTORE_CAMPI_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/avvisi.h"

/// LettoreCampi reads a description field by field, not line by line: a line
/// end delimits a field as a comma does. Every read that finds no character
/// left throws ReadFailure.
class LettoreCampi {
 public:
  /// |avvisi|, when given, collects what the reader accepts but an author
  /// would hardly mean (a number that is not a plain whole number, a quote
  /// that never closes, ...), placed in the description |file|; the reading
  /// itself is the same without it.
  explicit LettoreCampi(std::string bytes, Diagnostiche* avvisi = nullptr, std::string file = {})
      : bytes_(std::move(bytes)), avvisi_(avvisi), file_(std::move(file)) {}

  /// True as soon as the last field and its line end have been read.
  bool fine() const { return pos_ >= bytes_.size(); }

  /// A text field: leading blanks skipped; unquoted it runs to the next comma
  /// or line end, without its trailing blanks; quoted it runs to the next
  /// double quote and may hold commas. The delimiter after it is consumed.
  std::string testo();

  /// A number field, ending at a comma, a blank or the line end; the blanks
  /// after it and one comma or line end following them are consumed. Empty
  /// or non-numeric text reads as 0; a fractional part is rounded half to
  /// even. A number that does not fit the member is a ReadFailure whose cause
  /// names |campo|, the field's meaning ("tipo della stazione").
  int32_t intero32(const char* campo) { return static_cast<int32_t>(numero(INT32_MIN, INT32_MAX, campo)); }
  int16_t intero16(const char* campo) { return static_cast<int16_t>(numero(INT16_MIN, INT16_MAX, campo)); }
  uint8_t byte8(const char* campo) { return static_cast<uint8_t>(numero(0, 255, campo)); }
  /// A 32-bit number field where a text without digits ("AC") is the
  /// author's way of writing 0, and so notices nothing.
  int32_t intero32_o_sigla(const char* campo) {
    return static_cast<int32_t>(numero(INT32_MIN, INT32_MAX, campo, true));
  }

  /// The line (from 1) on which the last field read began, and its column
  /// (from 1, in characters: one byte each): where its text starts, after
  /// the blanks before it.
  int riga() const { return riga_campo_; }
  int colonna() const { return colonna_campo_; }
  /// The last field's text as it stands in the file (a quoted one without
  /// its quotes).
  const std::string& ultimo_testo() const { return ultimo_testo_; }

  /// Line |riga| of the description, without its line end; "" beyond the
  /// last line.
  std::string_view riga_sorgente(int riga) const;
  /// The line on which the last field began, without its line end.
  std::string_view riga_del_campo() const;

 private:
  int64_t numero(int64_t min, int64_t max, const char* campo, bool sigla = false);
  void inizia_campo();
  bool a_blank() const;
  bool a_fine_riga() const;
  void salta_blank();
  void consuma_fine_riga();
  void consuma_delimitatore();
  std::string quotato();
  void avvisa(const char* id, std::string testo);

  std::string bytes_;
  Diagnostiche* avvisi_;
  std::string file_;
  size_t pos_ = 0;
  size_t inizio_riga_ = 0;        // where the current line begins
  size_t inizio_riga_campo_ = 0;  // where the last field's line begins
  // The end of the line that begins at fine_inizio_, found once for all the
  // fields of a long line.
  mutable size_t fine_inizio_ = std::string::npos;
  mutable size_t fine_riga_ = 0;
  int riga_ = 1;
  int riga_campo_ = 0;
  int colonna_campo_ = 0;
  std::string ultimo_testo_;
};

/// |bytes| of the code page as a quoted UTF-8 text for a message, control
/// characters shown as \xNN: "\"-316000\"".
std::string testo_mostrato(std::string_view bytes);

/// A value of a record's line as an author counts them: the fields after the
/// keyword, separated by commas (a quoted one may hold commas), and numbers
/// separated by blanks alone counted one by one, as the reading takes them.
struct ValoreDellaRiga {
  int colonna = 0;  // from 1: where its text starts, after the blanks
  std::string testo;
  bool numero = false;               // a whole or decimal number
  bool subito_dopo_virgola = false;  // no blank between the comma before it and its text
  bool virgola_subito_dopo = false;  // its comma follows its text without a blank
};

/// The values of |riga| after the keyword field that begins at |colonna|
/// (from 1). With |ultimo_testo| the last value is a text kept whole (a
/// station's name, a signboard's text); a trailing comma adds no value.
std::vector<ValoreDellaRiga> valori_della_riga(std::string_view riga, int colonna, bool ultimo_testo);

/// How many values valori_della_riga finds, without copying their texts.
size_t conta_valori_della_riga(std::string_view riga, int colonna, bool ultimo_testo);

/// True when |campo| holds |parola| anywhere, letter case significant.
bool contiene(std::string_view campo, std::string_view parola);

/// True when |campo| holds |parola| anywhere, letter case ignored.
// REQUIRES: |parola| in lower case.
bool contiene_ci(std::string_view campo, std::string_view parola);

#endif  // COMPILER_LETTORE_CAMPI_H_
