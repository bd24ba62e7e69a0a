/*
 * Tests the platform's file layer through its effects on a folder: which names stand in it after
 * an operation, what they hold, and which FileError comes out. Most cases build a fresh Cartella,
 * put earlier files there with metti, act through its RealDisk or a FileSet on it, then compare
 * the folder's whole listing, so that a stray temporary, journal or lock file fails the test.
 * MemoryDisk stands in where one chosen rename has to fail, and it is also put through the same
 * folder checks as the real disk, so that tests relying on it rest on the same behaviour.
 */
#include "platform/disk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/env.h"
#ifndef _WIN32
#include <sys/stat.h>
#endif
#include "testing/fixture.h"
#include "testing/memory_disk.h"

using testing_support::CartellaTemporanea;

namespace fs = std::filesystem;

namespace {

// The near misses each lack one part of the form. ".compila.tmp" has the right start and the right
// ending, but they share a dot: 12 characters, where ".compila." and ".tmp" need 13 before any
// name. This matters because RemoveLeftovers deletes regular files on the strength of IsTempName
// alone.
TEST(NomiTemporanei, NoOutputOrDescriptionLooksLikeATemporaryFile) {
  for (const char* nome :
       {"Borgoalto_Valsecca_linea.txt", "Borgoalto_Valsecca_871-.txt", "Borgoalto_Valsecca_871_note.txt",
        "Borgoalto_Valsecca_871_rallentamenti.txt", "Borgoalto_Valsecca_871_scheda_treno.txt",
        "Borgoalto_Valsecca_linea.dat", "Borgoalto_Valsecca_871.sim", "Borgoalto_Valsecca_871.dat",
        ".compila.lock", ".compila.tmp", "x.tmp", ".compila.x.1.tmp~", "compila.x.1.tmp"})
    EXPECT_FALSE(IsTempName(nome)) << nome;
  // Final names that look special themselves must still give a recognisable temporary name:
  // "x.tmp" becomes ".compila.x.tmp.123-4.tmp".
  for (const char* nome : {"Borgoalto_Valsecca_871.sim", ".compila.lock", "x.tmp"}) {
    const std::string temp = TempName(nome, "123-4");
    EXPECT_TRUE(IsTempName(temp)) << temp;
    // CreateTemp joins this name to the folder of the final one, so a separator in it would move
    // the file out of that folder, and the rename might then cross file systems.
    EXPECT_EQ(temp.find('/'), std::string::npos) << temp;
  }
}

// The root keeps its slash and a bare name gives ".", not an empty string, so the result can be
// opened as a folder as it stands. MakeFolder also climbs with this function and stops at ".".
TEST(FolderOf, ThePartBeforeTheLastSeparator) {
  EXPECT_EQ(env::FolderOf("/a/b/c.txt"), "/a/b");
  EXPECT_EQ(env::FolderOf("/c.txt"), "/");
  EXPECT_EQ(env::FolderOf("c.txt"), ".");
  EXPECT_EQ(env::FolderOf(env::JoinPath("dir", "c.txt")), "dir");
}

/// A folder on the real disk with files in it.
struct Cartella {
  std::string file(const std::string& nome) const { return c.file(nome); }
  // Create writes in place with no temporary file, so setting up adds only the named file to the
  // listing.
  void metti(const std::string& nome, const std::string& bytes) { disco.Create(file(nome), bytes); }
  std::string leggi(const std::string& nome) { return disco.Read(file(nome)); }

