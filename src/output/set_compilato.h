#ifndef OUTPUT_SET_COMPILATO_H_
#define OUTPUT_SET_COMPILATO_H_

// The reader of one compiled set in a folder: the station file, the cell
// file and, when there is one, the geometry file of an identity, each read
// and decoded, the set returned whole.

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/celle.h"
#include "model/tabella_stazioni.h"
#include "output/coerenza_file.h"
#include "output/formato_file.h"
#include "platform/disk.h"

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

/// The set of |nome_scenario|, |numero_treno| in |cartella| on |disco|: the
/// station file, then the cell file, then the geometry file when there is
/// a file by its name, each read and decoded. A file that cannot be read is
/// the disk's FileError, its path() the file's (a folder by the station's or
/// the cell file's name is one too, and is never read); a decoder's refusal is
/// FileCompilatoRifiutato. Nothing after the first failure is read. Whether
/// the files agree is the caller's to ask (discordanza_insieme).
SetCompilato leggi_set_compilato(Disk& disco, const std::string& cartella, const std::string& nome_scenario,
                                 const std::string& numero_treno);

/// One file of a set: |percorso|, read from |disco| and decoded as |tipo|,
/// put in its place in |set| with its path. Fails as leggi_set_compilato
/// does, and then leaves |set| as it was.
void leggi_file_del_set(Disk& disco, const std::string& percorso, TipoFile tipo, SetCompilato* set);

#endif  // OUTPUT_SET_COMPILATO_H_
