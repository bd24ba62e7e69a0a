/*
 * Decodes one compiled file (cells, stations or geometry) and prints it as a text table or as
 * JSON. Control enters at mostra_file_compilato, which reads the bytes whole, decodes them by
 * type, compares the result with the neighbouring files of the same set and only then has the
 * listing built as one string. Standard output gets nothing until all of that has succeeded; a
 * refusal goes to standard error with return value 1. The functions that build listings work on
 * decoded data and share no state, and the text and JSON forms of a listing choose their cells,
 * rows and metres by the same rules.
 */
#include "ispezione/dump.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>

#include "output/coerenza_file.h"
#include "output/set_compilato.h"
#include "output/significato_celle.h"
#include "output/significato_righe.h"
#include "platform/codepage.h"
#include "platform/disk.h"
#include "platform/percorsi.h"
#include "util/formato.h"
#include "util/json.h"

namespace {

// Turns the radians of atan2 into degrees: pi/2 becomes 90.
constexpr double kGradi = 180.0 / 3.14159265358979323846;

// ---------------------------------------------------------------- cells

/// True when the cell holds anything beyond the values along the route, or
/// when one of those differs from the cell before.
bool cella_da_mostrare(const Cella& c, const Cella* prima) {
  // A nonzero value here shows the cell even when it repeats the one before: ten cells in a row
  // with the same nonzero galleria give ten rows.
  if (c.evento != 0 || c.dato1 != 0 || c.dato2 != 0 || c.dato3 != 0 || c.dato4 != 0 || c.dato5 != 0 ||
      c.dato6 != 0 || c.galleria != 0)
    return true;
  // The first cell is shown even if all zero, so the listing starts with the values that later
  // omitted cells carry on.
  if (prima == nullptr) return true;
  // An omitted cell has the same three values as its predecessor, so the last row shown holds for
  // the whole gap after it. That is why comparing with the adjacent cell is enough, whether or not
  // that one was shown.
  return c.velocita != prima->velocita || c.pendenza != prima->pendenza || c.aderenza != prima->aderenza;
}

// Takes the whole list because significato_cella works from the list and an index. Stored values
// stand beside derived ones: in cell 3 a velocita of 24 and a pendenza of 88 give metri 150, kmh
// 120 and gradiente -12.
Json json_cella(const std::vector<Cella>& celle, size_t i) {
  const Cella& c = celle[i];
  return {{"cella", i},
          {"metri", i * 50},
          {"evento", c.evento},
          {"nome_evento", testo_codepage(nome_evento(c.evento))},
          {"dato1", c.dato1},
          {"dato2", c.dato2},
          {"dato3", c.dato3},
          {"dato4", c.dato4},
          {"dato5", c.dato5},
          {"dato6", c.dato6},
          {"galleria", c.galleria},
          {"velocita", c.velocita},
          {"kmh", c.velocita * 5},
          {"pendenza", c.pendenza},
          {"gradiente", c.pendenza - 100},
          {"aderenza", c.aderenza},
          {"significato", testo_codepage(significato_cella(celle, i))}};
}

// ---------------------------------------------------------------- table

/// The members of settings row |r| that it does not use, when they are not
/// in the initial state: "categoria 3, valore_8 1".
std::string membri_inattesi(const VoceStazione& v, int r) {
  // A default row gives the initial state. The two lists are compared index by index, which relies
  // on membri_riga returning the same members in the same order for both rows.
  const MembriRiga vuoti = membri_riga(VoceStazione());
  const MembriRiga pieni = membri_riga(v);
  std::string out;
  for (size_t i = 0; i < pieni.size(); ++i) {
    // A member that has a setting name in this row is skipped, whatever its value; only those
    // without one can be unexpected.
    const bool usato = nome_impostazione(r, pieni[i].nome) != nullptr;
    if (usato || pieni[i].valore == vuoti[i].valore) continue;
    out += (out.empty() ? "" : ", ") + std::string(pieni[i].nome) + " " + testo_membro(pieni[i].valore);
  }
  // The leading "; " is added here so that callers can append the result directly and get nothing
  // extra when there is nothing to report.
  return out.empty() ? "" : "; membri inattesi: " + out;
}

std::string testo_leggibile(const std::string& testo) { return json_testo(testo); }

// Folds consecutive numbers into ranges: 0, 1, 2, 5, 7, 8 becomes "0-2, 5, 7-8". The input must be
// ascending, as the scan in dump_stazioni leaves it; numbers out of order would not join.
std::string elenco_righe(const std::vector<size_t>& righe) {
  std::string out;
  for (size_t i = 0; i < righe.size();) {
    size_t j = i;
    while (j + 1 < righe.size() && righe[j + 1] == righe[j] + 1) ++j;
    out += (out.empty() ? "" : ", ") + std::to_string(righe[i]);
    if (j > i) out += "-" + std::to_string(righe[j]);
    i = j + 1;
  }
  return out.empty() ? "nessuna" : out;
}

/// Row |r| with its members.
Json json_riga(const VoceStazione& v, size_t r) {
  Json out = {{"riga", r}};
  for (const MembroRiga& m : membri_riga(v)) out[m.nome] = json_membro(m.valore);
  return out;
}

// The settings rows reuse the fields of a station for other values, so the same field gets a
// different key in each row: fine_area is the route length in the train row but sfondo_tre in the
// scenario row.
Json json_impostazioni(const TabellaStazioni& t) {
  const VoceStazione& treno = t[kRigaTreno];
  const VoceStazione& scenario = t[kRigaScenario];
  const VoceStazione& ripetizione = t[kRigaRipetizione];
  Json progressive = Json::array();
  // Runs in row order, from kRigaProgressivaTre up to kRigaProgressivaUno, so the array begins
  // with number three.
  for (int r = kRigaProgressivaTre; r <= kRigaProgressivaUno; ++r)
    progressive.push_back({{"riga", r},
                           {"inizio", t[r].inizio_area},
                           {"fine", t[r].fine_area},
                           {"bandiera", t[r].posizione_stazione}});
  return {{"progressive", std::move(progressive)},
          {"percentuale_massa_frenata", treno.inizio_area},
          {"lunghezza_percorso", treno.fine_area},
          {"numero_vetture", treno.posizione_stazione},
          {"sfondo_uno", scenario.inizio_area},
          {"sfondo_due", scenario.posizione_stazione},
          {"sfondo_tre", scenario.fine_area},
          {"nome_scenario", testo_codepage(scenario.testo)},
          {"timbro", scenario.valore_7},
          {"codice_gara_st", scenario.orario},
          {"ripetizione_inizio", ripetizione.inizio_area},
          {"ripetizione_fine", ripetizione.fine_area},
          {"numero_codici", ripetizione.posizione_stazione},
          {"numero_treno", testo_codepage(ripetizione.testo)},
          {"sabbia", ripetizione.valore_7},
          {"orologio",
           {{"ore", ripetizione.valore_10},
            {"minuti", ripetizione.valore_11},
            {"secondi", ripetizione.valore_12}}}};
}

// The row lists come ready from dump_stazioni, so JSON and text classify rows alike. With |tutte|
// the rows already listed as stations appear a second time under "righe", together with the
// settings and the empty ones.
std::string json_stazioni(const TabellaStazioni& t, const std::string& nome,
                          const std::vector<size_t>& stazioni, const std::vector<size_t>& cartelli,
                          const std::vector<size_t>& vuote, bool tutte) {
  Json out = {{"file", testo_codepage(nome)}, {"tipo", "stazioni"}};
  out["stazioni"] = Json::array();
  for (size_t r : stazioni) out["stazioni"].push_back(json_riga(t[r], r));
  out["cartelli"] = Json::array();
  for (size_t r : cartelli) out["cartelli"].push_back({{"riga", r}, {"testo", testo_codepage(t[r].testo)}});
  out["impostazioni"] = json_impostazioni(t);
  out["righe_vuote"] = vuote;
  if (tutte) {
    out["righe"] = Json::array();
    for (size_t r = 0; r < t.size(); ++r) out["righe"].push_back(json_riga(t[r], r));
  }
  return scrivi_json(out, StileJson::kHtml) + "\n";
}

// Pads each part to two digits: 7, 5, 9 gives 07:05:09.
std::string orologio(const VoceStazione& v) {
  return formatta("%02d:%02d:%02d", v.valore_10, v.valore_11, v.valore_12);
}

// ---------------------------------------------------------------- geometry

Json valore_o_null(const ValoreEtichettato& v) { return v.tipo == 0 ? Json(nullptr) : Json(v.valore); }

/// A metre of the geometry: [metre, x's type, x, y's type, y].
Json json_punto(const Geometria& g, int32_t m) {
  // The type goes beside each value and an empty one becomes null, so a missing coordinate cannot
  // be taken for 0: a metre with only y filled reads [12, 0, null, 5, 3.5]. |m| must be a valid
  // index in both components.
  return Json::array({m, g.x[m].tipo, valore_o_null(g.x[m]), g.y[m].tipo, valore_o_null(g.y[m])});
}

// An ultimo_calcolato of -1 means that no metre was computed; development, box, end point and
// turns then hold only their initial values.
Json json_riepilogo(const RiepilogoGeometria& r, const std::string& nome, int32_t ultimo, int32_t lunghezza) {
  return {{"file", testo_codepage(nome)},
          {"tipo", "geometria"},
          {"ultimo_metro", ultimo},
          {"lunghezza_percorso", lunghezza},
          {"ultimo_calcolato", r.ultimo_calcolato},
          {"interi", r.interi},
          {"reali", r.reali},
          {"vuoti", r.vuoti},
          {"sviluppo", r.sviluppo},
          {"riquadro", {{"x_min", r.x_min}, {"x_max", r.x_max}, {"y_min", r.y_min}, {"y_max", r.y_max}}},
          {"fine", {{"x", r.x_fine}, {"y", r.y_fine}}},
          {"svolta_netta", r.svolta_netta},
          {"svolta_assoluta", r.svolta_assoluta}};
}

// ---------------------------------------------------------------- command

int rifiuta(const std::string& messaggio) {
  // Writes to standard error so that a consumer of the listing never reads a message as data, and
  // returns 1 so that callers can end with "return rifiuta(...)".
  std::fprintf(stderr, "scenario-tool dump: %s\n", messaggio.c_str());
  return 1;
}

}  // namespace

