#ifndef OUTPUT_FILE_COMPILATI_H_
#define OUTPUT_FILE_COMPILATI_H_

#include "model/scenario.h"

/// Writes the geometry file (only when j is not 0), the station and settings
/// file and the track cell file, each replaced whole in one write.
void scrivi_file_compilati(Scenario& s);

#endif  // OUTPUT_FILE_COMPILATI_H_
