/*
 * Fixes the identity text and the two codes computed from it, using tables in which only the train
 * number and the scenario name are filled in. Known identities pin exact values, and pairs of
 * identities show which changes each code notices. The last tests cover the cut at 25 characters
 * and the largest possible results.
 */
#include "output/identita.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TabellaStazioni identita(const std::string& numero_treno, const std::string& nome_scenario) {
  TabellaStazioni tabella;
  tabella[kRigaRipetizione].testo = numero_treno;
  tabella[kRigaScenario].testo = nome_scenario;
  return tabella;
}

TEST(Identita, TheFillerIs26LowerCaseLetters) {
  ASSERT_EQ(std::strlen(kTestoRiempitivo), 26u);
  // Each character is checked as well as the length, since a capital or a blank in the filler
  // would alter the codes.
  for (const char* c = kTestoRiempitivo; *c != '\0'; ++c) EXPECT_TRUE(*c >= 'a' && *c <= 'z') << *c;
}

TEST(Identita, CodesOfKnownIdentities) {
  // The values are those stored in compiled files: a change of the filler
  // or of the rules changes every file written.
  struct {
    // For the first row, 3 + 18 characters leave room for 4 of the filler: "trac".
    const char* numero;
    const char* nome;
    const char* testo;
    int32_t og, st;
  } casi[] = {
      {"871", "Borgoalto_Valsecca", "871borgoalto_valseccatrac", 2484, 33832},
      {"1", "Prova", "1provatracciatoferroviari", 2636, 34884},
      {"", "", "tracciatoferroviariobinar", 2670, 34739},
  };
  for (const auto& caso : casi) {
    TabellaStazioni t = identita(caso.numero, caso.nome);
    EXPECT_EQ(testo_identita(t), caso.testo) << caso.nome;
    EXPECT_EQ(codice_gara_og(t), caso.og) << caso.nome;
    EXPECT_EQ(codice_gara_st(t), caso.st) << caso.nome;
  }
}

TEST(Identita, LetterCaseDoesNotCountButOrderDoes) {
  // Swapping "12" for "21" keeps the sum, but the weighted part changes from 1 x 49 + 2 x 50 = 149
  // to 1 x 50 + 2 x 49 = 148.
  struct {
    const char* nome;
    TabellaStazioni a, b;
    bool stesso_og, stesso_st;
  } casi[] = {
      {"capitals", identita("1", "PROVA"), identita("1", "prova"), true, true},
      {"capitals of the code page", identita("1", "\xC0\xC8\xD2"), identita("1", "\xE0\xE8\xF2"), true, true},
      {"the same characters in another order", identita("12", "ab"), identita("21", "ab"), true, false},
      {"the two texts are joined without separator", identita("1", "2ab"), identita("12", "ab"), true, true},
      {"train number first", identita("1", "a"), identita("a", "1"), true, false},
  };
  for (const auto& caso : casi) {
    EXPECT_EQ(codice_gara_og(caso.a) == codice_gara_og(caso.b), caso.stesso_og) << caso.nome;
    EXPECT_EQ(codice_gara_st(caso.a) == codice_gara_st(caso.b), caso.stesso_st) << caso.nome;
  }
}

TEST(Identita, OnlyTheFirst25CharactersCount) {
  // 3 + 22 characters: the filler plays no part, nor does anything after.
  TabellaStazioni corto = identita("871", "abcdefghijklmnopqrstuv");
  // The capitals begin at character 26, just past the cut.
  TabellaStazioni lungo = identita("871", "abcdefghijklmnopqrstuvWXYZ_altro");
  EXPECT_EQ(testo_identita(corto), "871abcdefghijklmnopqrstuv");
  EXPECT_EQ(codice_gara_og(corto), codice_gara_og(lungo));
  EXPECT_EQ(codice_gara_st(corto), codice_gara_st(lungo));
}

TEST(Identita, TheLargestCodesFitTheirStores) {
  // Bytes must count as 255, not as -1: 25 x 255 = 6375, and with weights adding up to 325, 325 x
  // 255 = 82875.
  TabellaStazioni t = identita("\xFF\xFF\xFF", std::string(30, '\xFF'));
  EXPECT_EQ(codice_gara_og(t), 6375);
  EXPECT_EQ(codice_gara_st(t), 82875);
  // This code is stored in a 16-bit field of cell 1; the weighted one exceeds that range and goes
  // into the 32-bit orario of row 85.
  EXPECT_LE(codice_gara_og(t), INT16_MAX);
}

}  // namespace
