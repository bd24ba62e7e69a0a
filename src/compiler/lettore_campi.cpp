#include "compiler/lettore_campi.h"

#include "util/arithmetic.h"
#include "util/failure.h"
#include "platform/codepage.h"

namespace {

// Whole-number part beyond which no member can hold the value.
constexpr int64_t kTooLarge = int64_t{1} << 40;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

/// Parses |text| as a decimal number with an optional sign and fraction,
/// rounded half to even. Text that is not such a number reads as 0.
/// Sets |too_large| when the whole part exceeds every member width.
int64_t ParseNumber(std::string_view text, bool* too_large) {
  *too_large = false;
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int64_t whole = 0;
  size_t digits = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i, ++digits) {
    if (whole < kTooLarge) whole = whole * 10 + (text[i] - '0');
  }
  // Rounding of the fraction: 1 below one half, 2 exactly one half, 3 above.
  int fraction = 0;
  if (i < text.size() && text[i] == '.') {
    ++i;
    size_t first = i;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
      if (i == first) {
        fraction = text[i] < '5' ? 1 : (text[i] == '5' ? 2 : 3);
      } else if (fraction == 2 && text[i] != '0') {
        fraction = 3;
      }
    }
    digits += i - first;
  }
  if (digits == 0 || i != text.size()) return 0;
  if (fraction == 3 || (fraction == 2 && whole % 2 != 0)) whole += 1;
  if (whole >= kTooLarge) *too_large = true;
  return negative ? -whole : whole;
}

}  // namespace

bool LettoreCampi::a_blank() const {
  return pos_ < bytes_.size() && (bytes_[pos_] == ' ' || bytes_[pos_] == '\t');
}

bool LettoreCampi::a_fine_riga() const {
  return pos_ < bytes_.size() && (bytes_[pos_] == '\r' || bytes_[pos_] == '\n');
}

void LettoreCampi::salta_blank() {
  while (a_blank()) ++pos_;
}

void LettoreCampi::consuma_fine_riga() {
  if (pos_ < bytes_.size() && bytes_[pos_] == '\r') ++pos_;
  if (pos_ < bytes_.size() && bytes_[pos_] == '\n') ++pos_;
  ++riga_;
}

void LettoreCampi::consuma_delimitatore() {
  if (pos_ >= bytes_.size()) return;
  if (bytes_[pos_] == ',') {
    ++pos_;
  } else if (a_fine_riga()) {
    consuma_fine_riga();
  }
}

void LettoreCampi::inizia_campo() {
  if (fine()) throw ReadFailure("read past the end of the file");
  salta_blank();
  riga_campo_ = riga_;
}

std::string LettoreCampi::quotato() {
  ++pos_;  // the opening quote
  size_t end = bytes_.find('"', pos_);
  if (end == std::string::npos) end = bytes_.size();
  std::string value = bytes_.substr(pos_, end - pos_);
  for (char c : value)
    if (c == '\n') ++riga_;
  pos_ = end < bytes_.size() ? end + 1 : end;
  // Whatever stands between the closing quote and the delimiter is dropped.
  while (pos_ < bytes_.size() && bytes_[pos_] != ',' && !a_fine_riga()) ++pos_;
  consuma_delimitatore();
  return value;
}

std::string LettoreCampi::testo() {
  inizia_campo();
  if (pos_ < bytes_.size() && bytes_[pos_] == '"') return quotato();
  size_t start = pos_;
  while (pos_ < bytes_.size() && bytes_[pos_] != ',' && !a_fine_riga()) ++pos_;
  size_t end = pos_;
  while (end > start && (bytes_[end - 1] == ' ' || bytes_[end - 1] == '\t')) --end;
  std::string value = bytes_.substr(start, end - start);
  consuma_delimitatore();
  return value;
}

int64_t LettoreCampi::numero(int64_t min, int64_t max, const char* width) {
  inizia_campo();
  std::string text;
  if (pos_ < bytes_.size() && bytes_[pos_] == '"') {
    text = quotato();
  } else {
    size_t start = pos_;
    while (pos_ < bytes_.size() && bytes_[pos_] != ',' && !a_blank() && !a_fine_riga()) ++pos_;
    text = bytes_.substr(start, pos_ - start);
    salta_blank();
    consuma_delimitatore();
  }
  bool too_large = false;
  int64_t value = ParseNumber(text, &too_large);
  if (too_large || value < min || value > max)
    throw ReadFailure("\"" + text + "\" does not fit a " + width + " member");
  return value;
}

bool contiene(std::string_view campo, std::string_view parola) {
  return campo.find(parola) != std::string_view::npos;
}

bool contiene_ci(std::string_view campo, std::string_view parola) {
  return codepage::Lower(campo).find(parola) != std::string::npos;
}
