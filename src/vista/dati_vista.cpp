// The data of the route viewer's page: one JSON object, read by
// pagina/script/dati.js, which checks "versione" and the length of every
// positional array below before anything is drawn. Metres are metres of the
// route from its start, cells are 50 m each (cell i: metres 50 i to 50 i + 49).
//
//   versione            kVersioneDatiVista
//   scenario, treno     the identity, as text
//   lunghezza           the route length in metres
//   celle               the number of cells
//   ultima_con_valori   the last cell with gradient, speed and adhesion
//   tavolozza           [{chiave, colore, etichetta, simbolo}]: simbolo is the
//                       legend's SVG picture (legenda.h)
//   km.tratti           [da, a, decrescente 0/1, riferimento, riga]: the
//                       kilometre rules (TrattoChilometrico)
//   km.cambi            [metri, prima, dopo, riga] (CambioProgressiva)
//   km.gamme            [riga, inizio, fine, flag]: rows 81 to 83 as stored
//   km.celle            the line kilometre at the start of every cell
//   km.tacche           [{passo, metri: [...], valori: [...]}]: the ticks of
//                       the line kilometres over the route for every round
//                       step of 50 m or more, in tacche_chilometriche's order
//   passi               the round steps of the scales, smallest first
//   nomi_evento         {evento: name}
//   eventi              [cell, evento, dato1, dato2, dato3, dato4, dato5,
//                       dato6, meaning]: every cell holding anything
//   rallentamenti       [{inizio, fine, velocita, avviso, km_inizio, km_fine,
//                       tabelle}]: cells, km/h, the line kilometres of the
//                       start and end cells
//   serie.NAME          [da, a, valore]: runs of cells (galleria, velocita,
//                       pendenza, aderenza), values as stored
//   quota               the elevation in cm at the start of cells 0 to
//                       ultima_con_valori + 1
//   livelli.NAME        [{passo, min, max}]: the decimated series (decima)
//   stazioni            [{riga, categoria, posizione, inizio, fine, orario,
//                       fermata, rango, progressiva, nome, altri}]
//   cartelli            {row: text} of the boards that are no station
//   impostazioni        {massa_frenata, vetture, sabbia, orologio,
//                       ripetizione: [inizio, fine, codici]}
//   corsa               null, {problema, stazioni: []}, or the fastest run
//                       (json_corsa)
//   pianta              null or {angolo, ultimo, fine_percorso, livelli:
//                       [{tolleranza, m, u, v}]}, u and v in centimetres

#include "vista/dati_vista.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "corsa/corsa_cartella.h"
#include "output/significato_celle.h"
#include "percorso/dati_percorso.h"
#include "percorso/tavolozza.h"
#include "platform/disk.h"
#include "util/formato.h"
#include "util/json.h"
#include "vista/legenda.h"

// The parts that grow with the route (the cells, the ticks, the series, the
// plan's points) are written a piece at a time, so that a long route is not
// held whole as a value beside its text; the rest are values.

