#include "compiler/memorizza_dati.h"

#include <gtest/gtest.h>

#include "testing/fixture.h"

using testing_support::Compilazione;
using testing_support::linea_minima;
using testing_support::treno_minimo;

TEST(MemorizzaDati, MinimalDescriptionsCompileWithoutFault) {
  Compilazione c;
  c.descrizioni(linea_minima(1000), treno_minimo());
  Esito esito = c.compila();
  EXPECT_EQ(esito.tipo, Esito::kScritto) << esito.messaggio;
  EXPECT_EQ(c.s.codice_errore, 0);
  EXPECT_EQ(c.s.celle.ultima(), 160);
  EXPECT_FALSE(c.esiste(Compilazione::kNomeLinea));
  EXPECT_FALSE(c.esiste(Compilazione::kNomeTreno));
  EXPECT_EQ(c.leggi("Prova_1.dat").size(), 161u * 15);
}
