/*
 * Puts the three ranges in their final order and later checks their bounds against the 50 m grid.
 * progressive_ordina copies the rows out, picks an order and writes them back together with the
 * source record of each, so controlla_progressive, which has to run after it, can point a report
 * at the record a range came from. Ranges dropped while ordering come back as zero rows, and zero
 * rows pass the check.
 */
#include "compiler/progressive.h"

#include <vector>

#include "compiler/lettore_campi.h"
#include "model/codici_errore.h"
#include "util/arithmetic.h"

namespace {

struct Intervallo {
  int32_t inizio = 0;
  int32_t fine = 0;
  int32_t bandiera = 0;
  LuogoRecord luogo;  // the record it was read from, for the reports
};

Intervallo leggi(const ModelloLinea& s, int riga) {
  const VoceStazione& voce = s.tabella_stazioni[riga];
  return {voce.inizio_area, voce.fine_area, voce.posizione_stazione, s.luogo_righe[riga]};
}

void scrivi(ModelloLinea& s, int riga, const Intervallo& intervallo) {
  VoceStazione& voce = s.tabella_stazioni[riga];
  voce.inizio_area = intervallo.inizio;
  voce.fine_area = intervallo.fine;
  voce.posizione_stazione = intervallo.bandiera;
  s.luogo_righe[riga] = intervallo.luogo;
}

}  // namespace

void progressive_ordina(ModelloLinea& s) {
  // All three are copied first, because the rows written below are the same ones.
  const Intervallo tre = leggi(s, kRigaProgressivaTre);
  const Intervallo due = leggi(s, kRigaProgressivaDue);
  const Intervallo uno = leggi(s, kRigaProgressivaUno);
  const Intervallo zero;
  Intervallo righe[3] = {zero, zero, zero};

  auto ordina = [&righe](const Intervallo& a, const Intervallo& b, const Intervallo& c) {
    righe[0] = a;
    righe[1] = b;
    righe[2] = c;
  };
  // The sum decides, so starts of -1000, 1000 and 0 go on to the tests of the ends. It is taken in
  // 64 bits to let fit32 see a value past 32 bits.
  if (fit32(int64_t{tre.inizio} + due.inizio + uno.inizio) != 0) {
    // The two smaller starts equal: the range first in the order uno, due,
    // tre takes row 82.
    if (tre.inizio > due.inizio && tre.inizio > uno.inizio) {
      if (due.inizio > uno.inizio)
        ordina(tre, due, uno);
      else
        ordina(tre, uno, due);
    } else if (due.inizio > tre.inizio && due.inizio > uno.inizio) {
      if (tre.inizio > uno.inizio)
        ordina(due, tre, uno);
      else
        ordina(due, uno, tre);
    } else if (uno.inizio > tre.inizio && uno.inizio > due.inizio) {
      if (tre.inizio > due.inizio)
        ordina(uno, tre, due);
      else
        ordina(uno, due, tre);
    }
    // No strictly largest start: all three rows stay empty.
  } else if (uno.fine > 0) {
    // The first end above 0 decides, not the largest: ends of 5000, 6000 and 7000 for uno, due and
    // tre keep that order.
    ordina(uno, due, tre);
  } else if (due.fine > 0) {
    ordina(due, tre, uno);
  } else if (tre.fine > 0) {
    ordina(tre, due, uno);
  }
  for (int i = 0; i < 3; ++i) {
    if (righe[i].bandiera == 1) righe[i].fine = fit32(int64_t{righe[i].fine} + 100);
    scrivi(s, kRigaProgressivaTre + i, righe[i]);
  }
}

void controlla_progressive(Scenario& s) {
  for (int r = kRigaProgressivaTre; r <= kRigaProgressivaUno; ++r) {
    const VoceStazione& riga = s.tabella_stazioni[r];
    // The remainder of a negative value is negative, so comparing with 0 catches -25 as well.
    if (riga.inizio_area % 50 != 0 || riga.fine_area % 50 != 0) {
      s.registra(kProgressivaNonMultipla, "la riga " + std::to_string(r) + " va da " +
                                              std::to_string(riga.inizio_area) + " m a " +
                                              std::to_string(riga.fine_area) + " m");
      // The record of the range, the caret under the value at fault.
      const LuogoRecord& record = s.luogo_righe[r];
      if (record.riga > 0) {
        const std::vector<ValoreDellaRiga> valori =
            valori_della_riga(record.testo_riga, record.colonna, false);
        // With both values off the grid the caret goes to the start.
        const size_t campo = riga.inizio_area % 50 != 0 ? 0 : 1;
        Diagnostica& luogo = s.luogo_errore;
        luogo.file = record.file;
        luogo.riga = record.riga;
        luogo.colonna = campo < valori.size() ? valori[campo].colonna : record.colonna;
        luogo.testo_riga = record.testo_riga;
      }
      s.annota_guasto();
    }
  }
}
