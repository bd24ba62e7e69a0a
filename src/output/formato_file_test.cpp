/*
 * Runs the decoders over files from a real compile and compares the result with the model that
 * compile left in memory, then with fixed values that do not depend on the model. The refusal test
 * damages those same files, or builds small ones, and looks for a part of the message each decoder
 * throws. The last test covers the choice of decoder kind from a file name.
 */
#include "output/formato_file.h"

#include <gtest/gtest.h>

#include "testing/caso_di_prova.h"
#include "testing/fixture.h"

using testing_support::Compilazione;
using testing_support::linea_minima;
using testing_support::treno_minimo;

namespace {

void compila_caso(Compilazione& c) { testing_support::compila_caso_di_prova(c); }

// Compares field by field with EXPECT, so one run reports every field that differs; the index
// serves only to name the cell. A field added to Cella needs a line here, or its loss would go
// unnoticed.
void atteso_uguale(const Cella& a, const Cella& b, size_t i) {
  EXPECT_EQ(a.evento, b.evento) << "cell " << i;
  EXPECT_EQ(a.dato1, b.dato1) << "cell " << i;
  EXPECT_EQ(a.dato2, b.dato2) << "cell " << i;
  EXPECT_EQ(a.dato3, b.dato3) << "cell " << i;
  EXPECT_EQ(a.dato4, b.dato4) << "cell " << i;
  EXPECT_EQ(a.dato5, b.dato5) << "cell " << i;
  EXPECT_EQ(a.dato6, b.dato6) << "cell " << i;
  EXPECT_EQ(a.galleria, b.galleria) << "cell " << i;
  EXPECT_EQ(a.velocita, b.velocita) << "cell " << i;
  EXPECT_EQ(a.pendenza, b.pendenza) << "cell " << i;
  EXPECT_EQ(a.aderenza, b.aderenza) << "cell " << i;
}

// The same for a row of the table, in the order in which the fields are stored.
void atteso_uguale(const VoceStazione& a, const VoceStazione& b, size_t r) {
  EXPECT_EQ(a.categoria, b.categoria) << "row " << r;
  EXPECT_EQ(a.inizio_area, b.inizio_area) << "row " << r;
  EXPECT_EQ(a.fine_area, b.fine_area) << "row " << r;
  EXPECT_EQ(a.posizione_stazione, b.posizione_stazione) << "row " << r;
  EXPECT_EQ(a.valore_4, b.valore_4) << "row " << r;
  EXPECT_EQ(a.testo, b.testo) << "row " << r;
  EXPECT_EQ(a.valore_7, b.valore_7) << "row " << r;
  EXPECT_EQ(a.valore_8, b.valore_8) << "row " << r;
  EXPECT_EQ(a.valore_10, b.valore_10) << "row " << r;
  EXPECT_EQ(a.valore_11, b.valore_11) << "row " << r;
  EXPECT_EQ(a.valore_12, b.valore_12) << "row " << r;
  EXPECT_EQ(a.valore_9, b.valore_9) << "row " << r;
  EXPECT_EQ(a.valore_13, b.valore_13) << "row " << r;
  EXPECT_EQ(a.prolunga_fine, b.prolunga_fine) << "row " << r;
  EXPECT_EQ(a.valore_5, b.valore_5) << "row " << r;
  EXPECT_EQ(a.orario, b.orario) << "row " << r;
}

// Returns an empty string when the bytes are accepted, which then fails the search for the
// expected words. An exception of another type is not caught and fails the test.
std::string messaggio_rifiuto(void (*decodifica)(const std::string&), const std::string& bytes) {
  try {
    decodifica(bytes);
  } catch (const FileRifiutato& e) {
    return e.what();
  }
  return "";
}

}  // namespace

TEST(Decoders, TheCellFileReadsBackAsTheModel) {
  Compilazione c;
  compila_caso(c);
  const std::vector<Cella> celle = decodifica_celle(c.leggi("Prova_1.dat"));
  // Asserted, not just expected, because the loop indexes both vectors up to this size.
  ASSERT_EQ(celle.size(), c.s.celle.tutte().size());
  for (size_t i = 0; i < celle.size(); ++i) atteso_uguale(celle[i], c.s.celle.tutte()[i], i);
  // Pinned independently of the model: the signal at 1800 m and the stamps.
  EXPECT_EQ(celle[37].evento, kSegnale);
  // Cell 37 belongs to 1800 m because cells are 50 m long and shifted by one: 1800 / 50 + 1.
  EXPECT_EQ(celle[37].dato1, 43);
  EXPECT_EQ(celle[37].dato4, 8);
  EXPECT_EQ(celle[1].dato1, 5121);
  EXPECT_EQ(celle[60].evento, kPuntoCodice);
  EXPECT_EQ(celle[60].dato1, 270);
  EXPECT_EQ(celle[120].galleria, 1);
  EXPECT_EQ(celle[100].pendenza, 104);
}

