#ifndef COMPILER_LETTURA_H_
#define COMPILER_LETTURA_H_

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/lettore_campi.h"
#include "model/scenario.h"
#include "util/failure.h"

/// Lettore is what the two description readers share: the description's
/// name and fields, the stop that deletes it and notes the place of the
/// fault, the position test and the loop over the records.
class Lettore {
 public:
  /// What a record leaves the reading to do next.
  enum class Passo { kAvanti, kFineFile, kFerma };

  /// Notes this description, the line and column of the last field read and
  /// |causa| as the place of a failure of the reading (code 25), which the
  /// general failure path then records.
  void annota_lettura_fallita(const std::string& causa);

  /// The place of a field: its line and column, from 1.
  struct Luogo {
    int riga = 0;
    int colonna = 0;
  };
  /// Why the reading stops: the field at fault and the cause in words
  /// (Italian, UTF-8).
  struct Perche {
    Luogo luogo;
    std::string causa;
  };

 protected:
  /// |nome| is the description's file name in the scenario's folder, |testo|
  /// its whole content.
  Lettore(Scenario& s, std::string nome, std::string testo);

  /// The description is read whole when it is opened, so closing it is
  /// deleting it.
  void chiudi_e_cancella();

  /// The place of the last field read.
  Luogo campo() const { return {campi_.riga(), campi_.colonna()}; }

  /// Ends the reading with |codice|: the description deleted, the fault's
  /// place and cause noted. |posizione| is recorded for the codes that have
  /// one.
  Passo ferma(int32_t codice, Perche perche);
  Passo ferma(int32_t codice, int32_t posizione, Perche perche);
  /// Ends the reading with |codice| at the field at |luogo| because cell |c|
  /// already holds an event: the cause names it, the fault keeps the cell.
  Passo ferma_occupata(int32_t codice, int32_t posizione, int64_t c, Luogo luogo);

  /// After a marking procedure, which records only its code (and its cause):
  /// stops with the record's |posizione|, the field at |luogo|, when it
  /// recorded a fault.
  Passo dopo_marcatura(int32_t posizione, Luogo luogo);

  /// The position test: when |posizione| + |margine| passes 50 x the last
  /// cell index, code 15 with the position (its field at |luogo|), and the
  /// reading goes to its end steps. Without cells there is nothing to test
  /// against: a reading failure.
  bool fuori(int64_t posizione, int64_t margine, Luogo luogo);

  /// A notice for `check`, at |luogo| of this description.
  void avvisa(const char* id, Luogo luogo, std::string testo);
  /// The notices both readers give: a keyword field that matches no record;
  /// a record of |cosa| whose position goes back from the previous one's
  /// (|*precedente|, then updated); a fill of |cosa| that reached the last
  /// three cells (|indice| the next cell it would write), once per kind.
  /// |parole| are the reader's keywords as written, for naming the nearest
  /// one; a field that does not begin its line (a value of a record already
  /// noticed, or of the ignored field before it) gives no notice of its own.
  void avvisa_se_ignorato(const std::string& campo_chiave, const std::vector<const char*>& parole);
  /// The notice of a record whose line holds another number of values than
  /// its kind |tipo| takes: |numeri| numbers, then a text when |testo| names
  /// it ("nome", "testo"). Two whole numbers joined by a comma alone, when
  /// they make the one value too many, are noticed as a decimal comma.
  void avvisa_se_campi_sbagliati(const std::string& tipo, int numeri, const char* testo);
  /// A position beyond the route's end but within the cells; the route
  /// length as read, and where.
  void avvisa_se_oltre_il_percorso(int64_t posizione, Luogo luogo);
  std::string lunghezza_letta() const;
  void avvisa_se_indietro(int32_t* precedente, int32_t posizione, Luogo luogo, const char* cosa);
  void avvisa_se_in_fondo(int32_t indice, Luogo luogo, const char* cosa);

  /// Reads the next keyword field into linea_corrente_, replacing a comment
  /// field (one that holds "-") by the next one at most twice. False when the
  /// end of the file has been reached, so that the field is not interpreted.
  bool leggi_parola_chiave();

  /// Reads records with |record| (a member returning Passo) until the end of
  /// the file or a stop. True at the end of the file.
  template <typename Derivato>
  bool leggi_record(Passo (Derivato::*record)()) {
    for (;;) {
      if (campi_.fine() || !leggi_parola_chiave()) return true;
      const Cella prima = cella1();
      const Passo passo = (static_cast<Derivato*>(this)->*record)();
      annota_se_cella1(prima);
      if (passo == Passo::kFerma) return false;
      if (passo == Passo::kFineFile) return true;
    }
  }

  /// |luogo|, the text field of table row |riga|, as that row's record; the
  /// line itself only for a text too long for its record.
  void annota_testo(int32_t riga, Luogo luogo, size_t lunghezza);

  Scenario& s_;
  const std::string nome_;
  LettoreCampi campi_;
  /// The field last read.
  std::string linea_corrente_;
  /// The place of the keyword field of the record being read, and its line.
  Luogo luogo_record_;
  std::string_view riga_record_;
  /// The kinds of fill already noticed in the last three cells.
  std::set<std::string> in_fondo_;

 private:
  void annota_luogo(Perche perche);
  /// Cell 1 as it stands, and the record just read noted as the one that
  /// holds it when it changed what the compile step tests there.
  Cella cella1() const;
  void annota_se_cella1(const Cella& prima);
};

/// Runs |lettore|.leggi(); a failure of the reading that leaves it first
/// notes its place, then goes on to the general failure path.
template <typename L>
auto leggi_annotando(L& lettore) -> decltype(lettore.leggi()) {
  try {
    return lettore.leggi();
  } catch (const ReadFailure& guasto) {
    lettore.annota_lettura_fallita(guasto.what());
    throw;
  }
}

/// The whole content of the description |nome| in the scenario's folder; a
/// file that cannot be read is a failure of the reading.
std::string leggi_descrizione(Scenario& s, const std::string& nome);

/// Fills |member| of the cells from |*indice| on with |value| up to cell |c|
/// (at least one cell when c > 0), never at or beyond the last cell index.
template <typename Member, typename Value>
void riempi_fino_a(ModelloLinea& s, int64_t c, int32_t* indice, Member Cella::*member, Value value) {
  if (c <= 0) return;
  do {
    if (*indice >= s.celle.ultima()) return;
    s.celle.at(*indice).*member = value;
    ++*indice;
  } while (*indice < c);
}

/// The tail of a fill: from |*indice| on up to the last cell index but two,
/// at least one cell.
template <typename Member, typename Value>
void riempi_coda(ModelloLinea& s, int32_t* indice, Member Cella::*member, Value value) {
  do {
    s.celle.at(*indice).*member = value;
    ++*indice;
  } while (*indice < s.celle.ultima() - 2);
}

#endif  // COMPILER_LETTURA_H_
