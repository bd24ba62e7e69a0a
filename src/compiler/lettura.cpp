/*
 * Supports reading a description field by field: it finds the keyword that opens each record and
 * turns trouble into either an error that stops the reading or a notice that lets it go on. Errors
 * go into the shared Scenario as a code, a position and a place with its source line; callers
 * learn of them through Passo or a bool. Notices go to s_.avvisi, and a null pointer there turns
 * them off. leggi_parola_chiave sets luogo_record_ and riga_record_, which the checks on ignored
 * records, field counts and cell 1 use, so it must run before them.
 */
#include "compiler/lettura.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

#include "model/codici_errore.h"
#include "platform/codepage.h"

// campi_ is given nome_, because nome has already been moved from; nome_ must therefore be
// declared before campi_ in the class.
Lettore::Lettore(Scenario& s, std::string nome, std::string testo)
    : s_(s), nome_(std::move(nome)), campi_(std::move(testo), s.avvisi, nome_) {}

// Reads s_.codice_errore, so the code must be set before the call. The source line comes from the
// text held by campi_, which still works after the file has been removed from disk.
void Lettore::annota_luogo(Perche perche) {
  // A marking procedure records its code with the cause it found (and the
  // cell it found taken); the place is the reader's.
  int64_t cella_occupata = -1;
  // An empty file name marks a place still to be completed, and the equal code shows that it
  // belongs to this error. A cause given by the caller wins over the recorded one.
  if (perche.causa.empty() && s_.luogo_errore.codice == s_.codice_errore && s_.luogo_errore.file.empty()) {
    perche.causa = s_.luogo_errore.causa;
    cella_occupata = s_.luogo_errore.cella_occupata;
  }
  s_.luogo_errore = errore_in(s_.codice_errore, nome_, perche.luogo.riga, perche.luogo.colonna,
                              std::move(perche.causa), std::string(campi_.riga_sorgente(perche.luogo.riga)));
  // errore_in has just replaced the whole record, so the cell saved above has to be put back.
  s_.luogo_errore.cella_occupata = cella_occupata;
  s_.annota_guasto();
}

// Points at the field being read, not at the start of the record. It only fills luogo_errore:
// s_.codice_errore and the file on disk stay as they are.
void Lettore::annota_lettura_fallita(const std::string& causa) {
  s_.luogo_errore = errore_in(kLetturaFallita, nome_, campi_.riga(), campi_.colonna(), causa,
                              std::string(campi_.riga_sorgente(campi_.riga())));
}

void Lettore::avvisa(const char* id, Luogo luogo, std::string testo) {
  if (s_.avvisi == nullptr) return;
  Diagnostica a;
  a.id = id;
  a.file = nome_;
  a.riga = luogo.riga;
  a.colonna = luogo.colonna;
  a.causa = std::move(testo);
  aggiungi_avviso(s_.avvisi, std::move(a));
}

void Lettore::chiudi_e_cancella() { s_.disco->Remove(s_.percorso(nome_)); }

// The code is stored before annota_luogo, which copies it into the place and compares it with what
// a marking left there.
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

// The empty cause is deliberate: it lets annota_luogo take over the cause and the cell recorded
// for this same code.
Lettore::Passo Lettore::ferma_occupata(int32_t codice, int32_t posizione, int64_t c, Luogo luogo) {
  s_.registra_occupata(codice, c);
  return ferma(codice, posizione, {luogo, ""});
}

// Called after a marking that reports through s_.codice_errore: zero or less means go on.
// Otherwise it takes the same steps as ferma, but keeps the code already set.
Lettore::Passo Lettore::dopo_marcatura(int32_t posizione, Luogo luogo) {
  if (s_.codice_errore <= 0) return Passo::kAvanti;
  chiudi_e_cancella();
  s_.posizione_errore = posizione;
  annota_luogo({luogo, ""});
  return Passo::kFerma;
}

// True when posizione plus margine passes the end of the cells. With 200 as the last cell the
// limit is 10000 m: 9000 with a margin of 1000 still fits, 9001 does not. On true the error is
// recorded but the file is not removed, and stopping is left to the caller.
bool Lettore::fuori(int64_t posizione, int64_t margine, Luogo luogo) {
  if (s_.celle.vuote())
    throw ReadFailure("nessun record della lunghezza del percorso prima di questo record");
  // Widened to 64 bits before the product, so a large cell number cannot overflow.
  const int64_t limite = 50 * int64_t{s_.celle.ultima()};
  if (limite >= posizione + margine) return false;
  s_.codice_errore = kOltreLeCelle;
  s_.posizione_errore = static_cast<int32_t>(posizione);
  annota_luogo({luogo, std::to_string(posizione) + " m + " + std::to_string(margine) + " m supera " +
                           std::to_string(limite) + " m (50 m per l'ultima cella, " +
                           std::to_string(s_.celle.ultima()) + "); " + lunghezza_letta() +
                           ", e le celle arrivano 7000 m oltre"});
  return true;
}

