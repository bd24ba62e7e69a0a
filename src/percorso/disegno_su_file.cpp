/*
 * Carries a drawing command from its arguments to the written file: the options fill a request,
 * the request and the folder settle which scenario is meant, and that scenario is read, handed to
 * the drawing function and saved. Failures caught on the way become an exit status with a message,
 * and the output path is then left empty.
 */
#include "percorso/disegno_su_file.h"

#include "cartella/cartella_scenario.h"
#include "comandi/opzioni.h"
#include "driver/cartella.h"
#include "platform/disk.h"
#include "platform/env.h"
#include "platform/percorsi.h"
#include "util/formato.h"

std::string leggi_richiesta_disegno(const std::vector<std::string>& args, const std::string& comando,
                                    RichiestaDisegno* r) {
  std::vector<std::string> cartelle;
  LettoreOpzioni lettore;
  lettore.fermata("--help").fermata("-h");
  lettore.valore("-o", &r->uscita).valore("--scenario", &r->nome).valore("--train", &r->treno);
  lettore.posizionali(&cartelle, 1, comando + " prende una sola cartella");
  const Lettura lettura = lettore.leggi(args);
  // A problem found before --help wins, as in "--colori --help".
  if (!lettura.problema.empty()) return lettura.problema;
  if (!cartelle.empty()) r->cartella = cartelle[0];
  r->aiuto = !lettura.fermata.empty();
  // Must come before the folder check, so that --help works without a folder.
  if (r->aiuto) return "";
  if (r->cartella.empty()) return comando + " vuole una cartella";
  return "";
}

std::string uso_disegno(const std::string& comando, const std::string& estensione) {
  return "uso: scenario-tool " + comando + " CARTELLA [-o FILE" + estensione +
         "] [--scenario NOME] [--train NUMERO]\n";
}

std::string aiuto_opzioni_disegno(const std::string& estensione) {
  return formatta(
      "\n  -o FILE%s          dove scriverla (predefinito: NOME_NUMERO%s in CARTELLA)\n"
      "  --scenario NOME, --train NUMERO  quale scenario, se CARTELLA ne ha più d'uno\n"
      "                   (senza: quello di identita.txt, o l'unico compilato)\n"
      "  --help           questo aiuto\n"
      "\n"
      "Stato d'uscita: 0 scritta; 1 un file compilato illeggibile o rifiutato, o la\n"
      "pagina che non si può scrivere; 64 uso sbagliato, un file al posto della\n"
      "cartella o più scenari compilati; 65 cartella senza scenario compilato; 66\n"
      "cartella mancante.\n",
      estensione.c_str(), estensione.c_str());
}

EsitoDisegno disegna_su_file(Disk& disco, const RichiestaDisegno& richiesta, const std::string& estensione,
                             std::string (*disegna)(const ScenarioCompilato&)) {
  const std::string& cartella = richiesta.cartella;
  std::string nome, treno;
  try {
    controlla_cartella(disco, cartella);
    // Empty names in the request leave the choice to the folder, so the names used from here on
    // come from the result and not from the request.
    const Identita identita = scenario_della_cartella(disco, cartella, {richiesta.nome, richiesta.treno},
                                                      ContenutoCercato::kCompilati);
    controlla_compilato(disco, cartella, identita);
    nome = identita.nome_scenario;
    treno = identita.numero_treno;
  } catch (const ProblemaCartella& p) {
    return {p.stato(), p.what(), ""};
  }
  ScenarioCompilato sc;
  std::string problema;
  // Any file that can't be read or is refused ends with status 1, before an output path is set.
  if (!leggi_scenario(disco, cartella, nome, treno, &sc, &problema)) return {1, problema, ""};
  EsitoDisegno esito;
  esito.uscita = richiesta.uscita.empty() ? percorsi::unisci(cartella, nome + "_" + treno + estensione)
                                          : richiesta.uscita;
  try {
    const std::string testo = disegna(sc);
    // Taken for the folder of the output file, which -o may place outside the scenario's folder.
    // It needs a name so that it lives until the end of the block, past the Replace; the drawing
    // is already finished by then.
    const auto blocco = prendi_cartella(disco, env::FolderOf(esito.uscita), "scenario-tool");
    disco.Replace(esito.uscita, testo);
  } catch (const FileError& e) {
    return {1, e.what(), ""};
  }
  return esito;
}
