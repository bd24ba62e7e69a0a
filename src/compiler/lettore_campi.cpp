#include "compiler/lettore_campi.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "compiler/righe_testo.h"
#include "platform/codepage.h"
#include "util/arithmetic.h"
#include "util/failure.h"

namespace {

// Whole-number part beyond which no member can hold the value.
constexpr int64_t kTooLarge = int64_t{1} << 40;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

/// How a number field's text reads.
enum class Forma { kIntero, kVuoto, kFrazione, kNonNumero };

/// Parses |text| as a decimal number with an optional sign and fraction,
/// rounded half to even. Text that is not such a number reads as 0.
/// Sets |too_large| when the whole part exceeds every member width.
int64_t ParseNumber(std::string_view text, bool* too_large, Forma* forma) {
  *too_large = false;
  *forma = Forma::kNonNumero;
  if (text.empty()) {
    *forma = Forma::kVuoto;
    return 0;
  }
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
  bool punto = false;
  if (i < text.size() && text[i] == '.') {
    punto = true;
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
  *forma = punto ? Forma::kFrazione : Forma::kIntero;
  if (fraction == 3 || (fraction == 2 && whole % 2 != 0)) whole += 1;
  if (whole >= kTooLarge) *too_large = true;
  return negative ? -whole : whole;
}

bool HaCifre(std::string_view text) {
  for (char c : text)
    if (IsDigit(c)) return true;
  return false;
}

}  // namespace

std::string testo_mostrato(std::string_view bytes) {
  std::string visibile;
  for (char ch : bytes) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7F) {
      char codice[8];
      std::snprintf(codice, sizeof codice, "\\x%02X", c);
      visibile += codice;
    } else {
      visibile += ch;
    }
  }
  return "\"" + codepage::ToUtf8(visibile) + "\"";
}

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
  inizio_riga_ = pos_;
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
  if (fine()) throw ReadFailure("lettura oltre la fine del file");
  salta_blank();
  riga_campo_ = riga_;
  inizio_riga_campo_ = inizio_riga_;
  colonna_campo_ = static_cast<int>(pos_ - inizio_riga_) + 1;
}

void LettoreCampi::avvisa(const char* id, std::string testo) {
  if (avvisi_ == nullptr) return;
  Diagnostica a;
  a.id = id;
  a.file = file_;
  a.riga = riga_campo_;
  a.colonna = colonna_campo_;
  a.causa = std::move(testo);
  aggiungi_avviso(avvisi_, std::move(a));
}

std::string LettoreCampi::quotato() {
  ++pos_;  // the opening quote
  size_t end = bytes_.find('"', pos_);
  if (end == std::string::npos) {
    end = bytes_.size();
    avvisa(avviso::kVirgoletteAperte, "le virgolette aperte qui non si chiudono");
  }
  std::string value = bytes_.substr(pos_, end - pos_);
  for (size_t i = pos_; i < end; ++i) {
    if (bytes_[i] == '\n') {
      ++riga_;
      inizio_riga_ = i + 1;
    }
  }
  pos_ = end < bytes_.size() ? end + 1 : end;
  // Whatever stands between the closing quote and the delimiter is dropped.
  const size_t dopo = pos_;
  while (pos_ < bytes_.size() && bytes_[pos_] != ',' && !a_fine_riga()) ++pos_;
  const std::string resto = bytes_.substr(dopo, pos_ - dopo);
  if (resto.find_first_not_of(" \t") != std::string::npos)
    avvisa(avviso::kTestoDopoVirgolette, testo_mostrato(resto) + " dopo le virgolette ignorato");
  consuma_delimitatore();
  return value;
}

std::string LettoreCampi::testo() {
  inizia_campo();
  if (pos_ < bytes_.size() && bytes_[pos_] == '"') {
    ultimo_testo_ = quotato();
    return ultimo_testo_;
  }
  size_t start = pos_;
  while (pos_ < bytes_.size() && bytes_[pos_] != ',' && !a_fine_riga()) ++pos_;
  size_t end = pos_;
  while (end > start && (bytes_[end - 1] == ' ' || bytes_[end - 1] == '\t')) --end;
  ultimo_testo_ = bytes_.substr(start, end - start);
  if (end < pos_ && end > start)
    avvisa(avviso::kSpaziFinali, testo_mostrato(ultimo_testo_) + " senza gli spazi finali");
  consuma_delimitatore();
  return ultimo_testo_;
}

