// The line description reader: route length and general settings, then
// gradients, curves, tunnels, speed indicator boards and signboards.

#include "compiler/lettore_linea.h"

#include <string>

#include "compiler/geometria.h"
#include "compiler/indicatori_v_max.h"
#include "compiler/lettura.h"
#include "compiler/montagne.h"
#include "compiler/progressive.h"
#include "model/codici_errore.h"
#include "util/arithmetic.h"

namespace {

constexpr int32_t kLunghezzaMassima = 1000000;
constexpr int32_t kOltreLaFine = 7000;  // the model reaches 7000 m beyond the route

/// Reading state of one line description.
class LettoreLinea : public Lettore {
 public:
  LettoreLinea(Scenario& s, const std::string& nome, std::string testo)
      : Lettore(s, nome, std::move(testo)), tracciato_(s.profilo) {}

  bool leggi();

 private:
  bool trova_generale();
  bool sezione_generale();
  void prepara_sezioni();
  Passo record();
  bool lunghezza_percorso();
  bool ripetizione_segnali();
  Passo pendenza();
  Passo curva();
  Passo montagna();
  Passo indicatore();
  Passo cartello();
  bool fine_descrizione();

  Tracciato tracciato_;
  Montagne montagne_;
  int32_t indice_pendenza_ = 0;
  int32_t pendenza_precedente_ = 0;
};

bool LettoreLinea::leggi() {
  if (!trova_generale()) {
    ferma(kGeneraleMancante);
    return false;
  }
  if (!sezione_generale()) return false;
  progressive_ordina(s_);
  prepara_sezioni();
  if (!leggi_record(&LettoreLinea::record)) return false;
  return fine_descrizione();
}

bool LettoreLinea::trova_generale() {
  for (;;) {
    linea_corrente_ = campi_.testo();
    if (campi_.fine()) return false;
    if (contiene_ci(linea_corrente_, "[generale]")) return true;
  }
}

bool LettoreLinea::sezione_generale() {
  std::string& linea = linea_corrente_;
  TabellaStazioni& t = s_.tabella_stazioni;
  for (;;) {
    if (campi_.fine()) return true;
    linea = campi_.testo();
    if (campi_.fine()) return true;
    for (int volta = 0; volta < 10; ++volta)
      if (contiene(linea, "-")) linea = campi_.testo();
    riga_record_ = campi_.riga();

    if (contiene_ci(linea, "lunghezza") && contiene_ci(linea, "percorso") && !lunghezza_percorso())
      return false;
    auto intervallo = [&](VoceStazione& riga) {
      riga.inizio_area = campi_.intero32();
      riga.fine_area = campi_.intero32();
      riga.posizione_stazione = campi_.intero32();
    };
    if (contiene(linea, "tre") && contiene(linea, "progressiva")) intervallo(t[kRigaProgressivaTre]);
    if (contiene(linea, "due") && contiene(linea, "progressiva")) intervallo(t[kRigaProgressivaDue]);
    if (contiene(linea, "uno") && contiene(linea, "progressiva")) intervallo(t[kRigaProgressivaUno]);
    if (contiene(linea, "sfondo") && contiene(linea, "uno"))
      t[kRigaScenario].inizio_area = campi_.intero32();
    if (contiene(linea, "sfondo") && contiene(linea, "due"))
      t[kRigaScenario].posizione_stazione = campi_.intero32();
    if (contiene(linea, "sfondo") && contiene(linea, "tre"))
      t[kRigaScenario].fine_area = campi_.intero32();
    if (contiene(linea, "segnali") && contiene(linea, "ripetizione") && !ripetizione_segnali())
      return false;

    size_t primo = linea.find_first_not_of(' ');
    bool commento = primo != std::string::npos && linea[primo] == '-';
    if (contiene(linea, "[") && contiene(linea, "]") && !commento) return true;
  }
}

bool LettoreLinea::lunghezza_percorso() {
  int32_t lunghezza = campi_.intero32();
  s_.tabella_stazioni[kRigaTreno].fine_area = lunghezza;
  if (lunghezza > kLunghezzaMassima) {
    ferma(kLunghezzaOltreIlLimite);
    return false;
  }
  if (lunghezza < 0) throw ReadFailure("negative route length " + std::to_string(lunghezza));
  int32_t lunghezza_modello = lunghezza + kOltreLaFine;
  s_.celle.crea(static_cast<int32_t>(arrotonda(lunghezza_modello, 50)));
  if (s_.j != 0) s_.profilo.crea(lunghezza_modello);
  return true;
}

bool LettoreLinea::ripetizione_segnali() {
  VoceStazione& riga = s_.tabella_stazioni[kRigaRipetizione];
  riga.inizio_area = campi_.intero32();
  riga.fine_area = campi_.intero32();
  const int32_t codici = contiene(linea_corrente_, "4") ? 4 : contiene(linea_corrente_, "9") ? 9 : 0;
  int32_t guasto = kNessunErrore;
  if (riga.inizio_area % 50 != 0) {
    guasto = kInizioRipetizioneNonMultiplo;
  } else if (riga.fine_area % 50 != 0) {
    guasto = kFineRipetizioneNonMultipla;
  } else if (codici == 0) {
    guasto = kRipetizioneSenzaCodici;
  }
  if (guasto != kNessunErrore) {
    ferma(guasto);
    return false;
  }
  riga.posizione_stazione = riga.fine_area == 0 ? 0 : codici;
  return true;
}

void LettoreLinea::prepara_sezioni() {
  montagne_ = Montagne();
  s_.riga_cartello = kPrimoCartello;
  indice_pendenza_ = 0;
  pendenza_precedente_ = 0;
  if (s_.profilo.esiste()) tracciato_.avvia();
}

LettoreLinea::Passo LettoreLinea::record() {
  const std::string linea = linea_corrente_;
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
  int32_t p = campi_.intero32();
  int32_t g = campi_.intero32();
  if (fuori(p, 100)) return Passo::kFineFile;
  riempi_fino_a(s_, arrotonda(p, 50), &indice_pendenza_, &Cella::pendenza,
                low8(int64_t{pendenza_precedente_} + 100));
  pendenza_precedente_ = g;
  return Passo::kAvanti;
}

LettoreLinea::Passo LettoreLinea::curva() {
  const std::string parola = linea_corrente_;
  int32_t inizio = campi_.intero32();
  int32_t lunghezza = campi_.intero32();
  if (fuori(inizio, 100)) return Passo::kFineFile;
  double k = curvatura(parola);
  if (k == 0.0) return ferma(kCurvaSenzaClasse);
  if (!s_.profilo.esiste()) throw ReadFailure("curve record before the route length record");
  if (!tracciato_.curva(inizio, lunghezza, k)) return ferma(kCurvaSenzaClasse);
  return Passo::kAvanti;
}

LettoreLinea::Passo LettoreLinea::montagna() {
  // The members of a braced list are read in their order.
  const RecordMontagna r{campi_.intero32(), campi_.intero32(), campi_.intero32()};
  if (fuori(r.inizio, 100)) return Passo::kFineFile;
  memo_montagna(s_, montagne_, r);
  return dopo_marcatura(r.inizio);
}

LettoreLinea::Passo LettoreLinea::indicatore() {
  // The members of a braced list are read in their order.
  const RecordIndicatore r{campi_.intero32(), campi_.intero32(), campi_.intero32(),
                           campi_.intero32(), campi_.intero32(), campi_.intero32(),
                           campi_.intero32(), campi_.intero32(), campi_.intero32()};
  if (fuori(r.posizione, 100)) return Passo::kFineFile;
  memo_indicatori_v_max(s_, r);
  return dopo_marcatura(r.posizione);
}

LettoreLinea::Passo LettoreLinea::cartello() {
  int32_t p = campi_.intero32();
  linea_corrente_ = campi_.testo();
  if (fuori(p, 100)) return Passo::kFineFile;
  int64_t c = arrotonda(int64_t{p} + 50, 50);
  if (!s_.celle.libera(c)) return ferma(kCartelloOccupato, p);
  // Row 0 is never filled: an 81st signboard finds no row.
  if (s_.riga_cartello < 1) throw ReadFailure("more than 80 signboards");
  Cella& cell = s_.celle.at(c);
  cell.evento = kCartello;
  cell.dato1 = low16(s_.riga_cartello);
  s_.tabella_stazioni[s_.riga_cartello].testo = linea_corrente_;
  --s_.riga_cartello;
  return Passo::kAvanti;
}

bool LettoreLinea::fine_descrizione() {
  chiudi_e_cancella();
  riempi_coda(s_, &indice_pendenza_, &Cella::pendenza, low8(int64_t{pendenza_precedente_} + 100));
  if (s_.profilo.esiste()) tracciato_.estendi();
  return true;
}

}  // namespace

bool carica_descrizione_linea(Scenario& s) {
  s.tabella_stazioni[kRigaScenario].testo = s.nome_scenario;
  s.tabella_stazioni[kRigaRipetizione].testo = s.numero_treno;
  const std::string nome = s.nome_linea();
  if (!s.disco->Exists(s.percorso(nome))) {
    s.codice_errore = kLineaMancante;
    s.luogo_errore = {kLineaMancante, nome, 0};
    return false;
  }
  return leggi_descrizione_linea(s, nome, leggi_descrizione(s, nome));
}

bool leggi_descrizione_linea(Scenario& s, const std::string& nome, std::string testo) {
  LettoreLinea lettore(s, nome, std::move(testo));
  return leggi_annotando(lettore);
}
