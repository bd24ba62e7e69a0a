#include "tools/disco_copie.h"

bool DiscoCopie::Exists(const std::string& path) {
  if (copie_.count(path) != 0) return true;
  return sotto_ != nullptr ? sotto_->Exists(path) : scritti_.count(path) != 0;
}

void DiscoCopie::Touch(const std::string& path) {
  if (sotto_ != nullptr) {
    sotto_->Touch(path);
  } else {
    scritti_[path];
  }
}

void DiscoCopie::Remove(const std::string& path) {
  if (copie_.erase(path) != 0) return;
  if (sotto_ != nullptr) {
    sotto_->Remove(path);
  } else if (scritti_.erase(path) == 0) {
    throw FileError(path, "impossibile cancellare (il file non esiste)");
  }
}

void DiscoCopie::Create(const std::string& path, std::string_view bytes) {
  if (sotto_ != nullptr) {
    sotto_->Create(path, bytes);
  } else {
    scritti_[path] = std::string(bytes);
  }
}

std::string DiscoCopie::Read(const std::string& path) {
  const auto copia = copie_.find(path);
  if (copia != copie_.end()) return copia->second;
  if (sotto_ != nullptr) return sotto_->Read(path);
  const auto scritto = scritti_.find(path);
  if (scritto == scritti_.end()) throw FileError(path, "impossibile aprire (il file non esiste)");
  return scritto->second;
}
