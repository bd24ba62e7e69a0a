#include "sources/writer.h"

#include <memory>

#include "sources/lista_righe.h"
#include "sources/sorgenti.h"

void scrivi_lista(Scenario& s, const std::string& nome, std::string_view testo) {
  auto lista = std::make_unique<ListaRighe>();
  lista->riempi(dividi_righe(testo));
  s.disco->Replace(s.percorso(nome), lista->testo_file());
}

void dati_linea(Scenario& s) { scrivi_lista(s, s.nome_linea(), sorgenti::linea()); }
void dati_treno(Scenario& s) { scrivi_lista(s, s.nome_treno(), sorgenti::treno()); }
void dati_note(Scenario& s) { scrivi_lista(s, s.nome_note(), sorgenti::note()); }
void dati_rallentamenti(Scenario& s) {
  scrivi_lista(s, s.nome_rallentamenti(), sorgenti::rallentamenti());
}
void dati_scheda(Scenario& s) { scrivi_lista(s, s.nome_scheda(), sorgenti::scheda()); }

void scrivi_sorgenti(Scenario& s) {
  dati_linea(s);
  dati_treno(s);
  dati_note(s);
  dati_rallentamenti(s);
  dati_scheda(s);
}