  CartellaTemporanea c;
  RealDisk disco;
};

// The sequential end goes 0, 3, 6 while the positional writes leave it alone. The file reaches 12
// bytes with "XY" at 10, "def" fills 3 to 5, and 6 to 9 remain a gap.
TEST(TempFile, SequentialAndPositionalWritesMakeTheFileOnCommit) {
  Cartella k;
  k.metti("uscita.dat", "earlier file, longer than the new one");
  FileSet insieme(k.disco);
  TempFile& f = insieme.Add(k.file("uscita.dat"));
  f.Write("abc");
  f.WriteAt(10, "XY");  // beyond the end: a gap of zeros
  f.Write("def");       // goes on after "abc", not after "XY"
  f.WriteAt(0, "A");
  EXPECT_EQ(k.leggi("uscita.dat"), "earlier file, longer than the new one");
  insieme.Commit();
  // The explicit length 12 keeps the zeros, since a plain literal would end at the first one. The
  // earlier file was longer, so writing over it in place would have left its tail here.
  EXPECT_EQ(k.leggi("uscita.dat"), std::string("Abcdef\0\0\0\0XY", 12));
  EXPECT_EQ(k.c.elenco(), std::vector<std::string>{"uscita.dat"});
}

TEST(TempFile, ReadsBackWhatItWroteAndIsCutOrLengthened) {
  Cartella k;
  FileSet insieme(k.disco);
  TempFile& f = insieme.Add(k.file("uscita.dat"));
  f.WriteAt(0, "0123456789");
  f.WriteAt(14, "EF");
  char letti[8];
  f.ReadAt(8, letti, 8);  // over the gap
  EXPECT_EQ(std::string(letti, 8), std::string("89\0\0\0\0EF", 8));
  // The file is 16 bytes long and this asks for 12 to 16. A short read is a failure, not a partial
  // success.
  EXPECT_THROW(f.ReadAt(12, letti, 5), FileError);  // one byte beyond the end
  f.Truncate(4);
  f.Write("ab");  // the sequential end had not moved: it starts at 0
  // Here the cut lengthens: "ab23" gains two zeros, and the sequential end stays at 2. The write
  // at 8 then makes the file 9 bytes, so the read of 6 to 9 below fails by one byte.
  f.Truncate(6);
  f.WriteAt(8, "Z");  // lengthened by a gap, then written after it
  EXPECT_THROW(f.ReadAt(6, letti, 4), FileError);
  insieme.Commit();
  EXPECT_EQ(k.leggi("uscita.dat"), std::string("ab23\0\0\0\0Z", 9));
}

// Truncate pulls the sequential end back from 6 to 2. If it stayed at 6, "XY" would land after a
// gap of four zeros.
TEST(TempFile, AWriteAfterACutGoesOnFromTheNewEnd) {
  Cartella k;
  FileSet insieme(k.disco);
  TempFile& f = insieme.Add(k.file("uscita.dat"));
  f.Write("abcdef");
  f.Truncate(2);
  f.Write("XY");
  insieme.Commit();
  EXPECT_EQ(k.leggi("uscita.dat"), "abXY");
}

TEST(TempFile, DroppedBeforeCommitLeavesTheEarlierFileAndNoTemporary) {
  Cartella k;
  k.metti("uscita.dat", "earlier");
  {
    FileSet insieme(k.disco);
    insieme.Add(k.file("uscita.dat")).Write("new bytes");
    TempFile& nuovo = insieme.Add(k.file("nuovo.dat"));
    nuovo.Write("more");
    // Flushing does not make a member final: only Commit does, so this temporary file goes with
    // the set like the unflushed one.
    nuovo.Flush();
    EXPECT_EQ(k.c.elenco().size(), 3u);  // the earlier file and two temporaries
  }
  EXPECT_EQ(k.c.elenco(), std::vector<std::string>{"uscita.dat"});
  EXPECT_EQ(k.leggi("uscita.dat"), "earlier");
}

// Members are renamed in the order they were added, so d and a are already in place when b fails,
// and c has not been touched. Rolling back means removing d, which had no earlier file, and
// restoring a.
TEST(FileSet, ARenameThatFailsPutsTheRenamedFilesBack) {
  Cartella k;
  k.metti("a.dat", "earlier a");
  k.metti("c.dat", "earlier c");
  // A folder in the place of b.dat: the second rename fails.
  fs::create_directory(k.file("b.dat"));
  k.metti("b.dat/dentro", "x");
  FileSet insieme(k.disco);
  insieme.Add(k.file("d.dat")).Write("new d");  // no earlier file: removed again
  insieme.Add(k.file("a.dat")).Write("new a");
  insieme.Add(k.file("b.dat")).Write("new b");
  insieme.Add(k.file("c.dat")).Write("new c");
  try {
    insieme.Commit();
    FAIL() << "the rename over a folder succeeded";
  } catch (const FileError& e) {
    EXPECT_EQ(e.path(), k.file("b.dat"));
    // On POSIX the failed rename itself throws without saying what was kept, so this text comes
    // from the set, once it has put the earlier files back.
    EXPECT_EQ(e.conservato(), kPrecedentiInvariati) << e.what();
    EXPECT_NE(std::string(e.what()).find("b.dat"), std::string::npos) << e.what();
  }
  EXPECT_EQ(k.leggi("a.dat"), "earlier a");
  EXPECT_EQ(k.leggi("c.dat"), "earlier c");
  EXPECT_EQ(k.c.elenco(), (std::vector<std::string>{"a.dat", "b.dat", "c.dat"}));
}

// One member has an earlier file and the other has none, so both kinds of journal entry come into
// play. The exact listing at the end shows that they are gone and that a file outside the set is
// left alone.
TEST(FileSet, ASetReplacesEveryMemberAndLeavesOnlyThem) {
  Cartella k;
  k.metti("a.dat", std::string(100000, 'a'));
  k.metti("altro.txt", "not ours");
  FileSet insieme(k.disco);
  insieme.Add(k.file("a.dat")).Write("new a");
  insieme.Add(k.file("b.dat")).Write("new b");
  insieme.Commit();
  EXPECT_EQ(k.leggi("a.dat"), "new a");
  EXPECT_EQ(k.leggi("b.dat"), "new b");
  EXPECT_EQ(k.c.elenco(), (std::vector<std::string>{"a.dat", "altro.txt", "b.dat"}));
}

TEST(FileSet, ARenameBackThatFailsToIsNamedInTheReport) {
  MemoryDisk disco;
  disco.files = {{"/c/a.dat", "earlier a"}, {"/c/b.dat", "earlier b"}};
  // b cannot be renamed, and then neither can a's earlier file go back.
  disco.guasti = {{MemoryDisk::Operazione::kRinomina, "/c/b.dat", 1},
                  {MemoryDisk::Operazione::kRinomina, "/c/a.dat", 2}};
  // The numbers in the faults count renames onto that name: a's first one, which puts the new file
  // in place, succeeds, and its second, the way back, fails.
  FileSet insieme(disco);
  insieme.Add("/c/a.dat").Write("new a");
  insieme.Add("/c/b.dat").Write("new b");
  try {
    insieme.Commit();
    FAIL() << "committed";
  } catch (const FileError& e) {
    EXPECT_EQ(e.path(), "/c/b.dat");
    EXPECT_EQ(e.conservato(),
              std::string(kPrecedentiInvariati) + ", tranne questi, ora sostituiti: /c/a.dat");
  }
  // The map is the whole disk, so it also shows that neither temporary files nor journal names
  // remain after a rollback that failed in part.
  EXPECT_EQ(disco.files,
            (std::map<std::string, std::string>{{"/c/a.dat", "new a"}, {"/c/b.dat", "earlier b"}}));
}

TEST(RemoveLeftovers, RemovesTheProgramsTemporaryFilesAndNothingElse) {
  Cartella k;
  const std::vector<std::string> restano = {
      ".compila.lock", "Prova_1.dat",  "Prova_linea.txt",          "x.tmp",
      ".compila.x",    ".compila.tmp", ".compila.cartella.1-1.tmp"};
  // The folder's name has the full form of a temporary one. It stays because only regular files
  // are removed, whatever their name.
  for (const std::string& nome : restano) {
    if (nome == ".compila.cartella.1-1.tmp") {
      fs::create_directory(k.file(nome));
    } else {
      k.metti(nome, "keep");
    }
  }
  k.metti(TempName("Prova_1.dat", "77-1"), "left by a killed run");
  k.metti(TempName("Prova_linea.txt", "77-2"), "");
  k.disco.RemoveLeftovers(k.c.path());
  std::vector<std::string> attesi = restano;
  std::sort(attesi.begin(), attesi.end());
  EXPECT_EQ(k.c.elenco(), attesi);
}

// Two threads can stand for two runs because flock belongs to the open file, and each LockFolder
// call opens the lock file for itself.
TEST(LockFolder, ASecondHolderWaitsAndTheLockFileGoesWithTheLast) {
  Cartella k;
  std::atomic<int> attese{0};
  std::atomic<bool> primo_rilasciato{false}, secondo_dentro{false};
  auto primo = k.disco.LockFolder(k.c.path(), [&] { ++attese; });
  EXPECT_EQ(k.c.elenco(), std::vector<std::string>{kLockName});
  std::thread secondo([&] {
    auto blocco = k.disco.LockFolder(k.c.path(), [&] { ++attese; });
    // The first holder removed its lock file on leaving: this one holds the
    // file that now stands under the name.
    EXPECT_TRUE(primo_rilasciato.load());
    EXPECT_EQ(k.c.elenco(), std::vector<std::string>{kLockName});
    secondo_dentro = true;
  });
  // Waits up to ten seconds for the second thread to report that it is waiting. The pause after it
  // gives a lock that failed to hold time to let the thread in.
  for (int volta = 0; volta < 1000 && attese.load() == 0; ++volta)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(attese.load(), 1);
  EXPECT_FALSE(secondo_dentro.load());
  // Set before the release: the other way round, the second thread could enter and check the flag
  // while it was still false.
  primo_rilasciato = true;
  primo.reset();
  secondo.join();
  EXPECT_TRUE(secondo_dentro.load());
  // On POSIX the waiter wakes with the lock on a file already removed, notices it, and starts
  // again on a new one. The callback still runs once, because the wait is remembered across
  // attempts.
  EXPECT_EQ(attese.load(), 1);
  EXPECT_TRUE(k.c.elenco().empty());
}

// Opening the lock file fails with ENOENT, and the caller gets a plain FolderLock that holds
// nothing, so callers need not test for null.
TEST(LockFolder, AFolderThatIsMissingNeedsNoLock) {
  Cartella k;
  const std::string mancante = k.file("mancante");
  auto blocco = k.disco.LockFolder(mancante, [] { FAIL() << "waited"; });
  EXPECT_NE(blocco, nullptr);
  EXPECT_FALSE(fs::exists(mancante));
}

TEST(LockFolder, ALockFileThatIsAFolderIsReported) {
  Cartella k;
  fs::create_directory(k.file(kLockName));
  try {
    k.disco.LockFolder(k.c.path(), [] {});
    FAIL() << "locked a folder";
  } catch (const FileError& e) {
    EXPECT_EQ(e.path(), k.file(kLockName));
    EXPECT_FALSE(e.causa().empty());
  }
}

#ifndef _WIN32
TEST(LockFolder, ALockNameThatIsNoRegularFileIsRefusedAndNotFollowed) {
  // A link to a missing file would otherwise be created outside the folder;
  // a link to a file elsewhere locked (and removed at the end); a pipe would
  // hold the run at its opening.
  const struct {
    const char* nome;
    std::function<void(Cartella&, const std::string& fuori)> metti;
  } casi[] = {
      {"link to a missing file",
       [](Cartella& k, const std::string& fuori) { fs::create_symlink(fuori, k.file(kLockName)); }},
      {"link to a file",
       [](Cartella& k, const std::string& fuori) {
         k.disco.Create(fuori, "not ours");
         fs::create_symlink(fuori, k.file(kLockName));
       }},
      {"link to a folder",
       [](Cartella& k, const std::string&) { fs::create_directory_symlink("/", k.file(kLockName)); }},
      {"pipe", [](Cartella& k, const std::string&) { mkfifo(k.file(kLockName).c_str(), 0600); }},
  };
  // The links are stopped at the opening, which does not follow them. The pipe does open, without
  // waiting, and is refused once its type is checked.
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.nome);
    Cartella k;
    CartellaTemporanea altrove;
    const std::string fuori = altrove.file("bersaglio");
    caso.metti(k, fuori);
    // Taken after the case is set up, so it is true only for the link to a file; in the other
    // cases the target must still be missing afterwards.
    const bool esisteva = fs::exists(fuori);
    try {
      k.disco.LockFolder(k.c.path(), [] { FAIL() << "waited"; });
      FAIL() << "locked";
    } catch (const FileError& e) {
      EXPECT_EQ(e.path(), k.file(kLockName));
      EXPECT_NE(std::string(e.what()).find("non e' un file regolare"), std::string::npos) << e.what();
    }
    EXPECT_EQ(fs::exists(fuori), esisteva);
    if (esisteva) {
      EXPECT_EQ(k.disco.Read(fuori), "not ours");
    }
    // The refusal comes before any lock object exists, and it is that object which would remove
    // the name on being dropped.
    EXPECT_TRUE(fs::is_symlink(k.file(kLockName)) || fs::is_fifo(k.file(kLockName)));
  }
}
#endif

