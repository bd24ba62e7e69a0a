/*
 * Compares two compiled results, A and B, and reports the differences as text or JSON together
 * with an exit status. confronto_riportato drives the run: esegui_confronto checks the two paths
 * and reads each side into a Lato, then confronta passes the parts to confronta_celle,
 * confronta_stazioni and confronta_geometria. Their results gather in one Confronto, which
 * testo_confronto and json_confronto render without going back to the files. Input that cannot be
 * compared travels as an Inutilizzabile and becomes a status and a message in confronto_riportato.
 * Cell indices start at 0 and each cell stands for 50 m of route.
 */
#include "confronto/diff.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <tuple>

#include "cartella/cartella_scenario.h"
#include "comandi/esiti.h"
#include "ispezione/dump.h"
#include "model/nomi_file.h"
#include "output/coerenza_file.h"
#include "output/set_compilato.h"
#include "output/significato_celle.h"
#include "output/significato_righe.h"
#include "platform/disk.h"
#include "platform/percorsi.h"
#include "sources/sorgenti.h"
#include "util/formato.h"
#include "util/json.h"

namespace {

// ---------------------------------------------------------------- cells

/// A field of a cell that is compared cell by cell: the event's data and the
/// approach mark, in file order.
struct CampoPuntuale {
  const char* nome;
  // Held as int so that the fields compare, print with %d and go to JSON in one way.
  int valore;
};

// The list has the same names in the same order for any cell, so callers may walk two lists with
// one index and take the name from either.
std::vector<CampoPuntuale> campi_puntuali(const Cella& c) {
  return {{"dato1", c.dato1}, {"dato2", c.dato2}, {"dato3", c.dato3},
          {"dato4", c.dato4}, {"dato5", c.dato5}, {"dato6", c.dato6}};
}

// The values along the route are left out on purpose of this test: a cell that differs only in
// velocita is not listed as a changed cell but shows up in a stretch from aggiungi_tratti.
bool puntuale_diversa(const Cella& a, const Cella& b) {
  if (a.evento != b.evento) return true;
  const std::vector<CampoPuntuale> ca = campi_puntuali(a), cb = campi_puntuali(b);
  for (size_t k = 0; k < ca.size(); ++k)
    if (ca[k].valore != cb[k].valore) return true;
  return false;
}

/// A value that holds along the route; compared as stretches.
struct CampoLungo {
  const char* nome;
  // A pointer to member, so that one function can walk any of the four fields.
  uint8_t Cella::*membro;
};

// The order here is the order in which the stretches come out: all those of velocita first, then
// pendenza, and so on, since confronta_celle runs through the whole route once per field.
const CampoLungo kCampiLunghi[] = {{"velocita", &Cella::velocita},
                                   {"pendenza", &Cella::pendenza},
                                   {"aderenza", &Cella::aderenza},
                                   {"galleria", &Cella::galleria}};

/// What identifies an event apart from its place: its code and data.
using ChiaveEvento = std::tuple<int, int, int, int, int, int>;

// dato6 counts as a difference in puntuale_diversa but is not part of the key, so an event that
// moved and also changed dato6 is still paired with its old cell.
ChiaveEvento chiave(const Cella& c) { return {c.evento, c.dato1, c.dato2, c.dato3, c.dato4, c.dato5}; }

// A cell where one event replaced another is both tolto and evento_nuovo, and can take part in two
// pairs. A cell that keeps its event code and changes only its data is neither.
bool tolto(const CellaCambiata& x) { return x.a.evento != 0 && x.a.evento != x.b.evento; }
bool evento_nuovo(const CellaCambiata& x) { return x.b.evento != 0 && x.b.evento != x.a.evento; }

/// Pairs each event gone from a cell with the same event, same data, new in
/// another: the k-th gone with the k-th new, in cell order.
void abbina_spostati(std::vector<CellaCambiata>* celle) {
  // Positions in |celle|, not cell numbers, grouped by event; they ascend because the list is
  // built in cell order. With the same event gone from cells 10 and 20 and new in 12 and 30, the
  // pairs are 10 with 12 and 20 with 30.
  std::map<ChiaveEvento, std::vector<size_t>> tolti;
  for (size_t k = 0; k < celle->size(); ++k)
    if (tolto((*celle)[k])) tolti[chiave((*celle)[k].a)].push_back(k);
  // How many of the gone cells of each key are already taken, so that none is paired twice.
  std::map<ChiaveEvento, size_t> abbinati;
  for (CellaCambiata& x : *celle) {
    if (!evento_nuovo(x)) continue;
    const auto trovati = tolti.find(chiave(x.b));
    if (trovati == tolti.end()) continue;
    // The first access creates the count at 0; the reference lets the increment below reach the
    // map.
    size_t& n = abbinati[trovati->first];
    // More new events than gone ones: the surplus stays unpaired and is reported without an
    // earlier place.
    if (n >= trovati->second.size()) continue;
    // |origine| is never |x| itself: within one cell the gone and the new event have different
    // codes, hence different keys.
    CellaCambiata& origine = (*celle)[trovati->second[n++]];
    origine.ora_alla_cella = static_cast<int64_t>(x.cella);
    x.prima_alla_cella = static_cast<int64_t>(origine.cella);
  }
}

// Joins neighbouring cells with the same change into one stretch. With A 10, 10, 10, 8 and B 12,
// 12, 10, 9 it adds cells 0-1 as 10 -> 12 and cell 3 as 8 -> 9. |comuni| must not exceed the size
// of either vector, as both are indexed up to it.
void aggiungi_tratti(const std::vector<Cella>& a, const std::vector<Cella>& b, size_t comuni,
                     const CampoLungo& campo, std::vector<TrattoCambiato>* tratti) {
  // True while the cell before belongs to a stretch opened by this call. |tratti| is shared by all
  // the fields, so without the flag back() could be a stretch of another field, or be called on an
  // empty vector.
  bool aperto = false;
  for (size_t i = 0; i < comuni; ++i) {
    const int prima = a[i].*campo.membro;
    const int dopo = b[i].*campo.membro;
    if (prima == dopo) {
      // An equal cell ends the stretch, so the same change found again further on starts a new
      // one.
      aperto = false;
      continue;
    }
    if (aperto && tratti->back().prima == prima && tratti->back().dopo == dopo) {
      tratti->back().a = i;
      continue;
    }
    TrattoCambiato t;
    t.campo = campo.nome;
    // Both ends are inclusive; a stretch of one cell has da equal to a.
    t.da = t.a = i;
    t.prima = prima;
    t.dopo = dopo;
    tratti->push_back(t);
    aperto = true;
  }
}

// ---------------------------------------------------------------- geometry

bool stesso_valore(const ValoreEtichettato& a, const ValoreEtichettato& b) {
  // NaN compares unequal to itself, so two NaN values are matched explicitly; otherwise identical
  // geometries holding one would be reported as different. The tag must match too: the same number
  // under another tipo is a difference.
  return a.tipo == b.tipo && (a.valore == b.valore || (std::isnan(a.valore) && std::isnan(b.valore)));
}

// ---------------------------------------------------------------- text

std::string plurale(size_t n, const char* uno, const char* molti) {
  // Zero takes the plural form, as in "0 celle diverse".
  return std::to_string(n) + " " + (n == 1 ? uno : molti);
}

// Both ends are inclusive and the metres are where each cell begins: cells 3 to 5 give "celle 3-5
// (150-250 m)", although cell 5 reaches up to 300 m.
std::string celle_e_metri(size_t da, size_t a) {
  if (da == a) return formatta("cella %zu (%zu m)", da, da * 50);
  return formatta("celle %zu-%zu (%zu-%zu m)", da, a, da * 50, a * 50);
}

std::string evento_e_posto(uint8_t evento, int64_t cella, const char* quando) {
  std::string out = nome_evento(evento);
  // A negative index means that abbina_spostati found no partner, and the place is left out.
  if (cella >= 0)
    out += formatta(" (%s alla cella %lld, %lld m)", quando, static_cast<long long>(cella),
                    static_cast<long long>(cella * 50));
  return out;
}

// Builds one line: the place, the event, the changed fields, then the meanings. When the event is
// the same on both sides its name follows the place; when it changed, the change becomes the first
// item after the colon.
std::string riga_cella(const CellaCambiata& x) {
  std::string out = formatta("  cella %zu (%zu m)", x.cella, x.cella * 50);
  std::vector<std::string> parti;
  if (x.a.evento == x.b.evento) {
    // Code 0 is no event, so a cell without one on either side shows just its changed fields.
    if (x.a.evento != 0) out += std::string(" ") + nome_evento(x.a.evento);
  } else {
    // The event of A is followed by the cell where it is now, the event of B by the cell where it
    // was before. The two places belong to different events and come from different pairs.
    parti.push_back("evento " + evento_e_posto(x.a.evento, x.ora_alla_cella, "ora") + " -> " +
                    evento_e_posto(x.b.evento, x.prima_alla_cella, "prima"));
  }
  const std::vector<CampoPuntuale> ca = campi_puntuali(x.a), cb = campi_puntuali(x.b);
  for (size_t k = 0; k < ca.size(); ++k)
    if (ca[k].valore != cb[k].valore)
      parti.push_back(formatta("%s %d -> %d", ca[k].nome, ca[k].valore, cb[k].valore));
  for (size_t k = 0; k < parti.size(); ++k) out += (k == 0 ? ": " : ", ") + parti[k];
  // Equal meanings would add nothing to the line; when they differ, a side with an empty one is
  // skipped.
  if (x.significato_a != x.significato_b) {
    if (!x.significato_a.empty()) out += " | A: " + x.significato_a;
    if (!x.significato_b.empty()) out += " | B: " + x.significato_b;
  }
  return out + "\n";
}

/// A value along the route as a person reads it: km/h, the gradient signed.
std::string valore_lungo(const char* campo, int valore) {
  // Copied to a std::string because == on two const char* would compare addresses, not the text.
  const std::string c = campo;
  // Speed is stored in steps of 5 km/h: 24 reads as 120.
  if (c == "velocita") return std::to_string(valore * 5);
  // The gradient is stored shifted by 100 to fit an unsigned byte: 95 reads as -5, 100 as +0 and
  // 112 as +12.
  if (c == "pendenza") return formatta("%+d", valore - 100);
  return std::to_string(valore);
}

std::string riga_tratto(const TrattoCambiato& t) {
  // The unit is written once, after the second value, and the other three fields have none.
  const std::string unita = std::string(t.campo) == "velocita" ? " km/h" : "";
  return "  " + std::string(t.campo) + " " + celle_e_metri(t.da, t.a) + ": " +
         valore_lungo(t.campo, t.prima) + " -> " + valore_lungo(t.campo, t.dopo) + unita + "\n";
}

std::string testo_celle(const ConfrontoCelle& c) {
  std::string out = "celle: ";
  if (c.numero_a == c.numero_b) {
    out += formatta("%zu in A e in B", c.numero_a);
  } else {
    // The smaller count is also the index of the first cell that just the longer side has. With
    // 100 cells in A and 103 in B the extra ones are 100 to 102, hence piu - 1 as the last.
    const size_t meno = std::min(c.numero_a, c.numero_b), piu = std::max(c.numero_a, c.numero_b);
    out += formatta("%zu in A, %zu in B, %s %s solo in %s", c.numero_a, c.numero_b,
                    piu - meno == 1 ? "la" : "le", celle_e_metri(meno, piu - 1).c_str(),
                    c.numero_a > c.numero_b ? "A" : "B");
  }
  if (c.uguali()) return out + ", uguali\n";
  out += "; " + plurale(c.celle.size(), "cella diversa", "celle diverse") + ", " +
         plurale(c.tratti.size(), "tratto diverso", "tratti diversi") + "\n";
  for (const CellaCambiata& x : c.celle) out += riga_cella(x);
  for (const TrattoCambiato& t : c.tratti) out += riga_tratto(t);
  return out;
}

/// A row's role and text: "stazione \"COLLE\"", "vuota".
std::string descrivi_riga(RuoloRiga ruolo, const VoceStazione& v) {
  std::string out = nome_ruolo(ruolo);
  if (!v.testo.empty()) out += " " + json_testo(v.testo);
  return out;
}

/// A member's value as a person reads it: a station time as hh:mm:ss.
std::string valore_membro(const MembroRiga& membro, const VoceStazione& v, size_t riga) {
  // An orario of 0 is not turned into a clock time, so it does not read as midnight.
  if (std::string(membro.nome) == "orario" && riga <= kPrimoCartello && v.orario != 0) return ora(v.orario);
  return testo_membro(membro.valore);
}

std::string testo_riga_cambiata(const RigaCambiata& x) {
  // x.membri holds positions in these lists, so the member names and order of membri_riga must be
  // the same for both sides.
  const MembriRiga ma = membri_riga(x.a), mb = membri_riga(x.b);
  // The role is worked out for each side because a change in the members can change it; the
  // heading then shows both descriptions instead of the one from B.
  const RuoloRiga ra = ruolo_riga(x.a, x.riga), rb = ruolo_riga(x.b, x.riga);
  std::string out = formatta("  riga %zu ", x.riga);
  out += ra == rb ? descrivi_riga(rb, x.b) : descrivi_riga(ra, x.a) + " -> " + descrivi_riga(rb, x.b);
  for (size_t k = 0; k < x.membri.size(); ++k) {
    const size_t m = x.membri[k];
    out += (k == 0 ? ": " : ", ") + std::string(ma[m].nome) + " " + valore_membro(ma[m], x.a, x.riga) +
           " -> " + valore_membro(mb[m], x.b, x.riga);
  }
  return out + "\n";
}

// Gives one line per changed member, not per row, because each member of these rows is a setting
// with its own name.
std::string righe_impostazioni(const RigaCambiata& x) {
  const MembriRiga ma = membri_riga(x.a), mb = membri_riga(x.b);
  std::string out;
  for (size_t m : x.membri) {
    // The name depends on both row and member. Where the pair has none, the bare member name is
    // printed and marked as unexpected, so that the change is still reported.
    const char* nome = nome_impostazione(static_cast<int>(x.riga), ma[m].nome);
    const std::string chi = nome != nullptr ? std::string(nome) + " (" + ma[m].nome + ")"
                                            : std::string(ma[m].nome) + " (membro inatteso)";
    out += formatta("  riga %zu %s: %s -> %s\n", x.riga, chi.c_str(), testo_membro(ma[m].valore).c_str(),
                    testo_membro(mb[m].valore).c_str());
  }
  return out;
}

std::string testo_stazioni(const ConfrontoStazioni& c) {
  // Stations and signs are counted by row, settings by member, in step with how many entries each
  // section prints.
  size_t righe = 0, membri_impostazioni = 0;
  for (const RigaCambiata& x : c.righe) {
    if (x.riga <= kPrimoCartello)
      ++righe;
    else
      membri_impostazioni += x.membri.size();
  }
  std::string out = "stazioni e cartelli (righe 0-80): ";
  out += righe == 0 ? "uguali\n" : plurale(righe, "riga diversa", "righe diverse") + "\n";
  for (const RigaCambiata& x : c.righe)
    if (x.riga <= kPrimoCartello) out += testo_riga_cambiata(x);
  out += "impostazioni (righe 81-86): ";
  out += membri_impostazioni == 0 ? "uguali\n"
                                  : plurale(membri_impostazioni, "membro diverso", "membri diversi") + "\n";
  for (const RigaCambiata& x : c.righe)
    if (x.riga > kPrimoCartello) out += righe_impostazioni(x);
  return out;
}

std::string valore_o_assente(const std::optional<ValoreEtichettato>& v) {
  return v ? valore_etichettato(*v) : "assente";
}

/// A distance in metres to the millimetre; a smaller one that is not 0 in
/// full, so that it does not read as none.
std::string distanza(double metri) {
  // An exact 0 prints as "0". Otherwise 0.0126 gives "0.013", while 0.0004 would round to "0.000"
  // and is written in full through reale.
  if (metri == 0) return "0";
  const std::string breve = formatta("%.3f", metri);
  return breve == "0.000" ? reale(metri) : breve;
}

// Ends early in four cases: no geometry at all, one on a single side, equal geometries, and no
// metre where a distance could be computed. Each return closes its own line.
std::string testo_geometria(const ConfrontoGeometria& g) {
  if (!g.in_a && !g.in_b) return "geometria: assente in A e in B\n";
  if (!g.in_a || !g.in_b)
    return formatta("geometria: solo in %s, metri 0-%d\n", g.in_a ? "A" : "B",
                    g.in_a ? g.ultimo_a : g.ultimo_b);
  std::string out = "geometria: ";
  out += g.ultimo_a == g.ultimo_b ? formatta("metri 0-%d in A e in B", g.ultimo_a)
                                  : formatta("metri 0-%d in A, 0-%d in B", g.ultimo_a, g.ultimo_b);
  if (g.uguali()) return out + ", uguale\n";
  // The count covers common metres, so it can be 0 when the tracks differ in length alone. The
  // first different metre is then the one just past the shorter track, and that side reads
  // "assente".
  out += "; " + plurale(g.metri_diversi, "metro diverso", "metri diversi") + " in comune\n";
  out += formatta("  primo metro diverso: %lld, x %s -> %s, y %s -> %s\n",
                  static_cast<long long>(g.primo_diverso), valore_o_assente(g.x_a).c_str(),
                  valore_o_assente(g.x_b).c_str(), valore_o_assente(g.y_a).c_str(),
                  valore_o_assente(g.y_b).c_str());
  if (g.metro_distanza < 0) return out + "  nessun metro calcolato in tutti e due i tracciati\n";
  out += "  distanza massima tra i due tracciati allo stesso metro: " + distanza(g.distanza_massima) + " m";
  // With a largest distance of 0, metro_distanza is merely the first metre that was computed, so
  // it is not worth naming.
  if (g.distanza_massima != 0) out += formatta(" al metro %lld", static_cast<long long>(g.metro_distanza));
  return out + "\n";
}

// ---------------------------------------------------------------- JSON

/// A code-page text as a JSON value, null when it is empty.
Json testo_o_null_codepage(const std::string& testo) {
  return testo.empty() ? Json(nullptr) : testo_codepage(testo);
}

/// A cell index as a JSON value, null when it is none (below 0).
Json cella_o_null(int64_t cella) { return numero_o_null(cella, cella >= 0); }

// Both events are given even when they are equal, while "campi" lists just the fields that differ.
// When in_a or in_b is false, that side's event and fields come from a default cell, not from the
// file.
Json json_cella(const CellaCambiata& x) {
  Json campi = Json::array();
  const std::vector<CampoPuntuale> ca = campi_puntuali(x.a), cb = campi_puntuali(x.b);
  for (size_t k = 0; k < ca.size(); ++k)
    if (ca[k].valore != cb[k].valore)
      campi.push_back({{"campo", ca[k].nome}, {"a", ca[k].valore}, {"b", cb[k].valore}});
  return {{"cella", x.cella},
          {"metri", x.cella * 50},
          {"in_a", x.in_a},
          {"in_b", x.in_b},
          {"evento_a", x.a.evento},
          {"nome_evento_a", testo_codepage(nome_evento(x.a.evento))},
          {"evento_b", x.b.evento},
          {"nome_evento_b", testo_codepage(nome_evento(x.b.evento))},
          {"campi", std::move(campi)},
          {"significato_a", testo_o_null_codepage(x.significato_a)},
          {"significato_b", testo_o_null_codepage(x.significato_b)},
          {"ora_alla_cella", cella_o_null(x.ora_alla_cella)},
          {"prima_alla_cella", cella_o_null(x.prima_alla_cella)}};
}

Json json_celle(const ConfrontoCelle& c) {
  Json cambiate = Json::array();
  for (const CellaCambiata& x : c.celle) cambiate.push_back(json_cella(x));
  Json tratti = Json::array();
  // Values go out as stored, unlike in the text: a velocita of 24 stays 24 here and is not turned
  // into 120 km/h.
  for (const TrattoCambiato& t : c.tratti)
    tratti.push_back({{"campo", t.campo},
                      {"da_cella", t.da},
                      {"a_cella", t.a},
                      {"da_metri", t.da * 50},
                      {"a_metri", t.a * 50},
                      {"a", t.prima},
                      {"b", t.dopo}});
  return {{"uguali", c.uguali()},
          {"numero_a", c.numero_a},
          {"numero_b", c.numero_b},
          {"cambiate", std::move(cambiate)},
          {"tratti", std::move(tratti)}};
}

// A changed row up to kPrimoCartello gives one entry with its members nested; a later row gives
// one flat entry per changed member, with a null "nome" when the setting is unknown.
Json json_stazioni(const ConfrontoStazioni& c) {
  Json righe = Json::array(), impostazioni = Json::array();
  for (const RigaCambiata& x : c.righe) {
    const MembriRiga ma = membri_riga(x.a), mb = membri_riga(x.b);
    if (x.riga <= kPrimoCartello) {
      Json membri = Json::array();
      for (size_t m : x.membri)
        membri.push_back(
            {{"membro", ma[m].nome}, {"a", json_membro(ma[m].valore)}, {"b", json_membro(mb[m].valore)}});
      righe.push_back({{"riga", x.riga},
                       {"ruolo_a", nome_ruolo(ruolo_riga(x.a, x.riga))},
                       {"ruolo_b", nome_ruolo(ruolo_riga(x.b, x.riga))},
                       {"membri", std::move(membri)}});
      continue;
    }
    for (size_t m : x.membri) {
      const char* nome = nome_impostazione(static_cast<int>(x.riga), ma[m].nome);
      impostazioni.push_back({{"riga", x.riga},
                              {"membro", ma[m].nome},
                              {"nome", nome ? testo_codepage(nome) : Json(nullptr)},
                              {"a", json_membro(ma[m].valore)},
                              {"b", json_membro(mb[m].valore)}});
    }
  }
  return {{"uguali", c.uguali()}, {"righe", std::move(righe)}, {"impostazioni", std::move(impostazioni)}};
}

Json json_etichettato(const std::optional<ValoreEtichettato>& v) {
  // An absent value is null as a whole, while a value present with tipo 0 is an object whose
  // "valore" is null, so a reader can tell the two apart.
  if (!v) return nullptr;
  return {{"tipo", v->tipo}, {"valore", v->tipo == 0 ? Json(nullptr) : Json(v->valore)}};
}

// Null marks what does not apply, so a number can be taken at its word: distanza_massima is 0 when
// the tracks coincide at the metres compared and null when no metre could be compared.
Json json_geometria(const ConfrontoGeometria& g) {
  return {{"uguali", g.uguali()},
          {"in_a", g.in_a},
          {"in_b", g.in_b},
          {"ultimo_metro_a", numero_o_null(g.ultimo_a, g.in_a && g.ultimo_a >= 0)},
          {"ultimo_metro_b", numero_o_null(g.ultimo_b, g.in_b && g.ultimo_b >= 0)},
          {"primo_metro_diverso", numero_o_null(g.primo_diverso, g.primo_diverso >= 0)},
          {"x_a", json_etichettato(g.x_a)},
          {"x_b", json_etichettato(g.x_b)},
          {"y_a", json_etichettato(g.y_a)},
          {"y_b", json_etichettato(g.y_b)},
          {"metri_diversi", g.metri_diversi},
          {"distanza_massima", g.metro_distanza < 0 ? Json(nullptr) : Json(g.distanza_massima)},
          {"metro_distanza_massima", numero_o_null(g.metro_distanza, g.metro_distanza >= 0)}};
}

// ---------------------------------------------------------------- command

/// Inutilizzabile: an input the comparison cannot use; carries the exit
/// status.
class Inutilizzabile : public std::runtime_error {
 public:
  // |messaggio| is handed on as it is to whoever runs the command, so it must be complete and name
  // the file or option at fault.
  Inutilizzabile(int stato, const std::string& messaggio) : std::runtime_error(messaggio), stato_(stato) {}
  int stato() const { return stato_; }

