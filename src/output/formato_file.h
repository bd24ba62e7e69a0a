#ifndef OUTPUT_FORMATO_FILE_H_
#define OUTPUT_FORMATO_FILE_H_

// The byte layouts of the three compiled files, each encoder beside its
// decoder. The decoders read a whole file back into the model's records, or
// refuse it when its bytes do not fit the layout; no decoder reads a byte
// beyond the end of what it is given.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "model/celle.h"
#include "model/profilo.h"
#include "model/tabella_stazioni.h"

/// Sizes of the compiled records.
constexpr size_t kByteCella = 15;
constexpr size_t kByteRigaSenzaTesto = 34;

/// TestoTroppoLungo: a table text longer than the 16-bit length of its
/// record can carry; the file is not written with a wrapped length.
class TestoTroppoLungo : public std::runtime_error {
 public:
  TestoTroppoLungo(const std::string& messaggio, int32_t riga, size_t lunghezza)
      : std::runtime_error(messaggio), riga_(riga), lunghezza_(lunghezza) {}
  /// The table row whose text it is, and the text's length.
  int32_t riga() const { return riga_; }
  size_t lunghezza() const { return lunghezza_; }

 private:
  int32_t riga_;
  size_t lunghezza_;
};

/// FileRifiutato: a file whose size or content does not fit its layout; the
/// message says what does not fit.
class FileRifiutato : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The three kinds of compiled file.
enum class TipoFile { kCelle, kStazioni, kGeometria };

/// The kind of a compiled file from the end of its name: "_linea.dat" the
/// geometry file, any other ".dat" the track cell file, ".sim" the station and
/// settings file. False for any other name.
bool tipo_da_nome(const std::string& nome, TipoFile* tipo);

/// The Italian name of a kind of file, for reports.
const char* descrizione_tipo(TipoFile tipo);

// The track cell file.

/// The track cell file: 15 bytes per cell, cells 0 to N.
std::string serializza_celle(const Celle& celle);

/// The longest route, metres.
constexpr int32_t kLunghezzaMassima = 1000000;

/// Cells of a route of 0 to 1000000 m: 141 to 20141.
constexpr size_t kCelleMinime = 141;
constexpr size_t kCelleMassime = 20141;

/// The track cell file read back. Refused unless its size is a
/// whole number of cells between kCelleMinime and kCelleMassime.
std::vector<Cella> decodifica_celle(std::string_view bytes);

// The station and settings file.

/// The station and settings file: the 87 rows, each 34 bytes plus its text.
std::string serializza_tabella(const TabellaStazioni& tabella);

/// The station and settings file read back: exactly 87 rows of 34 bytes plus their
/// text. Refused when a row is cut short, a text length is negative, the
/// route length of row 84 is outside 0 to kLunghezzaMassima, or bytes follow
/// the 87th row.
TabellaStazioni decodifica_stazioni(std::string_view bytes);

// The geometry file.

/// The geometry file: the tagged x values of every metre, then the y values.
std::string serializza_profilo(const Profilo& profilo);

/// One tagged value of the geometry file.
struct ValoreEtichettato {
  uint16_t tipo = 0;  // 0 empty, 2 signed 16-bit integer, 5 64-bit real
  double valore = 0;  // 0 when empty
};

/// The geometry file read back: the x and the y value of every metre.
struct Geometria {
  std::vector<ValoreEtichettato> x;
  std::vector<ValoreEtichettato> y;
  size_t byte = 0;  // the file's size
  int32_t ultimo_metro() const { return static_cast<int32_t>(x.size()) - 1; }
};

/// Metres of the profile of a route of 0 to 1000000 m: 7001 to 1007001.
constexpr size_t kMetriMinimi = 7001;
constexpr size_t kMetriMassimi = 1007001;

/// The geometry file read back: all x values then all y values. Refused
/// for a type code other than 0, 2 and 5, an entry cut short, a real value
/// that is not finite or lies farther than kMetriMassimi from 0, an odd
/// number of entries, or a number of metres outside kMetriMinimi to
/// kMetriMassimi; the refusal names the byte of the first bad value.
Geometria decodifica_geometria(std::string_view bytes);

#endif  // OUTPUT_FORMATO_FILE_H_
