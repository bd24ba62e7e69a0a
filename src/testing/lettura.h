#ifndef TESTING_LETTURA_H_
#define TESTING_LETTURA_H_

#include <cstdint>
#include <string>
#include <vector>

#include "model/scenario.h"
#include "testing/memory_disk.h"

namespace testing_support {

/// The reading of the descriptions alone, on text in an in-memory folder,
/// with the scenario "Prova" and the train "1": no code pass, no checks, no
/// compiled file.
class Lettura {
 public:
  static constexpr const char* kCartella = "prova";
  static constexpr const char* kNomeLinea = "Prova_linea.txt";
  static constexpr const char* kNomeTreno = "Prova_1-.txt";

  Lettura();
  // s.disco points at disco.
  Lettura(const Lettura&) = delete;
  Lettura& operator=(const Lettura&) = delete;

  /// Puts the line description in the folder; the train description too
  /// unless |treno| is null.
  void descrizioni(const std::string& linea, const std::string* treno);
  void descrizioni(const std::string& linea, const std::string& treno) { descrizioni(linea, &treno); }

  /// Reads the descriptions as the compile step begins: j stored, no error,
  /// the table emptied, then memorizza_dati.
  void leggi(int32_t j = 1);

  /// The line description of a route of |lunghezza| with the later |records|
  /// (linea_minima) and an empty train description, read.
  void leggi_linea_minima(int lunghezza, const std::vector<std::string>& records);

  /// One reader alone on |testo|, put in the folder as |nome| first so that
  /// the reader can delete it; the scenario is left as it stands (cells,
  /// table, error state). A failure of the reading throws ReadFailure.
  bool leggi_linea(const std::string& testo, const std::string& nome = kNomeLinea);
  void leggi_treno(const std::string& testo, const std::string& nome = kNomeTreno);

  /// Whether the description is still in the folder.
  bool resta_linea() const { return resta(kNomeLinea); }
  bool resta_treno() const { return resta(kNomeTreno); }
  bool resta(const std::string& nome) const;

  MemoryDisk disco;
  Scenario s;
};

}  // namespace testing_support

#endif  // TESTING_LETTURA_H_
