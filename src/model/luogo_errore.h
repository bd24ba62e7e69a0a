#ifndef MODEL_LUOGO_ERRORE_H_
#define MODEL_LUOGO_ERRORE_H_

#include <cstdint>
#include <string>

/// LuogoErrore is where a recorded fault comes from and why: the description
/// file, the line and column of the field at fault and the cause in words,
/// for the end-of-run report. It belongs to the fault whose code it carries;
/// a later fault that notes no place of its own leaves it to an earlier code,
/// and the report then names no line.
struct LuogoErrore {
  int32_t codice = 0;  // the fault this place belongs to; 0 = none
  std::string file;    // the description's file name, "" for none
  int riga = 0;        // the line, from 1; 0 = none
  int colonna = 0;     // the column, from 1; 0 = none
  std::string causa;   // what was found, in Italian (UTF-8); "" = none
  std::string testo_riga;  // the line itself (code page bytes), for the report
};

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

#endif  // MODEL_LUOGO_ERRORE_H_
