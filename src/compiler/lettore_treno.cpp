// The train description reader: train settings, adhesion and line speed
// along the route, stations, slow-downs, signals and code records.

#include "compiler/lettore_treno.h"

#include <string>

#include "compiler/lettura.h"
#include "compiler/progressive.h"
#include "compiler/segnali.h"
#include "model/codici_errore.h"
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
class LettoreTreno : public Lettore {
 public:
  LettoreTreno(Scenario& s, const std::string& nome, std::string testo)
      : Lettore(s, nome, std::move(testo)) {}

  void leggi();

 private:
  Passo record();
  Passo velocita();
  Passo aderenza();
  Passo segnale();
  Passo rallentamento();
  Passo abbattimento();
  Passo stazione();
  void fine_descrizione();

  int32_t riga_stazione_ = 1;
  int32_t indice_velocita_ = 0;
  int32_t indice_aderenza_ = 0;
  int32_t velocita_precedente_ = 0;
  int32_t aderenza_precedente_ = 0;
};

void LettoreTreno::leggi() {
  for (;;) {
    linea_corrente_ = campi_.testo();
    if (campi_.fine() || contiene_ci(linea_corrente_, "[generale]")) break;
  }
  indice_aderenza_ = 0;
  indice_velocita_ = 0;
  riga_stazione_ = 1;
  if (leggi_record(&LettoreTreno::record)) fine_descrizione();
}

LettoreTreno::Passo LettoreTreno::record() {
  const std::string linea = linea_corrente_;
  TabellaStazioni& t = s_.tabella_stazioni;
  if (contiene_ci(linea, "massa") && contiene_ci(linea, "frenata"))
    t[kRigaTreno].inizio_area = campi_.intero32();
  if (contiene_ci(linea, "vetture")) t[kRigaTreno].posizione_stazione = campi_.intero32();
  Passo passo = Passo::kAvanti;
  if (contiene_ci(linea, "velocit")) passo = velocita();
  if (passo == Passo::kAvanti && contiene_ci(linea, "aderenza")) passo = aderenza();
  if (passo != Passo::kAvanti) return passo;
  if (contiene_ci(linea, "orologio")) {
    t[kRigaRipetizione].valore_10 = campi_.intero16();
    t[kRigaRipetizione].valore_11 = campi_.intero16();
    t[kRigaRipetizione].valore_12 = campi_.intero16();
  }
  if (contiene_ci(linea, "sabbia")) t[kRigaRipetizione].valore_7 = campi_.intero16();
  if (contiene_ci(linea, "segnale")) passo = segnale();
  if (passo == Passo::kAvanti && contiene_ci(linea, "rallentamento")) passo = rallentamento();
  if (passo == Passo::kAvanti && contiene_ci(linea, "abbattimento")) passo = abbattimento();
  if (passo == Passo::kAvanti && contiene_ci(linea, "stazione")) passo = stazione();
  return passo;
}

LettoreTreno::Passo LettoreTreno::velocita() {
  int32_t p = campi_.intero32();
  int32_t v = campi_.intero32();
  if (fuori(p, 100)) return Passo::kFineFile;
  const int64_t c = arrotonda(p, 50);
  // The speed's cell value is tested only when it is written into a cell.
  if (c > 0 && indice_velocita_ < s_.celle.ultima())
    riempi_fino_a(s_, c, &indice_velocita_, &Cella::velocita,
                  valore_velocita(velocita_precedente_));
  velocita_precedente_ = v;
  return Passo::kAvanti;
}

LettoreTreno::Passo LettoreTreno::aderenza() {
  int32_t p = campi_.intero32();
  int32_t a = campi_.intero32();
  if (fuori(p, 100)) return Passo::kFineFile;
  riempi_fino_a(s_, arrotonda(p, 50), &indice_aderenza_, &Cella::aderenza,
                low8(aderenza_precedente_));
  aderenza_precedente_ = a;
  return Passo::kAvanti;
}

