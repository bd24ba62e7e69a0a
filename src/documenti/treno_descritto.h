#ifndef DOCUMENTI_TRENO_DESCRITTO_H_
#define DOCUMENTI_TRENO_DESCRITTO_H_

// What the driver's documents are compared with: the stations of the train
// description as the compile put them into the table, and its slow-down
// records as the train reader read them.

#include <cstdint>
#include <string>
#include <vector>

#include "model/rallentamento.h"
#include "model/tabella_stazioni.h"

/// A station of the train description as the compile put it into the table.
struct StazioneDelTreno {
  std::string nome;       // code page bytes
  int32_t posizione = 0;  // metres
  int32_t orario = 0;     // seconds of the day; 0 for none
};

/// A slow-down record of the train description, as the train reader reads
/// it (Scenario::rallentamenti_letti).
using RallentamentoDelTreno = RecordRallentamento;

/// What the documents are compared with.
struct TrenoDescritto {
  std::vector<StazioneDelTreno> stazioni;            // in table order
  std::vector<RallentamentoDelTreno> rallentamenti;  // in the order read
};

/// The stations of a compiled table: rows 1 up to |riga_cartello| (the next
/// free signboard row), up to the first empty one.
std::vector<StazioneDelTreno> stazioni_della_tabella(const TabellaStazioni& tabella, int32_t riga_cartello);

#endif  // DOCUMENTI_TRENO_DESCRITTO_H_
