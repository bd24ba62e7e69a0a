#ifndef PLATFORM_DISK_H_
#define PLATFORM_DISK_H_

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

/// FileError reports a file operation that failed, in Italian (and in ASCII,
/// like every message of the program, so that it reads the same in the code
/// page and in UTF-8): what could
/// not be done, the file, the operating system's reason and what the run
/// kept ("impossibile scrivere F (No space left on device); i file
/// precedenti sono rimasti invariati"). Nothing in the run handles it, so it
/// ends the run with that report.
class FileError : public std::runtime_error {
 public:
  FileError(const std::string& path, const std::string& azione, const std::string& causa,
            const std::string& conservato = "");
  const std::string& path() const { return path_; }
  const std::string& azione() const { return azione_; }
  const std::string& causa() const { return causa_; }
  const std::string& conservato() const { return conservato_; }
  /// The same failure, saying that the run kept |conservato|.
  FileError con_conservato(const std::string& conservato) const {
    return FileError(path_, azione_, causa_, conservato);
  }

 private:
  std::string path_, azione_, causa_, conservato_;
};

/// What a failed replacement kept.
extern const char kPrecedentiInvariati[];  // "i file precedenti sono rimasti invariati"

/// TempFile is a file on its way to its final name: its bytes go to a
/// temporary file beside it, in the same folder, and only Commit renames that
/// over the final name, so that the final name holds either the earlier file
/// or the whole new one. Dropped before Commit, it removes its temporary
/// file. Writes may come in any order and size: sequential ones continue
/// where the previous sequential one ended; positional ones go to their
/// offset and leave the sequential end alone; a gap reads as zeros. A file
/// written while its content is still being computed is made with
/// Disk::CreateTemp and handed to the FileSet of its companions when they are
/// written; such a file may read back what it wrote and be cut shorter, to
/// move a part of itself that ended up in the wrong place.
class TempFile {
 public:
  virtual ~TempFile() = default;
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  /// The final name.
  const std::string& path() const { return path_; }

  virtual void Write(std::string_view bytes) = 0;
  virtual void WriteAt(uint64_t offset, std::string_view bytes) = 0;
  /// Reads back the |size| bytes at |offset| into |out|; a gap reads as
  /// zeros, bytes beyond the end are a failure.
  virtual void ReadAt(uint64_t offset, char* out, size_t size) = 0;
  /// Makes the file |size| bytes long: cut, or lengthened with zeros. The
  /// sequential end does not pass the new end.
  virtual void Truncate(uint64_t size) = 0;
  /// Puts the bytes on the disk (fsync, FlushFileBuffers).
  virtual void Flush() = 0;
  /// Starts putting the |size| bytes at |offset| (|size| 0: up to the end)
  /// on the disk and returns at once, so that Flush has less to wait for; a failure is Flush's to
  /// report. By default, and where the system has no such call (Windows),
  /// it does nothing.
  virtual void StartFlush(uint64_t /*offset*/, uint64_t /*size*/) {}
  /// Renames the temporary file over the final name; no write follows.
  virtual void Commit() = 0;

 protected:
  explicit TempFile(std::string path) : path_(std::move(path)) {}
  bool committed_ = false;

 private:
  std::string path_;
};

/// How long the files of a FileSet must last (FileSet::Durata).
enum class DurataFile { kDurevole, kCartellaDopo, kSoloCorsa };

/// What a path names (Disk::Kind): nothing, a file, a folder, or something
/// else (a device, a pipe).
enum class Genere { kNiente, kFile, kCartella, kAltro };

/// FolderLock is one run's exclusive hold on a folder; dropping it lets the
/// next run in.
class FolderLock {
 public:
  virtual ~FolderLock() = default;
};

/// Disk is the run's access to the files of its folder. Every operation
/// either succeeds or throws FileError.
class Disk {
 public:
  virtual ~Disk() = default;