Json json_membro(const ValoreMembro& valore) {
  return valore.e_testo ? Json(valore.testo) : Json(valore.numero);
}

// Whatever is neither type 2 nor type 5 prints as empty, not just type 0, which is the one
// riepiloga counts as empty.
std::string valore_etichettato(const ValoreEtichettato& v) {
  if (v.tipo == 2) return "i16 " + reale(v.valore);
  if (v.tipo == 5) return "f64 " + reale(v.valore);
  return "vuoto";
}

// Accepts both separators, even mixed in one path. A path that ends in a separator gives an empty
// name.
std::string nome_base(const std::string& path) {
  const size_t barra = path.find_last_of("/\\");
  return barra == std::string::npos ? path : path.substr(barra + 1);
}

// The last message is for something that is there and is not a folder, but could not be read.
std::string motivo_illeggibile(const std::string& path, Genere genere) {
  if (genere == Genere::kNiente) return path + " non esiste";
  if (genere == Genere::kCartella) return path + ": una cartella, non un file";
  return "impossibile leggere " + path;
}

// On false |errore| holds the message to show; |bytes| is to be used only on true.
bool leggi_file(const std::string& path, std::string* bytes, std::string* errore) {
  RealDisk disco;
  const Genere genere = disco.Kind(path);
  // Checked before reading so that a missing path and a folder each get their own message instead
  // of the general one.
  if (genere == Genere::kNiente || genere == Genere::kCartella) {
    *errore = motivo_illeggibile(path, genere);
    return false;
  }
  // The file can still fail here, for instance if it goes away after the check. The message then
  // uses the kind found earlier and says that it cannot be read.
  try {
    *bytes = disco.Read(path);
  } catch (const FileError&) {
    *errore = motivo_illeggibile(path, genere);
    return false;
  }
  return true;
}

