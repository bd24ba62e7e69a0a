#include "driver/esito_json.h"

namespace {

/// |text| (UTF-8, as every text of the reports is) as a JSON string.
std::string json_string(const std::string& text) {
  std::string out = "\"";
  for (char ch : text) {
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
  for (const std::string& testo : testi) out += (out.size() > 1 ? "," : "") + json_string(testo);
  return out + "]";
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
  json += esito.tipo == Esito::kScritto  ? "null"
          : esito.tipo == Esito::kGuasto ? json_string(messaggio_guasto(s, esito))
                                         : json_string(esito.messaggio);
  const LuogoRapporto luogo = luogo_rapporto(s, nomi);
  json += ",\"file\":" + (luogo.file.empty() ? "null" : json_string(luogo.file));
  json += ",\"riga\":" + (luogo.riga > 0 ? std::to_string(luogo.riga) : "null");
  json += ",\"cella\":" + (luogo.cella >= 0 ? std::to_string(luogo.cella) : "null");
  json += ",\"colonna\":" + (luogo.colonna > 0 ? std::to_string(luogo.colonna) : "null");
  json += ",\"causa\":" + (luogo.causa.empty() ? "null" : json_string(luogo.causa));
  if (esito.tipo == Esito::kGuasto) {
    const StatoUscite stato = stato_uscite(s);
    json += ",\"sostituiti\":" + json_lista(stato.sostituiti);
    json += ",\"invariati\":" + json_lista(stato.invariati);
  }
  return json + "}";
}
