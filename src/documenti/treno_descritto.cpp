/*
 * Copies the station rows of a compiled table into the plain list that documents are compared
 * with.
 */
#include "documenti/treno_descritto.h"

std::vector<StazioneDelTreno> stazioni_della_tabella(const TabellaStazioni& tabella, int32_t riga_cartello) {
  std::vector<StazioneDelTreno> out;
  for (int32_t r = kPrimaStazione; r < riga_cartello && r < kPrimoCartello; ++r) {
    const VoceStazione& v = tabella[static_cast<size_t>(r)];
    // A row with even one of these fields set still counts as a station.
    if (v.testo.empty() && v.categoria == 0 && v.posizione_stazione == 0 && v.orario == 0 &&
        v.inizio_area == 0 && v.fine_area == 0)
      break;
    out.push_back({v.testo, v.posizione_stazione, v.orario});
  }
  return out;
}
