/*
 * Tests the reading of compiled sets against an in-memory disk that logs each path asked of it.
 * metti_il_caso compiles a test case and puts its three files under "d"; a test then removes,
 * shortens, renames or swaps files before reading. The log shows the order of the reads and where
 * reading stopped, and the exceptions show which file was at fault.
 */
#include "output/set_compilato.h"

#include <gtest/gtest.h>

#include "platform/percorsi.h"
#include "testing/caso_di_prova.h"
#include "testing/fixture.h"
#include "testing/memory_disk.h"

namespace {

/// An in-memory disk that keeps the paths read from it, in order.
class DiscoCheRegistra : public MemoryDisk {
 public:
  // The path is noted before the read is tried, so a read that fails is in the list too.
  std::string Read(const std::string& path) override {
    letti.push_back(path);
    return MemoryDisk::Read(path);
  }
  std::vector<std::string> letti;
};

// Joins with the same function as the reader, so the expected paths match its own character for
// character.
std::string in_d(const std::string& nome) { return percorsi::unisci("d", nome); }

const std::string kTabella = in_d("Prova_1.sim"), kCelle = in_d("Prova_1.dat"),
                  kGeometria = in_d("Prova_linea.dat");

/// The compiled set of the test case, on a route of |lunghezza| m, under "d".
void metti_il_caso(DiscoCheRegistra& disco, int lunghezza = 20000) {
  // The files are compiled afresh at each call and replace those of the same names, so a test can
  // damage its copy without touching another's.
  testing_support::Compilazione c;
  testing_support::compila_caso_di_prova(c, testing_support::record_caso_di_prova(), lunghezza);
  for (const char* nome : {"Prova_1.sim", "Prova_1.dat", "Prova_linea.dat"})
    disco.files[in_d(nome)] = c.leggi(nome);
}

// The log is compared as a whole, which checks the order and also that no file is read twice. The
// two forms of insieme are checked here: the full path by default, the last part of it with true.
TEST(SetCompilato, ReadsTheThreeFilesOfTheIdentityInOrder) {
  DiscoCheRegistra disco;
  metti_il_caso(disco);
  const SetCompilato set = leggi_set_compilato(disco, "d", "Prova", "1");
  ASSERT_TRUE(set.tabella && set.celle && set.geometria);
  EXPECT_EQ(set.celle->size(), 541u);
  EXPECT_EQ(disco.letti, (std::vector<std::string>{kTabella, kCelle, kGeometria}));
  EXPECT_EQ(discordanza_insieme(set.insieme()), "");
  EXPECT_EQ(set.insieme().nome_celle, kCelle);
  EXPECT_EQ(set.insieme(true).nome_geometria, "Prova_linea.dat");
}

// The scenario name and the train number both choose the station and cell files, the scenario name
// alone the geometry file. Once the two files are renamed, "Prova" with "1" lacks its station file
// and "Altro" with "2" matches nothing.
TEST(SetCompilato, TheNamesComeFromTheIdentityAlone) {
  DiscoCheRegistra disco;
  metti_il_caso(disco);
  for (const char* parte : {"_1.sim", "_1.dat"}) {
    disco.files[in_d(std::string("Altro") + parte)] = disco.files[in_d(std::string("Prova") + parte)];
    disco.files.erase(in_d(std::string("Prova") + parte));
  }
  EXPECT_THROW(leggi_set_compilato(disco, "d", "Prova", "1"), FileError);
  EXPECT_THROW(leggi_set_compilato(disco, "d", "Altro", "2"), FileError);
  // The two failed attempts above left their paths in the log; without this the last comparison
  // would count them.
  disco.letti.clear();
  const SetCompilato set = leggi_set_compilato(disco, "d", "Altro", "1");
  EXPECT_TRUE(set.tabella && set.celle);
  EXPECT_FALSE(set.geometria);  // Altro_linea.dat is not there
  EXPECT_EQ(set.file_geometria, in_d("Altro_linea.dat"));
  EXPECT_EQ(disco.letti, (std::vector<std::string>{in_d("Altro_1.sim"), in_d("Altro_1.dat")}));
}

// A folder by the geometry's name counts as no geometry, unlike one in place of the station or
// cell file, which is a failure. In both cases the path is still filled in and the geometry is
// never read.
TEST(SetCompilato, WithoutAGeometryFileTheSetHasNone) {
  struct {
    const char* caso;
    bool cartella;  // a folder by the geometry's name, else nothing
  } casi[] = {{"nothing by the name", false}, {"a folder by the name", true}};
  for (const auto& caso : casi) {
    DiscoCheRegistra disco;
    metti_il_caso(disco);
    disco.files.erase(kGeometria);
    if (caso.cartella) disco.cartelle.insert(kGeometria);
    const SetCompilato set = leggi_set_compilato(disco, "d", "Prova", "1");
    EXPECT_FALSE(set.geometria) << caso.caso;
    EXPECT_EQ(set.insieme().geometria, nullptr) << caso.caso;
    EXPECT_EQ(set.file_geometria, kGeometria) << caso.caso;
    EXPECT_EQ(disco.letti, (std::vector<std::string>{kTabella, kCelle})) << caso.caso;
  }
}

TEST(SetCompilato, ARefusedFileIsToldWithItsKindPathAndSizeAndNothingAfterItIsRead) {
  struct {
    std::string percorso;
    TipoFile tipo;
    // How many reads are logged when the refusal comes: the refused file is itself read, so a bad
    // cell file gives 2, the station file and then itself.
    size_t letti;
  } casi[] = {{kTabella, TipoFile::kStazioni, 1},
              {kCelle, TipoFile::kCelle, 2},
              {kGeometria, TipoFile::kGeometria, 3}};
  for (const auto& caso : casi) {
    DiscoCheRegistra disco;
    metti_il_caso(disco);
    // The size is changed after compiling, so the other two files stay valid and the refusal can
    // only come from this one.
    disco.files[caso.percorso].resize(100);
    try {
      leggi_set_compilato(disco, "d", "Prova", "1");
      ADD_FAILURE() << caso.percorso << " of 100 bytes was taken";
    } catch (const FileCompilatoRifiutato& e) {
      EXPECT_EQ(e.tipo(), caso.tipo) << caso.percorso;
      EXPECT_EQ(e.percorso(), caso.percorso);
      EXPECT_EQ(e.byte(), 100u) << caso.percorso;
      EXPECT_NE(std::string(e.what()), "") << caso.percorso;
    }
    EXPECT_EQ(disco.letti.size(), caso.letti) << caso.percorso;
  }
}

TEST(SetCompilato, AFileThatCannotBeReadIsTheDisksFailureOnItsPath) {
  struct {
    std::string percorso;
    bool cartella;  // a folder in its place, else nothing
    // The reads expected before the failure. A missing file is in the list, because its read is
    // tried; a folder is not, because its kind is checked first. So a missing cell file gives two
    // paths, and a folder in its place only the station's.
    std::vector<std::string> letti;
  } casi[] = {
      {kTabella, false, {kTabella}},
      {kCelle, false, {kTabella, kCelle}},
      {kTabella, true, {}},  // a folder is never opened
      {kCelle, true, {kTabella}},
  };
  for (const auto& caso : casi) {
    DiscoCheRegistra disco;
    metti_il_caso(disco);
    // The file goes first in both cases, so that the name never stands for a file and a folder at
    // once.
    disco.files.erase(caso.percorso);
    if (caso.cartella) disco.cartelle.insert(caso.percorso);
    try {
      leggi_set_compilato(disco, "d", "Prova", "1");
      ADD_FAILURE() << caso.percorso << " was read from nothing";
    } catch (const FileError& e) {
      EXPECT_EQ(e.path(), caso.percorso);
      EXPECT_NE(std::string(e.what()).find(caso.percorso), std::string::npos) << e.what();
    }
    EXPECT_EQ(disco.letti, caso.letti) << caso.percorso << " " << caso.cartella;
  }
}

// The geometry comes from a route of 21000 m and the other files from one of 20000 m. Each decodes
// well by itself, so the reader returns the set, and only discordanza_insieme finds the mismatch.
TEST(SetCompilato, FilesOfTwoSetsAreReadAndTheirDisagreementIsTheCallersToAsk) {
  DiscoCheRegistra disco, altro;
  metti_il_caso(disco);
  metti_il_caso(altro, 21000);
  disco.files[kGeometria] = altro.files[kGeometria];
  const SetCompilato set = leggi_set_compilato(disco, "d", "Prova", "1");
  ASSERT_TRUE(set.geometria.has_value());
  const std::string discordanza = discordanza_insieme(set.insieme(true));
  // A find from the end limited to position 0 tests only the beginning of the message, so the
  // words after it may vary.
  EXPECT_EQ(discordanza.rfind("Prova_linea.dat e Prova_1.sim non sono dello stesso risultato", 0), 0u)
      << discordanza;
}

}  // namespace

