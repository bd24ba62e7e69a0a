#ifndef COMPILAZIONE_IN_MEMORIA_H_
#define COMPILAZIONE_IN_MEMORIA_H_

// A compile of two descriptions held in memory, as check, corsa, the
// documents, the editor server and the benchmarks run it: the descriptions
// under their run names on a disk that keeps them in memory and throws away
// what the compile writes, then the compile step with a silent window.

#include <cstdint>
#include <string>

#include "driver/esito.h"
#include "model/scenario.h"
#include "platform/disco_copie.h"
#include "platform/disco_scarta.h"

class CompilazioneInMemoria {
 public:
  /// The run of |nome_scenario|, |numero_treno| in the folder |cartella|
  /// (a name only: nothing is read or written there).
  CompilazioneInMemoria(std::string nome_scenario, std::string numero_treno, std::string cartella = ".");
  CompilazioneInMemoria(const CompilazioneInMemoria&) = delete;
  CompilazioneInMemoria& operator=(const CompilazioneInMemoria&) = delete;

  /// How the descriptions reach the compile: as copies, or handed over, the
  /// first read taking the bytes, so that they are held once.
  enum class Descrizioni { kCopiate, kConsegnate };

  /// Compiles |linea| and |treno| (the bytes a run folder holds) with the
  /// geometry switch |j|; how it ended, as esegui tells it. The hooks and
  /// switches of |s| are set before, the model read after.
  Esito compila(std::string linea, std::string treno, int32_t j,
                Descrizioni descrizioni = Descrizioni::kCopiate);

 private:
  DiscoScarta scarta_;
  DiscoCopie disco_{scarta_};

 public:
  Scenario s;
};

#endif  // COMPILAZIONE_IN_MEMORIA_H_
