#include "compilazione/compila.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "driver/cartella.h"
#include "driver/esito.h"
#include "driver/esito_json.h"
#include "driver/form1.h"
#include "model/nomi_file.h"
#include "platform/disk.h"
#include "platform/env.h"
#include "platform/percorsi.h"
#include "sources/sorgenti.h"
#include "sources/writer.h"
#include "cartella/cartella_scenario.h"
#include "platform/disco_copie.h"

namespace fs = std::filesystem;

const char kAiutoSources[] =
    "uso: scenario-tool sources CARTELLA\n"
    "\n"
    "Scrive in CARTELLA i cinque testi dello scenario incorporato nel programma, come li\n"
    "scrive il programma: le due descrizioni e i tre documenti, nella code page Windows-1252\n"
    "con CR LF. I file con lo stesso nome vengono sostituiti.\n"
    "\n"
    "  --help              questo aiuto\n"
    "\n"
    "Stato d'uscita: 0 scritti; 1 un file che non si può scrivere; 64 uso sbagliato.\n";

const char kAiutoCompile[] =
    "uso: scenario-tool compile CARTELLA [-o CARTELLA_USCITA] [--scenario NOME]\n"
    "                           [--train NUMERO] [--no-geometry] [--json] [--in-place]\n"
    "\n"
    "Compila le due descrizioni di una cartella di esecuzione, NOME_linea.txt e\n"
    "NOME_NUMERO-.txt (nella code page Windows-1252, come le scrive il programma), nei tre\n"
    "file compilati. Le descrizioni restano come sono: la compilazione ne legge delle copie.\n"
    "\n"
    "  -o CARTELLA_USCITA  dove scrivere i file compilati (se manca viene creata);\n"
    "                      senza, in CARTELLA\n"
    "  --scenario NOME     il nome dello scenario\n"
    "  --train NUMERO      il numero del treno; senza le due opzioni lo scenario è quello di\n"
    "                      identita.txt se c'è, altrimenti l'unica coppia di descrizioni\n"
    "                      della cartella (con una sola opzione, l'unica che le somiglia)\n"
    "  --no-geometry       senza profilo: le curve non sono lette e il file della\n"
    "                      geometria non viene scritto (un file precedente resta)\n"
    "  --json              una sola riga JSON: codice_errore, posizione_errore, outcome\n"
    "                      (written, errore, no_cells, failure), message, file, riga,\n"
    "                      cella, colonna, causa\n"
    "  --in-place          come l'esecuzione del programma: le descrizioni di CARTELLA\n"
    "                      vengono lette e cancellate dove l'esecuzione le cancella (ma\n"
    "                      solo alla sua fine: dopo un guasto restano), i file\n"
    "                      compilati scritti in CARTELLA (-o non vale); senza descrizioni\n"
    "                      valgono i nomi dello scenario incorporato, come nel programma\n"
    "  --help              questo aiuto\n"
    "\n"
    "Stato d'uscita: 0 nessun errore registrato; 2 un errore registrato (i file sono\n"
    "scritti e una riga dice dove e perché); 1 esecuzione finita da un messaggio di errore\n"
    "(1250, 1251) o da un guasto (un file che non si può scrivere, nessuna cella); 64 uso\n"
    "sbagliato, un file al posto della cartella o più scenari nella cartella; 65 cartella\n"
    "senza descrizioni; 66 cartella o una delle due descrizioni mancante.\n";

const char kAiutoBuild[] =
    "uso: scenario-tool build CARTELLA_SCENARIO [-o CARTELLA_USCITA] [--scenario NOME]\n"
    "                         [--train NUMERO] [--json]\n"
    "\n"
    "Compila una cartella dello scenario come quelle di scenarios/ (linea.txt, treno.txt,\n"
    "note.txt, rallentamenti.txt, scheda_treno.txt in UTF-8, e identita.txt con\n"
    "nome_scenario e numero_treno) e scrive in CARTELLA_USCITA esattamente i file che lascia\n"
    "il programma costruito con quella cartella, byte per byte: i tre documenti e i tre file\n"
    "compilati. In CARTELLA_SCENARIO non scrive niente; gli errori nominano i file\n"
    "dell'autore (CARTELLA_SCENARIO/linea.txt:12:5: ...).\n"
    "\n"
    "  -o CARTELLA_USCITA  dove scrivere (se manca viene creata); senza, la cartella\n"
    "                      corrente; non può essere CARTELLA_SCENARIO\n"
    "  --scenario NOME, --train NUMERO  al posto di quelli di identita.txt\n"
    "  --json              una sola riga JSON, come compile --json\n"
    "  --help              questo aiuto\n"
    "\n"
    "Stato d'uscita: 0 nessun errore registrato; 2 un errore registrato (i file sono\n"
    "scritti e una riga dice dove e perché); 1 esecuzione finita da un messaggio di errore\n"
    "(1250, 1251) o da un guasto; 64 uso sbagliato, un file al posto della cartella o\n"
    "CARTELLA_USCITA uguale a CARTELLA_SCENARIO; 65 non è una cartella dello scenario, o una\n"
    "riga che il programma non potrebbe scrivere (non UTF-8, fuori dalla code page, oltre le\n"
    "1000 righe); 66 cartella, identita.txt o un file dello scenario mancante.\n";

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

