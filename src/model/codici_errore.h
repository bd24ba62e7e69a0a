#ifndef MODEL_CODICI_ERRORE_H_
#define MODEL_CODICI_ERRORE_H_

#include <cstdint>
#include <vector>

/// The codes that the error state records (`codice_errore`), and the two
/// that end the run through `errore`. Codes 14 and 23 are not used.
enum CodiceErrore : int32_t {
  kNessunErrore = 0,
  kLunghezzaOltreIlLimite = 1,
  kProgressivaNonMultipla = 2,
  kInizioRipetizioneNonMultiplo = 3,
  kFineRipetizioneNonMultipla = 4,
  kRipetizioneSenzaCodici = 5,
  kCartelloOccupato = 6,
  kAbbattimentoOccupato = 7,
  kStazioneNonMultipla = 8,
  kLunghezzaStazioneNonMultipla = 9,
  kTroppeStazioni = 10,
  kSegnaleSenzaCodice = 11,
  kFinestraSenzaCella = 12,
  kRallentamentoSenzaCella = 13,
  kOltreLeCelle = 15,
  kSegnaleOccupato = 16,
  kAvvisoOccupato = 17,
  kInizioRallentamentoOccupato = 18,
  kFineRallentamentoOccupata = 19,
  kTabellaDistanzaOccupata = 20,
  kIndicatoreOccupato = 21,
  kStazioniTroppoVicine = 22,
  kFermataTroppoPresto = 24,
  kLetturaFallita = 25,
  kLineaMancante = 101,
  kGeneraleMancante = 102,
  kCurvaSenzaClasse = 103,
  kTimbroOccupato = 1250,
  kIdentitaOccupata = 1251,
};

/// Which part of the compile records a code, and so which description a
/// fault of that code comes from.
enum class OrigineCodice {
  kLinea,         // the line description reader
  kTreno,         // the train description reader
  kLetture,       // either reader (15, 25)
  kPassoCodici,   // the signal code pass: the fault names a cell
  kCompilazione,  // the checks of the compile step (1250, 1251)
};

/// InfoCodice is one row of the table of codes.
struct InfoCodice {
  int32_t codice;
  const char* nome;         // a stable identifier, "cartello_occupato"
  const char* significato;  // what the code means, in Italian
  bool con_posizione;       // recorded with a position along the route
  OrigineCodice origine;
};

/// Every code in use, in increasing order.
const std::vector<InfoCodice>& tabella_codici();

/// The row of |codice|; null for a code that is not in use.
const InfoCodice* info_codice(int32_t codice);

#endif  // MODEL_CODICI_ERRORE_H_
