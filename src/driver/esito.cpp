#include "driver/esito.h"

#include <exception>

#include "driver/form1.h"
#include "model/codici_errore.h"
#include "platform/disk.h"

int Esito::stato_uscita(const Scenario& s) const {
  if (tipo != kScritto) return 1;
  return s.codice_errore != kNessunErrore ? 2 : 0;
}

Esito esegui(const std::function<void()>& corsa) {
  Esito esito;
  try {
    corsa();
  } catch (const FineEsecuzione& fine) {
    esito.tipo = Esito::kErrore;
    esito.messaggio = fine.what();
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

/// The description that a code always comes from; "" for the codes that
/// either reader records (15, 25) and those of no reader.
std::string descrizione_del_codice(const Scenario& s, const InfoCodice* info) {
  if (info == nullptr) return "";
  switch (info->origine) {
    case OrigineCodice::kLinea: return s.nome_linea();
    case OrigineCodice::kTreno: return s.nome_treno();
    default: return "";
  }
}

}  // namespace

LuogoRapporto luogo_rapporto(const Scenario& s) {
  LuogoRapporto luogo;
  const int32_t codice = s.codice_errore;
  if (codice == kNessunErrore) return luogo;
  const InfoCodice* info = info_codice(codice);
  if (info != nullptr && info->origine == OrigineCodice::kPassoCodici) {
    luogo.cella = s.posizione_errore / 50;
  } else if (s.luogo_errore.codice == codice && !s.luogo_errore.file.empty()) {
    luogo.file = s.luogo_errore.file;
    luogo.riga = s.luogo_errore.riga;
  } else {
    luogo.file = descrizione_del_codice(s, info);
  }
  return luogo;
}

std::string significato_errore(int32_t codice) {
  const InfoCodice* info = info_codice(codice);
  return info != nullptr ? info->significato : "codice sconosciuto";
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
  const InfoCodice* info = info_codice(s.codice_errore);
  if (info != nullptr && info->con_posizione)
    rapporto += " (posizione " + std::to_string(s.posizione_errore) + " m)";
  return rapporto;
}

std::string rapporto_fine(const Scenario& s, const Esito& esito, const std::string& programma) {
  switch (esito.tipo) {
    case Esito::kScritto:
      return s.codice_errore != kNessunErrore ? rapporto_errore(s) : std::string();
    case Esito::kNessunaCella:
      return (s.codice_errore != kNessunErrore ? rapporto_errore(s) + "\n" : std::string()) + programma + ": " +
             esito.messaggio;
    case Esito::kGuasto:
      return programma + ": " + esito.messaggio;
    case Esito::kErrore:
      break;
  }
  return std::string();
}
