/*
 * Places both descriptions on the in-memory disk at the paths s derives for them, then runs
 * memorizza_percorso over s inside esegui, whose Esito is returned.
 */
#include "compilazione/in_memoria.h"

#include <utility>

#include "driver/form1.h"
#include "platform/env.h"

// disco_ is declared before s, so it exists when s receives its address and is destroyed after s.
CompilazioneInMemoria::CompilazioneInMemoria(std::string nome_scenario, std::string numero_treno,
                                             std::string cartella)
    : s(std::move(nome_scenario), std::move(numero_treno), std::move(cartella), &disco_) {}

Esito CompilazioneInMemoria::compila(std::string linea, std::string treno, int32_t j,
                                     Descrizioni descrizioni) {
  const std::string f_linea = s.percorso(s.nome_linea()), f_treno = s.percorso(s.nome_treno());
  if (descrizioni == Descrizioni::kConsegnate) {
    disco_.consegna(f_linea, std::move(linea));
    disco_.consegna(f_treno, std::move(treno));
  } else {
    disco_.copia(f_linea, std::move(linea));
    disco_.copia(f_treno, std::move(treno));
  }
  FinestraMuta finestra;
  return esegui([&] { memorizza_percorso(s, finestra, j); });
}
