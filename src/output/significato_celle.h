#ifndef OUTPUT_SIGNIFICATO_CELLE_H_
#define OUTPUT_SIGNIFICATO_CELLE_H_

// What the records of the track cell file mean, read back from their data as
// the compile writes them: an event's data in words, the approach marks, and
// the slow-downs the cells show.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/celle.h"

/// What the event of a cell means, from its data ("codice 270"); "" for no
/// event.
std::string significato_evento(const Cella& cella);

/// What the event and the approach mark of cell |indice| mean, in words and
/// figures; for cell 1 also the stamp and the race code it carries.
std::string significato_cella(const std::vector<Cella>& celle, size_t indice);

/// A slow-down as its cells show it.
struct RallentamentoVisto {
  int64_t inizio = 0;            // the start cell (evento 3)
  int64_t fine = 0;              // the end cell (evento 2); the start cell when none follows
  int32_t velocita = 0;          // km/h
  int64_t avviso = -1;           // the warning cell (evento 4), -1 when there is none
  std::vector<int64_t> tabelle;  // the distance-board cells (evento 5), nearest first

  bool operator==(const RallentamentoVisto& o) const {
    return inizio == o.inizio && fine == o.fine && velocita == o.velocita && avviso == o.avviso &&
           tabelle == o.tabelle;
  }
};

/// Each start cell with the end cell that follows it, its warning cell 24
/// cells before it (23 to 25 as the rounding of the positions goes) when that
/// holds a warning of the same speed, and the distance boards right before
/// the warning.
std::vector<RallentamentoVisto> rallentamenti_delle_celle(const std::vector<Cella>& celle);

#endif  // OUTPUT_SIGNIFICATO_CELLE_H_