TEST(FileError, TheReportNamesTheFileTheCauseAndWhatWasKept) {
  const FileError e("/c/Prova_1.sim", "impossibile scrivere", "No space left on device",
                    kPrecedentiInvariati);
  EXPECT_STREQ(e.what(),
               "impossibile scrivere /c/Prova_1.sim (No space left on device); i file precedenti "
               "sono rimasti invariati");
  // With nothing said to be kept, the report ends at the cause, with no dangling semicolon.
  EXPECT_STREQ(FileError("/c/x", "impossibile cancellare", "Permission denied").what(),
               "impossibile cancellare /c/x (Permission denied)");
}

}  // namespace

namespace {

/// The folders of a disk as the tools see them, run on the real disk and on
/// the one in memory: the same answers from both.
void controlla_cartelle(Disk& disco, const std::string& radice) {
  const std::string sotto = env::JoinPath(radice, "sotto");
  const std::string profonda = env::JoinPath(env::JoinPath(radice, "nuova"), "più giù");
  disco.Create(env::JoinPath(radice, "linea.txt"), "x");
  // An assertion that stops the function, since the checks below need this folder.
  ASSERT_TRUE(disco.MakeFolder(sotto));
  disco.Create(env::JoinPath(sotto, "treno.txt"), "y");

  EXPECT_EQ(disco.Kind(radice), Genere::kCartella);
  EXPECT_EQ(disco.Kind(sotto), Genere::kCartella);
  EXPECT_EQ(disco.Kind(env::JoinPath(radice, "linea.txt")), Genere::kFile);
  EXPECT_EQ(disco.Kind(env::JoinPath(radice, "manca.txt")), Genere::kNiente);
  std::vector<std::string> nomi = disco.Children(radice);
  std::sort(nomi.begin(), nomi.end());
  EXPECT_EQ(nomi, (std::vector<std::string>{"linea.txt", "sotto"}));
  EXPECT_EQ(disco.Children(sotto), std::vector<std::string>{"treno.txt"});
  EXPECT_EQ(disco.List(radice), std::vector<std::string>{"linea.txt"}) << "List gives files only";

  EXPECT_THROW(disco.Children(env::JoinPath(radice, "manca")), FileError);
  EXPECT_THROW(disco.Read(sotto), FileError) << "a folder is no file to read";
  EXPECT_TRUE(disco.MakeFolder(profonda)) << "the folders above are made too";
  EXPECT_EQ(disco.Kind(profonda), Genere::kCartella);
  EXPECT_TRUE(disco.Children(profonda).empty());
  EXPECT_TRUE(disco.MakeFolder(profonda)) << "a folder that is there is no failure";
  // A name that exists counts as success only if it is a folder. Below a file, the climb upwards
  // meets the same refusal.
  EXPECT_FALSE(disco.MakeFolder(env::JoinPath(radice, "linea.txt")));
  EXPECT_FALSE(disco.MakeFolder(env::JoinPath(env::JoinPath(radice, "linea.txt"), "dentro")));

  EXPECT_TRUE(disco.Same(sotto, sotto));
  EXPECT_FALSE(disco.Same(sotto, radice));
  // Identical spelling is not enough: a path that names nothing is not the same even as itself.
  EXPECT_FALSE(disco.Same(env::JoinPath(radice, "manca"), env::JoinPath(radice, "manca")));
}

TEST(Cartelle, TheRealDiskTellsFilesFromFoldersAndListsThem) {
  Cartella c;
  controlla_cartelle(c.disco, c.c.path());
  // Needs the folder "sotto" that the shared checks have just made, because the path goes through
  // it and back.
  EXPECT_TRUE(c.disco.Same(c.c.path(), env::JoinPath(c.file("sotto"), "..")))
      << "one folder however it is spelt";
}

TEST(Cartelle, TheDiskInMemoryAnswersAsTheRealOne) {
  MemoryDisk disco;
  // Nothing makes this root beforehand: the disk in memory must take it for a folder once a file
  // has been created below it.
  controlla_cartelle(disco, env::JoinPath("m", "scenario"));
  disco.read_only = true;
  EXPECT_FALSE(disco.MakeFolder(env::JoinPath("m", "altra")));
}

}  // namespace