int64_t LettoreCampi::numero(int64_t min, int64_t max, const char* campo, bool sigla) {
  inizia_campo();
  if (pos_ < bytes_.size() && bytes_[pos_] == '"') {
    ultimo_testo_ = quotato();
    avvisa(avviso::kNumeroTraVirgolette,
           std::string(campo) + " scritto tra virgolette: " + testo_mostrato(ultimo_testo_));
  } else {
    size_t start = pos_;
    while (pos_ < bytes_.size() && bytes_[pos_] != ',' && !a_blank() && !a_fine_riga()) ++pos_;
    ultimo_testo_ = bytes_.substr(start, pos_ - start);
    salta_blank();
    consuma_delimitatore();
  }
  bool too_large = false;
  Forma forma;
  int64_t value = ParseNumber(ultimo_testo_, &too_large, &forma);
  if (too_large || value < min || value > max)
    throw ReadFailure(testo_mostrato(ultimo_testo_) + " non è un valore possibile per " + campo + " (da " +
                      std::to_string(min) + " a " + std::to_string(max) + ")");
  if (forma == Forma::kNonNumero && !(sigla && !HaCifre(ultimo_testo_))) {
    avvisa(avviso::kNumeroNonIntero,
           std::string(campo) + ": " + testo_mostrato(ultimo_testo_) + " non è un numero, letto come 0");
  } else if (forma == Forma::kFrazione) {
    avvisa(avviso::kNumeroNonIntero, std::string(campo) + ": " + testo_mostrato(ultimo_testo_) +
                                         " arrotondato a " + std::to_string(value));
  }
  return value;
}

std::string_view LettoreCampi::riga_sorgente(int riga) const {
  // Before any field is read the line is 0: the first is meant.
  return riga_numero(bytes_, std::max(riga, 1));
}

std::string_view LettoreCampi::riga_del_campo() const {
  if (fine_inizio_ != inizio_riga_campo_) {
    fine_riga_ = fine_riga(bytes_, inizio_riga_campo_);
    fine_inizio_ = inizio_riga_campo_;
  }
  return std::string_view(bytes_).substr(inizio_riga_campo_, fine_riga_ - inizio_riga_campo_);
}

