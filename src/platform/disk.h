#ifndef PLATFORM_DISK_H_
#define PLATFORM_DISK_H_

#include <stdexcept>
#include <string>
#include <string_view>

/// FileError reports a file operation that failed; nothing in the run handles
/// it, so it ends the run with a report naming the file.
class FileError : public std::runtime_error {
 public:
  FileError(const std::string& path, const std::string& what);
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

/// Disk is the run's access to the files of its folder. Every operation
/// either succeeds or throws FileError.
class Disk {
 public:
  virtual ~Disk() = default;

  virtual bool Exists(const std::string& path) = 0;
  /// Opens the file for binary access, creating it when missing and keeping
  /// the content of an existing one, and closes it again.
  virtual void Touch(const std::string& path) = 0;
  virtual void Remove(const std::string& path) = 0;
  /// Creates the file anew (it must not exist) and writes |bytes| in one call.
  virtual void Create(const std::string& path, std::string_view bytes) = 0;
  /// Reads the whole file; a missing file is a FileError.
  virtual std::string Read(const std::string& path) = 0;

  /// The replace sequence of every writer: open (creating it when missing),
  /// close, delete, create anew, write, close. An earlier, longer file of the
  /// same name leaves no bytes behind.
  void Replace(const std::string& path, std::string_view bytes);
};

/// RealDisk works on the file system of the machine.
class RealDisk : public Disk {
 public:
  bool Exists(const std::string& path) override;
  void Touch(const std::string& path) override;
  void Remove(const std::string& path) override;
  void Create(const std::string& path, std::string_view bytes) override;
  std::string Read(const std::string& path) override;
};

#endif  // PLATFORM_DISK_H_
