#include "sources/writer.h"

#include <memory>

#include "sources/lista_righe.h"
#include "sources/sorgenti.h"

void scrivi_lista(Scenario& s, const std::string& nome, std::string_view testo,
                  FileSet::Durata durata) {
  auto lista = std::make_unique<ListaRighe>();
  lista->riempi(dividi_righe(testo));
  FileSet file(*s.disco, durata);
  file.Add(s.percorso(nome)).Write(lista->testo_file());
  file.Commit(&s.sostituiti);
}

// The descriptions live only within the run, which reads them back and
// deletes them: they are not flushed.
void dati_linea(Scenario& s) {
  scrivi_lista(s, s.nome_linea(), sorgenti::linea(), FileSet::kSoloCorsa);
}
void dati_treno(Scenario& s) {
  scrivi_lista(s, s.nome_treno(), sorgenti::treno(), FileSet::kSoloCorsa);
}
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
