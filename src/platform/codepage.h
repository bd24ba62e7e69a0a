#ifndef PLATFORM_CODEPAGE_H_
#define PLATFORM_CODEPAGE_H_

#include <stdexcept>
#include <string>
#include <string_view>

/// The system's 8-bit code page is Windows-1252 (Western European): one byte
/// per character, the bytes 0xA0 to 0xFF being the same as in ISO 8859-1.
namespace codepage {

/// Converts UTF-8 text to Windows-1252 bytes; the control characters U+0081,
/// U+008D, U+008F, U+0090 and U+009D become the five undefined bytes of the
/// same number. Throws std::invalid_argument for malformed UTF-8 or a
/// character the code page does not have.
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
