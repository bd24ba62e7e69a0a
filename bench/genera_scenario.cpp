// genera_scenario L DIR: writes a scenario folder (the five sources and
// identita.txt) for a made-up route of L metres, with the built-in scenario's
// documents; the scenario is Percorso_Lungo, train 1000.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/disk.h"
#include "sources/sorgenti.h"
#include "testing/sintetico.h"

namespace {

bool scrivi(const std::string& path, std::string_view testo) {
  RealDisk disco;
  try {
    disco.Create(path, testo);
    return true;
  } catch (const FileError&) {
    return false;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: genera_scenario LENGTH DIR\n");
    return 64;
  }
  const long lunghezza = std::strtol(argv[1], nullptr, 10);
  if (lunghezza < 20000 || lunghezza > 1000000) {
    std::fprintf(stderr, "genera_scenario: LENGTH must lie between 20000 and 1000000\n");
    return 64;
  }
  const std::string dir = argv[2];
  DescrizioniSintetiche d = genera_descrizioni(static_cast<int32_t>(lunghezza), 1000);
  bool ok = scrivi(dir + "/linea.txt", d.linea) && scrivi(dir + "/treno.txt", d.treno) &&
            scrivi(dir + "/note.txt", sorgenti::note()) &&
            scrivi(dir + "/rallentamenti.txt", sorgenti::rallentamenti()) &&
            scrivi(dir + "/scheda_treno.txt", sorgenti::scheda()) &&
            scrivi(dir + "/identita.txt", "nome_scenario = Percorso_Lungo\nnumero_treno = 1000\n");
  if (!ok) {
    std::fprintf(stderr, "genera_scenario: cannot write into %s\n", dir.c_str());
    return 1;
  }
  return 0;
}
