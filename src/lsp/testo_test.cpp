/*
 * Checks the conversions between characters, UTF-16 units and bytes in both directions, and the
 * search for malformed UTF-8, on short texts whose offsets can be counted by hand.
 */
#include "lsp/testo.h"

#include <gtest/gtest.h>

namespace {

TEST(Testo, PosizioniInUtf16EInUtf8) {
  // "a", "à" (2 bytes, 1 unit), "€" (3 bytes, 1 unit), "𝄞" (4 bytes, 2 units), "b".
  const std::string riga =
      "aà€\xF0\x9D\x84\x9E"
      "b";
  struct Caso {
    int32_t indice, utf16, utf8;
  };
  // Index 4 is "b": 1+1+1+2 = 5 units and 1+2+3+4 = 10 bytes precede it. Index 5 is the line's
  // end.
  const Caso casi[] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 3}, {3, 3, 6}, {4, 5, 10}, {5, 6, 11}};
  for (const Caso& c : casi) {
    EXPECT_EQ(carattere_di(riga, c.indice, Codifica::kUtf16), c.utf16) << c.indice;
    EXPECT_EQ(carattere_di(riga, c.indice, Codifica::kUtf8), c.utf8) << c.indice;
    EXPECT_EQ(indice_di(riga, c.utf16, Codifica::kUtf16), c.indice) << c.indice;
    EXPECT_EQ(indice_di(riga, c.utf8, Codifica::kUtf8), c.indice) << c.indice;
  }
  const std::string testo = "prima\r\n" + riga + "\n";
  // The first line takes 7 bytes with its CR LF; unit 5 of the second is "b", 10 bytes in.
  EXPECT_EQ(byte_di(testo, {1, 5}, Codifica::kUtf16), 7u + 10u);
  EXPECT_EQ(byte_di(testo, {0, 99}, Codifica::kUtf16), 5u);  // past the line's end: before its CR
  // The final LF opens a third, empty line.
  EXPECT_EQ(righe_del_testo(testo).size(), 3u);
  EXPECT_EQ(righe_del_testo(testo)[0], "prima");
}

TEST(Testo, IlPrimoByteNonUtf8) {
  struct Caso {
    const char* testo;
    size_t atteso;
  };
  // The offset is that of the sequence's first byte, even when a later one is missing.
  const Caso casi[] = {
      {"tutto bene à", std::string::npos},
      {"ab\xE8"
       "c",
       2},                   // a Windows-1252 è
      {"ab\xC3", 2},         // cut short
      {"\xC0\xAF", 0},       // overlong
      {"x\xED\xA0\x80", 1},  // a surrogate
      {"ok\nok\n\xFF", 6},
  };
  for (const Caso& c : casi) EXPECT_EQ(primo_byte_non_utf8(c.testo), c.atteso) << c.testo;
  const Posizione p = posizione_di("ok\nàb\xFF", 6, Codifica::kUtf16);
  EXPECT_EQ(p.riga, 1);
  EXPECT_EQ(p.carattere, 2);
}

}  // namespace
