#ifndef TESTING_MEMORY_DISK_H_
#define TESTING_MEMORY_DISK_H_

#include <map>
#include <string>
#include <string_view>

#include "platform/disk.h"

/// MemoryDisk keeps files in memory, for tests. With |read_only| set it
/// refuses every change, like a folder that cannot be written.
class MemoryDisk : public Disk {
 public:
  bool Exists(const std::string& path) override;
  void Touch(const std::string& path) override;
  void Remove(const std::string& path) override;
  void Create(const std::string& path, std::string_view bytes) override;
  std::string Read(const std::string& path) override;

  std::map<std::string, std::string> files;
  bool read_only = false;
};

#endif  // TESTING_MEMORY_DISK_H_
