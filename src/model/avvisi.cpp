/*
 * Holds the warnings' ids with their Italian descriptions, and the way a warning joins a list of
 * diagnostics. The ids are plain strings, which the table pairs with a description and info_avviso
 * looks up by content. aggiungi_avviso does not consult the table: it compares ids with those
 * already in the list, so that a warning repeated on one line becomes a count instead of a row of
 * equal entries.
 */
#include "model/avvisi.h"

namespace avviso {
const char kNumeroNonIntero[] = "numero_non_intero";
const char kNumeroTraVirgolette[] = "numero_tra_virgolette";
const char kTabulazione[] = "tabulazione";
const char kCarattereDiControllo[] = "carattere_di_controllo";
const char kFineRigaNonCrLf[] = "fine_riga_non_crlf";
const char kUltimaRigaSenzaFine[] = "ultima_riga_senza_fine";
const char kSpaziFinali[] = "spazi_finali";
const char kTestoDopoVirgolette[] = "testo_dopo_virgolette";
const char kVirgoletteAperte[] = "virgolette_aperte";
const char kRecordIgnorato[] = "record_ignorato";
const char kPosizioneIndietro[] = "posizione_indietro";
const char kRallentamentoCorto[] = "rallentamento_corto";
const char kSegnaleVicinoInizio[] = "segnale_vicino_inizio";
const char kRiempimentoFineCelle[] = "riempimento_fine_celle";
const char kCurvaFineProfilo[] = "curva_fine_profilo";
const char kValoreIniziale[] = "valore_iniziale";
const char kOrariNonCrescenti[] = "orari_non_crescenti";
const char kDocumentoDiscorde[] = "documento_discorde";
const char kRigaDiFine[] = "riga_di_fine";
const char kOrarioImpossibile[] = "orario_impossibile";
const char kNumeroCampi[] = "numero_campi";
// The spelling is used outside this namespace: the server's tests send this id and
// "record_ignorato" as literal diagnostic codes, so a rename has to reach them too.
const char kVirgolaDecimale[] = "virgola_decimale";
const char kOltreIlPercorso[] = "oltre_il_percorso";
// Here the string says more than the constant's name, so a search for one does not find the other.
const char kLunghezzaZero[] = "lunghezza_percorso_zero";
const char kRicercaFermata[] = "ricerca_fermata";
}  // namespace avviso

const std::vector<InfoAvviso>& tabella_avvisi() {
  using namespace avviso;
  // Built at the first call and kept until the program ends, so references and pointers into it
  // stay good. The entries follow the order of the constants above, one for each; a new id needs
  // its entry here, or info_avviso returns null for it.
  static const std::vector<InfoAvviso> kTabella = {
      {kNumeroNonIntero,
       "un campo numerico che non è un numero intero semplice: letto come 0, o arrotondato"},
      {kNumeroTraVirgolette, "un numero tra virgolette"},
      {kTabulazione, "una tabulazione: vale come uno spazio"},
      {kCarattereDiControllo, "un carattere di controllo"},
      {kFineRigaNonCrLf, "una fine riga diversa da CR LF in una cartella di esecuzione"},
      {kUltimaRigaSenzaFine, "l'ultima riga non ha la fine riga"},
      {kSpaziFinali, "un testo senza virgolette con spazi finali, che la lettura toglie"},
      {kTestoDopoVirgolette, "testo dopo le virgolette di chiusura, che la lettura ignora"},
      {kVirgoletteAperte, "virgolette che non si chiudono: il testo arriva alla fine del file"},
      {kRecordIgnorato, "un campo al posto di una parola chiave che non è di nessun record: viene saltato"},
      {kPosizioneIndietro,
       "una posizione che torna indietro rispetto al record precedente dello stesso tipo"},
      {kRallentamentoCorto, "un rallentamento più corto di 25 m: il suo inizio cade nella cella della fine"},
      {kSegnaleVicinoInizio,
       "un segnale a meno di 325 m dall'inizio: alcune celle di avvicinamento non esistono"},
      {kRiempimentoFineCelle,
       "pendenza, velocità o aderenza scritta nelle ultime tre celle, che restano a 0 di norma"},
      {kCurvaFineProfilo, "una curva che raggiunge gli ultimi due metri del profilo"},
      {kValoreIniziale,
       "il primo record di velocità o aderenza non è alla posizione 0: le celle prima hanno 0"},
      {kOrariNonCrescenti, "l'orario di una stazione non segue quello della stazione precedente"},
      {kDocumentoDiscorde,
       "la scheda treno o l'ordine di rallentamento non concorda con la descrizione del treno"},
      {kRigaDiFine,
       "una riga \"riferimento fine del file\" in un file della cartella dello scenario: le "
       "righe dopo di essa non vengono scritte"},
      {kOrarioImpossibile,
       "l'orario di una stazione che nemmeno la marcia più veloce del treno può tenere (con "
       "--margine, anche uno con meno margine di quello chiesto)"},
      {kNumeroCampi,
       "la riga di un record ha più o meno valori di quanti ne vuole il suo tipo: i campi si "
       "spostano sul record seguente"},
      {kVirgolaDecimale,
       "due numeri interi uniti da una sola virgola dove il record ha un valore di troppo: "
       "forse un numero decimale scritto con la virgola"},
      {kOltreIlPercorso, "una posizione oltre la fine del percorso, nei 7000 m di celle che lo seguono"},
      {kLunghezzaZero, "una lunghezza del percorso letta come 0: le celle arrivano solo a 7000 m"},
      {kRicercaFermata,
       "check ha smesso di cercare altri errori: le descrizioni sono troppo grandi per "
       "compilarle di nuovo dopo ogni errore"},
  };
  return kTabella;
}

// The pointer leads into the static table, so the caller must not free it; an unknown id gives
// null.
const InfoAvviso* info_avviso(const std::string& id) {
  for (const InfoAvviso& info : tabella_avvisi())
    if (id == info.id) return &info;
  return nullptr;
}

void aggiungi_avviso(Diagnostiche* avvisi, Diagnostica a) {
  // Errors, and diagnostics without a positive line number, are appended as they come.
  if (!a.errore && a.riga > 0) {
    // Walks back from the newest entry and stops at the first of another line or file. An equal
    // warning that lies beyond such an entry is therefore not found, and the new one is appended.
    for (auto x = avvisi->rbegin(); x != avvisi->rend() && x->riga == a.riga && x->file == a.file; ++x) {
      if (!x->errore && x->id == a.id) {
        // Adds the newcomer's own count, which may already stand for several occurrences.
        x->conteggio += a.conteggio;
        return;
      }
    }
  }
  avvisi->push_back(std::move(a));
}
