#ifndef UTIL_FORMATO_H_
#define UTIL_FORMATO_H_

// Small text helpers shared by the dumps and the plot.

#include <cstdint>
#include <string>
#include <string_view>

#include "util/json_testo.h"  // the JSON texts and numbers the dumps write

/// |valore| in the shortest decimal form that reads back as the same double
/// ("0.003", "1001", "-12.5"); "nan" / "inf" / "-inf" for the others.
std::string reale(double valore);

/// A UTF-8 text for XML and HTML content and attribute values.
std::string testo_xml(std::string_view utf8);

/// A time of day in seconds as "hh:mm:ss" (hours may pass 23).
std::string ora(int64_t secondi);

/// printf into a std::string.
#ifdef __MINGW_PRINTF_FORMAT  // mingw: the rules of the printf it links
std::string formatta(const char* formato, ...) __attribute__((format(__MINGW_PRINTF_FORMAT, 1, 2)));
#else
std::string formatta(const char* formato, ...) __attribute__((format(printf, 1, 2)));
#endif

#endif  // UTIL_FORMATO_H_