namespace {

/// A listing's object: the members of |testa|, then |chiave|, an array left
/// open for the elements, written one at a time so that the cells of a route
/// or its metres are never held whole as a value.
void apri_con_elenco(const Json& testa, std::string_view chiave, ScrittoreJson* s) {
  // Leaves two levels open, the object and the array, which chiudi_con_elenco must close after the
  // last element.
  s->apri_oggetto();
  s->membri(testa);
  s->chiave(chiave);
  s->apri_elenco();
}

/// The listing's text, its array and its object closed, and a line end.
std::string chiudi_con_elenco(ScrittoreJson s) {
  // The first call closes the array, the second the object. The writer is taken by value and its
  // text moved out, so callers hand it over with std::move and do not use it again.
  s.chiudi();
  s.chiudi();
  return std::move(s).testo() + "\n";
}

}  // namespace

std::string rifiuto(const std::string& nome, size_t byte, TipoFile tipo, const std::string& motivo) {
  return nome + " (" + std::to_string(byte) + " byte) rifiutato come " + descrizione_tipo(tipo) + ": " +
         motivo;
}

// Both forms apply the same filter, but only the text ends with the number of cells shown and the
// count of events.
std::string dump_celle(const std::vector<Cella>& celle, const std::string& nome, const OpzioniDump& opzioni) {
  std::string out;
  // Without the test an empty list would wrap size() - 1 round to the largest size_t.
  const size_t ultima = celle.empty() ? 0 : celle.size() - 1;
  if (opzioni.json) {
    const Json testa = {{"file", testo_codepage(nome)}, {"tipo", "celle"}, {"numero_celle", celle.size()}};
    ScrittoreJson s(StileJson::kHtml);
    apri_con_elenco(testa, "celle", &s);
    for (size_t i = 0; i < celle.size(); ++i) {
      if (!opzioni.tutte && !cella_da_mostrare(celle[i], i > 0 ? &celle[i - 1] : nullptr)) continue;
      s.valore(json_cella(celle, i));
    }
    return chiudi_con_elenco(std::move(s));
  }

  // The size is worked out from the cell count at 15 bytes a cell, not measured: 200 cells give
  // 3000.
  out = formatta("%s: %s, celle 0-%zu (%zu), %zu byte\n", nome.c_str(), descrizione_tipo(TipoFile::kCelle),
                 ultima, celle.size(), celle.size() * 15);
  out +=
      " cella    metri  evento                     dato1  dato2  dato3  dato4 dato5 dato6"
      " galleria  km/h pendenza aderenza  significato\n";
  // An ordered map, so the closing line lists the events by ascending code.
  std::map<uint8_t, size_t> conteggio;
  size_t mostrate = 0;
  for (size_t i = 0; i < celle.size(); ++i) {
    const Cella& c = celle[i];
    // Counted before the filter, so the totals cover the whole route and do not depend on what is
    // shown.
    if (c.evento != 0) ++conteggio[c.evento];
    if (!opzioni.tutte && !cella_da_mostrare(c, i > 0 ? &celle[i - 1] : nullptr)) continue;
    ++mostrate;
    std::string riga =
        formatta("%6zu %8zu  %2u %-22s %6d %6d %6d %6d %5u %5u %8u %5d %+8d %8u", i, i * 50, c.evento,
                 c.evento == 0 ? "-" : nome_evento(c.evento), c.dato1, c.dato2, c.dato3, c.dato4, c.dato5,
                 c.dato6, c.galleria, c.velocita * 5, c.pendenza - 100, c.aderenza);
    const std::string significato = significato_cella(celle, i);
    if (!significato.empty()) riga += "  " + significato;
    out += riga + "\n";
  }
  out += formatta("%zu celle mostrate di %zu", mostrate, celle.size());
  std::string eventi;
  for (const auto& [evento, n] : conteggio)
    eventi += (eventi.empty() ? "" : ", ") + std::to_string(n) + " " + nome_evento(evento);
  out += "; eventi: " + (eventi.empty() ? std::string("nessuno") : eventi) + "\n";
  return out;
}

