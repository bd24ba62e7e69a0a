#ifndef MODEL_LUOGO_ERRORE_H_
#define MODEL_LUOGO_ERRORE_H_

#include <cstdint>
#include <exception>
#include <string>
#include <utility>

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

/// GuardiaLettura notes, when a failure of the reading leaves the reader that
/// declares it, the description and the line of the last field read: the
/// place of code 25. |Campi| is the field reader, whose riga() gives that line.
template <typename Campi>
class GuardiaLettura {
 public:
  GuardiaLettura(LuogoErrore& luogo, std::string file, const Campi& campi)
      : luogo_(luogo),
        file_(std::move(file)),
        campi_(campi),
        in_corso_(std::uncaught_exceptions()) {}
  GuardiaLettura(const GuardiaLettura&) = delete;
  GuardiaLettura& operator=(const GuardiaLettura&) = delete;

  ~GuardiaLettura() {
    if (std::uncaught_exceptions() <= in_corso_) return;
    try {
      luogo_ = {25, file_, campi_.riga()};
    } catch (...) {
      // No room for the place: the report names none.
    }
  }

 private:
  LuogoErrore& luogo_;
  std::string file_;
  const Campi& campi_;
  int in_corso_;
};

#endif  // MODEL_LUOGO_ERRORE_H_
