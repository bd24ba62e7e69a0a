// scenario-tool check: the options, then the library's check of the folder.

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "comandi/opzioni.h"
#include "comandi/uso.h"
#include "controllo/check.h"
#include "platform/disk.h"
#include "tools/comandi.h"

namespace {

// Printed whole by --help. aiuto_test.cpp depends on its layout: each option at the start of a
// line indented by two spaces, or after a comma, with a space behind it; the words "Stato
// d'uscita: 0 "; and 64 between two spaces. A line broken elsewhere can therefore fail a test.
const char kUsoCheck[] =
    "uso: scenario-tool check CARTELLA [--scenario NOME] [--train NUMERO] [--no-geometry]\n"
    "                          [--margine P] [--json] [--werror]\n"
    "\n"
    "Legge le due descrizioni di CARTELLA, non scrive niente ed elenca in una volta ogni\n"
    "problema, ciascuno con FILE:RIGA:COLONNA, un identificatore stabile, la riga e un segno\n"
    "sotto il campo:\n"
    "  errori  ogni codice che la compilazione registrerebbe; dopo il primo, il record che lo\n"
    "          causa viene tolto da una copia e la copia compilata di nuovo, per trovare i\n"
    "          successivi (al massimo 100 compilazioni, meno quando le descrizioni sono\n"
    "          molto grandi o danno moltissimi avvisi: l'avviso ricerca_fermata lo dice);\n"
    "  avvisi  ciò che la compilazione accetta ma un autore difficilmente intende: numeri che\n"
    "          non sono interi semplici, tabulazioni, virgolette, record saltati, posizioni che\n"
    "          tornano indietro, rallentamenti corti, segnali vicini all'inizio, riempimenti\n"
    "          nelle ultime tre celle, orari delle stazioni non crescenti, ...; senza errori,\n"
    "          anche una scheda treno o un ordine di rallentamento che non concorda con le\n"
    "          stazioni, gli orari o i rallentamenti della descrizione del treno, e\n"
    "          orario_impossibile all'orario di una stazione che nemmeno la marcia più\n"
    "          veloce del treno può tenere (scenario-tool corsa);\n"
    "  materiale.txt, se la cartella lo ha: ogni chiave, unità e intervallo.\n"
    "\n"
    "CARTELLA è una cartella dello scenario (linea.txt, treno.txt, identita.txt, in UTF-8;\n"
    "note.txt, rallentamenti.txt e scheda_treno.txt, che build vuole: ne manca uno, è un\n"
    "errore) o una cartella di esecuzione\n"
    "(NOME_linea.txt e NOME_NUMERO-.txt, come li scrive il programma, e\n"
    "NOME_NUMERO_rallentamenti.txt e NOME_NUMERO_scheda_treno.txt se ci sono; NOME e NUMERO\n"
    "da --scenario e --train, o da identita.txt, o dall'unica coppia di descrizioni presente).\n"
    "\n"
    "  --scenario NOME, --train NUMERO  l'identità dello scenario\n"
    "  --no-geometry                    come compile --no-geometry: le curve non sono lette\n"
    "  --margine P                      orario_impossibile anche per una tratta con un\n"
    "                                   margine sotto il P % del tempo di marcia\n"
    "  --json                           un oggetto JSON invece dell'elenco\n"
    "  --werror                         anche gli avvisi contano come errori\n"
    "  --help                           questo aiuto\n"
    "\n"
    "Stato d'uscita: 0 senza errori (con avvisi, salvo --werror), 2 con errori; 64 uso\n"
    "sbagliato o un file al posto della cartella, 65 nessuna descrizione, 66 cartella o\n"
    "descrizione mancante.\n";

// Refuses the command line. The usage refusal is made with or without --json; |json| only adds the
// same problem as JSON, and the status returned is that of rifiuta_uso in both cases.
int uso_check(const std::string& problema, bool json) {
  const int stato = rifiuta_uso("check", problema, kUsoCheck);
  if (json) stampa_rifiuto_json(problema, "uso");
  return stato;
}

/// --margine P: a per cent from 0 to 1000.
LettoreOpzioni::Prendi margine_in(std::optional<double>* margine) {
  // The returned function answers with the problem in words, or with an empty string when it took
  // the value. It keeps the pointer, so the optional must live until the options have been read. A
  // refused value leaves it as it was, and without --margine it stays empty, which is not the same
  // as --margine 0.
  return [margine](const std::string& valore) {
    char* fine = nullptr;
    const double p = std::strtod(valore.c_str(), &fine);
    // strtod must use up the whole text: "12.5" passes, while "10%" stops at the per cent sign and
    // is refused. An empty text needs its own test, because there |fine| already stands on the
    // closing zero. The range is written as a negated condition so that "nan", which strtod
    // accepts and which compares false with everything, is refused too.
    if (valore.empty() || *fine != '\0' || !(p >= 0 && p <= 1000))
      return "--margine vuole un percento da 0 a 1000, non \"" + valore + "\"";
    *margine = p;
    return std::string();
  };
}

}  // namespace

int comando_check(const std::vector<std::string>& args) {
  OpzioniCheck o;
  bool senza_geometria = false;
  std::vector<std::string> cartelle;
  LettoreOpzioni lettore;
  lettore.fermata("--help").fermata("-h");
  identita_controllata(&lettore, &o.nome, &o.treno);
  lettore.segno("--json", &o.json).segno("--werror", &o.werror).segno("--no-geometry", &senza_geometria);
  lettore.valore("--margine", margine_in(&o.margine));
  lettore.posizionali(&cartelle, 1, "check vuole una sola cartella");
  // The options above were given the addresses of |o|, |senza_geometria| and |cartelle|; their
  // values count only from here on.
  const Lettura l = lettore.leggi(args);
  // A refused command line is printed as JSON too when it asks for JSON.
  const bool json_chiesto = chiede(args, "--json");
  // Tested before |problema|, so that a request for help wins if both are set. Help that was asked
  // for goes to standard output with status 0.
  if (!l.fermata.empty()) {
    std::fputs(kUsoCheck, stdout);
    return 0;
  }
  // The refusals go by |json_chiesto|, looked up in the raw arguments, because |o.json| may not be
  // set when the reading ends in a problem.
  if (!l.problema.empty()) return uso_check(l.problema, json_chiesto);
  // The limit given to the reader only bounds the folders from above; none at all, or an empty
  // argument as from an unset shell variable, is caught here.
  if (cartelle.empty() || cartelle[0].empty()) return uso_check("manca la cartella", json_chiesto);
  o.cartella = cartelle[0];
  if (senza_geometria) o.j = 0;
  RealDisk disco;
  // Whether the folder exists is not tested in this function; the status returned here becomes the
  // command's.
  return controlla_e_riporta(disco, o);
}
