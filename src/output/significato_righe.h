#ifndef OUTPUT_SIGNIFICATO_RIGHE_H_
#define OUTPUT_SIGNIFICATO_RIGHE_H_

// What the rows of the station and settings file mean: each row's members in
// file order, the role a row plays, and the setting each member of the
// settings rows 81 to 86 holds, as the compile writes them.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "model/tabella_stazioni.h"

/// The members of a table row in file order, each with its value as the
/// dumps print it: a number, or the text as a JSON string.
using MembriRiga = std::vector<std::pair<const char*, std::string>>;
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
