#ifndef NUOVO_NUOVO_H_
#define NUOVO_NUOVO_H_

// A complete small scenario folder to start from: every record kind once,
// each field explained by a comment line, documents that agree with the
// descriptions. check passes it without a word and build builds it.

#include <string>
#include <vector>

#include "platform/disk.h"

#include "platform/disk.h"

/// The author's files of the new scenario |nome_scenario| with train
/// |numero_treno|: file name -> UTF-8 text, a line per LF.
std::vector<std::pair<std::string, std::string>> file_nuovo_scenario(const std::string& nome_scenario,
                                                                     const std::string& numero_treno);

/// Creates the folder |cartella| of |disco| with the new scenario |nome| and |treno|,
/// which keep the rules of the names; what to do next on standard output, a
/// refusal on standard error (kEsitoEsiste for a folder there and not
/// empty). The exit status.
int crea_nuovo_scenario(Disk& disco, const std::string& cartella, const std::string& nome,
                        const std::string& treno);

#endif  // NUOVO_NUOVO_H_
