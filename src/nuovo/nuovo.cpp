/*
 * Builds a small ready-made scenario from text constants and writes it into a new folder. The line
 * and train descriptions are the source: the slow-down order and the train sheet are derived from
 * them, so that the documents agree with them. crea_nuovo_scenario first refuses an occupied
 * target, then has the whole list of files built, and only after that changes the disk. The listed
 * texts are UTF-8 with LF; the code page form serves only as input to the derivation.
 */
#include "nuovo/nuovo.h"

#include <cstdio>

#include "cartella/cartella_scenario.h"
#include "comandi/esiti.h"
#include "corsa/materiale.h"
#include "documenti/documenti_scritti.h"
#include "driver/cartella.h"
#include "driver/esito.h"
#include "model/nomi_file.h"
#include "platform/codepage.h"
#include "platform/disk.h"
#include "platform/env.h"

namespace {

// The descriptions. A comment line holds "-" in each of its comma-separated
// parts (here: no comma at all); after "[generale]" the reader passes over
// at most two comment lines in a row in front of a record, ten in the line
// description's general section. The lines before "[generale]" are not read,
// but the first field that holds that header's text starts the reading.

const char kLinea[] = R"(- DESCRIZIONE DELLA LINEA: docs/descrizioni.md la spiega record per record.
- Un record per riga: la parola chiave e poi i valori separati da virgole.
- Una riga di commento contiene "-" in ogni sua parte (qui: nessuna virgola) e non si legge;
- dopo l'intestazione della sezione generale: al massimo due righe di commento di seguito
- davanti a un record (dieci nella sezione generale di questo file). Prima di essa niente
- viene letto: nessun limite; ma il nome di quell'intestazione non deve comparirvi.
- Posizioni e lunghezze in metri interi dall'inizio del percorso.
[generale]
- lunghezza del percorso in metri - al massimo 1000000; le celle arrivano 7000 m oltre
lunghezza percorso,    20000
- progressiva uno: inizio (m) - fine (m) - segnale (0 o 1; 1 aggiunge 100 m alla fine salvata)
- inizio e fine multipli di 50; dopo l'inizio il chilometro di linea vale fine meno posizione
- qui: dal metro 0 la progressiva conta da km 20.000 all'indietro fino a km 0.000
progressiva chilometrica uno,    0,    20000,    0
- seconda e terza progressiva - tutte a 0 quando non servono
progressiva chilometrica due,    0,    0,    0
progressiva chilometrica tre,    0,    0,    0
- sfondi - tre numeri conservati per il simulatore (lo scenario incorporato: 296000 - 1 - 235000)
sfondo uno,    1
sfondo due,    1
sfondo tre,    1
- ripetizione segnali in cabina: inizio (m) - fine (m) - multipli di 50; fine 0 = nessuna
- il numero di codici viene dalla parola chiave: 9 o 4
ripetizione segnali 9 codici,    1000,    19000
[curve]
- curva: "curva" poi d o s (verso) e la classe da 1 a 6 - inizio (m) - lunghezza (m)
curvad3,  2000,  500
[pendenze]
- pendenza: da posizione (m) in poi - pendenza per mille (da -100 a 155)
pendenza,  0,   0
[montagne]
- galleria: inizio (m) - fine (m) - tipo (1 e 2; 11 e 12: lo stesso tipo con i segni ogni 200 m)
montagna,   6000,  7000,  11
[cartelli]
- indicatori di velocità: posizione (m) - lato s: velocità dei ranghi A B C (km/h) - strisce (0 1 2)
- poi lato d: lo stesso; un lato senza cartello lascia vuote le tre velocità
indicatori_vmax,  10000,  100,  110,  120,  1,  ,  ,  ,  0
[indicazioni]
- cartello indicatore: posizione (m) - testo mostrato (senza virgole o tra virgolette)
cartello_indicatore,  15150,   ( 1 )(P R)
[fine]
)";

