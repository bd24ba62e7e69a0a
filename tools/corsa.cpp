// scenario-tool corsa: the options, then the library's fastest run.

#include <cstdio>
#include <string>
#include <vector>

#include "comandi/opzioni.h"
#include "comandi/uso.h"
#include "corsa/corsa_cartella.h"
#include "corsa/materiale.h"
#include "platform/disk.h"
#include "tools/comandi.h"

namespace {

// Turns the command's words into an OpzioniCorsa and hands it, with a real disk, to
// corsa_e_riporta, whose result becomes the exit status. The help and the default material text
// end the command early: both go to standard output with status 0, before the folder is looked at.
// Usage errors found here leave through uso_corsa.
const char kAiutoCorsa[] =
    "uso: scenario-tool corsa CARTELLA [--scenario NOME] [--train NUMERO] [--json] [--csv]\n"
    "\n"
    "La marcia più veloce del treno dello scenario sulla sua linea, confrontata con gli\n"
    "orari delle stazioni: il profilo di velocità più restrittivo (velocità di linea,\n"
    "rallentamenti, con la prescrizione A finché tutto il treno ne è uscito, e la velocità\n"
    "massima del treno), le fermate nelle stazioni con orario, l'accelerazione con lo\n"
    "sforzo di trazione meno la resistenza e la pendenza, la frenatura con la sua\n"
    "decelerazione e la pendenza, metro per metro. Per ogni stazione con orario: l'arrivo e\n"
    "la partenza più presto (il treno non parte prima del suo orario); per ogni tratta fra\n"
    "due stazioni con orario: il tempo di marcia, la sosta minima, il tempo dell'orario e il\n"
    "margine in secondi e in percento del tempo di marcia.\n"
    "\n"
    "CARTELLA è una cartella dello scenario o una cartella di esecuzione, come per check.\n"
    "Il materiale rotabile viene da materiale.txt nella cartella; senza, valgono i valori\n"
    "predefiniti di un treno passeggeri trainato da locomotiva (li scrive\n"
    "scenario-tool corsa --materiale).\n"
    "\n"
    "  --scenario NOME, --train NUMERO  l'identità dello scenario\n"
    "  --json                           un oggetto JSON invece della tabella\n"
    "  --csv                            una riga CSV per stazione con orario\n"
    "  --materiale                      scrive sullo standard output il materiale.txt\n"
    "                                   predefinito, ogni riga spiegata, e finisce\n"
    "  --help                           questo aiuto\n"
    "\n"
    "Stato d'uscita: 0 la tabella è stampata (anche con orari che non si possono tenere:\n"
    "li dice check, con l'avviso orario_impossibile); 2 le descrizioni hanno errori o\n"
    "materiale.txt non è valido; 64 uso sbagliato o un file al posto della cartella; 65\n"
    "nessuna descrizione; 66 cartella o descrizione mancante.\n";

// Binds the command's name and help text, so that a refusal only has to bring its reason; the
// result is the exit status to return.
int uso_corsa(const std::string& problema) { return rifiuta_uso("corsa", problema, kAiutoCorsa); }

}  // namespace

int comando_corsa(const std::vector<std::string>& args) {
  OpzioniCorsa o;
  std::vector<std::string> cartelle;
  LettoreOpzioni lettore;
  // --materiale is a stop word and not a flag because it needs no folder: "corsa --materiale"
  // alone must succeed.
  lettore.fermata("--help").fermata("-h").fermata("--materiale");
  identita_controllata(&lettore, &o.nome, &o.treno);
  lettore.segno("--json", &o.json).segno("--csv", &o.csv);
  lettore.posizionali(&cartelle, 1, "corsa vuole una sola cartella");
  const Lettura l = lettore.leggi(args);
  // Has to come before the next test, which takes whatever other stop word is left as a request
  // for help.
  if (l.fermata == "--materiale") {
    std::fputs(materiale_predefinito_testo().c_str(), stdout);
    return 0;
  }
  if (!l.fermata.empty()) {
    std::fputs(kAiutoCorsa, stdout);
    return 0;
  }
  if (!l.problema.empty()) return uso_corsa(l.problema);
  // The reader's limit only rules out a second folder, so none at all, or an empty word, is caught
  // here.
  if (cartelle.empty() || cartelle[0].empty()) return uso_corsa("manca la cartella");
  // Each flag is valid alone, so the pair can be judged only once all words are read.
  if (o.json && o.csv) return uso_corsa("--json e --csv insieme");
  o.cartella = cartelle[0];
  RealDisk disco;
  return corsa_e_riporta(disco, o);
}
