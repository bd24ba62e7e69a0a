// The line description reader: route length and general settings, then
// gradients, curves, tunnels, speed indicator boards and signboards.

#include <string>

#include "compiler/geometria.h"
#include "compiler/lettura.h"
#include "compiler/memorizza_dati.h"
#include "compiler/montagne.h"
#include "compiler/progressive.h"
#include "util/arithmetic.h"

namespace {

constexpr int32_t kLunghezzaMassima = 1000000;
constexpr int32_t kOltreLaFine = 7000;  // the model reaches 7000 m beyond the route

/// Reading state of one line description.
class LettoreLinea {
 public:
  explicit LettoreLinea(Scenario& s)
      : s_(s), path_(s.percorso(s.nome_linea())), tracciato_(s.profilo) {}

  bool leggi();

 private:
  // Ends the reading with |codice|: the file is deleted, the train
  // description not read.
  bool ferma(int32_t codice) {
    chiudi_e_cancella();
    s_.codice_errore = codice;
    s_.annota_luogo(s_.nome_linea(), s_.riga_record);
    return false;
  }
  void chiudi_e_cancella() { s_.disco->Remove(path_); }

  bool trova_generale();
  bool sezione_generale();
  void prepara_sezioni();
  enum class Passo { kAvanti, kFineFile, kFerma };
  Passo record();
  bool lunghezza_percorso();
  bool ripetizione_segnali();
  Passo pendenza();
  Passo curva();
  Passo montagna();
  Passo indicatore();
  Passo cartello();
  bool fine_descrizione();
  // The position test: code 15 with the position recorded.
  bool fuori(int64_t posizione) {
    if (!oltre_le_celle(s_, posizione, 100)) return false;
    s_.codice_errore = 15;
    s_.posizione_errore = static_cast<int32_t>(posizione);
    s_.annota_luogo(s_.nome_linea(), s_.riga_record);
    return true;
  }

