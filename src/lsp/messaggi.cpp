/*
 * Turns a byte stream into whole message bodies and puts the same framing on outgoing ones. Bytes
 * are appended to one buffer, and letto_ marks how much of it has been cut; prossimo cuts one
 * message from there, or leaves the mark alone when more bytes are needed. A caller adds bytes,
 * then calls prossimo until it returns kIncompleto.
 */
#include "lsp/messaggi.h"

#include <cctype>
#include <cstdint>

namespace {

const char kFineIntestazione[] = "\r\n\r\n";

/// The value of "Content-Length" in |intestazione| (letter case of the name
/// ignored); false when it is missing or no plain number within the bound.
bool lunghezza(std::string_view intestazione, size_t* n) {
  bool trovata = false;
  size_t inizio = 0;
  while (inizio <= intestazione.size()) {
    size_t fine = intestazione.find("\r\n", inizio);
    if (fine == std::string_view::npos) fine = intestazione.size();
    const std::string_view riga = intestazione.substr(inizio, fine - inizio);
    const size_t due_punti = riga.find(':');
    if (due_punti != std::string_view::npos) {
      std::string nome(riga.substr(0, due_punti));
      for (char& c : nome) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (nome == "content-length") {
        std::string_view valore = riga.substr(due_punti + 1);
        while (!valore.empty() && (valore.front() == ' ' || valore.front() == '\t')) valore.remove_prefix(1);
        while (!valore.empty() && (valore.back() == ' ' || valore.back() == '\t')) valore.remove_suffix(1);
        // At most 12 digits keep v far from overflowing, so the bound below tests a true value:
        // 99999999999 passes here and is refused there.
        if (valore.empty() || valore.size() > 12) return false;
        uint64_t v = 0;
        for (char c : valore) {
          if (c < '0' || c > '9') return false;
          v = v * 10 + static_cast<uint64_t>(c - '0');
        }
        if (v > kCorpoMassimo) return false;
        *n = static_cast<size_t>(v);
        trovata = true;
      }
    }
    inizio = fine + 2;
  }
  return trovata;
}

}  // namespace

void Cornici::aggiungi(std::string_view bytes) {
  // Dropping the cut part only once it fills half the buffer keeps the cost of moving the rest in
  // proportion to the bytes already cut.
  if (letto_ > 0 && letto_ >= buffer_.size() / 2) {
    buffer_.erase(0, letto_);
    letto_ = 0;
  }
  buffer_.append(bytes);
}

Cornici::Esito Cornici::prossimo(std::string* corpo) {
  const size_t fine = buffer_.find(kFineIntestazione, letto_);
  if (fine == std::string::npos) return Esito::kIncompleto;
  const size_t inizio_corpo = fine + sizeof kFineIntestazione - 1;
  size_t n = 0;
  if (!lunghezza(std::string_view(buffer_).substr(letto_, fine - letto_), &n)) {
    // Only the header is skipped, since no length tells where a body would end; what follows is
    // read as the next header.
    letto_ = inizio_corpo;
    return Esito::kGuasto;
  }
  if (buffer_.size() - inizio_corpo < n) return Esito::kIncompleto;
  corpo->assign(buffer_, inizio_corpo, n);
  letto_ = inizio_corpo + n;
  return Esito::kCorpo;
}

std::string incornicia(std::string_view corpo) {
  // The length counts bytes, not characters: "àè" in UTF-8 gives 4.
  std::string out = "Content-Length: " + std::to_string(corpo.size()) + "\r\n\r\n";
  out.append(corpo);
  return out;
}
