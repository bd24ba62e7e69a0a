#ifndef DRIVER_CARTELLA_H_
#define DRIVER_CARTELLA_H_

#include <memory>
#include <string>

#include "platform/disk.h"

/// What a run says, once, when another run holds its folder.
std::string messaggio_attesa(const std::string& programma, const std::string& cartella);

/// Takes |cartella| for this run alone for as long as the result lives: waits
/// for a run that holds it, saying so once on standard error, then puts back
/// the earlier files of a set that a killed run left renamed in part, and
/// removes the temporary files that a run ended midway left there.
std::unique_ptr<FolderLock> prendi_cartella(Disk& disco, const std::string& cartella,
                                            const std::string& programma);

#endif  // DRIVER_CARTELLA_H_
