#ifndef COMPILAZIONE_COMPILA_H_
#define COMPILAZIONE_COMPILA_H_

// The commands of scenario-tool that compile: `sources`, `compile` and
// `build`.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/disk.h"

/// What compile and build are told on their command lines.
struct OpzioniCompila {
  std::string cartella;
  std::string uscita;  // -o
  std::string nome;
  std::string treno;
  int32_t j = 1;       // 0: --no-geometry
  bool json = false;
  bool sul_posto = false;  // --in-place
};

/// `sources DIR`: the five built-in text sources, written into DIR.
int comando_sources(const std::vector<std::string>& args);

/// `compile DIR [-o OUT_DIR] [--scenario NAME] [--train NUMBER] [--no-geometry]
/// [--json] [--in-place]`: compiles copies of the two descriptions in DIR, so
/// that they stay as they are, into the three compiled files in OUT_DIR (DIR
/// unless given). With --in-place, the program's own run: the descriptions
/// in DIR are read and deleted where the run deletes them.
int comando_compile(const std::vector<std::string>& args);

/// compile as the command line |o| asks, on |disco|: what it prints, on
/// standard output and error, and its exit status, as the command's.
int esegui_compile(Disk& disco, const OpzioniCompila& o);

/// `build SCENARIO_DIR [-o OUT_DIR] [--scenario NAME] [--train NUMBER] [--json]`:
/// the files that the program built with SCENARIO_DIR leaves, written into
/// OUT_DIR (the current folder unless given); nothing is written into
/// SCENARIO_DIR.
int comando_build(const std::vector<std::string>& args);

/// build as the command line |o| asks, on |disco|, as esegui_compile.
int esegui_build(Disk& disco, const OpzioniCompila& o);

/// The help of each command, for `scenario-tool CMD --help`.
extern const char kAiutoSources[];
extern const char kAiutoCompile[];
extern const char kAiutoBuild[];

#endif  // COMPILAZIONE_COMPILA_H_
