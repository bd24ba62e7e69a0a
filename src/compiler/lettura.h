#ifndef COMPILER_LETTURA_H_
#define COMPILER_LETTURA_H_

#include <cstdint>
#include <string>

#include "compiler/lettore_campi.h"
#include "model/scenario.h"

/// The whole content of a description; a file that cannot be read is a
/// failure of the reading.
std::string leggi_descrizione(Scenario& s, const std::string& path);

/// The position test of the readers: true when |posizione| lies too close to
/// or beyond the end of the cells (position + |margine| > 50 x the last cell
/// index). Without cells there is nothing to test against: a reading failure.
bool oltre_le_celle(const Scenario& s, int64_t posizione, int64_t margine);

/// Reads the next field into `linea_corrente`, replacing a comment field
/// (one that holds "-") by the next one at most twice. False when the end of
/// the file has been reached, so that the field is not interpreted.
bool leggi_parola_chiave(Scenario& s, LettoreCampi& campi);

/// Fills |member| of the cells from |*indice| on with |value| up to cell |c|
/// (at least one cell when c > 0), never at or beyond the last cell index.
template <typename Member, typename Value>
void riempi_fino_a(Scenario& s, int64_t c, int32_t* indice, Member cella::*member, Value value) {
  if (c <= 0) return;
  do {
    if (*indice >= s.celle.ultima()) return;
    s.celle.at(*indice).*member = value;
    ++*indice;
  } while (*indice < c);
}

/// The tail of a fill: from |*indice| on up to the last cell index but two,
/// at least one cell.
template <typename Member, typename Value>
void riempi_coda(Scenario& s, int32_t* indice, Member cella::*member, Value value) {
  do {
    s.celle.at(*indice).*member = value;
    ++*indice;
  } while (*indice < s.celle.ultima() - 2);
}

#endif  // COMPILER_LETTURA_H_
