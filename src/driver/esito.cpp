#include "driver/esito.h"

#include <algorithm>
#include <exception>

#include "driver/form1.h"
#include "model/codici_errore.h"
#include "output/formato_file.h"
#include "platform/disk.h"

// 1 stands for every outcome but a written one, whatever code the scenario holds; after a written
// run, an error code gives 2 and none gives 0.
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
    esito.codice_fine = fine.codice();
  } catch (const TestoTroppoLungo& guasto) {
    esito.tipo = Esito::kGuasto;
    esito.messaggio = guasto.what();
    esito.riga_tabella = guasto.riga();
    esito.lunghezza_testo = guasto.lunghezza();
  } catch (const NessunaCella& guasto) {
    esito.tipo = Esito::kNessunaCella;
    esito.messaggio = guasto.what();
  } catch (const FileError& guasto) {
    esito.tipo = Esito::kGuasto;
    esito.messaggio = guasto.what();
    esito.operazione_fallita = FileError(guasto.path(), guasto.azione(), guasto.causa()).what();
  } catch (const std::exception& guasto) {
    esito.tipo = Esito::kGuasto;
    esito.messaggio = guasto.what();
  }
  return esito;
}

std::string nome_mostrato(const NomiFile& nomi, const std::string& file) {
  const auto trovato = nomi.find(file);
  return trovato != nomi.end() ? trovato->second : file;
}

namespace {

/// The description that a code always comes from; "" for the codes that
/// either reader records (15, 25) and those of no reader.
std::string descrizione_del_codice(const Scenario& s, const InfoCodice* info) {
  if (info == nullptr) return "";
  switch (info->origine) {
    case OrigineCodice::kLinea:
      return s.nome_linea();
    case OrigineCodice::kTreno:
      return s.nome_treno();
    default:
      return "";
  }
}

}  // namespace

Diagnostica luogo_rapporto(const Scenario& s, const NomiFile& nomi) {
  Diagnostica luogo;
  const int32_t codice = s.codice_errore;
  if (codice == kNessunErrore) return luogo;
  luogo.errore = true;
  luogo.codice = codice;
  luogo.posizione = s.posizione_errore;
  const InfoCodice* info = info_codice(codice);
  const Diagnostica& noto = s.luogo_errore;
  const bool suo = noto.codice == codice;
  if (info != nullptr && info->origine == OrigineCodice::kPassoCodici) {
    luogo.cella = s.posizione_errore / 50;
    // The signal or the slow-down whose cell it is.
    const auto record = s.luogo_celle.find(luogo.cella);
    if (record != s.luogo_celle.end()) {
      luogo.file = record->second.file;
      luogo.riga = record->second.riga;
      luogo.colonna = record->second.colonna;
      luogo.testo_riga = record->second.testo_riga;
    }
  } else if (suo && !noto.file.empty()) {
    luogo.file = noto.file;
    luogo.riga = noto.riga;
    luogo.colonna = noto.colonna;
    luogo.testo_riga = noto.testo_riga;
  } else {
    luogo.file = descrizione_del_codice(s, info);
  }
  if (suo) {
    luogo.causa = noto.causa;
    luogo.cella_occupata = noto.cella_occupata;
  }
  luogo.file = nome_mostrato(nomi, luogo.file);
  return luogo;
}

namespace {

Diagnostica da_record(const LuogoRecord& record, const NomiFile& nomi) {
  Diagnostica luogo;
  luogo.errore = true;
  luogo.file = nome_mostrato(nomi, record.file);
  luogo.riga = record.riga;
  luogo.colonna = record.colonna;
  luogo.testo_riga = record.testo_riga;
  return luogo;
}

}  // namespace

