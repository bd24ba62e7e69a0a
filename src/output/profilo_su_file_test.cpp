// The profile written into its file while it is computed, against the same
// metres kept in memory and serialised whole.

#include "output/profilo_su_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "output/formato_file.h"
#include "testing/memory_disk.h"
#include "util/coding.h"

namespace {

constexpr char kPath[] = "/cartella/Prova_linea.dat";

/// What one compile does to the profile: it is created (once or more, for
/// each route length record), started (metres 0 and 1), and its metres from 2
/// on are computed in runs of the given lengths.
struct Corsa {
  std::vector<int32_t> ultimi;  // each creation's last metre
  bool avviato = false;
  std::vector<int32_t> pezzi;  // runs of metres after the start
};

/// A value that tells every metre and component apart.
double valore(int32_t metre, int component) { return component == 0 ? metre * 0.5 + 0.125 : -metre * 1.25; }

void metri(UscitaProfilo& u, int32_t da, int32_t a) {
  for (int32_t m = da; m <= a;) {
    const UscitaProfilo::Spazio spazio = u.spazio(m);
    ASSERT_GT(spazio.metri, 0);
    ASSERT_LE(spazio.metri, u.ultimo_metro() - m + 1) << "room beyond the last metre";
    const int32_t n = std::min(spazio.metri, a - m + 1);
    for (int32_t i = 0; i < n; ++i) {
      EncodeDouble(EncodeFixed16(spazio.x + i * UscitaProfilo::kVoceReale, kReale64), valore(m + i, 0));
      EncodeDouble(EncodeFixed16(spazio.y + i * UscitaProfilo::kVoceReale, kReale64), valore(m + i, 1));
    }
    u.scritti(n);
    m += n;
  }
}

void esegui(UscitaProfilo& u, const Corsa& corsa) {
  for (int32_t ultimo : corsa.ultimi) u.crea(ultimo);
  if (!corsa.avviato) return;
  u.poni_interi(0, 0, 0);
  u.poni_interi(1, 0, 1);
  int32_t m = 2;
  for (int32_t pezzo : corsa.pezzi) {
    metri(u, m, m + pezzo - 1);
    m += pezzo;
  }
}

struct Caso {
  const char* nome;
  Corsa corsa;
};

void PrintTo(const Caso& caso, std::ostream* os) { *os << caso.nome; }

class ProfiloSuFileTest : public testing::TestWithParam<Caso> {};

TEST_P(ProfiloSuFileTest, TheFileHoldsTheBytesOfTheProfileKeptWhole) {
  const Corsa& corsa = GetParam().corsa;
  Profilo memoria;
  esegui(memoria, corsa);
  MemoryDisk disco;
  ProfiloSuFile file(disco, kPath);
  esegui(file, corsa);
  EXPECT_EQ(file.ultimo_metro(), memoria.ultimo_metro());
  FileSet insieme(disco);
  insieme.Add(file.chiudi());
  insieme.Commit();
  const std::string atteso = serializza_profilo(memoria);
  const std::string& scritto = disco.files.at(kPath);
  ASSERT_EQ(scritto.size(), atteso.size());
  // The first byte that differs, rather than two files of megabytes.
  const auto diversi = std::mismatch(scritto.begin(), scritto.end(), atteso.begin());
  EXPECT_TRUE(diversi.first == scritto.end()) << "byte " << (diversi.first - scritto.begin());
  EXPECT_EQ(disco.files.size(), 1u);
}

// 7000 is the last metre of the shortest route; a buffer holds 6553 metres of
// 64-bit values, so the longer runs cross buffers.
INSTANTIATE_TEST_SUITE_P(
    Casi, ProfiloSuFileTest,
    testing::Values(Caso{"Complete", {{7000}, true, {6997}}},
                    Caso{"CompleteInRunsAcrossBuffers", {{30000}, true, {1, 6550, 3, 6553, 1, 10000, 6889}}},
                    Caso{"CompleteOfTheLongestRoute", {{1007000}, true, {1006997}}},
                    // A reader stopped in the general section: created, never started.
                    Caso{"NeverStarted", {{7000}, false, {}}}, Caso{"StartedOnly", {{7000}, true, {}}},
                    Caso{"StoppedAfterSomeCurves", {{30000}, true, {999, 300, 1, 12000}}},
                    Caso{"StoppedAtMetre1000000", {{1007000}, true, {999999}}},
                    // A curve computed the last metre but one, or both last metres.
                    Caso{"UpToTheLastMetreButOne", {{7000}, true, {6998}}},
                    Caso{"UpToTheLastMetre", {{7000}, true, {6999}}},
                    Caso{"UpToTheLastMetreInRunsAcrossBuffers", {{20000}, true, {6553, 6553, 6553, 340}}},
                    // A second route length record makes the profile anew, longer or
                    // shorter.
                    Caso{"CreatedTwiceLonger", {{7000, 30000}, true, {29997}}},
                    Caso{"CreatedTwiceShorter", {{30000, 7000}, true, {100}}},
                    Caso{"NeverCreated", {{}, false, {}}}),
    [](const testing::TestParamInfo<Caso>& info) { return std::string(info.param.nome); });

// The profile is made anew after bytes had reached the file.
TEST(ProfiloSuFile, ASecondCreationDropsWhatTheFirstWrote) {
  MemoryDisk disco;
  ProfiloSuFile file(disco, kPath);
  esegui(file, {{30000}, true, {20000}});
  esegui(file, {{7000}, true, {50}});
  Profilo memoria;
  esegui(memoria, {{7000}, true, {50}});
  FileSet insieme(disco);
  insieme.Add(file.chiudi());
  insieme.Commit();
  EXPECT_TRUE(disco.files.at(kPath) == serializza_profilo(memoria));
}

struct CasoGuasto {
  const char* nome;
  MemoryDisk::Operazione operazione;
  int volta;
  Corsa corsa;
  bool temporaneo_subito_tolto;  // gone already while the profile is computed
};

void PrintTo(const CasoGuasto& caso, std::ostream* os) { *os << caso.nome; }

class ProfiloSuFileGuastoTest : public testing::TestWithParam<CasoGuasto> {};

// A failure while the profile is computed takes the temporary file away and
// comes out when the file is closed; one while it is closed comes out at
// once. Either way nothing remains of the file, and the computation itself
// goes on to its end.
TEST_P(ProfiloSuFileGuastoTest, TheFailureComesOutWhenTheFileIsClosed) {
  const CasoGuasto& caso = GetParam();
  MemoryDisk disco;
  disco.guasti = {{caso.operazione, kPath, caso.volta}};
  {
    ProfiloSuFile file(disco, kPath);
    esegui(file, caso.corsa);
    if (caso.temporaneo_subito_tolto) {
      EXPECT_TRUE(disco.files.empty());
    }
    try {
      file.chiudi();
      ADD_FAILURE() << "no failure";
    } catch (const FileError& e) {
      EXPECT_EQ(e.path(), kPath);
      EXPECT_EQ(e.conservato(), kPrecedentiInvariati);
    }
  }
  EXPECT_TRUE(disco.files.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Casi, ProfiloSuFileGuastoTest,
    testing::Values(
        CasoGuasto{"Open", MemoryDisk::Operazione::kApri, 1, {{30000}, true, {29997}}, true},
        CasoGuasto{"FirstWrite", MemoryDisk::Operazione::kScrivi, 1, {{30000}, true, {29997}}, true},
        CasoGuasto{"ALaterWrite", MemoryDisk::Operazione::kScrivi, 3, {{30000}, true, {29997}}, true},
        // A profile that fits in the buffers is written when it is closed:
        // x, then y.
        CasoGuasto{"WhenClosed", MemoryDisk::Operazione::kScrivi, 2, {{3000}, true, {2997}}, false},
        // A stopped profile's y part moves: reading it back fails.
        CasoGuasto{"ReadingBack", MemoryDisk::Operazione::kRileggi, 1, {{30000}, true, {20000}}, false}),
    [](const testing::TestParamInfo<CasoGuasto>& info) { return std::string(info.param.nome); });

}  // namespace
