// scenario-tool nuovo: the options, then the library's new scenario.

#include <cstdio>
#include <string>
#include <vector>

#include "comandi/opzioni.h"
#include "comandi/uso.h"
#include "model/nomi_file.h"
#include "nuovo/nuovo.h"
#include "platform/disk.h"
#include "tools/comandi.h"

namespace {

// Creates a small starting scenario in the folder named on the command line. The options fill a
// name and a train number that already hold their defaults, and the folder comes in as the one
// positional argument. Everything is checked before the disk object is made, so a usage refusal
// touches no file. The library's result is the exit status.
const char kAiutoNuovo[] =
    "uso: scenario-tool nuovo CARTELLA [--nome NOME] [--treno NUMERO]\n"
    "\n"
    "Crea CARTELLA con un piccolo scenario completo da cui partire: identita.txt,\n"
    "linea.txt e treno.txt (ogni tipo di record una volta, ogni campo spiegato da una riga\n"
    "di commento), note.txt, rallentamenti.txt e scheda_treno.txt (che concordano con le\n"
    "descrizioni) e materiale.txt (il materiale rotabile predefinito per scenario-tool\n"
    "corsa, ogni riga spiegata). check lo passa senza errori né avvisi, build lo compila.\n"
    "\n"
    "  --nome NOME      il nome dello scenario (predefinito Mio_Scenario)\n"
    "  --treno NUMERO   il numero del treno, da 1 a 6 cifre (predefinito 1)\n"
    "  --help           questo aiuto\n"
    "\n"
    "Stato d'uscita: 0 creata; 1 un file che non si può scrivere; 64 uso sbagliato o un\n"
    "nome o un numero che non rispettano le regole dei nomi; 73 CARTELLA c'è già e non è\n"
    "vuota (niente scritto).\n";

int uso_nuovo(const std::string& problema) { return rifiuta_uso("nuovo", problema, kAiutoNuovo); }

}  // namespace

int comando_nuovo(const std::vector<std::string>& args) {
  std::string nome = "Mio_Scenario", treno = "1";
  std::vector<std::string> cartelle;
  LettoreOpzioni lettore;
  lettore.fermata("--help").fermata("-h");
  // Takes pointers to both strings: an option that is not given leaves "Mio_Scenario" or "1" in
  // place.
  identita_controllata(&lettore, &nome, &treno, "--nome", "--treno");
  lettore.posizionali(&cartelle, 1, "nuovo vuole una sola cartella");
  const Lettura l = lettore.leggi(args);
  if (!l.fermata.empty()) {
    std::fputs(kAiutoNuovo, stdout);
    return 0;
  }
  if (!l.problema.empty()) return uso_nuovo(l.problema);
  // A folder given as an empty argument counts as missing, like no argument at all.
  if (cartelle.empty() || cartelle[0].empty()) return uso_nuovo("manca la cartella");
  // Name and number are judged together once reading is over, so the defaults go through the same
  // rule as given values.
  const std::string regola = regola_identita(nome, treno);
  if (!regola.empty()) return uso_nuovo(regola);
  RealDisk disco;
  return crea_nuovo_scenario(disco, cartelle[0], nome, treno);
}
