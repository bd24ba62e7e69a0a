#include "driver/esito.h"

#include <exception>

#include "driver/form1.h"
#include "platform/codepage.h"
#include "platform/disk.h"

int Esito::stato_uscita(const Scenario& s) const {
  if (tipo != kScritto) return 1;
  return s.codice_errore != 0 ? 2 : 0;
}

Esito esegui(const std::function<void()>& corsa) {
  Esito esito;
  try {
    corsa();
  } catch (const FineEsecuzione& fine) {
    esito.tipo = Esito::kErrore;
    esito.messaggio = fine.messaggio();
  } catch (const NessunaCella& guasto) {
    esito.tipo = Esito::kNessunaCella;
    esito.messaggio = guasto.what();
  } catch (const std::exception& guasto) {
    esito.tipo = Esito::kGuasto;
    esito.messaggio = guasto.what();
  }
  return esito;
}

namespace {

/// The codes recorded with a position along the route.
bool ha_posizione(int32_t codice) {
  switch (codice) {
    case 6: case 7: case 8: case 9: case 11: case 12: case 13: case 15:
    case 16: case 17: case 18: case 19: case 20: case 21: case 22:
      return true;
    default:
      return false;
  }
}

/// The faults of the code pass, which name a cell rather than a line.
bool del_passo_codici(int32_t codice) { return codice >= 11 && codice <= 13; }

/// The description that a code always comes from; "" for the codes that
/// either reader records (15, 25) and those of no reader.
std::string descrizione_del_codice(const Scenario& s, int32_t codice) {
  switch (codice) {
    case 1: case 2: case 3: case 4: case 5: case 6: case 21: case 101: case 102: case 103:
      return s.nome_linea();
    case 7: case 8: case 9: case 10: case 16: case 17: case 18: case 19: case 20: case 22:
    case 24:
      return s.nome_treno();
    default:
      return "";
  }
}

/// Where the report places the recorded fault.
struct LuogoRapporto {
  std::string file;   // "" for none
  int riga = 0;       // 0 for none
  int64_t cella = -1; // the code pass's cell, -1 for none
};

LuogoRapporto luogo_rapporto(const Scenario& s) {
  LuogoRapporto luogo;
  const int32_t codice = s.codice_errore;
  if (codice == 0) return luogo;
  if (del_passo_codici(codice)) {
    luogo.cella = s.posizione_errore / 50;
  } else if (s.luogo_errore.codice == codice && !s.luogo_errore.file.empty()) {
    luogo.file = s.luogo_errore.file;
    luogo.riga = s.luogo_errore.riga;
  } else {
    luogo.file = descrizione_del_codice(s, codice);
  }
  return luogo;
}

}  // namespace

std::string significato_errore(int32_t codice) {
  switch (codice) {
    case 1: return "lunghezza del percorso oltre 1000000 m";
    case 2: return "inizio o fine di una progressiva chilometrica non multiplo di 50";
    case 3: return "inizio della ripetizione segnali non multiplo di 50";
    case 4: return "fine della ripetizione segnali non multipla di 50";
    case 5: return "la parola chiave della ripetizione segnali non contiene 4 o 9";
    case 6: return "cella del cartello indicatore occupata";
    case 7: return "cella del punto di abbattimento occupata";
    case 8: return "posizione della stazione non multipla di 50";
    case 9: return "lunghezza della stazione non multipla di 100";
    case 10: return "troppe stazioni: le righe delle stazioni raggiungono quelle dei cartelli";
    case 11:
      return "segnale prima di un avviso di rallentamento senza cella libera o punto codice "
             "nelle due celle precedenti";
    case 12:
      return "nessuna cella libera in una finestra di avvicinamento prima dell'inizio di un "
             "rallentamento";
    case 13:
      return "nessuna cella libera per un punto codice nel rallentamento o prima del segnale "
             "dopo la sua fine";
    case 15: return "posizione troppo vicina alla fine delle celle o oltre";
    case 16: return "cella del segnale occupata";
    case 17: return "cella dell'avviso di rallentamento occupata";
    case 18: return "cella dell'inizio del rallentamento occupata";
    case 19: return "cella della fine del rallentamento occupata";
    case 20: return "cella di una tabella di distanza occupata";
    case 21: return "cella dell'indicatore vmax occupata";
    case 22: return "area di fermata a meno di 350 m dalla fine di quella della stazione precedente";
    case 24: return "il punto di fermata della stazione cadrebbe nella cella 1 o prima";
    case 25:
      return "lettura fallita: descrizione mancante, lettura oltre la fine del file o numero "
             "troppo grande per il suo campo";
    case 101: return "la descrizione della linea non esiste";
    case 102: return "nessun campo contiene \"[generale]\"";
    case 103: return "curva senza classe da 1 a 6, o profilo oltre il metro 1000000";
    default: return "codice sconosciuto";
  }
}

std::string rapporto_errore(const Scenario& s) {
  const LuogoRapporto luogo = luogo_rapporto(s);
  std::string rapporto;
  if (luogo.cella >= 0) {
    rapporto = "cella " + std::to_string(luogo.cella) + ": ";
  } else if (!luogo.file.empty()) {
    rapporto = luogo.file + (luogo.riga > 0 ? ":" + std::to_string(luogo.riga) : "") + ": ";
  }
  rapporto += "errore " + std::to_string(s.codice_errore) + ": " +
              significato_errore(s.codice_errore);
  if (ha_posizione(s.codice_errore))
    rapporto += " (posizione " + std::to_string(s.posizione_errore) + " m)";
  return rapporto;
}

std::string rapporto_fine(const Scenario& s, const Esito& esito, const std::string& programma) {
  switch (esito.tipo) {
    case Esito::kScritto:
      return s.codice_errore != 0 ? rapporto_errore(s) : std::string();
    case Esito::kNessunaCella:
      return (s.codice_errore != 0 ? rapporto_errore(s) + "\n" : std::string()) + programma + ": " +
             esito.messaggio;
    case Esito::kGuasto:
      return programma + ": " + esito.messaggio;
    case Esito::kErrore:
      break;
  }
  return std::string();
}

namespace {

std::string json_string(const std::string& bytes) {
  const std::string text = codepage::ToUtf8(bytes);
  std::string out = "\"";
  for (char ch : text) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20) {
      static const char kHex[] = "0123456789abcdef";
      out += "\\u00";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += ch;
    }
  }
  return out + "\"";
}

}  // namespace

std::string esito_json(const Scenario& s, const Esito& esito) {
  const char* outcome = "written";
  if (esito.tipo == Esito::kErrore) outcome = "errore";
  if (esito.tipo == Esito::kNessunaCella) outcome = "no_cells";
  if (esito.tipo == Esito::kGuasto) outcome = "failure";
  std::string json = "{\"codice_errore\":" + std::to_string(s.codice_errore) +
                     ",\"posizione_errore\":" + std::to_string(s.posizione_errore) +
                     ",\"outcome\":\"" + outcome + "\",\"message\":";
  json += esito.tipo == Esito::kScritto ? "null" : json_string(esito.messaggio);
  const LuogoRapporto luogo = luogo_rapporto(s);
  json += ",\"file\":" + (luogo.file.empty() ? "null" : json_string(luogo.file));
  json += ",\"riga\":" + (luogo.riga > 0 ? std::to_string(luogo.riga) : "null");
  json += ",\"cella\":" + (luogo.cella >= 0 ? std::to_string(luogo.cella) : "null");
  return json + "}";
}
