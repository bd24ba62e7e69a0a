// scenario-tool: the compiler's steps one at a time, for scenario authors.

#include <cstdio>
#include <string>
#include <vector>

#include "comandi/uso.h"
#include "platform/env.h"
#include "tools/comandi.h"

namespace {

// Hands the command line to one of the tool's commands and returns that command's status as the
// process's own. The first argument picks the command by exact, case-sensitive comparison, and the
// rest go to it untouched, so each command reads its own options. The help text here and the chain
// of comparisons in main are separate lists: a new command needs an entry in both. A missing or
// unknown command is refused with this same text.
const char kUso[] =
    "uso: scenario-tool COMANDO [OPZIONI]\n"
    "\n"
    "Comandi per chi scrive scenari:\n"
    "  nuovo CARTELLA [--nome NOME] [--treno NUMERO]\n"
    "          crea un piccolo scenario completo da cui partire, ogni campo spiegato\n"
    "  build CARTELLA_SCENARIO [-o CARTELLA_USCITA] [--scenario NOME] [--train NUMERO] [--json]\n"
    "          compila una cartella dello scenario (linea.txt, treno.txt, ... in UTF-8) nei file\n"
    "          che lascia il programma costruito con essa; non scrive nella cartella\n"
    "  check CARTELLA [--scenario NOME] [--train NUMERO] [--no-geometry] [--margine P]\n"
    "          [--json] [--werror]\n"
    "          elenca ogni errore e ogni avviso delle descrizioni in una volta; non scrive niente\n"
    "  compile CARTELLA [-o CARTELLA_USCITA] [--scenario NOME] [--train NUMERO] [--no-geometry]\n"
    "          [--json] [--in-place]\n"
    "          compila le descrizioni di una cartella di esecuzione, lasciandole come sono\n"
    "          (--in-place: come il programma, che le cancella)\n"
    "  corsa CARTELLA [--scenario NOME] [--train NUMERO] [--json] [--csv] [--materiale]\n"
    "          la marcia più veloce del treno e il margine di ogni tratta dell'orario\n"
    "  documenti CARTELLA_SCENARIO [-o CARTELLA] [--forza] [--scenario NOME] [--train NUMERO]\n"
    "          scrive la scheda treno e l'ordine di rallentamento dalle descrizioni\n"
    "  lsp [--attesa MS]\n"
    "          il server delle descrizioni per gli editor (Language Server Protocol su\n"
    "          standard input e output): errori e avvisi mentre si scrive, aiuto sui campi\n"
    "  sources CARTELLA\n"
    "          scrive i cinque testi dello scenario incorporato\n"
    "\n"
    "Comandi per leggere i file compilati:\n"
    "  dump FILE [--json] [--all] [--summary] [--every N] [--kind celle|stazioni|geometria]\n"
    "          mostra un file compilato come testo o JSON\n"
    "  diff A B [--scenario NOME] [--train NUMERO] [--kind K] [--json]\n"
    "          che cosa cambia tra due risultati compilati (cartelle o file)\n"
    "  plot CARTELLA [-o FILE.svg] [--scenario NOME] [--train NUMERO]\n"
    "          disegna lo scenario compilato in un'immagine SVG, da stampare\n"
    "  view CARTELLA [-o FILE.html] [--scenario NOME] [--train NUMERO]\n"
    "          una pagina HTML da aprire nel browser: la pianta e i profili della linea\n"
    "\n"
    "Senza --scenario e --train ogni comando prende lo scenario di identita.txt, se la\n"
    "cartella ne ha uno, altrimenti l'unica coppia di descrizioni o l'unico risultato\n"
    "compilato della cartella.\n"
    "\n"
    "scenario-tool COMANDO --help spiega ogni opzione del comando e il suo stato d'uscita.\n"
    "scenario-tool --help mostra questo aiuto. Stato d'uscita: 0 aiuto, 64 comando sconosciuto.\n";

// The command's name is empty because the refusal belongs to the tool itself; the commands pass
// their own name in this place, such as "plot".
int uso(const std::string& problema) { return rifiuta_uso("", problema, kUso); }

}  // namespace

int main(int argc, char** argv) {
  // Comes before anything that can print, the refusal of a missing command included.
  env::PrepareConsole();
  const std::vector<std::string> argomenti = env::Arguments(argc, argv);
  // This check also protects the two steps below: argomenti[1] must exist, and begin() + 2 must
  // not pass the end.
  if (argomenti.size() < 2) return uso("manca il comando");
  const std::string comando = argomenti[1];
  // For "scenario-tool plot . --train 1" the command is "plot" and args holds ".", "--train" and
  // "1". With the command alone, begin() + 2 equals end() and args is empty.
  const std::vector<std::string> args(argomenti.begin() + 2, argomenti.end());
  if (comando == "build") return comando_build(args);
  if (comando == "check") return comando_check(args);
  if (comando == "compile") return comando_compile(args);
  if (comando == "lsp") return comando_lsp(args);
  if (comando == "corsa") return comando_corsa(args);
  if (comando == "sources") return comando_sources(args);
  if (comando == "dump") return comando_dump(args);
  if (comando == "diff") return comando_diff(args);
  if (comando == "documenti") return comando_documenti(args);
  if (comando == "nuovo") return comando_nuovo(args);
  if (comando == "plot") return comando_plot(args);
  if (comando == "view") return comando_view(args);
  // Help is recognised here just as the first argument; in "plot --help" the word goes to
  // comando_plot, which prints its own text. Asked for, the text goes to standard output with
  // status 0.
  if (comando == "--help" || comando == "-h" || comando == "help") {
    std::fputs(kUso, stdout);
    return 0;
  }
  // Reached when no comparison matched; the word is repeated in the problem so that a typing
  // mistake can be seen.
  return uso("comando sconosciuto " + comando);
}
