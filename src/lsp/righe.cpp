/*
 * Turns a description's UTF-8 text into fields with character positions, by running the field
 * reader over code-page bytes, where one byte stands for one character. leggi_righe passes line
 * after line to leggi_riga and carries the section from a header to the lines below it;
 * stazioni_lette then picks the station records out of that result. campo_alla_colonna works on
 * the raw UTF-8 line alone, without the reader.
 */
#include "lsp/righe.h"

#include <cstring>
#include <stdexcept>

#include "compiler/lettore_campi.h"
#include "lsp/testo.h"
#include "platform/codepage.h"
#include "util/failure.h"

namespace {

/// |utf8| in the code page, one byte per character; a character the code
/// page lacks becomes "?", so that the columns stay those of the editor.
std::string in_codepage(std::string_view utf8) {
  try {
    return codepage::FromUtf8(utf8);
  } catch (const std::invalid_argument&) {
  }
  // The line as a whole was refused, so it is converted by character: a lead byte takes its
  // continuation bytes (10xxxxxx) along.
  std::string bytes;
  for (size_t b = 0; b < utf8.size();) {
    size_t n = 1;
    while (b + n < utf8.size() && (static_cast<unsigned char>(utf8[b + n]) & 0xC0) == 0x80) ++n;
    try {
      bytes += codepage::FromUtf8(utf8.substr(b, n));
    } catch (const std::invalid_argument&) {
      bytes += '?';
    }
    b += n;
  }
  return bytes;
}

/// Reads one field of |info| from |lettore|, as the description's reader
/// would for a field of that width.
void leggi_campo(LettoreCampi& lettore, const InfoCampo* info, CampoLetto* campo) {
  // Without |info|, as for the keyword, the field is read as text.
  const char* larghezza = info != nullptr ? info->larghezza : "testo";
  if (std::strncmp(larghezza, "32 bit", 6) == 0) {
    campo->numero = lettore.intero32(info->nome);
  } else if (std::strncmp(larghezza, "16 bit", 6) == 0) {
    campo->numero = lettore.intero16(info->nome);
  } else if (std::strncmp(larghezza, "8 bit", 5) == 0) {
    campo->numero = lettore.byte8(info->nome);
  } else {
    lettore.testo();
  }
}

}  // namespace

RigaLetta leggi_riga(std::string_view riga, Descrizione descrizione, const std::string& sezione) {
  RigaLetta letta;
  letta.sezione = sezione;
  const std::string bytes = in_codepage(riga);
  LettoreCampi lettore(bytes);
  for (size_t k = 0; !lettore.fine(); ++k) {
    CampoLetto campo;
    const InfoCampo* info = nullptr;
    // Field 0 is the keyword, so field k is described at k - 1; fields past the record's last are
    // read as text.
    if (k > 0 && letta.record != nullptr && k - 1 < letta.record->campi.size())
      info = &letta.record->campi[k - 1];
    try {
      leggi_campo(lettore, info, &campo);
    } catch (const ReadFailure& e) {
      // A refused field takes the rest of the line, and no later field is read.
      campo.guasto = e.what();
      campo.inizio = lettore.colonna() - 1;
      campo.fine = static_cast<int32_t>(bytes.size());
      letta.campi.push_back(std::move(campo));
      break;
    }
    campo.inizio = lettore.colonna() - 1;
    const std::string& scritto = lettore.ultimo_testo();
    const bool quotato =
        campo.inizio >= 0 && static_cast<size_t>(campo.inizio) < bytes.size() && bytes[campo.inizio] == '"';
    // The quotes are missing from the text read and are added back: "Roma" in quotes from
    // character 5 ends at 5 + 4 + 2 = 11.
    campo.fine = campo.inizio + static_cast<int32_t>(scritto.size()) + (quotato ? 2 : 0);
    campo.testo = codepage::ToUtf8(scritto);
    if (k == 0) {
      letta.intestazione = scritto.size() >= 2 && scritto.front() == '[' && scritto.back() == ']';
      letta.commento = scritto.find('-') != std::string::npos;
      if (!letta.intestazione && !letta.commento) letta.record = riconosci_record(descrizione, scritto);
    }
    letta.campi.push_back(std::move(campo));
    // Headers and comments have no record either, so they too stop after their second field.
    if (k > 0 && letta.record == nullptr) break;
  }
  return letta;
}

std::vector<RigaLetta> leggi_righe(std::string_view testo, Descrizione descrizione) {
  std::vector<RigaLetta> righe;
  std::string sezione;
  for (std::string_view riga : righe_del_testo(testo)) {
    RigaLetta letta = leggi_riga(riga, descrizione, sezione);
    if (letta.intestazione) {
      sezione = letta.campi[0].testo.substr(1, letta.campi[0].testo.size() - 2);
      letta.sezione = sezione;
    }
    righe.push_back(std::move(letta));
  }
  return righe;
}

int32_t campo_alla_colonna(std::string_view riga, int32_t colonna) {
  int32_t campo = 0, indice = 0;
  bool tra_virgolette = false;
  // Commas before |colonna| and outside quotes are counted: in a,b column 1 gives 0 and column 2
  // gives 1.
  for (size_t b = 0; b < riga.size() && indice < colonna; ++indice) {
    const char c = riga[b];
    if (c == '"') tra_virgolette = !tra_virgolette;
    if (c == ',' && !tra_virgolette) ++campo;
    size_t n = 1;
    while (b + n < riga.size() && (static_cast<unsigned char>(riga[b + n]) & 0xC0) == 0x80) ++n;
    b += n;
  }
  return campo;
}

std::vector<StazioneLetta> stazioni_lette(const std::vector<RigaLetta>& righe) {
  std::vector<StazioneLetta> stazioni;
  for (size_t r = 0; r < righe.size(); ++r) {
    const RigaLetta& riga = righe[r];
    if (riga.record == nullptr || std::strcmp(riga.record->id, "stazione") != 0) continue;
    const size_t ultimo = riga.record->campi.size();
    // The name is the record's last field, so a line cut short before it yields no station.
    if (riga.campi.size() <= ultimo || !riga.campi[1].numero) continue;
    stazioni.push_back({riga.campi[ultimo].testo, *riga.campi[1].numero, static_cast<int32_t>(r)});
  }
  return stazioni;
}
