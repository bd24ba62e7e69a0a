#include "driver/form1.h"

#include <memory>
#include <stdexcept>

#include "compiler/memorizza_dati.h"
#include "compiler/passo_codici.h"
#include "driver/cartella.h"
#include "model/codici_errore.h"
#include "model/nomi_file.h"
#include "output/file_compilati.h"
#include "output/identita.h"
#include "sources/writer.h"

namespace {

constexpr int16_t kTimbroTabella = 610;
constexpr int16_t kTimbroCella = 5121;

/// The geometry file written while the profile is computed, for one
/// compile: the line reader finds it in the scenario until the compile ends,
/// and its temporary file goes with it unless the compiled set took it.
class GeometriaInCorso {
 public:
  explicit GeometriaInCorso(Scenario& s) : s_(s) {
    if (!s.rilascia_profilo || s.j == 0) return;
    file_ = std::make_unique<ProfiloSuFile>(*s.disco, s.percorso(s.nome_geometria()));
    s.uscita_profilo = file_.get();
  }
  ~GeometriaInCorso() { s_.uscita_profilo = nullptr; }
  GeometriaInCorso(const GeometriaInCorso&) = delete;
  GeometriaInCorso& operator=(const GeometriaInCorso&) = delete;

  ProfiloSuFile* file() { return file_.get(); }

 private:
  Scenario& s_;
  std::unique_ptr<ProfiloSuFile> file_;
};

/// Removes what is left of the two descriptions, which live only within
/// the run, after a failure that ends it; one that cannot be removed stays.
void togli_descrizioni(Scenario& s, size_t quante = 2) {
  const std::string nomi[] = {s.nome_linea(), s.nome_treno()};
  for (size_t i = 0; i < quante && i < 2; ++i) {
    const std::string path = s.percorso(nomi[i]);
    try {
      if (s.disco->Exists(path)) s.disco->Remove(path);
    } catch (const FileError&) {
    }
  }
}

/// The folder's flush for the documents when the compiled set did not make
/// it; a failure here leaves the run's own ending to be reported.
void registra_cartella_finale(Scenario& s) {
  try {
    registra_cartella_rimasta(s);
  } catch (const FileError&) {
  }
}

/// The five text sources of the run; a failure takes away the descriptions
/// this run wrote before it.
void scrivi_sorgenti_della_corsa(Scenario& s) {
  size_t scritte = 0;
  try {
    dati_linea(s);
    scritte = 1;
    dati_treno(s);
    scritte = 2;
    dati_note(s);
    dati_rallentamenti(s);
    dati_scheda(s);
  } catch (...) {
    togli_descrizioni(s, scritte);
    throw;
  }
}

}  // namespace

std::string messaggio_errore(const std::string& a) { return " Errore n. " + a; }

void errore(Window& finestra, int32_t codice) {
  const std::string messaggio = messaggio_errore(std::to_string(codice));
  finestra.ShowMessage(messaggio);
  throw FineEsecuzione(codice, messaggio);
}

void memorizza_percorso(Scenario& s, Window& finestra, int32_t& j) {
  s.j = j;
  s.codice_errore = kNessunErrore;
  azzera(s.tabella_stazioni);
  GeometriaInCorso geometria(s);
  try {
    memorizza_dati(s);
  } catch (const FileError& e) {
    // A description that cannot be deleted ends the run before any compiled
    // file is touched; the other one goes with the run.
    togli_descrizioni(s);
    throw e.con_conservato(kCompilatiInvariati);
  }
  if (s.celle.vuote())
    throw NessunaCella("le descrizioni non hanno dato nessuna cella: nessun file compilato scritto");
  passo_codici(s);

  VoceStazione& riga = s.tabella_stazioni[kRigaScenario];
  Cella& cella1 = s.celle.at(1);
  if (riga.valore_7 != 0 || cella1.dato1 != 0) errore(finestra, kTimbroOccupato);
  riga.valore_7 = kTimbroTabella;
  cella1.dato1 = kTimbroCella;
  if (riga.orario != 0 || cella1.dato2 != 0) errore(finestra, kIdentitaOccupata);
  riga.orario = codice_gara_st(s.tabella_stazioni);
  cella1.dato2 = static_cast<int16_t>(codice_gara_og(s.tabella_stazioni));

  scrivi_file_compilati(s, geometria.file());
}

void Form_Load(Scenario& s, Window& finestra) {
  // The build refuses such an identity already; a run never writes under it.
  const std::string regola = regola_identita(s.nome_scenario, s.numero_treno);
  if (!regola.empty()) throw std::invalid_argument(regola);
  finestra.ShowProgress("Attendere");
  int32_t j = 1;
  s.uscite = s.nomi_uscite(true, j);
  const auto blocco = prendi_cartella(*s.disco, s.cartella, "compila_scenario");
  try {
    scrivi_sorgenti_della_corsa(s);
    memorizza_percorso(s, finestra, j);
  } catch (...) {
    // The documents stay even when the compile ends otherwise (1250 / 1251,
    // no cells, a failure): the folder is flushed once for them here.
    registra_cartella_finale(s);
    throw;
  }
}
