#ifndef COMPILER_LETTURA_H_
#define COMPILER_LETTURA_H_

#include <cstdint>
#include <string>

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

  /// Notes this description and the line of the last field read as the
  /// place of a failure of the reading (code 25), which the general failure
  /// path then records.
  void annota_lettura_fallita();

 protected:
  /// |nome| is the description's file name in the scenario's folder, |testo|
  /// its whole content.
  Lettore(Scenario& s, std::string nome, std::string testo);

  /// The description is read whole when it is opened, so closing it is
  /// deleting it.
  void chiudi_e_cancella();

  /// Ends the reading with |codice|: the description deleted, the place of
  /// the record noted. |posizione| is recorded for the codes that have one.
  Passo ferma(int32_t codice);
  Passo ferma(int32_t codice, int32_t posizione);

  /// After a marking procedure, which records only its code: stops with the
  /// record's |posizione| when it recorded a fault.
  Passo dopo_marcatura(int32_t posizione);

  /// The position test: when |posizione| + |margine| passes 50 x the last
  /// cell index, code 15 with the position, and the reading goes to its end
  /// steps. Without cells there is nothing to test against: a reading failure.
  bool fuori(int64_t posizione, int64_t margine);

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
      const Passo passo = (static_cast<Derivato*>(this)->*record)();
      if (passo == Passo::kFerma) return false;
      if (passo == Passo::kFineFile) return true;
    }
  }

  Scenario& s_;
  const std::string nome_;
  LettoreCampi campi_;
  /// The field last read.
  std::string linea_corrente_;
  /// The line (from 1) of the keyword field of the record being read.
  int riga_record_ = 0;

 private:
  void annota_luogo();
};

/// Runs |lettore|.leggi(); a failure of the reading that leaves it first
/// notes its place, then goes on to the general failure path.
template <typename L>
auto leggi_annotando(L& lettore) -> decltype(lettore.leggi()) {
  try {
    return lettore.leggi();
  } catch (const ReadFailure&) {
    lettore.annota_lettura_fallita();
    throw;
  }
}

/// The whole content of the description |nome| in the scenario's folder; a
/// file that cannot be read is a failure of the reading.
std::string leggi_descrizione(Scenario& s, const std::string& nome);

/// Fills |member| of the cells from |*indice| on with |value| up to cell |c|
/// (at least one cell when c > 0), never at or beyond the last cell index.
template <typename Member, typename Value>
void riempi_fino_a(Scenario& s, int64_t c, int32_t* indice, Member Cella::*member, Value value) {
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
void riempi_coda(Scenario& s, int32_t* indice, Member Cella::*member, Value value) {
  do {
    s.celle.at(*indice).*member = value;
    ++*indice;
  } while (*indice < s.celle.ultima() - 2);
}

#endif  // COMPILER_LETTURA_H_
