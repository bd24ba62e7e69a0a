// The train description reader: train settings, adhesion and line speed
// along the route, stations, slow-downs, signals and code records.

#include <string>

#include "compiler/lettura.h"
#include "compiler/memorizza_dati.h"
#include "compiler/progressive.h"
#include "compiler/segnali.h"
#include "util/arithmetic.h"

namespace {

/// The cell value of a line speed: km/h divided by 5, rounded; one that does
/// not fit its byte is a failure of the reading.
uint8_t valore_velocita(int32_t velocita) {
  int64_t valore = arrotonda(velocita, 5);
  if (valore < 0 || valore > 255)
    throw ReadFailure("line speed " + std::to_string(velocita) + " km/h does not fit a cell");
  return static_cast<uint8_t>(valore);
}

/// Reading state of one train description.
class LettoreTreno {
 public:
  explicit LettoreTreno(Scenario& s) : s_(s), path_(s.percorso(s.nome_treno())) {}

  void leggi();

 private:
  enum class Passo { kAvanti, kFineFile, kFerma };

  Passo ferma(int32_t codice) {
    chiudi_e_cancella();
    s_.codice_errore = codice;
    s_.annota_luogo(s_.nome_treno(), s_.riga_record);
    return Passo::kFerma;
  }
  Passo ferma(int32_t codice, int32_t posizione) {
    ferma(codice);
    s_.posizione_errore = posizione;
    return Passo::kFerma;
  }
  void chiudi_e_cancella() { s_.disco->Remove(path_); }
  bool fuori(int64_t posizione, int64_t margine) {
    if (!oltre_le_celle(s_, posizione, margine)) return false;
    s_.codice_errore = 15;
    s_.posizione_errore = static_cast<int32_t>(posizione);
    s_.annota_luogo(s_.nome_treno(), s_.riga_record);
    return true;
  }

  Passo record();
  Passo velocita();
  Passo aderenza();
  Passo segnale();
  Passo rallentamento();
  Passo abbattimento();
  Passo stazione();
  void fine_descrizione();

