// scenario-tool sources, compile and build: the options, then the library's
// compile.

#include <cstdio>
#include <string>
#include <vector>

#include "comandi/opzioni.h"
#include "comandi/uso.h"
#include "compilazione/compila.h"
#include "driver/esito_json.h"
#include "platform/disk.h"
#include "tools/comandi.h"

namespace {

// Three commands share one option reader and differ in the options they accept and in the library
// call they end with. Each entry point starts from a default OpzioniCompila, lets leggi_opzioni
// fill it, returns at once when the status is zero or more, and otherwise passes the options on.
// The help texts serve twice: they answer --help on standard output, and they go along with each
// usage refusal. compile and build also create the RealDisk that the library works on, while
// sources hands over just the folder.
const char kAiutoSources[] =
    "uso: scenario-tool sources CARTELLA\n"
    "\n"
    "Scrive in CARTELLA i cinque testi dello scenario incorporato nel programma, come li\n"
    "scrive il programma: le due descrizioni e i tre documenti, nella code page Windows-1252\n"
    "con CR LF. I file con lo stesso nome vengono sostituiti.\n"
    "\n"
    "  --help              questo aiuto\n"
    "\n"
    "Stato d'uscita: 0 scritti; 1 un file che non si può scrivere; 64 uso sbagliato.\n";

const char kAiutoCompile[] =
    "uso: scenario-tool compile CARTELLA [-o CARTELLA_USCITA] [--scenario NOME]\n"
    "                           [--train NUMERO] [--no-geometry] [--json] [--in-place]\n"
    "\n"
    "Compila le due descrizioni di una cartella di esecuzione, NOME_linea.txt e\n"
    "NOME_NUMERO-.txt (nella code page Windows-1252, come le scrive il programma), nei tre\n"
    "file compilati. Le descrizioni restano come sono: la compilazione ne legge delle copie.\n"
    "\n"
    "  -o CARTELLA_USCITA  dove scrivere i file compilati (se manca viene creata);\n"
    "                      senza, in CARTELLA\n"
    "  --scenario NOME     il nome dello scenario\n"
    "  --train NUMERO      il numero del treno; senza le due opzioni lo scenario è quello di\n"
    "                      identita.txt se c'è, altrimenti l'unica coppia di descrizioni\n"
    "                      della cartella (con una sola opzione, l'unica che le somiglia)\n"
    "  --no-geometry       senza profilo: le curve non sono lette e il file della\n"
    "                      geometria non viene scritto (un file precedente resta)\n"
    "  --json              una sola riga JSON: codice_errore, posizione_errore, outcome\n"
    "                      (written, errore, no_cells, failure), message, file, riga,\n"
    "                      cella, colonna, causa\n"
    "  --in-place          come l'esecuzione del programma: le descrizioni di CARTELLA\n"
    "                      vengono lette e cancellate dove l'esecuzione le cancella (ma\n"
    "                      solo alla sua fine: dopo un guasto restano), i file\n"
    "                      compilati scritti in CARTELLA (-o non vale); senza descrizioni\n"
    "                      valgono i nomi dello scenario incorporato, come nel programma\n"
    "  --help              questo aiuto\n"
    "\n"
    "Stato d'uscita: 0 nessun errore registrato; 2 un errore registrato (i file sono\n"
    "scritti e una riga dice dove e perché); 1 esecuzione finita da un messaggio di errore\n"
    "(1250, 1251) o da un guasto (un file che non si può scrivere, nessuna cella); 64 uso\n"
    "sbagliato, un file al posto della cartella o più scenari nella cartella; 65 cartella\n"
    "senza descrizioni; 66 cartella o una delle due descrizioni mancante.\n";

const char kAiutoBuild[] =
    "uso: scenario-tool build CARTELLA_SCENARIO [-o CARTELLA_USCITA] [--scenario NOME]\n"
    "                         [--train NUMERO] [--json]\n"
    "\n"
    "Compila una cartella dello scenario come quelle di scenarios/ (linea.txt, treno.txt,\n"
    "note.txt, rallentamenti.txt, scheda_treno.txt in UTF-8, e identita.txt con\n"
    "nome_scenario e numero_treno) e scrive in CARTELLA_USCITA esattamente i file che lascia\n"
    "il programma costruito con quella cartella, byte per byte: i tre documenti e i tre file\n"
    "compilati. In CARTELLA_SCENARIO non scrive niente; gli errori nominano i file\n"
    "dell'autore (CARTELLA_SCENARIO/linea.txt:12:5: ...).\n"
    "\n"
    "  -o CARTELLA_USCITA  dove scrivere (se manca viene creata); senza, la cartella\n"
    "                      corrente; non può essere CARTELLA_SCENARIO\n"
    "  --scenario NOME, --train NUMERO  al posto di quelli di identita.txt\n"
    "  --json              una sola riga JSON, come compile --json\n"
    "  --help              questo aiuto\n"
    "\n"
    "Stato d'uscita: 0 nessun errore registrato; 2 un errore registrato (i file sono\n"
    "scritti e una riga dice dove e perché); 1 esecuzione finita da un messaggio di errore\n"
    "(1250, 1251) o da un guasto; 64 uso sbagliato, un file al posto della cartella o\n"
    "CARTELLA_USCITA uguale a CARTELLA_SCENARIO; 65 non è una cartella dello scenario, o una\n"
    "riga che il programma non potrebbe scrivere (non UTF-8, fuori dalla code page, oltre le\n"
    "1000 righe); 66 cartella, identita.txt o un file dello scenario mancante.\n";

/// What a command accepts besides its folder, its identity and --json.
struct Accetta {
  // A flag left false means that its option is never registered with the reader for that command.
  // The entry points fill this struct by position, so reordering the fields would silently swap
  // the options they accept.
  bool uscita = false;
  bool geometria = false;
  bool sul_posto = false;
};

/// Reads |args| into |opzioni|; -1 when the command is to run, otherwise the
/// exit status (0 after --help).
int leggi_opzioni(const std::vector<std::string>& args, const std::string& comando, const char* aiuto,
                  Accetta accetta, OpzioniCompila* opzioni) {
  // A refused command line is printed as JSON too when it asks for JSON.
  const bool json = chiede(args, "--json");
  // The refusals made in this function go through here, so the JSON line follows each of them. It
  // relies on the search of the raw words above and not on opzioni->json, which depends on how far
  // the reader got.
  auto uso = [&](const std::string& problema) {
    const int stato = rifiuta_uso(comando, problema, aiuto);
    if (json) std::printf("%s\n", rifiuto_json("usage", problema).c_str());
    return stato;
  };
  bool senza_geometria = false;
  std::vector<std::string> cartelle;
  LettoreOpzioni lettore;
  lettore.fermata("--help").fermata("-h");
  identita_controllata(&lettore, &opzioni->nome, &opzioni->treno);
  if (accetta.uscita) cartella_di_uscita(&lettore, &opzioni->uscita);
  if (accetta.geometria) lettore.segno("--no-geometry", &senza_geometria);
  lettore.segno("--json", &opzioni->json);
  if (accetta.sul_posto) lettore.segno("--in-place", &opzioni->sul_posto);
  // The limit is an upper one: a second folder is refused with this text, while a missing one is
  // left to the check after reading.
  lettore.posizionali(&cartelle, 1, comando + " vuole una sola cartella");
  const Lettura l = lettore.leggi(args);
  // Tested before the problem and before the folder, so "compile --help" without a folder prints
  // the help and gives 0.
  if (!l.fermata.empty()) {
    std::fputs(aiuto, stdout);
    return 0;
  }
  if (!l.problema.empty()) return uso(l.problema);
  // An empty word counts as no folder, as when a shell variable in quotes turns out to be empty.
  if (cartelle.empty() || cartelle[0].empty()) return uso("manca la cartella");
  opzioni->cartella = cartelle[0];
  // Only the switched-off case is written; without --no-geometry, j keeps the default of
  // OpzioniCompila.
  if (senza_geometria) opzioni->j = 0;
  // An empty uscita stands for "no -o given". The clash can arise only for compile, the one
  // command that registers both options.
  if (opzioni->sul_posto && !opzioni->uscita.empty()) return uso("-o non vale con --in-place");
  // Negative, so that it can't be mistaken for an exit status: the callers go on only when stato
  // is below zero.
  return -1;
}

}  // namespace

int comando_sources(const std::vector<std::string>& args) {
  OpzioniCompila o;
  // The empty braces keep all three flags of Accetta false, so -o, --no-geometry and --in-place
  // are not registered here.
  const int stato = leggi_opzioni(args, "sources", kAiutoSources, {}, &o);
  if (stato >= 0) return stato;
  return scrivi_sorgenti_incorporate(o.cartella);
}

int comando_compile(const std::vector<std::string>& args) {
  OpzioniCompila o;
  // In the order of the fields: -o, --no-geometry, --in-place.
  const int stato = leggi_opzioni(args, "compile", kAiutoCompile, {true, true, true}, &o);
  if (stato >= 0) return stato;
  RealDisk disco;
  return compila_cartella(disco, o);
}

int comando_build(const std::vector<std::string>& args) {
  OpzioniCompila o;
  // Only -o is accepted beyond the shared options, so j and sul_posto reach the library with their
  // defaults.
  const int stato = leggi_opzioni(args, "build", kAiutoBuild, {true, false, false}, &o);
  if (stato >= 0) return stato;
  RealDisk disco;
  return costruisci_cartella(disco, o);
}
