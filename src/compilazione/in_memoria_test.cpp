/*
 * Compiles small descriptions and checks the returned Esito together with the error code left in
 * s.
 */
#include "compilazione/in_memoria.h"

#include <gtest/gtest.h>

#include "testing/fixture.h"

using testing_support::linea_minima;
using testing_support::treno_minimo;

namespace {

TEST(CompilazioneInMemoria, CompilesTheDescriptionsGivenEitherWay) {
  for (const auto descrizioni :
       {CompilazioneInMemoria::Descrizioni::kCopiate, CompilazioneInMemoria::Descrizioni::kConsegnate}) {
    // A new object for each way, so no model state or disk content carries over.
    CompilazioneInMemoria c("Prova", "1");
    const Esito esito = c.compila(linea_minima(20000), treno_minimo(), 1, descrizioni);
    EXPECT_EQ(esito.tipo, Esito::kScritto) << esito.messaggio;
    EXPECT_EQ(c.s.codice_errore, 0);
    // Cells of 50 m, running 7000 m past the route: (20000 + 7000) / 50 = 540.
    EXPECT_EQ(c.s.celle.ultima(), 540);  // as the files of a 20000 m route hold
  }
}

TEST(CompilazioneInMemoria, AFaultOfTheDescriptionsIsRecordedInTheModel) {
  CompilazioneInMemoria c("Prova", "1");
  const Esito esito = c.compila(linea_minima(20000), "", 1);
  // A faulty description still ends as kScritto, so a caller must also look at codice_errore.
  EXPECT_EQ(esito.tipo, Esito::kScritto);
  EXPECT_EQ(c.s.codice_errore, 25);  // an empty train description
}

}  // namespace
