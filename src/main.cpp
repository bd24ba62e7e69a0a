// compila_scenario: writes the built-in scenario's text sources into the
// folder that holds the program and compiles them into the files the
// simulator loads.

#include "driver/esito.h"
#include "driver/form1.h"
#include "platform/disk.h"
#include "platform/env.h"

int main() {
  std::unique_ptr<Window> finestra = env::MakeWindow();
  RealDisk disco;
  Scenario s;
  s.disco = &disco;
  Esito esito = esegui([&] {
    s.cartella = env::ProgramFolder();
    Form_Load(s, *finestra);
  });
  if (esito.tipo == Esito::kGuasto || esito.tipo == Esito::kNessunaCella) {
    finestra->ShowFailure("compila_scenario: " + esito.messaggio);
  } else if (esito.tipo == Esito::kScritto && s.codice_errore != 0) {
    finestra->ShowMessage("compila_scenario: " + rapporto_errore(s));
  }
  return esito.stato_uscita(s);
}
