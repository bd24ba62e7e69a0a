#include "compiler/memorizza_dati.h"

#include "compiler/lettore_linea.h"
#include "compiler/lettore_treno.h"
#include "model/codici_errore.h"
#include "util/failure.h"

void memorizza_dati(Scenario& s) {
  s.luogo_errore = Diagnostica();
  try {
    if (carica_descrizione_linea(s)) carica_descrizione_treno(s);
  } catch (const ReadFailure& guasto) {
    percorso_di_errore(s, guasto.what());
  }
}

void percorso_di_errore(Scenario& s, const std::string& causa) {
  // A failure before a reader had its fields (a description missing or
  // unreadable) has no line; the description it met is the first one still
  // in the folder, since the line reader deletes its own before the train
  // reader starts.
  if (s.luogo_errore.codice != kLetturaFallita) {
    const bool linea = s.disco->Exists(s.percorso(s.nome_linea()));
    s.luogo_errore = errore_in(kLetturaFallita, linea ? s.nome_linea() : s.nome_treno(), 0, 0, causa);
  }
  // Every description is read whole into memory, so no file is open here.
  for (const std::string& nome : {s.nome_linea(), s.nome_treno()}) {
    const std::string path = s.percorso(nome);
    if (s.disco->Exists(path)) s.disco->Remove(path);
  }
  s.codice_errore = kLetturaFallita;
  s.annota_guasto();
}