// Sorts the rows up to and including kPrimoCartello into stations, signs and empty ones. Later
// rows are not classified; they appear only where the settings section prints them or under
// |tutte|.
std::string dump_stazioni(const TabellaStazioni& t, const std::string& nome, const OpzioniDump& opzioni) {
  std::vector<size_t> stazioni, cartelli, vuote;
  for (size_t r = 0; r <= kPrimoCartello; ++r) {
    switch (ruolo_riga(t[r], r)) {
      case RuoloRiga::kStazione:
        stazioni.push_back(r);
        break;
      case RuoloRiga::kCartello:
        cartelli.push_back(r);
        break;
      default:
        vuote.push_back(r);
        break;
    }
  }
  const VoceStazione& treno = t[kRigaTreno];
  const VoceStazione& scenario = t[kRigaScenario];
  const VoceStazione& ripetizione = t[kRigaRipetizione];

  // Placed after the classification because the JSON form needs the same three lists.
  if (opzioni.json) return json_stazioni(t, nome, stazioni, cartelli, vuote, opzioni.tutte);

  // Adds up 34 fixed bytes and the text for each row, so a row with a ten-byte text counts 44.
  size_t byte = 0;
  for (const VoceStazione& v : t) byte += 34 + v.testo.size();
  std::string out = formatta("%s: %s, %zu righe, %zu byte\n", nome.c_str(),
                             descrizione_tipo(TipoFile::kStazioni), t.size(), byte);

  out += formatta("\nstazioni (%zu, righe %s)\n", stazioni.size(), elenco_righe(stazioni).c_str());
  if (!stazioni.empty())
    out +=
        "riga cat posizione inizio_area fine_area v4 v5 prolunga v7 v8 v9 v10 v11 v12 v13"
        "   orario  testo\n";
  for (size_t r : stazioni) {
    const VoceStazione& v = t[r];
    // An orario of 0 prints as "-", not as midnight.
    out += formatta("%4zu %3u %9d %11d %9d %2u %2u %8u %2d %2d %2u %3d %3d %3d %3u %8s  %s\n", r, v.categoria,
                    v.posizione_stazione, v.inizio_area, v.fine_area, v.valore_4, v.valore_5, v.prolunga_fine,
                    v.valore_7, v.valore_8, v.valore_9, v.valore_10, v.valore_11, v.valore_12, v.valore_13,
                    v.orario == 0 ? "-" : ora(v.orario).c_str(), testo_leggibile(v.testo).c_str());
  }

  out += formatta("\ncartelli (%zu, righe %s)\n", cartelli.size(), elenco_righe(cartelli).c_str());
  // Goes backwards because the signs start at kPrimoCartello, the highest row scanned, and
  // continue towards lower rows.
  for (auto it = cartelli.rbegin(); it != cartelli.rend(); ++it)
    out += formatta("%4zu %s\n", *it, testo_leggibile(t[*it].testo).c_str());

  out += "\nimpostazioni\n";
  const char* ordine[] = {"inizio maggiore", "inizio di mezzo", "inizio minore"};
  // The row's distance from kRigaProgressivaTre picks the label in |ordine|, so the three rows
  // must stay consecutive and in this order.
  for (int r = kRigaProgressivaTre; r <= kRigaProgressivaUno; ++r)
    out += formatta("%4d progressiva chilometrica (%s): inizio %d m, fine %d m, bandiera %d%s\n", r,
                    ordine[r - kRigaProgressivaTre], t[r].inizio_area, t[r].fine_area,
                    t[r].posizione_stazione, membri_inattesi(t[r], r).c_str());
  out += formatta("%4d percentuale massa frenata %d, lunghezza percorso %d m, numero vetture %d%s\n",
                  kRigaTreno, treno.inizio_area, treno.fine_area, treno.posizione_stazione,
                  membri_inattesi(treno, kRigaTreno).c_str());
  // The second background is in posizione_stazione and the third in fine_area, which is not the
  // order of the fields. json_impostazioni pairs them in the same way; change both together.
  out += formatta(
      "%4d sfondo uno %d, sfondo due %d, sfondo tre %d, nome_scenario %s, timbro %d,"
      " codice_gara_st %d%s\n",
      kRigaScenario, scenario.inizio_area, scenario.posizione_stazione, scenario.fine_area,
      testo_leggibile(scenario.testo).c_str(), scenario.valore_7, scenario.orario,
      membri_inattesi(scenario, kRigaScenario).c_str());
  out += formatta(
      "%4d ripetizione segnali da %d m a %d m, %d codici, numero_treno %s, sabbia %d,"
      " orologio %s%s\n",
      kRigaRipetizione, ripetizione.inizio_area, ripetizione.fine_area, ripetizione.posizione_stazione,
      testo_leggibile(ripetizione.testo).c_str(), ripetizione.valore_7, orologio(ripetizione).c_str(),
      membri_inattesi(ripetizione, kRigaRipetizione).c_str());

  out += "\nrighe vuote: " + elenco_righe(vuote) + "\n";
  if (opzioni.tutte) {
    out += "\ntutte le righe\n";
    // Includes the settings rows, here under the plain member names and without their meaning as
    // settings.
    for (size_t r = 0; r < t.size(); ++r) {
      std::string riga = formatta("%4zu", r);
      for (const MembroRiga& m : membri_riga(t[r]))
        riga += " " + std::string(m.nome) + " " + testo_membro(m.valore);
      out += riga + "\n";
    }
  }
  return out;
}

