#ifndef COMPILER_MONTAGNE_H_
#define COMPILER_MONTAGNE_H_

#include <array>
#include <cstdint>

#include "model/modello_linea.h"

/// The tunnels of one line description in record order, entries 1 to 80;
/// entry 0 is never used.
struct Montagne {
  std::array<int32_t, 81> inizi_montagne{};
  std::array<int32_t, 81> fini_montagne{};
  int32_t conta_montagne = 0;
};

/// A tunnel record as read: start, end and type.
struct RecordMontagna {
  int32_t inizio = 0;
  int32_t fine = 0;
  int32_t tipo = 0;
};

/// Marks the tunnel in the cells: its type in `galleria` and, for a type
/// given above 10, a tunnel marker every fourth cell. A tunnel beginning at
/// most 150 m after the previous tunnel record's end gets type 3. An 81st
/// tunnel, or cells outside the route, are a failure of the reading.
void memo_montagna(ModelloLinea& s, Montagne& montagne, const RecordMontagna& record);

#endif  // COMPILER_MONTAGNE_H_
