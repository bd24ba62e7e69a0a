/*
 * Turns UTF-8 text into the bytes of a text file. dividi_righe cuts the text into views that stay
 * valid only as long as the text does, riempi copies them into the slots, and testo_file converts
 * slot after slot until it meets the end line.
 */
#include "sources/lista_righe.h"

#include <stdexcept>

#include "platform/codepage.h"

const char kRigaFine[] = "riferimento fine del file";

void ListaRighe::riempi(const std::vector<std::string_view>& righe) {
  // The end line needs a slot too: 1000 lines put it in slot 1000, the last.
  if (righe.size() >= kPosti)
    throw std::length_error("una lista ha al massimo 1000 righe, non " + std::to_string(righe.size()));
  for (size_t i = 0; i < righe.size(); ++i) posti_[i] = std::string(righe[i]);
  posti_[righe.size()] = kRigaFine;
}

std::string ListaRighe::testo_file() const {
  std::string out;
  for (const std::string& riga : posti_) {
    if (riga == kRigaFine) break;
    out += codepage::FromUtf8(riga);
    out += "\r\n";
  }
  return out;
}

std::vector<std::string_view> dividi_righe(std::string_view testo) {
  std::vector<std::string_view> righe;
  size_t inizio = 0;
  while (inizio < testo.size()) {
    size_t fine = testo.find('\n', inizio);
    if (fine == std::string_view::npos) fine = testo.size();
    std::string_view riga = testo.substr(inizio, fine - inizio);
    if (!riga.empty() && riga.back() == '\r') riga.remove_suffix(1);
    righe.push_back(riga);
    // Text ending in LF stops here, so "a\n" gives one line, without an empty second.
    inizio = fine + 1;
  }
  return righe;
}