// Works in two passes: the type counts cover every stored value, while development, box and turns
// cover only the unbroken stretch of computed metres that starts at 0.
RiepilogoGeometria riepiloga(const Geometria& g) {
  RiepilogoGeometria r;
  r.ultimo_metro = g.ultimo_metro();
  // x and y are counted separately, so one full metre adds two to the totals.
  for (const auto* componente : {&g.x, &g.y}) {
    for (const ValoreEtichettato& v : *componente) {
      if (v.tipo == 2) ++r.interi;
      if (v.tipo == 5) ++r.reali;
      if (v.tipo == 0) ++r.vuoti;
    }
  }
  // Stops at the first metre that lacks x or y; filled metres beyond a gap are left out of the
  // measures. With 0-4 filled and 5 empty the last computed metre is 4, and with metre 0 empty it
  // is -1.
  int32_t m = 0;
  while (m <= r.ultimo_metro && g.x[m].tipo != 0 && g.y[m].tipo != 0) ++m;
  r.ultimo_calcolato = m - 1;
  // Must come before the reads of index 0, which count on a computed first metre.
  if (r.ultimo_calcolato < 0) return r;
  // The box starts from the first point and not from zero, so it does not stretch to the origin
  // when the route lies elsewhere.
  r.x_min = r.x_max = g.x[0].valore;
  r.y_min = r.y_max = g.y[0].valore;
  double dx_prima = 0, dy_prima = 0;
  for (int32_t i = 1; i <= r.ultimo_calcolato; ++i) {
    const double x = g.x[i].valore, y = g.y[i].valore;
    r.x_min = std::min(r.x_min, x);
    r.x_max = std::max(r.x_max, x);
    r.y_min = std::min(r.y_min, y);
    r.y_max = std::max(r.y_max, y);
    const double dx = x - g.x[i - 1].valore, dy = y - g.y[i - 1].valore;
    r.sviluppo += std::hypot(dx, dy);
    // A turn needs two steps, and at metre 1 there is only one.
    if (i > 1) {
      // From +y towards +x is a turn to the right: the negative cross product.
      const double svolta =
          -std::atan2(dx_prima * dy - dy_prima * dx, dx_prima * dx + dy_prima * dy) * kGradi;
      // A step (0, 1) followed by (1, 0) has cross product -1 and dot product 0, hence atan2 gives
      // -90 and the turn is +90. Turning back by as much afterwards brings the net sum to 0 and
      // the absolute sum to 180.
      r.svolta_netta += svolta;
      r.svolta_assoluta += std::fabs(svolta);
    }
    // Saved only after the turn has been computed, which needs the previous step still in place.
    dx_prima = dx;
    dy_prima = dy;
  }
  r.x_fine = g.x[r.ultimo_calcolato].valore;
  r.y_fine = g.y[r.ultimo_calcolato].valore;
  return r;
}

