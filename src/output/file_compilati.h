#ifndef OUTPUT_FILE_COMPILATI_H_
#define OUTPUT_FILE_COMPILATI_H_

#include <stdexcept>
#include <string>

#include "model/scenario.h"

/// Sizes of the compiled records.
constexpr size_t kByteCella = 15;
constexpr size_t kByteRigaSenzaTesto = 34;

/// TestoTroppoLungo: a table text longer than the 16-bit length of its
/// record can carry; the file is not written with a wrapped length.
class TestoTroppoLungo : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The track cell file: 15 bytes per cell, cells 0 to N.
std::string serializza_celle(const Celle& celle);

/// The station and settings file: the 87 rows, each 34 bytes plus its text.
std::string serializza_tabella(const TabellaStazioni& tabella);

/// The geometry file: the tagged x values of every metre, then the y values.
std::string serializza_profilo(const Profilo& profilo);

/// Writes the geometry file (only when j is not 0), the station and settings
/// file and the track cell file, each replaced whole in one write.
void scrivi_file_compilati(Scenario& s);

#endif  // OUTPUT_FILE_COMPILATI_H_