 private:
  int stato_;
};

// Equal and different are both good outcomes, with their own statuses; the other three mean that
// no comparison was made.
constexpr int kUguali = 0;
constexpr int kDiversi = 1;
constexpr int kComandoErrato = kEsitoUso;
constexpr int kRifiutato = kEsitoDati;
constexpr int kMancante = kEsitoMancante;

/// The files of one side that were read.
struct Lato {
  // With two files just the member of the chosen kind is filled. With two folders the cells and
  // the table come from the set, and the geometry may be empty.
  std::optional<std::vector<Cella>> celle;
  std::optional<TabellaStazioni> tabella;
  std::optional<Geometria> geometria;
};

// A file that cannot be read and a file whose content is refused end with different statuses,
// which is why the reading stays outside the try. The decoder's reason is kept and wrapped with
// the path, the size and the kind.
void leggi_tipo(const std::string& path, TipoFile tipo, Lato* lato) {
  std::string bytes, errore;
  if (!leggi_file(path, &bytes, &errore)) throw Inutilizzabile(kMancante, errore);
  try {
    switch (tipo) {
      case TipoFile::kCelle:
        lato->celle = decodifica_celle(bytes);
        break;
      case TipoFile::kStazioni:
        lato->tabella = decodifica_stazioni(bytes);
        break;
      case TipoFile::kGeometria:
        lato->geometria = decodifica_geometria(bytes);
        break;
    }
  } catch (const FileRifiutato& e) {
    throw Inutilizzabile(kRifiutato, rifiuto(path, bytes.size(), tipo, e.what()));
  }
}

/// Refuses the file |path| of |lato| when the files of its set beside it come
/// from another compile.
void controlla_accanto(const std::string& path, TipoFile tipo, const Lato& lato) {
  // Borrows pointers into |lato| and copies nothing, so it must not outlive it; here it lasts for
  // this one call.
  InsiemeCompilato proprio;
  const std::string nome = nome_base(path);
  // The comma keeps the pointer and its name together under the single if.
  if (lato.celle) proprio.celle = &*lato.celle, proprio.nome_celle = nome;
  if (lato.tabella) proprio.tabella = &*lato.tabella, proprio.nome_tabella = nome;
  if (lato.geometria) proprio.geometria = &*lato.geometria, proprio.nome_geometria = nome;
  const std::string discordanza = discordanza_accanto(path, tipo, proprio);
  if (!discordanza.empty()) throw Inutilizzabile(kRifiutato, discordanza);
}

/// The compiled results in a folder, "NAME_TRAIN" of each station file.
std::string risultati_nella_cartella(const std::string& cartella) {
  std::vector<std::string> radici;
  RealDisk disco;
  std::vector<std::string> nomi;
  // This text is part of an error message already being built, so a folder that cannot be listed
  // must not throw again; the list stays empty and reads as no .sim file.
  try {
    nomi = disco.Children(cartella);
  } catch (const FileError&) {
  }
  for (const std::string& f : nomi) {
    // A file called just ".sim" is skipped, as it would give an empty name.
    if (f.size() > 4 && f.compare(f.size() - 4, 4, ".sim") == 0) radici.push_back(f.substr(0, f.size() - 4));
  }
  // Sorted so that the message does not depend on the order of the listing.
  std::sort(radici.begin(), radici.end());
  if (radici.empty()) return "la cartella non contiene nessun file .sim";
  std::string out = "la cartella contiene";
  for (const std::string& r : radici) out += " " + r;
  return out + ": indica --scenario e --train";
}

Lato leggi_cartella(const std::string& cartella, const std::string& nome, const std::string& treno) {
  const std::string radice = nome + "_" + treno;
  auto percorso = [&](const std::string& f) { return percorsi::unisci(cartella, f); };
  const std::string stazioni = percorso(nome_file(FileScenario::kStazioni, nome, treno)),
                    celle = percorso(nome_file(FileScenario::kCelle, nome, treno));
  RealDisk disco;
  // Both files must be missing for this message, which lists the results that the folder does
  // hold. If one is there, the set is read, and a file that cannot be read is named by the
  // FileError handler below.
  if (disco.Kind(stazioni) == Genere::kNiente && disco.Kind(celle) == Genere::kNiente)
    throw Inutilizzabile(kMancante, cartella + " non contiene il risultato " + radice + " (" +
                                        nome_file(FileScenario::kStazioni, nome, treno) + ", " +
                                        nome_file(FileScenario::kCelle, nome, treno) + "); " +
                                        risultati_nella_cartella(cartella));
  SetCompilato set;
  try {
    set = leggi_set_compilato(disco, cartella, nome, treno);
  } catch (const FileError& e) {
    throw Inutilizzabile(kMancante, motivo_illeggibile(e.path(), disco.Kind(e.path())));
  } catch (const FileCompilatoRifiutato& e) {
    throw Inutilizzabile(kRifiutato, rifiuto(e.percorso(), e.byte(), e.tipo(), e.what()));
  }
  // A folder (or anything but a file) by the geometry's name is refused, not
  // taken for a set without a geometry.
  const Genere geometria = disco.Kind(set.file_geometria);
  if (!set.geometria && geometria != Genere::kNiente)
    throw Inutilizzabile(kMancante, motivo_illeggibile(set.file_geometria, geometria));
  // Done before the moves below, while |set| still holds its data.
  const std::string discordanza = discordanza_insieme(set.insieme());
  if (!discordanza.empty()) throw Inutilizzabile(kRifiutato, discordanza);
  return Lato{std::move(set.celle), std::move(set.tabella), std::move(set.geometria)};
}

Confronto confronta(const Lato& a, const Lato& b, bool cartelle) {
  Confronto c;
  if (a.celle && b.celle) c.celle = confronta_celle(*a.celle, *b.celle);
  if (a.tabella && b.tabella) c.stazioni = confronta_stazioni(*a.tabella, *b.tabella);
  // For two folders the geometry is compared even when one side or both lack it, so that a
  // geometry found on one side alone is reported. For two files it is compared only when that is
  // the kind that was read.
  if (cartelle || (a.geometria && b.geometria))
    c.geometria =
        confronta_geometria(a.geometria ? &*a.geometria : nullptr, b.geometria ? &*b.geometria : nullptr);
  return c;
}

/// The kind of two files: from --kind, or from both names alike.
TipoFile tipo_dei_file(const OpzioniDiff& o) {
  // An explicit kind wins and the names are not looked at, so files with any name can be compared.
  if (o.tipo_dato) return o.tipo;
  // These starting values never decide anything: each is replaced by tipo_da_nome, or its failure
  // throws.
  TipoFile ta = TipoFile::kCelle, tb = TipoFile::kCelle;
  const std::string na = nome_base(o.percorsi[0]), nb = nome_base(o.percorsi[1]);
  if (!tipo_da_nome(na, &ta))
    throw Inutilizzabile(kComandoErrato, "dal nome " + na +
                                             " non si capisce il tipo (_linea.dat, .dat, .sim): "
                                             "indicalo con --kind");
  if (!tipo_da_nome(nb, &tb))
    throw Inutilizzabile(kComandoErrato, "dal nome " + nb +
                                             " non si capisce il tipo (_linea.dat, .dat, .sim): "
                                             "indicalo con --kind");
  if (ta != tb)
    throw Inutilizzabile(kComandoErrato, na + " e " + nb + " non sono dello stesso tipo: " +
                                             descrizione_tipo(ta) + " e " + descrizione_tipo(tb));
  return ta;
}

/// The compiled set of the folder |cartella| that diff compares: the rule of
/// every command, with --scenario and --train.
Identita identita_di(const std::string& cartella, const OpzioniDiff& o) {
  try {
    RealDisk disco;
    return scenario_della_cartella(disco, cartella, {o.nome, o.treno}, ContenutoCercato::kCompilati);
  } catch (const ProblemaCartella& p) {
    // Keeps the status chosen by the folder rule, so the command ends as that rule decided.
    throw Inutilizzabile(p.stato(), p.what());
  }
}

Confronto esegui_confronto(const OpzioniDiff& o) {
  bool cartella[2];
  for (int k = 0; k < 2; ++k) {
    const Genere genere = RealDisk().Kind(o.percorsi[k]);
    if (genere == Genere::kNiente) throw Inutilizzabile(kMancante, o.percorsi[k] + " non esiste");
    // Anything that exists and is not a folder is treated as a file here; if it cannot be read,
    // leggi_tipo says so.
    cartella[k] = genere == Genere::kCartella;
  }
  if (cartella[0] != cartella[1])
    throw Inutilizzabile(kComandoErrato,
                         "A e B vanno dati tutti e due come cartelle o tutti e due come file (" +
                             o.percorsi[cartella[0] ? 0 : 1] + " una cartella, " +
                             o.percorsi[cartella[0] ? 1 : 0] + " un file)");
  Lato a, b;
  Confronto c;
  if (cartella[0]) {
    if (o.tipo_dato) throw Inutilizzabile(kComandoErrato, "--kind vale solo con due file");
    // Each folder is resolved by itself, so without --scenario and --train the two may hold
    // results with different names.
    const Identita ia = identita_di(o.percorsi[0], o), ib = identita_di(o.percorsi[1], o);
    a = leggi_cartella(o.percorsi[0], ia.nome_scenario, ia.numero_treno);
    b = leggi_cartella(o.percorsi[1], ib.nome_scenario, ib.numero_treno);
    c = confronta(a, b, true);
    const std::string ra = ia.nome_scenario + "_" + ia.numero_treno,
                      rb = ib.nome_scenario + "_" + ib.numero_treno;
    // With different names both are shown, as "COLLE_1 / COLLE_2". For two files radice stays
    // empty and the output has no result name.
    c.radice = ra == rb ? ra : ra + " / " + rb;
  } else {
    if (o.nome_o_treno)
      throw Inutilizzabile(kComandoErrato, "--scenario e --train valgono solo con due cartelle");
    const TipoFile tipo = tipo_dei_file(o);
    leggi_tipo(o.percorsi[0], tipo, &a);
    leggi_tipo(o.percorsi[1], tipo, &b);
    // The files beside each one are checked only when the kind came from the names; with --kind
    // each file is compared on its own.
    if (!o.tipo_dato) {
      controlla_accanto(o.percorsi[0], tipo, a);
      controlla_accanto(o.percorsi[1], tipo, b);
    }
    c = confronta(a, b, false);
  }
  // Set after the branches because the assignments from confronta replace the whole of |c|.
  c.a = o.percorsi[0];
  c.b = o.percorsi[1];
  return c;
}

}  // namespace

