/*
 * Turns the model's cells, station table and profile into the bytes of the compiled files and
 * back. Each encoder sizes its buffer first and then lets a helper or the profile fill it. The
 * decoders check the content as they go and throw FileRifiutato with a message that tells which
 * record or byte does not fit. They share Cursore, which keeps the reading position and the name
 * of the current record. Field order is written out once in the encoder and once in the decoder,
 * so both must change together.
 */
#include "output/formato_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "model/nomi_file.h"
#include "util/coding.h"

namespace {

// Writes 1 + 4 x 2 + 6 x 1 = 15 bytes and returns the position after them, where the next cell
// starts. The caller provides the room. The casts to unsigned keep the bit pattern, so -2 is
// stored as 0xFFFE and comes back as -2 through i16().
char* codifica_cella(char* p, const Cella& c) {
  p = EncodeFixed8(p, c.evento);
  p = EncodeFixed16(p, static_cast<uint16_t>(c.dato1));
  p = EncodeFixed16(p, static_cast<uint16_t>(c.dato2));
  p = EncodeFixed16(p, static_cast<uint16_t>(c.dato3));
  p = EncodeFixed16(p, static_cast<uint16_t>(c.dato4));
  p = EncodeFixed8(p, c.dato5);
  p = EncodeFixed8(p, c.dato6);
  p = EncodeFixed8(p, c.galleria);
  p = EncodeFixed8(p, c.velocita);
  p = EncodeFixed8(p, c.pendenza);
  return EncodeFixed8(p, c.aderenza);
}

// Writes 16 bytes, the text, then 18 bytes, and returns the position after them. The fields do not
// follow the numbers in their names: valore_9 comes after valore_12, and valore_5 just before
// orario.
char* codifica_riga(char* p, const VoceStazione& riga) {
  p = EncodeFixed8(p, riga.categoria);
  p = EncodeFixed32(p, static_cast<uint32_t>(riga.inizio_area));
  p = EncodeFixed32(p, static_cast<uint32_t>(riga.fine_area));
  p = EncodeFixed32(p, static_cast<uint32_t>(riga.posizione_stazione));
  p = EncodeFixed8(p, riga.valore_4);
  // The cast would wrap a longer text; serializza_tabella has already refused any text above
  // kTestoMassimo before this runs.
  p = EncodeFixed16(p, static_cast<uint16_t>(riga.testo.size()));
  p = std::copy(riga.testo.begin(), riga.testo.end(), p);
  p = EncodeFixed16(p, static_cast<uint16_t>(riga.valore_7));
  p = EncodeFixed16(p, static_cast<uint16_t>(riga.valore_8));
  p = EncodeFixed16(p, static_cast<uint16_t>(riga.valore_10));
  p = EncodeFixed16(p, static_cast<uint16_t>(riga.valore_11));
  p = EncodeFixed16(p, static_cast<uint16_t>(riga.valore_12));
  p = EncodeFixed8(p, riga.valore_9);
  p = EncodeFixed8(p, riga.valore_13);
  p = EncodeFixed8(p, riga.prolunga_fine);
  p = EncodeFixed8(p, riga.valore_5);
  return EncodeFixed32(p, static_cast<uint32_t>(riga.orario));
}

std::string byte(size_t n) { return std::to_string(n) + " byte"; }

/// Cursore hands out the bytes of a file in order and refuses a read that
/// would go past its end.
class Cursore {
 public:
  // Only a view is kept, so the bytes must outlive the cursor.
  explicit Cursore(std::string_view bytes) : bytes_(bytes) {}

  /// Names the record being read, for a refusal: "cella 12".
  void record(const char* nome, size_t indice) {
    // The pointer is stored, not the characters, so the name has to stay alive; the callers pass
    // string literals.
    nome_ = nome;
    indice_ = indice;
  }
  std::string cosa() const { return std::string(nome_) + " " + std::to_string(indice_); }

  size_t pos() const { return pos_; }
  // Cannot wrap below zero, because pos_ advances only after prendi has checked that the bytes are
  // there.
  size_t resto() const { return bytes_.size() - pos_; }
  bool finito() const { return pos_ == bytes_.size(); }

  // Returns a pointer into the file's bytes and moves past them. Comparing n with the rest,
  // instead of adding it to pos_, keeps a huge n from overflowing. On refusal the position stays
  // where it was, so the message gives the start of the missing piece. A request for 0 bytes
  // succeeds even at the end.
  const char* prendi(size_t n) {
    if (resto() < n)
      throw FileRifiutato(cosa() + " troncata: servono " + byte(n) + " dal byte " + std::to_string(pos_) +
                          ", ma il file finisce dopo " + byte(bytes_.size()));
    const char* p = bytes_.data() + pos_;
    pos_ += n;
    return p;
  }
  uint8_t u8() { return static_cast<uint8_t>(*prendi(1)); }
  int16_t i16() { return static_cast<int16_t>(DecodeFixed16(prendi(2))); }
  uint16_t u16() { return DecodeFixed16(prendi(2)); }
  int32_t i32() { return static_cast<int32_t>(DecodeFixed32(prendi(4))); }

