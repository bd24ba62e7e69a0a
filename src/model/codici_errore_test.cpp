/*
 * Checks the table of error codes as a whole: which codes it holds, the form and order of its
 * rows, and a sample of position flags and origins. The expected codes are written out by number,
 * so a code added to or dropped from the table must be changed here too.
 */
#include "model/codici_errore.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

namespace {

// The set drops duplicates, so comparing its size with the table's reveals a code that stands
// twice, which the comparison of the sets alone would miss.
TEST(CodiciErrore, EveryCodeInUseHasOneRow) {
  std::set<int32_t> codici;
  for (const InfoCodice& info : tabella_codici()) codici.insert(info.codice);
  EXPECT_EQ(codici, (std::set<int32_t>{1,  2,  3,  4,  5,  6,  7,  8,  9,  10,  11,  12,  13,   15,
                                       16, 17, 18, 19, 20, 21, 22, 24, 25, 101, 102, 103, 1250, 1251}));
  EXPECT_EQ(codici.size(), tabella_codici().size()) << "a code stands twice";
  EXPECT_EQ(info_codice(14), nullptr);
  EXPECT_EQ(info_codice(23), nullptr);
  EXPECT_EQ(info_codice(0), nullptr);
  ASSERT_NE(info_codice(kCartelloOccupato), nullptr);
  EXPECT_STREQ(info_codice(kCartelloOccupato)->nome, "cartello_occupato");
}

TEST(CodiciErrore, NamesAreStableIdentifiersAndMeaningsPlainText) {
  std::set<std::string> nomi;
  // Starting at 0 with a strict comparison also requires the first code to be positive.
  int32_t precedente = 0;
  for (const InfoCodice& info : tabella_codici()) {
    SCOPED_TRACE(info.codice);
    EXPECT_GT(info.codice, precedente) << "the table runs in increasing order";
    precedente = info.codice;
    const std::string nome = info.nome;
    EXPECT_TRUE(nomi.insert(nome).second) << nome;
    // The cast keeps a negative char away from std::islower, whose behaviour is undefined for it.
    // Digits and capitals are refused too.
    for (char c : nome) EXPECT_TRUE(std::islower(static_cast<unsigned char>(c)) || c == '_') << nome;
    const std::string significato = info.significato;
    EXPECT_FALSE(significato.empty());
    // Plain ASCII: the report reaches terminals and message boxes alike.
    for (char c : significato) EXPECT_LT(static_cast<unsigned char>(c), 0x80);
  }
}

TEST(CodiciErrore, PositionsAndOriginsFollowWhoRecordsTheCode) {
  struct {
    int32_t codice;
    bool con_posizione;
    OrigineCodice origine;
  } casi[] = {
      {kLunghezzaOltreIlLimite, false, OrigineCodice::kLinea},
      {kCartelloOccupato, true, OrigineCodice::kLinea},
      {kTroppeStazioni, false, OrigineCodice::kTreno},
      {kStazioniTroppoVicine, true, OrigineCodice::kTreno},
      {kFinestraSenzaCella, true, OrigineCodice::kPassoCodici},
      {kOltreLeCelle, true, OrigineCodice::kLetture},
      {kLetturaFallita, false, OrigineCodice::kLetture},
      {kFermataTroppoPresto, false, OrigineCodice::kTreno},
      {kTimbroOccupato, false, OrigineCodice::kCompilazione},
  };
  for (const auto& caso : casi) {
    const InfoCodice* info = info_codice(caso.codice);
    // ASSERT rather than EXPECT, since the lines below dereference the pointer.
    ASSERT_NE(info, nullptr) << caso.codice;
    EXPECT_EQ(info->con_posizione, caso.con_posizione) << caso.codice;
    EXPECT_EQ(info->origine, caso.origine) << caso.codice;
  }
}

}  // namespace