namespace {

// The cells are loaded first, so the later failures have something to spoil: one is a refusal by
// the same decoder, the other a missing file of another kind. After both, the cells and their path
// must be unchanged and the station fields still empty.
TEST(SetCompilato, OneFileIsPutInItsPlaceOrNothingIsTouched) {
  DiscoCheRegistra disco;
  metti_il_caso(disco);
  disco.files[in_d("corte.dat")] = std::string(100, '\0');
  SetCompilato set;
  leggi_file_del_set(disco, kCelle, TipoFile::kCelle, &set);
  EXPECT_TRUE(set.celle && !set.tabella && !set.geometria);
  EXPECT_EQ(set.file_celle, kCelle);
  EXPECT_EQ(set.file_tabella, "");
  EXPECT_THROW(leggi_file_del_set(disco, in_d("corte.dat"), TipoFile::kCelle, &set), FileCompilatoRifiutato);
  EXPECT_THROW(leggi_file_del_set(disco, in_d("nessuno.sim"), TipoFile::kStazioni, &set), FileError);
  EXPECT_EQ(set.file_celle, kCelle);
  EXPECT_EQ(set.celle->size(), 541u);
  EXPECT_FALSE(set.tabella);
  EXPECT_EQ(set.file_tabella, "");
  // The name does not choose the decoder: the geometry read as cells is refused.
  EXPECT_THROW(leggi_file_del_set(disco, kGeometria, TipoFile::kCelle, &set), FileCompilatoRifiutato);
}

}  // namespace