namespace {

bool EUnNumero(std::string_view testo) {
  bool troppo = false;
  Forma forma;
  ParseNumber(testo, &troppo, &forma);
  return forma == Forma::kIntero || forma == Forma::kFrazione;
}

bool Blank(char c) { return c == ' ' || c == '\t'; }

/// A comma-separated part of a line: where its text starts and ends (blanks
/// around it left out) and the comma after it.
struct Parte {
  size_t inizio, fine;  // [inizio, fine) of the text
  size_t virgola;       // the comma after it, npos at the line end
};

/// The part of |riga| that begins at |i|; a quoted text may hold commas.
Parte parte_da(std::string_view riga, size_t i) {
  while (i < riga.size() && Blank(riga[i])) ++i;
  Parte parte{i, i, std::string_view::npos};
  size_t j = i;
  if (j < riga.size() && riga[j] == '"') {
    const size_t chiusa = riga.find('"', j + 1);
    j = chiusa == std::string_view::npos ? riga.size() : chiusa + 1;
  }
  while (j < riga.size() && riga[j] != ',') ++j;
  parte.fine = j;
  while (parte.fine > parte.inizio && Blank(riga[parte.fine - 1])) --parte.fine;
  if (j < riga.size()) parte.virgola = j;
  return parte;
}

/// True when |riga| holds only blanks from |i| on: the empty part a
/// trailing comma leaves, which the reading never takes.
bool solo_blank_da(std::string_view riga, size_t i) {
  while (i < riga.size() && Blank(riga[i])) ++i;
  return i >= riga.size();
}

/// Where the blank-separated word of |testo| that begins at |i| ends.
size_t fine_parola(std::string_view testo, size_t i) {
  while (i < testo.size() && !Blank(testo[i])) ++i;
  return i;
}

/// Where the word after the one that ends at |i| begins.
size_t dopo_i_blank(std::string_view testo, size_t i) {
  while (i < testo.size() && Blank(testo[i])) ++i;
  return i;
}

/// True when |testo| is two or more numbers separated by blanks alone.
bool numeri_separati(std::string_view testo) {
  if (std::none_of(testo.begin(), testo.end(), Blank)) return false;
  for (size_t i = 0; i < testo.size(); i = dopo_i_blank(testo, fine_parola(testo, i)))
    if (!EUnNumero(testo.substr(i, fine_parola(testo, i) - i))) return false;
  return true;
}

/// A value as the walk over a line meets it, its text still in the line.
struct ValoreVisto {
  size_t inizio;  // from 0
  std::string_view testo;
  bool subito_dopo_virgola, virgola_subito_dopo;
};

/// Calls |fai| with each value of |parte|: numbers separated by blanks alone
/// one by one; a text is one value, and so is the part |intera|, a text that
/// ends the record.
template <typename Fai>
void per_ogni_valore_della_parte(std::string_view riga, const Parte& parte, bool intera, Fai& fai) {
  const std::string_view testo = riga.substr(parte.inizio, parte.fine - parte.inizio);
  const bool subito = parte.inizio > 0 && riga[parte.inizio - 1] == ',';
  const bool virgola = parte.virgola != std::string_view::npos && parte.virgola == parte.fine;
  if (intera || !numeri_separati(testo)) {
    fai(ValoreVisto{parte.inizio, testo, subito, virgola});
    return;
  }
  for (size_t i = 0; i < testo.size();) {
    const size_t fine = fine_parola(testo, i);
    const size_t dopo = dopo_i_blank(testo, fine);
    fai(ValoreVisto{parte.inizio + i, testo.substr(i, fine - i), i == 0 && subito,
                    dopo >= testo.size() && virgola});
    i = dopo;
  }
}

/// Calls |fai| with each value of |riga| after the keyword field that begins
/// at |colonna|, in order, without copying any text.
template <typename Fai>
void per_ogni_valore(std::string_view riga, int colonna, bool ultimo_testo, Fai fai) {
  const size_t chiave = riga.find(',', static_cast<size_t>(colonna > 0 ? colonna - 1 : 0));
  if (chiave == std::string_view::npos) return;
  for (size_t i = chiave + 1; !solo_blank_da(riga, i);) {
    const Parte parte = parte_da(riga, i);
    const bool ultima = parte.virgola == std::string_view::npos || solo_blank_da(riga, parte.virgola + 1);
    per_ogni_valore_della_parte(riga, parte, ultimo_testo && ultima, fai);
    if (ultima) return;
    i = parte.virgola + 1;
  }
}

}  // namespace

std::vector<ValoreDellaRiga> valori_della_riga(std::string_view riga, int colonna, bool ultimo_testo) {
  std::vector<ValoreDellaRiga> valori;
  per_ogni_valore(riga, colonna, ultimo_testo, [&valori](const ValoreVisto& visto) {
    ValoreDellaRiga v;
    v.colonna = static_cast<int>(visto.inizio) + 1;
    v.testo = std::string(visto.testo);
    v.numero = EUnNumero(visto.testo);
    v.subito_dopo_virgola = visto.subito_dopo_virgola;
    v.virgola_subito_dopo = visto.virgola_subito_dopo;
    valori.push_back(std::move(v));
  });
  return valori;
}

size_t conta_valori_della_riga(std::string_view riga, int colonna, bool ultimo_testo) {
  size_t valori = 0;
  per_ogni_valore(riga, colonna, ultimo_testo, [&valori](const ValoreVisto&) { ++valori; });
  return valori;
}

bool contiene(std::string_view campo, std::string_view parola) {
  return campo.find(parola) != std::string_view::npos;
}

namespace {

/// The code page's lower case of every byte, looked up by the keyword tests.
using Minuscole = std::array<unsigned char, 256>;

Minuscole tabella_minuscole() {
  Minuscole tabella{};
  for (size_t c = 0; c < tabella.size(); ++c) tabella[c] = codepage::Lower(static_cast<unsigned char>(c));
  return tabella;
}

}  // namespace

bool contiene_ci(std::string_view campo, std::string_view parola) {
  static const Minuscole kMinuscole = tabella_minuscole();
  const auto uguali = [](char c, char p) {
    return kMinuscole[static_cast<unsigned char>(c)] == static_cast<unsigned char>(p);
  };
  return std::search(campo.begin(), campo.end(), parola.begin(), parola.end(), uguali) != campo.end();
}
