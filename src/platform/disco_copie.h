#ifndef PLATFORM_DISCO_COPIE_H_
#define PLATFORM_DISCO_COPIE_H_

#include <map>
#include <set>
#include <string>

#include "platform/disco_inoltro.h"

/// DiscoCopie lets a compile read and delete copies of the descriptions kept
/// in memory, so that the author's own files stay as they are. Every other
/// operation goes to the disk under it (a DiscoScarta, for a compile whose
/// writes nobody reads); a folder's listing is that disk's.
class DiscoCopie : public DiscoInoltro {
 public:
  explicit DiscoCopie(Disk& sotto) : DiscoInoltro(sotto) {}

  /// Puts a copy of a description under |path|. Once the compile deletes
  /// it, |path| stands for a missing file, whatever lies under it below.
  void copia(const std::string& path, std::string bytes) {
    cancellate_.erase(path);
    copie_[path] = std::move(bytes);
  }
  /// Puts a copy under |path| whose bytes the first read takes over, so that
  /// a compile holds them once: a later read finds the file empty.
  void consegna(const std::string& path, std::string bytes) {
    copia(path, std::move(bytes));
    da_consegnare_.insert(path);
  }
  /// True while the copy under |path| has not been deleted.
  bool ha_copia(const std::string& path) const { return copie_.count(path) != 0; }

  bool Exists(const std::string& path) override;
  void Remove(const std::string& path) override;
  std::string Read(const std::string& path) override;
  Genere Kind(const std::string& path) override;

 private:
  std::map<std::string, std::string> copie_;
  std::set<std::string> cancellate_;     // copies that the compile deleted
  std::set<std::string> da_consegnare_;  // copies whose first read takes their bytes
};

#endif  // PLATFORM_DISCO_COPIE_H_
