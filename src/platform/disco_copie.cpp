#include "platform/disco_copie.h"

#include <algorithm>

namespace {

/// A temporary file whose bytes go nowhere: read back, it holds zeros.
class TempScartato : public TempFile {
 public:
  explicit TempScartato(const std::string& path) : TempFile(path) {}
  void Write(std::string_view) override {}
  void WriteAt(uint64_t, std::string_view) override {}
  void ReadAt(uint64_t, char* out, size_t size) override { std::fill(out, out + size, '\0'); }
  void Truncate(uint64_t) override {}
  void Flush() override {}
  void Commit() override { committed_ = true; }
};

class NessunBlocco : public FolderLock {};

}  // namespace

bool DiscoCopie::Exists(const std::string& path) {
  if (copie_.count(path) != 0) return true;
  return cancellate_.count(path) == 0 && sotto_ != nullptr && sotto_->Exists(path);
}

void DiscoCopie::Remove(const std::string& path) {
  if (copie_.erase(path) != 0) {
    cancellate_.insert(path);
    return;
  }
  if (sotto_ == nullptr || cancellate_.count(path) != 0)
    throw FileError(path, "impossibile cancellare", "il file non esiste");
  sotto_->Remove(path);
}

std::string DiscoCopie::Read(const std::string& path) {
  const auto copia = copie_.find(path);
  if (copia != copie_.end()) {
    if (da_consegnare_.erase(path) != 0) return std::move(copia->second);
    return copia->second;
  }
  if (sotto_ == nullptr || cancellate_.count(path) != 0)
    throw FileError(path, "impossibile aprire", "il file non esiste");
  return sotto_->Read(path);
}

void DiscoCopie::Create(const std::string& path, std::string_view bytes) {
  if (sotto_ != nullptr) sotto_->Create(path, bytes);
}

std::unique_ptr<TempFile> DiscoCopie::CreateTemp(const std::string& path) {
  if (sotto_ == nullptr) return std::make_unique<TempScartato>(path);
  return sotto_->CreateTemp(path);
}

void DiscoCopie::Rename(const std::string& from, const std::string& to) {
  if (sotto_ != nullptr) sotto_->Rename(from, to);
}

bool DiscoCopie::Link(const std::string& path, const std::string& copia) {
  return sotto_ != nullptr && sotto_->Link(path, copia);
}

std::vector<std::string> DiscoCopie::List(const std::string& folder) {
  return sotto_ != nullptr ? sotto_->List(folder) : std::vector<std::string>();
}

void DiscoCopie::FlushFolder(const std::string& folder) {
  if (sotto_ != nullptr) sotto_->FlushFolder(folder);
}

std::unique_ptr<FolderLock> DiscoCopie::LockFolder(const std::string& folder,
                                                   const std::function<void()>& on_wait) {
  if (sotto_ == nullptr) return std::make_unique<NessunBlocco>();
  return sotto_->LockFolder(folder, on_wait);
}

void DiscoCopie::RemoveLeftovers(const std::string& folder) {
  if (sotto_ != nullptr) sotto_->RemoveLeftovers(folder);
}
