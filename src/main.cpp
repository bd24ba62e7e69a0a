// compila_scenario: writes the built-in scenario's text sources into the
// folder that holds the program and compiles them into the files the
// simulator loads.

#include <cstdio>
#include <string>
#include <vector>

#include "driver/esito.h"
#include "driver/form1.h"
#include "platform/disk.h"
#include "platform/env.h"
#include "sources/sorgenti.h"

namespace {

void stampa_uso(std::FILE* dove) {
  std::fprintf(dove,
               "uso: compila_scenario [--help | --version]\n"
               "\n"
               "Senza argomenti scrive i cinque testi dello scenario incorporato (%s, treno %s)\n"
               "nella cartella che contiene il programma, legge le due descrizioni, le compila,\n"
               "le cancella e scrive i tre file compilati che il simulatore carica.\n"
               "\n"
               "  --help     mostra questo aiuto; non scrive niente\n"
               "  --version  mostra la versione e lo scenario; non scrive niente\n"
               "\n"
               "Stato d'uscita: 0 nessun errore registrato; 2 un errore registrato (i file sono\n"
               "scritti); 1 esecuzione finita da un messaggio di errore o da un guasto; 64 un\n"
               "argomento sconosciuto.\n",
               sorgenti::kNomeScenario, sorgenti::kNumeroTreno);
}

int esegui_compilazione() {
  std::unique_ptr<Window> finestra = env::MakeWindow();
#ifdef SCENARIO_SENZA_FLUSH
  RealDisk disco(RealDisk::kNoFlush);  // a measurement build: what the flushes cost
#else
  RealDisk disco;
#endif
  std::string cartella;
  Esito esito = esegui([&] { cartella = env::ProgramFolder(); });
  Scenario s(sorgenti::kNomeScenario, sorgenti::kNumeroTreno, cartella, &disco);
  s.rilascia_profilo = true;
  if (esito.tipo == Esito::kScritto) esito = esegui([&] { Form_Load(s, *finestra); });
  const std::string rapporto = rapporto_fine(s, esito, "compila_scenario");
  if (esito.tipo == Esito::kScritto && !rapporto.empty()) {
    finestra->ShowMessage(rapporto);
  } else if (esito.tipo == Esito::kErrore && !rapporto.empty()) {
    // errore has shown its own message box; the record behind it is told
    // on standard error only, so that the user still sees one box.
    std::fprintf(stderr, "%s\n", rapporto.c_str());
    std::fflush(stderr);
  } else if (!rapporto.empty()) {
    finestra->ShowFailure(rapporto);
  }
  return esito.stato_uscita(s);
}

}  // namespace

int main(int argc, char** argv) {
  env::PrepareConsole();
  const std::vector<std::string> argomenti = env::Arguments(argc, argv);
  if (argomenti.size() == 1) return esegui_compilazione();
  const std::string argomento = argomenti[1];
  if (argomenti.size() == 2 && (argomento == "--help" || argomento == "-h")) {
    stampa_uso(stdout);
    return 0;
  }
  if (argomenti.size() == 2 && argomento == "--version") {
    std::printf("compila_scenario %s (scenario %s, treno %s)\n", COMPILA_VERSIONE, sorgenti::kNomeScenario,
                sorgenti::kNumeroTreno);
    return 0;
  }
  std::fprintf(stderr, "compila_scenario: argomento sconosciuto %s\n\n", argomento.c_str());
  stampa_uso(stderr);
  return 64;
}
