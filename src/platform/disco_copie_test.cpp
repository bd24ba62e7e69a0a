/*
 * Tests the two disks that serve a compile run in memory: DiscoCopie over a MemoryDisk, to see
 * what reaches the files below, and over a DiscoScarta, which has none.
 */
#include "platform/disco_copie.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/disco_scarta.h"
#include "testing/memory_disk.h"

namespace {

TEST(DiscoCopie, ACopyHidesTheFileBelowUntilItIsDeleted) {
  MemoryDisk sotto;
  sotto.files["d/linea.txt"] = "dell'autore";
  DiscoCopie disco(sotto);
  disco.copia("d/linea.txt", "copia");
  EXPECT_EQ(disco.Read("d/linea.txt"), "copia");
  EXPECT_EQ(disco.Kind("d/linea.txt"), Genere::kFile);

  disco.Remove("d/linea.txt");
  EXPECT_FALSE(disco.ha_copia("d/linea.txt"));
  EXPECT_FALSE(disco.Exists("d/linea.txt"));
  EXPECT_EQ(disco.Kind("d/linea.txt"), Genere::kNiente);
  EXPECT_THROW(disco.Read("d/linea.txt"), FileError);
  // The second deletion must fail on the mark left by the first; passed down, it would delete the
  // author's file.
  EXPECT_THROW(disco.Remove("d/linea.txt"), FileError);
  EXPECT_EQ(sotto.files.at("d/linea.txt"), "dell'autore") << "the author's file stays";
}

TEST(DiscoCopie, EverythingElseGoesToTheDiskBelow) {
  MemoryDisk sotto;
  DiscoCopie disco(sotto);
  // Replace is not overridden: it writes through CreateTemp, which is forwarded, so the file lands
  // on the disk below.
  disco.Replace("d/uscita.sim", "bytes");
  EXPECT_EQ(sotto.files.at("d/uscita.sim"), "bytes");
  EXPECT_EQ(disco.Read("d/uscita.sim"), "bytes");
  EXPECT_EQ(disco.Children("d"), std::vector<std::string>{"uscita.sim"});
  disco.Remove("d/uscita.sim");
  EXPECT_TRUE(sotto.files.empty());
}

TEST(DiscoCopie, AConsignedCopyIsReadOnce) {
  DiscoScarta scarta;
  DiscoCopie disco(scarta);
  disco.consegna("treno.txt", "bytes");
  EXPECT_EQ(disco.Read("treno.txt"), "bytes");
  // An empty result shows that the entry is still there, since a read passed on to DiscoScarta
  // would throw.
  EXPECT_TRUE(disco.Read("treno.txt").empty());
}

TEST(DiscoScarta, HoldsNothingAndThrowsWritesAway) {
  DiscoScarta disco;
  disco.Replace("d/uscita.sim", "bytes");
  EXPECT_FALSE(disco.Exists("d/uscita.sim"));
  EXPECT_THROW(disco.Read("d/uscita.sim"), FileError);
  EXPECT_THROW(disco.Remove("d/uscita.sim"), FileError);
  auto temp = disco.CreateTemp("d/x.dat");
  temp->Write("abc");
  // Starting from '?' proves that ReadAt itself writes the zeros.
  char letti[3] = {'?', '?', '?'};
  temp->ReadAt(0, letti, 3);
  EXPECT_EQ(std::string(letti, 3), std::string(3, '\0')) << "read back, it holds zeros";
}

}  // namespace