struct Opzioni {
  std::string cartella;
  std::string uscita;  // -o
  std::string nome;
  std::string treno;
  int32_t j = 1;
  bool json = false;
  bool sul_posto = false;
};

/// What a command accepts besides its folder.
struct Accetta {
  bool uscita = false;
  bool geometria = false;
  bool sul_posto = false;
};

/// Reads |args| into |opzioni|; -1 when the command is to run, otherwise the
/// exit status (0 after --help).
int leggi_opzioni(const std::vector<std::string>& args, const std::string& comando,
                  const char* aiuto, Accetta accetta, Opzioni* opzioni) {
  // A refused command line is printed as JSON too when it asks for JSON.
  const bool json = std::find(args.begin(), args.end(), "--json") != args.end();
  auto uso = [&](const std::string& problema) {
    std::fprintf(stderr, "scenario-tool %s: %s\n%s", comando.c_str(), problema.c_str(), aiuto);
    if (json) std::printf("%s\n", rifiuto_json("usage", problema).c_str());
    return kEsitoUso;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      std::fputs(aiuto, stdout);
      return 0;
    } else if (a == "--scenario" || a == "--train" || (a == "-o" && accetta.uscita)) {
      if (i + 1 >= args.size()) return uso(a + " vuole un valore");
      const std::string& valore = args[++i];
      const std::string regola = a == "-o"           ? ""
                                 : a == "--scenario" ? regola_nome_scenario(valore)
                                                     : regola_numero_treno(valore);
      if (!regola.empty()) return uso(a + ": " + regola);
      if (a == "-o" && valore.empty())
        return uso("-o vuole una cartella: un nome vuoto non è una cartella (per quella corrente, -o .)");
      (a == "-o" ? opzioni->uscita : a == "--scenario" ? opzioni->nome : opzioni->treno) = valore;
    } else if (a == "--no-geometry" && accetta.geometria) {
      opzioni->j = 0;
    } else if (a == "--json") {
      opzioni->json = true;
    } else if (a == "--in-place" && accetta.sul_posto) {
      opzioni->sul_posto = true;
    } else if (!a.empty() && a[0] == '-') {
      return uso("opzione sconosciuta " + a);
    } else if (opzioni->cartella.empty()) {
      opzioni->cartella = a;
    } else {
      return uso(comando + " vuole una sola cartella");
    }
  }
  if (opzioni->cartella.empty()) return uso("manca la cartella");
  if (opzioni->sul_posto && !opzioni->uscita.empty()) return uso("-o non vale con --in-place");
  return -1;
}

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
void crea_cartella(const std::string& cartella) {
  std::error_code e;
  fs::create_directories(percorsi::da_testo(cartella), e);
  controlla_cartella(cartella);
}

/// compile --in-place: the program's own run on the author's descriptions,
/// which the compile reads as copies. The copies that the readers delete
/// are deleted in the folder only once the run has reached an end it
/// defines (the compiled set in place, 1250 / 1251, no cells), so that a
/// failed write or a kill leaves the author's files where they were.
int compila_sul_posto(const Opzioni& o, const Identita& identita) {
  RealDisk reale;
  MessageRecorder finestra(!o.json);
  int32_t j = o.j;
  DiscoCopie disco(&reale);
  Scenario s = scenario_in(&disco, o.cartella, identita);
  s.uscite = s.nomi_uscite(false, o.j);
  std::vector<std::string> copiate;
  std::unique_ptr<FolderLock> blocco;
  Esito esito = esegui([&] {
    blocco = prendi_cartella(reale, s.cartella, "scenario-tool");
    for (const std::string& nome : {s.nome_linea(), s.nome_treno()}) {
      const std::string path = s.percorso(nome);
      if (!reale.Exists(path)) continue;
      disco.copia(path, reale.Read(path));
      copiate.push_back(path);
    }
    memorizza_percorso(s, finestra, j);
  });
  if (esito.tipo != Esito::kGuasto) {
    for (const std::string& path : copiate) {
      if (disco.ha_copia(path)) continue;
      const Esito cancellata = esegui([&] { reale.Remove(path); });
      if (cancellata.tipo == Esito::kGuasto && esito.tipo != Esito::kGuasto) esito = cancellata;
    }
  }
  blocco.reset();
  return riporta(s, esito, o.json, {});
}

}  // namespace

