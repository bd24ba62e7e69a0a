// The train description reader: train settings, adhesion and line speed
// along the route, stations, slow-downs, signals and code records.

#include "compiler/lettore_treno.h"

#include <climits>
#include <string>
#include <vector>

#include "compiler/lettura.h"
#include "compiler/progressive.h"
#include "compiler/segnali.h"
#include "model/codici_errore.h"
#include "util/arithmetic.h"

namespace {

/// The cell value of a line speed: km/h divided by 5, rounded; one that does
/// not fit its byte is a failure of the reading.
uint8_t valore_velocita(int32_t velocita) {
  // The quotient is rounded, which sets the limits: 1277 / 5 = 255.4 gives 255, while 1278 / 5 =
  // 255.6 gives 256 and throws. Below zero, -2 still rounds to 0 and -3 gives -1 and throws.
  int64_t valore = arrotonda(velocita, 5);
  if (valore < 0 || valore > 255)
    throw ReadFailure("la velocità di " + std::to_string(velocita) +
                      " km/h non sta in una cella (da 0 a 1277 km/h)");
  return static_cast<uint8_t>(valore);
}

/// The keywords as written, for naming the one a misspelt field means.
const std::vector<const char*> kParoleChiave = {"numero vetture", "percentuale massa frenata",
                                                "sabbia",         "orologio",
                                                "aderenza",       "velocita",
                                                "stazione",       "rallentamento",
                                                "segnale",        "abbattimento"};

/// Reading state of one train description.
class LettoreTreno : public Lettore {
 public:
  LettoreTreno(Scenario& s, const std::string& nome, std::string testo)
      : Lettore(s, nome, std::move(testo)) {}

  // Skips to [generale], then reads record by record. The tails and the final checks run only when
  // the record loop reports a normal end.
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

  std::string troppe_stazioni(int32_t riga) const;
  /// |luogo| of the record being read as the record of cell |c|, for the
  /// faults of the code pass.
  void annota_cella(int64_t c, Luogo luogo) {
    // Keyed by cell, so a later record noted for the same cell replaces the earlier place.
    s_.luogo_celle[c] = {nome_, luogo.riga, luogo.colonna, std::string(riga_record_)};
  }
  void avvisa_se_valore_iniziale(bool* visto, int64_t c, Luogo luogo, const char* cosa);