namespace {

/// A metre value of the plan in centimetres: the plan is drawn, not measured.
int64_t centimetri(double metri) { return std::llround(metri * 100); }

Json reale_o_null(double valore, bool presente) { return presente ? Json(valore) : Json(nullptr); }

void scrivi_tratti(ScrittoreJson& s, const std::vector<Tratto>& tratti) {
  s.apri_elenco();
  for (const Tratto& t : tratti) s.valore(Json::array({t.da, t.a, t.valore}));
  s.chiudi();
}

void scrivi_livelli(ScrittoreJson& s, const std::vector<LivelloDecimato>& livelli) {
  s.apri_elenco();
  for (const LivelloDecimato& l : livelli) {
    s.apri_oggetto();
    s.membro("passo", l.passo);
    s.chiave("min");
    s.elenco(l.minimi);
    s.chiave("max");
    s.elenco(l.massimi);
    s.chiudi();
  }
  s.chiudi();
}

// ---------------------------------------------------------------- the parts of the data

Json json_tavolozza() {
  Json out = Json::array();
  auto voce = [&](const tavolozza::Voce* v) {
    out.push_back(Json{{"chiave", v->chiave},
                       {"colore", v->colore},
                       {"etichetta", v->etichetta},
                       {"simbolo", simbolo_della_legenda(v->chiave, v->colore)}});
  };
  for (const tavolozza::Voce* v : tavolozza::kTutte) voce(v);
  for (const tavolozza::Voce* v : tavolozza::kSoloVista) voce(v);
  return out;
}

/// Timed station |k| of the run: its times, and its stretch's time and
/// slack; null where the run did not reach it.
Json json_tempo_stazione(const RisultatoCorsa& r, size_t k) {
  const TempoStazione& st = r.stazioni[k];
  const Tratta* tratta = nullptr;
  for (const Tratta& tr : r.tratte) tratta = tr.a == k ? &tr : tratta;
  const bool raggiunta = k == 0 || (tratta != nullptr && tratta->percorsa);
  const bool con_tratta = raggiunta && k > 0;
  return {{"riga", st.punto.riga},
          {"posizione", st.punto.posizione},
          {"orario", st.punto.orario},
          {"fermata", st.punto.fermata},
          {"arrivo", reale_o_null(st.arrivo, raggiunta)},
          {"partenza", reale_o_null(st.partenza, raggiunta)},
          {"marcia", con_tratta ? Json(tratta->marcia) : Json(nullptr)},
          {"margine", con_tratta ? Json(tratta->margine()) : Json(nullptr)},
          {"percento", con_tratta ? Json(tratta->margine_percento()) : Json(nullptr)}};
}

/// The fastest run of the train with the rolling stock of the folder
/// (materiale.txt, or the defaults): speed (km/h x 10) and time (s x 10
/// after the first departure) every 50 m from its first timed station, and
/// per timed station its times and its stretch's slack. null with fewer
/// than two timed stations.
void scrivi_corsa(ScrittoreJson& s, const ScenarioCompilato& sc) {
  MaterialeDellaCartella m;
  RealDisk disco;
  if (!sc.cartella.empty())
    m = materiale_della_cartella(disco, sc.cartella);
  else
    m.materiale = materiale_predefinito();
  if (m.con_errori()) {
    s.valore({{"problema", m.file + ": il materiale non è valido (scenario-tool check lo dice)"},
              {"stazioni", Json::array()}});
    return;
  }
  const RisultatoCorsa r = corsa_del_modello(sc.celle, sc.tabella, m.materiale);
  if (r.stazioni.size() < 2) {
    s.valore(nullptr);
    return;
  }
  const double t0 = r.stazioni[0].partenza;
  s.apri_oggetto();
  s.membri({{"materiale", testo_o_null(m.file)},
            {"problema", testo_o_null(r.problema)},
            {"inizio", r.inizio},
            {"passo", 50},
            {"t0", t0}});
  s.chiave("v");
  s.apri_elenco();
  for (size_t i = 0; i < r.percorsi; i += 50) s.valore(std::llround(r.velocita[i] * 36.0));
  s.chiudi();
  s.chiave("t");
  s.apri_elenco();
  for (size_t i = 0; i < r.percorsi; i += 50) s.valore(std::llround((r.tempo[i] - t0) * 10));
  s.chiudi();
  s.chiave("stazioni");
  s.apri_elenco();
  for (size_t k = 0; k < r.stazioni.size(); ++k) s.valore(json_tempo_stazione(r, k));
  s.chiudi();
  s.chiudi();
}

/// The ticks of the line kilometres over the whole route for every round
/// step of 50 m and more.
void scrivi_tacche(ScrittoreJson& s, const std::vector<TrattoChilometrico>& tratti, int64_t fine) {
  s.apri_elenco();
  for (double passo : passi_tondi()) {
    if (passo < 50) continue;
    const std::vector<Tacca> tacche = tacche_chilometriche(tratti, 0, fine, static_cast<int64_t>(passo));
    s.apri_oggetto();
    s.membro("passo", static_cast<int64_t>(passo));
    s.chiave("metri");
    s.apri_elenco();
    for (const Tacca& t : tacche) s.valore(t.metri);
    s.chiudi();
    s.chiave("valori");
    s.apri_elenco();
    for (const Tacca& t : tacche) s.valore(t.valore);
    s.chiudi();
    s.chiudi();
  }
  s.chiudi();
}

Json json_regole_chilometriche(const std::vector<TrattoChilometrico>& tratti) {
  Json out = Json::array();
  for (const TrattoChilometrico& t : tratti)
    out.push_back(Json::array({t.da, t.a, t.decrescente ? 1 : 0, t.riferimento, t.riga}));
  return out;
}

Json json_cambi(const std::vector<CambioProgressiva>& cambi) {
  Json out = Json::array();
  for (const CambioProgressiva& c : cambi) out.push_back(Json::array({c.metri, c.prima, c.dopo, c.riga}));
  return out;
}

Json json_gamme(const TabellaStazioni& t) {
  Json out = Json::array();
  for (int r = kRigaProgressivaTre; r <= kRigaProgressivaUno; ++r)
    out.push_back(Json::array({r, t[r].inizio_area, t[r].fine_area, t[r].posizione_stazione}));
  return out;
}

void scrivi_chilometri(ScrittoreJson& s, const TabellaStazioni& t,
                       const std::vector<TrattoChilometrico>& tratti, int64_t fine, size_t celle) {
  s.apri_oggetto();
  s.membro("tratti", json_regole_chilometriche(tratti));
  s.membro("cambi", json_cambi(cambi_di_progressiva(tratti)));
  s.membro("gamme", json_gamme(t));
  s.chiave("celle");  // the line kilometre at the start of every cell
  s.apri_elenco();
  for (size_t i = 0; i < celle; ++i) s.valore(progressiva_di_linea(tratti, static_cast<int64_t>(i) * 50));
  s.chiudi();
  s.chiave("tacche");
  scrivi_tacche(s, tratti, fine);
  s.chiudi();
}

/// Every cell that holds an event, a value of an event or an approach mark:
/// [cell, evento, dato1 ... dato6, meaning].
void scrivi_eventi(ScrittoreJson& s, const std::vector<Cella>& celle) {
  s.apri_elenco();
  for (size_t i = 0; i < celle.size(); ++i) {
    const Cella& c = celle[i];
    if (c.evento == 0 && c.dato1 == 0 && c.dato2 == 0 && c.dato3 == 0 && c.dato4 == 0 && c.dato5 == 0 &&
        c.dato6 == 0)
      continue;
    s.valore(Json::array(
        {i, c.evento, c.dato1, c.dato2, c.dato3, c.dato4, c.dato5, c.dato6, significato_cella(celle, i)}));
  }
  s.chiudi();
}

Json json_nomi_evento() {
  const uint8_t eventi[] = {kNiente,
                            kSegnale,
                            kFineRallentamento,
                            kInizioRallentamento,
                            kAvvisoRallentamento,
                            kTabellaDistanza,
                            kIndicatoreVelocita,
                            kFermata,
                            kMarcaGalleria,
                            kPuntoCodice,
                            kPuntoSenzaCodice,
                            kCartello};
  Json out = Json::object();
  for (uint8_t evento : eventi) out[std::to_string(evento)] = nome_evento(evento);
  return out;
}

void scrivi_rallentamenti(ScrittoreJson& s, const std::vector<Cella>& celle,
                          const std::vector<TrattoChilometrico>& tratti) {
  s.apri_elenco();
  for (const RallentamentoVisto& r : rallentamenti_delle_celle(celle))
    s.valore({{"inizio", r.inizio},
              {"fine", r.fine},
              {"velocita", r.velocita},
              {"avviso", r.avviso},
              {"km_inizio", progressiva_di_linea(tratti, r.inizio * 50)},
              {"km_fine", progressiva_di_linea(tratti, r.fine * 50)},
              {"tabelle", r.tabelle}});
  s.chiudi();
}

/// What the viewer shows of a station's row beyond its place and times.
std::string altri_membri(const VoceStazione& v) {
  return formatta(
      "valore_4 %u, valore_5 %u, valore_7 %d, valore_8 %d, valore_9 %u, valore_10 %d, valore_11 %d, "
      "valore_12 %d, valore_13 %u, prolunga_fine %u",
      v.valore_4, v.valore_5, v.valore_7, v.valore_8, v.valore_9, v.valore_10, v.valore_11, v.valore_12,
      v.valore_13, v.prolunga_fine);
}

Json json_stazioni(const TabellaStazioni& t, const std::vector<StazioneVista>& stazioni,
                   const std::vector<TrattoChilometrico>& tratti) {
  const std::vector<size_t> ordine = ordine_dei_nomi(stazioni);
  std::vector<size_t> rango(stazioni.size());
  for (size_t k = 0; k < ordine.size(); ++k) rango[ordine[k]] = k;
  Json out = Json::array();
  for (size_t i = 0; i < stazioni.size(); ++i) {
    const StazioneVista& s = stazioni[i];
    out.push_back(Json{{"riga", s.riga},
                       {"categoria", s.categoria},
                       {"posizione", s.posizione},
                       {"inizio", s.inizio},
                       {"fine", s.fine},
                       {"orario", s.orario},
                       {"fermata", s.fermata()},
                       {"rango", rango[i]},
                       {"progressiva", progressiva_di_linea(tratti, s.posizione)},
                       {"nome", s.nome},
                       {"altri", altri_membri(t[s.riga])}});
  }
  return out;
}

Json json_cartelli(const TabellaStazioni& t, const std::vector<StazioneVista>& stazioni) {
  Json out = Json::object();
  for (size_t r = kPrimaStazione; r <= kPrimoCartello; ++r) {
    if (t[r].testo.empty()) continue;
    bool stazione = false;
    for (const StazioneVista& s : stazioni) stazione = stazione || s.riga == r;
    if (!stazione) out[std::to_string(r)] = testo_codepage(t[r].testo);
  }
  return out;
}

/// The points of one level of the plan: their metres, u and v.
void scrivi_livello_pianta(ScrittoreJson& s, const LivelloPianta& livello) {
  s.apri_oggetto();
  s.membro("tolleranza", livello.tolleranza);
  s.chiave("m");
  s.apri_elenco();
  for (const PuntoPianta& p : livello.punti) s.valore(p.metro);
  s.chiudi();
  s.chiave("u");
  s.apri_elenco();
  for (const PuntoPianta& p : livello.punti) s.valore(centimetri(p.u));
  s.chiudi();
  s.chiave("v");
  s.apri_elenco();
  for (const PuntoPianta& p : livello.punti) s.valore(centimetri(p.v));
  s.chiudi();
  s.chiudi();
}

void scrivi_pianta(ScrittoreJson& s, const ScenarioCompilato& sc, int64_t lunghezza) {
  const Pianta p = sc.con_geometria ? pianta_ruotata(sc.geometria, lunghezza) : Pianta();
  if (p.ultimo < 1) {
    s.valore(nullptr);
    return;
  }
  s.apri_oggetto();
  s.membri({{"angolo", p.angolo}, {"ultimo", p.ultimo}, {"fine_percorso", p.fine_percorso}});
  s.chiave("livelli");
  s.apri_elenco();
  // From 5 cm, about a pixel at the closest zoom, to a few hundred points.
  for (const LivelloPianta& livello : livelli_pianta(p.punti, 0.05, 256)) scrivi_livello_pianta(s, livello);
  s.chiudi();
  s.chiudi();
}

Json json_impostazioni(const TabellaStazioni& t) {
  const VoceStazione& treno = t[kRigaTreno];
  const VoceStazione& rip = t[kRigaRipetizione];
  return {{"massa_frenata", treno.inizio_area},
          {"vetture", treno.posizione_stazione},
          {"sabbia", rip.valore_7},
          {"orologio", formatta("%02d:%02d:%02d", rip.valore_10, rip.valore_11, rip.valore_12)},
          {"ripetizione", Json::array({rip.inizio_area, rip.fine_area, rip.posizione_stazione})}};
}

int64_t lunghezza_percorso(const ScenarioCompilato& sc) {
  const int64_t n = static_cast<int64_t>(sc.celle.size()) - 1;
  const int64_t dalla_tabella = sc.tabella[kRigaTreno].fine_area;
  return dalla_tabella > 0 && dalla_tabella <= n * 50 ? dalla_tabella : std::max<int64_t>(0, n * 50 - 7000);
}

/// The series of the cells, runs of equal values, and their decimated levels.
const std::pair<const char*, Campo> kCampi[] = {{"galleria", Campo::kGalleria},
                                                {"velocita", Campo::kVelocita},
                                                {"pendenza", Campo::kPendenza},
                                                {"aderenza", Campo::kAderenza}};

void scrivi_serie(ScrittoreJson& s, const std::vector<Cella>& celle, int64_t ultima) {
  s.apri_oggetto();
  for (const auto& [nome, campo] : kCampi) {
    s.chiave(nome);
    scrivi_tratti(s, tratti_campo(celle, campo, ultima));
  }
  s.chiudi();
}

void scrivi_livelli_delle_serie(ScrittoreJson& s, const std::vector<Cella>& celle, int64_t ultima,
                                const std::vector<int64_t>& quote) {
  s.apri_oggetto();
  for (const auto& [nome, campo] : kCampi) {
    if (campo == Campo::kGalleria) continue;
    s.chiave(nome);
    scrivi_livelli(s, decima(per_cella(tratti_campo(celle, campo, ultima), ultima + 1)));
  }
  s.chiave("quota");
  scrivi_livelli(s, decima(quote));
  s.chiudi();
}

}  // namespace

