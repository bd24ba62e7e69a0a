#ifndef DRIVER_ESITO_H_
#define DRIVER_ESITO_H_

#include <functional>
#include <string>

#include "model/scenario.h"

/// Esito is how a run ended.
struct Esito {
  enum Tipo {
    kScritto,       // the compiled files were written
    kErrore,        // errore showed its message and ended the run
    kNessunaCella,  // the readers left no cells
    kGuasto,        // a failure that no step handles
  };
  Tipo tipo = kScritto;
  std::string messaggio;  // errore's message, or the failure's report

  /// 0: files written, nothing recorded; 2: files written with a recorded
  /// fault; 1: the run was ended by errore or by a failure.
  int stato_uscita(const Scenario& s) const;
};

/// Runs |corsa| and tells how it ended; every way of ending the run is
/// caught here.
Esito esegui(const std::function<void()>& corsa);

/// The end-of-run line for a recorded fault: the code and the position.
std::string rapporto_errore(const Scenario& s);

/// The run's outcome as one JSON object on one line.
std::string esito_json(const Scenario& s, const Esito& esito);

#endif  // DRIVER_ESITO_H_
