#ifndef VISTA_DATI_VISTA_H_
#define VISTA_DATI_VISTA_H_

// What the route viewer's page draws, as one JSON object in the page.

#include <cstdint>
#include <string>
#include <vector>

#include "model/celle.h"
#include "vista/scenario_compilato.h"

/// A slow-down as its cells show it.
struct RallentamentoVisto {
  int64_t inizio = 0;   // the start cell (evento 3)
  int64_t fine = 0;     // the end cell (evento 2); the start cell when none follows
  int32_t velocita = 0;  // km/h
  int64_t avviso = -1;  // the warning cell (evento 4), -1 when there is none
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

/// The shape of the data below; the page's script refuses any other
/// (script/dati.js). Raise it with every change of a field's place or
/// meaning.
constexpr int kVersioneDatiVista = 2;

/// What the page's script draws, as one JSON object; no "<" appears in it, so
/// that it may stand inside a script element.
std::string dati_vista(const ScenarioCompilato& scenario);

#endif  // VISTA_DATI_VISTA_H_
