#ifndef TOOLS_COMANDI_H_
#define TOOLS_COMANDI_H_

// The front doors of scenario-tool: each reads its command's options, calls
// the library beneath it and prints. |args| are the words after the
// command's name; each returns the exit status.

#include <string>
#include <vector>

int comando_build(const std::vector<std::string>& args);
int comando_check(const std::vector<std::string>& args);
int comando_compile(const std::vector<std::string>& args);
int comando_corsa(const std::vector<std::string>& args);
int comando_diff(const std::vector<std::string>& args);
int comando_documenti(const std::vector<std::string>& args);
int comando_dump(const std::vector<std::string>& args);
int comando_lsp(const std::vector<std::string>& args);
int comando_nuovo(const std::vector<std::string>& args);
int comando_plot(const std::vector<std::string>& args);
int comando_sources(const std::vector<std::string>& args);
int comando_view(const std::vector<std::string>& args);

#endif  // TOOLS_COMANDI_H_
