/*
 * Finds the kilometre rules of a line description by compiling its general section alone, in
 * memory, beside a train description with nothing but headers. The text is cut, converted to the
 * code page and closed with "[fine]" before the compile.
 */
#include "lsp/chilometri.h"

#include <exception>

#include "compilazione/in_memoria.h"
#include "driver/esito.h"
#include "driver/form1.h"
#include "lsp/righe.h"
#include "lsp/testo.h"
#include "platform/codepage.h"
#include "platform/env.h"

namespace {

std::string in_codepage_crlf(std::string_view testo) {
  std::string out;
  for (std::string_view riga : righe_del_testo(testo)) {
    try {
      out += codepage::FromUtf8(riga);
    } catch (const std::exception&) {
      // A line that cannot be converted becomes blanks, so the lines after it keep their numbers.
      out += std::string(riga.size(), ' ');
    }
    out += "\r\n";
  }
  return out;
}

}  // namespace

std::string sezione_generale(std::string_view linea) {
  std::string sezione;
  bool generale = false;
  for (std::string_view riga : righe_del_testo(linea)) {
    const RigaLetta letta = leggi_riga(riga, Descrizione::kLinea, "");
    if (letta.intestazione) {
      // Lines and headers before "[generale]" are kept; without that header the whole text is
      // returned.
      if (generale) break;
      generale = codepage::Lower(letta.campi[0].testo).find("[generale]") != std::string::npos;
    }
    sezione.append(riga);
    sezione += '\n';
  }
  return sezione;
}

std::vector<TrattoChilometrico> tratti_della_linea(std::string_view linea) {
  CompilazioneInMemoria compilazione("km", "1");
  const Scenario& s = compilazione.s;
  const Esito esito = compilazione.compila(in_codepage_crlf(sezione_generale(linea) + "[fine]\n"),
                                           "[generale]\r\n[fine]\r\n", 0);  // without the geometry
  if (esito.tipo != Esito::kScritto || s.celle.vuote()) return {};
  // Cells count from 0: a last cell of 791 gives 792 * 50 = 39600 metres.
  return tratti_chilometrici(s.tabella_stazioni, (static_cast<int64_t>(s.celle.ultima()) + 1) * 50);
}