// Names the line the length was read from only when that line is known; row 0 means it is not.
std::string Lettore::lunghezza_letta() const {
  const LuogoRecord& dove = s_.luogo_lunghezza;
  return "la lunghezza del percorso è " + std::to_string(s_.tabella_stazioni[kRigaTreno].fine_area) + " m" +
         (dove.riga > 0 ? ", letta alla riga " + std::to_string(dove.riga) + " della descrizione della linea"
                        : std::string());
}

// The cells go on beyond the end of the route, so a position past it can still pass fuori; this
// gives a notice and does not stop the reading.
void Lettore::avvisa_se_oltre_il_percorso(int64_t posizione, Luogo luogo) {
  if (s_.avvisi == nullptr || posizione <= s_.tabella_stazioni[kRigaTreno].fine_area) return;
  avvisa(avviso::kOltreIlPercorso, luogo,
         std::to_string(posizione) + " m è oltre la fine del percorso: " + lunghezza_letta() +
             "; solo le celle arrivano fin qui");
}

// The default Cella stands in when cell 1 does not exist, so the comparison in annota_se_cella1
// works before there are any cells.
Cella Lettore::cella1() const { return s_.celle.contiene(1) ? s_.celle.at(1) : Cella(); }

// |prima| is cell 1 as cella1() gave it before the record was handled. If several records change
// the cell, the last one remains as its place.
void Lettore::annota_se_cella1(const Cella& prima) {
  const Cella ora = cella1();
  if (ora.evento == prima.evento && ora.dato1 == prima.dato1 && ora.dato2 == prima.dato2) return;
  s_.luogo_cella1 = {nome_, luogo_record_.riga, luogo_record_.colonna, std::string(riga_record_)};
}

// The source line is kept only for a text longer than kTestoMassimo; otherwise the place has an
// empty line. Rows outside the table are ignored.
void Lettore::annota_testo(int32_t riga, Luogo luogo, size_t lunghezza) {
  if (riga < 0 || riga >= kRigheTabella) return;
  s_.luogo_righe[riga] = {
      nome_, luogo.riga, luogo.colonna,
      lunghezza > kTestoMassimo ? std::string(campi_.riga_sorgente(luogo.riga)) : std::string()};
}

// Skips at most two fields holding "-" as comments; a third in a row is returned as the keyword,
// so callers must expect one. The end is tested after each read, and a false return leaves
// luogo_record_ and riga_record_ at the previous record.
bool Lettore::leggi_parola_chiave() {
  linea_corrente_ = campi_.testo();
  if (campi_.fine()) return false;
  for (int volta = 0; volta < 2 && contiene(linea_corrente_, "-"); ++volta) {
    linea_corrente_ = campi_.testo();
    if (campi_.fine()) return false;
  }
  luogo_record_ = campo();
  riga_record_ = campi_.riga_del_campo();
  return true;
}

