#ifndef OUTPUT_PROFILO_SU_FILE_H_
#define OUTPUT_PROFILO_SU_FILE_H_

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/profilo.h"
#include "platform/disk.h"

/// ProfiloSuFile writes the profile into the geometry file's temporary file
/// while the line reader computes it, so that the profile never stands whole
/// in memory: the x elements from the file's first byte, the y elements from
/// where the x elements of a complete profile end, each part through a
/// buffer of kBuffer bytes.
///
/// The x part of a profile left incomplete (by a reader that stopped) is
/// shorter, because the metres never reached are 2-byte empty entries, and
/// that of a profile whose last two metres a curve computed is longer; chiudi
/// then moves the y elements to where the x part ends, through the same
/// buffer, and makes the file as long as its entries.
///
/// While the file grows, the disk is asked to begin writing it out.
///
/// A file operation that fails while the profile is computed does not stop
/// the reading, which goes on as it would: the temporary file goes at once,
/// and chiudi reports the failure, when the geometry file's turn comes among
/// the compiled files.
class ProfiloSuFile : public UscitaProfilo {
 public:
  static constexpr size_t kBuffer = 64 * 1024;
  /// Every kAvvio bytes of each part, the disk is asked to begin writing
  /// them out, so that the flush before the rename finds most of the file
  /// written already: on the built-in route that flush took 5 ms, and takes
  /// under 1 ms so (bench/confronta.sh; 256 KiB to 1 MiB do as well).
  static constexpr uint64_t kAvvio = 512 * 1024;

  /// The geometry file |path| on |disco|; its temporary file is made when
  /// the profile is created.
  ProfiloSuFile(Disk& disco, std::string path);

  void crea(int32_t last_metre) override;
  bool esiste() const override { return ultimo_ >= 0; }
  int32_t ultimo_metro() const override { return ultimo_; }
  void poni_interi(int32_t metre, int16_t x, int16_t y) override;
  Spazio spazio(int32_t metre) override;
  void scritti(int32_t metri) override;

  /// The whole geometry file in its temporary file, for the compiled set (an
  /// empty one when the profile was never created). Throws the first failure
  /// of a file operation, the earlier ones first.
  std::unique_ptr<TempFile> chiudi();

 private:
  /// Creates the temporary file, or notes why it cannot.
  void apri();
  /// Writes both buffers out.
  void svuota();
  /// Writes |bytes| at |offset| while the profile is computed: a failure is
  /// noted and the file given up.
  void scrivi(uint64_t offset, std::string_view bytes);
  void fallito();
  /// The y elements written so far, moved to their place after the x part
  /// of |parte| bytes.
  void sposta_y(uint64_t parte);
  void scrivi_zeri(uint64_t offset, uint64_t bytes);

  Disk& disco_;
  const std::string path_;
  std::unique_ptr<TempFile> file_;
  std::exception_ptr guasto_;  // the first failure

  int32_t ultimo_ = -1;
  int64_t metri_scritti_ = 0;
  /// Where the y part begins while the profile is computed: after the x part
  /// of a complete profile.
  uint64_t inizio_y_ = 0;
  std::vector<char> x_, y_;
  /// Bytes in each buffer (x and y entries have the same lengths), and bytes
  /// of each part already written out.
  size_t pieni_ = 0;
  uint64_t scritti_ = 0;
  /// Bytes of each part whose writing out to the disk has begun.
  uint64_t avviati_ = 0;
  /// x bytes that would fall where the y part begins, kept until it moves.
  std::string x_oltre_;
  /// The end of the bytes in the file.
  uint64_t fine_ = 0;
};

#endif  // OUTPUT_PROFILO_SU_FILE_H_
