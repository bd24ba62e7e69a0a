#ifndef LSP_SERVER_H_
#define LSP_SERVER_H_

// The language server of the descriptions: it keeps the editor's open texts,
// checks a folder with check's own compile whenever one of its texts changes
// and answers the editor's questions on a field, a record or a station.

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "lsp/campi.h"
#include "lsp/cartelle.h"
#include "lsp/chilometri.h"
#include "lsp/testo.h"

using Istante = std::chrono::steady_clock::time_point;

struct OpzioniServer {
  /// How long a folder waits after a change before it is checked, so that
  /// the texts of a burst of keystrokes are checked once, the last.
  std::chrono::milliseconds attesa{5};
};

/// A text the editor holds open.
struct DocumentoAperto {
  std::string uri;
  std::string percorso;
  FileServito file;
  std::string testo;  // UTF-8
  int64_t versione = 0;
};

/// Where a request's cursor stands in an open description.
struct Cursore {
  const DocumentoAperto* doc;
  Descrizione descrizione;
  Posizione posizione;    // as the editor counts it
  std::string_view riga;  // the cursor's line, in |doc|'s text
  int32_t colonna;        // its byte in |riga|
};

/// The diagnostics of one folder's check, ready to send while the folder
/// has not changed since.
struct ControlloFatto {
  std::string cartella;
  uint64_t generazione = 0;
  std::vector<std::string> notifiche;  // JSON bodies
};

class Server {
 public:
  explicit Server(OpzioniServer opzioni = {}) : opzioni_(opzioni) {}

  /// Handles the message |corpo|; the JSON bodies to send go to |uscita|.
  void ricevi(std::string_view corpo, std::vector<std::string>* uscita, Istante adesso);
  /// A message whose header could not be read.
  void intestazione_guasta(std::vector<std::string>* uscita);

  /// When the next folder is due to be checked; none when none waits.
  std::optional<Istante> prossimo_controllo() const;
  /// Checks every folder due at |adesso|.
  std::vector<ControlloFatto> controlla_scaduti(Istante adesso);
  /// True while nothing changed in the folder since |c| was made.
  bool attuale(const ControlloFatto& c) const;

  /// True after "exit"; the process's exit status then.
  bool finito() const { return finito_; }
  int stato_uscita() const { return spento_ ? 0 : 1; }

  /// For the benchmark and the tests: the check of one folder now.
  ControlloFatto controlla_cartella(const std::string& cartella);

 private:
  nlohmann::json rispondi(const std::string& metodo, const nlohmann::json& parametri);
  void notifica(const std::string& metodo, const nlohmann::json& parametri, Istante adesso);
  void cambiato(const std::string& cartella, Istante quando);

  nlohmann::json inizializza(const nlohmann::json& parametri);
  nlohmann::json hover(const nlohmann::json& parametri);
  nlohmann::json completamento(const nlohmann::json& parametri);
  nlohmann::json firma(const nlohmann::json& parametri);
  nlohmann::json simboli_documento(const nlohmann::json& parametri);
  nlohmann::json simboli_spazio(const nlohmann::json& parametri);
  nlohmann::json definizione(const nlohmann::json& parametri);
  nlohmann::json azioni(const nlohmann::json& parametri);

  const DocumentoAperto* documento(const nlohmann::json& parametri) const;
  /// The open description under the request's cursor: its document, its
  /// kind, the line and the byte column; none when the file is not open or
  /// is no description.
  std::optional<Cursore> cursore(const nlohmann::json& parametri) const;
  /// The text of |percorso|: the editor's when open, else the disk's (a
  /// run folder's code page made UTF-8); false when there is none.
  bool testo_di(const std::string& percorso, std::string* testo) const;
  /// The path of |ruolo|'s file in |accanto|'s folder.
  std::string percorso_accanto(const FileServito& accanto, Ruolo ruolo) const;
  /// The kilometre rules of the line of |accanto|'s folder, kept while its
  /// general section stays the same.
  const std::vector<TrattoChilometrico>& tratti(const FileServito& accanto);
  nlohmann::json intervallo(std::string_view riga, int32_t riga_numero, int32_t da, int32_t a) const;

  OpzioniServer opzioni_;
  Codifica codifica_ = Codifica::kUtf16;
  bool inizializzato_ = false;
  bool spento_ = false;
  bool finito_ = false;
  std::map<std::string, DocumentoAperto> aperti_;  // by URI
  std::map<std::string, std::string> uri_per_percorso_;
  std::map<std::string, Istante> da_controllare_;            // folder -> when due
  std::map<std::string, uint64_t> generazioni_;              // folder -> changes so far
  std::map<std::string, std::set<std::string>> pubblicati_;  // folder -> URIs with diagnostics
  struct Chilometri {
    bool letti = false;
    std::string generale;
    std::vector<TrattoChilometrico> tratti;
  };
  std::map<std::string, Chilometri> chilometri_;  // folder -> its line's kilometre rules
};

#endif  // LSP_SERVER_H_