namespace {

/// The edits that turn |a| into |b|, letter case ignored.
size_t distanza(const std::string& a, const std::string& b) {
  const std::string x = codepage::Lower(a), y = codepage::Lower(b);
  // A single row of the edit table is enough: before step i, riga[j] is the cost of turning the
  // first i - 1 letters of x into the first j of y.
  std::vector<size_t> riga(y.size() + 1);
  for (size_t j = 0; j <= y.size(); ++j) riga[j] = j;
  for (size_t i = 1; i <= x.size(); ++i) {
    size_t diagonale = riga[0];
    riga[0] = i;
    for (size_t j = 1; j <= y.size(); ++j) {
      // Saved before being overwritten, since it is the diagonal value for the next j.
      const size_t sopra = riga[j];
      riga[j] = std::min({riga[j] + 1, riga[j - 1] + 1, diagonale + (x[i - 1] != y[j - 1])});
      diagonale = sopra;
    }
  }
  return riga[y.size()];
}

/// The keyword nearest to |campo|, "" when none is near enough to be meant.
std::string parola_vicina(const std::string& campo, const std::vector<const char*>& parole) {
  std::string migliore;
  size_t minima = SIZE_MAX;
  for (const char* parola : parole) {
    const size_t d = distanza(campo, parola);
    // The strict comparison keeps the first keyword of the list on a tie.
    if (d < minima) {
      minima = d;
      migliore = parola;
    }
  }
  // Two edits are accepted at any length, more only for long keywords: one of 12 letters allows 4
  // edits (3 * 4 <= 12) but not 5.
  return minima <= 2 || 3 * minima <= migliore.size() ? migliore : std::string();
}

bool solo_blank(std::string_view testo) { return testo.find_first_not_of(" \t") == std::string_view::npos; }

// Digits with an optional leading minus: "-12" passes, while "+5", "1.5", "-" and the empty text
// do not.
bool intero_semplice(const ValoreDellaRiga& v) {
  if (v.testo.empty()) return false;
  for (size_t i = 0; i < v.testo.size(); ++i)
    if (!(v.testo[i] >= '0' && v.testo[i] <= '9') && !(i == 0 && v.testo[i] == '-')) return false;
  return v.testo != "-";
}

std::string quanti(size_t n, const char* uno, const char* molti) {
  return std::to_string(n) + " " + (n == 1 ? uno : molti);
}

/// The first of two whole numbers of |v| joined by a comma alone, not in a
/// chain of them ("3,1,0" separates three values); npos for none.
size_t coppia_decimale(const std::vector<ValoreDellaRiga>& v) {
  auto unite = [&v](size_t k) {
    return k + 1 < v.size() && v[k].virgola_subito_dopo && v[k + 1].subito_dopo_virgola;
  };
  for (size_t k = 0; k + 1 < v.size(); ++k) {
    // In "3,1,0" the first pair is followed by another and the second is preceded by one, so
    // neither counts. In "7 3,5" the pair at index 1 stands alone and is returned. A minus on the
    // second number also rules a pair out, as "3,-5" cannot be a decimal.
    const bool catena = (k > 0 && unite(k - 1)) || unite(k + 1);
    if (unite(k) && !catena && intero_semplice(v[k]) && intero_semplice(v[k + 1]) && v[k + 1].testo[0] != '-')
      return k;
  }
  return std::string::npos;
}

/// A notice: its column and its text.
struct Notizia {
  int colonna;
  std::string testo;
};

/// What a record of |tipo| whose line holds the values |v| says, when its
/// kind takes |numeri| numbers and then, when |testo| names it, a text: the
/// caret under the first value that does not fit, or at |fine_riga| when
/// the values missing come from the next line.
Notizia notizia_del_conto(const std::vector<ValoreDellaRiga>& v, const std::string& tipo, int numeri,
                          const char* testo, int fine_riga) {
  const size_t attesi = static_cast<size_t>(numeri);
  const std::string servono = numeri == 1 ? "ne serve 1" : "ne servono " + std::to_string(numeri);
  if (testo == nullptr) {
    const bool pochi = v.size() < attesi;
    return {pochi ? fine_riga : v[attesi].colonna,
            tipo + ": " + quanti(v.size(), "numero", "numeri") + ", " + servono +
                (pochi ? ": i mancanti vengono letti dalla riga seguente"
                       : ": il primo in più viene letto come parola chiave")};
  }
  // The last value is taken to be the text, so only those before it count as numbers.
  const size_t prima_del_testo = v.empty() ? 0 : v.size() - 1;
  const std::string conta =
      tipo + ": " + quanti(prima_del_testo, "numero", "numeri") + " prima del " + testo + ", " + servono;
  if (prima_del_testo < attesi)
    return {v.empty() ? fine_riga : v.back().colonna, conta + ": il " + testo + " viene letto come numero"};
  bool numeri_prima = true;
  for (size_t k = 0; k < attesi; ++k) numeri_prima = numeri_prima && v[k].numero;
  // With two numbers expected, the values 10, 20, Roma, Nord have numbers where they belong and
  // then a text split by its comma, so the caret goes under Nord. With 10, 20, 30, Roma the third
  // value is a number, and the last return reports one too many.
  if (numeri_prima && !v[attesi].numero)
    return {v[attesi + 1].colonna, tipo + ": il " + testo + " " + testo_mostrato(v[attesi].testo) +
                                       " è seguito da una virgola e " + testo_mostrato(v[attesi + 1].testo) +
                                       " resta fuori; un " + testo + " con una virgola va tra virgolette"};
  return {v[attesi].colonna, conta + ": il primo in più viene letto come " + testo};
}

}  // namespace