TEST(Decoders, TheStationFileReadsBackAsTheTable) {
  Compilazione c;
  compila_caso(c);
  const TabellaStazioni tabella = decodifica_stazioni(c.leggi("Prova_1.sim"));
  for (size_t r = 0; r < tabella.size(); ++r) atteso_uguale(tabella[r], c.s.tabella_stazioni[r], r);
  // The last letter is a single byte above 0x7F, which has to pass through encoder and decoder
  // unchanged.
  EXPECT_EQ(tabella[2].testo, "COLLE\xC8");
  EXPECT_EQ(tabella[80].testo, "( 1 )(P R)");
  EXPECT_EQ(tabella[kRigaTreno].fine_area, 20000);
  EXPECT_EQ(tabella[kRigaScenario].valore_7, 610);
  EXPECT_EQ(tabella[kRigaRipetizione].testo, "1");
}

TEST(Decoders, TheGeometryFileReadsBackAsTheProfile) {
  Compilazione c;
  compila_caso(c);
  const Geometria g = decodifica_geometria(c.leggi("Prova_linea.dat"));
  // The route is 20000 m long and the profile goes 7000 m further.
  ASSERT_EQ(g.ultimo_metro(), 27000);
  ASSERT_EQ(c.s.profilo.ultimo_metro(), 27000);
  // ASSERT stops at the first metre that differs instead of reporting up to 27001 of them. Reals
  // are compared exactly, since their 8 bytes are stored without rounding.
  for (int32_t m = 0; m <= g.ultimo_metro(); ++m) {
    ASSERT_EQ(g.x[m].tipo, c.s.profilo.tipo(m, 0)) << m;
    ASSERT_EQ(g.y[m].tipo, c.s.profilo.tipo(m, 1)) << m;
    ASSERT_EQ(g.x[m].valore, c.s.profilo.valore(m, 0)) << m;
    ASSERT_EQ(g.y[m].valore, c.s.profilo.valore(m, 1)) << m;
  }
  EXPECT_EQ(g.x[1].tipo, 2);
  EXPECT_EQ(g.y[1].valore, 1);
  EXPECT_EQ(g.x[2001].valore, 0.0004);  // the first metre of the curve turns
  // The last metre of the profile is left empty, so its entry is a bare tag.
  EXPECT_EQ(g.x[27000].tipo, 0);
}

