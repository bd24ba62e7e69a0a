#include "driver/esito.h"

#include <exception>

#include "driver/form1.h"
#include "platform/codepage.h"
#include "platform/disk.h"

int Esito::stato_uscita(const Scenario& s) const {
  if (tipo != kScritto) return 1;
  return s.codice_errore != 0 ? 2 : 0;
}

Esito esegui(const std::function<void()>& corsa) {
  Esito esito;
  try {
    corsa();
  } catch (const FineEsecuzione& fine) {
    esito.tipo = Esito::kErrore;
    esito.messaggio = fine.messaggio();
  } catch (const NessunaCella& guasto) {
    esito.tipo = Esito::kNessunaCella;
    esito.messaggio = guasto.what();
  } catch (const std::exception& guasto) {
    esito.tipo = Esito::kGuasto;
    esito.messaggio = guasto.what();
  }
  return esito;
}

std::string rapporto_errore(const Scenario& s) {
  return "errore " + std::to_string(s.codice_errore) + " (posizione " +
         std::to_string(s.posizione_errore) + " m)";
}

namespace {

std::string json_string(const std::string& bytes) {
  const std::string text = codepage::ToUtf8(bytes);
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

}  // namespace

std::string esito_json(const Scenario& s, const Esito& esito) {
  const char* outcome = "written";
  if (esito.tipo == Esito::kErrore) outcome = "errore";
  if (esito.tipo == Esito::kNessunaCella) outcome = "no_cells";
  if (esito.tipo == Esito::kGuasto) outcome = "failure";
  std::string json = "{\"codice_errore\":" + std::to_string(s.codice_errore) +
                     ",\"posizione_errore\":" + std::to_string(s.posizione_errore) +
                     ",\"outcome\":\"" + outcome + "\",\"message\":";
  json += esito.tipo == Esito::kScritto ? "null" : json_string(esito.messaggio);
  return json + "}";
}
