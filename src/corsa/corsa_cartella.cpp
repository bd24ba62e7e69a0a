/*
 * Reads the two descriptions and the rolling stock of a folder, compiles the descriptions in
 * memory, computes the fastest run over the resulting cells and station table, and prints it.
 * Control starts in corsa_e_riporta, which takes these steps in that order and leaves at the first
 * that fails. The run's RisultatoCorsa is what the table, JSON and CSV writers and problemi_orari
 * share; they tie a stretch to its stations by index into stazioni. Station names are held in the
 * code page and turned into UTF-8 for output, while the source lines of diagnostics go the other
 * way.
 */
#include "corsa/corsa_cartella.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "cartella/cartella_scenario.h"
#include "compilazione/in_memoria.h"
#include "compiler/righe_testo.h"
#include "driver/esito.h"
#include "driver/form1.h"
#include "model/nomi_file.h"
#include "platform/codepage.h"
#include "platform/env.h"
#include "platform/percorsi.h"
#include "util/formato.h"
#include "util/json.h"

namespace {

/// The bytes of the file |percorso|; none when it cannot be read.
std::string leggi_tutto(Disk& disco, const std::string& percorso) {
  std::string bytes;
  // Cleared on failure so that no partly read text gets out; the caller sees the same empty string
  // for an unreadable file as for an empty one.
  if (!leggi_file_dal_disco(disco, percorso, &bytes)) bytes.clear();
  return bytes;
}

std::string secondi(double s) { return formatta("%.1f", s); }
// Rounds to whole seconds, halves away from zero: 56445.5 is shown as the time of 56446. The JSON
// keeps the fraction.
std::string ora_di(double s) { return ora(std::llround(s)); }
std::string nome_utf8(const PuntoOrario& p) { return codepage::ToUtf8(p.nome); }

/// The stretch that ends at station |k|, null for the first.
const Tratta* tratta_verso(const RisultatoCorsa& r, size_t k) {
  // The pointer returned points into r.tratte, so it holds only while that vector lives unchanged.
  for (const Tratta& t : r.tratte)
    if (t.a == k) return &t;
  return nullptr;
}

Json json_tratta(const Tratta& t) {
  // A stretch not run leaves out the run's figures altogether instead of writing null, so a reader
  // must look at "percorsa" first. Its timetable time does not depend on the run and stays.
  if (!t.percorsa) return {{"da", t.da}, {"a", t.a}, {"percorsa", false}, {"orario", t.orario}};
  return {{"da", t.da},
          {"a", t.a},
          {"percorsa", true},
          {"marcia", t.marcia},
          {"sosta", t.sosta},
          {"orario", t.orario},
          {"margine", t.margine()},
          {"margine_percento", t.margine_percento()}};
}

/// What the stations' arrival and departure are worth: only those the run reached.
bool raggiunta(const RisultatoCorsa& r, size_t k) {
  // No stretch ends at the first station, so the lookup below would call it unreached; the run
  // starts there, hence the early answer.
  if (k == 0) return true;
  const Tratta* t = tratta_verso(r, k);
  return t != nullptr && t->percorsa;
}

/// A compile of two descriptions in memory, for the model it leaves.
struct ModelloInMemoria {
  explicit ModelloInMemoria(const Identita& identita)
      : compilazione(identita.nome_scenario, identita.numero_treno) {}
  CompilazioneInMemoria compilazione;
  // A reference into compilazione, which must therefore be declared first. A copy of this struct
  // would keep its s bound to the original's compilation, so it is handed on by pointer.
  Scenario& s = compilazione.s;
  Esito esito;
  std::vector<LuogoOrario> luoghi;
};

void compila_modello(const std::string& linea, const std::string& treno, ModelloInMemoria* m) {
  // Both settings must be in place before compila runs. The scenario then holds a pointer to
  // m->luoghi, so *m must stay where it is as long as its scenario is used.
  m->s.rilascia_profilo = true;
  m->s.luoghi_orari = &m->luoghi;
  m->esito = m->compilazione.compila(linea, treno, 1);
}

/// The descriptions of a scenario folder or of a run folder, as check reads them.
struct DescrizioniCorsa {
  Identita identita;
  std::string linea, treno;
  NomiFile nomi;
};

DescrizioniCorsa leggi_descrizioni(Disk& disco, const std::string& cartella, const std::string& nome,
                                   const std::string& treno) {
  controlla_cartella(disco, cartella);
  DescrizioniCorsa d;
  if (e_cartella_scenario(disco, cartella)) {
    Identita forzata{nome, treno};
    std::vector<Diagnostica> rifiutate;
    // The identity given by the caller counts here only when both name and train are present; with
    // one of them alone null is passed. A run folder, further down, gets both strings as they are,
    // empty or not.
    const SorgentiScenario s = leggi_cartella_scenario(
        disco, cartella, !nome.empty() && !treno.empty() ? &forzata : nullptr, true, &rifiutate);
    // Only the first refusal is told, as file:line: cause, and it ends the reading with the status
    // kEsitoDati.
    if (!rifiutate.empty())
      throw ProblemaCartella(
          rifiutate[0].file + ":" + std::to_string(rifiutate[0].riga) + ": " + rifiutate[0].causa,
          kEsitoDati);
    controlla_identita(s.identita);
    d.identita = s.identita;
    // The order of nomi_sorgenti matters: the line description comes first, the train second. The
    // same order serves the run folder below.
    const std::vector<std::string> nomi = nomi_sorgenti(s.identita);
    d.linea = s.file.at(nomi[0]);
    d.treno = s.file.at(nomi[1]);
    d.nomi = s.nomi;
    return d;
  }
  d.identita = scenario_della_cartella(disco, cartella, {nome, treno}, ContenutoCercato::kDescrizioni);
  controlla_identita(d.identita);
  controlla_descrizioni(disco, cartella, d.identita);
  const std::vector<std::string> nomi = nomi_sorgenti(d.identita);
  // Maps each source name to its path in the folder, which is what messages then show in place of
  // the bare name.
  for (const std::string& n : nomi) d.nomi[n] = percorsi::unisci(cartella, n);
  d.linea = leggi_tutto(disco, d.nomi[nomi[0]]);
  d.treno = leggi_tutto(disco, d.nomi[nomi[1]]);
  return d;
}

Treno treno_del_modello(const TabellaStazioni& tabella, const Materiale& materiale) {
  Treno t;
  t.materiale = materiale;
  // In the train's row the position field holds the number of coaches. A negative number becomes
  // 0, a locomotive alone.
  t.vetture = std::max(0, tabella[kRigaTreno].posizione_stazione);
  return t;
}

}  // namespace

