/*
 * Lists a run's output names in a fixed order and joins a name to its folder; the documents come
 * first because their assignment replaces the whole list.
 */
#include "model/contesto_esecuzione.h"

#include "platform/env.h"

std::vector<std::string> ContestoEsecuzione::nomi_uscite(bool documenti, int32_t j_uscite) const {
  std::vector<std::string> nomi;
  if (documenti) nomi = {nome_note(), nome_rallentamenti(), nome_scheda()};
  if (j_uscite != 0) nomi.push_back(nome_geometria());
  nomi.push_back(nome_stazioni());
  nomi.push_back(nome_celle());
  return nomi;
}

std::string ContestoEsecuzione::percorso(const std::string& nome_file) const {
  return env::JoinPath(cartella, nome_file);
}
