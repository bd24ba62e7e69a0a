#ifndef OUTPUT_IDENTITA_H_
#define OUTPUT_IDENTITA_H_

#include <cstdint>
#include <string>

#include "model/tabella_stazioni.h"

/// The 26 lower-case letters that complete a short identity text.
extern const char kTestoRiempitivo[];

/// The code text: the train number of row 86, the scenario name of row 85,
/// in lower case, then the filler; only its first 25 characters count.
std::string testo_identita(const TabellaStazioni& tabella);

/// The plain sum of the character codes of the code text's first 25
/// characters (at most 6375).
int32_t codice_gara_og(const TabellaStazioni& tabella);

/// The same characters weighted by their place, 1 to 25 (at most 82875).
int32_t codice_gara_st(const TabellaStazioni& tabella);

#endif  // OUTPUT_IDENTITA_H_
