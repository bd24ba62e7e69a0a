/*
 * Keeps one table that ties the numeric error codes to a stable identifier, an Italian meaning, a
 * position flag and the part of the compile that records them. The lookup by number walks the same
 * table, so a code added here is found without further registration. Both functions hand out
 * references or pointers into that one table and copy no row.
 */
#include "model/codici_errore.h"

// The table is a function-local static: it is built on the first call and stays in place until the
// program ends, so row pointers from info_codice remain valid meanwhile.
const std::vector<InfoCodice>& tabella_codici() {
  using O = OrigineCodice;
  // Rows are filled by member position: code, identifier, meaning, position flag, origin. The
  // identifier and the meaning are both const char*, so swapping them would still compile. The
  // rows stand in increasing order of code by hand, 13 followed directly by 15 because 14 is not
  // used, and the meanings keep to ASCII, hence words without their accents; the unit tests check
  // both.
  static const std::vector<InfoCodice> kTabella = {
      {kLunghezzaOltreIlLimite, "lunghezza_oltre_il_limite", "lunghezza del percorso oltre 1000000 m", false,
       O::kLinea},
      {kProgressivaNonMultipla, "progressiva_non_multipla",
       "inizio o fine di una progressiva chilometrica non multiplo di 50", false, O::kLinea},
      {kInizioRipetizioneNonMultiplo, "inizio_ripetizione_non_multiplo",
       "inizio della ripetizione segnali non multiplo di 50", false, O::kLinea},
      {kFineRipetizioneNonMultipla, "fine_ripetizione_non_multipla",
       "fine della ripetizione segnali non multipla di 50", false, O::kLinea},
      {kRipetizioneSenzaCodici, "ripetizione_senza_codici",
       "la parola chiave della ripetizione segnali non contiene 4 o 9", false, O::kLinea},
      {kCartelloOccupato, "cartello_occupato", "cella del cartello indicatore occupata", true, O::kLinea},
      {kAbbattimentoOccupato, "abbattimento_occupato", "cella del punto di abbattimento occupata", true,
       O::kTreno},
      {kStazioneNonMultipla, "stazione_non_multipla", "posizione della stazione non multipla di 50", true,
       O::kTreno},
      {kLunghezzaStazioneNonMultipla, "lunghezza_stazione_non_multipla",
       "lunghezza della stazione non multipla di 100", true, O::kTreno},
      {kTroppeStazioni, "troppe_stazioni",
       "troppe stazioni: le righe delle stazioni raggiungono quelle dei cartelli", false, O::kTreno},
      {kSegnaleSenzaCodice, "segnale_senza_codice",
       "segnale prima di un avviso di rallentamento senza cella libera o punto codice nelle due "
       "celle precedenti",
       true, O::kPassoCodici},
      {kFinestraSenzaCella, "finestra_senza_cella",
       "nessuna cella libera in una finestra di avvicinamento prima dell'inizio di un "
       "rallentamento",
       true, O::kPassoCodici},
      {kRallentamentoSenzaCella, "rallentamento_senza_cella",
       "nessuna cella libera per un punto codice nel rallentamento o prima del segnale dopo la sua "
       "fine",
       true, O::kPassoCodici},
      {kOltreLeCelle, "oltre_le_celle", "posizione troppo vicina alla fine delle celle o oltre", true,
       O::kLetture},
      {kSegnaleOccupato, "segnale_occupato", "cella del segnale occupata", true, O::kTreno},
      {kAvvisoOccupato, "avviso_occupato", "cella dell'avviso di rallentamento occupata", true, O::kTreno},
      {kInizioRallentamentoOccupato, "inizio_rallentamento_occupato",
       "cella dell'inizio del rallentamento occupata", true, O::kTreno},
      {kFineRallentamentoOccupata, "fine_rallentamento_occupata",
       "cella della fine del rallentamento occupata", true, O::kTreno},
      {kTabellaDistanzaOccupata, "tabella_distanza_occupata", "cella di una tabella di distanza occupata",
       true, O::kTreno},
      {kIndicatoreOccupato, "indicatore_occupato", "cella dell'indicatore vmax occupata", true, O::kLinea},
      {kStazioniTroppoVicine, "stazioni_troppo_vicine",
       "area di fermata a meno di 350 m dalla fine di quella della stazione precedente", true, O::kTreno},
      {kFermataTroppoPresto, "fermata_troppo_presto",
       "il punto di fermata della stazione cadrebbe nella cella 1 o prima", false, O::kTreno},
      {kLetturaFallita, "lettura_fallita",
       "lettura fallita: descrizione mancante, lettura oltre la fine del file o numero troppo "
       "grande per il suo campo",
       false, O::kLetture},
      {kLineaMancante, "linea_mancante", "la descrizione della linea non esiste", false, O::kLinea},
      {kGeneraleMancante, "generale_mancante", "nessun campo contiene \"[generale]\"", false, O::kLinea},
      {kCurvaSenzaClasse, "curva_senza_classe",
       "curva senza classe da 1 a 6, o profilo oltre il metro 1000000", false, O::kLinea},
      {kTimbroOccupato, "timbro_occupato",
       "valore_7 della riga 85 o dato1 della cella 1 non nullo prima del timbro", false, O::kCompilazione},
      {kIdentitaOccupata, "identita_occupata",
       "orario della riga 85 o dato2 della cella 1 non nullo prima dei codici di identita", false,
       O::kCompilazione},
  };
  // A const reference, so that callers can walk the rows but not change them.
  return kTabella;
}

// A linear scan that compares codes and does not rely on the order of the rows. The parameter is a
// plain int32_t, so numbers outside the enum may be asked for as well.
const InfoCodice* info_codice(int32_t codice) {
  // The loop variable must stay a reference: the address returned is that of the row in the static
  // table, while a copy would die with the loop.
  for (const InfoCodice& info : tabella_codici())
    if (info.codice == codice) return &info;
  // Code 0, no error, has no row either and ends here, so a caller must test the result before
  // reading it.
  return nullptr;
}
