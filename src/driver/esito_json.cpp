/*
 * Builds the JSON line for a run that ended, or for a command refused before a run, by plain
 * string concatenation. The Scenario supplies the recorded fault, and the Esito tells how the run
 * ended and supplies a place when that fault has none. Both public functions close with the same
 * place fields, so a reader can treat the two objects alike.
 */
#include "driver/esito_json.h"

namespace {

/// |text| (UTF-8, as every text of the reports is) as a JSON string.
std::string json_string(const std::string& text) {
  std::string out = "\"";
  for (char ch : text) {
    // The cast must come before the range test: where char is signed, a UTF-8 byte such as 0xC3
    // would be negative, count as a control character and be escaped.
    unsigned char c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20) {
      static const char kHex[] = "0123456789abcdef";
      out += "\\u00";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += ch;
    }
  }
  return out + "\"";
}

std::string json_lista(const std::vector<std::string>& testi) {
  std::string out = "[";
  // A size of 1 means that only the bracket is there, so the first item gets no comma.
  for (const std::string& testo : testi) out += (out.size() > 1 ? "," : "") + json_string(testo);
  return out + "]";
}

std::string campi_luogo(const LuogoRapporto& luogo) {
  std::string json = ",\"file\":" + (luogo.file.empty() ? "null" : json_string(luogo.file));
  json += ",\"riga\":" + (luogo.riga > 0 ? std::to_string(luogo.riga) : "null");
  json += ",\"cella\":" + (luogo.cella >= 0 ? std::to_string(luogo.cella) : "null");
  json += ",\"colonna\":" + (luogo.colonna > 0 ? std::to_string(luogo.colonna) : "null");
  json += ",\"causa\":" + (luogo.causa.empty() ? "null" : json_string(luogo.causa));
  return json;
}

}  // namespace

std::string esito_json(const Scenario& s, const Esito& esito, const NomiFile& nomi) {
  const char* outcome = "written";
  if (esito.tipo == Esito::kErrore) outcome = "errore";
  if (esito.tipo == Esito::kNessunaCella) outcome = "no_cells";
  if (esito.tipo == Esito::kGuasto) outcome = "failure";
  std::string json = "{\"codice_errore\":" + std::to_string(s.codice_errore) +
                     ",\"posizione_errore\":" + std::to_string(s.posizione_errore) +
                     ",\"outcome\":\"" + outcome + "\",\"message\":";
  LuogoRapporto luogo = luogo_rapporto(s, nomi);
  // What ended the run has the place when no recorded code does; a failure
  // at a record is told at that record.
  if (luogo.file.empty() && luogo.cella < 0) luogo = luogo_fine(s, esito, nomi);
  std::string messaggio = esito.messaggio;
  if (esito.tipo == Esito::kGuasto)
    messaggio = luogo.file.empty() ? messaggio_guasto(s, esito)
                                   : luogo.file + ":" + std::to_string(luogo.riga) + ":" +
                                         std::to_string(luogo.colonna) + ": " + luogo.causa;
  json += esito.tipo == Esito::kScritto ? "null" : json_string(messaggio);
  json += campi_luogo(luogo);
  if (esito.tipo == Esito::kGuasto) {
    // Read only for a failure, the one ending whose object carries the two lists.
    const StatoUscite stato = stato_uscite(s);
    json += ",\"sostituiti\":" + json_lista(stato.sostituiti);
    json += ",\"invariati\":" + json_lista(stato.invariati);
  }
  return json + "}";
}

std::string rifiuto_json(const std::string& outcome, const std::string& messaggio,
                         const LuogoRapporto& luogo) {
  return "{\"codice_errore\":0,\"posizione_errore\":0,\"outcome\":" + json_string(outcome) +
         ",\"message\":" + json_string(messaggio) + campi_luogo(luogo) + "}";
}