std::string dump_geometria(const Geometria& g, const std::string& nome, const OpzioniDump& opzioni) {
  const int32_t ultimo = g.ultimo_metro();
  // Zero or a negative interval means every metre, which also keeps the modulo below from dividing
  // by zero.
  const int ogni = opzioni.ogni > 0 ? opzioni.ogni : 1;
  const RiepilogoGeometria r = riepiloga(g);
  // The route is 7000 m shorter than the stored metres: a last metre of 19000 gives 12000.
  const int32_t lunghezza = ultimo - 7000;
  if (opzioni.json) {
    const Json testa = json_riepilogo(r, nome, ultimo, lunghezza);
    // The summary alone is the same object that opens the full listing, without "punti".
    if (opzioni.riepilogo) return scrivi_json(testa, StileJson::kHtml) + "\n";
    ScrittoreJson s(StileJson::kHtml);
    apri_con_elenco(testa, "punti", &s);
    for (int32_t m = 0; m <= ultimo; ++m) {
      // The last metre is listed even when it is not a multiple: with an interval of 1000 and a
      // last metre of 2500 the list is 0, 1000, 2000, 2500. The text loop below keeps the same
      // rule.
      if (m % ogni != 0 && m != ultimo) continue;
      s.valore(json_punto(g, m));
    }
    return chiudi_con_elenco(std::move(s));
  }

  std::string out = formatta("%s: %s, metri 0-%d (%d), %zu byte\n", nome.c_str(),
                             descrizione_tipo(TipoFile::kGeometria), ultimo, ultimo + 1, g.byte);
  if (opzioni.riepilogo) {
    out += formatta("lunghezza del percorso: %d m (ultimo metro meno 7000)\n", lunghezza);
    out +=
        formatta("valori: %zu interi a 16 bit, %zu reali a 64 bit, %zu vuoti\n", r.interi, r.reali, r.vuoti);
    // The lines after this one describe computed points, so without any the summary ends here.
    if (r.ultimo_calcolato < 0) return out + "nessun metro calcolato\n";
    out += formatta("metri calcolati: 0-%d\n", r.ultimo_calcolato);
    out += formatta("sviluppo: %.3f m (somma dei passi da un metro al successivo)\n", r.sviluppo);
    out += formatta("riquadro: x da %.3f a %.3f m, y da %.3f a %.3f m (%.3f x %.3f m)\n", r.x_min, r.x_max,
                    r.y_min, r.y_max, r.x_max - r.x_min, r.y_max - r.y_min);
    out += formatta("punto finale: x %.3f m, y %.3f m, a %.3f m dall'origine in linea d'aria\n", r.x_fine,
                    r.y_fine, std::hypot(r.x_fine, r.y_fine));
    out += formatta(
        "svolta totale: %+.3f gradi (netta, positiva da +y verso +x),"
        " %.3f gradi (somma dei valori assoluti)\n",
        r.svolta_netta, r.svolta_assoluta);
    return out;
  }
  out += "   metro  x                            y\n";
  for (int32_t m = 0; m <= ultimo; ++m) {
    if (m % ogni != 0 && m != ultimo) continue;
    out += formatta("%8d  %-28s %s\n", m, valore_etichettato(g.x[m]).c_str(),
                    valore_etichettato(g.y[m]).c_str());
  }
  return out;
}