Diagnostica luogo_fine(const Scenario& s, const Esito& esito, const NomiFile& nomi) {
  if (esito.tipo == Esito::kGuasto && esito.riga_tabella >= 0 && esito.riga_tabella < kRigheTabella &&
      s.luogo_righe[esito.riga_tabella].riga > 0) {
    Diagnostica luogo = da_record(s.luogo_righe[esito.riga_tabella], nomi);
    luogo.causa = "il testo ha " + std::to_string(esito.lunghezza_testo) +
                  " caratteri; un record del file delle stazioni ne contiene al massimo " +
                  std::to_string(kTestoMassimo);
    return luogo;
  }
  if (esito.tipo == Esito::kErrore && s.luogo_cella1.riga > 0) {
    Diagnostica luogo = da_record(s.luogo_cella1, nomi);
    luogo.codice = esito.codice_fine;
    luogo.cella = 1;
    luogo.causa = "questo record occupa la cella 1, che il controllo dell'errore " +
                  std::to_string(esito.codice_fine) + " trova occupata";
    return luogo;
  }
  return Diagnostica();
}

std::string significato_errore(int32_t codice) {
  const InfoCodice* info = info_codice(codice);
  return info != nullptr ? info->significato : "codice sconosciuto";
}

std::string spiegazione_errore(int32_t codice, const std::string& causa, int32_t posizione) {
  // The meaning of 25 names every way a reading fails; its cause says which.
  std::string spiegazione = significato_errore(codice);
  if (codice == kLetturaFallita && !causa.empty()) {
    spiegazione = causa;
  } else if (!causa.empty()) {
    spiegazione += ": " + causa;
  }
  const InfoCodice* info = info_codice(codice);
  if (info != nullptr && info->con_posizione)
    spiegazione += " (posizione " + std::to_string(posizione) + " m)";
  return spiegazione;
}

std::string rapporto_errore(const Scenario& s, const NomiFile& nomi) {
  const Diagnostica luogo = luogo_rapporto(s, nomi);
  return luogo_diagnostica(luogo) + "errore " + std::to_string(s.codice_errore) + ": " +
         spiegazione_errore(s.codice_errore, luogo.causa, s.posizione_errore) + riga_della_diagnostica(luogo);
}

StatoUscite stato_uscite(const Scenario& s) {
  StatoUscite stato;
  for (const std::string& nome : s.uscite) {
    const bool nuovo =
        std::find(s.sostituiti.begin(), s.sostituiti.end(), s.percorso(nome)) != s.sostituiti.end();
    (nuovo ? stato.sostituiti : stato.invariati).push_back(nome);
  }
  return stato;
}

namespace {

std::string elenco(const std::vector<std::string>& nomi) {
  std::string testo;
  for (const std::string& nome : nomi) testo += (testo.empty() ? "" : ", ") + nome;
  return testo;
}

}  // namespace

std::string messaggio_guasto(const Scenario& s, const Esito& esito) {
  const StatoUscite stato = stato_uscite(s);
  // With no output replaced, or no text for a failed file operation, there is no mixed state to
  // describe and the message stands alone.
  if (stato.sostituiti.empty() || esito.operazione_fallita.empty()) return esito.messaggio;
  // All new: what the failing step kept says what is missing (the disk has
  // not confirmed them); otherwise it would speak for the whole run.
  if (stato.invariati.empty()) return esito.messaggio + "; ora nuovi: " + elenco(stato.sostituiti);
  return esito.operazione_fallita + "; ora nuovi: " + elenco(stato.sostituiti) +
         "; rimasti come prima: " + elenco(stato.invariati);
}

std::string rapporto_fine(const Scenario& s, const Esito& esito, const std::string& programma,
                          const NomiFile& nomi) {
  const std::string guasto = s.codice_errore != kNessunErrore ? rapporto_errore(s, nomi) : std::string();
  const Diagnostica fine = luogo_fine(s, esito, nomi);
  auto al_record = [&fine](const std::string& tipo) {
    return luogo_diagnostica(fine, FormaLuogo::kRecord) + tipo + fine.causa + "\n" +
           riga_con_cursore(fine.testo_riga, fine.colonna);
  };
  switch (esito.tipo) {
    case Esito::kScritto:
      return guasto;
    case Esito::kNessunaCella:
      return (guasto.empty() ? guasto : guasto + "\n") + programma + ": " + esito.messaggio;
    case Esito::kGuasto:
      return fine.file.empty() ? programma + ": " + messaggio_guasto(s, esito) : al_record("guasto: ");
    case Esito::kErrore:
      return fine.file.empty() ? std::string() : al_record("");
  }
  return std::string();
}