std::string dati_vista(const ScenarioCompilato& sc) {
  const std::vector<Cella>& celle = sc.celle;
  const int64_t lunghezza = lunghezza_percorso(sc);
  const int64_t ultima = ultima_cella_con_valori(celle);
  const int64_t fine = static_cast<int64_t>(celle.size()) * 50;
  const std::vector<StazioneVista> stazioni = stazioni_della_tabella(sc.tabella);
  const std::vector<TrattoChilometrico> tratti = tratti_chilometrici(sc.tabella, fine);
  const std::vector<int64_t> quote = quote_cm(celle, ultima);

  ScrittoreJson s(StileJson::kHtml);  // the data stand inside a script element
  s.apri_oggetto();
  s.membri({{"versione", kVersioneDatiVista},
            {"scenario", testo_codepage(sc.nome_scenario)},
            {"treno", testo_codepage(sc.numero_treno)},
            {"lunghezza", lunghezza},
            {"celle", celle.size()},
            {"ultima_con_valori", ultima},
            {"tavolozza", json_tavolozza()}});
  s.chiave("km");
  scrivi_chilometri(s, sc.tabella, tratti, fine, celle.size());
  s.membro("passi", passi_tondi());
  s.membro("nomi_evento", json_nomi_evento());
  s.chiave("eventi");
  scrivi_eventi(s, celle);
  s.chiave("rallentamenti");
  scrivi_rallentamenti(s, celle, tratti);
  s.chiave("serie");
  scrivi_serie(s, celle, ultima);
  s.chiave("quota");
  s.elenco(quote);
  s.chiave("livelli");
  scrivi_livelli_delle_serie(s, celle, ultima, quote);
  s.membri({{"stazioni", json_stazioni(sc.tabella, stazioni, tratti)},
            {"cartelli", json_cartelli(sc.tabella, stazioni)},
            {"impostazioni", json_impostazioni(sc.tabella)}});
  s.chiave("corsa");
  scrivi_corsa(s, sc);
  s.chiave("pianta");
  scrivi_pianta(s, sc, lunghezza);
  s.chiudi();
  return std::move(s).testo();
}
