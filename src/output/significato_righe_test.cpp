// What the rows of the station and settings file mean.

#include "output/significato_righe.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Pairs rows with indices to show which of the two decides: the same stazione is kVuota at 0 and
// kStazione at 2, and the same cartello is a signboard at 79 but settings at 86.
TEST(SignificatoRighe, ARowsRoleComesFromItsIndexAndItsNumbers) {
  VoceStazione vuota, cartello, stazione, solo_orario;
  cartello.testo = "CASE SPARSE";
  stazione.testo = "SAN MARCO";
  stazione.posizione_stazione = 9000;
  // A time alone, with no name and position 0, is enough to make a station.
  solo_orario.orario = 3600;
  const struct {
    const VoceStazione* riga;
    size_t indice;
    RuoloRiga ruolo;
  } casi[] = {
      {&stazione, 0, RuoloRiga::kVuota},  // row 0 is never used
      {&vuota, 1, RuoloRiga::kVuota},         {&cartello, 79, RuoloRiga::kCartello},
      {&stazione, 2, RuoloRiga::kStazione},   {&solo_orario, 80, RuoloRiga::kStazione},
      {&vuota, 81, RuoloRiga::kImpostazioni}, {&cartello, 86, RuoloRiga::kImpostazioni},
  };
  for (const auto& c : casi)
    EXPECT_EQ(ruolo_riga(*c.riga, c.indice), c.ruolo) << c.indice << " " << c.riga->testo;
  EXPECT_STREQ(nome_ruolo(RuoloRiga::kCartello), "cartello");
  EXPECT_STREQ(nome_ruolo(RuoloRiga::kImpostazioni), "impostazioni");
}

// The byte C8 must come back as the two UTF-8 bytes C3 88, and testo_membro must then escape the
// quotes and angle brackets but leave that letter as it is.
TEST(SignificatoRighe, MembersComeInFileOrderTypedTheTextInUtf8) {
  VoceStazione v;
  v.categoria = 12;
  v.testo = "SAN \"MARCO\" <\xC8>";  // a code-page letter
  v.valore_7 = -3;
  v.orario = 36000;
  const MembriRiga m = membri_riga(v);
  // Stops the test on a wrong size, as the cases below index up to 15.
  ASSERT_EQ(m.size(), 16u);
  const struct {
    size_t indice;
    const char* nome;
    ValoreMembro valore;
    const char* scritto;
  } casi[] = {
      {0, "categoria", {false, 12, ""}, "12"},
      {5, "testo", {true, 0, "SAN \"MARCO\" <\xC3\x88>"}, "\"SAN \\\"MARCO\\\" \\u003c\xC3\x88\\u003e\""},
      {6, "valore_7", {false, -3, ""}, "-3"},
      {7, "valore_8", {false, 0, ""}, "0"},
      {15, "orario", {false, 36000, ""}, "36000"},
  };
  for (const auto& c : casi) {
    EXPECT_STREQ(m[c.indice].nome, c.nome);
    EXPECT_TRUE(m[c.indice].valore == c.valore) << c.nome;
    EXPECT_EQ(testo_membro(m[c.indice].valore), c.scritto) << c.nome;
  }
}

TEST(SignificatoRighe, EverySettingIsAMemberOfItsRowOnce) {
  // An empty row will do, because the names do not depend on the values.
  const MembriRiga membri = membri_riga(VoceStazione());
  std::set<std::string> nomi_membri;
  for (const MembroRiga& m : membri) nomi_membri.insert(m.nome);
  std::set<std::pair<int, std::string>> visti;
  for (const Impostazione& i : impostazioni()) {
    EXPECT_GE(i.riga, 81);
    EXPECT_LE(i.riga, 86);
    EXPECT_EQ(nomi_membri.count(i.membro), 1u) << i.membro;
    // insert reports false for a pair seen before. A repeated pair would hide its second entry,
    // since nome_impostazione returns the first.
    EXPECT_TRUE(visti.insert({i.riga, i.membro}).second) << i.riga << " " << i.membro;
    EXPECT_STREQ(nome_impostazione(i.riga, i.membro), i.nome);
  }
  EXPECT_STREQ(nome_impostazione(84, "fine_area"), "lunghezza percorso");
  EXPECT_STREQ(nome_impostazione(86, "testo"), "numero_treno");
  // Null both for a settings row that leaves the member unused and for a row outside the settings.
  EXPECT_EQ(nome_impostazione(84, "testo"), nullptr);
  EXPECT_EQ(nome_impostazione(2, "inizio_area"), nullptr);
}

}  // namespace
