/*
 * Implements the env functions on POSIX calls: finding the program's folder, joining and splitting
 * paths, opening files and making the progress window. Paths are byte strings with "/" as
 * separator and go to the system unchanged. The functions share no state, so they can be called in
 * any order.
 */
#include <limits.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

#include "platform/env.h"

namespace env {

std::string ProgramFolder() {
  char buffer[PATH_MAX];
  // readlink adds no NUL, so the string below is built from the returned length.
  ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (length <= 0) throw std::runtime_error("impossibile trovare la cartella del programma");
  std::string path(buffer, static_cast<size_t>(length));
  size_t slash = path.rfind('/');
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (!folder.empty() && folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::vector<std::string> Arguments(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

void PrepareConsole() {
  // The bytes go out as they are, and terminals speak UTF-8.
}

std::FILE* OpenFile(const std::string& path, const char* mode) { return std::fopen(path.c_str(), mode); }

std::unique_ptr<Window> MakeWindow() { return std::make_unique<ConsoleWindow>(); }

}  // namespace env