namespace {

/// A UTF-8 line in the code page, for the listing's caret: a character that
/// the code page lacks stands as "?".
std::string nella_code_page(const std::string& utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    // Takes one whole character: its first byte and the continuation bytes (10xxxxxx) after it.
    // Since n starts at 1 the loop moves on even from a stray continuation byte.
    size_t n = 1;
    while (i + n < utf8.size() && (static_cast<unsigned char>(utf8[i + n]) & 0xC0) == 0x80) ++n;
    // Converting character by character confines a failure to the character at fault: one of three
    // bytes gives a single "?", and the rest of the line survives.
    try {
      out += codepage::FromUtf8(std::string_view(utf8).substr(i, n));
    } catch (const std::invalid_argument&) {
      out += '?';
    }
    i += n;
  }
  return out;
}

}  // namespace

bool MaterialeDellaCartella::con_errori() const {
  return std::any_of(note.begin(), note.end(), [](const NotaMateriale& n) { return n.errore; });
}

MaterialeDellaCartella materiale_della_cartella(Disk& disco, const std::string& cartella) {
  MaterialeDellaCartella m;
  const std::string percorso = percorsi::unisci(cartella, kFileMateriale);
  // With no such file the defaults apply and m.file stays empty, which is how corsa_e_riporta
  // knows what to name in the title.
  if (disco.Kind(percorso) != Genere::kFile) {
    m.materiale = materiale_predefinito();
    return m;
  }
  m.file = percorso;
  m.testo = leggi_tutto(disco, m.file);
  // Returns rolling stock even when the notes hold errors, so ask con_errori() before relying on
  // m.materiale.
  m.materiale = leggi_materiale(m.testo, &m.note);
  return m;
}

