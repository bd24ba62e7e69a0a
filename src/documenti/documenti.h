#ifndef DOCUMENTI_DOCUMENTI_H_
#define DOCUMENTI_DOCUMENTI_H_

// The train sheet and the slow-down order against the train description:
// the driver's two documents are text of their own, written by hand beside
// the description, so check tells where they say something else than what
// the compile read. One header for the three parts: the names, the sheet
// and the order.

#include "compiler/righe_testo.h"
#include "documenti/nomi.h"
#include "documenti/ordine_rallentamenti.h"
#include "documenti/scheda_treno.h"
#include "documenti/treno_descritto.h"

#endif  // DOCUMENTI_DOCUMENTI_H_