  virtual bool Exists(const std::string& path) = 0;
  virtual void Remove(const std::string& path) = 0;
  /// Reads the whole file; a missing file is a FileError.
  virtual std::string Read(const std::string& path) = 0;
  /// Writes |bytes| as the file |path| in place, with no temporary file and no
  /// flush: for setting a folder up, never for a run's own files.
  virtual void Create(const std::string& path, std::string_view bytes) = 0;

  /// A new, empty temporary file that Commit makes |path|.
  virtual std::unique_ptr<TempFile> CreateTemp(const std::string& path) = 0;
  /// Renames |from| over |to|.
  virtual void Rename(const std::string& from, const std::string& to) = 0;
  /// Gives the existing file |path| the second name |copia|, in the same
  /// folder; false when none can be made (a file system without hard links).
  virtual bool Link(const std::string& path, const std::string& copia) = 0;
  /// The names of the files in |folder| (no folders), in no order; none for
  /// a folder that cannot be read.
  virtual std::vector<std::string> List(const std::string& folder) = 0;
  /// Makes the renames in |folder| durable.
  virtual void FlushFolder(const std::string& folder) = 0;

  /// What |path| names, a link followed to what it names.
  virtual Genere Kind(const std::string& path) = 0;
  /// The names of everything in |folder|, files and folders alike (Kind
  /// tells them apart), in no order; a folder that cannot be read is a
  /// FileError.
  virtual std::vector<std::string> Children(const std::string& folder) = 0;
  /// Makes the folder |path| and every missing folder above it; false when
  /// one cannot be made (the step that uses it meets the reason).
  virtual bool MakeFolder(const std::string& path) = 0;
  /// True when |a| and |b| both exist and are one file or folder, however
  /// each is spelt.
  virtual bool Same(const std::string& a, const std::string& b) = 0;

  /// Takes |folder| for this run alone, waiting for a run that holds it and
  /// calling |on_wait| once before it waits. A folder that cannot be written
  /// needs no lock: the run fails at its first write.
  virtual std::unique_ptr<FolderLock> LockFolder(const std::string& folder,
                                                 const std::function<void()>& on_wait) = 0;
  /// Removes the temporary files that a run ended midway left in |folder|:
  /// those named as TempName names them, nothing else. Call it holding the
  /// folder's lock.
  virtual void RemoveLeftovers(const std::string& folder) = 0;

  /// Replaces |path| whole with |bytes|: a FileSet of one file. Adds |path|
  /// to |sostituiti| once it is the new file.
  void Replace(const std::string& path, std::string_view bytes,
               std::vector<std::string>* sostituiti = nullptr, DurataFile durata = DurataFile::kDurevole);
};

/// FileSet replaces several files together. Each member is written into its
/// temporary file; Commit flushes every member first, then renames them one
/// right after the other and flushes their folders. A failure before the
/// renames leaves every earlier file and no new one; a rename that fails
/// puts the members already renamed back to their earlier files. Either way
/// Commit leaves no temporary file, and a set dropped before Commit removes
/// its own.
///
/// A set of several files keeps a journal in its folder while it is
/// renamed, so that a run killed between the renames leaves what the next
/// run needs to put the earlier set back whole (Recover): each earlier file
/// under a second name (".compila.NAME.ID.prima"), an empty mark for each
/// member that had none (".compila.NAME.ID.nuova"), and, made after them and
/// removed as soon as the last rename is done, the mark that the set is
/// being renamed (".compila.ID.insieme"). The journal is names only, with no
/// bytes to flush.
class FileSet {
 public:
  /// How long the members must last: kDurevole, beyond a crash of the
  /// machine (each member flushed before its rename, the folder after);
  /// kCartellaDopo, the same but the folder is flushed later, by a set
  /// committed after this one in the same folder or at the end of the run,
  /// once for all; kSoloCorsa, only within the run, for files that the run
  /// itself reads back and deletes (no flush: a run that dies writes them
  /// again).
  using Durata = DurataFile;
  static constexpr Durata kDurevole = DurataFile::kDurevole;
  static constexpr Durata kCartellaDopo = DurataFile::kCartellaDopo;
  static constexpr Durata kSoloCorsa = DurataFile::kSoloCorsa;
  explicit FileSet(Disk& disk, Durata durata = kDurevole) : disk_(disk), durata_(durata) {}

