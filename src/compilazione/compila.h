#ifndef COMPILAZIONE_COMPILA_H_
#define COMPILAZIONE_COMPILA_H_

// The compiles of scenario-tool: `sources`, `compile` and `build`.

#include <cstdint>
#include <string>

#include "platform/disk.h"

/// What `compile` and `build` were asked on their command line.
struct OpzioniCompila {
  std::string cartella;
  std::string uscita;  // -o; "" when not given
  std::string nome;    // --scenario
  std::string treno;   // --train
  int32_t j = 1;       // 0 with --no-geometry
  bool json = false;
  bool sul_posto = false;  // --in-place
};

/// `sources DIR`: the five built-in text sources, written into |cartella|;
/// 0, or 1 with the reason on standard error.
int scrivi_sorgenti_incorporate(const std::string& cartella);

/// `compile`: compiles copies of the two descriptions in |o|.cartella, so
/// that they stay as they are, into the three compiled files in |o|.uscita
/// (the folder itself unless given). With sul_posto, the program's own run:
/// the descriptions are read and deleted where the run deletes them. The
/// report as the program gives it; the exit status. The folders are those
/// of |disco|.
int compila_cartella(Disk& disco, const OpzioniCompila& o);

/// `build`: the files that the program built with the scenario folder
/// |o|.cartella leaves, written into |o|.uscita (the current folder unless
/// given); nothing is written into the scenario folder. The folders are
/// those of |disco|.
int costruisci_cartella(Disk& disco, const OpzioniCompila& o);

#endif  // COMPILAZIONE_COMPILA_H_
