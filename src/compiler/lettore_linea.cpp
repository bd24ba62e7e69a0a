// The line description reader: route length and general settings, then
// gradients, curves, tunnels, speed indicator boards and signboards.

#include "compiler/lettore_linea.h"

#include <string>
#include <vector>

#include "compiler/geometria.h"
#include "compiler/indicatori_v_max.h"
#include "compiler/lettura.h"
#include "compiler/montagne.h"
#include "compiler/progressive.h"
#include "model/codici_errore.h"
#include "platform/codepage.h"
#include "util/arithmetic.h"

namespace {

// The largest route length accepted, in metres; the value itself still passes.
constexpr int32_t kLunghezzaMassima = 1000000;
constexpr int32_t kOltreLaFine = 7000;  // the model reaches 7000 m beyond the route

/// The keywords as written, for naming the one a misspelt field means.
const std::vector<const char*> kParoleChiave = {"pendenza", "curvad",          "curvas",
                                                "montagna", "indicatori_vmax", "cartello_indicatore"};

/// The kinds of record one keyword field is read as, for check: their names
/// and the numbers they take in all.
struct Tipi {
  std::string nome;
  int numeri = 0;
  const char* testo = nullptr;
  /// |trovata|, noting the kind |tipo| of |valori| numbers when it is.
  bool e(bool trovata, const char* tipo, int valori, const char* t = nullptr) {
    // One field can be of several kinds: the names are joined and the counts added. A field with
    // "sfondo", "uno" and "due" becomes "sfondo uno e sfondo due" with 2 numbers. testo keeps what
    // the last match gave.
    if (!trovata) return false;
    nome += (nome.empty() ? "" : " e ") + std::string(tipo);
    numeri += valori;
    testo = t;
    return true;
  }
};

/// Reading state of one line description.
class LettoreLinea : public Lettore {
 public:
  // profilo_ is declared before tracciato_, so the reference is bound before it is handed on; that
  // declaration order must stay.
  LettoreLinea(Scenario& s, const std::string& nome, std::string testo)
      : Lettore(s, nome, std::move(testo)), profilo_(s.profilo_da_calcolare()), tracciato_(profilo_) {}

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

