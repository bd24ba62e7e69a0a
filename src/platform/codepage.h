#ifndef PLATFORM_CODEPAGE_H_
#define PLATFORM_CODEPAGE_H_

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

/// The system's 8-bit code page is Windows-1252 (Western European): one byte
/// per character, the bytes 0xA0 to 0xFF being the same as in ISO 8859-1.
namespace codepage {

/// NonConvertibile: UTF-8 text that FromUtf8 cannot carry, with the place
/// of the first character at fault: its first byte (from 0), the bytes it
/// spans up to the one at fault, what is wrong, and for a character the code
/// page does not have, the character.
class NonConvertibile : public std::invalid_argument {
 public:
  enum Difetto { kNonValido, kTroncato, kFormaLunga, kFuoriDallaCodePage };
  NonConvertibile(const std::string& messaggio, Difetto difetto, size_t byte, size_t lunghezza,
                  uint32_t carattere)
      : std::invalid_argument(messaggio),
        difetto_(difetto),
        byte_(byte),
        lunghezza_(lunghezza),
        carattere_(carattere) {}
  Difetto difetto() const { return difetto_; }
  size_t byte() const { return byte_; }
  size_t lunghezza() const { return lunghezza_; }
  uint32_t carattere() const { return carattere_; }

 private:
  Difetto difetto_;
  size_t byte_;
  size_t lunghezza_;
  uint32_t carattere_;
};

/// Converts UTF-8 text to Windows-1252 bytes; the control characters U+0081,
/// U+008D, U+008F, U+0090 and U+009D become the five undefined bytes of the
/// same number. Throws NonConvertibile (a std::invalid_argument) for
/// malformed UTF-8 or a character the code page does not have.
std::string FromUtf8(std::string_view utf8);

/// Converts Windows-1252 bytes to UTF-8; the five bytes the code page leaves
/// undefined pass through as the control characters of the same number.
std::string ToUtf8(std::string_view bytes);

/// The code page's lower-case mapping of one character.
unsigned char Lower(unsigned char c);

/// |bytes| with every character mapped to lower case.
std::string Lower(std::string_view bytes);

}  // namespace codepage

#endif  // PLATFORM_CODEPAGE_H_
