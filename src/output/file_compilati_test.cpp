/*
 * Checks the bytes that the encoders produce, first record by record on hand-filled models, then
 * in the files that a whole compile or a direct call of scrivi_file_compilati leaves on disk.
 * Expected bytes are spelled in hexadecimal through byte(), so a swapped field or a changed width
 * fails here even when encoder and decoder still agree with each other. The disk tests work in a
 * temporary folder and read the files back by name.
 */
#include "output/file_compilati.h"
#include "output/formato_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/identita.h"
#include "testing/fixture.h"
#include "util/coding.h"

using testing_support::CartellaTemporanea;
using testing_support::Compilazione;
using testing_support::linea_minima;
using testing_support::treno_minimo;

namespace {

/// |hex| pairs of hexadecimal digits, blanks ignored, as bytes.
std::string byte(const std::string& hex) {
  // Blanks are dropped first, so the grouping of digits in a test is free; a digit left without
  // its pair at the end is ignored.
  std::string out;
  std::string cifre;
  for (char c : hex)
    if (c != ' ') cifre += c;
  for (size_t i = 0; i + 1 < cifre.size(); i += 2)
    out += static_cast<char>(std::stoi(cifre.substr(i, 2), nullptr, 16));
  return out;
}

TEST(FileCompilati, ACellIsFifteenBytesInFieldOrder) {
  Celle celle;
  // The argument is the last index: crea(2) makes cells 0, 1 and 2, hence 45 bytes, and the
  // untouched neighbours must stay zero.
  celle.crea(2);
  Cella& c = celle.at(1);
  c.evento = 6;
  c.dato1 = 5121;
  c.dato2 = -2;
  c.dato3 = 0x1234;
  c.dato4 = -32768;
  c.dato5 = 200;
  c.dato6 = 81;
  c.galleria = 2;
  c.velocita = 20;
  c.pendenza = 97;
  c.aderenza = 255;
  const std::string bytes = serializza_celle(celle);
  ASSERT_EQ(bytes.size(), 45u);
  EXPECT_EQ(bytes.substr(0, 15), std::string(15, '\0'));
  // Numbers are stored low byte first: 5121 is 0x1401 and appears as 01 14, and -2 appears as fe
  // ff.
  EXPECT_EQ(bytes.substr(15, 15), byte("06 0114 feff 3412 0080 c8 51 02 14 61 ff"));
  EXPECT_EQ(bytes.substr(30, 15), std::string(15, '\0'));
}

TEST(FileCompilati, ATableRowIs34BytesAndItsText) {
  TabellaStazioni tabella;
  VoceStazione& r = tabella[1];
  r.categoria = 8;
  r.inizio_area = -600;
  r.fine_area = 600;
  r.posizione_stazione = 0;
  r.valore_4 = 1;
  r.testo = "A\xE0";
  r.valore_7 = 4;
  r.valore_8 = 1;
  r.valore_10 = 2;
  r.valore_11 = 3;
  r.valore_12 = -1;
  r.valore_9 = 0;
  r.valore_13 = 230;
  r.prolunga_fine = 1;
  r.valore_5 = 7;
  r.orario = 55200;  // 15:20:00
  tabella[86].testo = "871";
  const std::string bytes = serializza_tabella(tabella);
  // Only rows 1 and 86 have a text, of 2 and 3 bytes; every other row is 34 bytes.
  ASSERT_EQ(bytes.size(), 87u * 34 + 2 + 3);
  EXPECT_EQ(bytes.substr(0, 34), std::string(34, '\0'));
  EXPECT_EQ(bytes.substr(34, 36), byte("08 a8fdffff 58020000 00000000 01 0200 41e0"
                                       "0400 0100 0200 0300 ffff 00 e6 01 07 a0d70000"));
  // Row 86 is the last record: 34 bytes and its text.
  EXPECT_EQ(bytes.substr(bytes.size() - 37),
            byte("00 00000000 00000000 00000000 00 0300") + "871" + std::string(18, '\0'));
  TabellaStazioni righe = decodifica_stazioni(bytes);
  EXPECT_EQ(righe[1].testo, "A\xE0");
  EXPECT_EQ(righe[1].orario, 55200);
  EXPECT_EQ(righe[86].testo, "871");
}

TEST(FileCompilati, ATextLongerThanItsLengthFieldIsNotWritten) {
  TabellaStazioni tabella;
  // 32767 is the largest length that the signed 16-bit field can give back to the decoder, so one
  // character more must throw.
  tabella[80].testo = std::string(32767, 'x');
  EXPECT_EQ(serializza_tabella(tabella).size(), 87u * 34 + 32767);
  tabella[80].testo += 'x';
  EXPECT_THROW(serializza_tabella(tabella), TestoTroppoLungo);
}

TEST(FileCompilati, TheGeometryHoldsTaggedValuesXThenY) {
  Profilo profilo;
  // Metres 0 to 2 are made. The second argument picks x (0) or y (1), and all x values come before
  // the first y value. An integer takes 4 bytes with its tag, a real 10.
  profilo.crea(2);
  profilo.poni_intero(0, 0, 0);
  profilo.poni_intero(1, 0, -1);
  profilo.poni_reale(2, 0, 0.5);
  profilo.poni_intero(0, 1, 0);
  profilo.poni_intero(1, 1, 1);
  profilo.poni_reale(2, 1, -1.25);
  EXPECT_EQ(serializza_profilo(profilo), byte("0200 0000  0200 ffff  0500 000000000000e03f"
                                              "0200 0000  0200 0100  0500 000000000000f4bf"));
  Profilo vuoto;
  // Two metres with nothing set give four empty entries, each just a 2-byte tag of 0.
  vuoto.crea(1);
  EXPECT_EQ(serializza_profilo(vuoto), std::string(8, '\0'));
}

TEST(FileCompilati, TheCompileWritesTheThreeLayouts) {
  Compilazione c;
  c.descrizioni(linea_minima(1000, {"cartello_indicatore,  5000,  (A)"}), treno_minimo());
  Esito esito = c.compila();
  ASSERT_EQ(esito.tipo, Esito::kScritto) << esito.messaggio;
  ASSERT_EQ(c.s.codice_errore, 0);

  // Track cells: 15 x (N + 1) bytes, 5121 and codice_gara_og in cell 1.
  const std::string dat = c.leggi("Prova_1.dat");
  // A 1000 m route has 1000 / 50 + 140 + 1 = 161 cells. Cell 1 starts at byte 15 with its event,
  // so dato1 is at byte 16 and dato2 at byte 18.
  ASSERT_EQ(dat.size(), 15u * 161);
  EXPECT_EQ(dat.substr(16, 2), byte("01 14"));
  EXPECT_EQ(DecodeFixed16(&dat[18]), 2636);             // "1provatracciatoferroviari"
  EXPECT_EQ(dat.substr(15 * 101, 3), byte("0e 5000"));  // the signboard, row 80

  // Station file: 87 rows, the identity in rows 85 and 86, the stamps.
  const std::string sim = c.leggi("Prova_1.sim");
  // The last three terms are the lengths of the texts "(A)", "Prova" and "1".
  EXPECT_EQ(sim.size(), 87u * 34 + 3 + 5 + 1);
  EXPECT_EQ(sim.substr(0, 34), std::string(34, '\0'));
  TabellaStazioni righe = decodifica_stazioni(sim);
  EXPECT_EQ(righe[80].testo, "(A)");
  EXPECT_EQ(righe[84].fine_area, 1000);
  EXPECT_EQ(righe[85].testo, "Prova");
  EXPECT_EQ(righe[85].valore_7, 610);
  EXPECT_EQ(righe[85].orario, 34884);
  EXPECT_EQ(righe[86].testo, "1");
  for (int r = 1; r < 80; ++r) EXPECT_EQ(righe[r].testo, "") << r;

  // Geometry: every metre filled, 20 x L + 139964 bytes.
  EXPECT_EQ(c.leggi("Prova_linea.dat").size(), 20u * 1000 + 139964);
}

TEST(FileCompilati, ReplaceLongerFilesAndKeepTheGeometryWithoutProfile) {
  for (int32_t j : {0, 1}) {
    CartellaTemporanea cartella;
    RealDisk disco;
    Scenario s("Prova", "1", cartella.path(), &disco);
    s.j = j;
    s.celle.crea(140);
    if (j != 0) s.profilo.crea(7000);
    // One mebibyte is longer than any file written below, so the exact comparisons would show an
    // old tail left behind.
    const std::string prima(1 << 20, 'z');
    for (const char* nome : {"Prova_1.dat", "Prova_1.sim", "Prova_linea.dat"})
      disco.Create(cartella.file(nome), prima);

    // No geometry writer is passed, so with j = 1 the geometry comes from s.profilo: 7001 metres,
    // two empty entries each, 28004 bytes. With j = 0 the earlier geometry file must survive
    // untouched.
    scrivi_file_compilati(s);
    EXPECT_EQ(disco.Read(cartella.file("Prova_1.dat")), std::string(15 * 141, '\0')) << j;
    EXPECT_EQ(disco.Read(cartella.file("Prova_1.sim")).size(), 87u * 34) << j;
    const std::string geometria = disco.Read(cartella.file("Prova_linea.dat"));
    if (j == 0) {
      EXPECT_EQ(geometria, prima);
    } else {
      EXPECT_EQ(geometria, std::string(2 * 7001 * 2, '\0'));
    }
  }
}

}  // namespace
