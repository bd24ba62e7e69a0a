#include "model/scenario.h"

#include "platform/env.h"

std::string Scenario::percorso(const std::string& nome_file) const {
  return env::JoinPath(cartella, nome_file);
}
