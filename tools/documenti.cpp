// scenario-tool documenti: the options, then the library's documents.

#include <cstdio>
#include <string>
#include <vector>

#include "comandi/opzioni.h"
#include "comandi/uso.h"
#include "documenti/documenti_scritti.h"
#include "platform/disk.h"
#include "tools/comandi.h"

namespace {

const char kAiutoDocumenti[] =
    "uso: scenario-tool documenti CARTELLA_SCENARIO [-o CARTELLA] [--forza]\n"
    "                             [--scenario NOME] [--train NUMERO]\n"
    "\n"
    "Scrive la scheda treno (scheda_treno.txt) e l'ordine di rallentamento\n"
    "(rallentamenti.txt) dalle due descrizioni di una cartella dello scenario, nella forma\n"
    "che check legge, da completare a mano: nella scheda ogni stazione in ordine di marcia\n"
    "con la progressiva di linea, la velocità in vigore e l'orario, i cambi di velocità e\n"
    "di progressiva e il tratto con i codici; nell'ordine ogni rallentamento con le\n"
    "stazioni tra cui sta, il cippo, la velocità, la lunghezza e le prescrizioni A ed E.\n"
    "Classificazione, massa, locomotiva e note della scheda restano da scrivere (\".....\").\n"
    "Non sostituisce un file che c'è già, salvo con --forza.\n"
    "\n"
    "  -o CARTELLA                      dove scriverli (se manca viene creata); senza,\n"
    "                                   in CARTELLA_SCENARIO\n"
    "  --forza                          sostituisce i file che ci sono già\n"
    "  --scenario NOME, --train NUMERO  al posto di quelli di identita.txt\n"
    "  --help                           questo aiuto\n"
    "\n"
    "Stato d'uscita: 0 scritti; 1 un file che non si può scrivere; 2 descrizioni con\n"
    "errori (scenario-tool check li elenca), niente scritto; 64 uso sbagliato o un file al\n"
    "posto della cartella; 65 cartella senza descrizioni o con una riga non valida; 66\n"
    "cartella o descrizione mancante; 73 un documento c'è già (niente scritto; --forza).\n";

int uso_documenti(const std::string& problema) { return rifiuta_uso("documenti", problema, kAiutoDocumenti); }

}  // namespace

int comando_documenti(const std::vector<std::string>& args) {
  OpzioniDocumenti o;
  std::vector<std::string> cartelle;
  LettoreOpzioni lettore;
  lettore.fermata("--help").fermata("-h");
  cartella_di_uscita(&lettore, &o.uscita);
  lettore.valore("--scenario", &o.nome).valore("--train", &o.treno).segno("--forza", &o.forza);
  lettore.posizionali(&cartelle, 1, "documenti vuole una sola cartella");
  const Lettura l = lettore.leggi(args);
  if (!l.fermata.empty()) {
    std::fputs(kAiutoDocumenti, stdout);
    return 0;
  }
  if (!l.problema.empty()) return uso_documenti(l.problema);
  if (cartelle.empty() || cartelle[0].empty()) return uso_documenti("manca la cartella");
  o.cartella = cartelle[0];
  RealDisk disco;
  return scrivi_documenti(disco, o);
}
