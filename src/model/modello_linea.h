#ifndef MODEL_MODELLO_LINEA_H_
#define MODEL_MODELLO_LINEA_H_

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "model/celle.h"
#include "model/diagnostica.h"
#include "model/profilo.h"
#include "model/tabella_stazioni.h"

/// StatoErrore is the fault the compile recorded last: its code, the
/// position it names and where it comes from. The marking procedures and the
/// code pass record it while they build the model; the reports read it.
struct StatoErrore {
  int32_t codice_errore = 0;
  int32_t posizione_errore = 0;
  /// Where the recorded fault comes from, for the end-of-run report. It
  /// belongs to the fault whose code it carries; a later fault that notes no
  /// place of its own leaves it to an earlier code, and the report then names
  /// no line.
  Diagnostica luogo_errore;

  /// Records |codice| with its cause in words, as the marking procedures and
  /// the code pass do; the reader that called a marking procedure notes the
  /// place and the position.
  void registra(int32_t codice, std::string causa) {
    codice_errore = codice;
    luogo_errore = errore_in(codice, "", 0, 0, std::move(causa));
  }
};

/// ModelloLinea is the route model the readers build and the compiled files
/// hold: the track cells, the geometry profile, the station table, where the
/// records stand that the reports name, and the faults met on the way. It
/// knows no file and no folder.
struct ModelloLinea : StatoErrore {
  Celle celle;
  Profilo profilo;
  TabellaStazioni tabella_stazioni;

  /// Where the records stand that the reports name outside the error state:
  /// the route length (its number field); the record that fills each table
  /// row: for a text its text field, the line itself only for a text too long
  /// for its record; for a kilometre reference range its keyword and its line,
  /// the row moving with the range when the ranges are ordered; and the
  /// record that last wrote cell 1, which the checks of the compile step test
  /// (the line itself kept).
  LuogoRecord luogo_lunghezza;
  std::array<LuogoRecord, kRigheTabella> luogo_righe;
  LuogoRecord luogo_cella1;
  /// The records of the cells the code pass names in its faults: each
  /// signal's cell and each slow-down's start cell.
  std::map<int64_t, LuogoRecord> luogo_celle;

  /// Records |codice| for cell |c|, found taken: the cause names the event
  /// it holds, and the fault keeps the cell as its related place.
  void registra_occupata(int32_t codice, int64_t c) {
    registra(codice, celle.occupata(c));
    luogo_errore.cella_occupata = c;
  }

  /// The table row that takes the next signboard text (80 down); the line
  /// reader counts it down, the train reader's stations must stay below it.
  int32_t riga_cartello = 80;
};

#endif  // MODEL_MODELLO_LINEA_H_
