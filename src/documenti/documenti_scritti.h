#ifndef DOCUMENTI_DOCUMENTI_SCRITTI_H_
#define DOCUMENTI_DOCUMENTI_SCRITTI_H_

// The driver's two documents written from the descriptions, in the layouts
// of the built-in scenario, for the author to start from: the train sheet
// (every station in running order with its line kilometre, the speed in
// force and its time) and the slow-down order (every slow-down with the
// stations it lies between, its kilometre post, speed, length and the
// prescriptions A and E). check reads back what is written here without a
// word of disagreement.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/disk.h"

#include "documenti/documenti.h"
#include "model/celle.h"
#include "model/tabella_stazioni.h"

/// What the documents are written from: the compile of the two descriptions.
struct DatiDocumenti {
  std::string numero_treno;
  TabellaStazioni tabella;
  int32_t riga_cartello = kPrimoCartello;  // the next free signboard row
  std::vector<uint8_t> velocita;           // each cell's line speed / 5
  std::vector<RallentamentoDelTreno> rallentamenti;
};

/// Compiles the descriptions |linea| and |treno| (code page bytes, as the
/// run writes them) in memory for |nome_scenario| and |numero_treno|; false
/// with the reason in |problema| when the compile records a fault or ends.
bool dati_dalle_descrizioni(const std::string& nome_scenario, const std::string& numero_treno,
                            const std::string& linea, const std::string& treno, DatiDocumenti* dati,
                            std::string* problema);

/// The train sheet, code page bytes, each line ended by "\n".
std::string scheda_treno_scritta(const DatiDocumenti& dati);

/// The slow-down order, code page bytes, each line ended by "\n".
std::string ordine_scritto(const DatiDocumenti& dati);

/// What `documenti` was asked on its command line.
struct OpzioniDocumenti {
  std::string cartella;
  std::string uscita;       // -o; "" for the scenario folder itself
  std::string nome, treno;  // --scenario, --train
  bool forza = false;       // --forza: replaces documents that are there
};

/// The slow-down order and the train sheet of the scenario folder
/// |o|.cartella, written into |o|.uscita; their paths on standard output,
/// a refusal on standard error. The exit status. The folders are those of
/// |disco|.
int scrivi_documenti(Disk& disco, const OpzioniDocumenti& o);

#endif  // DOCUMENTI_DOCUMENTI_SCRITTI_H_