void Lettore::avvisa_se_ignorato(const std::string& campo_chiave, const std::vector<const char*>& parole) {
  if (s_.avvisi == nullptr) return;
  // Empty fields, headers and comments are no records by design.
  const bool intestazione = contiene(campo_chiave, "[") && contiene(campo_chiave, "]");
  if (campo_chiave.empty() || intestazione || contiene(campo_chiave, "-")) return;
  // Columns start at 1, so column 5 has four characters before it. Only a field that opens its
  // line is reported; one left over behind other values is not. The std::min keeps substr within
  // the line.
  const size_t prima = static_cast<size_t>(std::max(luogo_record_.colonna - 1, 0));
  if (!solo_blank(riga_record_.substr(0, std::min(prima, riga_record_.size())))) return;
  const std::string vicina = parola_vicina(campo_chiave, parole);
  avvisa(avviso::kRecordIgnorato, luogo_record_,
         testo_mostrato(campo_chiave) + " non è la parola chiave di nessun record: saltato" +
             (conta_valori_della_riga(riga_record_, luogo_record_.colonna, false) == 0
                  ? ""
                  : " con i valori della sua riga") +
             (vicina.empty() ? "" : "; forse \"" + vicina + "\"?"));
}

void Lettore::avvisa_se_campi_sbagliati(const std::string& tipo, int numeri, const char* testo) {
  if (s_.avvisi == nullptr) return;
  const size_t attesi = static_cast<size_t>(numeri) + (testo != nullptr ? 1 : 0);
  // The usual record: as many values as it takes, nothing to copy.
  if (conta_valori_della_riga(riga_record_, luogo_record_.colonna, testo != nullptr) == attesi) return;
  std::vector<ValoreDellaRiga> v = valori_della_riga(riga_record_, luogo_record_.colonna, testo != nullptr);
  // Fields after the values that hold "-" are read as comments ("-3" too).
  while (v.size() > attesi && contiene(v.back().testo, "-")) v.pop_back();
  if (v.size() == attesi) return;
  const int riga = luogo_record_.riga;
  // One value too many is what a decimal comma causes: where two numbers are due, "12,5 7" gives
  // three. The notice then points at the comma, one column before the second half, and suggests
  // 12.5.
  const size_t k = v.size() == attesi + 1 ? coppia_decimale(v) : std::string::npos;
  if (k != std::string::npos) {
    const std::string& intero = v[k].testo;
    const std::string& dopo = v[k + 1].testo;
    avvisa(avviso::kVirgolaDecimale, {riga, v[k + 1].colonna - 1},
           tipo + ": \"" + intero + "," + dopo + "\" sono due numeri, " + intero + " e " + dopo +
               "; per il numero decimale " + intero + "." + dopo +
               " serve il punto (i campi si separano con la virgola)");
    return;
  }
  const Notizia n = notizia_del_conto(v, tipo, numeri, testo, static_cast<int>(riga_record_.size()) + 1);
  avvisa(avviso::kNumeroCampi, {riga, n.colonna}, n.testo);
}

// INT32_MIN in *precedente means there is no earlier position, and equal positions are accepted.
// The value is updated even after a notice, so 500, 300, 400 gives one notice, at 300.
void Lettore::avvisa_se_indietro(int32_t* precedente, int32_t posizione, Luogo luogo, const char* cosa) {
  if (*precedente != INT32_MIN && posizione < *precedente)
    avvisa(avviso::kPosizioneIndietro, luogo,
           std::string(cosa) + " a " + std::to_string(posizione) + " m viene dopo quella a " +
               std::to_string(*precedente) + " m");
  *precedente = posizione;
}

void Lettore::avvisa_se_in_fondo(int32_t indice, Luogo luogo, const char* cosa) {
  // The insertion comes last in the condition, so an indice below the threshold does not use up
  // the single notice given for each |cosa|.
  if (s_.avvisi == nullptr || indice < s_.celle.ultima() - 1 || !in_fondo_.insert(cosa).second) return;
  avvisa(avviso::kRiempimentoFineCelle, luogo,
         std::string(cosa) + " è scritta fino alla cella " + std::to_string(indice - 1) +
             ", oltre la terzultima (" + std::to_string(s_.celle.ultima() - 2) + ")");
}

// A file error becomes a ReadFailure with the same message, the type fuori also throws, so callers
// can handle both in one place.
std::string leggi_descrizione(Scenario& s, const std::string& nome) {
  try {
    return s.disco->Read(s.percorso(nome));
  } catch (const FileError& e) {
    throw ReadFailure(e.what());
  }
}
