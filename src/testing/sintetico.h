#ifndef TESTING_SINTETICO_H_
#define TESTING_SINTETICO_H_

#include <cstdint>
#include <string>
#include <string_view>

/// Two descriptions of a made-up route of |lunghezza| metres whose record
/// counts grow in proportion to the built-in route's (the station and
/// signboard counts stay those of the built-in one: the table holds 78).
/// Every record lands on a free cell, so the compile records no fault.
/// With |righe_massime| above 0 the record counts are scaled down so that
/// each description fits that many lines (a built-in list holds 1000).
/// Text in the form of the scenario folder: UTF-8, a line per LF.
struct DescrizioniSintetiche {
  std::string linea;
  std::string treno;
};

DescrizioniSintetiche genera_descrizioni(int32_t lunghezza, int32_t righe_massime = 0);

/// The bytes a run writes into a description file for |testo|: every line in
/// the code page, ended by CR LF (without a list's 1000-line bound, so that
/// the longest made-up routes keep their record counts).
std::string file_di_esecuzione(std::string_view testo);

#endif  // TESTING_SINTETICO_H_
