#ifndef MODEL_DIAGNOSTICA_H_
#define MODEL_DIAGNOSTICA_H_

#include <cstdint>
#include <string>
#include <vector>

/// Diagnostica is one fault or warning, wherever it is found: a notice of the
/// compile (a place an author would hardly mean, or a fault of the code pass
/// that the error state does not keep), the place of the recorded fault for
/// the end-of-run report, a problem that check lists, a refusal of a folder.
struct Diagnostica {
  bool errore = false;  // a fault; else a warning
  int32_t codice = 0;   // the fault's code; 0 for a warning or a fault without one
  std::string id;       // a stable identifier: a warning's (tabella_avvisi()) or a code's name
  std::string file;     // the description or the file, "" for none
  int riga = 0;         // from 1; 0 for none
  int colonna = 0;      // from 1; 0 for none
  int64_t cella = -1;   // a cell of the code pass; -1 for none
  /// The related place: the cell the fault finds taken, whose event another
  /// record put there (the cause says so in words); -1 for none.
  int64_t cella_occupata = -1;
  std::string causa;  // what was found, in Italian (UTF-8); "" for none
  /// The line itself (code page bytes), or for check's listing a window of
  /// it around the column with "…" where it was cut; "" for none.
  std::string testo_riga;
  int cursore = 0;        // the caret's column in testo_riga; 0: colonna
  int32_t posizione = 0;  // a fault's recorded position, metres
  int64_t conteggio = 1;  // how many fields of the line gave this warning
};

using Diagnostiche = std::vector<Diagnostica>;

/// The fault |codice| noted at a place of a description: |file|, |riga| and
/// |colonna| (0 for none), its cause in words and the line (code page bytes).
Diagnostica errore_in(int32_t codice, std::string file, int riga, int colonna, std::string causa,
                      std::string testo_riga = {});

/// LuogoRecord is where a record of a description stands, for the reports
/// that name a record rather than a fault: the description's file name, the
/// line and the column of the field meant (from 1; 0 = none) and, where a
/// report shows it, the line itself (code page bytes).
struct LuogoRecord {
  std::string file;
  int riga = 0;
  int colonna = 0;
  std::string testo_riga;
};

/// How a report names a place.
enum class FormaLuogo {
  /// "FILE:LINE:COL: ", the line and the column left out when 0 and nothing
  /// without a file, then "cella C: " for a cell of the code pass.
  kCompilatore,
  /// "FILE:LINE:COL: " as they stand, for a place that is a record.
  kRecord,
};

/// The place of |d| as a report's line begins.
std::string luogo_diagnostica(const Diagnostica& d, FormaLuogo forma = FormaLuogo::kCompilatore);

/// What |d| is and why, as check lists it after the place: "errore N [id]: "
/// ("errore [id]: " for a fault without a code, "avviso [id]: " for a
/// warning), then the cause.
std::string tipo_e_causa(const Diagnostica& d);

/// |testo_riga| (code page bytes) in UTF-8 and, under it, a caret at
/// |colonna| (from 1); tabs before it are kept so that the caret stands under
/// the field.
std::string riga_con_cursore(const std::string& testo_riga, int colonna);

/// The source line under a report's first line: "\n", the line and the caret
/// (at |cursore|, or at the column without one), when the diagnostic has a
/// line and a column; "" otherwise.
std::string riga_della_diagnostica(const Diagnostica& d);

/// The listing: one line per problem ("FILE:LINE:COL: errore 6 [id]: ..." or
/// "...: avviso [id]: ..."), with the source line and a caret, and a summary
/// line at the end.
std::string elenco_problemi(const Diagnostiche& problemi);

/// The same as one JSON object.
std::string problemi_json(const Diagnostiche& problemi);

#endif  // MODEL_DIAGNOSTICA_H_