RisultatoCorsa corsa_del_modello(const std::vector<Cella>& celle, const TabellaStazioni& tabella,
                                 const Materiale& materiale) {
  // The table is read twice, for the timed stations of the route and for the number of coaches.
  return calcola_corsa(tracciato_del_modello(celle, tabella), treno_del_modello(tabella, materiale));
}

std::string tabella_corsa(const RisultatoCorsa& r, const Treno& treno, const std::string& titolo) {
  std::string out = titolo + formatta(": %d vetture, %.1f t, %.1f m, al massimo %s km/h\n\n", treno.vetture,
                                      treno.massa_t(), treno.lunghezza_m(),
                                      reale(treno.materiale.velocita_massima).c_str());
  if (r.stazioni.size() < 2) return out + "meno di due stazioni con orario: nessuna tratta da calcolare\n";
  // These widths are repeated in the row formats below; change them together.
  out += formatta("%-24s %8s %9s %9s %9s %8s %6s %8s %8s %7s\n", "stazione", "metri", "orario", "arrivo",
                  "partenza", "marcia", "sosta", "tempo", "margine", "%");
  for (size_t k = 0; k < r.stazioni.size(); ++k) {
    const TempoStazione& st = r.stazioni[k];
    std::string nome = nome_utf8(st.punto);
    if (!st.punto.fermata) nome += " (transito)";
    // Pad by characters, not bytes, so that the columns stay in line.
    size_t caratteri = 0;
    // Counts the bytes that are not continuation bytes: "CITTÀ" has 6 bytes but 5 characters and
    // gets 19 blanks.
    for (unsigned char c : nome) caratteri += (c & 0xC0) != 0x80;
    // The test also keeps the unsigned subtraction from wrapping; a name of 24 characters or more
    // is not cut and pushes its row to the right.
    if (caratteri < 24) nome += std::string(24 - caratteri, ' ');
    out += nome +
           formatta(" %8lld %9s", static_cast<long long>(st.punto.posizione), ora(st.punto.orario).c_str());
    const Tratta* t = tratta_verso(r, k);
    if (!raggiunta(r, k)) {
      out += formatta(" %9s %9s", "-", "-");
    } else {
      // The first station has no arrival and the last no departure, though the result carries
      // values for both.
      out += formatta(" %9s %9s", k == 0 ? "-" : ora_di(st.arrivo).c_str(),
                      k + 1 == r.stazioni.size() ? "-" : ora_di(st.partenza).c_str());
    }
    // A stretch run shows all its figures, one not run only its timetable time, and the first
    // station, where no stretch ends, nothing.
    if (t != nullptr && t->percorsa)
      out += formatta(" %8s %6s %8s %8s %7.1f", secondi(t->marcia).c_str(), secondi(t->sosta).c_str(),
                      secondi(t->orario).c_str(), secondi(t->margine()).c_str(), t->margine_percento());
    else if (t != nullptr)
      out += formatta(" %8s %6s %8s", "-", "-", secondi(t->orario).c_str());
    while (!out.empty() && out.back() == ' ') out.pop_back();
    out += "\n";
  }
  if (!r.problema.empty()) out += "\nla marcia si ferma: " + r.problema + "\n";
  return out;
}