LettoreTreno::Passo LettoreTreno::segnale() {
  // The members of a braced list are read in their order.
  const RecordSegnale r{campi_.intero32(), campi_.intero32(), campi_.intero32(),
                        campi_.intero32(), campi_.intero32(), campi_.intero32(),
                        campi_.intero32(), campi_.intero32(), campi_.intero32(),
                        campi_.intero32(), campi_.intero32()};
  if (fuori(r.posizione, 100)) return Passo::kFineFile;
  memo_segnale(s_, r);
  return dopo_marcatura(r.posizione);
}

LettoreTreno::Passo LettoreTreno::rallentamento() {
  // The members of a braced list are read in their order.
  const RecordRallentamento r{campi_.intero32(), campi_.intero32(), campi_.intero32(),
                              campi_.intero32(), campi_.intero32(), campi_.intero32()};
  if (fuori(r.x, 100)) return Passo::kFineFile;
  memo_rallentamento(s_, r);
  return dopo_marcatura(r.x);
}

LettoreTreno::Passo LettoreTreno::abbattimento() {
  int32_t p = campi_.intero32();
  int32_t codice = campi_.intero32();
  if (fuori(p, 100)) return Passo::kFineFile;
  int64_t c = arrotonda(p, 50);
  if (!s_.celle.libera(c)) return ferma(kAbbattimentoOccupato, p);
  Cella& cell = s_.celle.at(c);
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
  if (r > s_.riga_cartello) return ferma(kTroppeStazioni);
  VoceStazione& riga = s_.tabella_stazioni[r];
  const int32_t p = campi_.intero32();
  riga.posizione_stazione = p;
  if (fuori(p, 800)) return Passo::kFineFile;
  if (p % 50 != 0) return ferma(kStazioneNonMultipla, p);
  riga.categoria = campi_.byte8();
  const int32_t n = campi_.intero32();
  if (n % 100 != 0) return ferma(kLunghezzaStazioneNonMultipla, p);
  riga.valore_4 = campi_.byte8();
  riga.valore_5 = campi_.byte8();
  riga.prolunga_fine = campi_.byte8();
  riga.valore_7 = campi_.intero16();
  riga.valore_8 = campi_.intero16();
  riga.valore_9 = campi_.byte8();
  riga.valore_10 = campi_.intero16();
  riga.valore_11 = campi_.intero16();
  riga.valore_12 = campi_.intero16();
  riga.valore_13 = campi_.byte8();
  const int64_t ore = campi_.intero32();
  const int64_t minuti = campi_.intero32();
  const int64_t secondi = campi_.intero32();
  riga.orario = fit32((ore * 60 + minuti) * 60 + secondi);
  riga.testo = campi_.testo();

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
    if (e <= 50) return ferma(kFermataTroppoPresto);
    Cella& marker = s_.celle.at(arrotonda(e, 50));
    marker.evento = kFermata;
    marker.dato1 = low16(r);
  }
  if (r > 1 &&
      int64_t{riga.inizio_area} - 350 < s_.tabella_stazioni[r - 1].fine_area)
    return ferma(kStazioniTroppoVicine, p);
  ++riga_stazione_;
  if (riga_stazione_ >= s_.riga_cartello) return ferma(kTroppeStazioni);
  return Passo::kAvanti;
}

void LettoreTreno::fine_descrizione() {
  chiudi_e_cancella();
  riempi_coda(s_, &indice_velocita_, &Cella::velocita, valore_velocita(velocita_precedente_));
  riempi_coda(s_, &indice_aderenza_, &Cella::aderenza, low8(aderenza_precedente_));
  controlla_progressive(s_);
}

}  // namespace

void carica_descrizione_treno(Scenario& s) {
  const std::string nome = s.nome_treno();
  if (!s.disco->Exists(s.percorso(nome))) throw ReadFailure("the train description is missing");
  leggi_descrizione_treno(s, nome, leggi_descrizione(s, nome));
}

void leggi_descrizione_treno(Scenario& s, const std::string& nome, std::string testo) {
  LettoreTreno lettore(s, nome, std::move(testo));
  leggi_annotando(lettore);
}