  Scenario& s_;
  const std::string path_;
  LettoreCampi* campi_ = nullptr;
  int32_t riga_stazione_ = 1;
  int32_t indice_velocita_ = 0;
  int32_t indice_aderenza_ = 0;
  int32_t velocita_precedente_ = 0;
  int32_t aderenza_precedente_ = 0;
};

void LettoreTreno::leggi() {
  if (!s_.disco->Exists(path_)) throw ReadFailure("the train description is missing");
  LettoreCampi campi(leggi_descrizione(s_, path_));
  campi_ = &campi;
  GuardiaLettura guardia(s_.luogo_errore, s_.nome_treno(), campi);
  for (;;) {
    s_.linea_corrente = campi.testo();
    if (campi.fine() || contiene_ci(s_.linea_corrente, "[generale]")) break;
  }
  indice_aderenza_ = 0;
  indice_velocita_ = 0;
  riga_stazione_ = 1;
  for (;;) {
    Passo passo = record();
    if (passo == Passo::kFerma) return;
    if (passo == Passo::kFineFile) break;
  }
  fine_descrizione();
}

LettoreTreno::Passo LettoreTreno::record() {
  if (campi_->fine()) return Passo::kFineFile;
  if (!leggi_parola_chiave(s_, *campi_)) return Passo::kFineFile;
  const std::string linea = s_.linea_corrente;
  TabellaStazioni& t = s_.tabella_stazioni;
  if (contiene_ci(linea, "massa") && contiene_ci(linea, "frenata"))
    t[kRigaTreno].inizio_area = campi_->intero32();
  if (contiene_ci(linea, "vetture")) t[kRigaTreno].posizione_stazione = campi_->intero32();
  Passo passo = Passo::kAvanti;
  if (contiene_ci(linea, "velocit")) passo = velocita();
  if (passo == Passo::kAvanti && contiene_ci(linea, "aderenza")) passo = aderenza();
  if (passo != Passo::kAvanti) return passo;
  if (contiene_ci(linea, "orologio")) {
    t[kRigaRipetizione].valore_10 = campi_->intero16();
    t[kRigaRipetizione].valore_11 = campi_->intero16();
    t[kRigaRipetizione].valore_12 = campi_->intero16();
  }
  if (contiene_ci(linea, "sabbia")) t[kRigaRipetizione].valore_7 = campi_->intero16();
  if (contiene_ci(linea, "segnale")) passo = segnale();
  if (passo == Passo::kAvanti && contiene_ci(linea, "rallentamento")) passo = rallentamento();
  if (passo == Passo::kAvanti && contiene_ci(linea, "abbattimento")) passo = abbattimento();
  if (passo == Passo::kAvanti && contiene_ci(linea, "stazione")) passo = stazione();
  return passo;
}

LettoreTreno::Passo LettoreTreno::velocita() {
  int32_t p = campi_->intero32();
  int32_t v = campi_->intero32();
  if (fuori(p, 100)) return Passo::kFineFile;
  const int64_t c = arrotonda(p, 50);
  // The speed's cell value is tested only when it is written into a cell.
  if (c > 0 && indice_velocita_ < s_.celle.ultima())
    riempi_fino_a(s_, c, &indice_velocita_, &cella::velocita,
                  valore_velocita(velocita_precedente_));
  velocita_precedente_ = v;
  return Passo::kAvanti;
}

LettoreTreno::Passo LettoreTreno::aderenza() {
  int32_t p = campi_->intero32();
  int32_t a = campi_->intero32();
  if (fuori(p, 100)) return Passo::kFineFile;
  riempi_fino_a(s_, arrotonda(p, 50), &indice_aderenza_, &cella::aderenza,
                low8(aderenza_precedente_));
  aderenza_precedente_ = a;
  return Passo::kAvanti;
}

LettoreTreno::Passo LettoreTreno::segnale() {
  int32_t v[11];
  for (int32_t& valore : v) valore = campi_->intero32();
  const int32_t posizione = v[0];
  if (fuori(posizione, 100)) return Passo::kFineFile;
  memo_segnale(s_, posizione, v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10]);
  if (s_.codice_errore > 0) {
    chiudi_e_cancella();
    s_.posizione_errore = posizione;
    s_.annota_luogo(s_.nome_treno(), s_.riga_record);
    return Passo::kFerma;
  }
  return Passo::kAvanti;
}

LettoreTreno::Passo LettoreTreno::rallentamento() {
  int32_t v[6];
  for (int32_t& valore : v) valore = campi_->intero32();
  const int32_t x = v[0];
  if (fuori(x, 100)) return Passo::kFineFile;
  memo_rallentamento(s_, x, v[1], v[2], v[3], v[4], v[5]);
  if (s_.codice_errore > 0) {
    chiudi_e_cancella();
    s_.posizione_errore = x;
    s_.annota_luogo(s_.nome_treno(), s_.riga_record);
    return Passo::kFerma;
  }
  return Passo::kAvanti;
}

LettoreTreno::Passo LettoreTreno::abbattimento() {
  int32_t p = campi_->intero32();
  int32_t codice = campi_->intero32();
  if (fuori(p, 100)) return Passo::kFineFile;
  int64_t c = arrotonda(p, 50);
  if (!s_.celle.libera(c)) return ferma(7, p);
  cella& cell = s_.celle.at(c);
  if (codice > 0) {
    cell.evento = kPuntoCodice;
    cell.dato1 = low16(codice);
  } else {
    cell.evento = kPuntoSenzaCodice;
  }
  return Passo::kAvanti;
}

