#ifndef MODEL_LUOGO_ERRORE_H_
#define MODEL_LUOGO_ERRORE_H_

#include <cstdint>
#include <string>

/// LuogoErrore is where a recorded fault comes from: the description file and
/// the line of the record that caused it, for the end-of-run report. It
/// belongs to the fault whose code it carries; a later fault that notes no
/// place of its own leaves it to an earlier code, and the report then names
/// no line.
struct LuogoErrore {
  int32_t codice = 0;  // the fault this place belongs to; 0 = none
  std::string file;    // the description's file name, "" for none
  int riga = 0;        // the line, from 1; 0 = none
};

#endif  // MODEL_LUOGO_ERRORE_H_
