/*
 * Puts descriptions on an in-memory disk and reads them into one scenario, either both together
 * through memorizza_dati or one reader at a time; what the reading did is then found in s and
 * disco.
 */
#include "testing/lettura.h"

#include "compiler/lettore_linea.h"
#include "compiler/lettore_treno.h"
#include "compiler/memorizza_dati.h"
#include "model/codici_errore.h"
#include "testing/fixture.h"

namespace testing_support {

Lettura::Lettura() : s("Prova", "1", kCartella, &disco) {}

void Lettura::descrizioni(const std::string& linea, const std::string* treno) {
  disco.Create(s.percorso(kNomeLinea), linea);
  // A null treno removes nothing: a train description put there earlier stays.
  if (treno != nullptr) disco.Create(s.percorso(kNomeTreno), *treno);
}

void Lettura::leggi(int32_t j) {
  // Clearing the error and the table keeps an earlier reading's results there out of this one; the
  // rest of s reaches memorizza_dati as it stands.
  s.j = j;
  s.codice_errore = kNessunErrore;
  azzera(s.tabella_stazioni);
  memorizza_dati(s);
}

bool Lettura::leggi_linea(const std::string& testo, const std::string& nome) {
  disco.Create(s.percorso(nome), testo);
  return leggi_descrizione_linea(s, nome, testo);
}

void Lettura::leggi_treno(const std::string& testo, const std::string& nome) {
  disco.Create(s.percorso(nome), testo);
  leggi_descrizione_treno(s, nome, testo);
}

bool Lettura::resta(const std::string& nome) const { return disco.files.count(s.percorso(nome)) != 0; }

void Lettura::leggi_linea_minima(int lunghezza, const std::vector<std::string>& records) {
  descrizioni(linea_minima(lunghezza, records), treno_minimo());
  leggi();
}

}  // namespace testing_support
