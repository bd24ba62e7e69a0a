#ifndef MODEL_AVVISI_H_
#define MODEL_AVVISI_H_

#include <cstdint>
#include <string>
#include <vector>

/// Avviso is a place of a description that the compile accepts but an author
/// would hardly mean, or a fault of the code pass that the error state does
/// not keep because a later one replaced it. The compile collects them only
/// when asked (`check`); what it builds and writes is the same either way.
struct Avviso {
  std::string id;       // a stable identifier, one of tabella_avvisi(), or a code's name
  std::string file;     // the description, "" for none
  int riga = 0;         // from 1; 0 for none
  int colonna = 0;      // from 1; 0 for none
  std::string testo;    // what was found, in Italian (UTF-8)
  int32_t codice = 0;     // a fault's code; 0 for a warning
  int32_t posizione = 0;  // a fault's recorded position, metres
  int64_t cella = -1;     // the code pass's cell; -1 for none
};

using Avvisi = std::vector<Avviso>;

/// One kind of warning.
struct InfoAvviso {
  const char* id;
  const char* significato;  // in Italian
};

/// Every kind of warning.
const std::vector<InfoAvviso>& tabella_avvisi();

/// The row of |id|; null for an unknown one.
const InfoAvviso* info_avviso(const std::string& id);

/// The identifiers, so that no caller spells one twice.
namespace avviso {
extern const char kNumeroNonIntero[];
extern const char kNumeroTraVirgolette[];
extern const char kTabulazione[];
extern const char kCarattereDiControllo[];
extern const char kFineRigaNonCrLf[];
extern const char kUltimaRigaSenzaFine[];
extern const char kSpaziFinali[];
extern const char kTestoDopoVirgolette[];
extern const char kVirgoletteAperte[];
extern const char kRecordIgnorato[];
extern const char kPosizioneIndietro[];
extern const char kRallentamentoCorto[];
extern const char kSegnaleVicinoInizio[];
extern const char kRiempimentoFineCelle[];
extern const char kCurvaFineProfilo[];
extern const char kValoreIniziale[];
extern const char kOrariNonCrescenti[];
extern const char kDocumentoDiscorde[];
extern const char kRigaDiFine[];
extern const char kOrarioImpossibile[];
extern const char kNumeroCampi[];
extern const char kVirgolaDecimale[];
extern const char kOltreIlPercorso[];
extern const char kLunghezzaZero[];
}  // namespace avviso

#endif  // MODEL_AVVISI_H_
