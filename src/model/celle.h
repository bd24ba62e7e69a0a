#ifndef MODEL_CELLE_H_
#define MODEL_CELLE_H_

#include <cstdint>
#include <string>
#include <vector>

#include "util/failure.h"

/// Event codes of a cell (`evento`).
enum Evento : uint8_t {
  kNiente = 0,
  kSegnale = 1,
  kFineRallentamento = 2,
  kInizioRallentamento = 3,
  kAvvisoRallentamento = 4,
  kTabellaDistanza = 5,
  kIndicatoreVelocita = 6,
  kFermata = 10,
  kMarcaGalleria = 11,
  kPuntoCodice = 12,
  kPuntoSenzaCodice = 13,
  kCartello = 14,
};

/// The name of a cell event ("segnale", "punto codice", ...), in Italian.
const char* nome_evento(uint8_t evento);

/// Cella is one 50-metre cell of the route; fields in file order.
struct Cella {
  uint8_t evento = 0;
  int16_t dato1 = 0;
  int16_t dato2 = 0;
  int16_t dato3 = 0;
  int16_t dato4 = 0;
  uint8_t dato5 = 0;
  uint8_t dato6 = 0;
  uint8_t galleria = 0;
  uint8_t velocita = 0;
  uint8_t pendenza = 0;
  uint8_t aderenza = 0;
};

/// Celle is the route cut into 50-metre cells, indices 0 to ultima().
/// Before the route length is read it has no cells.
class Celle {
 public:
  /// Re-creates the cells 0 to |last|, every field 0.
  void crea(int32_t last) { cells_.assign(static_cast<size_t>(last) + 1, Cella()); }
  bool vuote() const { return cells_.empty(); }
  /// The last cell index N.
  // REQUIRES: !vuote()
  int32_t ultima() const { return static_cast<int32_t>(cells_.size()) - 1; }
  bool contiene(int64_t index) const { return index >= 0 && index < static_cast<int64_t>(cells_.size()); }

  /// The cell at |index|; an index outside the cells is a reading failure, so
  /// that nothing is ever written out of bounds.
  Cella& at(int64_t index) {
    if (!contiene(index))
      throw ReadFailure("la cella " + std::to_string(index) + " è fuori dalle celle da 0 a " +
                        std::to_string(cells_.size() - 1));
    return cells_[static_cast<size_t>(index)];
  }
  const Cella& at(int64_t index) const { return const_cast<Celle*>(this)->at(index); }

  /// A cell is free when it holds nothing or only a tunnel marker.
  bool libera(int64_t index) const {
    uint8_t evento = at(index).evento;
    return evento == kNiente || evento == kMarcaGalleria;
  }

  const std::vector<Cella>& tutte() const { return cells_; }

  /// What a taken cell holds, for a report:
  /// "la cella 37 contiene già l'evento \"segnale\"".
  std::string occupata(int64_t index) const {
    return "la cella " + std::to_string(index) + " contiene già l'evento \"" + nome_evento(at(index).evento) +
           "\"";
  }

 private:
  std::vector<Cella> cells_;
};

#endif  // MODEL_CELLE_H_
