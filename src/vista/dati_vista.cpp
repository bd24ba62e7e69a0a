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

#include "corsa/corsa_cartella.h"
#include "platform/disk.h"
#include "output/significato_celle.h"
#include "util/formato.h"
#include "percorso/dati_percorso.h"
#include "vista/legenda.h"
#include "percorso/tavolozza.h"

namespace {

// ---------------------------------------------------------------- JSON

template <typename T>
std::string json_numeri(const std::vector<T>& valori) {
  std::string out = "[";
  for (size_t i = 0; i < valori.size(); ++i) {
    if (i) out += ',';
    out += std::to_string(valori[i]);
  }
  return out + "]";
}

/// A metre value of the plan in centimetres: the plan is drawn, not measured.
std::string centimetri(double metri) { return std::to_string(std::llround(metri * 100)); }

std::string json_tratti(const std::vector<Tratto>& tratti) {
  std::string out = "[";
  for (size_t i = 0; i < tratti.size(); ++i)
    out += formatta("%s[%lld,%lld,%d]", i ? "," : "", static_cast<long long>(tratti[i].da),
                    static_cast<long long>(tratti[i].a), tratti[i].valore);
  return out + "]";
}

std::string json_livelli(const std::vector<LivelloDecimato>& livelli) {
  std::string out = "[";
  for (size_t i = 0; i < livelli.size(); ++i)
    out += formatta("%s{\"passo\":%lld,\"min\":", i ? "," : "", static_cast<long long>(livelli[i].passo)) +
           json_numeri(livelli[i].minimi) + ",\"max\":" + json_numeri(livelli[i].massimi) + "}";
  return out + "]";
}

// ---------------------------------------------------------------- the parts of the data

std::string json_tavolozza() {
  std::string out = "[";
  bool primo = true;
  auto voce = [&](const tavolozza::Voce* v) {
    out += std::string(primo ? "" : ",") + "{\"chiave\":" + json_testo_utf8(v->chiave) + ",\"colore\":" +
           json_testo_utf8(v->colore) + ",\"etichetta\":" + json_testo_utf8(v->etichetta) +
           ",\"simbolo\":" + json_testo_utf8(simbolo_della_legenda(v->chiave, v->colore)) + "}";
    primo = false;
  };
  for (const tavolozza::Voce* v : tavolozza::kTutte) voce(v);
  for (const tavolozza::Voce* v : tavolozza::kSoloVista) voce(v);
  return out + "]";
}

/// The fastest run of the train with the rolling stock of the folder
/// (materiale.txt, or the defaults): speed (km/h x 10) and time (s x 10
/// after the first departure) every 50 m from its first timed station, and
/// per timed station its times and its stretch's slack. null with fewer
/// than two timed stations.
std::string json_corsa(const ScenarioCompilato& sc) {
  MaterialeDellaCartella m;
  RealDisk disco;
  if (!sc.cartella.empty()) m = materiale_della_cartella(disco, sc.cartella);
  else m.materiale = materiale_predefinito();
  if (m.con_errori())
    return "{\"problema\":" + json_testo_utf8(m.file + ": il materiale non è valido (scenario-tool check lo dice)") +
           ",\"stazioni\":[]}";
  const RisultatoCorsa r = corsa_del_modello(sc.celle, sc.tabella, m.materiale);
  if (r.stazioni.size() < 2) return "null";
  const double t0 = r.stazioni[0].partenza;
  std::vector<int64_t> v, t;
  for (size_t i = 0; i < r.percorsi; i += 50) {
    v.push_back(std::llround(r.velocita[i] * 36.0));
    t.push_back(std::llround((r.tempo[i] - t0) * 10));
  }
  std::string out = formatta("{\"materiale\":%s,\"problema\":%s,\"inizio\":%lld,\"passo\":50,\"t0\":%s,",
                             m.file.empty() ? "null" : json_testo_utf8(m.file).c_str(),
                             r.problema.empty() ? "null" : json_testo_utf8(r.problema).c_str(),
                             static_cast<long long>(r.inizio), json_reale(t0).c_str());
  out += "\"v\":" + json_numeri(v) + ",\"t\":" + json_numeri(t) + ",\"stazioni\":[";
  for (size_t k = 0; k < r.stazioni.size(); ++k) {
    const TempoStazione& st = r.stazioni[k];
    const Tratta* tratta = nullptr;
    for (const Tratta& tr : r.tratte) tratta = tr.a == k ? &tr : tratta;
    const bool raggiunta = k == 0 || (tratta != nullptr && tratta->percorsa);
    out += formatta("%s{\"riga\":%d,\"posizione\":%lld,\"orario\":%d,\"fermata\":%s,\"arrivo\":%s,"
                    "\"partenza\":%s,\"marcia\":%s,\"margine\":%s,\"percento\":%s}",
                    k ? "," : "", st.punto.riga, static_cast<long long>(st.punto.posizione), st.punto.orario,
                    st.punto.fermata ? "true" : "false", raggiunta ? json_reale(st.arrivo).c_str() : "null",
                    raggiunta ? json_reale(st.partenza).c_str() : "null",
                    raggiunta && k > 0 ? json_reale(tratta->marcia).c_str() : "null",
                    raggiunta && k > 0 ? json_reale(tratta->margine()).c_str() : "null",
                    raggiunta && k > 0 ? json_reale(tratta->margine_percento()).c_str() : "null");
  }
  return out + "]}";
}

/// The line kilometre at the start of every cell.
std::string json_chilometri_delle_celle(const std::vector<TrattoChilometrico>& tratti, size_t celle) {
  std::vector<int64_t> km(celle);
  for (size_t i = 0; i < celle; ++i) km[i] = progressiva_di_linea(tratti, static_cast<int64_t>(i) * 50);
  return json_numeri(km);
}

/// The ticks of the line kilometres over the whole route for every round
/// step of 50 m and more.
std::string json_tacche(const std::vector<TrattoChilometrico>& tratti, int64_t fine) {
  std::string out = "[";
  for (double passo : passi_tondi()) {
    if (passo < 50) continue;
    const std::vector<Tacca> tacche = tacche_chilometriche(tratti, 0, fine, static_cast<int64_t>(passo));
    std::vector<int64_t> metri, valori;
    for (const Tacca& t : tacche) {
      metri.push_back(t.metri);
      valori.push_back(t.valore);
    }
    out += formatta("%s{\"passo\":%lld,\"metri\":", out.size() > 1 ? "," : "", static_cast<long long>(passo)) +
           json_numeri(metri) + ",\"valori\":" + json_numeri(valori) + "}";
  }
  return out + "]";
}

std::string json_chilometri(const TabellaStazioni& t, const std::vector<TrattoChilometrico>& tratti, int64_t fine,
                            size_t celle) {
  std::string out = "{\"tratti\":[";
  for (size_t i = 0; i < tratti.size(); ++i)
    out += formatta("%s[%lld,%lld,%d,%lld,%d]", i ? "," : "", static_cast<long long>(tratti[i].da),
                    static_cast<long long>(tratti[i].a), tratti[i].decrescente ? 1 : 0,
                    static_cast<long long>(tratti[i].riferimento), tratti[i].riga);
  out += "],\"cambi\":[";
  const std::vector<CambioProgressiva> cambi = cambi_di_progressiva(tratti);
  for (size_t i = 0; i < cambi.size(); ++i)
    out += formatta("%s[%lld,%lld,%lld,%d]", i ? "," : "", static_cast<long long>(cambi[i].metri),
                    static_cast<long long>(cambi[i].prima), static_cast<long long>(cambi[i].dopo),
                    cambi[i].riga);
  out += "],\"gamme\":[";
  for (int r = kRigaProgressivaTre; r <= kRigaProgressivaUno; ++r)
    out += formatta("%s[%d,%d,%d,%d]", r > kRigaProgressivaTre ? "," : "", r, t[r].inizio_area,
                    t[r].fine_area, t[r].posizione_stazione);
  return out + "],\"celle\":" + json_chilometri_delle_celle(tratti, celle) + ",\"tacche\":" + json_tacche(tratti, fine) +
         "}";
}

/// Every cell that holds an event, a value of an event or an approach mark:
/// [cell, evento, dato1 ... dato6, meaning].
std::string json_eventi(const std::vector<Cella>& celle) {
  std::string out = "[";
  bool primo = true;
  for (size_t i = 0; i < celle.size(); ++i) {
    const Cella& c = celle[i];
    if (c.evento == 0 && c.dato1 == 0 && c.dato2 == 0 && c.dato3 == 0 && c.dato4 == 0 && c.dato5 == 0 &&
        c.dato6 == 0)
      continue;
    out += formatta("%s[%zu,%u,%d,%d,%d,%d,%u,%u,", primo ? "" : ",", i, c.evento, c.dato1, c.dato2,
                    c.dato3, c.dato4, c.dato5, c.dato6) +
           json_testo_utf8(significato_cella(celle, i)) + "]";
    primo = false;
  }
  return out + "]";
}

std::string json_nomi_evento() {
  std::string out = "{";
  const uint8_t eventi[] = {kNiente,           kSegnale,           kFineRallentamento, kInizioRallentamento,
                            kAvvisoRallentamento, kTabellaDistanza, kIndicatoreVelocita, kFermata,
                            kMarcaGalleria,    kPuntoCodice,       kPuntoSenzaCodice,  kCartello};
  for (size_t i = 0; i < sizeof eventi; ++i)
    out += formatta("%s\"%u\":", i ? "," : "", eventi[i]) + json_testo_utf8(nome_evento(eventi[i]));
  return out + "}";
}

std::string json_rallentamenti(const std::vector<Cella>& celle, const std::vector<TrattoChilometrico>& tratti) {
  std::string out = "[";
  const std::vector<RallentamentoVisto> r = rallentamenti_delle_celle(celle);
  for (size_t i = 0; i < r.size(); ++i)
    out += formatta("%s{\"inizio\":%lld,\"fine\":%lld,\"velocita\":%d,\"avviso\":%lld,\"km_inizio\":%lld,"
                    "\"km_fine\":%lld,\"tabelle\":",
                    i ? "," : "", static_cast<long long>(r[i].inizio), static_cast<long long>(r[i].fine),
                    r[i].velocita, static_cast<long long>(r[i].avviso),
                    static_cast<long long>(progressiva_di_linea(tratti, r[i].inizio * 50)),
                    static_cast<long long>(progressiva_di_linea(tratti, r[i].fine * 50))) +
           json_numeri(r[i].tabelle) + "}";
  return out + "]";
}

std::string json_stazioni(const TabellaStazioni& t, const std::vector<TrattoChilometrico>& tratti) {
  const std::vector<StazioneVista> stazioni = stazioni_della_tabella(t);
  const std::vector<size_t> ordine = ordine_dei_nomi(stazioni);
  std::vector<size_t> rango(stazioni.size());
  for (size_t k = 0; k < ordine.size(); ++k) rango[ordine[k]] = k;
  std::string out = "[";
  for (size_t i = 0; i < stazioni.size(); ++i) {
    const StazioneVista& s = stazioni[i];
    const VoceStazione& v = t[s.riga];
    out += formatta(
               "%s{\"riga\":%zu,\"categoria\":%d,\"posizione\":%lld,\"inizio\":%lld,\"fine\":%lld,"
               "\"orario\":%d,\"fermata\":%s,\"rango\":%zu,\"progressiva\":%lld,\"nome\":",
               i ? "," : "", s.riga, s.categoria, static_cast<long long>(s.posizione),
               static_cast<long long>(s.inizio), static_cast<long long>(s.fine), s.orario,
               s.fermata() ? "true" : "false", rango[i],
               static_cast<long long>(progressiva_di_linea(tratti, s.posizione))) +
           json_testo_utf8(s.nome) +
           formatta(",\"altri\":\"valore_4 %u, valore_5 %u, valore_7 %d, valore_8 %d, valore_9 %u, "
                    "valore_10 %d, valore_11 %d, valore_12 %d, valore_13 %u, prolunga_fine %u\"}",
                    v.valore_4, v.valore_5, v.valore_7, v.valore_8, v.valore_9, v.valore_10, v.valore_11,
                    v.valore_12, v.valore_13, v.prolunga_fine);
  }
  return out + "]";
}

std::string json_cartelli(const TabellaStazioni& t, const std::vector<StazioneVista>& stazioni) {
  std::string out = "{";
  bool primo = true;
  for (size_t r = kPrimaStazione; r <= kPrimoCartello; ++r) {
    if (t[r].testo.empty()) continue;
    bool stazione = false;
    for (const StazioneVista& s : stazioni) stazione = stazione || s.riga == r;
    if (stazione) continue;
    out += formatta("%s\"%zu\":", primo ? "" : ",", r) + json_testo(t[r].testo);
    primo = false;
  }
  return out + "}";
}

std::string json_pianta(const ScenarioCompilato& sc, int64_t lunghezza) {
  if (!sc.con_geometria) return "null";
  const Pianta p = pianta_ruotata(sc.geometria, lunghezza);
  if (p.ultimo < 1) return "null";
  // From 5 cm, about a pixel at the closest zoom, to a few hundred points.
  const std::vector<LivelloPianta> livelli = livelli_pianta(p.punti, 0.05, 256);
  std::string out = formatta("{\"angolo\":%s,\"ultimo\":%d,\"fine_percorso\":%d,\"livelli\":[",
                             json_reale(p.angolo).c_str(), p.ultimo, p.fine_percorso);
  for (size_t k = 0; k < livelli.size(); ++k) {
    const std::vector<PuntoPianta>& punti = livelli[k].punti;
    std::string m, u, v;
    for (size_t i = 0; i < punti.size(); ++i) {
      const char* virgola = i ? "," : "";
      m += virgola + std::to_string(punti[i].metro);
      u += virgola + centimetri(punti[i].u);
      v += virgola + centimetri(punti[i].v);
    }
    out += formatta("%s{\"tolleranza\":%s,\"m\":[", k ? "," : "", json_reale(livelli[k].tolleranza).c_str()) +
           m + "],\"u\":[" + u + "],\"v\":[" + v + "]}";
  }
  return out + "]}";
}

std::string json_impostazioni(const TabellaStazioni& t) {
  const VoceStazione& treno = t[kRigaTreno];
  const VoceStazione& rip = t[kRigaRipetizione];
  return formatta(
      "{\"massa_frenata\":%d,\"vetture\":%d,\"sabbia\":%d,\"orologio\":\"%02d:%02d:%02d\","
      "\"ripetizione\":[%d,%d,%d]}",
      treno.inizio_area, treno.posizione_stazione, rip.valore_7, rip.valore_10, rip.valore_11,
      rip.valore_12, rip.inizio_area, rip.fine_area, rip.posizione_stazione);
}

int64_t lunghezza_percorso(const ScenarioCompilato& sc) {
  const int64_t n = static_cast<int64_t>(sc.celle.size()) - 1;
  const int64_t dalla_tabella = sc.tabella[kRigaTreno].fine_area;
  return dalla_tabella > 0 && dalla_tabella <= n * 50 ? dalla_tabella : std::max<int64_t>(0, n * 50 - 7000);
}

}  // namespace

