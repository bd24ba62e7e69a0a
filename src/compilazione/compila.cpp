#include "compilazione/compila.h"

#include <algorithm>
#include <cstdio>

#include "cartella/cartella_scenario.h"
#include "driver/cartella.h"
#include "driver/esito.h"
#include "driver/esito_json.h"
#include "driver/form1.h"
#include "model/nomi_file.h"
#include "platform/disco_copie.h"
#include "platform/disk.h"
#include "platform/env.h"
#include "sources/sorgenti.h"
#include "sources/writer.h"

namespace {

/// MessageRecorder keeps errore's message instead of showing it, so that
/// --json prints one line only.
class MessageRecorder : public Window {
 public:
  explicit MessageRecorder(bool mostra) : mostra_(mostra) {}
  void ShowProgress(const std::string&) override {}
  void ShowMessage(const std::string& message) override {
    if (mostra_) std::fprintf(stderr, "%s\n", message.c_str());
  }
  void ShowFailure(const std::string& report) override { ShowMessage(report); }

 private:
  bool mostra_;
};

/// A folder refused before any run: why on standard error and, with --json,
/// the JSON object; the exit status |stato|.
int rifiuta(const std::string& comando, const ProblemaCartella& p, bool json) {
  std::fprintf(stderr, "scenario-tool %s: %s\n", comando.c_str(), p.what());
  if (json) std::printf("%s\n", rifiuto_json("refused", p.what()).c_str());
  return p.stato();
}

/// Runs |corsa| and reports as the program does: the JSON line, or the
/// report of the recorded fault on standard error.
int riporta(const Scenario& s, const Esito& esito, bool json, const NomiFile& nomi) {
  if (json) {
    std::printf("%s\n", esito_json(s, esito, nomi).c_str());
  } else {
    const std::string rapporto = rapporto_fine(s, esito, "scenario-tool", nomi);
    if (!rapporto.empty()) std::fprintf(stderr, "%s\n", rapporto.c_str());
  }
  return esito.stato_uscita(s);
}

/// The lines of a scenario folder that the program could not write, each
/// with its place, and under it the line and a caret at the character at
/// fault; with --json, the JSON object of the first.
int rifiuta_righe(const std::vector<Diagnostica>& rifiutate, bool json) {
  // Each names its line (from 1).
  for (const Diagnostica& r : rifiutate) {
    const std::string rapporto = luogo_diagnostica(r) + r.causa + riga_della_diagnostica(r);
    std::fprintf(stderr, "%s\n", rapporto.c_str());
  }
  const Diagnostica& prima = rifiutate.front();
  if (json) std::printf("%s\n", rifiuto_json("refused", prima.causa, prima).c_str());
  return kEsitoDati;
}

Scenario scenario_in(Disk* disco, const std::string& cartella, const Identita& identita) {
  Scenario s(identita.nome_scenario, identita.numero_treno, cartella, disco);
  s.rilascia_profilo = true;
  return s;
}

/// Makes the output folder when it is missing.
void crea_cartella(Disk& disco, const std::string& cartella) {
  disco.MakeFolder(cartella);
  controlla_cartella(disco, cartella);
}

/// compile --in-place: the program's own run on the author's descriptions,
/// which the compile reads as copies. The copies that the readers delete
/// are deleted in the folder only once the run has reached an end it
/// defines (the compiled set in place, 1250 / 1251, no cells), so that a
/// failed write or a kill leaves the author's files where they were.
int compila_sul_posto(Disk& sotto, const OpzioniCompila& o, const Identita& identita) {
  MessageRecorder finestra(!o.json);
  int32_t j = o.j;
  DiscoCopie disco(sotto);
  Scenario s = scenario_in(&disco, o.cartella, identita);
  s.uscite = s.nomi_uscite(false, o.j);
  std::vector<std::string> copiate;
  std::unique_ptr<FolderLock> blocco;
  Esito esito = esegui([&] {
    blocco = prendi_cartella(sotto, s.cartella, "scenario-tool");
    for (const std::string& nome : {s.nome_linea(), s.nome_treno()}) {
      const std::string path = s.percorso(nome);
      if (!sotto.Exists(path)) continue;
      disco.copia(path, sotto.Read(path));
      copiate.push_back(path);
    }
    memorizza_percorso(s, finestra, j);
  });
  if (esito.tipo != Esito::kGuasto) {
    for (const std::string& path : copiate) {
      if (disco.ha_copia(path)) continue;
      const Esito cancellata = esegui([&] { sotto.Remove(path); });
      if (cancellata.tipo == Esito::kGuasto && esito.tipo != Esito::kGuasto) esito = cancellata;
    }
  }
  blocco.reset();
  return riporta(s, esito, o.json, {});
}

}  // namespace

int scrivi_sorgenti_incorporate(const std::string& cartella) {
  RealDisk disco;
  Scenario s = scenario_in(&disco, cartella, {sorgenti::kNomeScenario, sorgenti::kNumeroTreno});
  Esito esito = esegui([&] {
    const auto blocco = prendi_cartella(disco, s.cartella, "scenario-tool");
    scrivi_sorgenti(s);
    registra_cartella_rimasta(s);
  });
  if (esito.tipo != Esito::kScritto) {
    std::fprintf(stderr, "scenario-tool: %s\n", esito.messaggio.c_str());
    return 1;
  }
  return 0;
}