ConfrontoCelle confronta_celle(const std::vector<Cella>& a, const std::vector<Cella>& b) {
  ConfrontoCelle r;
  r.numero_a = a.size();
  r.numero_b = b.size();
  // Stands in for the side that has run out of cells. An extra cell whose event and data equal
  // those of a default cell is therefore not listed; it shows in the two counts alone.
  const Cella vuota;
  for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    CellaCambiata x;
    x.cella = i;
    x.in_a = i < a.size();
    x.in_b = i < b.size();
    x.a = x.in_a ? a[i] : vuota;
    x.b = x.in_b ? b[i] : vuota;
    if (!puntuale_diversa(x.a, x.b)) continue;
    // Worked out from the whole vector and an index, so it is asked just of a side that has the
    // cell.
    if (x.in_a) x.significato_a = significato_cella(a, i);
    if (x.in_b) x.significato_b = significato_cella(b, i);
    r.celle.push_back(x);
  }
  // Waits until the list is complete, because an event may have moved to a later cell as well as
  // to an earlier one.
  abbina_spostati(&r.celle);
  // Stretches cover the cells both sides have; the tail of the longer side is told by the counts.
  for (const CampoLungo& campo : kCampiLunghi)
    aggiungi_tratti(a, b, std::min(a.size(), b.size()), campo, &r.tratti);
  return r;
}

