#ifndef TESTING_CASO_DI_PROVA_H_
#define TESTING_CASO_DI_PROVA_H_

// The small compiled scenario that the tests of the dumps and the plot read.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/fixture.h"

namespace testing_support {

/// The records of the test case's two descriptions, after their general
/// sections; a test may edit one of them and compile the variant.
struct RecordCaso {
  std::vector<std::string> linea;
  std::vector<std::string> treno;
};

/// A route of 20 km with something of every kind on it: one curve, two
/// gradients, a tunnel with markers, a speed board, a signboard, adhesion and
/// speed, two stations (the second with a name outside ASCII), a slow-down, a
/// signal and a code record.
inline RecordCaso record_caso_di_prova() {
  return {
      {"curvad3,  2000,  500", "pendenza,  0,   0", "pendenza,  5000,   4", "montagna,   6000,  7000,  11",
       "indicatori_vmax,  700,  60,  60,  60,  0,  60,  60,  60,  0",
       "cartello_indicatore,  15150,   ( 1 )(P R)"},
      {"aderenza,       0,    90", "aderenza,   10000,    85", "velocita,   0,    60",
       "velocita,   1000,    100", "stazione,  0, 8, 400, 0, 1, 1, 1, 1, 0, 4, 1, 1, 1, 8, 0, 0, PRATOROSSO",
       "stazione,  19500, 6, 400, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 20, 0, COLLE\xC8",
       "rallentamento,  12000,    50,  300, 1,  1,  0", "segnale,    1800,   2, 4, 1,  0, 0,    2,  3,1,0, 0",
       "abbattimento,   3000,   270"}};
}

/// The records |record| on a route of |lunghezza| m, compiled in |c| without
/// a fault.
inline void compila_caso_di_prova(Compilazione& c, const RecordCaso& record, int lunghezza = 20000) {
  c.descrizioni(linea_minima(lunghezza, record.linea), treno_minimo(record.treno));
  Esito esito = c.compila();
  ASSERT_EQ(esito.tipo, Esito::kScritto) << esito.messaggio;
  ASSERT_EQ(c.s.codice_errore, 0);
}

/// The test case compiled in |c| without a fault.
inline void compila_caso_di_prova(Compilazione& c) { compila_caso_di_prova(c, record_caso_di_prova()); }

}  // namespace testing_support

#endif  // TESTING_CASO_DI_PROVA_H_
