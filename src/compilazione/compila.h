#ifndef COMPILAZIONE_COMPILA_H_
#define COMPILAZIONE_COMPILA_H_

// The commands of scenario-tool that compile: `sources`, `compile` and
// `build`.

#include <string>
#include <vector>

/// `sources DIR`: the five built-in text sources, written into DIR.
int comando_sources(const std::vector<std::string>& args);

/// `compile DIR [-o OUT_DIR] [--scenario NAME] [--train NUMBER] [--no-geometry]
/// [--json] [--in-place]`: compiles copies of the two descriptions in DIR, so
/// that they stay as they are, into the three compiled files in OUT_DIR (DIR
/// unless given). With --in-place, the program's own run: the descriptions
/// in DIR are read and deleted where the run deletes them.
int comando_compile(const std::vector<std::string>& args);

/// `build SCENARIO_DIR [-o OUT_DIR] [--scenario NAME] [--train NUMBER] [--json]`:
/// the files that the program built with SCENARIO_DIR leaves, written into
/// OUT_DIR (the current folder unless given); nothing is written into
/// SCENARIO_DIR.
int comando_build(const std::vector<std::string>& args);

/// The help of each command, for `scenario-tool CMD --help`.
extern const char kAiutoSources[];
extern const char kAiutoCompile[];
extern const char kAiutoBuild[];

#endif  // COMPILAZIONE_COMPILA_H_