ConfrontoStazioni confronta_stazioni(const TabellaStazioni& a, const TabellaStazioni& b) {
  ConfrontoStazioni r;
  // The rows of A also index B, so both tables must have the same number of rows.
  for (size_t riga = 0; riga < a.size(); ++riga) {
    const MembriRiga ma = membri_riga(a[riga]), mb = membri_riga(b[riga]);
    RigaCambiata x;
    // Stores positions, not names: the text and JSON functions use them to find the same member
    // again on both sides.
    for (size_t m = 0; m < ma.size(); ++m)
      if (ma[m].valore != mb[m].valore) x.membri.push_back(m);
    if (x.membri.empty()) continue;
    x.riga = riga;
    x.a = a[riga];
    x.b = b[riga];
    r.righe.push_back(x);
  }
  return r;
}

// A null pointer means that the side has no geometry. Unless both are given, the result holds just
// which side has one and its last metre.
ConfrontoGeometria confronta_geometria(const Geometria* a, const Geometria* b) {
  ConfrontoGeometria r;
  r.in_a = a != nullptr;
  r.in_b = b != nullptr;
  if (a) r.ultimo_a = a->ultimo_metro();
  if (b) r.ultimo_b = b->ultimo_metro();
  if (!a || !b) return r;
  // The last metre is inclusive: tracks of 0-480 and 0-500 share 481 metres. x and y of both must
  // reach that far.
  const int64_t comuni = std::min(r.ultimo_a, r.ultimo_b) + 1;
  for (int64_t m = 0; m < comuni; ++m) {
    const ValoreEtichettato &xa = a->x[m], &ya = a->y[m], &xb = b->x[m], &yb = b->y[m];
    if (!stesso_valore(xa, xb) || !stesso_valore(ya, yb)) {
      ++r.metri_diversi;
      if (r.primo_diverso < 0) r.primo_diverso = m;
    }
    // A tipo of 0 has no number to measure with. The metre has already been counted above if the
    // two sides differ.
    if (xa.tipo == 0 || ya.tipo == 0 || xb.tipo == 0 || yb.tipo == 0) continue;
    const double d = std::hypot(xa.valore - xb.valore, ya.valore - yb.valore);
    // The first computed metre is taken even at distance 0, so metro_distanza below 0 means that
    // none was computed. The strict comparison keeps the earliest of equal maxima.
    if (r.metro_distanza < 0 || d > r.distanza_massima) {
      r.distanza_massima = d;
      r.metro_distanza = m;
    }
  }
  // All common metres agree but one track goes on: the first difference is the first metre that
  // the shorter one lacks, 481 in the example of 0-480 and 0-500, while metri_diversi stays 0.
  if (r.primo_diverso < 0 && r.ultimo_a != r.ultimo_b) r.primo_diverso = comuni;
  if (r.primo_diverso >= 0) {
    const size_t m = static_cast<size_t>(r.primo_diverso);
    // A track that ends before this metre leaves its values empty, which are shown as absent.
    if (m < a->x.size()) r.x_a = a->x[m], r.y_a = a->y[m];
    if (m < b->x.size()) r.x_b = b->x[m], r.y_b = b->y[m];
  }
  return r;
}

