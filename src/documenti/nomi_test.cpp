// Station names as the documents write them.

#include "documenti/nomi.h"

#include <gtest/gtest.h>

namespace {

TEST(NomiDocumenti, NamesStandForAStationWordByWordOrShortenedWithADot) {
  const struct {
    const char* scritto;
    const char* descritto;
    bool troncato;
    bool stesso;
  } casi[] = {
      {"PIETRAMALENA C.LE", "PIETRAMALENA CENTRALE", false, true},
      {"S. VALERIO DI ROVE", "SAN VALERIO DI ROVE", false, true},
      {"SAN VALERIO DI ROVE", "S. VALERIO DI ROVE", false, true},  // either side may shorten
      {"Bivio Sorgenti", "BIVIO SORGENTI", false, true},
      {"CA'  DEI FRASSINI", "CA' DEI FRASSINI", false, true},        // blanks between words
      {"PIETRAMALENA C.NE", "PIETRAMALENA CENTRALE", false, false},  // not its ending
      {"PIETRAMALENA CENTRALE.", "PIETRAMALENA CENTRALE", false, false},
      {"PIETRAMALENA", "PIETRAMALENA CENTRALE", false, false},       // a word left out
      {"PIETRAMALENA CENTRA", "PIETRAMALENA CENTRALE", true, true},  // cut by its column
      {"PIETRAMALENA CENTRA", "PIETRAMALENA CENTRALE", false, false},
      {"PIETRAMALENA", "PIETRAMALENA CENTRALE", true, true},
      {"PIETRAMALENA CENTRALE", "PIETRAMALENA", true, false},  // a word too many
      {"VALSECCA", "VALSECCA-PIAGGE", false, false},
      {"P.M. Fontescura", "P.M. Fontescura", false, true},
      {"P.B. Fontescura", "P.M. Fontescura", false, false},
      {"", "", false, false},
  };
  for (const auto& c : casi)
    EXPECT_EQ(stesso_nome(c.scritto, c.descritto, c.troncato), c.stesso)
        << c.scritto << " / " << c.descritto << (c.troncato ? " (troncato)" : "");
}

}  // namespace
