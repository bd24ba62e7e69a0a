// scenario-tool dump: the options, then the library's listing of the file.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "comandi/opzioni.h"
#include "comandi/uso.h"
#include "ispezione/dump.h"
#include "output/formato_file.h"
#include "tools/comandi.h"

namespace {

const char kUsoDump[] =
    "uso: scenario-tool dump FILE [--json] [--all] [--summary] [--every N]\n"
    "                         [--kind celle|stazioni|geometria]\n";

// The accented letter is spelled as its two UTF-8 bytes. A hex escape runs on through any
// following hex digits, so the space after it is what ends the second one.
const char kAiutoDump[] =
    "\n"
    "Mostra un file compilato come testo, o come JSON. Il tipo viene dal nome del file:\n"
    "NOME_linea.dat la geometria, ogni altro .dat le celle, .sim le stazioni e impostazioni.\n"
    "\n"
    "  --json        una sola riga JSON invece del testo\n"
    "  --all         celle: tutte, anche quelle che non hanno nulla di nuovo;\n"
    "                stazioni: inoltre ogni riga con tutti i suoi membri\n"
    "  --summary     geometria: solo le cifre (lunghezza, riquadro, sviluppo, svolta)\n"
    "  --every N     geometria: un metro ogni N (da 1 a 1000000), e l'ultimo\n"
    "  --kind K      il tipo quando il nome non lo dice: celle, stazioni o geometria\n"
    "  --help        questo aiuto\n"
    "\n"
    "Quando accanto al file ci sono gli altri due dello stesso risultato (NOME_TRENO.dat,\n"
    "NOME_TRENO.sim, NOME_linea.dat), dump controlla che siano della stessa compilazione:\n"
    "l'identit\xC3\xA0 e la lunghezza del percorso che i file portano.\n"
    "\n"
    "Stato d'uscita: 0 mostrato; 1 file mancante, illeggibile o rifiutato, o di un altro\n"
    "risultato rispetto ai file accanto; 64 comando errato.\n";

int uso_dump(const std::string& problema) { return rifiuta_uso("dump", problema, kUsoDump); }

/// --every N: from 1 to 1000000.
LettoreOpzioni::Prendi ogni_in(int* ogni) {
  return [ogni](const std::string& valore) {
    char* fine = nullptr;
    const long n = std::strtol(valore.c_str(), &fine, 10);
    if (valore.empty() || *fine != '\0' || n < 1 || n > 1000000)
      return "--every vuole un numero intero da 1 a 1000000, non " + valore;
    *ogni = static_cast<int>(n);
    return std::string();
  };
}

/// --kind K: celle, stazioni or geometria.
LettoreOpzioni::Prendi tipo_in(TipoFile* tipo, bool* tipo_dato) {
  return [tipo, tipo_dato](const std::string& valore) {
    if (!tipo_da_parola(valore, tipo))
      return "tipo sconosciuto: " + valore + " (celle, stazioni o geometria)";
    *tipo_dato = true;
    return std::string();
  };
}

}  // namespace

int comando_dump(const std::vector<std::string>& args) {
  std::vector<std::string> file;
  OpzioniDump opzioni;
  bool tipo_dato = false;
  TipoFile tipo = TipoFile::kCelle;
  LettoreOpzioni lettore({" richiede un valore", "opzione sconosciuta: "});
  lettore.fermata("--help").fermata("-h");
  lettore.segno("--json", &opzioni.json)
      .segno("--all", &opzioni.tutte)
      .segno("--summary", &opzioni.riepilogo);
  lettore.valore("--every", ogni_in(&opzioni.ogni)).valore("--kind", tipo_in(&tipo, &tipo_dato));
  lettore.posizionali(&file, 1, "dump mostra un solo file");
  const Lettura l = lettore.leggi(args);
  if (!l.fermata.empty()) {
    std::printf("%s%s", kUsoDump, kAiutoDump);
    return 0;
  }
  if (!l.problema.empty()) return uso_dump(l.problema);
  if (file.empty() || file[0].empty()) return uso_dump("manca il file da mostrare");
  const std::string nome = nome_base(file[0]);
  if (!tipo_dato && !tipo_da_nome(nome, &tipo))
    return uso_dump("dal nome " + nome +
                    " non si capisce il tipo (_linea.dat, .dat, .sim): indicalo con --kind");
  return mostra_file_compilato(file[0], tipo, tipo_dato, opzioni);
}
