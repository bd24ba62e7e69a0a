// The slow-down order against the train description, as check compares
// them.

#include "documenti/ordine_rallentamenti.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "documenti/documenti_test.h"
#include "testing/fixture.h"

using namespace documenti_di_prova;
using testing_support::righe;

namespace {

// A case names the line it changes, the row put there, the places expected as "line:column" and,
// last, true where the text no longer has the order's layout and one warning must stand for the
// whole document.
TEST(OrdineRallentamenti, EachDisagreementOfTheOrderIsOneWarningAtItsPlace) {
  // An emptied row keeps its line, so the rows below do not move. With row 14 emptied the missing
  // slow-down is reported at 14:1; with row 13 emptied, at 14:4, on the row after it. A wrong pair
  // of stations is marked at 14:9, an unknown second name further right, at 14:22.
  const CasoDocumento casi[] = {
      {"another speed", 13, riga_ordine("1", "CASE SPARSE", "2", "50", "300", "A-E"), {"13:53"}, false},
      {"another length",
       14,
       riga_ordine("2", "SAN MARCO - COLLEVERDE", "10", "40", "250", "---"),
       {"14:63"},
       false},
      {"another prescription", 13, riga_ordine("1", "CASE SPARSE", "2", "60", "300", "A"), {"13:75"}, false},
      {"a slow-down the description lacks",
       15,
       riga_ordine("3", "COLLEVERDE", "14", "30", "100", "---"),
       {"15:4"},
       false},
      {"the last slow-down missing", 14, kVuotaOrdine, {"14:1"}, false},
      {"the first slow-down missing", 13, kVuotaOrdine, {"14:4"}, false},
      {"between other stations",
       14,
       riga_ordine("2", "CASE SPARSE - SAN MARCO", "10", "40", "200", "---"),
       {"14:9"},
       false},
      {"a name that is no station",
       14,
       riga_ordine("2", "SAN MARCO - COLLEMARE", "10", "40", "200", "---"),
       {"14:22"},
       false},
      {"a speed that is no number",
       13,
       riga_ordine("1", "CASE SPARSE", "2", "sessanta", "300", "A-E"),
       {"13:49"},
       true},
      {"prescriptions that are none",
       13,
       riga_ordine("1", "CASE SPARSE", "2", "60", "300", "A+E"),
       {"13:70"},
       true},
      {"a table that does not close", 17, "fine", {"17:1"}, true},
      {"not an order", 0, "Treno 12 - rallentamenti\r\nkm 12,0 - 12,3: 50 km/h, A-E.", {"1:1"}, true},
  };
  for (const CasoDocumento& c : casi) {
    // A fresh small set for each case keeps one case's change out of the next.
    DescrizioniDaControllare d = piccolo();
    d.ordine = righe(con_riga(ordine_piccolo(), c));
    controlla_caso(c, controlla(d), "Prova_1_rallentamenti.txt");
  }
}

TEST(OrdineRallentamenti, RowsOutOfRouteOrderStillFindTheirSlowDowns) {
  std::vector<std::string> ordine = ordine_piccolo();
  std::swap(ordine[12], ordine[13]);
  DescrizioniDaControllare d = piccolo();
  d.ordine = righe(ordine);
  const std::vector<Diagnostica> p = controlla(d);
  EXPECT_TRUE(p.empty()) << elenco_problemi(p);
}

TEST(OrdineRallentamenti, PrescriptionEIsNotComparedWhereASlowDownHasNoWarningPoint) {
  // Within the first 1500 m a slow-down has neither warning point nor
  // distance boards: E neither wanted nor refused; A still compared.
  std::vector<std::string> record = kRecordTreno;
  // 1400 m puts this slow-down inside the first 1500 m. The change is made in a copy, so
  // kRecordTreno stays whole for the other tests.
  record[6] = "rallentamento,  1400,  60,  300, 1,  1,  0";
  for (const char* prescrizioni : {"A", "A-E", "E"}) {
    std::vector<std::string> ordine = ordine_piccolo();
    ordine[12] = riga_ordine("1", "CASE SPARSE", "2", "60", "300", prescrizioni);
    DescrizioniDaControllare d = piccolo(record);
    d.ordine = righe(ordine);
    const std::vector<Diagnostica> p = controlla(d);
    // "A" and "A-E" differ in E alone and both pass; "E" by itself lacks the A that is still
    // wanted, so it is marked at the prescription's column, 13:75.
    const std::vector<std::string> attesi =
        std::string(prescrizioni) == "E" ? std::vector<std::string>{"13:75"} : std::vector<std::string>{};
    EXPECT_EQ(discordi(p, "Prova_1_rallentamenti.txt"), attesi) << prescrizioni << elenco_problemi(p);
  }
}

}  // namespace