  /// A new member that becomes |path|.
  TempFile& Add(const std::string& path);
  /// Adopts a temporary file made (and perhaps written) beforehand.
  TempFile& Add(std::unique_ptr<TempFile> file);
  /// Replaces the members; adds to |sostituiti| the paths that are now
  /// their new files, whether it succeeds or fails.
  void Commit(std::vector<std::string>* sostituiti = nullptr);

  /// Puts back the earlier files of a set whose renames a killed run left
  /// midway in |folder|, then removes every journal there. Call it holding
  /// the folder's lock, before anything else touches the folder's files.
  static void Recover(Disk& disk, const std::string& folder);

 private:
  /// The member's earlier file, kept under a second name while the set is
  /// renamed.
  struct Precedente {
    bool esisteva = false;
    std::string copia;  // "" for none
    std::string segno;  // the journal's mark of a member without one, "" for none
  };
  void rinomina_insieme(std::vector<std::string>* sostituiti);
  /// Keeps the earlier files and writes the journal, for a set of several.
  void apri_giornale();
  void rinomina_tutti(std::vector<std::string>* sostituiti);
  /// Puts back the earlier files of the first |renamed| members; adds to
  /// |sostituiti| those it cannot.
  void ripristina(size_t renamed, std::vector<std::string>* sostituiti);
  /// Removes the journal's mark that the set is being renamed.
  void rimuovi_inizio();
  /// Removes the journal: its mark that the set is being renamed first.
  void chiudi_giornale();
  void registra_cartelle();

  Disk& disk_;
  Durata durata_;
  std::vector<std::unique_ptr<TempFile>> files_;
  std::vector<Precedente> precedenti_;  // one per member while the set is renamed
  std::string inizio_;                  // the mark that the set is being renamed, "" for none
};

/// The names of the program's own files in a folder. A temporary file is
/// ".compila." + final name + "." + |unique| + ".tmp": a leading dot and an
/// ending that no output or description has.
std::string TempName(const std::string& final_name, const std::string& unique);
bool IsTempName(const std::string& name);
extern const char kLockName[];  // ".compila.lock"
/// The failure of a lock name that is not a regular file (a link, a folder,
/// a pipe, a device): the run neither follows nor uses it.
FileError LockNotAFile(const std::string& path);

/// RealDisk works on the file system of the machine, one implementation per
/// platform. Made with kNoFlush it skips the flushes: for measuring what
/// they cost, never for a run.
class RealDisk : public Disk {
 public:
  enum Flush { kFlush, kNoFlush };
  explicit RealDisk(Flush flush = kFlush);

  bool Exists(const std::string& path) override;
  void Remove(const std::string& path) override;
  std::string Read(const std::string& path) override;
  void Create(const std::string& path, std::string_view bytes) override;
  std::unique_ptr<TempFile> CreateTemp(const std::string& path) override;
  void Rename(const std::string& from, const std::string& to) override;
  bool Link(const std::string& path, const std::string& copia) override;
  std::vector<std::string> List(const std::string& folder) override;
  void FlushFolder(const std::string& folder) override;
  Genere Kind(const std::string& path) override;
  std::vector<std::string> Children(const std::string& folder) override;
  bool MakeFolder(const std::string& path) override;
  bool Same(const std::string& a, const std::string& b) override;
  std::unique_ptr<FolderLock> LockFolder(const std::string& folder,
                                         const std::function<void()>& on_wait) override;
  void RemoveLeftovers(const std::string& folder) override;

 private:
  bool flush_;
};

#endif  // PLATFORM_DISK_H_