std::string dati_vista(const ScenarioCompilato& sc) {
  const std::vector<Cella>& celle = sc.celle;
  const int64_t lunghezza = lunghezza_percorso(sc);
  const int64_t ultima = ultima_cella_con_valori(celle);
  const int64_t fine = static_cast<int64_t>(celle.size()) * 50;
  const std::vector<StazioneVista> stazioni = stazioni_della_tabella(sc.tabella);
  const std::vector<TrattoChilometrico> tratti = tratti_chilometrici(sc.tabella, fine);

  std::string out = formatta("{\"versione\":%d,", kVersioneDatiVista);
  out += "\"scenario\":" + json_testo(sc.nome_scenario) + ",\"treno\":" + json_testo(sc.numero_treno);
  out += formatta(",\"lunghezza\":%lld,\"celle\":%zu,\"ultima_con_valori\":%lld",
                  static_cast<long long>(lunghezza), celle.size(), static_cast<long long>(ultima));
  out += ",\"tavolozza\":" + json_tavolozza();
  out += ",\"km\":" + json_chilometri(sc.tabella, tratti, fine, celle.size());
  std::string passi;
  for (double passo : passi_tondi()) passi += (passi.empty() ? "" : ",") + json_reale(passo);
  out += ",\"passi\":[" + passi + "]";
  out += ",\"nomi_evento\":" + json_nomi_evento();
  out += ",\"eventi\":" + json_eventi(celle);
  out += ",\"rallentamenti\":" + json_rallentamenti(celle, tratti);

  out += ",\"serie\":{";
  const std::pair<const char*, Campo> campi[] = {{"galleria", Campo::kGalleria},
                                                 {"velocita", Campo::kVelocita},
                                                 {"pendenza", Campo::kPendenza},
                                                 {"aderenza", Campo::kAderenza}};
  std::string livelli = "\"livelli\":{";
  for (size_t k = 0; k < 4; ++k) {
    const std::vector<Tratto> tratti = tratti_campo(celle, campi[k].second, ultima);
    out += formatta("%s\"%s\":", k ? "," : "", campi[k].first) + json_tratti(tratti);
    if (campi[k].second == Campo::kGalleria) continue;
    livelli += formatta("\"%s\":", campi[k].first) + json_livelli(decima(per_cella(tratti, ultima + 1))) + ",";
  }
  const std::vector<int64_t> quote = quote_cm(celle, ultima);
  livelli += "\"quota\":" + json_livelli(decima(quote)) + "}";
  out += "},\"quota\":" + json_numeri(quote) + "," + livelli;

  out += ",\"stazioni\":" + json_stazioni(sc.tabella, tratti);
  out += ",\"cartelli\":" + json_cartelli(sc.tabella, stazioni);
  out += ",\"impostazioni\":" + json_impostazioni(sc.tabella);
  out += ",\"corsa\":" + json_corsa(sc);
  out += ",\"pianta\":" + json_pianta(sc, lunghezza);
  return out + "}";
}
