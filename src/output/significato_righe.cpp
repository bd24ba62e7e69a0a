#include "output/significato_righe.h"

#include "util/formato.h"

MembriRiga membri_riga(const VoceStazione& v) {
  return {
      {"categoria", std::to_string(v.categoria)},
      {"inizio_area", std::to_string(v.inizio_area)},
      {"fine_area", std::to_string(v.fine_area)},
      {"posizione_stazione", std::to_string(v.posizione_stazione)},
      {"valore_4", std::to_string(v.valore_4)},
      {"testo", json_testo(v.testo)},
      {"valore_7", std::to_string(v.valore_7)},
      {"valore_8", std::to_string(v.valore_8)},
      {"valore_10", std::to_string(v.valore_10)},
      {"valore_11", std::to_string(v.valore_11)},
      {"valore_12", std::to_string(v.valore_12)},
      {"valore_9", std::to_string(v.valore_9)},
      {"valore_13", std::to_string(v.valore_13)},
      {"prolunga_fine", std::to_string(v.prolunga_fine)},
      {"valore_5", std::to_string(v.valore_5)},
      {"orario", std::to_string(v.orario)},
  };
}

namespace {

bool numeri_a_zero(const VoceStazione& v) {
  VoceStazione vuota;
  vuota.testo = v.testo;
  return membri_riga(v) == membri_riga(vuota);
}

}  // namespace

RuoloRiga ruolo_riga(const VoceStazione& v, size_t r) {
  if (r > kPrimoCartello) return RuoloRiga::kImpostazioni;
  if (r == 0) return RuoloRiga::kVuota;
  if (!numeri_a_zero(v)) return RuoloRiga::kStazione;
  return v.testo.empty() ? RuoloRiga::kVuota : RuoloRiga::kCartello;
}

const char* nome_ruolo(RuoloRiga ruolo) {
  switch (ruolo) {
    case RuoloRiga::kVuota: return "vuota";
    case RuoloRiga::kStazione: return "stazione";
    case RuoloRiga::kCartello: return "cartello";
    case RuoloRiga::kImpostazioni: return "impostazioni";
  }
  return "";
}

const std::vector<Impostazione>& impostazioni() {
  static const std::vector<Impostazione> tabella = {
      {81, "inizio_area", "inizio della progressiva con l'inizio maggiore"},
      {81, "fine_area", "fine della progressiva con l'inizio maggiore"},
      {81, "posizione_stazione", "bandiera della progressiva con l'inizio maggiore"},
      {82, "inizio_area", "inizio della progressiva con l'inizio di mezzo"},
      {82, "fine_area", "fine della progressiva con l'inizio di mezzo"},
      {82, "posizione_stazione", "bandiera della progressiva con l'inizio di mezzo"},
      {83, "inizio_area", "inizio della progressiva con l'inizio minore"},
      {83, "fine_area", "fine della progressiva con l'inizio minore"},
      {83, "posizione_stazione", "bandiera della progressiva con l'inizio minore"},
      {84, "inizio_area", "percentuale massa frenata"},
      {84, "fine_area", "lunghezza percorso"},
      {84, "posizione_stazione", "numero vetture"},
      {85, "inizio_area", "sfondo uno"},
      {85, "fine_area", "sfondo tre"},
      {85, "posizione_stazione", "sfondo due"},
      {85, "testo", "nome_scenario"},
      {85, "valore_7", "timbro"},
      {85, "orario", "codice_gara_st"},
      {86, "inizio_area", "inizio ripetizione segnali"},
      {86, "fine_area", "fine ripetizione segnali"},
      {86, "posizione_stazione", "numero codici"},
      {86, "testo", "numero_treno"},
      {86, "valore_7", "sabbia"},
      {86, "valore_10", "orologio, ore"},
      {86, "valore_11", "orologio, minuti"},
      {86, "valore_12", "orologio, secondi"},
  };
  return tabella;
}

const char* nome_impostazione(int riga, const std::string& membro) {
  for (const Impostazione& i : impostazioni())
    if (i.riga == riga && membro == i.membro) return i.nome;
  return nullptr;
}
