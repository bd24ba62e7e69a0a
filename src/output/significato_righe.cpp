/*
 * Turns a row of the station table into a list of named values and tells what the row and its
 * settings stand for. membri_riga is the base: testo_membro prints the values it yields, and
 * ruolo_riga reads them through numeri_a_zero to tell a station from a signboard. The settings
 * come from one constant table that nome_impostazione searches by row and member name, so its
 * member strings must be spelled as membri_riga spells them.
 */
#include "output/significato_righe.h"

#include "platform/codepage.h"
#include "util/json_testo.h"

namespace {

ValoreMembro numero(int64_t n) { return {false, n, ""}; }

}  // namespace

std::string testo_membro(const ValoreMembro& valore) {
  return valore.e_testo ? json_testo_utf8(valore.testo) : std::to_string(valore.numero);
}

// File order is not the order of the numbers in the names: valore_9 follows valore_12, and
// valore_5 comes after prolunga_fine. Code that indexes the result depends on it.
MembriRiga membri_riga(const VoceStazione& v) {
  return {
      {"categoria", numero(v.categoria)}, {"inizio_area", numero(v.inizio_area)},
      {"fine_area", numero(v.fine_area)}, {"posizione_stazione", numero(v.posizione_stazione)},
      {"valore_4", numero(v.valore_4)},   {"testo", {true, 0, codepage::ToUtf8(v.testo)}},
      {"valore_7", numero(v.valore_7)},   {"valore_8", numero(v.valore_8)},
      {"valore_10", numero(v.valore_10)}, {"valore_11", numero(v.valore_11)},
      {"valore_12", numero(v.valore_12)}, {"valore_9", numero(v.valore_9)},
      {"valore_13", numero(v.valore_13)}, {"prolunga_fine", numero(v.prolunga_fine)},
      {"valore_5", numero(v.valore_5)},   {"orario", numero(v.orario)},
  };
}

namespace {

// Goes through membri_riga, so a number added there counts here as well.
bool numeri_a_zero(const VoceStazione& v) {
  for (const MembroRiga& m : membri_riga(v))
    if (!m.valore.e_testo && m.valore.numero != 0) return false;
  return true;
}

}  // namespace

RuoloRiga ruolo_riga(const VoceStazione& v, size_t r) {
  // The index decides before the content: a settings row of nothing but zeros is still
  // kImpostazioni, and row 0 is kVuota even when filled.
  if (r > kPrimoCartello) return RuoloRiga::kImpostazioni;
  if (r == 0) return RuoloRiga::kVuota;
  // Numbers win over text, so a row with both is a station.
  if (!numeri_a_zero(v)) return RuoloRiga::kStazione;
  return v.testo.empty() ? RuoloRiga::kVuota : RuoloRiga::kCartello;
}

const char* nome_ruolo(RuoloRiga ruolo) {
  switch (ruolo) {
    case RuoloRiga::kVuota:
      return "vuota";
    case RuoloRiga::kStazione:
      return "stazione";
    case RuoloRiga::kCartello:
      return "cartello";
    case RuoloRiga::kImpostazioni:
      return "impostazioni";
  }
  return "";
}

const std::vector<Impostazione>& impostazioni() {
  // Built on the first call and kept until the program ends, so references to it stay valid.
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
  // membro is a std::string, so == compares characters, not pointers; the first match wins.
  for (const Impostazione& i : impostazioni())
    if (i.riga == riga && membro == i.membro) return i.nome;
  return nullptr;
}
