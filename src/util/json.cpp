#include "util/json.h"

#include <cmath>
#include <utility>

#include "platform/codepage.h"
#include "util/formato.h"

namespace {

/// True when byte |c| is written as a \u escape in |stile|.
bool da_codificare(unsigned char c, StileJson stile) {
  if (c < 0x20) return true;
  return stile == StileJson::kHtml && (c == 0x7F || c == '<' || c == '>' || c == '&');
}

void scrivi_stringa(std::string_view testo, StileJson stile, std::string* out) {
  static const char kHex[] = "0123456789abcdef";
  *out += '"';
  for (char ch : testo) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      *out += '\\';
      *out += ch;
    } else if (da_codificare(c, stile)) {
      *out += "\\u00";
      *out += kHex[c >> 4];
      *out += kHex[c & 15];
    } else {
      *out += ch;
    }
  }
  *out += '"';
}

void scrivi(const Json& valore, StileJson stile, std::string* out) {
  switch (valore.type()) {
    case Json::value_t::boolean:
      *out += valore.get<bool>() ? "true" : "false";
      return;
    case Json::value_t::number_integer:
      *out += std::to_string(valore.get<int64_t>());
      return;
    case Json::value_t::number_unsigned:
      *out += std::to_string(valore.get<uint64_t>());
      return;
    case Json::value_t::number_float:
      *out += json_reale(valore.get<double>());
      return;
    case Json::value_t::string:
      scrivi_stringa(valore.get_ref<const std::string&>(), stile, out);
      return;
    case Json::value_t::array: {
      *out += '[';
      bool primo = true;
      for (const Json& elemento : valore) {
        if (!primo) *out += ',';
        primo = false;
        scrivi(elemento, stile, out);
      }
      *out += ']';
      return;
    }
    case Json::value_t::object: {
      *out += '{';
      bool primo = true;
      for (const auto& [chiave, elemento] : valore.items()) {
        if (!primo) *out += ',';
        primo = false;
        scrivi_stringa(chiave, stile, out);
        *out += ':';
        scrivi(elemento, stile, out);
      }
      *out += '}';
      return;
    }
    default:  // null, and the kinds the tool never builds (binary, discarded)
      *out += "null";
      return;
  }
}

}  // namespace

std::string json_stringa(std::string_view testo, StileJson stile) {
  std::string out;
  out.reserve(testo.size() + 2);
  scrivi_stringa(testo, stile, &out);
  return out;
}

std::string json_testo(std::string_view byte_codepage) {
  return json_testo_utf8(codepage::ToUtf8(byte_codepage));
}

std::string json_testo_utf8(std::string_view utf8) { return json_stringa(utf8, StileJson::kHtml); }

std::string json_reale(double valore) { return std::isfinite(valore) ? reale(valore) : "null"; }

std::string scrivi_json(const Json& valore, StileJson stile) {
  std::string out;
  scrivi(valore, stile, &out);
  return out;
}

std::string scrivi_json_protocollo(const nlohmann::json& valore) {
  return valore.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

Json testo_o_null(const std::string& testo) { return testo.empty() ? Json(nullptr) : Json(testo); }

Json numero_o_null(int64_t numero, bool presente) { return presente ? Json(numero) : Json(nullptr); }

Json testo_codepage(std::string_view byte_codepage) { return Json(codepage::ToUtf8(byte_codepage)); }

OggettoConElenco::OggettoConElenco(const Json& testa, std::string_view chiave, StileJson stile)
    : stile_(stile) {
  scrivi(testa, stile, &testo_);
  testo_.pop_back();  // the closing brace
  if (!testa.empty()) testo_ += ',';
  scrivi_stringa(chiave, stile, &testo_);
  testo_ += ":[";
}

void OggettoConElenco::aggiungi(const Json& elemento) {
  if (!vuoto_) testo_ += ',';
  vuoto_ = false;
  scrivi(elemento, stile_, &testo_);
}

std::string OggettoConElenco::chiudi() && { return std::move(testo_) + "]}"; }
