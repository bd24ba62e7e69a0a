#ifndef DRIVER_FORM1_H_
#define DRIVER_FORM1_H_

#include <cstdint>
#include <stdexcept>
#include <string>

#include "model/scenario.h"
#include "platform/env.h"
#include "util/failure.h"

/// NessunaCella: the readers left no track cells, so the compile cannot go on.
class NessunaCella : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The message of `errore`: " Errore n. " followed by the code.
std::string messaggio_errore(const std::string& a);

/// Shows " Errore n. " + |codice| in a modal message box and ends the run
/// with FineEsecuzione, which carries the code.
[[noreturn]] void errore(Window& finestra, int32_t codice);

/// The compile step: reset the table, read both descriptions, run the code
/// pass, check and stamp the reserved places, write the compiled files.
void memorizza_percorso(Scenario& s, Window& finestra, int32_t& j);

/// The whole run in the scenario's folder, which it holds alone from the
/// progress window on: the identity's check, progress window, the five text
/// sources, the compile. The program's run has the built-in identity.
void Form_Load(Scenario& s, Window& finestra);

#endif  // DRIVER_FORM1_H_