 private:
  std::string_view bytes_;
  size_t pos_ = 0;
  const char* nome_ = "voce";
  size_t indice_ = 0;
};

/// A coordinate of the plan: finite, and no farther from the start than the
/// profile of the longest route reaches.
void controlla_coordinata(double valore, const Cursore& c) {
  if (std::isfinite(valore) && std::fabs(valore) <= static_cast<double>(kMetriMassimi)) return;
  char testo[64];
  std::snprintf(testo, sizeof testo, "%.10g", valore);
  const std::string dove = c.cosa() + " al byte " + std::to_string(c.pos() - 8) + " vale " + testo;
  if (!std::isfinite(valore)) throw FileRifiutato(dove + ", non un numero finito");
  throw FileRifiutato(dove + ": una coordinata della pianta sta entro " + std::to_string(kMetriMassimi) +
                      " m dall'inizio del percorso");
}

}  // namespace

// Leaves *tipo as it was when it returns false.
bool tipo_da_nome(const std::string& nome, TipoFile* tipo) {
  FileScenario file = FileScenario::kLinea;
  std::string prefisso;
  if (!file_dal_nome(nome, &file, &prefisso)) return false;
  switch (file) {
    case FileScenario::kGeometria:
      *tipo = TipoFile::kGeometria;
      return true;
    case FileScenario::kCelle:
      *tipo = TipoFile::kCelle;
      return true;
    case FileScenario::kStazioni:
      *tipo = TipoFile::kStazioni;
      return true;
    // Kinds of scenario file other than these three, such as kLinea, are not compiled files, even
    // if the name was recognised.
    default:
      return false;
  }
}

const char* descrizione_tipo(TipoFile tipo) {
  switch (tipo) {
    case TipoFile::kCelle:
      return "file delle celle";
    case TipoFile::kStazioni:
      return "file delle stazioni e impostazioni";
    case TipoFile::kGeometria:
      return "file della geometria";
  }
  // Reached only by a value outside the enumerators. The switch has no default, so a compiler can
  // warn when a new kind lacks its text.
  return "";
}

// The track cell file.

std::string serializza_celle(const Celle& celle) {
  std::string out(celle.tutte().size() * kByteCella, '\0');
  char* p = &out[0];
  for (const Cella& c : celle.tutte()) p = codifica_cella(p, c);
  return out;
}

std::vector<Cella> decodifica_celle(std::string_view bytes) {
  // The size is checked before anything is read. For example 8114 bytes are 540 cells and 14 bytes
  // in excess.
  if (bytes.size() % kByteCella != 0)
    throw FileRifiutato(byte(bytes.size()) + " non formano un file delle celle: la sua dimensione " +
                        "deve essere un multiplo di 15 byte, un record per cella (" +
                        std::to_string(bytes.size() / kByteCella) + " celle e " +
                        byte(bytes.size() % kByteCella) + " in eccesso)");
  const size_t n = bytes.size() / kByteCella;
  // A cell covers 50 m and 141 more are added, so 1000000 m gives 20000 + 141 = 20141. The check
  // also bounds the vector allocated below.
  if (n < kCelleMinime || n > kCelleMassime)
    throw FileRifiutato(std::to_string(n) + " celle non formano un file delle celle: un percorso " +
                        "da 0 a 1000000 m ha da 141 a 20141 celle");
  std::vector<Cella> celle(n);
  Cursore c(bytes);
  for (size_t i = 0; i < n; ++i) {
    c.record("cella", i);
    Cella& x = celle[i];
    x.evento = c.u8();
    x.dato1 = c.i16();
    x.dato2 = c.i16();
    x.dato3 = c.i16();
    x.dato4 = c.i16();
    x.dato5 = c.u8();
    x.dato6 = c.u8();
    x.galleria = c.u8();
    x.velocita = c.u8();
    x.pendenza = c.u8();
    x.aderenza = c.u8();
  }
  return celle;
}

// The station and settings file.

std::string serializza_tabella(const TabellaStazioni& tabella) {
  // The first pass checks every text and adds up the exact size, the second one writes; a text
  // that is too long therefore throws before any byte is encoded.
  size_t size = 0;
  for (size_t r = 0; r < tabella.size(); ++r) {
    const VoceStazione& riga = tabella[r];
    if (riga.testo.size() > kTestoMassimo)
      throw TestoTroppoLungo("il testo della riga " + std::to_string(r) + " della tabella ha " +
                                 std::to_string(riga.testo.size()) +
                                 " caratteri; un record ne contiene al massimo 32767",
                             static_cast<int32_t>(r), riga.testo.size());
    size += kByteRigaSenzaTesto + riga.testo.size();
  }
  std::string out(size, '\0');
  char* p = &out[0];
  for (const VoceStazione& riga : tabella) p = codifica_riga(p, riga);
  return out;
}