LettoreTreno::Passo LettoreTreno::stazione() {
  const int32_t r = riga_stazione_;
  // Stations meet the signboard rows from below; a row that a signboard
  // already holds (rows above riga_cartello) is never overwritten.
  if (r > s_.riga_cartello) return ferma(10);
  voce_stazione& riga = s_.tabella_stazioni[r];
  const int32_t p = campi_->intero32();
  riga.posizione_stazione = p;
  if (fuori(p, 800)) return Passo::kFineFile;
  if (p % 50 != 0) return ferma(8, p);
  riga.categoria = campi_->byte8();
  const int32_t n = campi_->intero32();
  if (n % 100 != 0) return ferma(9, p);
  riga.valore_4 = campi_->byte8();
  riga.valore_5 = campi_->byte8();
  riga.prolunga_fine = campi_->byte8();
  riga.valore_7 = campi_->intero16();
  riga.valore_8 = campi_->intero16();
  riga.valore_9 = campi_->byte8();
  riga.valore_10 = campi_->intero16();
  riga.valore_11 = campi_->intero16();
  riga.valore_12 = campi_->intero16();
  riga.valore_13 = campi_->byte8();
  const int64_t ore = campi_->intero32();
  const int64_t minuti = campi_->intero32();
  const int64_t secondi = campi_->intero32();
  riga.orario = fit32((ore * 60 + minuti) * 60 + secondi);
  riga.testo = campi_->testo();

  const uint8_t tipo = riga.categoria;
  if (tipo == 5 || tipo == 6) {
    riga.fine_area = fit32(int64_t{p} + 150);
    riga.inizio_area = fit32(int64_t{p} - n);
    riga.prolunga_fine = 0;
  } else if (tipo == 7 || tipo == 8) {
    riga.inizio_area = fit32(int64_t{p} - n);
    riga.fine_area = fit32(int64_t{p} + n);
    riga.prolunga_fine = 0;
  } else {
    // p - n / 2 and p + n / 2 (+ 50), in halves
    riga.inizio_area = fit32(arrotonda(2 * int64_t{p} - n, 2));
    riga.fine_area =
        fit32(arrotonda(2 * int64_t{p} + n + (riga.prolunga_fine != 0 ? 100 : 0), 2));
  }
  if (n < 600) riga.valore_5 = 0;
  if (r == 1) {
    riga.prolunga_fine = 0;
    riga.valore_5 = 0;
  }

  const bool fermata = tipo < 25;
  // The stop marker's cell is the last that the marks reach: one beyond the
  // cells fails the reading before any mark is written.
  const int64_t cella_fermata = arrotonda(int64_t{riga.fine_area} - 50, 50);
  if (fermata && !s_.celle.contiene(cella_fermata) && cella_fermata > 1)
    throw ReadFailure("the stop marker of station row " + std::to_string(r) + " falls in cell " +
                      std::to_string(cella_fermata) + ", beyond the cells");
  // e = fine_area / 50 - k - 1, kept as fine_area - 50 (k + 1) over 50
  if (fermata && tipo != 5 && tipo != 6) {
    for (int k = 1; k <= 4; ++k) {
      const int64_t e = int64_t{riga.fine_area} - 50 * (k + 1);
      if (e > 50) s_.celle.at(arrotonda(e, 50)).dato6 = low8(80 + k);
    }
  }
  if (fermata) {
    const int64_t e = int64_t{riga.fine_area} - 50;
    if (e <= 50) return ferma(24);
    cella& marker = s_.celle.at(arrotonda(e, 50));
    marker.evento = kFermata;
    marker.dato1 = low16(r);
  }
  if (r > 1 &&
      int64_t{riga.inizio_area} - 350 < s_.tabella_stazioni[r - 1].fine_area)
    return ferma(22, p);
  ++riga_stazione_;
  if (riga_stazione_ >= s_.riga_cartello) return ferma(10);
  return Passo::kAvanti;
}

void LettoreTreno::fine_descrizione() {
  chiudi_e_cancella();
  riempi_coda(s_, &indice_velocita_, &cella::velocita, valore_velocita(velocita_precedente_));
  riempi_coda(s_, &indice_aderenza_, &cella::aderenza, low8(aderenza_precedente_));
  controlla_progressive(s_);
}

}  // namespace

void leggi_descrizione_treno(Scenario& s) {
  LettoreTreno lettore(s);
  lettore.leggi();
}
