#ifndef COMPILER_LETTORE_CAMPI_H_
#define COMPILER_LETTORE_CAMPI_H_

#include <cstdint>
#include <string>
#include <string_view>

/// LettoreCampi reads a description field by field, not line by line: a line
/// end delimits a field as a comma does. Every read that finds no character
/// left throws ReadFailure.
class LettoreCampi {
 public:
  explicit LettoreCampi(std::string bytes) : bytes_(std::move(bytes)) {}

  /// True as soon as the last field and its line end have been read.
  bool fine() const { return pos_ >= bytes_.size(); }

  /// A text field: leading blanks skipped; unquoted it runs to the next comma
  /// or line end, without its trailing blanks; quoted it runs to the next
  /// double quote and may hold commas. The delimiter after it is consumed.
  std::string testo();

  /// A number field, ending at a comma, a blank or the line end; the blanks
  /// after it and one comma or line end following them are consumed. Empty
  /// or non-numeric text reads as 0; a fractional part is rounded half to
  /// even. A number that does not fit the member is a ReadFailure.
  int32_t intero32() { return static_cast<int32_t>(numero(INT32_MIN, INT32_MAX, "32-bit")); }
  int16_t intero16() { return static_cast<int16_t>(numero(INT16_MIN, INT16_MAX, "16-bit")); }
  uint8_t byte8() { return static_cast<uint8_t>(numero(0, 255, "8-bit")); }

  /// The line (from 1) on which the last field read began.
  int riga() const { return riga_campo_; }

 private:
  int64_t numero(int64_t min, int64_t max, const char* width);
  void inizia_campo();
  bool a_blank() const;
  bool a_fine_riga() const;
  void salta_blank();
  void consuma_fine_riga();
  void consuma_delimitatore();
  std::string quotato();

  std::string bytes_;
  size_t pos_ = 0;
  int riga_ = 1;
  int riga_campo_ = 0;
};

/// True when |campo| holds |parola| anywhere, letter case significant.
bool contiene(std::string_view campo, std::string_view parola);

/// True when |campo| holds |parola| anywhere, letter case ignored.
// REQUIRES: |parola| in lower case.
bool contiene_ci(std::string_view campo, std::string_view parola);

#endif  // COMPILER_LETTORE_CAMPI_H_
