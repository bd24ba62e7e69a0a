#ifndef TOOLS_DISCO_COPIE_H_
#define TOOLS_DISCO_COPIE_H_

#include <map>
#include <string>
#include <string_view>

#include "platform/disk.h"

/// DiscoCopie lets a compile read and delete copies of the descriptions kept
/// in memory, so that the author's own files stay as they are. Every other
/// file goes to |sotto|, the disk under it; without one, what the compile
/// writes is kept in memory and thrown away with the object.
class DiscoCopie : public Disk {
 public:
  explicit DiscoCopie(Disk* sotto) : sotto_(sotto) {}

  /// Puts a copy of a description under |path|.
  void copia(const std::string& path, std::string bytes) { copie_[path] = std::move(bytes); }
  /// True while the copy under |path| has not been deleted.
  bool ha_copia(const std::string& path) const { return copie_.count(path) != 0; }

  bool Exists(const std::string& path) override;
  void Touch(const std::string& path) override;
  void Remove(const std::string& path) override;
  void Create(const std::string& path, std::string_view bytes) override;
  std::string Read(const std::string& path) override;

 private:
  Disk* sotto_;
  std::map<std::string, std::string> copie_;
  std::map<std::string, std::string> scritti_;  // without a disk under it
};

#endif  // TOOLS_DISCO_COPIE_H_