// Matches whole words in Italian or English, case included. On false |tipo| keeps its earlier
// value.
bool tipo_da_parola(const std::string& parola, TipoFile* tipo) {
  if (parola == "celle" || parola == "cells") {
    *tipo = TipoFile::kCelle;
  } else if (parola == "stazioni" || parola == "stations") {
    *tipo = TipoFile::kStazioni;
  } else if (parola == "geometria" || parola == "geometry") {
    *tipo = TipoFile::kGeometria;
  } else {
    return false;
  }
  return true;
}

namespace {

/// Reads |path| into |vicini| as a file of |tipo| when it is there and
/// decodes; a sibling that does not is left out (it is not the one dumped).
void leggi_vicino(Disk& disco, const std::string& path, TipoFile tipo, SetCompilato* vicini) {
  // Swallows just these two failures, a file that cannot be read and one that is refused; any
  // other exception goes on to the caller.
  try {
    leggi_file_del_set(disco, path, tipo, vicini);
  } catch (const FileError&) {
  } catch (const FileCompilatoRifiutato&) {
  }
}

/// The other two files of the set that |path| names by its name
/// (NAME_TRAIN.dat, NAME_TRAIN.sim, NAME_linea.dat) read beside it, each
/// only when it is there and decodes; a geometry file's train is the
/// folder's only NAME_*.sim. Not the reader of a whole set: the name need
/// not be an identity, and no sibling is required.
void leggi_vicini(Disk& disco, const std::string& path, TipoFile tipo, SetCompilato* vicini) {
  const std::string cartella = percorsi::cartella_di(path);
  auto accanto = [&](const std::string& f) { return percorsi::unisci(cartella, f); };
  const std::string nome = nome_base(path);
  std::string radice;
  if (tipo == TipoFile::kGeometria) {
    // Counts on a name that ends in _linea.dat: Prova_linea.dat leaves Prova.
    const std::string scenario = nome.substr(0, nome.size() - std::string("_linea.dat").size());
    std::vector<std::string> nomi;
    try {
      // A bare file name has no folder part, so the current folder is listed. If the listing fails
      // no train is found and the comparison goes on without siblings.
      nomi = disco.Children(cartella.empty() ? "." : cartella);
    } catch (const FileError&) {
    }
    for (const std::string& f : nomi) {
      // The 5 is the underscore plus ".sim", and the strict comparison asks for at least one
      // character of train: Prova_12.sim matches Prova, Prova_.sim does not.
      if (f.size() > scenario.size() + 5 && f.compare(0, scenario.size() + 1, scenario + "_") == 0 &&
          f.compare(f.size() - 4, 4, ".sim") == 0) {
        if (!radice.empty()) return;  // more than one train: no set to tell
        radice = f.substr(0, f.size() - 4);
      }
    }
    if (radice.empty()) return;
  } else {
    // Drops the four characters of the extension, so Prova_12.sim leaves Prova_12, the stem that
    // the cell and station files share.
    radice = nome.substr(0, nome.size() - 4);
    // The last underscore separates the train, so the scenario's name may hold others: Val_Nord_12
    // leads to Val_Nord_linea.dat. Without an underscore only the geometry is skipped.
    const size_t sotto = radice.rfind('_');
    if (sotto != std::string::npos)
      leggi_vicino(disco, accanto(radice.substr(0, sotto) + "_linea.dat"), TipoFile::kGeometria, vicini);
  }
  // The type being dumped is never read again here; its decoded data come from the caller.
  if (tipo != TipoFile::kCelle) leggi_vicino(disco, accanto(radice + ".dat"), TipoFile::kCelle, vicini);
  if (tipo != TipoFile::kStazioni) leggi_vicino(disco, accanto(radice + ".sim"), TipoFile::kStazioni, vicini);
}

}  // namespace

