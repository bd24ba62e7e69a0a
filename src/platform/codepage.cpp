/*
 * Converts text between UTF-8 and Windows-1252 and maps the latter to lower case. FromUtf8 decodes
 * one character at a time and asks ByteFor for its byte; ToUtf8 goes the other way through
 * AppendUtf8. Both directions read the same table, kHighControls, which is what makes every byte
 * survive the round trip. Nothing is kept between calls, and a refusal is an exception, so no
 * partly converted text is returned.
 */
#include "platform/codepage.h"

#include <cstdint>
#include <cstdio>

namespace codepage {
namespace {

// Unicode code points of the bytes 0x80 to 0x9F; 0 where the code page
// defines no character.
constexpr uint16_t kHighControls[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                        0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Returns -1 when no byte stands for the character. U+20AC is found at index 0 and gives 0x80,
// while U+0080 itself gives -1, because that byte is already taken.
int ByteFor(uint32_t code_point) {
  // This test must stay first: it removes everything below 0x80, so the subtraction in the next
  // one cannot wrap around.
  if (code_point < 0x80 || (code_point >= 0xA0 && code_point <= 0xFF)) return static_cast<int>(code_point);
  // The five undefined bytes come back from the controls ToUtf8 gives them.
  if (code_point < 0xA0 && kHighControls[code_point - 0x80] == 0) return static_cast<int>(code_point);
  for (int i = 0; i < 32; ++i)
    if (kHighControls[i] != 0 && kHighControls[i] == code_point) return 0x80 + i;
  return -1;
}

// Three bytes are enough, since the largest value in kHighControls is 0x2122. For example 0x20AC
// becomes E2 82 AC.
void AppendUtf8(std::string& out, uint32_t code_point) {
  if (code_point < 0x80) {
    out += static_cast<char>(code_point);
  } else if (code_point < 0x800) {
    out += static_cast<char>(0xC0 | (code_point >> 6));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code_point >> 12));
    out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  }
}

}  // namespace

std::string FromUtf8(std::string_view utf8) {
  using Nc = NonConvertibile;
  std::string out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    unsigned char lead = static_cast<unsigned char>(utf8[i]);
    uint32_t code_point;
    size_t extra;
    if (lead < 0x80) {
      code_point = lead;
      extra = 0;
    } else if ((lead & 0xE0) == 0xC0) {
      code_point = lead & 0x1F;
      extra = 1;
    } else if ((lead & 0xF0) == 0xE0) {
      code_point = lead & 0x0F;
      extra = 2;
    } else if ((lead & 0xF8) == 0xF0) {
      code_point = lead & 0x07;
      extra = 3;
    } else {
      throw Nc("UTF-8 non valido al byte " + std::to_string(i), Nc::kNonValido, i, 1, 0);
    }
    for (size_t k = 1; k <= extra; ++k) {
      // The length reported is k, the bytes really present: a lone C3 at the end gives 1.
      if (i + k >= utf8.size())
        throw Nc("UTF-8 troncato al byte " + std::to_string(i), Nc::kTroncato, i, k, 0);
      unsigned char next = static_cast<unsigned char>(utf8[i + k]);
      if ((next & 0xC0) != 0x80)
        throw Nc("UTF-8 non valido al byte " + std::to_string(i), Nc::kNonValido, i, k + 1, 0);
      // Each continuation byte adds six bits: C3 A0 starts as 3 and becomes 3 * 64 + 0x20 = 0xE0.
      code_point = (code_point << 6) | (next & 0x3F);
    }
    // A character has one form: the shortest.
    static constexpr uint32_t kMinimo[4] = {0, 0x80, 0x800, 0x10000};
    // C0 AF decodes to 0x2F, below the 0x80 that two bytes must reach, so it is refused instead of
    // passing as "/".
    if (code_point < kMinimo[extra])
      throw Nc("UTF-8 in una forma troppo lunga al byte " + std::to_string(i), Nc::kFormaLunga, i, extra + 1,
               0);
    int byte = ByteFor(code_point);
    if (byte < 0) {
      char nome[16];
      std::snprintf(nome, sizeof nome, "U+%04X", static_cast<unsigned>(code_point));
      throw Nc(std::string("il carattere ") + nome + " non è nella code page Windows-1252 (byte " +
                   std::to_string(i) + ")",
               Nc::kFuoriDallaCodePage, i, extra + 1, code_point);
    }
    out += static_cast<char>(byte);
    i += extra + 1;
  }
  return out;
}

std::string ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char ch : bytes) {
    unsigned char c = static_cast<unsigned char>(ch);
    uint32_t code_point = c;
    if (c >= 0x80 && c < 0xA0 && kHighControls[c - 0x80] != 0) code_point = kHighControls[c - 0x80];
    AppendUtf8(out, code_point);
  }
  return out;
}

unsigned char Lower(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
  // 0xD7 is the multiplication sign, which has no case; 0xDF, the sharp s, lies just outside the
  // range and stays as it is.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
  switch (c) {
    case 0x8A:
      return 0x9A;  // S caron
    case 0x8C:
      return 0x9C;  // OE ligature
    case 0x8E:
      return 0x9E;  // Z caron
    case 0x9F:
      return 0xFF;  // Y diaeresis
    default:
      return c;
  }
}

std::string Lower(std::string_view bytes) {
  std::string out(bytes);
  for (char& ch : out) ch = static_cast<char>(Lower(static_cast<unsigned char>(ch)));
  return out;
}

}  // namespace codepage