  // Row the next station takes; it advances only once a station has passed its checks.
  int32_t riga_stazione_ = 1;
  // Next cell the speed fill will write; the cells below it are done.
  int32_t indice_velocita_ = 0;
  int32_t indice_aderenza_ = 0;
  // Speed in force since the last record. It reaches the cells only when the next record, or the
  // end of the description, shows how far it extends.
  int32_t velocita_precedente_ = 0;
  int32_t aderenza_precedente_ = 0;
  // For check: the last positions and station time, and whether a speed and
  // an adhesion record were seen.
  int32_t posizione_velocita_ = INT32_MIN;
  // No position is below INT32_MIN, so a first record can never count as going backwards.
  int32_t posizione_aderenza_ = INT32_MIN;
  int32_t posizione_stazione_ = INT32_MIN;
  // Time of the last station that had one; 0 stands for none so far.
  int32_t orario_precedente_ = 0;
  bool velocita_vista_ = false;
  bool aderenza_vista_ = false;
};

void LettoreTreno::leggi() {
  for (;;) {
    linea_corrente_ = campi_.testo();
    // End of file also ends the search, so a description without the heading has all its records
    // skipped here.
    if (campi_.fine() || contiene_ci(linea_corrente_, "[generale]")) break;
  }
  indice_aderenza_ = 0;
  indice_velocita_ = 0;
  riga_stazione_ = 1;
  // A stop such as an occupied cell (code 7) leaves the tails unwritten. A position too near the
  // end (code 15) ends the records but still gets them.
  if (leggi_record(&LettoreTreno::record)) fine_descrizione();
}

// Keywords are searched inside the field, in a chain of separate tests and not as alternatives: a
// field holding two of them is read as both kinds, in the order below, each taking its own values
// from the fields that follow.
LettoreTreno::Passo LettoreTreno::record() {
  // A copy, so that every keyword test sees the same field whatever the reads in between do to
  // linea_corrente_.
  const std::string linea = linea_corrente_;
  TabellaStazioni& t = s_.tabella_stazioni;
  // For check: the kinds the field is read as and the values they take.
  std::string tipi;
  int numeri = 0;
  const char* testo = nullptr;
  // Tallies a recognised kind and passes the test result through. It stands last in each && so
  // that a kind skipped after a stop is not counted. Each match replaces testo, so a text field is
  // expected only if the last kind matched has one.
  auto parola = [&](bool trovata, const char* tipo, int valori, const char* t_finale = nullptr) {
    if (!trovata) return false;
    tipi += (tipi.empty() ? "" : " e ") + std::string(tipo);
    numeri += valori;
    testo = t_finale;
    return true;
  };
  if (parola(contiene_ci(linea, "massa") && contiene_ci(linea, "frenata"), "percentuale massa frenata", 1))
    t[kRigaTreno].inizio_area = campi_.intero32("la percentuale di massa frenata");
  if (parola(contiene_ci(linea, "vetture"), "numero vetture", 1))
    t[kRigaTreno].posizione_stazione = campi_.intero32("il numero delle vetture");
  Passo passo = Passo::kAvanti;
  // The stem without its last letter accepts both "velocita" and the accented spelling.
  if (parola(contiene_ci(linea, "velocit"), "velocita", 2)) passo = velocita();
  if (passo == Passo::kAvanti && parola(contiene_ci(linea, "aderenza"), "aderenza", 2)) passo = aderenza();
  if (passo != Passo::kAvanti) return passo;
  if (parola(contiene_ci(linea, "orologio"), "orologio", 3)) {
    t[kRigaRipetizione].valore_10 = campi_.intero16("le ore dell'orologio");
    t[kRigaRipetizione].valore_11 = campi_.intero16("i minuti dell'orologio");
    t[kRigaRipetizione].valore_12 = campi_.intero16("i secondi dell'orologio");
  }
  if (parola(contiene_ci(linea, "sabbia"), "sabbia", 1))
    t[kRigaRipetizione].valore_7 = campi_.intero16("la sabbia");
  if (parola(contiene_ci(linea, "segnale"), "segnale", 11)) passo = segnale();
  if (passo == Passo::kAvanti && parola(contiene_ci(linea, "rallentamento"), "rallentamento", 6))
    passo = rallentamento();
  if (passo == Passo::kAvanti && parola(contiene_ci(linea, "abbattimento"), "abbattimento", 2))
    passo = abbattimento();
  // 16 numbers, from the position to the seconds, then the name as text.
  if (passo == Passo::kAvanti && parola(contiene_ci(linea, "stazione"), "stazione", 16, "nome"))
    passo = stazione();
  if (tipi.empty()) avvisa_se_ignorato(linea, kParoleChiave);
  // Only a record read to its end can be compared with the expected fields; after a stop the count
  // would mean nothing.
  if (passo == Passo::kAvanti && !tipi.empty()) avvisa_se_campi_sbagliati(tipi, numeri, testo);
  return passo;
}

// A speed record closes the stretch before it: the cells up to its own get the previous speed, and
// the new one waits. With 30 km/h at 0 m and 60 at 1000 m, the second record writes 6 into cells 0
// to 19.
LettoreTreno::Passo LettoreTreno::velocita() {
  const int32_t p = campi_.intero32("la posizione della velocità");
  // Taken before the next read, so that warnings point at the position and not at the speed.
  const Luogo luogo_p = campo();
  const int32_t v = campi_.intero32("la velocità");
  // Returning here leaves the previous speed in force, so the tail extends that one and the
  // rejected record's speed is dropped.
  if (fuori(p, 100, luogo_p)) return Passo::kFineFile;
  avvisa_se_oltre_il_percorso(p, luogo_p);
  avvisa_se_indietro(&posizione_velocita_, p, luogo_p, "la velocità");
  // Halves go to the even cell: 25 m gives 0, 75 m gives 2 and 125 m also gives 2.
  const int64_t c = arrotonda(p, 50);
  avvisa_se_valore_iniziale(&velocita_vista_, c, luogo_p, "velocità");
  // The speed's cell value is tested only when it is written into a cell.
  if (c > 0 && indice_velocita_ < s_.celle.ultima())
    riempi_fino_a(s_, c, &indice_velocita_, &Cella::velocita, valore_velocita(velocita_precedente_));
  avvisa_se_in_fondo(indice_velocita_, luogo_p, "la velocità");
  // Must follow the fill, which still needs the old speed.
  velocita_precedente_ = v;
  return Passo::kAvanti;
}

// Same scheme as velocita(), with its own index and previous value. The fill needs no guard here,
// because low8 cuts the value instead of throwing: 300 is stored as 44.
LettoreTreno::Passo LettoreTreno::aderenza() {
  const int32_t p = campi_.intero32("la posizione dell'aderenza");
  const Luogo luogo_p = campo();
  const int32_t a = campi_.intero32("l'aderenza");
  if (fuori(p, 100, luogo_p)) return Passo::kFineFile;
  avvisa_se_oltre_il_percorso(p, luogo_p);
  avvisa_se_indietro(&posizione_aderenza_, p, luogo_p, "l'aderenza");
  const int64_t c = arrotonda(p, 50);
  avvisa_se_valore_iniziale(&aderenza_vista_, c, luogo_p, "aderenza");
  riempi_fino_a(s_, c, &indice_aderenza_, &Cella::aderenza, low8(aderenza_precedente_));
  avvisa_se_in_fondo(indice_aderenza_, luogo_p, "l'aderenza");
  aderenza_precedente_ = a;
  return Passo::kAvanti;
}

LettoreTreno::Passo LettoreTreno::segnale() {
  RecordSegnale r;
  r.posizione = campi_.intero32("la posizione del segnale");
  const Luogo luogo_p = campo();
  r.sx = campi_.intero32("sx");
  r.s1 = campi_.intero32("s1");
  r.s2 = campi_.intero32("s2");
  r.s3 = campi_.intero32("s3");
  r.rapp = campi_.intero32("rapp");
  r.dx = campi_.intero32("dx");
  r.d1 = campi_.intero32("d1");
  r.d2 = campi_.intero32("d2");
  r.d3 = campi_.intero32("d3");
  r.tempo = campi_.intero32("tempo");
  if (fuori(r.posizione, 100, luogo_p)) return Passo::kFineFile;
  avvisa_se_oltre_il_percorso(r.posizione, luogo_p);
  // A signal sits one cell beyond its position over 50: 1000 m gives 1050 / 50 = 21. The sum is
  // made in 64 bits so that a huge position cannot overflow.
  const int64_t c = arrotonda(int64_t{r.posizione} + 50, 50);
  // The farthest approach cell is c - 8. At 350 m the signal is in cell 8 and that cell is 0, so
  // nothing is missing; at 300 m it is in cell 7 and the warning is given.
  if (c >= 0 && c - 8 < 0)
    avvisa(avviso::kSegnaleVicinoInizio, luogo_p,
           "il segnale a " + std::to_string(r.posizione) + " m è nella cella " + std::to_string(c) +
               ": le celle di avvicinamento prima della cella 0 mancano");
  memo_segnale(s_, r);
  // Works from the error state and not from a result of memo_segnale. A code 15 left by the line
  // description therefore also stops the reading here, at the first signal.
  const Passo passo = dopo_marcatura(r.posizione, luogo_p);
  if (passo == Passo::kAvanti) annota_cella(c, luogo_p);
  return passo;
}

// Shares the signal's scheme: read all the fields, check the position, mark the cells, then let
// dopo_marcatura decide whether to go on.
LettoreTreno::Passo LettoreTreno::rallentamento() {
  RecordRallentamento r;
  r.x = campi_.intero32("l'inizio del rallentamento");
  const Luogo luogo_x = campo();
  r.v = campi_.intero32("la velocità del rallentamento");
  r.l = campi_.intero32("la lunghezza del rallentamento");
  r.f_tt = campi_.intero32("f_tt");
  r.f_ta = campi_.intero32("f_ta");
  r.d_v = campi_.intero32("d_v");
  // Before the position checks, so a record that stops the reading is still handed over; one cut
  // short by the end of the file has already thrown.
  if (s_.rallentamenti_letti != nullptr) s_.rallentamenti_letti->push_back(r);
  if (fuori(r.x, 100, luogo_x)) return Passo::kFineFile;
  avvisa_se_oltre_il_percorso(r.x, luogo_x);
  // Compares the start and end cells. From 3000 m, a length of 20 gives 3070 / 50, rounded to 61,
  // the same as the start; a length of 300 gives 67.
  if (arrotonda(int64_t{r.x} + r.l + 50, 50) == arrotonda(int64_t{r.x} + 50, 50))
    avvisa(avviso::kRallentamentoCorto, luogo_x,
           "il rallentamento di " + std::to_string(r.l) +
               " m inizia e finisce nella stessa cella: la fine va persa");
  memo_rallentamento(s_, r);
  const Passo passo = dopo_marcatura(r.x, luogo_x);
  if (passo == Passo::kAvanti) annota_cella(arrotonda(int64_t{r.x} + 50, 50), luogo_x);
  return passo;
}

LettoreTreno::Passo LettoreTreno::abbattimento() {
  const int32_t p = campi_.intero32("la posizione del punto di abbattimento");
  const Luogo luogo_p = campo();
  // Letters are accepted in place of a number; AC ends up in the branch without a code, like 0 and
  // negative numbers.
  const int32_t codice = campi_.intero32_o_sigla("il codice del punto di abbattimento");
  if (fuori(p, 100, luogo_p)) return Passo::kFineFile;
  avvisa_se_oltre_il_percorso(p, luogo_p);
  // No 50 m are added here, unlike for signals: 1150 m is cell 23.
  const int64_t c = arrotonda(p, 50);
  // A tunnel marker does not make a cell occupied, so a code record may replace it; a second code
  // record in the same cell stops with code 7.
  if (!s_.celle.libera(c)) return ferma_occupata(kAbbattimentoOccupato, p, c, luogo_p);
  Cella& cell = s_.celle.at(c);
  if (codice > 0) {
    cell.evento = kPuntoCodice;
    // Only the low 16 bits are kept: 70000 becomes 4464.
    cell.dato1 = low16(codice);
  } else {
    cell.evento = kPuntoSenzaCodice;
  }
  return Passo::kAvanti;
}

// Fields go straight into the table row as they are read, so a station that stops the reading
// leaves its row filled up to that point. The area is worked out next, then the cells are marked,
// and the distance from the previous station is checked last.
LettoreTreno::Passo LettoreTreno::stazione() {
  const int32_t r = riga_stazione_;
  // Stations meet the signboard rows from below; a row that a signboard
  // already holds (rows above riga_cartello) is never overwritten.
  if (r > s_.riga_cartello) return ferma(kTroppeStazioni, {luogo_record_, troppe_stazioni(r)});
  VoceStazione& riga = s_.tabella_stazioni[r];
  const int32_t p = campi_.intero32("la posizione della stazione");
  const Luogo luogo_p = campo();
  riga.posizione_stazione = p;
  if (fuori(p, 800, luogo_p)) return Passo::kFineFile;
  // With p a multiple of 50 and n of 100, even p - n / 2 falls on a multiple of 50, so the
  // divisions by 50 further down are exact.
  if (p % 50 != 0) return ferma(kStazioneNonMultipla, p, {luogo_p, std::to_string(p)});
  riga.categoria = campi_.byte8("il tipo della stazione");
  const int32_t n = campi_.intero32("la lunghezza della stazione");
  if (n % 100 != 0) return ferma(kLunghezzaStazioneNonMultipla, p, {campo(), std::to_string(n)});
  riga.valore_4 = campi_.byte8("il valore 4 della stazione");
  riga.valore_5 = campi_.byte8("il valore 5 della stazione");
  riga.prolunga_fine = campi_.byte8("il valore 6 della stazione");
  riga.valore_7 = campi_.intero16("il valore 7 della stazione");
  riga.valore_8 = campi_.intero16("il valore 8 della stazione");
  riga.valore_9 = campi_.byte8("il valore 9 della stazione");
  riga.valore_10 = campi_.intero16("il valore 10 della stazione");
  riga.valore_11 = campi_.intero16("il valore 11 della stazione");
  riga.valore_12 = campi_.intero16("il valore 12 della stazione");
  riga.valore_13 = campi_.byte8("il valore 13 della stazione");
  const int64_t ore = campi_.intero32("le ore della stazione");
  const Luogo luogo_ore = campo();
  const int64_t minuti = campi_.intero32("i minuti della stazione");
  const int64_t secondi = campi_.intero32("i secondi della stazione");
  // Seconds since midnight, computed in 64 bits: 15 h 20 min is 55200. A result beyond 32 bits, as
  // from 600000 hours, fails the reading.
  riga.orario = fit32((ore * 60 + minuti) * 60 + secondi);
  if (s_.luoghi_orari != nullptr) s_.luoghi_orari->push_back({r, nome_, luogo_ore.riga, luogo_ore.colonna});
  riga.testo = campi_.testo();
  annota_testo(r, campo(), riga.testo.size());
  avvisa_se_oltre_il_percorso(p, luogo_p);
  avvisa_se_indietro(&posizione_stazione_, p, luogo_p, "la stazione");
  // A time of 0 counts as no time: such a station is not compared, and the next timed one is
  // measured against the last timed one. Equal times also give the warning.
  if (riga.orario != 0) {
    if (orario_precedente_ != 0 && riga.orario <= orario_precedente_)
      avvisa(avviso::kOrariNonCrescenti, luogo_ore,
             "l'orario di " + testo_mostrato(riga.testo) + " non segue quello della stazione " +
                 "precedente con orario");
    orario_precedente_ = riga.orario;
  }

  const uint8_t tipo = riga.categoria;
  // The kind decides how n is laid around p. Kinds 5 and 6 run from p - n to p + 150: 5200 m with
  // 700 gives 4500 to 5350. Kinds 7 and 8 take n on both sides, the others half of n on each side.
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
    // A nonzero prolunga_fine adds 100 halves, that is 50 m: 9550 m with 600 ends at 9900 instead
    // of 9850.
    riga.fine_area = fit32(arrotonda(2 * int64_t{p} + n + (riga.prolunga_fine != 0 ? 100 : 0), 2));
  }
  if (n < 600) riga.valore_5 = 0;
  // Has to come after the area is computed: the first station keeps the lengthened area although
  // its stored prolunga_fine becomes 0.
  if (r == 1) {
    riga.prolunga_fine = 0;
    riga.valore_5 = 0;
  }