  UscitaProfilo& profilo_;
  Tracciato tracciato_;
  Montagne montagne_;
  // How far the gradient fill has come; each fill and the tail get its address and go on from
  // there.
  int32_t indice_pendenza_ = 0;
  // Gradient of the last record, still waiting to be written by the next record or by the tail.
  int32_t pendenza_precedente_ = 0;
  int32_t posizione_pendenza_ = INT32_MIN;  // the last gradient record's, for check
};

// The order matters: the general section creates the cells and the profile that the records write
// to, and the tail needs the last gradient read. When a step gives false, the steps after it, the
// tail included, are skipped.
bool LettoreLinea::leggi() {
  if (!trova_generale()) {
    // No line holds the section: the fault stands at the file's first line.
    ferma(kGeneraleMancante, {{1, 0}, "nessuna riga fino alla fine del file"});
    return false;
  }
  if (!sezione_generale()) return false;
  progressive_ordina(s_);
  prepara_sezioni();
  if (!leggi_record(&LettoreLinea::record)) return false;
  return fine_descrizione();
}

// The end is tested before the header, so "[generale]" as the very last field is not accepted. An
// empty input does not give false: the first read throws.
bool LettoreLinea::trova_generale() {
  for (;;) {
    linea_corrente_ = campi_.testo();
    if (campi_.fine()) return false;
    if (contiene_ci(linea_corrente_, "[generale]")) return true;
  }
}

bool LettoreLinea::sezione_generale() {
  // Another name for the member, so ripetizione_segnali() sees the field chosen here.
  std::string& linea = linea_corrente_;
  TabellaStazioni& t = s_.tabella_stazioni;
  for (;;) {
    if (campi_.fine()) return true;
    linea = campi_.testo();
    // A field that ends the input can have no values after it, so it is dropped without being
    // looked at.
    if (campi_.fine()) return true;
    // A hyphen anywhere in the field counts, not just at its start. After ten replacements the
    // field is used as it stands, hyphen or not. Running past the end here throws instead of
    // ending the section.
    for (int volta = 0; volta < 10; ++volta)
      if (contiene(linea, "-")) linea = campi_.testo();
    // Taken after the replacements, so it is the place of the field really used, and before the
    // reads of its values move campo() on.
    luogo_record_ = campo();

    riga_record_ = campi_.riga_del_campo();
    // For check: the kinds the field is read as and the values they take.
    Tipi tipi;
    // The tests from here on are separate ifs, not a chain: a field that fits several kinds takes
    // the values of each, in the order written here. This keyword ignores case, the others do not.
    if (tipi.e(contiene_ci(linea, "lunghezza") && contiene_ci(linea, "percorso"), "lunghezza percorso", 1) &&
        !lunghezza_percorso())
      return false;
    auto intervallo = [&](int numero) {
      VoceStazione& riga = t[numero];
      riga.inizio_area = campi_.intero32("l'inizio della progressiva chilometrica");
      riga.fine_area = campi_.intero32("la fine della progressiva chilometrica");
      riga.posizione_stazione = campi_.intero32("l'indicatore della progressiva chilometrica");
      s_.luogo_righe[numero] = {nome_, luogo_record_.riga, luogo_record_.colonna, std::string(riga_record_)};
    };
    if (tipi.e(contiene(linea, "tre") && contiene(linea, "progressiva"), "progressiva chilometrica tre", 3))
      intervallo(kRigaProgressivaTre);
    if (tipi.e(contiene(linea, "due") && contiene(linea, "progressiva"), "progressiva chilometrica due", 3))
      intervallo(kRigaProgressivaDue);
    if (tipi.e(contiene(linea, "uno") && contiene(linea, "progressiva"), "progressiva chilometrica uno", 3))
      intervallo(kRigaProgressivaUno);
    // The three backgrounds share one row, and not in number order: uno goes to inizio_area, due
    // to posizione_stazione, tre to fine_area.
    if (tipi.e(contiene(linea, "sfondo") && contiene(linea, "uno"), "sfondo uno", 1))
      t[kRigaScenario].inizio_area = campi_.intero32("lo sfondo uno");
    if (tipi.e(contiene(linea, "sfondo") && contiene(linea, "due"), "sfondo due", 1))
      t[kRigaScenario].posizione_stazione = campi_.intero32("lo sfondo due");
    if (tipi.e(contiene(linea, "sfondo") && contiene(linea, "tre"), "sfondo tre", 1))
      t[kRigaScenario].fine_area = campi_.intero32("lo sfondo tre");
    if (tipi.e(contiene(linea, "segnali") && contiene(linea, "ripetizione"), "ripetizione segnali", 2) &&
        !ripetizione_segnali())
      return false;
    if (!tipi.nome.empty()) avvisa_se_campi_sbagliati(tipi.nome, tipi.numeri, nullptr);

    size_t primo = linea.find_first_not_of(' ');
    // A quoted field may keep leading blanks, so the first character that is not a blank decides.
    bool commento = primo != std::string::npos && linea[primo] == '-';
    // Comes after the keyword tests, so "sfondo [uno],  5" stores its 5 and then ends the section.
    if (contiene(linea, "[") && contiene(linea, "]") && !commento) return true;
  }
}

bool LettoreLinea::lunghezza_percorso() {
  const int32_t lunghezza = campi_.intero32("la lunghezza del percorso");
  // Stored before the checks, so a refused length still stands in the row.
  s_.tabella_stazioni[kRigaTreno].fine_area = lunghezza;
  if (lunghezza > kLunghezzaMassima) {
    ferma(kLunghezzaOltreIlLimite, {campo(), testo_mostrato(campi_.ultimo_testo())});
    return false;
  }
  if (lunghezza < 0)
    throw ReadFailure(testo_mostrato(campi_.ultimo_testo()) + " non è una lunghezza del percorso valida");
  s_.luogo_lunghezza = {nome_, campo().riga, campo().colonna, ""};
  if (lunghezza == 0)
    avvisa(avviso::kLunghezzaZero, campo(),
           "la lunghezza del percorso " + testo_mostrato(campi_.ultimo_testo()) +
               " è letta come 0 m: le celle arrivano solo a 7000 m e ogni record oltre dà "
               "l'errore 15");
  // The length is between 0 and kLunghezzaMassima here, so the sum fits. In steps of 50 m, halves
  // to even, it gives the last cell: 1000 gives 8000 / 50 = 160, and 1075 gives 161.5, so 162. A
  // second length record creates the cells anew.
  const int32_t lunghezza_modello = lunghezza + kOltreLaFine;
  s_.celle.crea(static_cast<int32_t>(arrotonda(lunghezza_modello, 50)));
  if (s_.j != 0) profilo_.crea(lunghezza_modello);
  return true;
}

bool LettoreLinea::ripetizione_segnali() {
  VoceStazione& riga = s_.tabella_stazioni[kRigaRipetizione];
  riga.inizio_area = campi_.intero32("l'inizio della ripetizione segnali");
  // campo() follows the last read, so each place is kept before the next value is read.
  const Luogo luogo_inizio = campo();
  riga.fine_area = campi_.intero32("la fine della ripetizione segnali");
  const Luogo luogo_fine = campo();
  // 4 is looked for first, so "ripetizione segnali 9 codici 4" means 4 codes; 0 marks a keyword
  // with neither digit.
  const int32_t codici = contiene(linea_corrente_, "4") ? 4 : contiene(linea_corrente_, "9") ? 9 : 0;
  if (riga.inizio_area % 50 != 0) {
    ferma(kInizioRipetizioneNonMultiplo, {luogo_inizio, std::to_string(riga.inizio_area)});
    return false;
  }
  if (riga.fine_area % 50 != 0) {
    ferma(kFineRipetizioneNonMultipla, {luogo_fine, std::to_string(riga.fine_area)});
    return false;
  }
  if (codici == 0) {
    ferma(kRipetizioneSenzaCodici, {luogo_record_, testo_mostrato(linea_corrente_)});
    return false;
  }
  // An end of 0 stores 0 codes, though the keyword must still name 4 or 9 to get this far.
  riga.posizione_stazione = riga.fine_area == 0 ? 0 : codici;
  return true;
}

void LettoreLinea::prepara_sezioni() {
  montagne_ = Montagne();
  s_.riga_cartello = kPrimoCartello;
  indice_pendenza_ = 0;
  pendenza_precedente_ = 0;
  // The profile exists only after a length record read with j not 0, so this cannot run before the
  // general section.
  if (profilo_.esiste()) tracciato_.avvia();
}

LettoreLinea::Passo LettoreLinea::record() {
  // cartello() overwrites linea_corrente_ with the signboard's text, so the keyword tests work on
  // a copy.
  const std::string linea = linea_corrente_;
  Passo passo = Passo::kAvanti;
  Tipi tipi;
  // Notes the kind first, then reads its values, but only while the earlier kinds of the same
  // field let the reading go on.
  auto prova = [&](bool parola, const char* tipo, int numeri, const char* testo,
                   Passo (LettoreLinea::*leggi)()) {
    if (!tipi.e(parola, tipo, numeri, testo)) return;
    if (passo == Passo::kAvanti) passo = (this->*leggi)();
  };
  prova(contiene_ci(linea, "pendenza"), "pendenza", 2, nullptr, &LettoreLinea::pendenza);
  // With j at 0 a curve is no match here, and its two numbers stay unread.
  prova(contiene_ci(linea, "curva") && s_.j != 0, "curva", 2, nullptr, &LettoreLinea::curva);
  prova(contiene_ci(linea, "montagna"), "montagna", 3, nullptr, &LettoreLinea::montagna);
  prova(contiene_ci(linea, "indicatori_v"), "indicatori_vmax", 9, nullptr, &LettoreLinea::indicatore);
  prova(contiene_ci(linea, "indicat") && contiene_ci(linea, "cartello"), "cartello_indicatore", 1, "testo",
        &LettoreLinea::cartello);
  if (tipi.nome.empty()) avvisa_se_ignorato(linea, kParoleChiave);
  if (passo == Passo::kAvanti && !tipi.nome.empty())
    avvisa_se_campi_sbagliati(tipi.nome, tipi.numeri, tipi.testo);
  return passo;
}

// A record writes the stretch before it, not its own. With 5 at 100 m and -3 at 200 m, the second
// record fills cells 2 and 3 with 5 + 100 = 105 and keeps -3, which is later stored as 97. Before
// the first record the gradient counts as 0, stored as 100.
LettoreLinea::Passo LettoreLinea::pendenza() {
  const int32_t p = campi_.intero32("la posizione della pendenza");
  const Luogo luogo_p = campo();
  const int32_t g = campi_.intero32("la pendenza");
  if (fuori(p, 100, luogo_p)) return Passo::kFineFile;
  avvisa_se_oltre_il_percorso(p, luogo_p);
  avvisa_se_indietro(&posizione_pendenza_, p, luogo_p, "la pendenza");
  // The sum is made in 64 bits, so a huge gradient cannot overflow, and is then cut to one byte:
  // 156 + 100 = 256 is stored as 0.
  riempi_fino_a(s_, arrotonda(p, 50), &indice_pendenza_, &Cella::pendenza,
                low8(int64_t{pendenza_precedente_} + 100));
  avvisa_se_in_fondo(indice_pendenza_, luogo_p, "la pendenza");
  pendenza_precedente_ = g;
  return Passo::kAvanti;
}

LettoreLinea::Passo LettoreLinea::curva() {
  const std::string parola = linea_corrente_;
  const int32_t inizio = campi_.intero32("l'inizio della curva");
  const Luogo luogo_inizio = campo();
  const int32_t lunghezza = campi_.intero32("la lunghezza della curva");
  // Tested before the class digit, so a curve wrong in both ways gives the position fault.
  if (fuori(inizio, 100, luogo_inizio)) return Passo::kFineFile;
  avvisa_se_oltre_il_percorso(inizio, luogo_inizio);
  const double k = curvatura(parola);
  if (k == 0.0)
    return ferma(kCurvaSenzaClasse, {luogo_record_, testo_mostrato(parola) + " non ha una cifra da 1 a 6"});
  // j alone lets curves be read, but the profile comes from the length record and may still be
  // missing.
  if (!profilo_.esiste()) throw ReadFailure("una curva prima del record della lunghezza del percorso");
  // An overlap with the previous curve gives a warning and no stop; the curve still goes to the
  // track below.
  if (inizio < tracciato_.metro_profilo() - 1)
    avvisa(avviso::kPosizioneIndietro, luogo_inizio,
           "la curva inizia a " + std::to_string(inizio) + " m, prima della fine della curva " +
               "precedente (" + std::to_string(tracciato_.metro_profilo() - 1) + " m)");
  if (int64_t{inizio} + lunghezza >= profilo_.ultimo_metro() - 1)
    avvisa(avviso::kCurvaFineProfilo, luogo_inizio,
           "la curva arriva a " + std::to_string(int64_t{inizio} + lunghezza) + " m: il profilo finisce a " +
               std::to_string(profilo_.ultimo_metro()) + " m");
  if (!tracciato_.curva(inizio, lunghezza, k))
    return ferma(kCurvaSenzaClasse, {luogo_inizio, "il profilo supererebbe il metro 1000000"});
  return Passo::kAvanti;
}

LettoreLinea::Passo LettoreLinea::montagna() {
  RecordMontagna r;
  r.inizio = campi_.intero32("l'inizio della galleria");
  const Luogo luogo_inizio = campo();
  r.fine = campi_.intero32("la fine della galleria");
  r.tipo = campi_.intero32("il tipo della galleria");
  // The start alone is tested here; the end goes on as it was read.
  if (fuori(r.inizio, 100, luogo_inizio)) return Passo::kFineFile;
  avvisa_se_oltre_il_percorso(r.inizio, luogo_inizio);
  memo_montagna(s_, montagne_, r);
  return dopo_marcatura(r.inizio, luogo_inizio);
}

LettoreLinea::Passo LettoreLinea::indicatore() {
  RecordIndicatore r;
  // The nine reads follow the order of the record: position, three speeds and stripes for side s,
  // then the same for side d. Swapping two lines would swap their values.
  r.posizione = campi_.intero32("la posizione dell'indicatore vmax");
  const Luogo luogo_p = campo();
  r.vas = campi_.intero32("la velocità A del lato s");
  r.vbs = campi_.intero32("la velocità B del lato s");
  r.vcs = campi_.intero32("la velocità C del lato s");
  r.strisces = campi_.intero32("le strisce del lato s");
  r.vad = campi_.intero32("la velocità A del lato d");
  r.vbd = campi_.intero32("la velocità B del lato d");
  r.vcd = campi_.intero32("la velocità C del lato d");
  r.strisced = campi_.intero32("le strisce del lato d");
  if (fuori(r.posizione, 100, luogo_p)) return Passo::kFineFile;
  avvisa_se_oltre_il_percorso(r.posizione, luogo_p);
  memo_indicatori_v_max(s_, r);
  return dopo_marcatura(r.posizione, luogo_p);
}

LettoreLinea::Passo LettoreLinea::cartello() {
  const int32_t p = campi_.intero32("la posizione del cartello indicatore");
  const Luogo luogo_p = campo();
  // Read before the position is tested, and it replaces the keyword in linea_corrente_.
  linea_corrente_ = campi_.testo();
  const Luogo luogo_testo = campo();
  if (fuori(p, 100, luogo_p)) return Passo::kFineFile;
  avvisa_se_oltre_il_percorso(p, luogo_p);
  // The cell is that of the position plus 50 m: 100 gives 150 / 50 = 3, and 12075 gives 242.5, so
  // 242. At the upper limit it still exists: 7900 gives 159 when the last cell is 160.
  const int64_t c = arrotonda(int64_t{p} + 50, 50);
  if (!s_.celle.libera(c)) return ferma_occupata(kCartelloOccupato, p, c, luogo_p);
  // Row 0 is never filled: an 81st signboard finds no row.
  if (s_.riga_cartello < 1) throw ReadFailure("più di 80 cartelli indicatori");
  Cella& cell = s_.celle.at(c);
  cell.evento = kCartello;
  // The cell keeps the row number and the row keeps the text, so the row is lowered only after
  // both are written.
  cell.dato1 = low16(s_.riga_cartello);
  s_.tabella_stazioni[s_.riga_cartello].testo = linea_corrente_;
  annota_testo(s_.riga_cartello, luogo_testo, linea_corrente_.size());
  --s_.riga_cartello;
  return Passo::kAvanti;
}

bool LettoreLinea::fine_descrizione() {
  chiudi_e_cancella();
  // The last gradient has no later record to write it, so the tail does.
  riempi_coda(s_, &indice_pendenza_, &Cella::pendenza, low8(int64_t{pendenza_precedente_} + 100));
  avvisa_se_in_fondo(indice_pendenza_, luogo_record_, "la pendenza");
  if (profilo_.esiste()) tracciato_.estendi();
  return true;
}

}  // namespace

bool carica_descrizione_linea(Scenario& s) {
  // The identity names files in UTF-8; the table holds texts in the code page.
  s.tabella_stazioni[kRigaScenario].testo = codepage::FromUtf8(s.nome_scenario);
  s.tabella_stazioni[kRigaRipetizione].testo = codepage::FromUtf8(s.numero_treno);
  const std::string nome = s.nome_linea();
  // The identity rows are filled by now and stand even when the file is missing.
  if (!s.disco->Exists(s.percorso(nome))) {
    s.codice_errore = kLineaMancante;
    s.luogo_errore = errore_in(kLineaMancante, nome, 0, 0, "");
    s.annota_guasto();
    return false;
  }
  return leggi_descrizione_linea(s, nome, leggi_descrizione(s, nome));
}

bool leggi_descrizione_linea(Scenario& s, const std::string& nome, std::string testo) {
  LettoreLinea lettore(s, nome, std::move(testo));
  return leggi_annotando(lettore);
}