TEST(Decoders, FilesThatDoNotFitTheirLayoutAreRefused) {
  Compilazione c;
  compila_caso(c);
  const std::string celle = c.leggi("Prova_1.dat");
  const std::string stazioni = c.leggi("Prova_1.sim");
  const std::string geometria = c.leggi("Prova_linea.dat");
  // The first real entry, x of metre 2, has its value at bytes 10 to 17;
  // the next at bytes 20 to 27.
  std::string enorme = geometria, nan = geometria;
  // Reals are stored low byte first, so bytes 16 and 17 hold the sign, the exponent and the top of
  // the fraction. 0x7FEF is the largest exponent that is still finite, so the value reaches the
  // distance check and not the one for finite numbers.
  enorme[16] = '\xEF', enorme[17] = '\x7F';  // two bytes of the exponent: about 1.7e308
  // The length 8 is given explicitly, as the literal starts with zero bytes and would otherwise
  // become an empty string. The result, 0x7FF8 followed by zeros, is a NaN.
  nan.replace(20, 8, std::string("\0\0\0\0\0\0\xF8\x7F", 8));
  // Decoded, changed and encoded again: serializza_tabella does not check the route length, so it
  // can produce the file that the decoder must refuse.
  TabellaStazioni lunga = decodifica_stazioni(stazioni);
  lunga[kRigaTreno].fine_area = kLunghezzaMassima + 1;
  // These wrappers drop the results and give the three decoders one signature; as they capture
  // nothing, they convert to the plain function pointer of the table.
  auto dc = [](const std::string& b) { decodifica_celle(b); };
  auto ds = [](const std::string& b) { decodifica_stazioni(b); };
  auto dg = [](const std::string& b) { decodifica_geometria(b); };
  // The numbers follow from the layouts. The cell file has 541 cells, 8115 bytes, so one byte less
  // gives 8114. Row 0 has no text, so row 1 starts at 34 and its text 16 bytes later, at 50. In
  // the hand-made row the length field is at byte 14, after 1 + 12 + 1 bytes. The profile has
  // 27001 metres, thus 54002 entries, and one empty entry more makes 54003.
  struct {
    const char* nome;
    void (*decodifica)(const std::string&);
    std::string bytes;
    // Must not be empty, because an empty text is found in any message, even when nothing was
    // refused.
    const char* messaggio;  // a part of the refusal
  } casi[] = {
      {"cells cut inside a record", dc, celle.substr(0, celle.size() - 1),
       "8114 byte non formano un file delle celle"},
      {"cells, one byte more", dc, celle + "x", "541 celle e 1 byte in eccesso"},
      {"too few cells", dc, celle.substr(0, 140 * 15), "140 celle non formano un file delle celle"},
      {"no cells", dc, "", "0 celle"},
      {"stations cut inside the last row", ds, stazioni.substr(0, stazioni.size() - 1), "riga 86 troncata"},
      // Row 1 begins at byte 34 and its text, PRATOROSSO, at byte 50.
      {"stations cut inside a text", ds, stazioni.substr(0, 55),
       "riga 1 troncata: servono 10 byte dal byte 50, ma il file finisce dopo 55 byte"},
      {"stations with a byte more", ds, stazioni + "x", "1 byte in eccesso"},
      {"stations with a negative text length", ds,
       std::string(13, '\0') + std::string("\0\xFF\xFF", 3) + std::string(40, '\0'),
       "riga 0: lunghezza del testo -1 al byte 14, negativa"},
      {"geometry cut inside a value", dg, geometria.substr(0, geometria.size() - 3), "troncata"},
      {"geometry with an odd number of entries", dg, geometria + std::string(2, '\0'), "54003 voci"},
      {"geometry with an unknown type", dg, std::string("\x07\x00", 2) + geometria,
       "voce 0 al byte 0 ha il codice di tipo 7"},
      {"geometry with a huge finite value", dg, enorme, "voce 2 al byte 10 vale 1.7"},
      {"geometry with a value not a number", dg, nan, "voce 3 al byte 20 vale nan, non un numero finito"},
      {"stations with a route length beyond the longest", ds, serializza_tabella(lunga),
       "riga 84: lunghezza del percorso 1000001 m al byte"},
      {"geometry too short", dg, std::string(4 * 7000, '\0'), "7000 metri"},
      // One empty entry more than the profile of the longest route holds.
      {"geometry too long", dg, std::string(2 * (2 * kMetriMassimi + 1), '\0'),
       "oltre 2014002 voci: oltre il profilo di un percorso di 1000000 m"},
  };
  for (const auto& caso : casi) {
    const std::string messaggio = messaggio_rifiuto(caso.decodifica, caso.bytes);
    EXPECT_NE(messaggio.find(caso.messaggio), std::string::npos) << caso.nome << ": \"" << messaggio << "\"";
  }
}

TEST(Decoders, TheKindComesFromTheName) {
  // The end of the name decides: a folder in front does no harm, while a further suffix after
  // ".dat" makes the name unknown.
  struct {
    const char* nome;
    bool trovato;
    TipoFile tipo;
  } casi[] = {
      {"Borgoalto_Valsecca_linea.dat", true, TipoFile::kGeometria},
      {"dir/Borgoalto_Valsecca_871.dat", true, TipoFile::kCelle},
      {"Borgoalto_Valsecca_871.sim", true, TipoFile::kStazioni},
      {"Borgoalto_Valsecca_871.txt", false, TipoFile::kCelle},
      {"linea.dat.bak", false, TipoFile::kCelle},
  };
  for (const auto& caso : casi) {
    TipoFile tipo = TipoFile::kCelle;
    EXPECT_EQ(tipo_da_nome(caso.nome, &tipo), caso.trovato) << caso.nome;
    // The kind is compared only for a recognised name; in the other rows the tipo column is a
    // placeholder.
    if (caso.trovato) {
      EXPECT_EQ(tipo, caso.tipo) << caso.nome;
    }
  }
}
