#include "driver/esito_json.h"

#include "util/json.h"

namespace {

/// The fields that place a fault, as the reports give them.
void campi_luogo(const Diagnostica& luogo, Json* json) {
  (*json)["file"] = testo_o_null(luogo.file);
  (*json)["riga"] = numero_o_null(luogo.riga, luogo.riga > 0);
  (*json)["cella"] = numero_o_null(luogo.cella, luogo.cella >= 0);
  (*json)["colonna"] = numero_o_null(luogo.colonna, luogo.colonna > 0);
  (*json)["causa"] = testo_o_null(luogo.causa);
}

const char* outcome_di(const Esito& esito) {
  switch (esito.tipo) {
    case Esito::kErrore:
      return "errore";
    case Esito::kNessunaCella:
      return "no_cells";
    case Esito::kGuasto:
      return "failure";
    default:
      return "written";
  }
}

}  // namespace

std::string esito_json(const Scenario& s, const Esito& esito, const NomiFile& nomi) {
  Json json = {{"codice_errore", s.codice_errore},
               {"posizione_errore", s.posizione_errore},
               {"outcome", outcome_di(esito)}};
  Diagnostica luogo = luogo_rapporto(s, nomi);
  // What ended the run has the place when no recorded code does; a failure
  // at a record is told at that record.
  if (luogo.file.empty() && luogo.cella < 0) luogo = luogo_fine(s, esito, nomi);
  std::string messaggio = esito.messaggio;
  if (esito.tipo == Esito::kGuasto)
    messaggio = luogo.file.empty() ? messaggio_guasto(s, esito)
                                   : luogo_diagnostica(luogo, FormaLuogo::kRecord) + luogo.causa;
  json["message"] = esito.tipo == Esito::kScritto ? Json(nullptr) : Json(messaggio);
  campi_luogo(luogo, &json);
  if (esito.tipo == Esito::kGuasto) {
    const StatoUscite stato = stato_uscite(s);
    json["sostituiti"] = stato.sostituiti;
    json["invariati"] = stato.invariati;
  }
  return scrivi_json(json, StileJson::kSemplice);
}

std::string rifiuto_json(const std::string& outcome, const std::string& messaggio, const Diagnostica& luogo) {
  Json json = {{"codice_errore", 0}, {"posizione_errore", 0}, {"outcome", outcome}, {"message", messaggio}};
  campi_luogo(luogo, &json);
  return scrivi_json(json, StileJson::kSemplice);
}
