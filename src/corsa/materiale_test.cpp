/*
 * Checks the reader through its public functions: the default text read back, values replacing
 * defaults, the byte order mark, and the severity, line and column of notes. Most inputs are small
 * texts written in the test, and a fresh note vector is used where the number of notes matters.
 * The expected columns count characters from 1, as an editor would show them.
 */
#include "corsa/materiale.h"

#include <gtest/gtest.h>

namespace {

// Guards the agreement between writer and reader: a default that prints in a form the reader
// refuses, or lies outside its usual range, would leave a note here.
TEST(Materiale, IlTestoPredefinitoDaIPredefinitiSenzaNote) {
  std::vector<NotaMateriale> note;
  const Materiale letto = leggi_materiale(materiale_predefinito_testo(), &note);
  EXPECT_TRUE(note.empty()) << note[0].messaggio;
  const Materiale atteso = materiale_predefinito();
  EXPECT_EQ(letto.massa_locomotiva, atteso.massa_locomotiva);
  EXPECT_EQ(letto.lunghezza_vettura, atteso.lunghezza_vettura);
  EXPECT_EQ(letto.resistenza_c, atteso.resistenza_c);
  EXPECT_EQ(letto.sosta_minima, atteso.sosta_minima);
  ASSERT_EQ(letto.sforzo_trazione.size(), atteso.sforzo_trazione.size());
  // Point 3 is 120:166.7, a force with a decimal part, so it also shows that the fraction survives
  // writing and reading.
  EXPECT_EQ(letto.sforzo_trazione[3].forza_kn, atteso.sforzo_trazione[3].forza_kn);
  // Every key is explained in a comment line above it.
  EXPECT_NE(materiale_predefinito_testo().find("# massa della locomotiva"), std::string::npos);
}

TEST(Materiale, UnaChiaveDataSostituisceIlPredefinito) {
  std::vector<NotaMateriale> note;
  // One text covers a comment after a value, a CRLF ending and a curve that replaces the default
  // one.
  const Materiale m =
      leggi_materiale("# commento\nmassa_vettura = 45.5   # t\r\nsforzo_trazione = 0:300 100:150\n", &note);
  EXPECT_TRUE(note.empty());
  EXPECT_EQ(m.massa_vettura, 45.5);
  EXPECT_EQ(m.massa_locomotiva, materiale_predefinito().massa_locomotiva);
  // Halfway between 0:300 and 100:150, so 300 + 0.5 · (150 − 300) = 225. The speed 180 is past the
  // last point and keeps its 150.
  EXPECT_DOUBLE_EQ(m.forza_a(50), 225);
  EXPECT_DOUBLE_EQ(m.forza_a(0), 300);
  EXPECT_DOUBLE_EQ(m.forza_a(180), 150);
}

TEST(Materiale, UnBomSoloInTestaAllaPrimaRigaVieneIgnorato) {
  std::vector<NotaMateriale> note;
  const Materiale m = leggi_materiale("\xEF\xBB\xBFmassa_vettura = 45.5\r\n", &note);
  EXPECT_TRUE(note.empty());
  EXPECT_EQ(m.massa_vettura, 45.5);
  leggi_materiale("# prima riga\n\xEF\xBB\xBFmassa_vettura = 45.5\n", &note);
  ASSERT_EQ(note.size(), 1u);
  EXPECT_EQ(note[0].riga, 2);
}

struct CasoNota {
  const char* testo;
  bool errore;
  int colonna;
  const char* parte_del_messaggio;
};

// Each case must give exactly one note, so a text with two problems does not fit this table.
TEST(Materiale, ProblemiConRigaEColonna) {
  const CasoNota casi[] = {
      {"massa_vettura = 45,5", true, 17, "punto decimale"},
      {"massa_vetture = 45", true, 1, "chiave sconosciuta"},
      {"  velocita_massima 200", true, 3, "manca \"=\""},
      {"massa_locomotiva = 0", true, 20, "deve stare oltre 0 t"},
      {"coefficiente_inerzia = 0.9", true, 24, "tra 1 e 2"},
      {"sforzo_trazione = 0:250 80:250 60:200", true, 32, "non è una funzione della velocità"},
      {"sforzo_trazione = 0:250 80", true, 25, "velocità:forza"},
      {"sforzo_trazione = 0:-5", true, 19, "negativo"},
      {"sforzo_trazione =", true, 18, "non ha punti"},
      {"massa_locomotiva = 300", false, 20, "da 40 t a 140 t"},
      {"decelerazione_frenatura = 1.5", false, 27, "m/s²"},
  };
  for (const CasoNota& caso : casi) {
    std::vector<NotaMateriale> note;
    leggi_materiale(std::string("# prima riga\n") + caso.testo + "\n", &note);
    ASSERT_EQ(note.size(), 1u) << caso.testo;
    EXPECT_EQ(note[0].errore, caso.errore) << caso.testo;
    EXPECT_EQ(note[0].riga, 2) << caso.testo;
    EXPECT_EQ(note[0].colonna, caso.colonna) << caso.testo;
    EXPECT_NE(note[0].messaggio.find(caso.parte_del_messaggio), std::string::npos)
        << caso.testo << ": " << note[0].messaggio;
    EXPECT_EQ(note[0].testo_riga, caso.testo);
  }
}

TEST(Materiale, UnaRigaCheNonEUtf8ELeColonneInCaratteri) {
  std::vector<NotaMateriale> note;
  leggi_materiale("massa_vettura = \xff\xfe\n# m/s² e più\nsosta_minima = 30 40\n", &note);
  ASSERT_EQ(note.size(), 2u);
  EXPECT_EQ(note[0].riga, 1);
  EXPECT_NE(note[0].messaggio.find("UTF-8"), std::string::npos);
  EXPECT_EQ(note[0].testo_riga, "");
  EXPECT_EQ(note[0].colonna, 0);
  EXPECT_EQ(note[1].riga, 3);
  EXPECT_EQ(note[1].colonna, 16);
  std::vector<NotaMateriale> accentate;
  leggi_materiale("# più\nsosta_minima = è\n", &accentate);
  ASSERT_EQ(accentate.size(), 1u);
  EXPECT_EQ(accentate[0].colonna, 16);
  std::vector<NotaMateriale> dopo;
  leggi_materiale("velocità = 3\n", &dopo);
  ASSERT_EQ(dopo.size(), 1u);
  EXPECT_NE(dopo[0].messaggio.find("velocità"), std::string::npos);
}

// The repetition is reported at the second line, not at the first.
TEST(Materiale, UnaChiaveRipetuta) {
  std::vector<NotaMateriale> note;
  leggi_materiale("sosta_minima = 30\nsosta_minima = 40\n", &note);
  ASSERT_EQ(note.size(), 1u);
  EXPECT_TRUE(note[0].errore);
  EXPECT_EQ(note[0].riga, 2);
}

}  // namespace