  // Kinds from 25 up get a table row but no marks in the cells.
  const bool fermata = tipo < 25;
  // The stop marker's cell is the last that the marks reach: one beyond the
  // cells fails the reading before any mark is written.
  const int64_t cella_fermata = arrotonda(int64_t{riga.fine_area} - 50, 50);
  // An area ending at 27100 m puts the marker in cell 541, which fails on a route whose last cell
  // is 540. Cells up to 1 are let through, because the check on e below reports them with its own
  // code.
  if (fermata && !s_.celle.contiene(cella_fermata) && cella_fermata > 1)
    throw ReadFailure("il punto di fermata della stazione " + testo_mostrato(riga.testo) +
                      " cadrebbe nella cella " + std::to_string(cella_fermata) + ", oltre l'ultima (" +
                      std::to_string(s_.celle.ultima()) + ")");
  // e = fine_area / 50 - k - 1, kept as fine_area - 50 (k + 1) over 50
  if (fermata && tipo != 5 && tipo != 6) {
    // Marks 81 to 84 count backwards from the marker. An area ending at 1100 m has its marker in
    // cell 21, 81 in cell 20 and 84 in cell 17.
    for (int k = 1; k <= 4; ++k) {
      const int64_t e = int64_t{riga.fine_area} - 50 * (k + 1);
      // Keeps the marks out of cells 0 and 1 when the area ends near the start of the route.
      if (e > 50) s_.celle.at(arrotonda(e, 50)).dato6 = low8(80 + k);
    }
  }
  if (fermata) {
    const int64_t e = int64_t{riga.fine_area} - 50;
    // When this stops the reading no approach mark has been written, since their e values are
    // smaller still.
    if (e <= 50)
      return ferma(kFermataTroppoPresto,
                   {luogo_p, "l'area finisce a " + std::to_string(riga.fine_area) +
                                 " m, il punto di fermata nella cella " + std::to_string(arrotonda(e, 50))});
    // The cell is not tested for being free: the marker takes over from a signal read earlier,
    // whose other fields stay. In the reverse order the signal finds the cell occupied and stops
    // with code 16.
    Cella& marker = s_.celle.at(arrotonda(e, 50));
    marker.evento = kFermata;
    // The marker leads back to the station through its row number.
    marker.dato1 = low16(r);
  }
  // After an area ending at 1100 m the next may begin at 1450 but not at 1400. The row and marks
  // of the rejected station are already written by now and remain.
  if (r > 1 && int64_t{riga.inizio_area} - 350 < s_.tabella_stazioni[r - 1].fine_area)
    return ferma(
        kStazioniTroppoVicine, p,
        {luogo_p, "l'area inizia a " + std::to_string(riga.inizio_area) + " m, a " +
                      std::to_string(int64_t{riga.inizio_area} - s_.tabella_stazioni[r - 1].fine_area) +
                      " m dalla fine della precedente (" +
                      std::to_string(s_.tabella_stazioni[r - 1].fine_area) + " m)"});
  ++riga_stazione_;
  // The station just read is complete, but the reading stops if the next row belongs to a
  // signboard. With no signboards riga_cartello is 80, so station 78 goes on and station 79 is
  // stored and then stops.
  if (riga_stazione_ >= s_.riga_cartello)
    return ferma(kTroppeStazioni, {luogo_record_, troppe_stazioni(riga_stazione_)});
  return Passo::kAvanti;
}

