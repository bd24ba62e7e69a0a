#include "compiler/lettura.h"

#include <climits>
#include <utility>

#include "model/codici_errore.h"

Lettore::Lettore(Scenario& s, std::string nome, std::string testo)
    : s_(s), nome_(std::move(nome)), campi_(std::move(testo), s.avvisi, nome_) {}

void Lettore::annota_luogo(Perche perche) {
  // A marking procedure records its code with the cause it found; the place
  // is the reader's.
  if (perche.causa.empty() && s_.luogo_errore.codice == s_.codice_errore &&
      s_.luogo_errore.file.empty())
    perche.causa = s_.luogo_errore.causa;
  s_.luogo_errore = {s_.codice_errore, nome_, perche.luogo.riga, perche.luogo.colonna,
                     std::move(perche.causa), std::string(campi_.riga_sorgente(perche.luogo.riga))};
  s_.annota_guasto();
}

void Lettore::annota_lettura_fallita(const std::string& causa) {
  s_.luogo_errore = {kLetturaFallita, nome_, campi_.riga(), campi_.colonna(), causa,
                     std::string(campi_.riga_sorgente(campi_.riga()))};
}

void Lettore::avvisa(const char* id, Luogo luogo, std::string testo) {
  if (s_.avvisi == nullptr) return;
  Avviso a;
  a.id = id;
  a.file = nome_;
  a.riga = luogo.riga;
  a.colonna = luogo.colonna;
  a.testo = std::move(testo);
  aggiungi_avviso(s_.avvisi, std::move(a));
}

void Lettore::chiudi_e_cancella() { s_.disco->Remove(s_.percorso(nome_)); }

Lettore::Passo Lettore::ferma(int32_t codice, Perche perche) {
  chiudi_e_cancella();
  s_.codice_errore = codice;
  annota_luogo(std::move(perche));
  return Passo::kFerma;
}

Lettore::Passo Lettore::ferma(int32_t codice, int32_t posizione, Perche perche) {
  s_.posizione_errore = posizione;
  return ferma(codice, std::move(perche));
}

Lettore::Passo Lettore::dopo_marcatura(int32_t posizione, Luogo luogo) {
  if (s_.codice_errore <= 0) return Passo::kAvanti;
  chiudi_e_cancella();
  s_.posizione_errore = posizione;
  annota_luogo({luogo, ""});
  return Passo::kFerma;
}

bool Lettore::fuori(int64_t posizione, int64_t margine, Luogo luogo) {
  if (s_.celle.vuote())
    throw ReadFailure("nessun record della lunghezza del percorso prima di questo record");
  const int64_t limite = 50 * int64_t{s_.celle.ultima()};
  if (limite >= posizione + margine) return false;
  s_.codice_errore = kOltreLeCelle;
  s_.posizione_errore = static_cast<int32_t>(posizione);
  annota_luogo({luogo, std::to_string(posizione) + " m + " + std::to_string(margine) +
                           " m supera " + std::to_string(limite) + " m (50 m per l'ultima cella, " +
                           std::to_string(s_.celle.ultima()) + ")"});
  return true;
}

bool Lettore::leggi_parola_chiave() {
  linea_corrente_ = campi_.testo();
  if (campi_.fine()) return false;
  for (int volta = 0; volta < 2 && contiene(linea_corrente_, "-"); ++volta) {
    linea_corrente_ = campi_.testo();
    if (campi_.fine()) return false;
  }
  luogo_record_ = campo();
  return true;
}

void Lettore::avvisa_se_ignorato(const std::string& campo_chiave) {
  if (s_.avvisi == nullptr) return;
  // Empty fields, headers and comments are no records by design.
  const bool intestazione = contiene(campo_chiave, "[") && contiene(campo_chiave, "]");
  if (campo_chiave.empty() || intestazione || contiene(campo_chiave, "-")) return;
  avvisa(avviso::kRecordIgnorato, luogo_record_,
         testo_mostrato(campo_chiave) + " non è la parola chiave di nessun record: saltato");
}

void Lettore::avvisa_se_indietro(int32_t* precedente, int32_t posizione, Luogo luogo,
                                 const char* cosa) {
  if (*precedente != INT32_MIN && posizione < *precedente)
    avvisa(avviso::kPosizioneIndietro, luogo,
           std::string(cosa) + " a " + std::to_string(posizione) + " m viene dopo quella a " +
               std::to_string(*precedente) + " m");
  *precedente = posizione;
}

void Lettore::avvisa_se_in_fondo(int32_t indice, Luogo luogo, const char* cosa) {
  if (s_.avvisi == nullptr || indice < s_.celle.ultima() - 1 || !in_fondo_.insert(cosa).second)
    return;
  avvisa(avviso::kRiempimentoFineCelle, luogo,
         std::string(cosa) + " è scritta fino alla cella " + std::to_string(indice - 1) +
             ", oltre la terzultima (" + std::to_string(s_.celle.ultima() - 2) + ")");
}

std::string leggi_descrizione(Scenario& s, const std::string& nome) {
  try {
    return s.disco->Read(s.percorso(nome));
  } catch (const FileError& e) {
    throw ReadFailure(e.what());
  }
}
