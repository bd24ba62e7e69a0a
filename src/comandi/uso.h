#ifndef COMANDI_USO_H_
#define COMANDI_USO_H_

// What a command prints when its command line is refused.

#include <string>

/// On standard error "scenario-tool COMANDO: PROBLEMA" (the line left out
/// when |problema| is empty, "scenario-tool: ..." without a command), then
/// |aiuto|; gives the exit status of a wrong use (kEsitoUso).
int rifiuta_uso(const std::string& comando, const std::string& problema, const std::string& aiuto);

#endif  // COMANDI_USO_H_