std::string LettoreTreno::troppe_stazioni(int32_t riga) const {
  return "la riga " + std::to_string(riga) + " della prossima stazione raggiunge quella del " +
         "prossimo cartello (" + std::to_string(s_.riga_cartello) + ")";
}

// Only the first record of a kind can warn, since visto is set even when c is 0 or less.
void LettoreTreno::avvisa_se_valore_iniziale(bool* visto, int64_t c, Luogo luogo, const char* cosa) {
  if (!*visto && c > 0)
    avvisa(avviso::kValoreIniziale, luogo,
           std::string("il primo record di ") + cosa + " è per la cella " + std::to_string(c) +
               ": le celle da 0 a " + std::to_string(c - 1) + " hanno 0");
  *visto = true;
}

void LettoreTreno::fine_descrizione() {
  // Comes before the tails, because the speed tail can still throw.
  chiudi_e_cancella();
  // Writes the last speed read, which no later record has closed; with a single record at 0 m this
  // is the only write. A speed too large for a cell that was never written before fails here.
  riempi_coda(s_, &indice_velocita_, &Cella::velocita, valore_velocita(velocita_precedente_));
  avvisa_se_in_fondo(indice_velocita_, luogo_record_, "la velocità");
  riempi_coda(s_, &indice_aderenza_, &Cella::aderenza, low8(aderenza_precedente_));
  avvisa_se_in_fondo(indice_aderenza_, luogo_record_, "l'aderenza");
  if (!velocita_vista_)
    avvisa(avviso::kValoreIniziale, luogo_record_, "nessun record di velocità: le celle hanno 0");
  if (!aderenza_vista_)
    avvisa(avviso::kValoreIniziale, luogo_record_, "nessun record di aderenza: le celle hanno 0");
  // May replace the code of a position fault while keeping its position: 15 at 26950 m becomes 2
  // at 26950 m.
  controlla_progressive(s_);
}

}  // namespace

void carica_descrizione_treno(Scenario& s) {
  const std::string nome = s.nome_treno();
  // Tested before any cell is touched, so the values left by the line description stay as they
  // are.
  if (!s.disco->Exists(s.percorso(nome)))
    throw ReadFailure("la descrizione del treno " + nome + " non esiste");
  leggi_descrizione_treno(s, nome, leggi_descrizione(s, nome));
}

void leggi_descrizione_treno(Scenario& s, const std::string& nome, std::string testo) {
  LettoreTreno lettore(s, nome, std::move(testo));
  leggi_annotando(lettore);
}
