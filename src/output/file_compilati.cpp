#include "output/file_compilati.h"

#include "output/formato_file.h"

void scrivi_file_compilati(Scenario& s) {
  if (s.j != 0) {
    const std::string path = s.percorso(s.nome_geometria());
    if (s.rilascia_profilo) {
      s.disco->Replace(path, s.profilo.compatta());
    } else {
      s.disco->Replace(path, serializza_profilo(s.profilo));
    }
  }
  s.disco->Replace(s.percorso(s.nome_stazioni()), serializza_tabella(s.tabella_stazioni));
  s.disco->Replace(s.percorso(s.nome_celle()), serializza_celle(s.celle));
}
