#ifndef PLATFORM_TESTO_WINDOWS_H_
#define PLATFORM_TESTO_WINDOWS_H_

#include <string>

/// The programs' text is UTF-8; the wide-character calls of Windows take and
/// give UTF-16. Both conversions are exact for every character.
namespace testo_windows {

std::wstring largo(const std::string& utf8);
std::string utf8(const wchar_t* testo, size_t lunghezza);
std::string utf8(const std::wstring& testo);

}  // namespace testo_windows

#endif  // PLATFORM_TESTO_WINDOWS_H_
