#include "compiler/lettura.h"

#include "util/failure.h"

std::string leggi_descrizione(Scenario& s, const std::string& path) {
  try {
    return s.disco->Read(path);
  } catch (const FileError& e) {
    throw ReadFailure(e.what());
  }
}

bool oltre_le_celle(const Scenario& s, int64_t posizione, int64_t margine) {
  if (s.celle.vuote()) throw ReadFailure("no route length record before the first route record");
  return 50 * int64_t{s.celle.ultima()} < posizione + margine;
}

bool leggi_parola_chiave(Scenario& s, LettoreCampi& campi) {
  s.linea_corrente = campi.testo();
  if (campi.fine()) return false;
  for (int volta = 0; volta < 2 && contiene(s.linea_corrente, "-"); ++volta) {
    s.linea_corrente = campi.testo();
    if (campi.fine()) return false;
  }
  s.riga_record = campi.riga();
  return true;
}
