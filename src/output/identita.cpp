/*
 * Reduces a station table's train number and scenario name to two integer codes, both summed over
 * the one text that testo_identita builds.
 */
#include "output/identita.h"

#include "platform/codepage.h"

const char kTestoRiempitivo[] = "tracciatoferroviariobinari";
static_assert(sizeof kTestoRiempitivo == 27, "the filler has 26 letters");

namespace {
constexpr size_t kCaratteriContati = 25;
}

std::string testo_identita(const TabellaStazioni& tabella) {
  std::string testo = codepage::Lower(tabella[kRigaRipetizione].testo + tabella[kRigaScenario].testo);
  testo += kTestoRiempitivo;
  // The filler alone has 26 letters, so 25 characters remain even when both names are empty.
  return testo.substr(0, kCaratteriContati);
}

int32_t codice_gara_og(const TabellaStazioni& tabella) {
  int32_t somma = 0;
  // Where char is signed, 0xE0 would count as -32 without the cast.
  for (char c : testo_identita(tabella)) somma += static_cast<unsigned char>(c);
  return somma;
}

int32_t codice_gara_st(const TabellaStazioni& tabella) {
  const std::string testo = testo_identita(tabella);
  int32_t somma = 0;
  for (size_t i = 0; i < testo.size(); ++i)
    somma += static_cast<int32_t>(i + 1) * static_cast<unsigned char>(testo[i]);
  return somma;
}
