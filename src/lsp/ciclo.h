#ifndef LSP_CICLO_H_
#define LSP_CICLO_H_

#include "lsp/server.h"

/// Serves the editor on the standard input and output until "exit" or the
/// end of the input; the exit status (0 after "shutdown" and "exit").
int servi(Server& server);

#endif  // LSP_CICLO_H_
