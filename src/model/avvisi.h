#ifndef MODEL_AVVISI_H_
#define MODEL_AVVISI_H_

#include <string>
#include <vector>

#include "model/diagnostica.h"

/// The kinds of warning that the compile and check give, each with a stable
/// identifier; a warning itself is a Diagnostica.

/// Adds |a| to |avvisi|. A warning of a kind that a notice of the
/// same line at the end of |avvisi| already gives is counted there instead,
/// so that a line of many like fields keeps one notice per kind, and the
/// notices stay in proportion to the lines.
void aggiungi_avviso(Diagnostiche* avvisi, Diagnostica a);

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
extern const char kRicercaFermata[];
}  // namespace avviso

#endif  // MODEL_AVVISI_H_
