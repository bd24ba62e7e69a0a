#ifndef LSP_RIGHE_H_
#define LSP_RIGHE_H_

// A description's lines as the editor needs them: each line's fields as the
// field reader reads them, the record its keyword names, the section it
// stands in.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lsp/campi.h"

/// One field of a line: where it stands, in characters from 0, and what the
/// reader read.
struct CampoLetto {
  int32_t inizio = 0;
  int32_t fine = 0;               // past its last character
  std::string testo;              // as written (UTF-8), a quoted one without quotes
  std::optional<int64_t> numero;  // a number field's value as read
  std::string guasto;             // why the reader refused it; "" when read
};

/// One line of a description.
struct RigaLetta {
  std::vector<CampoLetto> campi;       // the keyword first
  const InfoRecord* record = nullptr;  // null for a line that is no record
  bool intestazione = false;           // "[...]"
  bool commento = false;               // the keyword field holds "-"
  std::string sezione;                 // the header it stands under, without brackets
};

/// Reads line |riga| (UTF-8, no line end) of a description as a record of
/// |descrizione| under |sezione|.
RigaLetta leggi_riga(std::string_view riga, Descrizione descrizione, const std::string& sezione);

/// Every line of the description |testo| (UTF-8).
std::vector<RigaLetta> leggi_righe(std::string_view testo, Descrizione descrizione);

/// The field of |riga| at character |colonna|: the one it stands in, or the
/// one being written after the last comma before it. -1 before the keyword
/// ends (the keyword itself: 0 when within it).
int32_t campo_alla_colonna(std::string_view riga, int32_t colonna);

/// A station of the train description.
struct StazioneLetta {
  std::string nome;       // UTF-8
  int64_t posizione = 0;  // metres
  int32_t riga = 0;       // from 0
};

/// The stations of the train description |righe|, in the order written.
std::vector<StazioneLetta> stazioni_lette(const std::vector<RigaLetta>& righe);

#endif  // LSP_RIGHE_H_
