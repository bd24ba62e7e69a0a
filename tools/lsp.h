#ifndef TOOLS_LSP_H_
#define TOOLS_LSP_H_

#include <string>
#include <vector>

/// The command: `lsp [--attesa MS]`, the language server on the standard
/// input and output.
int comando_lsp(const std::vector<std::string>& args);

#endif  // TOOLS_LSP_H_
