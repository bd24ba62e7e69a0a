#include "compiler/lettura.h"

#include <utility>

#include "model/codici_errore.h"

Lettore::Lettore(Scenario& s, std::string nome, std::string testo)
    : s_(s), nome_(std::move(nome)), campi_(std::move(testo)) {}

void Lettore::annota_luogo() { s_.luogo_errore = {s_.codice_errore, nome_, riga_record_}; }

void Lettore::annota_lettura_fallita() {
  s_.luogo_errore = {kLetturaFallita, nome_, campi_.riga()};
}

void Lettore::chiudi_e_cancella() { s_.disco->Remove(s_.percorso(nome_)); }

Lettore::Passo Lettore::ferma(int32_t codice) {
  chiudi_e_cancella();
  s_.codice_errore = codice;
  annota_luogo();
  return Passo::kFerma;
}

Lettore::Passo Lettore::ferma(int32_t codice, int32_t posizione) {
  ferma(codice);
  s_.posizione_errore = posizione;
  return Passo::kFerma;
}

Lettore::Passo Lettore::dopo_marcatura(int32_t posizione) {
  if (s_.codice_errore <= 0) return Passo::kAvanti;
  chiudi_e_cancella();
  s_.posizione_errore = posizione;
  annota_luogo();
  return Passo::kFerma;
}

bool Lettore::fuori(int64_t posizione, int64_t margine) {
  if (s_.celle.vuote()) throw ReadFailure("no route length record before the first route record");
  if (50 * int64_t{s_.celle.ultima()} >= posizione + margine) return false;
  s_.codice_errore = kOltreLeCelle;
  s_.posizione_errore = static_cast<int32_t>(posizione);
  annota_luogo();
  return true;
}

bool Lettore::leggi_parola_chiave() {
  linea_corrente_ = campi_.testo();
  if (campi_.fine()) return false;
  for (int volta = 0; volta < 2 && contiene(linea_corrente_, "-"); ++volta) {
    linea_corrente_ = campi_.testo();
    if (campi_.fine()) return false;
  }
  riga_record_ = campi_.riga();
  return true;
}

std::string leggi_descrizione(Scenario& s, const std::string& nome) {
  try {
    return s.disco->Read(s.percorso(nome));
  } catch (const FileError& e) {
    throw ReadFailure(e.what());
  }
}
