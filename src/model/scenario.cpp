/*
 * Turns the error state just recorded in the scenario into one Diagnostica at the end of |avvisi|.
 */
#include "model/scenario.h"

#include "model/codici_errore.h"

void Scenario::annota_guasto(int64_t cella) {
  if (avvisi == nullptr) return;
  Diagnostica a;
  const InfoCodice* info = info_codice(codice_errore);
  a.id = info != nullptr ? info->nome : "codice_sconosciuto";
  a.errore = true;
  a.codice = codice_errore;
  a.posizione = posizione_errore;
  a.cella = cella;
  // A place recorded under another code belongs to another fault and is left out.
  if (luogo_errore.codice == codice_errore) {
    a.file = luogo_errore.file;
    a.riga = luogo_errore.riga;
    a.colonna = luogo_errore.colonna;
    a.causa = luogo_errore.causa;
    a.cella_occupata = luogo_errore.cella_occupata;
  }
  const auto record = luogo_celle.find(cella);
  // Only without a file so far does the cell's own source record give the place.
  if (cella >= 0 && a.file.empty() && record != luogo_celle.end()) {
    a.file = record->second.file;
    a.riga = record->second.riga;
    a.colonna = record->second.colonna;
  }
  avvisi->push_back(std::move(a));
}