bool Confronto::uguali() const {
  // A part that was not compared does not count as a difference, so two station files are equal
  // when their tables are.
  return (!celle || celle->uguali()) && (!stazioni || stazioni->uguali()) &&
         (!geometria || geometria->uguali());
}

std::string testo_confronto(const Confronto& c) {
  std::string out = "A: " + c.a + "\nB: " + c.b + "\n";
  if (!c.radice.empty()) out += "risultato: " + c.radice + "\n";
  if (c.celle) out += testo_celle(*c.celle);
  if (c.stazioni) out += testo_stazioni(*c.stazioni);
  if (c.geometria) out += testo_geometria(*c.geometria);
  return out + (c.uguali() ? "esito: A e B uguali\n" : "esito: A e B diversi\n");
}

// The three parts are always present as keys, null when they were not compared, so a reader need
// not test for a missing key.
std::string json_confronto(const Confronto& c) {
  const Json confronto = {{"a", testo_codepage(c.a)},
                          {"b", testo_codepage(c.b)},
                          {"risultato", testo_o_null_codepage(c.radice)},
                          {"uguali", c.uguali()},
                          {"celle", c.celle ? json_celle(*c.celle) : Json(nullptr)},
                          {"stazioni", c.stazioni ? json_stazioni(*c.stazioni) : Json(nullptr)},
                          {"geometria", c.geometria ? json_geometria(*c.geometria) : Json(nullptr)}};
  return scrivi_json(confronto, StileJson::kHtml) + "\n";
}

// Turns the outcome into a status and one of two strings: |testo| after a comparison, |rifiuto|
// when there was none. Just Inutilizzabile is caught here; any other exception goes on to the
// caller.
RiportoDiff confronto_riportato(const OpzioniDiff& o) {
  RiportoDiff r;
  Confronto c;
  try {
    c = esegui_confronto(o);
  } catch (const Inutilizzabile& e) {
    r.stato = e.stato();
    // Tells a wrong command line from bad input, so that the caller can treat the two differently.
    r.uso_sbagliato = e.stato() == kComandoErrato;
    r.rifiuto = e.what();
    return r;
  }
  r.testo = o.json ? json_confronto(c) : testo_confronto(c);
  r.stato = c.uguali() ? kUguali : kDiversi;
  return r;
}