std::string corsa_json(const RisultatoCorsa& r, const Treno& treno) {
  Json stazioni = Json::array();
  for (size_t k = 0; k < r.stazioni.size(); ++k) {
    const TempoStazione& st = r.stazioni[k];
    // Times the run never reached become null, so a left-over initial value cannot pass for a real
    // time. Unlike the table, the first arrival and the last departure are written.
    const bool ok = raggiunta(r, k);
    stazioni.push_back({{"riga", st.punto.riga},
                        {"nome", testo_codepage(st.punto.nome)},
                        {"posizione", st.punto.posizione},
                        {"fermata", st.punto.fermata},
                        {"orario", st.punto.orario},
                        {"arrivo", ok ? Json(st.arrivo) : Json(nullptr)},
                        {"partenza", ok ? Json(st.partenza) : Json(nullptr)}});
  }
  Json tratte = Json::array();
  for (const Tratta& t : r.tratte) tratte.push_back(json_tratta(t));
  const Json corsa = {
      {"treno",
       {{"vetture", treno.vetture}, {"massa_t", treno.massa_t()}, {"lunghezza_m", treno.lunghezza_m()}}},
      {"stazioni", std::move(stazioni)},
      {"tratte", std::move(tratte)},
      {"problema", testo_o_null(r.problema)}};
  return scrivi_json(corsa, StileJson::kHtml);
}

std::string corsa_csv(const RisultatoCorsa& r) {
  std::string out =
      "stazione,posizione,fermata,orario,arrivo,partenza,marcia,sosta,tempo,margine,margine_percento\n";
  for (size_t k = 0; k < r.stazioni.size(); ++k) {
    const TempoStazione& st = r.stazioni[k];
    std::string nome = nome_utf8(st.punto);
    std::string citato = "\"";
    // The name is always quoted and its quotes doubled, so a comma or quote in it cannot split the
    // field: A "B", C becomes "A ""B"", C".
    for (char c : nome) citato += c == '"' ? std::string("\"\"") : std::string(1, c);
    citato += "\"";
    const bool ok = raggiunta(r, k);
    out += citato + formatta(",%lld,%d,%s,%s,%s", static_cast<long long>(st.punto.posizione),
                             st.punto.fermata ? 1 : 0, ora(st.punto.orario).c_str(),
                             ok && k > 0 ? ora_di(st.arrivo).c_str() : "",
                             ok && k + 1 < r.stazioni.size() ? ora_di(st.partenza).c_str() : "");
    const Tratta* t = tratta_verso(r, k);
    // Five figures or five commas: every row has the eleven fields of the head. A stretch not run
    // leaves its timetable time empty too, unlike in the table.
    if (t != nullptr && t->percorsa)
      out += formatta(",%s,%s,%s,%s,%.1f", secondi(t->marcia).c_str(), secondi(t->sosta).c_str(),
                      secondi(t->orario).c_str(), secondi(t->margine()).c_str(), t->margine_percento());
    else
      out += ",,,,,";
    out += "\n";
  }
  return out;
}

std::vector<Diagnostica> problemi_orari(const RisultatoCorsa& r, const std::vector<LuogoOrario>& luoghi,
                                        const std::string& treno, const NomiFile& nomi,
                                        std::optional<double> margine_percento) {
  std::vector<Diagnostica> out;
  for (const Tratta& t : r.tratte) {
    const TempoStazione& da = r.stazioni[t.da];
    const TempoStazione& a = r.stazioni[t.a];
    std::string messaggio;
    const std::string tratta = "da " + nome_utf8(da.punto) + " a " + nome_utf8(a.punto);
    // Asked first, because a stretch not run has no margin worth comparing; the run's problem
    // explains it instead.
    if (!t.percorsa) {
      messaggio = "l'orario " + ora(a.punto.orario) + " di " + nome_utf8(a.punto) +
                  " non si può tenere: " + r.problema;
    } else if (t.margine() < 0 || (margine_percento && t.margine_percento() < *margine_percento)) {
      // A negative margin is reported whatever margin is wanted. Otherwise margine_percento surely
      // has a value here, which makes reading it in the message valid. With 1200 s of running, no
      // stop and 1560 s in the timetable the margin is 360 s or 30 %: a wanted 40 warns, a wanted
      // 30 does not.
      const bool impossibile = t.margine() < 0;
      messaggio = "l'orario " + ora(a.punto.orario) + " di " + nome_utf8(a.punto) +
                  (impossibile ? " non si può tenere" : " ha poco margine") + ": " + tratta +
                  " la marcia più veloce impiega " + secondi(t.marcia) + " s" +
                  (t.sosta > 0 ? " più " + secondi(t.sosta) + " s di sosta" : std::string()) +
                  ", l'orario dà " + secondi(t.orario) + " s (margine " + secondi(t.margine()) + " s, " +
                  formatta("%.1f", t.margine_percento()) + " %" +
                  (impossibile ? std::string() : ", meno del " + reale(*margine_percento) + " % chiesto") +
                  ")";
    } else {
      continue;
    }
    Diagnostica p;
    p.id = avviso::kOrarioImpossibile;
    p.causa = messaggio;
    // The warning is placed at the record of the station where the stretch ends. When several
    // places match, the last one stands; when none does, the warning is still listed, without a
    // place.
    for (const LuogoOrario& l : luoghi) {
      if (l.riga_tabella != a.punto.riga) continue;
      const auto mostrato = nomi.find(l.file);
      p.file = mostrato != nomi.end() ? mostrato->second : l.file;
      p.riga = l.riga;
      p.colonna = l.colonna;
      p.testo_riga = riga_numero(treno, l.riga);
    }
    out.push_back(std::move(p));
  }
  return out;
}

