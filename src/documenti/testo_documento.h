#ifndef DOCUMENTI_TESTO_DOCUMENTO_H_
#define DOCUMENTI_TESTO_DOCUMENTO_H_

// The text of a driver's document as the readers of the train sheet and of
// the slow-down order share it: pieces of a line with their columns, the
// table lines made of cells between "|", where a document leaves its layout,
// and the warnings of one document.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/diagnostica.h"

namespace documento {

bool blank(char c);
bool cifra(char c);
std::string_view senza_blank(std::string_view t);

/// A piece of a document line: its text and the column (from 1) where it
/// starts.
struct Pezzo {
  std::string_view testo;
  int colonna = 0;
};

/// The blank-separated words of |pezzo|, with their columns.
std::vector<Pezzo> parole(const Pezzo& pezzo);

/// |pezzo| without the blanks around it, its column moved to the first
/// character left.
Pezzo spogliato(const Pezzo& pezzo);

/// The cells of |riga| when it is a table line: blanks, "|", then cells each
/// closed by "|", and nothing but blanks after the last; none otherwise.
std::vector<Pezzo> caselle(std::string_view riga);

/// A rule line of a table: every cell made of "_" only.
bool riga_di_regola(const std::vector<Pezzo>& celle);

bool inizia_con(std::string_view t, std::string_view inizio);
bool finisce_con(std::string_view t, std::string_view fine);

/// Where a document leaves its layout, if it does.
struct Forma {
  bool valida = true;
  int riga = 1;
  int colonna = 1;
  std::string causa;  // in Italian
};

/// The one warning of a document without its layout: |documento| ("una
/// scheda treno") is not compared.
std::string forma_mancante(const char* documento, const Forma& forma);

/// The warning's text for a name that is no station of the description.
std::string non_stazione(std::string_view nome);

/// Collects the warnings (documento_discorde) of one document, each with
/// its line's text.
class Raccolta {
 public:
  Raccolta(const std::vector<std::string>& righe, const std::string& file) : righe_(righe), file_(file) {}

  void aggiungi(int riga, int colonna, std::string messaggio);

  std::vector<Diagnostica> prendi() { return std::move(problemi_); }

 private:
  const std::vector<std::string>& righe_;
  const std::string& file_;
  std::vector<Diagnostica> problemi_;
};

}  // namespace documento

#endif  // DOCUMENTI_TESTO_DOCUMENTO_H_
