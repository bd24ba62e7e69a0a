#ifndef NUOVO_NUOVO_H_
#define NUOVO_NUOVO_H_

// A complete small scenario folder to start from: every record kind once,
// each field explained by a comment line, documents that agree with the
// descriptions. check passes it without a word and build builds it.

#include <string>
#include <vector>

#include "platform/disk.h"

/// The author's files of the new scenario |nome_scenario| with train
/// |numero_treno|: file name -> UTF-8 text, a line per LF.
std::vector<std::pair<std::string, std::string>> file_nuovo_scenario(
    const std::string& nome_scenario, const std::string& numero_treno);

/// `scenario-tool nuovo DIR [--nome N] [--treno T]`.
int comando_nuovo(const std::vector<std::string>& args);

/// nuovo of the folder |cartella| of |disco|, for the identity |nome|,
/// |treno| (one that the rules take): what it prints, on standard output and
/// error, and its exit status, as the command's.
int esegui_nuovo(Disk& disco, const std::string& cartella, const std::string& nome,
                 const std::string& treno);

#endif  // NUOVO_NUOVO_H_