// Tied to kLinea: the stations at 0 and 19500 m and the slow-down from 12000 to 12300 m lie on the
// 20000 m route declared there, so a shorter route means moving them. The four comment lines about
// stations are split two and two around the first station record, because more than two in a row
// are not allowed in front of a record. For the same reason a longer explanation elsewhere needs a
// record in between.
const char kTreno[] = R"(- DESCRIZIONE DEL TRENO: docs/descrizioni.md la spiega record per record.
- Le stesse regole della descrizione della linea; qui al massimo due righe di commento
- di seguito davanti a ogni record dopo l'intestazione della sezione generale.
[generale]
- numero delle vetture del treno
numero vetture,    6
- percentuale di massa frenata
percentuale massa frenata,    120
- scorta di sabbia - per il simulatore (lo scenario incorporato: 300)
sabbia,    200
- orologio alla partenza: ore - minuti - secondi (separati da spazi o virgole)
orologio,    8              0            0 
[aderenze]
- aderenza: da posizione (m) in poi - valore (lo scenario incorporato: da 74 a 97)
aderenza,       0,    90
[vel_limite]
- velocità di linea: da posizione (m) in poi - km/h (multipli di 5)
velocita,   0,    100
[stazioni]
- stazione: 1 posizione (m - multiplo di 50) - 2 categoria (sotto 25: con fermata) - 3 lunghezza area (m - multiplo di 100)
- 4 e 5 per il simulatore (0 o 1) - 6 (1: area più lunga di 50 m) - 7 e 8 per il simulatore
stazione,  0, 8, 400, 0, 1, 1, 1, 1, 0, 4, 1, 1, 1, 8, 0, 0, PIANALTO
- 9 - 10 - 11 - 12 - 13 per il simulatore (docs/descrizioni.md: valori sicuri)
- 14 ore - 15 minuti - 16 secondi dell'orario (0 0 0: nessuno) - nome (senza virgole)
stazione,  19500, 6, 400, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 20, 0, ROCCAVERDE
[rallentamenti]
- rallentamento: inizio (m) - velocità (km/h) - lunghezza (m) - f_tt (1: prescrizione A)
- poi f_ta (1: avviso preceduto dalle tavole; 0: prescrizione E) - d_v (0: nessuno)
rallentamento,  12000,    50,  300, 1,  1,  0
[segnali]
- segnale: posizione (m) - sx - s1 - s2 - s3 - rapp - dx - d1 - d2 - d3 - tempo
- valori per il simulatore (docs/descrizioni.md li elenca); almeno 350 m dall'inizio
segnale,    1800,   2, 4, 1,  0, 0,    2,  3,1,0, 0
[codici]
- punto di abbattimento: posizione (m - multiplo di 50) - codice (0 o AC: senza codice)
abbattimento,   3000,   270
[fine]
)";

// The text repeats facts of the two descriptions, such as the 20 km, the two stations and the
// single curve, tunnel and signal; nothing derives it, so a change there has to be made here too.
const char kNote[] =
    "                                          ************\n"
    "                                          * PREMESSA *\n"
    "                                          ************\n"
    "\n"
    "Questo scenario è un punto di partenza: una linea di 20 km tra due stazioni, con una "
    "curva, una galleria, un cartello, un segnale e un rallentamento. Cambiatelo a piacere.\n"
    "\n"
    "La scheda treno e l'ordine di rallentamento vengono dalle descrizioni: dopo ogni modifica "
    "scenario-tool check dice dove non concordano più, scenario-tool documenti --forza li "
    "riscrive.\n";

// Both names go in as given, with no quoting: a line break inside one would start a new line of
// the file. The caller passes names that already keep the rules.
std::string identita_testo(const std::string& nome, const std::string& treno) {
  return "# Identità dello scenario: le due parti del nome di ogni file.\n"
         "nome_scenario = " +
         nome + "\nnumero_treno = " + treno + "\n";
}

/// |testo| (UTF-8, a line per LF) as the run writes a description.
std::string descrizione_di_esecuzione(const std::string& testo) {
  // Works line by line, so that the LF is taken off before the conversion and CR LF put on after
  // it: "a\nb" and "a\nb\n" both become "a\r\nb\r\n".
  std::string out;
  size_t inizio = 0;
  while (inizio < testo.size()) {
    size_t fine = testo.find('\n', inizio);
    // A last line without LF ends at the end of the text; |inizio| then becomes size + 1, which
    // also ends the loop.
    if (fine == std::string::npos) fine = testo.size();
    out += codepage::FromUtf8(std::string_view(testo).substr(inizio, fine - inizio)) + "\r\n";
    inizio = fine + 1;
  }
  return out;
}

}  // namespace

