#include "testing/memory_disk.h"

bool MemoryDisk::Exists(const std::string& path) { return files.count(path) != 0; }

void MemoryDisk::Touch(const std::string& path) {
  if (read_only) throw FileError(path, "cannot open (read-only folder)");
  files[path];
}

void MemoryDisk::Remove(const std::string& path) {
  if (read_only) throw FileError(path, "cannot delete (read-only folder)");
  if (files.erase(path) == 0) throw FileError(path, "cannot delete (no such file)");
}

void MemoryDisk::Create(const std::string& path, std::string_view bytes) {
  if (read_only) throw FileError(path, "cannot create (read-only folder)");
  files[path] = std::string(bytes);
}

std::string MemoryDisk::Read(const std::string& path) {
  auto found = files.find(path);
  if (found == files.end()) throw FileError(path, "cannot open (no such file)");
  return found->second;
}
