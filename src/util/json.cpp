/*
 * Writes JSON text by two routes that share their leaf routines: scrivi walks a finished Json
 * value recursively, while ScrittoreJson places brackets, keys and commas itself and hands each
 * value to scrivi. The writer keeps a stack with one entry per open bracket, plus a flag for a key
 * still waiting for its value; together they decide where commas go. The style changes only how
 * texts and keys are escaped.
 */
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
    // Where char is signed, 0xE8 would be negative, pass the test for control bytes and be
    // escaped; as unsigned it is copied unchanged, which keeps UTF-8 sequences whole.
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
  // The -1 keeps everything on one line, false leaves non-ASCII characters unescaped, and the
  // replace handler stops dump from throwing on a byte that is not UTF-8.
  return valore.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

Json testo_o_null(const std::string& testo) { return testo.empty() ? Json(nullptr) : Json(testo); }

Json numero_o_null(int64_t numero, bool presente) { return presente ? Json(numero) : Json(nullptr); }

Json testo_codepage(std::string_view byte_codepage) { return Json(codepage::ToUtf8(byte_codepage)); }

void ScrittoreJson::prima_di_un_valore() {
  // chiave has already written the comma and marked the level as filled, so the value after a key
  // adds nothing.
  if (dopo_chiave_) {
    dopo_chiave_ = false;
    return;
  }
  if (aperti_.empty()) return;
  if (aperti_.back().pieno) testo_ += ',';
  aperti_.back().pieno = true;
}

void ScrittoreJson::apri(char apertura, char chiusura) {
  // This must come before the push: the comma belongs to the enclosing level, not to the one being
  // opened.
  prima_di_un_valore();
  testo_ += apertura;
  aperti_.push_back({chiusura, false});
}

void ScrittoreJson::apri_oggetto() { apri('{', '}'); }

void ScrittoreJson::apri_elenco() { apri('[', ']'); }

void ScrittoreJson::chiudi() {
  // At least one level must be open, since back() on an empty vector is undefined. The enclosing
  // level keeps its own pieno, so its next item still gets a comma.
  testo_ += aperti_.back().chiusura;
  aperti_.pop_back();
}

void ScrittoreJson::chiave(std::string_view chiave) {
  // For {"a":1,"b":2} the first key finds pieno false and writes no comma, the second finds it
  // true and writes one.
  if (aperti_.back().pieno) testo_ += ',';
  aperti_.back().pieno = true;
  scrivi_stringa(chiave, stile_, &testo_);
  testo_ += ':';
  dopo_chiave_ = true;
}

void ScrittoreJson::valore(const Json& valore) {
  prima_di_un_valore();
  scrivi(valore, stile_, &testo_);
}

void ScrittoreJson::membro(std::string_view chiave, const Json& valore) {
  this->chiave(chiave);
  this->valore(valore);
}

void ScrittoreJson::membri(const Json& oggetto) {
  for (const auto& [chiave, valore] : oggetto.items()) membro(chiave, valore);
}

std::string ScrittoreJson::testo() && { return std::move(testo_); }
