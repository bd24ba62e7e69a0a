/*
 * Gives the disk that stores nothing its failures and its dummy objects: reads and deletions throw
 * as for a missing file, while temporary files accept everything.
 */
#include "platform/disco_scarta.h"

#include <algorithm>

namespace {

/// A temporary file whose bytes go nowhere: read back, it holds zeros.
class TempScartato : public TempFile {
 public:
  explicit TempScartato(const std::string& path) : TempFile(path) {}
  void Write(std::string_view) override {}
  void WriteAt(uint64_t, std::string_view) override {}
  // Fills all |size| bytes whatever the offset, so the caller's buffer is never left unset.
  void ReadAt(uint64_t, char* out, size_t size) override { std::fill(out, out + size, '\0'); }
  void Truncate(uint64_t) override {}
  void Flush() override {}
  void Commit() override { committed_ = true; }
};

}  // namespace

void DiscoScarta::Remove(const std::string& path) {
  throw FileError(path, "impossibile cancellare", "il file non esiste");
}

std::string DiscoScarta::Read(const std::string& path) {
  throw FileError(path, "impossibile aprire", "il file non esiste");
}

std::unique_ptr<TempFile> DiscoScarta::CreateTemp(const std::string& path) {
  return std::make_unique<TempScartato>(path);
}

std::unique_ptr<FolderLock> DiscoScarta::LockFolder(const std::string&, const std::function<void()>&) {
  // The lock is granted at once, so the waiting callback is never called.
  return std::make_unique<FolderLock>();
}
