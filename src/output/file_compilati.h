#ifndef OUTPUT_FILE_COMPILATI_H_
#define OUTPUT_FILE_COMPILATI_H_

#include "model/scenario.h"
#include "output/profilo_su_file.h"

/// Writes the geometry file (only when j is not 0), the station and settings
/// file and the track cell file as one set: each is written whole into a
/// temporary file and flushed, and only then are all renamed over the
/// earlier files. The geometry file is |geometria|'s, written while the
/// profile was computed, or without it that of s.profilo.
void scrivi_file_compilati(Scenario& s, ProfiloSuFile* geometria = nullptr);

/// What a run that failed before the compiled files were renamed kept.
extern const char kCompilatiInvariati[];

#endif  // OUTPUT_FILE_COMPILATI_H_
