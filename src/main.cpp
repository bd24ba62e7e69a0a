// compila_scenario: writes the built-in scenario's text sources into the
// folder that holds the program and compiles them into the files the
// simulator loads.

#include "driver/esito.h"
#include "driver/form1.h"
#include "platform/disk.h"
#include "platform/env.h"

int main() {
  std::unique_ptr<Window> finestra = env::MakeWindow();
#ifdef SCENARIO_SENZA_FLUSH
  RealDisk disco(RealDisk::kNoFlush);  // a measurement build: what the flushes cost
#else
  RealDisk disco;
#endif
  Scenario s;
  s.disco = &disco;
  s.rilascia_profilo = true;
  Esito esito = esegui([&] {
    s.cartella = env::ProgramFolder();
    Form_Load(s, *finestra);
  });
  const std::string rapporto = rapporto_fine(s, esito, "compila_scenario");
  if (esito.tipo == Esito::kScritto && !rapporto.empty()) {
    finestra->ShowMessage(rapporto);
  } else if (!rapporto.empty()) {
    finestra->ShowFailure(rapporto);
  }
  return esito.stato_uscita(s);
}