  Scenario& s_;
  const std::string path_;
  LettoreCampi* campi_ = nullptr;
  Tracciato tracciato_;
  int32_t indice_pendenza_ = 0;
  int32_t pendenza_precedente_ = 0;
};

bool LettoreLinea::leggi() {
  if (!s_.disco->Exists(path_)) {
    s_.codice_errore = 101;
    s_.annota_luogo(s_.nome_linea(), 0);
    return false;
  }
  LettoreCampi campi(leggi_descrizione(s_, path_));
  campi_ = &campi;
  GuardiaLettura guardia(s_.luogo_errore, s_.nome_linea(), campi);
  if (!trova_generale()) return ferma(102);
  if (!sezione_generale()) return false;
  progressive_ordina(s_);
  prepara_sezioni();
  for (;;) {
    Passo passo = record();
    if (passo == Passo::kFerma) return false;
    if (passo == Passo::kFineFile) break;
  }
  return fine_descrizione();
}

bool LettoreLinea::trova_generale() {
  for (;;) {
    s_.linea_corrente = campi_->testo();
    if (campi_->fine()) return false;
    if (contiene_ci(s_.linea_corrente, "[generale]")) return true;
  }
}

bool LettoreLinea::sezione_generale() {
  std::string& linea = s_.linea_corrente;
  TabellaStazioni& t = s_.tabella_stazioni;
  for (;;) {
    if (campi_->fine()) return true;
    linea = campi_->testo();
    if (campi_->fine()) return true;
    for (int volta = 0; volta < 10; ++volta)
      if (contiene(linea, "-")) linea = campi_->testo();
    s_.riga_record = campi_->riga();

    if (contiene_ci(linea, "lunghezza") && contiene_ci(linea, "percorso") && !lunghezza_percorso())
      return false;
    auto intervallo = [&](voce_stazione& riga) {
      riga.inizio_area = campi_->intero32();
      riga.fine_area = campi_->intero32();
      riga.posizione_stazione = campi_->intero32();
    };
    if (contiene(linea, "tre") && contiene(linea, "progressiva")) intervallo(t[kRigaProgressivaTre]);
    if (contiene(linea, "due") && contiene(linea, "progressiva")) intervallo(t[kRigaProgressivaDue]);
    if (contiene(linea, "uno") && contiene(linea, "progressiva")) intervallo(t[kRigaProgressivaUno]);
    if (contiene(linea, "sfondo") && contiene(linea, "uno"))
      t[kRigaScenario].inizio_area = campi_->intero32();
    if (contiene(linea, "sfondo") && contiene(linea, "due"))
      t[kRigaScenario].posizione_stazione = campi_->intero32();
    if (contiene(linea, "sfondo") && contiene(linea, "tre"))
      t[kRigaScenario].fine_area = campi_->intero32();
    if (contiene(linea, "segnali") && contiene(linea, "ripetizione") && !ripetizione_segnali())
      return false;

    size_t primo = linea.find_first_not_of(' ');
    bool commento = primo != std::string::npos && linea[primo] == '-';
    if (contiene(linea, "[") && contiene(linea, "]") && !commento) return true;
  }
}

bool LettoreLinea::lunghezza_percorso() {
  int32_t lunghezza = campi_->intero32();
  s_.tabella_stazioni[kRigaTreno].fine_area = lunghezza;
  if (lunghezza > kLunghezzaMassima) return ferma(1);
  if (lunghezza < 0) throw ReadFailure("negative route length " + std::to_string(lunghezza));
  int32_t lunghezza_modello = lunghezza + kOltreLaFine;
  s_.celle.crea(static_cast<int32_t>(arrotonda(lunghezza_modello, 50)));
  if (s_.j != 0) s_.profilo.crea(lunghezza_modello);
  return true;
}

bool LettoreLinea::ripetizione_segnali() {
  voce_stazione& riga = s_.tabella_stazioni[kRigaRipetizione];
  riga.inizio_area = campi_->intero32();
  riga.fine_area = campi_->intero32();
  if (riga.inizio_area % 50 != 0) return ferma(3);
  if (riga.fine_area % 50 != 0) return ferma(4);
  int32_t codici;
  if (contiene(s_.linea_corrente, "4")) {
    codici = 4;
  } else if (contiene(s_.linea_corrente, "9")) {
    codici = 9;
  } else {
    return ferma(5);
  }
  if (riga.fine_area == 0) codici = 0;
  riga.posizione_stazione = codici;
  return true;
}

void LettoreLinea::prepara_sezioni() {
  s_.conta_montagne = 0;
  s_.riga_cartello = kPrimoCartello;
  indice_pendenza_ = 0;
  pendenza_precedente_ = 0;
  if (s_.profilo.esiste()) tracciato_.avvia();
}

LettoreLinea::Passo LettoreLinea::record() {
  if (campi_->fine()) return Passo::kFineFile;
  if (!leggi_parola_chiave(s_, *campi_)) return Passo::kFineFile;
  const std::string linea = s_.linea_corrente;
  Passo passo = Passo::kAvanti;
  if (contiene_ci(linea, "pendenza")) passo = pendenza();
  if (passo == Passo::kAvanti && contiene_ci(linea, "curva") && s_.j != 0) passo = curva();
  if (passo == Passo::kAvanti && contiene_ci(linea, "montagna")) passo = montagna();
  if (passo == Passo::kAvanti && contiene_ci(linea, "indicatori_v")) passo = indicatore();
  if (passo == Passo::kAvanti && contiene_ci(linea, "indicat") && contiene_ci(linea, "cartello"))
    passo = cartello();
  return passo;
}

LettoreLinea::Passo LettoreLinea::pendenza() {
  int32_t p = campi_->intero32();
  int32_t g = campi_->intero32();
  if (fuori(p)) return Passo::kFineFile;
  riempi_fino_a(s_, arrotonda(p, 50), &indice_pendenza_, &cella::pendenza,
                low8(int64_t{pendenza_precedente_} + 100));
  pendenza_precedente_ = g;
  return Passo::kAvanti;
}

LettoreLinea::Passo LettoreLinea::curva() {
  const std::string parola = s_.linea_corrente;
  int32_t inizio = campi_->intero32();
  int32_t lunghezza = campi_->intero32();
  if (fuori(inizio)) return Passo::kFineFile;
  double k = curvatura(parola);
  if (k == 0.0) {
    ferma(103);
    return Passo::kFerma;
  }
  if (!s_.profilo.esiste()) throw ReadFailure("curve record before the route length record");
  if (!tracciato_.curva(inizio, lunghezza, k)) {
    ferma(103);
    return Passo::kFerma;
  }
  return Passo::kAvanti;
}

LettoreLinea::Passo LettoreLinea::montagna() {
  int32_t inizio = campi_->intero32();
  int32_t fine = campi_->intero32();
  int32_t tipo = campi_->intero32();
  if (fuori(inizio)) return Passo::kFineFile;
  memo_montagna(s_, inizio, fine, tipo);
  if (s_.codice_errore > 0) {
    chiudi_e_cancella();
    s_.posizione_errore = inizio;
    s_.annota_luogo(s_.nome_linea(), s_.riga_record);
    return Passo::kFerma;
  }
  return Passo::kAvanti;
}

LettoreLinea::Passo LettoreLinea::indicatore() {
  int32_t posizione = campi_->intero32();
  int32_t v[8];
  for (int32_t& valore : v) valore = campi_->intero32();
  if (fuori(posizione)) return Passo::kFineFile;
  memo_indicatori_v_max(s_, posizione, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
  if (s_.codice_errore > 0) {
    chiudi_e_cancella();
    s_.posizione_errore = posizione;
    s_.annota_luogo(s_.nome_linea(), s_.riga_record);
    return Passo::kFerma;
  }
  return Passo::kAvanti;
}

LettoreLinea::Passo LettoreLinea::cartello() {
  int32_t p = campi_->intero32();
  s_.linea_corrente = campi_->testo();
  if (fuori(p)) return Passo::kFineFile;
  int64_t c = arrotonda(int64_t{p} + 50, 50);
  if (!s_.celle.libera(c)) {
    ferma(6);
    s_.posizione_errore = p;
    return Passo::kFerma;
  }
  // Row 0 is never filled: an 81st signboard finds no row.
  if (s_.riga_cartello < 1) throw ReadFailure("more than 80 signboards");
  cella& cell = s_.celle.at(c);
  cell.evento = kCartello;
  cell.dato1 = low16(s_.riga_cartello);
  s_.tabella_stazioni[s_.riga_cartello].testo = s_.linea_corrente;
  --s_.riga_cartello;
  return Passo::kAvanti;
}

bool LettoreLinea::fine_descrizione() {
  chiudi_e_cancella();
  riempi_coda(s_, &indice_pendenza_, &cella::pendenza, low8(int64_t{pendenza_precedente_} + 100));
  if (s_.profilo.esiste()) tracciato_.estendi();
  return true;
}

}  // namespace

bool leggi_descrizione_linea(Scenario& s) {
  s.tabella_stazioni[kRigaScenario].testo = s.nome_scenario;
  s.tabella_stazioni[kRigaRipetizione].testo = s.numero_treno;
  LettoreLinea lettore(s);
  return lettore.leggi();
}
