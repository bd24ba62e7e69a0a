#include "lsp/ciclo.h"

#include <algorithm>

#include "lsp/messaggi.h"
#include "platform/entrata.h"

namespace {

using Orologio = std::chrono::steady_clock;

/// Sends the bodies of |uscita|, framed; false when the editor is gone.
bool invia(std::vector<std::string>* uscita) {
  bool ok = true;
  for (const std::string& corpo : *uscita) {
    const std::string messaggio = incornicia(corpo);
    ok = ok && entrata::scrivi_uscita(messaggio.data(), messaggio.size());
  }
  uscita->clear();
  return ok;
}

/// Handles every whole message that |cornici| holds.
void gestisci(Server& server, Cornici& cornici, std::vector<std::string>* uscita) {
  std::string corpo;
  for (;;) {
    const Cornici::Esito e = cornici.prossimo(&corpo);
    if (e == Cornici::Esito::kIncompleto) return;
    if (e == Cornici::Esito::kGuasto)
      server.intestazione_guasta(uscita);
    else
      server.ricevi(corpo, uscita, Orologio::now());
    if (server.finito()) return;
  }
}

/// Reads what the input holds now, waiting at most |attesa| ms for it;
/// false at its end.
bool leggi_ingresso(Cornici& cornici, int attesa, bool* letto) {
  *letto = false;
  if (!entrata::pronta(attesa)) return true;
  char blocco[1 << 16];
  const size_t n = entrata::leggi(blocco, sizeof blocco);
  if (n == 0) return false;
  cornici.aggiungi(std::string_view(blocco, n));
  *letto = true;
  return true;
}

}  // namespace

int servi(Server& server) {
  Cornici cornici;
  std::vector<std::string> uscita;
  bool aperto = true;
  while (aperto && !server.finito()) {
    const std::optional<Istante> prossimo = server.prossimo_controllo();
    int attesa = -1;
    if (prossimo) {
      const auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(*prossimo - Orologio::now());
      attesa = static_cast<int>(std::max<int64_t>(0, resta.count()));
    }
    bool letto = false;
    aperto = leggi_ingresso(cornici, attesa, &letto);
    gestisci(server, cornici, &uscita);
    if (!invia(&uscita)) break;
    if (letto || server.finito()) continue;
    // Nothing more came in time: the due folders are checked, and what the
    // editor sent meanwhile comes first; a check of a text changed since is
    // dropped (the folder is due again).
    std::vector<ControlloFatto> fatti = server.controlla_scaduti(Orologio::now());
    while (aperto && entrata::pronta(0)) {
      aperto = leggi_ingresso(cornici, 0, &letto);
      gestisci(server, cornici, &uscita);
      if (!letto) break;
    }
    for (const ControlloFatto& c : fatti)
      if (server.attuale(c)) uscita.insert(uscita.end(), c.notifiche.begin(), c.notifiche.end());
    if (!invia(&uscita)) break;
  }
  return server.finito() ? server.stato_uscita() : 1;
}