int comando_sources(const std::vector<std::string>& args) {
  Opzioni opzioni;
  const int stato = leggi_opzioni(args, "sources", kAiutoSources, {}, &opzioni);
  if (stato >= 0) return stato;
  RealDisk disco;
  Scenario s = scenario_in(&disco, opzioni.cartella,
                           {sorgenti::kNomeScenario, sorgenti::kNumeroTreno});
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

int comando_compile(const std::vector<std::string>& args) {
  Opzioni o;
  const int stato = leggi_opzioni(args, "compile", kAiutoCompile, {true, true, true}, &o);
  if (stato >= 0) return stato;
  Identita identita;
  try {
    controlla_cartella(o.cartella);
    identita = scenario_della_cartella(o.cartella, {o.nome, o.treno}, ContenutoCercato::kDescrizioni);
  } catch (const ProblemaCartella& p) {
    // The program's own run knows its names: without descriptions it finds
    // no cells, and says so as the program does.
    const bool senza_descrizioni = p.stato() != kEsitoUso && dynamic_cast<const ProblemaIdentita*>(&p) == nullptr;
    if (!o.sul_posto || !senza_descrizioni) return rifiuta("compile", p, o.json);
    identita = {o.nome.empty() ? sorgenti::kNomeScenario : o.nome,
                o.treno.empty() ? sorgenti::kNumeroTreno : o.treno};
  }
  try {
    controlla_identita(identita);
  } catch (const ProblemaCartella& p) {
    return rifiuta("compile", p, o.json);
  }
  RealDisk reale;
  MessageRecorder finestra(!o.json);
  if (o.sul_posto) return compila_sul_posto(o, identita);
  const std::string uscita = o.uscita.empty() ? o.cartella : o.uscita;
  try {
    controlla_descrizioni(o.cartella, identita);
    crea_cartella(uscita);
  } catch (const ProblemaCartella& p) {
    return rifiuta("compile", p, o.json);
  }
  DiscoCopie disco(&reale);
  Scenario s = scenario_in(&disco, uscita, identita);
  s.uscite = s.nomi_uscite(false, o.j);
  NomiFile nomi;
  const Esito esito = esegui([&] {
    const auto blocco = prendi_cartella(reale, uscita, "scenario-tool");
    for (const std::string& nome : {s.nome_linea(), s.nome_treno()}) {
      const std::string origine = env::JoinPath(o.cartella, nome);
      disco.copia(s.percorso(nome), reale.Read(origine));
      nomi[nome] = origine;
    }
    memorizza_percorso(s, finestra, o.j);
  });
  return riporta(s, esito, o.json, nomi);
}

int comando_build(const std::vector<std::string>& args) {
  Opzioni o;
  const int stato = leggi_opzioni(args, "build", kAiutoBuild, {true, false, false}, &o);
  if (stato >= 0) return stato;
  const std::string uscita = o.uscita.empty() ? "." : o.uscita;
  SorgentiScenario sorgenti;
  try {
    controlla_cartella(o.cartella);
    if (!e_cartella_scenario(o.cartella))
      throw ProblemaCartella(o.cartella + " non è una cartella dello scenario: mancano linea.txt "
                                 "e treno.txt",
                             kEsitoDati);
    const Identita forzata{o.nome, o.treno};
    std::vector<Diagnostica> rifiutate;
    sorgenti = leggi_cartella_scenario(
        o.cartella, !o.nome.empty() && !o.treno.empty() ? &forzata : nullptr, false, &rifiutate);
    if (!o.nome.empty()) sorgenti.identita.nome_scenario = o.nome;
    if (!o.treno.empty()) sorgenti.identita.numero_treno = o.treno;
    controlla_identita(sorgenti.identita);
    if (!rifiutate.empty()) return rifiuta_righe(rifiutate, o.json);
    std::error_code e;
    if (fs::exists(percorsi::da_testo(uscita), e) &&
        fs::equivalent(percorsi::da_testo(uscita), percorsi::da_testo(o.cartella), e))
      throw ProblemaCartella("build non scrive nella cartella dello scenario: scegli un'altra "
                             "cartella con -o",
                             kEsitoUso);
    crea_cartella(uscita);
  } catch (const ProblemaCartella& p) {
    return rifiuta("build", p, o.json);
  }
  // The run of the program built with the folder, the descriptions kept as
  // copies: in the end the folder holds what that run leaves.
  RealDisk reale;
  DiscoCopie disco(&reale);
  MessageRecorder finestra(!o.json);
  const std::vector<std::string> nomi = nomi_sorgenti(sorgenti.identita);
  Scenario s = scenario_in(&disco, uscita, sorgenti.identita);
  int32_t j = 1;
  s.uscite = s.nomi_uscite(true, j);
  std::unique_ptr<FolderLock> blocco;
  const Esito esito = esegui([&] {
    blocco = prendi_cartella(reale, uscita, "scenario-tool");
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
        reale.Replace(path, disco.Read(path), nullptr, DurataFile::kSoloCorsa);
      } else if (reale.Exists(path)) {
        reale.Remove(path);
      }
    });
  }
  blocco.reset();
  return riporta(s, esito, o.json, sorgenti.nomi);
}
