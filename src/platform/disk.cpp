#include "platform/disk.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sys/stat.h>

FileError::FileError(const std::string& path, const std::string& what)
    : std::runtime_error(what + ": " + path), path_(path) {}

void Disk::Replace(const std::string& path, std::string_view bytes) {
  Touch(path);
  Remove(path);
  Create(path, bytes);
}

namespace {

std::string Cause(const char* action) {
  return std::string(action) + " (" + std::strerror(errno) + ")";
}

}  // namespace

bool RealDisk::Exists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

void RealDisk::Touch(const std::string& path) {
  // "ab" creates a missing file and keeps the content of an existing one.
  std::FILE* file = std::fopen(path.c_str(), "ab");
  if (file == nullptr) throw FileError(path, Cause("cannot open"));
  if (std::fclose(file) != 0) throw FileError(path, Cause("cannot close"));
}

void RealDisk::Remove(const std::string& path) {
  if (std::remove(path.c_str()) != 0) throw FileError(path, Cause("cannot delete"));
}

void RealDisk::Create(const std::string& path, std::string_view bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) throw FileError(path, Cause("cannot create"));
  size_t written = bytes.empty() ? 0 : std::fwrite(bytes.data(), 1, bytes.size(), file);
  bool failed = written != bytes.size();
  if (std::fclose(file) != 0) failed = true;
  if (failed) throw FileError(path, Cause("cannot write"));
}

std::string RealDisk::Read(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) throw FileError(path, Cause("cannot open"));
  std::string bytes;
  char chunk[1 << 16];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.append(chunk, got);
  bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) throw FileError(path, Cause("cannot read"));
  return bytes;
}