// The order of the list is the order of writing, and the test compares the names in it: identity,
// the two descriptions, notes, the two derived documents, material.
std::vector<std::pair<std::string, std::string>> file_nuovo_scenario(const std::string& nome_scenario,
                                                                     const std::string& numero_treno) {
  std::vector<std::pair<std::string, std::string>> file = {
      {kFileIdentita, identita_testo(nome_scenario, numero_treno)},
      {"linea.txt", kLinea},
      {"treno.txt", kTreno},
      {"note.txt", kNote},
  };
  DatiDocumenti dati;
  std::string problema;
  // The derivation gets the same constants that are listed above, only converted, so the documents
  // cannot drift from the descriptions. If it fails, the list goes out without the two documents
  // and the other files are still there.
  if (dati_dalle_descrizioni(nome_scenario, numero_treno, descrizione_di_esecuzione(kLinea),
                             descrizione_di_esecuzione(kTreno), &dati, &problema)) {
    // The document comes in the code page and is converted back, since the list holds UTF-8
    // throughout.
    file.push_back({"rallentamenti.txt", codepage::ToUtf8(ordine_scritto(dati))});
    file.push_back({"scheda_treno.txt", codepage::ToUtf8(scheda_treno_scritta(dati))});
  }
  file.push_back({kFileMateriale, materiale_predefinito_testo()});
  return file;
}

namespace {

/// True when |cartella| is missing or an empty folder: nuovo replaces nothing.
bool cartella_nuova(Disk& disco, const std::string& cartella) {
  const Genere genere = disco.Kind(cartella);
  if (genere == Genere::kNiente) return true;
  // A plain file of that name is refused as well, before its children are asked for.
  if (genere != Genere::kCartella) return false;
  try {
    return disco.Children(cartella).empty();
  } catch (const FileError&) {
    // A folder that cannot be listed counts as occupied: without knowing that it is empty, nothing
    // is written there.
    return false;
  }
}

}  // namespace

// Gives 0 when all is written, kEsitoEsiste when the target is occupied and 1 when the writing
// ends in any other way than kScritto.
int crea_nuovo_scenario(Disk& disco, const std::string& cartella, const std::string& nome,
                        const std::string& treno) {
  if (!cartella_nuova(disco, cartella)) {
    std::fprintf(stderr,
                 "scenario-tool nuovo: %s c'è già e non è una cartella vuota: nuovo non "
                 "sostituisce niente\n",
                 cartella.c_str());
    return kEsitoEsiste;
  }
  // Built before the folder is made, so that trouble while composing the texts leaves no empty
  // folder behind.
  const auto file = file_nuovo_scenario(nome, treno);
  const Esito esito = esegui([&] {
    disco.MakeFolder(cartella);
    // Comes after MakeFolder, as the folder has to exist to be taken. The result needs its name
    // although nothing reads it: it lives to the end of the lambda, across all the writes, while
    // an unnamed temporary would be gone before the first one.
    const auto blocco = prendi_cartella(disco, cartella, "scenario-tool");
    for (const auto& [nome_file, testo] : file) disco.Replace(env::JoinPath(cartella, nome_file), testo);
  });
  if (esito.tipo != Esito::kScritto) {
    std::fprintf(stderr, "scenario-tool nuovo: %s\n", esito.messaggio.c_str());
    return 1;
  }
  // Five places for three values: the folder is given again for each of the two suggested
  // commands, so the arguments must keep this order.
  std::printf(
      "%s: scenario %s, treno %s\n"
      "poi: scenario-tool check %s\n"
      "     scenario-tool build %s -o CARTELLA_USCITA\n",
      cartella.c_str(), nome.c_str(), treno.c_str(), cartella.c_str(), cartella.c_str());
  return 0;
}
