#ifndef PLATFORM_DISCO_SCARTA_H_
#define PLATFORM_DISCO_SCARTA_H_

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/disk.h"

/// DiscoScarta holds no file and throws away what is written to it: under a
/// DiscoCopie, for a compile that is run only for what it finds (check),
/// whose outputs nobody reads. A temporary file read back holds zeros.
class DiscoScarta : public Disk {
 public:
  bool Exists(const std::string&) override { return false; }
  void Remove(const std::string& path) override;
  std::string Read(const std::string& path) override;
  void Create(const std::string&, std::string_view) override {}
  std::unique_ptr<TempFile> CreateTemp(const std::string& path) override;
  void Rename(const std::string&, const std::string&) override {}
  bool Link(const std::string&, const std::string&) override { return false; }
  std::vector<std::string> List(const std::string&) override { return {}; }
  void FlushFolder(const std::string&) override {}
  Genere Kind(const std::string&) override { return Genere::kNiente; }
  std::vector<std::string> Children(const std::string&) override { return {}; }
  bool MakeFolder(const std::string&) override { return true; }
  bool Same(const std::string&, const std::string&) override { return false; }
  std::unique_ptr<FolderLock> LockFolder(const std::string& folder,
                                         const std::function<void()>& on_wait) override;
  void RemoveLeftovers(const std::string&) override {}
};

#endif  // PLATFORM_DISCO_SCARTA_H_
