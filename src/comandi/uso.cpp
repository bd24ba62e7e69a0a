/*
 * Builds the refusal text and returns its exit status, so that a command can return this call's
 * result directly.
 */
#include "comandi/uso.h"

#include <cstdio>

#include "comandi/esiti.h"

int rifiuta_uso(const std::string& comando, const std::string& problema, const std::string& aiuto) {
  if (!problema.empty()) {
    const std::string chi = comando.empty() ? "scenario-tool" : "scenario-tool " + comando;
    std::fprintf(stderr, "%s: %s\n", chi.c_str(), problema.c_str());
  }
  std::fputs(aiuto.c_str(), stderr);
  return kEsitoUso;
}
