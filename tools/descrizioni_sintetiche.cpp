// descrizioni_sintetiche L DIR [NOME TRENO]: writes into DIR the two
// descriptions of a made-up route of L metres (NOME_linea.txt and
// NOME_TRENO-.txt, by default Sintetico and 1), in the code page with CR LF
// as the run writes them, so that `scenario-tool compile DIR --scenario NOME
// --train TRENO` compiles them. Every record count grows with L.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "model/nomi_file.h"
#include "platform/codepage.h"
#include "platform/disk.h"
#include "platform/env.h"
#include "sources/lista_righe.h"
#include "testing/sintetico.h"

namespace {

bool scrivi(const std::string& path, const std::string& byte) {
  try {
    RealDisk().Create(path, byte);
    return true;
  } catch (const FileError&) {
    return false;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 5) {
    std::fprintf(stderr, "uso: descrizioni_sintetiche LUNGHEZZA CARTELLA [NOME TRENO]\n");
    return 64;
  }
  char* fine = nullptr;
  const long lunghezza = std::strtol(argv[1], &fine, 10);
  if (*fine != '\0' || lunghezza < 20000 || lunghezza > 1000000) {
    std::fprintf(stderr, "descrizioni_sintetiche: LUNGHEZZA va da 20000 a 1000000 metri\n");
    return 64;
  }
  const std::string cartella = argv[2];
  const std::string nome = argc == 5 ? argv[3] : "Sintetico";
  const std::string treno = argc == 5 ? argv[4] : "1";
  const DescrizioniSintetiche d = genera_descrizioni(static_cast<int32_t>(lunghezza));
  if (!scrivi(env::JoinPath(cartella, nome_file(FileScenario::kLinea, nome, treno)),
              file_di_esecuzione(d.linea)) ||
      !scrivi(env::JoinPath(cartella, nome_file(FileScenario::kTreno, nome, treno)),
              file_di_esecuzione(d.treno))) {
    std::fprintf(stderr, "descrizioni_sintetiche: impossibile scrivere in %s\n", cartella.c_str());
    return 1;
  }
  return 0;
}
