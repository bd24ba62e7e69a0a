#ifndef TESTING_MEMORY_DISK_H_
#define TESTING_MEMORY_DISK_H_

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/disk.h"

/// MemoryDisk keeps files in memory, for tests. With |read_only| set it
/// refuses every change, like a folder that cannot be written; each of
/// |guasti| fails one chosen operation, like a disk that fills or breaks.
/// Temporary files are kept in |files| under their own names while they are
/// written, so that a test sees any that remains. A folder is there when a
/// file or a folder of |cartelle| lies in it, or when |cartelle| names it.
class MemoryDisk : public Disk {
 public:
  /// The operations that can be made to fail.
  enum class Operazione {
    kApri,      // creating a temporary file for the path
    kScrivi,    // a write into the path's temporary file
    kRegistra,  // flushing the path's temporary file, or the folder |path|
    kRinomina,  // renaming onto the path
    kCancella,  // removing the path
    kRileggi,   // reading back the path's temporary file
  };
  /// The |volta|-th |operazione| on |path| fails (counting from 1). A write
  /// that fails has written the first half of its bytes.
  struct Guasto {
    Operazione operazione;
    std::string path;
    int volta = 1;
  };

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

  /// Throws the failure of |operazione| on |path|, saying that the run kept
  /// |conservato|, when it is the chosen one.
  void forse_fallisce(Operazione operazione, const std::string& path, const char* conservato = "");

  /// What a change meets when the process is "killed": it does not happen,
  /// nor does any after it. Not a std::exception, so that no step of the run
  /// takes it for a failure it handles.
  struct Ucciso {};
  /// Changes made so far (files made, written, renamed, linked, removed).
  int cambi = 0;
  /// The run is killed at the change after this many; -1 for never.
  int uccidi_dopo = -1;
  /// Throws Ucciso when the change about to be made is the one the kill
  /// stops; otherwise counts it.
  void cambia();

  std::map<std::string, std::string> files;
  std::set<std::string> cartelle;
  bool read_only = false;
  std::vector<Guasto> guasti;
  /// Every change, in order: "crea T", "scrivi T", "registra T", "rinomina
  /// A > B", "cancella P", "registra cartella C", "blocca C", "sblocca C",
  /// "pulisci C", "accorcia T", with T a temporary file's name.
  std::vector<std::string> registro;

 private:
  std::map<std::pair<Operazione, std::string>, int> conteggi_;
  int temporanei_ = 0;
};

#endif  // TESTING_MEMORY_DISK_H_
