/*
 * Records one tunnel in the arrays, chooses its type from the gap to the record before it, then
 * writes type and markers into the 50 m cells it covers, so the records of a line must come in
 * order with the same Montagne.
 */
#include "compiler/montagne.h"

#include <string>

#include "util/arithmetic.h"

void memo_montagna(ModelloLinea& s, Montagne& montagne, const RecordMontagna& record) {
  int32_t tipo = record.tipo;
  bool marcatori = false;
  if (tipo > 10) {
    tipo -= 10;
    marcatori = true;
  }
  if (montagne.conta_montagne >= 80) throw ReadFailure("più di 80 gallerie");
  const int32_t n = ++montagne.conta_montagne;
  montagne.inizi_montagne[n] = record.inizio;
  montagne.fini_montagne[n] = record.fine;
  // Widened to 64 bits so that extreme positions cannot overflow the subtraction.
  if (n > 1 && int64_t{montagne.inizi_montagne[n]} - montagne.fini_montagne[n - 1] <= 150) tipo = 3;

  const int64_t prima = arrotonda(record.inizio, 50);
  const int64_t ultima = arrotonda(int64_t{record.fine} - 50, 50);
  if (prima > ultima) return;
  // Both ends are checked before the loop, so a failure leaves every cell as it was.
  if (!s.celle.contiene(prima) || !s.celle.contiene(ultima))
    throw ReadFailure("le celle della galleria, da " + std::to_string(prima) + " a " +
                      std::to_string(ultima) + ", escono dalle celle da 0 a " +
                      std::to_string(s.celle.ultima()));
  int64_t k = 1;
  for (int64_t c = prima; c <= ultima; ++c, ++k) {
    Cella& cell = s.celle.at(c);
    cell.galleria = low8(tipo);
    if (marcatori && k % 4 == 0 && cell.evento == kNiente) cell.evento = kMarcaGalleria;
  }
}
