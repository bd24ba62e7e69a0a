// scenario-tool lsp: the options, then the language server.

#include <cstdio>
#include <cstdlib>

#include "comandi/opzioni.h"
#include "comandi/uso.h"
#include "lsp/ciclo.h"
#include "lsp/server.h"
#include "tools/comandi.h"

namespace {

// Runs the descriptions' language server for an editor. The arguments are read first into an
// OpzioniServer, then a Server is built from it and servi runs that server, its result becoming
// the command's exit status. A help request or a wrong argument ends the command before a Server
// exists.
const char kUsoLsp[] =
    "uso: scenario-tool lsp [--attesa MS]\n"
    "\n"
    "Il server delle descrizioni per gli editor: parla il Language Server Protocol (JSON-RPC\n"
    "con l'intestazione Content-Length) su standard input e output; l'editor lo avvia da sé.\n"
    "Serve i file di una cartella dello scenario (linea.txt, treno.txt, scheda_treno.txt,\n"
    "rallentamenti.txt, note.txt, identita.txt) e di una cartella di esecuzione: gli errori e\n"
    "gli avvisi di check sui testi aperti, anche non salvati, mentre si scrive; su ogni campo\n"
    "nome, unità, intervallo, significato e valore letto; il completamento delle parole\n"
    "chiave, delle sezioni e dei nomi delle stazioni; i campi del record; i simboli; il salto\n"
    "tra la scheda treno o l'ordine di rallentamento e la descrizione del treno. Non scrive\n"
    "mai un file.\n"
    "\n"
    "  --attesa MS  quanto aspetta dopo una modifica prima di ricontrollare (predefinito 5)\n"
    "  --help       questo aiuto\n"
    "\n"
    "Stato d'uscita: 0 dopo \"shutdown\" ed \"exit\" dell'editor, 1 se l'ingresso finisce\n"
    "prima o senza \"shutdown\", 64 uso sbagliato.\n";

int uso_lsp(const std::string& problema) { return rifiuta_uso("lsp", problema, kUsoLsp); }

}  // namespace

int comando_lsp(const std::vector<std::string>& args) {
  OpzioniServer opzioni;
  LettoreOpzioni lettore;
  lettore.fermata("--help").fermata("-h");
  lettore.segno("--stdio", nullptr);  // what some editors add
  // The callback writes through a reference to opzioni, so leggi has to run while opzioni is alive
  // and before Server takes it. It answers with the problem's text, or with an empty string once
  // the value is stored.
  lettore.valore("--attesa", [&opzioni](const std::string& valore) {
    char* fine = nullptr;
    const long ms = std::strtol(valore.c_str(), &fine, 10);
    // The number must reach the end of the text: "250" passes, "250ms" stops at the m and is
    // refused. A number too large for long comes back as LONG_MAX, which the upper limit refuses
    // too.
    if (*fine != '\0' || ms < 0 || ms > 10000) return std::string("--attesa vuole millisecondi da 0 a 10000");
    opzioni.attesa = std::chrono::milliseconds(ms);
    return std::string();
  });
  const Lettura l = lettore.leggi(args);
  // Tested before the problem, so a help request gives status 0 even when both are set.
  if (!l.fermata.empty()) {
    std::fputs(kUsoLsp, stdout);
    return 0;
  }
  if (!l.problema.empty()) return uso_lsp(l.problema);
  Server server(opzioni);
  return servi(server);
}
