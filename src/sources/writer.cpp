#include "sources/writer.h"

#include <memory>

#include "sources/lista_righe.h"
#include "sources/sorgenti.h"

void scrivi_lista(ContestoEsecuzione& s, const std::string& nome, std::string_view testo,
                  FileSet::Durata durata) {
  auto lista = std::make_unique<ListaRighe>();
  lista->riempi(dividi_righe(testo));
  FileSet file(*s.disco, durata);
  file.Add(s.percorso(nome)).Write(lista->testo_file());
  if (durata == FileSet::kCartellaDopo) s.cartella_da_registrare = true;
  file.Commit(&s.sostituiti);
}

void registra_cartella_rimasta(ContestoEsecuzione& s) {
  if (!s.cartella_da_registrare) return;
  s.cartella_da_registrare = false;
  s.disco->FlushFolder(s.cartella);
}

// The descriptions live only within the run, which reads them back and
// deletes them: they are not flushed.
void dati_linea(ContestoEsecuzione& s) {
  scrivi_lista(s, s.nome_linea(), sorgenti::linea(), FileSet::kSoloCorsa);
}
void dati_treno(ContestoEsecuzione& s) {
  scrivi_lista(s, s.nome_treno(), sorgenti::treno(), FileSet::kSoloCorsa);
}
// The documents stay: each is flushed before its rename, and the folder
// once, after the compiled set.
void dati_note(ContestoEsecuzione& s) {
  scrivi_lista(s, s.nome_note(), sorgenti::note(), FileSet::kCartellaDopo);
}
void dati_rallentamenti(ContestoEsecuzione& s) {
  scrivi_lista(s, s.nome_rallentamenti(), sorgenti::rallentamenti(), FileSet::kCartellaDopo);
}
void dati_scheda(ContestoEsecuzione& s) {
  scrivi_lista(s, s.nome_scheda(), sorgenti::scheda(), FileSet::kCartellaDopo);
}

void scrivi_sorgenti(ContestoEsecuzione& s) {
  dati_linea(s);
  dati_treno(s);
  dati_note(s);
  dati_rallentamenti(s);
  dati_scheda(s);
}