// Returns the disagreement as text, or an empty string when there is none or no path is given.
// |proprio| only lends its pointers: the decoded data behind them must live until the call
// returns.
std::string discordanza_accanto(const std::string& path, TipoFile tipo, const InsiemeCompilato& proprio) {
  if (path.empty()) return "";
  RealDisk disco;
  SetCompilato vicini;
  leggi_vicini(disco, path, tipo, &vicini);
  InsiemeCompilato insieme = vicini.insieme(true);
  // leggi_vicini left this type out, so its place is filled with the caller's data, and the
  // comparison concerns the very bytes about to be shown.
  switch (tipo) {
    case TipoFile::kCelle:
      insieme.celle = proprio.celle;
      insieme.nome_celle = proprio.nome_celle;
      break;
    case TipoFile::kStazioni:
      insieme.tabella = proprio.tabella;
      insieme.nome_tabella = proprio.nome_tabella;
      break;
    case TipoFile::kGeometria:
      insieme.geometria = proprio.geometria;
      insieme.nome_geometria = proprio.nome_geometria;
      break;
  }
  return discordanza_insieme(insieme);
}

// Returns 0 after writing the listing and 1 after any refusal it reports. |tipo_dato| true turns
// off the comparison with the neighbouring files.
int mostra_file_compilato(const std::string& path, TipoFile tipo, bool tipo_dato,
                          const OpzioniDump& opzioni) {
  const std::string nome = nome_base(path);
  std::string bytes, errore;
  if (!leggi_file(path, &bytes, &errore)) return rifiuta(errore);
  std::string testo;
  // The set beside the file is looked for only when the name tells it.
  const std::string path_accanto = tipo_dato ? std::string() : path;
  try {
    switch (tipo) {
      case TipoFile::kCelle: {
        const std::vector<Cella> celle = decodifica_celle(bytes);
        InsiemeCompilato proprio;
        proprio.celle = &celle;
        proprio.nome_celle = nome;
        // Runs before the listing is built: a file that decodes well but disagrees with its set is
        // refused, and its contents are not shown.
        const std::string discordanza = discordanza_accanto(path_accanto, tipo, proprio);
        if (!discordanza.empty()) return rifiuta(discordanza);
        testo = dump_celle(celle, nome, opzioni);
        break;
      }
      case TipoFile::kStazioni: {
        const TabellaStazioni tabella = decodifica_stazioni(bytes);
        InsiemeCompilato proprio;
        proprio.tabella = &tabella;
        proprio.nome_tabella = nome;
        const std::string discordanza = discordanza_accanto(path_accanto, tipo, proprio);
        if (!discordanza.empty()) return rifiuta(discordanza);
        testo = dump_stazioni(tabella, nome, opzioni);
        break;
      }
      case TipoFile::kGeometria: {
        const Geometria geometria = decodifica_geometria(bytes);
        InsiemeCompilato proprio;
        proprio.geometria = &geometria;
        proprio.nome_geometria = nome;
        const std::string discordanza = discordanza_accanto(path_accanto, tipo, proprio);
        if (!discordanza.empty()) return rifiuta(discordanza);
        testo = dump_geometria(geometria, nome, opzioni);
        break;
      }
    }
  } catch (const FileRifiutato& e) {
    // Reached when the bytes do not decode as |tipo|; the message gives their number and the
    // decoder's own reason.
    return rifiuta(rifiuto(nome, bytes.size(), tipo, e.what()));
  }
  // Written by length, so a zero byte in the text does not cut the listing short.
  std::fwrite(testo.data(), 1, testo.size(), stdout);
  return 0;
}
