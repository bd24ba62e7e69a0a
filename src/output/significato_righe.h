#ifndef OUTPUT_SIGNIFICATO_RIGHE_H_
#define OUTPUT_SIGNIFICATO_RIGHE_H_

// What the rows of the station and settings file mean: each row's members in
// file order, the role a row plays, and the setting each member of the
// settings rows 81 to 86 holds, as the compile writes them.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/tabella_stazioni.h"

/// The value of a member of a table row: a number, or the row's text.
struct ValoreMembro {
  bool e_testo = false;
  int64_t numero = 0;
  std::string testo;  // UTF-8, converted from the code page

  bool operator==(const ValoreMembro& o) const {
    return e_testo == o.e_testo && numero == o.numero && testo == o.testo;
  }
  bool operator!=(const ValoreMembro& o) const { return !(*this == o); }
};

/// |valore| as the listings print it: the number in decimal, or the text as
/// a JSON string (json_testo).
std::string testo_membro(const ValoreMembro& valore);

/// A member of a table row and its value.
struct MembroRiga {
  const char* nome;  // "categoria"
  ValoreMembro valore;
};

/// The members of a table row in file order.
using MembriRiga = std::vector<MembroRiga>;
MembriRiga membri_riga(const VoceStazione& riga);

/// What row |indice| holds: rows 1 to 80 a station (a number member not 0),
/// a signboard (only a text) or nothing; rows 81 to 86 the settings.
enum class RuoloRiga { kVuota, kStazione, kCartello, kImpostazioni };
RuoloRiga ruolo_riga(const VoceStazione& riga, size_t indice);
const char* nome_ruolo(RuoloRiga ruolo);  // "vuota", "stazione", ...

/// A member of a settings row and the setting it holds.
struct Impostazione {
  int riga;
  const char* membro;
  const char* nome;  // "lunghezza percorso"
};

/// The settings of rows 81 to 86, member by member, in row order.
const std::vector<Impostazione>& impostazioni();

/// The setting that |membro| of settings row |riga| holds, or null when the
/// row does not use that member.
const char* nome_impostazione(int riga, const std::string& membro);

#endif  // OUTPUT_SIGNIFICATO_RIGHE_H_
