/*
 * A forwarding base for disks that wrap another one: a derived class overrides the operations it
 * changes and reaches the wrapped disk through sotto().
 */
#ifndef PLATFORM_DISCO_INOLTRO_H_
#define PLATFORM_DISCO_INOLTRO_H_

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/disk.h"

/// DiscoInoltro hands every operation to |sotto|, the disk under it: the
/// base of a disk that changes a few operations and leaves the others as
/// they are.
class DiscoInoltro : public Disk {
 public:
  // Only a reference is kept, so the disk below must outlive this object.
  explicit DiscoInoltro(Disk& sotto) : sotto_(sotto) {}

  bool Exists(const std::string& path) override { return sotto_.Exists(path); }
  void Remove(const std::string& path) override { sotto_.Remove(path); }
  std::string Read(const std::string& path) override { return sotto_.Read(path); }
  void Create(const std::string& path, std::string_view bytes) override { sotto_.Create(path, bytes); }
  // The temporary file is made by the disk below, so bytes written to it do not pass through the
  // overrides of a derived class.
  std::unique_ptr<TempFile> CreateTemp(const std::string& path) override { return sotto_.CreateTemp(path); }
  void Rename(const std::string& from, const std::string& to) override { sotto_.Rename(from, to); }
  bool Link(const std::string& path, const std::string& copia) override { return sotto_.Link(path, copia); }
  std::vector<std::string> List(const std::string& folder) override { return sotto_.List(folder); }
  void FlushFolder(const std::string& folder) override { sotto_.FlushFolder(folder); }
  Genere Kind(const std::string& path) override { return sotto_.Kind(path); }
  std::vector<std::string> Children(const std::string& folder) override { return sotto_.Children(folder); }
  bool MakeFolder(const std::string& path) override { return sotto_.MakeFolder(path); }
  bool Same(const std::string& a, const std::string& b) override { return sotto_.Same(a, b); }
  std::unique_ptr<FolderLock> LockFolder(const std::string& folder,
                                         const std::function<void()>& on_wait) override {
    return sotto_.LockFolder(folder, on_wait);
  }
  // The whole clean-up runs on the disk below, with that disk's own listing and deletions,
  // whatever a derived class overrides.
  void RemoveLeftovers(const std::string& folder) override { sotto_.RemoveLeftovers(folder); }

 protected:
  // An override must call through this to get the lower disk's answer; calling its own method
  // again would recurse without end.
  Disk& sotto() { return sotto_; }

 private:
  Disk& sotto_;
};

#endif  // PLATFORM_DISCO_INOLTRO_H_
