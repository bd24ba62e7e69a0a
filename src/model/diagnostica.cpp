/*
 * Builds fault records and turns diagnostics into text for people and JSON for programs. The text
 * listing is put together from smaller formatters: the place, then the kind and cause, then the
 * source line with its caret. The JSON listing reads the same fields directly and writes null
 * where the text leaves a part out. Both sum the repeat counts in their totals, so a total can
 * exceed the number of entries.
 */
#include "model/diagnostica.h"

#include "platform/codepage.h"
#include "util/json.h"

Diagnostica errore_in(int32_t codice, std::string file, int riga, int colonna, std::string causa,
                      std::string testo_riga) {
  Diagnostica d;
  d.errore = true;
  d.codice = codice;
  d.file = std::move(file);
  d.riga = riga;
  d.colonna = colonna;
  d.causa = std::move(causa);
  d.testo_riga = std::move(testo_riga);
  return d;
}

std::string luogo_diagnostica(const Diagnostica& d, FormaLuogo forma) {
  // The record form returns early: it prints zeros as they stand and leaves out the cell.
  if (forma == FormaLuogo::kRecord)
    return d.file + ":" + std::to_string(d.riga) + ":" + std::to_string(d.colonna) + ": ";
  std::string luogo;
  if (!d.file.empty()) {
    luogo = d.file;
    if (d.riga > 0) luogo += ":" + std::to_string(d.riga);
    // A column is printed only after a line; alone, it would be read as the line number.
    if (d.riga > 0 && d.colonna > 0) luogo += ":" + std::to_string(d.colonna);
    luogo += ": ";
  }
  // Cell 0 is a real cell, so the absent value is -1 and the test includes 0.
  if (d.cella >= 0) luogo += "cella " + std::to_string(d.cella) + ": ";
  return luogo;
}

std::string tipo_e_causa(const Diagnostica& d) {
  const std::string tipo =
      d.errore ? (d.codice != 0 ? "errore " + std::to_string(d.codice) : "errore") : "avviso";
  return tipo + " [" + d.id + "]: " + d.causa;
}

std::string riga_con_cursore(const std::string& testo_riga, int colonna) {
  std::string cursore;
  // Runs colonna - 1 times, so column 1 puts the caret at the margin. Columns count bytes of the
  // unconverted text, which is why tabs are looked up before the conversion to UTF-8. Past the end
  // of the line the padding goes on with spaces.
  for (int i = 0; i + 1 < colonna; ++i)
    cursore += static_cast<size_t>(i) < testo_riga.size() && testo_riga[i] == '\t' ? '\t' : ' ';
  return codepage::ToUtf8(testo_riga) + "\n" + cursore + "^";
}

std::string riga_della_diagnostica(const Diagnostica& d) {
  if (d.riga <= 0 || d.colonna <= 0) return "";
  // A window cut from a long line has its own caret column, which then wins over the column in the
  // file.
  return "\n" + riga_con_cursore(d.testo_riga, d.cursore > 0 ? d.cursore : d.colonna);
}

std::string elenco_problemi(const Diagnostiche& problemi) {
  std::string out;
  // A warning counted 3 times on its line adds 3 here, though it is listed once.
  size_t errori = 0, avvisi = 0;
  for (const Diagnostica& p : problemi) {
    (p.errore ? errori : avvisi) += static_cast<size_t>(p.conteggio);
    out += luogo_diagnostica(p) + tipo_e_causa(p);
    if (p.conteggio > 1) out += " (" + std::to_string(p.conteggio) + " volte in questa riga)";
    out += riga_della_diagnostica(p) + "\n";
  }
  out += std::to_string(errori) + (errori == 1 ? " errore, " : " errori, ") + std::to_string(avvisi) +
         (avvisi == 1 ? " avviso\n" : " avvisi\n");
  return out;
}

namespace {

/// One problem of the listing as a JSON object.
Json problema_json(const Diagnostica& p) {
  Json json = {{"tipo", p.errore ? "errore" : "avviso"},
               {"id", p.id},
               {"codice", numero_o_null(p.codice, p.codice != 0)},
               {"file", testo_o_null(p.file)},
               {"riga", numero_o_null(p.riga, p.riga > 0)},
               {"colonna", numero_o_null(p.colonna, p.colonna > 0)},
               {"cella", numero_o_null(p.cella, p.cella >= 0)},
               {"messaggio", p.causa},
               {"testo_riga", p.riga > 0 ? Json(codepage::ToUtf8(p.testo_riga)) : Json(nullptr)}};
  // The key is written only for repeats; a reader takes its absence as one occurrence.
  if (p.conteggio > 1) json["conteggio"] = p.conteggio;
  return json;
}

}  // namespace

std::string problemi_json(const Diagnostiche& problemi) {
  Json elenco = Json::array();
  int64_t errori = 0, avvisi = 0;
  for (const Diagnostica& p : problemi) {
    (p.errore ? errori : avvisi) += p.conteggio;
    elenco.push_back(problema_json(p));
  }
  const Json json = {{"problemi", std::move(elenco)}, {"errori", errori}, {"avvisi", avvisi}};
  return scrivi_json(json, StileJson::kHtml);
}
