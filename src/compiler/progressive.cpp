#include "compiler/progressive.h"

#include "model/codici_errore.h"
#include "util/arithmetic.h"

namespace {

struct Intervallo {
  int32_t inizio = 0;
  int32_t fine = 0;
  int32_t bandiera = 0;
};

Intervallo leggi(const VoceStazione& riga) {
  return {riga.inizio_area, riga.fine_area, riga.posizione_stazione};
}

void scrivi(VoceStazione& riga, const Intervallo& intervallo) {
  riga.inizio_area = intervallo.inizio;
  riga.fine_area = intervallo.fine;
  riga.posizione_stazione = intervallo.bandiera;
}

}  // namespace

void progressive_ordina(Scenario& s) {
  TabellaStazioni& t = s.tabella_stazioni;
  const Intervallo tre = leggi(t[kRigaProgressivaTre]);
  const Intervallo due = leggi(t[kRigaProgressivaDue]);
  const Intervallo uno = leggi(t[kRigaProgressivaUno]);
  const Intervallo zero;
  Intervallo righe[3] = {zero, zero, zero};

  auto ordina = [&righe](const Intervallo& a, const Intervallo& b, const Intervallo& c) {
    righe[0] = a;
    righe[1] = b;
    righe[2] = c;
  };
  if (fit32(int64_t{tre.inizio} + due.inizio + uno.inizio) != 0) {
    // The two smaller starts equal: the range first in the order uno, due,
    // tre takes row 82.
    if (tre.inizio > due.inizio && tre.inizio > uno.inizio) {
      if (due.inizio > uno.inizio) ordina(tre, due, uno);
      else ordina(tre, uno, due);
    } else if (due.inizio > tre.inizio && due.inizio > uno.inizio) {
      if (tre.inizio > uno.inizio) ordina(due, tre, uno);
      else ordina(due, uno, tre);
    } else if (uno.inizio > tre.inizio && uno.inizio > due.inizio) {
      if (tre.inizio > due.inizio) ordina(uno, tre, due);
      else ordina(uno, due, tre);
    }
    // No strictly largest start: all three rows stay empty.
  } else if (uno.fine > 0) {
    ordina(uno, due, tre);
  } else if (due.fine > 0) {
    ordina(due, tre, uno);
  } else if (tre.fine > 0) {
    ordina(tre, due, uno);
  }
  for (int i = 0; i < 3; ++i) {
    if (righe[i].bandiera == 1) righe[i].fine = fit32(int64_t{righe[i].fine} + 100);
    scrivi(t[kRigaProgressivaTre + i], righe[i]);
  }
}

void controlla_progressive(Scenario& s) {
  for (int r = kRigaProgressivaTre; r <= kRigaProgressivaUno; ++r) {
    const VoceStazione& riga = s.tabella_stazioni[r];
    if (riga.inizio_area % 50 != 0 || riga.fine_area % 50 != 0)
      s.registra(kProgressivaNonMultipla,
                 "la riga " + std::to_string(r) + " va da " + std::to_string(riga.inizio_area) +
                     " m a " + std::to_string(riga.fine_area) + " m");
  }
}
