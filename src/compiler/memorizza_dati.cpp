#include "compiler/memorizza_dati.h"

#include "model/failure.h"

void memorizza_dati(Scenario& s) {
  try {
    if (leggi_descrizione_linea(s)) leggi_descrizione_treno(s);
  } catch (const ReadFailure&) {
    percorso_di_errore(s);
  }
}

void percorso_di_errore(Scenario& s) {
  // Every description is read whole into memory, so no file is open here.
  for (const std::string& nome : {s.nome_linea(), s.nome_treno()}) {
    const std::string path = s.percorso(nome);
    if (s.disco->Exists(path)) s.disco->Remove(path);
  }
  s.codice_errore = 25;
}
