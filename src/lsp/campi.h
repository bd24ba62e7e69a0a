#ifndef LSP_CAMPI_H_
#define LSP_CAMPI_H_

// The records of the two descriptions field by field, as the authors'
// reference describes them: what the editor shows on a field, completes and
// marks in a record's signature.

#include <string_view>
#include <vector>

/// The description a record belongs to.
enum class Descrizione { kLinea, kTreno };

/// How the record's first field, a position in metres, gives its cell.
enum class CellaDi {
  kNessuna,    // the record has no position
  kArrotonda,  // arrotonda(p / 50)
  kPiuUno,     // arrotonda(p / 50 + 1)
};

/// One field of a record, in the reference's words ("" where it says nothing).
struct InfoCampo {
  const char* nome;
  const char* unita;
  const char* larghezza;   // "32 bit", "16 bit", "8 bit" or a text
  const char* intervallo;  // the values allowed, or the check made on them
  const char* uso;         // what the compile does with it
};

/// One kind of record.
struct InfoRecord {
  const char* id;
  Descrizione descrizione;
  const char* parola_chiave;        // as the built-in scenario writes it
  std::vector<const char*> parole;  // the texts the keyword field must hold, all of them
  const char* sezione;              // the section it is written under, without brackets
  const char* titolo;               // the reference's heading that describes it
  CellaDi cella;
  std::vector<InfoCampo> campi;  // the fields after the keyword, in order
};

/// Every kind of record of the two descriptions.
const std::vector<InfoRecord>& tabella_record();

/// The sections of |descrizione| in the order the built-in scenario writes
/// them, "fine" last.
std::vector<const char*> sezioni_di(Descrizione descrizione);

/// The record whose keyword |campo| (code page bytes) holds, letter case
/// ignored, as the readers recognise it; null for none.
const InfoRecord* riconosci_record(Descrizione descrizione, std::string_view campo);

/// True when the field is a number (its width is a number of bits).
bool campo_numerico(const InfoCampo& campo);

#endif  // LSP_CAMPI_H_