std::vector<Diagnostica> problemi_materiale(const std::vector<NotaMateriale>& note, const std::string& file) {
  std::vector<Diagnostica> out;
  for (const NotaMateriale& n : note) {
    Diagnostica p;
    p.errore = n.errore;
    p.id = n.id;
    p.file = file;
    p.riga = n.riga;
    p.colonna = n.colonna;
    p.causa = n.messaggio;
    // The notes hold UTF-8, but the listing expects source lines in the code page.
    p.testo_riga = nella_code_page(n.testo_riga);
    out.push_back(std::move(p));
  }
  return out;
}

int corsa_e_riporta(Disk& disco, const OpzioniCorsa& o) {
  const std::string& cartella = o.cartella;
  DescrizioniCorsa d;
  try {
    d = leggi_descrizioni(disco, cartella, o.nome, o.treno);
  } catch (const ProblemaCartella& p) {
    std::fprintf(stderr, "scenario-tool corsa: %s\n", p.what());
    return p.stato();
  }
  const MaterialeDellaCartella materiale = materiale_della_cartella(disco, cartella);
  // Notes that are no errors do not stop the run, and are not printed here.
  if (materiale.con_errori()) {
    const std::vector<Diagnostica> problemi = problemi_materiale(materiale.note, materiale.file);
    std::fputs(elenco_problemi(problemi).c_str(), stderr);
    return 2;
  }
  ModelloInMemoria m(d.identita);
  compila_modello(d.linea, d.treno, &m);
  if (m.esito.tipo != Esito::kScritto || m.s.codice_errore != 0) {
    std::fputs(rapporto_fine(m.s, m.esito, "scenario-tool corsa", d.nomi).c_str(), stderr);
    std::fprintf(stderr,
                 "scenario-tool corsa: le descrizioni hanno errori (scenario-tool check %s li elenca)\n",
                 cartella.c_str());
    return 2;
  }
  // Needed only for the report's figures; corsa_del_modello builds an equal train for itself.
  const Treno t = treno_del_modello(m.s.tabella_stazioni, materiale.materiale);
  const RisultatoCorsa r = corsa_del_modello(m.s.celle.tutte(), m.s.tabella_stazioni, materiale.materiale);
  std::string out;
  if (o.json)
    out = corsa_json(r, t) + "\n";
  else if (o.csv)
    out = corsa_csv(r);
  else
    out = tabella_corsa(r, t,
                        "Marcia più veloce di " + d.identita.nome_scenario + " " + d.identita.numero_treno +
                            " (" + (materiale.file.empty() ? "materiale predefinito" : materiale.file) + ")");
  std::fputs(out.c_str(), stdout);
  // 0 also when the run stops on the way or misses the timetable: that is a finding of the report,
  // not a failure of the command.
  return 0;
}
