// `scenario-tool view`: one self-contained HTML page to explore a compiled
// scenario in a browser.

#include <cstdio>

#include "comandi/uso.h"
#include "percorso/disegno_su_file.h"
#include "platform/disk.h"
#include "tools/comandi.h"
#include "vista/pagina.h"

// Writes a compiled scenario as one HTML page and prints the path written. The arguments are read
// into a RichiestaDisegno, and disegna_su_file does the file work with pagina_vista as the
// function that makes the content. Refusals come first, then help, and then the disk is used.
int comando_view(const std::vector<std::string>& args) {
  const std::string uso = uso_disegno("view", ".html");
  RichiestaDisegno richiesta;
  const std::string sbagliato = leggi_richiesta_disegno(args, "view", &richiesta);
  if (!sbagliato.empty()) return rifiuta_uso("view", sbagliato, uso);
  if (richiesta.aiuto) {
    std::printf("%s\n%s%s", uso.c_str(),
                "Scrive una pagina HTML autonoma (niente rete) da aprire nel browser: la pianta\n"
                "della linea con zoom e spostamento, i profili sotto di essa in chilometri di\n"
                "linea, e per ogni cella sotto il puntatore tutto ciò che contiene.\n",
                aiuto_opzioni_disegno(".html").c_str());
    return 0;
  }
  RealDisk disco;
  const EsitoDisegno esito = disegna_su_file(disco, richiesta, ".html", pagina_vista);
  // A failure keeps the library's own status, so callers can tell its kinds apart.
  if (esito.stato != 0) {
    std::fprintf(stderr, "scenario-tool view: %s\n", esito.problema.c_str());
    return esito.stato;
  }
  std::printf("%s\n", esito.uscita.c_str());
  return 0;
}
