// `scenario-tool plot`: the picture of a compiled scenario, as one SVG file.

#include <cstdio>

#include "comandi/uso.h"
#include "disegno/disegno.h"
#include "percorso/disegno_su_file.h"
#include "platform/disk.h"
#include "tools/comandi.h"

// Draws a compiled scenario into an SVG file and prints the path written. The arguments become a
// RichiestaDisegno, which disegna_su_file carries out with disegna_svg as the drawing function. A
// wrong argument is answered before a help request, and both before the disk is used.
int comando_plot(const std::vector<std::string>& args) {
  const std::string uso = uso_disegno("plot", ".svg");
  RichiestaDisegno richiesta;
  const std::string sbagliato = leggi_richiesta_disegno(args, "plot", &richiesta);
  if (!sbagliato.empty()) return rifiuta_uso("plot", sbagliato, uso);
  if (richiesta.aiuto) {
    std::printf("%s\n%s%s", uso.c_str(),
                "Disegna lo scenario compilato in CARTELLA (NOME_NUMERO.sim, NOME_NUMERO.dat\n"
                "e, se c'è, NOME_linea.dat) in un'immagine SVG da stampare: la pianta e, lungo\n"
                "la linea, stazioni, segnali, rallentamenti, gallerie, punti codice e i\n"
                "profili di quota, pendenza, velocità e aderenza.\n",
                aiuto_opzioni_disegno(".svg").c_str());
    return 0;
  }
  RealDisk disco;
  const EsitoDisegno esito = disegna_su_file(disco, richiesta, ".svg", disegna_svg);
  // The library's status is passed on unchanged, with its problem on standard error; the path on
  // standard output is printed after a success alone.
  if (esito.stato != 0) {
    std::fprintf(stderr, "scenario-tool plot: %s\n", esito.problema.c_str());
    return esito.stato;
  }
  std::printf("%s\n", esito.uscita.c_str());
  return 0;
}
