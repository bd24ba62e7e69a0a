// scenario-tool diff: the options, then the library's comparison.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "comandi/opzioni.h"
#include "comandi/uso.h"
#include "confronto/diff.h"
#include "ispezione/dump.h"
#include "tools/comandi.h"

namespace {

// Reads two paths and the options that tell which result or file type they stand for, lets
// confronto_riportato compare them, and prints the text it returns. A misuse found by the
// comparison ends in the same usage refusal as one found in the words. Other refusals go to
// standard error and a finished report to standard output, both with the status that the report
// carries.
const char kUsoDiff[] =
    "uso: scenario-tool diff CARTELLA_A CARTELLA_B [--scenario NOME] [--train NUMERO] [--json]\n"
    "     scenario-tool diff FILE_A FILE_B [--kind celle|stazioni|geometria] [--json]\n";

// Opens with a line break because it is printed straight after kUsoDiff; refusals pass the short
// usage alone.
std::string aiuto_diff() {
  return "\n"
         "Confronta due risultati compilati e dice che cosa cambia da A a B, per vedere che\n"
         "cosa ha fatto una modifica delle descrizioni:\n"
         "  - le celle per posizione ed evento, ogni campo cambiato come prima -> dopo; un evento\n"
         "    passato con gli stessi dati da una cella a un'altra viene indicato come spostato;\n"
         "    velocita, pendenza, aderenza e galleria come tratti di celle cambiate allo stesso modo;\n"
         "  - le righe delle stazioni e dei cartelli, membro per membro;\n"
         "  - le impostazioni delle righe 81-86, membro per membro con il loro nome;\n"
         "  - la geometria: le lunghezze, il primo metro diverso e la distanza massima tra i due\n"
         "    tracciati allo stesso metro.\n"
         "\n"
         "Con due cartelle si confrontano i tre file di un risultato: NOME_linea.dat (geometria,\n"
         "facoltativo), NOME_TRENO.sim (stazioni e impostazioni) e NOME_TRENO.dat (celle); in\n"
         "ogni cartella il risultato è quello di identita.txt se c'è, altrimenti l'unico presente.\n"
         "Con due file dello stesso tipo si confronta solo quel file; il tipo viene dal nome\n"
         "come per dump (_linea.dat, .dat, .sim).\n"
         "\n"
         "  --scenario NOME  con due cartelle: il nome dello scenario, in tutte e due\n"
         "  --train NUMERO   con due cartelle: il numero del treno, in tutte e due\n"
         "  --kind K         con due file: il tipo, quando i nomi non lo dicono\n"
         "  --json           una sola riga JSON invece del testo\n"
         "  --help           questo aiuto\n"
         "\n"
         "Stato d'uscita: 0 uguali, 1 diversi, 64 comando errato (o più risultati in una\n"
         "cartella), 65 file rifiutato (non ha la forma del suo tipo, o i file di un risultato\n"
         "non sono della stessa compilazione) o cartella senza risultato, 66 file o cartella\n"
         "mancante o illeggibile.\n";
}

int uso_diff(const std::string& problema) { return rifiuta_uso("diff", problema, kUsoDiff); }

/// --scenario and --train, each noted as given.
LettoreOpzioni::Prendi identita_in(std::string* dove, bool* data) {
  // The handler keeps bare pointers, so their targets must live until reading is over. In
  // comando_diff they are fields of o, declared before the reader.
  return [dove, data](const std::string& valore) {
    *dove = valore;
    *data = true;
    return std::string();
  };
}

}  // namespace

int comando_diff(const std::vector<std::string>& args) {
  OpzioniDiff o;
  LettoreOpzioni lettore({" richiede un valore", "opzione sconosciuta: "});
  lettore.fermata("--help").fermata("-h").segno("--json", &o.json);
  // Either option raises the same flag: with "--train 1" alone nome_o_treno becomes true and nome
  // keeps its default.
  lettore.valore("--scenario", identita_in(&o.nome, &o.nome_o_treno));
  lettore.valore("--train", identita_in(&o.treno, &o.nome_o_treno));
  lettore.valore("--kind", [&o](const std::string& valore) {
    if (!tipo_da_parola(valore, &o.tipo))
      return "tipo sconosciuto: " + valore + " (celle, stazioni o geometria)";
    o.tipo_dato = true;
    // An empty text means the value is accepted. The type is spelled out because both returns of
    // the lambda must deduce the same one, and the refusal above is a std::string.
    return std::string();
  });
  // With no practical limit the reader never needs the empty message, and a wrong count is judged
  // below, where too few and too many get different texts.
  lettore.posizionali(&o.percorsi, SIZE_MAX, "");
  const Lettura l = lettore.leggi(args);
  if (!l.fermata.empty()) {
    std::printf("%s%s", kUsoDiff, aiuto_diff().c_str());
    return 0;
  }
  if (!l.problema.empty()) return uso_diff(l.problema);
  if (o.percorsi.size() != 2)
    return uso_diff(o.percorsi.size() < 2 ? "servono due risultati da confrontare, A e B"
                                          : "diff confronta due soli risultati, A e B");
  const RiportoDiff r = confronto_riportato(o);
  // Tested first because this reason also sits in rifiuto, and the next branch would print it
  // without the usage text.
  if (r.uso_sbagliato) return uso_diff(r.rifiuto);
  if (!r.rifiuto.empty()) {
    std::fprintf(stderr, "scenario-tool diff: %s\n", r.rifiuto.c_str());
    return r.stato;
  }
  // Written by size and not as a format, so a percent sign or a zero byte in the report goes out
  // unchanged.
  std::fwrite(r.testo.data(), 1, r.testo.size(), stdout);
  return r.stato;
}