int compila_cartella(Disk& sotto, const OpzioniCompila& o) {
  Identita identita;
  try {
    controlla_cartella(sotto, o.cartella);
    identita = scenario_della_cartella(sotto, o.cartella, {o.nome, o.treno}, ContenutoCercato::kDescrizioni);
  } catch (const ProblemaCartella& p) {
    // The program's own run knows its names: without descriptions it finds
    // no cells, and says so as the program does.
    const bool senza_descrizioni =
        p.stato() != kEsitoUso && dynamic_cast<const ProblemaIdentita*>(&p) == nullptr;
    if (!o.sul_posto || !senza_descrizioni) return rifiuta("compile", p, o.json);
    identita = {o.nome.empty() ? sorgenti::kNomeScenario : o.nome,
                o.treno.empty() ? sorgenti::kNumeroTreno : o.treno};
  }
  try {
    controlla_identita(identita);
  } catch (const ProblemaCartella& p) {
    return rifiuta("compile", p, o.json);
  }
  MessageRecorder finestra(!o.json);
  if (o.sul_posto) return compila_sul_posto(sotto, o, identita);
  const std::string uscita = o.uscita.empty() ? o.cartella : o.uscita;
  try {
    controlla_descrizioni(sotto, o.cartella, identita);
    crea_cartella(sotto, uscita);
  } catch (const ProblemaCartella& p) {
    return rifiuta("compile", p, o.json);
  }
  DiscoCopie disco(sotto);
  Scenario s = scenario_in(&disco, uscita, identita);
  s.uscite = s.nomi_uscite(false, o.j);
  NomiFile nomi;
  int32_t j = o.j;
  const Esito esito = esegui([&] {
    const auto blocco = prendi_cartella(sotto, uscita, "scenario-tool");
    for (const std::string& nome : {s.nome_linea(), s.nome_treno()}) {
      const std::string origine = env::JoinPath(o.cartella, nome);
      disco.copia(s.percorso(nome), sotto.Read(origine));
      nomi[nome] = origine;
    }
    memorizza_percorso(s, finestra, j);
  });
  return riporta(s, esito, o.json, nomi);
}

int costruisci_cartella(Disk& sotto, const OpzioniCompila& o) {
  const std::string uscita = o.uscita.empty() ? "." : o.uscita;
  SorgentiScenario sorgenti;
  try {
    controlla_cartella_scenario(sotto, o.cartella);
    const Identita forzata{o.nome, o.treno};
    std::vector<Diagnostica> rifiutate;
    sorgenti = leggi_cartella_scenario(
        sotto, o.cartella, !o.nome.empty() && !o.treno.empty() ? &forzata : nullptr, false, &rifiutate);
    if (!o.nome.empty()) sorgenti.identita.nome_scenario = o.nome;
    if (!o.treno.empty()) sorgenti.identita.numero_treno = o.treno;
    controlla_identita(sorgenti.identita);
    if (!rifiutate.empty()) return rifiuta_righe(rifiutate, o.json);
    if (sotto.Same(uscita, o.cartella))
      throw ProblemaCartella(
          "build non scrive nella cartella dello scenario: scegli un'altra "
          "cartella con -o",
          kEsitoUso);
    crea_cartella(sotto, uscita);
  } catch (const ProblemaCartella& p) {
    return rifiuta("build", p, o.json);
  }
  // The run of the program built with the folder, the descriptions kept as
  // copies: in the end the folder holds what that run leaves.
  DiscoCopie disco(sotto);
  MessageRecorder finestra(!o.json);
  const std::vector<std::string> nomi = nomi_sorgenti(sorgenti.identita);
  Scenario s = scenario_in(&disco, uscita, sorgenti.identita);
  int32_t j = 1;
  s.uscite = s.nomi_uscite(true, j);
  std::unique_ptr<FolderLock> blocco;
  const Esito esito = esegui([&] {
    blocco = prendi_cartella(sotto, uscita, "scenario-tool");
    disco.copia(s.percorso(nomi[0]), sorgenti.file.at(nomi[0]));
    disco.copia(s.percorso(nomi[1]), sorgenti.file.at(nomi[1]));
    try {
      s.cartella_da_registrare = true;
      for (size_t i = 2; i < nomi.size(); ++i)
        disco.Replace(s.percorso(nomi[i]), sorgenti.file.at(nomi[i]), &s.sostituiti,
                      DurataFile::kCartellaDopo);
    } catch (const FileError&) {
      // As the program, whose failure takes away the descriptions it wrote.
      disco.Remove(s.percorso(nomi[0]));
      disco.Remove(s.percorso(nomi[1]));
      throw;
    }
    memorizza_percorso(s, finestra, j);
  });
  // As the program: the folder flushed once for the documents when the
  // compiled set did not.
  esegui([&] { registra_cartella_rimasta(s); });
  // A description that the run would leave is left; one that it would delete
  // is not there, not even from an earlier run.
  for (size_t i = 0; i < 2 && blocco != nullptr; ++i) {
    const std::string path = s.percorso(nomi[i]);
    esegui([&] {
      if (disco.ha_copia(path)) {
        sotto.Replace(path, disco.Read(path), nullptr, DurataFile::kSoloCorsa);
      } else if (sotto.Exists(path)) {
        sotto.Remove(path);
      }
    });
  }
  blocco.reset();
  return riporta(s, esito, o.json, sorgenti.nomi);
}
