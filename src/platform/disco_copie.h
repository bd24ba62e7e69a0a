#ifndef PLATFORM_DISCO_COPIE_H_
#define PLATFORM_DISCO_COPIE_H_

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/disk.h"

/// DiscoCopie lets a compile read and delete copies of the descriptions kept
/// in memory, so that the author's own files stay as they are. Every other
/// file goes to |sotto|, the disk under it; without one, what the compile
/// writes is thrown away (check compiles only for what it finds).
class DiscoCopie : public Disk {
 public:
  explicit DiscoCopie(Disk* sotto) : sotto_(sotto) {}

  /// Puts a copy of a description under |path|. Once the compile deletes
  /// it, |path| stands for a missing file, whatever lies under it below.
  void copia(const std::string& path, std::string bytes) {
    cancellate_.erase(path);
    copie_[path] = std::move(bytes);
  }
  /// Puts a copy under |path| whose bytes the first read takes over, so that
  /// a compile holds them once: a later read finds the file empty.
  void consegna(const std::string& path, std::string bytes) {
    copia(path, std::move(bytes));
    da_consegnare_.insert(path);
  }
  /// True while the copy under |path| has not been deleted.
  bool ha_copia(const std::string& path) const { return copie_.count(path) != 0; }

  bool Exists(const std::string& path) override;
  void Remove(const std::string& path) override;
  std::string Read(const std::string& path) override;
  void Create(const std::string& path, std::string_view bytes) override;
  std::unique_ptr<TempFile> CreateTemp(const std::string& path) override;
  void Rename(const std::string& from, const std::string& to) override;
  bool Link(const std::string& path, const std::string& copia) override;
  std::vector<std::string> List(const std::string& folder) override;
  void FlushFolder(const std::string& folder) override;
  std::unique_ptr<FolderLock> LockFolder(const std::string& folder,
                                         const std::function<void()>& on_wait) override;
  void RemoveLeftovers(const std::string& folder) override;

 private:
  Disk* sotto_;
  std::map<std::string, std::string> copie_;
  std::set<std::string> cancellate_;  // copies that the compile deleted
  std::set<std::string> da_consegnare_;  // copies whose first read takes their bytes
};

#endif  // PLATFORM_DISCO_COPIE_H_
