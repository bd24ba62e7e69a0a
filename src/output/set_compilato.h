#ifndef OUTPUT_SET_COMPILATO_H_
#define OUTPUT_SET_COMPILATO_H_

// The reader of one compiled set in a folder: the station file, the cell
// file and, when there is one, the geometry file of an identity, each read
// and decoded, the set returned whole.

#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/celle.h"
#include "model/tabella_stazioni.h"
#include "output/coerenza_file.h"
#include "output/formato_file.h"

/// The decoded files of one set, each with its path; a file not there is
/// empty.
struct SetCompilato {
  std::optional<TabellaStazioni> tabella;
  std::optional<std::vector<Cella>> celle;
  std::optional<Geometria> geometria;
  std::string file_tabella, file_celle, file_geometria;  // paths, also of a file not there
  /// The set for discordanza_insieme, each file named by its path or, with
  /// |solo_nomi|, by the last part of its path.
  InsiemeCompilato insieme(bool solo_nomi = false) const;
};

/// A file of the set that its decoder refused: its kind, path and size;
/// what() is the decoder's own message.
class FileCompilatoRifiutato : public std::runtime_error {
 public:
  FileCompilatoRifiutato(TipoFile tipo, std::string percorso, size_t byte, const std::string& motivo)
      : std::runtime_error(motivo), tipo_(tipo), percorso_(std::move(percorso)), byte_(byte) {}
  TipoFile tipo() const { return tipo_; }
  const std::string& percorso() const { return percorso_; }
  size_t byte() const { return byte_; }

 private:
  TipoFile tipo_;
  std::string percorso_;
  size_t byte_;
};

/// How the reader gets at the files: whether one is there, and its bytes
/// (it throws what the caller wants thrown when it cannot).
struct AccessoFile {
  std::function<bool(const std::string& percorso)> esiste;
  std::function<std::string(const std::string& percorso)> leggi;
};

/// The set of |nome_scenario|, |numero_treno| in |cartella|: the station
/// file, then the cell file, then the geometry file when it is there, each
/// through |accesso| and decoded; a decoder's refusal as
/// FileCompilatoRifiutato. Whether the files agree is the caller's to ask
/// (discordanza_insieme).
SetCompilato leggi_set_compilato(const std::string& cartella, const std::string& nome_scenario,
                                 const std::string& numero_treno, const AccessoFile& accesso);

#endif  // OUTPUT_SET_COMPILATO_H_