TabellaStazioni decodifica_stazioni(std::string_view bytes) {
  TabellaStazioni tabella;
  Cursore c(bytes);
  for (size_t r = 0; r < tabella.size(); ++r) {
    c.record("riga", r);
    // Kept for the route length message below: fine_area starts 5 bytes into the row, after
    // categoria and inizio_area.
    const size_t inizio = c.pos();
    VoceStazione& v = tabella[r];
    v.categoria = c.u8();
    v.inizio_area = c.i32();
    v.fine_area = c.i32();
    v.posizione_stazione = c.i32();
    v.valore_4 = c.u8();
    const int16_t lunghezza = c.i16();
    // The sign is tested before the cast to size_t, which would turn -1 into an enormous count.
    // The cursor is already past the field, hence the 2 subtracted.
    if (lunghezza < 0)
      throw FileRifiutato(c.cosa() + ": lunghezza del testo " + std::to_string(lunghezza) + " al byte " +
                          std::to_string(c.pos() - 2) + ", negativa");
    // The text is copied, so the table does not depend on the input bytes afterwards.
    v.testo.assign(c.prendi(static_cast<size_t>(lunghezza)), static_cast<size_t>(lunghezza));
    v.valore_7 = c.i16();
    v.valore_8 = c.i16();
    v.valore_10 = c.i16();
    v.valore_11 = c.i16();
    v.valore_12 = c.i16();
    v.valore_9 = c.u8();
    v.valore_13 = c.u8();
    v.prolunga_fine = c.u8();
    v.valore_5 = c.u8();
    v.orario = c.i32();
    // Of all rows only this one has a value checked against a range, since its fine_area holds the
    // route length.
    if (r == kRigaTreno && (v.fine_area < 0 || v.fine_area > kLunghezzaMassima))
      throw FileRifiutato(c.cosa() + ": lunghezza del percorso " + std::to_string(v.fine_area) +
                          " m al byte " + std::to_string(inizio + 5) + ", fuori da 0 a " +
                          std::to_string(kLunghezzaMassima));
  }
  // Row sizes vary with their texts, so bytes in excess show only once the last row has been read.
  if (!c.finito())
    throw FileRifiutato("le 87 righe finiscono al byte " + std::to_string(c.pos()) + ", ma il file ha " +
                        byte(bytes.size()) + ": " + byte(c.resto()) + " in eccesso");
  return tabella;
}

// The geometry file.

std::string serializza_profilo(const Profilo& profilo) {
  // Starts with kSlot bytes for each of the two values of every metre, then cuts the string to the
  // length codifica returns, since entries differ in size.
  std::string out(2 * (static_cast<size_t>(profilo.ultimo_metro()) + 1) * Profilo::kSlot, '\0');
  out.resize(profilo.codifica(&out[0]));
  return out;
}

Geometria decodifica_geometria(std::string_view bytes) {
  Geometria g;
  g.byte = bytes.size();
  std::vector<ValoreEtichettato> voci;
  // Exact when all entries are reals of 10 bytes; shorter entries make the vector grow.
  voci.reserve(bytes.size() / 10 + 1);
  Cursore c(bytes);
  // Entries have no fixed size: the tag says whether 0, 2 or 8 bytes follow, so an entry can be
  // found only by reading those before it.
  while (!c.finito()) {
    c.record("voce", voci.size());
    ValoreEtichettato v;
    v.tipo = c.u16();
    if (v.tipo == 2) {
      // Needs no range check: a 16-bit value is always within kMetriMassimi.
      v.valore = c.i16();
    } else if (v.tipo == 5) {
      v.valore = DecodeDouble(c.prendi(8));
      controlla_coordinata(v.valore, c);
    } else if (v.tipo != 0) {
      throw FileRifiutato(c.cosa() + " al byte " + std::to_string(c.pos() - 2) + " ha il codice di tipo " +
                          std::to_string(v.tipo) + "; un file della geometria contiene solo 0, 2 e 5");
    }
    voci.push_back(v);
    // Tested inside the loop, so a file of 2-byte empty entries is refused at entry 2014003
    // instead of filling memory first. It also makes an upper limit on the metres unnecessary
    // below.
    if (voci.size() > 2 * kMetriMassimi)
      throw FileRifiutato("oltre " + std::to_string(2 * kMetriMassimi) +
                          " voci: oltre il profilo di un percorso di 1000000 m");
  }
  if (voci.size() % 2 != 0)
    throw FileRifiutato(std::to_string(voci.size()) + " voci non formano un file della geometria: " +
                        "contiene un valore x e uno y per ogni metro, un numero pari");
  // Nothing in the file marks where x ends and y begins; the middle is the only boundary, which is
  // why an odd count had to be refused first.
  const size_t metri = voci.size() / 2;
  if (metri < kMetriMinimi)
    throw FileRifiutato(std::to_string(metri) + " metri non formano un file della geometria: " +
                        "un percorso da 0 a 1000000 m ne ha da 7001 a 1007001");
  g.x.assign(voci.begin(), voci.begin() + static_cast<std::ptrdiff_t>(metri));
  g.y.assign(voci.begin() + static_cast<std::ptrdiff_t>(metri), voci.end());
  return g;
}
