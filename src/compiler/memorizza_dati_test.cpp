/*
 * Feeds the same minimal line and train descriptions first to the reading alone, then to a whole
 * compilation, and expects no fault from either.
 */
#include "compiler/memorizza_dati.h"

#include <gtest/gtest.h>

#include "testing/fixture.h"
#include "testing/lettura.h"

using testing_support::Compilazione;
using testing_support::Lettura;
using testing_support::linea_minima;
using testing_support::treno_minimo;

TEST(MemorizzaDati, MinimalDescriptionsReadWithoutFault) {
  Lettura l;
  l.descrizioni(linea_minima(1000), treno_minimo());
  l.leggi();
  EXPECT_EQ(l.s.codice_errore, 0);
  EXPECT_EQ(l.s.celle.ultima(), 160);
  EXPECT_FALSE(l.resta_linea());
  EXPECT_FALSE(l.resta_treno());
}

TEST(MemorizzaDati, MinimalDescriptionsCompileWithoutFault) {
  Compilazione c;
  c.descrizioni(linea_minima(1000), treno_minimo());
  Esito esito = c.compila();
  EXPECT_EQ(esito.tipo, Esito::kScritto) << esito.messaggio;
  // Cells 0 to 160 are 161 entries, at 15 bytes each in the output.
  EXPECT_EQ(c.leggi("Prova_1.dat").size(), 161u * 15);
}
