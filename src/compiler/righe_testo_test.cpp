// The lines of a text as the field reader counts them.

#include "compiler/righe_testo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/lettore_campi.h"

namespace {

// In the LF CR case the LF ends the line a and the CR ends an empty one, since only a CR before an
// LF forms a pair. In the last case the CR is the final character, so no LF is looked for past it.
const struct {
  const char* nome;
  std::string testo;
  std::vector<std::string> righe;
} kCasi[] = {
    {"empty", "", {}},
    {"CR LF", "a,1\r\nb,2\r\n", {"a,1", "b,2"}},
    {"lone LF and lone CR", "a\nb\rc", {"a", "b", "c"}},
    {"LF CR is two ends", "a\n\rb", {"a", "", "b"}},
    {"empty lines kept", "\r\n\r\nx\r\n", {"", "", "x"}},
    {"no end after the last", "a\r\nb", {"a", "b"}},
    {"CR at the very end", "a\r", {"a"}},
};

TEST(RigheTesto, LinesEndAtCrLfALoneCrOrALoneLf) {
  for (const auto& c : kCasi) EXPECT_EQ(righe_di(c.testo), c.righe) << c.nome;
}

TEST(RigheTesto, LineByNumberIsTheSplitLineAndEmptyOutside) {
  for (const auto& c : kCasi) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(riga_numero(c.testo, 0), "");
    for (size_t i = 0; i < c.righe.size(); ++i)
      EXPECT_EQ(riga_numero(c.testo, static_cast<int>(i) + 1), c.righe[i]) << i + 1;
    EXPECT_EQ(riga_numero(c.testo, static_cast<int>(c.righe.size()) + 1), "");
  }
}

// The field reader names the line of a field by the same count.
TEST(RigheTesto, TheFieldReaderCountsTheSameLines) {
  for (const auto& c : kCasi) {
    SCOPED_TRACE(c.nome);
    LettoreCampi campi(c.testo);
    while (!campi.fine()) {
      // Reading a field moves the reader on, and riga() then names the line that field came from.
      campi.testo();
      EXPECT_EQ(campi.riga_del_campo(), riga_numero(c.testo, campi.riga()));
      EXPECT_EQ(campi.riga_sorgente(campi.riga()), riga_numero(c.testo, campi.riga()));
    }
  }
}

}  // namespace
