/*
 * Looks a path up among the copies first, then among the deleted ones, and only then on the disk
 * below. Remove moves a path from the first group to the second, which keeps the file below
 * hidden.
 */
#include "platform/disco_copie.h"

bool DiscoCopie::Exists(const std::string& path) {
  if (copie_.count(path) != 0) return true;
  return cancellate_.count(path) == 0 && sotto().Exists(path);
}

void DiscoCopie::Remove(const std::string& path) {
  if (copie_.erase(path) != 0) {
    cancellate_.insert(path);
    return;
  }
  if (cancellate_.count(path) != 0) throw FileError(path, "impossibile cancellare", "il file non esiste");
  sotto().Remove(path);
}

std::string DiscoCopie::Read(const std::string& path) {
  const auto copia = copie_.find(path);
  if (copia != copie_.end()) {
    // Only the bytes leave: the entry stays in copie_, so Exists and Kind still report a file.
    if (da_consegnare_.erase(path) != 0) return std::move(copia->second);
    return copia->second;
  }
  if (cancellate_.count(path) != 0) throw FileError(path, "impossibile aprire", "il file non esiste");
  return sotto().Read(path);
}

Genere DiscoCopie::Kind(const std::string& path) {
  if (copie_.count(path) != 0) return Genere::kFile;
  return cancellate_.count(path) != 0 ? Genere::kNiente : sotto().Kind(path);
}
