// The train sheet against the train description, as check compares them.

#include "documenti/scheda_treno.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "documenti/documenti_test.h"
#include "testing/fixture.h"

using namespace documenti_di_prova;
using testing_support::righe;

namespace {

TEST(SchedaTreno, ATimeAgreesWhenItIsTheDescriptionsTimeCutToTheMinuteOrHalfMinute) {
  auto s = [](int h, int m, int sec) { return (h * 60 + m) * 60 + sec; };
  // Times are cut, not rounded: 18:18:59 less 59 s gives 18.18 and less 29 s gives 18.18½, while
  // 18.19 is refused. In the last row -30 % 60 is -30, so the cut to the minute would give 0 and
  // match the printed 0; the test for a negative time is what refuses it.
  const struct {
    int32_t stampato, descritto;
    bool concorde;
  } casi[] = {
      {s(15, 46, 0), s(15, 46, 0), true},   {s(15, 45, 0), s(15, 46, 0), false},
      {s(15, 46, 30), s(15, 46, 0), false}, {s(16, 40, 0), s(16, 40, 30), true},
      {s(16, 40, 30), s(16, 40, 30), true}, {s(16, 41, 0), s(16, 40, 30), false},
      {s(17, 4, 0), s(17, 4, 15), true},    {s(17, 4, 30), s(17, 4, 15), false},
      {s(18, 18, 30), s(18, 18, 59), true}, {s(18, 18, 0), s(18, 18, 59), true},
      {s(18, 19, 0), s(18, 18, 59), false}, {0, -30, false},
  };
  for (const auto& c : casi)
    EXPECT_EQ(orario_concorde(c.stampato, c.descritto), c.concorde) << c.stampato << " / " << c.descritto;
}

// Each case replaces one line of a sheet that otherwise agrees, so the places listed are all the
// warnings it may give; none are listed where the change must be accepted.
TEST(SchedaTreno, EachDisagreementOfTheSheetIsOneWarningAtItsPlace) {
  const CasoDocumento casi[] = {
      {"another departure", 9, riga_scheda("", "9.000", "   SAN MARCO", "08.09     08.11"), {"9:60"}, false},
      {"a time of its own with the half minute",
       16,
       riga_scheda("", "9.000", "   SAN MARCO", "     08.10\xBD"),
       {},
       false},
      {"a time of its own with another half minute",
       16,
       riga_scheda("", "9.000", "   SAN MARCO", "     08.11\xBD"),
       {"16:55"},
       false},
      {"another arrival at the end",
       18,
       riga_scheda("", "7.300", "   COLLEVERDE", "08.21"),
       {"18:50"},
       false},
      {"a station with a time missing", 6, kVuotaScheda, {"8:29"}, false},
      {"the last station missing", 18, kVuotaScheda, {"20:1"}, false},
      {"a page without the repeated station", 16, kVuotaScheda, {}, false},
      {"a name that is no station",
       8,
       riga_scheda("", "5.000", "   CASE SPARTE", "     08.05\xBD"),
       {"8:29"},
       false},
      {"stop times for a station without a time",
       8,
       riga_scheda("", "5.000", "   CASE SPARSE", "08.05     08.06"),
       {"8:60"},
       false},
      {"a station with a time shown without",
       9,
       riga_scheda("", "9.000", "   SAN MARCO", ""),
       {"9:29"},
       false},
      {"other points are not compared", 7, riga_scheda("100", "", " Dev U. ALTROVE", ""), {}, false},
      {"a name in other letter case",
       6,
       riga_scheda("60", "1.000", "   Pratorosso c.le", "          08.00"),
       {},
       false},
      {"a time that is no time", 8, riga_scheda("", "5.000", "   CASE SPARSE", "     8.6O"), {"8:55"}, true},
      {"three times", 8, riga_scheda("", "5.000", "   CASE SPARSE", "08.05 08.06 08.07"), {"8:62"}, true},
      {"a row without its columns", 17, " |     |     |   2.300  |                       |", {"17:1"}, true},
      {"a table that does not close", 20, kVuotaScheda, {"13:1"}, true},
      {"not a sheet", 0, "Treno 12   Pratorosso - Colleverde\r\nPratorosso   part. 8.00", {"1:1"}, true},
      {"an empty sheet", 0, "", {"1:1"}, true},
  };
  for (const CasoDocumento& c : casi) {
    DescrizioniDaControllare d = piccolo();
    // Only the sheet is changed; the rest of the small set stays as piccolo() gives it.
    d.scheda = righe(con_riga(scheda_piccola(), c));
    controlla_caso(c, controlla(d), "Prova_1_scheda_treno.txt");
  }
}

}  // namespace
