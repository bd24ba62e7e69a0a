#include "output/file_compilati.h"

#include "output/formato_file.h"

const char kCompilatiInvariati[] =
    "i file compilati non sono stati sostituiti; i file precedenti sono rimasti invariati";

namespace {

void scrivi_insieme(Scenario& s, ProfiloSuFile* geometria) {
  // The three files are replaced together: every one is written and flushed
  // before the first is renamed, so that a failure leaves all the earlier
  // ones and the simulator never finds new and old files side by side.
  FileSet insieme(*s.disco);
  if (s.j != 0 && geometria != nullptr) {
    insieme.Add(geometria->chiudi());
  } else if (s.j != 0) {
    insieme.Add(s.percorso(s.nome_geometria())).Write(serializza_profilo(s.profilo));
  }
  insieme.Add(s.percorso(s.nome_stazioni())).Write(serializza_tabella(s.tabella_stazioni));
  insieme.Add(s.percorso(s.nome_celle())).Write(serializza_celle(s.celle));
  insieme.Commit(&s.sostituiti);
  // Its folder's flush made the documents' renames durable too.
  s.cartella_da_registrare = false;
}

}  // namespace

void scrivi_file_compilati(Scenario& s, ProfiloSuFile* geometria) {
  try {
    scrivi_insieme(s, geometria);
  } catch (const FileError& e) {
    if (e.conservato() != kPrecedentiInvariati) throw;
    throw e.con_conservato(kCompilatiInvariati);
  }
}
