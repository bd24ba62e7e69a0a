#include "corsa/corsa_cartella.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "driver/esito.h"
#include "driver/form1.h"
#include "model/nomi_file.h"
#include "platform/codepage.h"
#include "platform/env.h"
#include "platform/percorsi.h"
#include "cartella/cartella_scenario.h"
#include "platform/disco_copie.h"
#include "compiler/righe_testo.h"
#include "util/formato.h"

namespace fs = std::filesystem;

const char kAiutoCorsa[] =
    "uso: scenario-tool corsa CARTELLA [--scenario NOME] [--train NUMERO] [--json] [--csv]\n"
    "\n"
    "La marcia più veloce del treno dello scenario sulla sua linea, confrontata con gli\n"
    "orari delle stazioni: il profilo di velocità più restrittivo (velocità di linea,\n"
    "rallentamenti, con la prescrizione A finché tutto il treno ne è uscito, e la velocità\n"
    "massima del treno), le fermate nelle stazioni con orario, l'accelerazione con lo\n"
    "sforzo di trazione meno la resistenza e la pendenza, la frenatura con la sua\n"
    "decelerazione e la pendenza, metro per metro. Per ogni stazione con orario: l'arrivo e\n"
    "la partenza più presto (il treno non parte prima del suo orario); per ogni tratta fra\n"
    "due stazioni con orario: il tempo di marcia, la sosta minima, il tempo dell'orario e il\n"
    "margine in secondi e in percento del tempo di marcia.\n"
    "\n"
    "CARTELLA è una cartella dello scenario o una cartella di esecuzione, come per check.\n"
    "Il materiale rotabile viene da materiale.txt nella cartella; senza, valgono i valori\n"
    "predefiniti di un treno passeggeri trainato da locomotiva (li scrive\n"
    "scenario-tool corsa --materiale).\n"
    "\n"
    "  --scenario NOME, --train NUMERO  l'identità dello scenario\n"
    "  --json                           un oggetto JSON invece della tabella\n"
    "  --csv                            una riga CSV per stazione con orario\n"
    "  --materiale                      scrive sullo standard output il materiale.txt\n"
    "                                   predefinito, ogni riga spiegata, e finisce\n"
    "  --help                           questo aiuto\n"
    "\n"
    "Stato d'uscita: 0 la tabella è stampata (anche con orari che non si possono tenere:\n"
    "li dice check, con l'avviso orario_impossibile); 2 le descrizioni hanno errori o\n"
    "materiale.txt non è valido; 64 uso sbagliato o un file al posto della cartella; 65\n"
    "nessuna descrizione; 66 cartella o descrizione mancante.\n";

namespace {

std::string leggi_tutto(const std::string& percorso) {
  std::ifstream in(percorsi::da_testo(percorso), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string secondi(double s) { return formatta("%.1f", s); }
std::string ora_di(double s) { return ora(std::llround(s)); }
std::string nome_utf8(const PuntoOrario& p) { return codepage::ToUtf8(p.nome); }

/// The stretch that ends at station |k|, null for the first.
const Tratta* tratta_verso(const RisultatoCorsa& r, size_t k) {
  for (const Tratta& t : r.tratte)
    if (t.a == k) return &t;
  return nullptr;
}

std::string json_tratta(const Tratta& t) {
  if (!t.percorsa)
    return formatta("{\"da\":%zu,\"a\":%zu,\"percorsa\":false,\"orario\":%s}", t.da, t.a,
                    json_reale(t.orario).c_str());
  return formatta("{\"da\":%zu,\"a\":%zu,\"percorsa\":true,\"marcia\":%s,\"sosta\":%s,\"orario\":%s,"
                  "\"margine\":%s,\"margine_percento\":%s}",
                  t.da, t.a, json_reale(t.marcia).c_str(), json_reale(t.sosta).c_str(),
                  json_reale(t.orario).c_str(), json_reale(t.margine()).c_str(),
                  json_reale(t.margine_percento()).c_str());
}

/// What the stations' arrival and departure are worth: only those the run reached.
bool raggiunta(const RisultatoCorsa& r, size_t k) {
  if (k == 0) return true;
  const Tratta* t = tratta_verso(r, k);
  return t != nullptr && t->percorsa;
}

/// A compile of two descriptions in memory, for the model it leaves.
struct ModelloInMemoria {
  ModelloInMemoria(const Identita& identita, DiscoCopie* disco)
      : s(identita.nome_scenario, identita.numero_treno, ".", disco) {}
  Esito esito;
  Scenario s;
  std::vector<LuogoOrario> luoghi;
};

void compila_modello(const std::string& linea, const std::string& treno, DiscoCopie* disco,
                     ModelloInMemoria* m) {
  Scenario& s = m->s;
  s.rilascia_profilo = true;
  s.luoghi_orari = &m->luoghi;
  disco->copia(s.percorso(s.nome_linea()), linea);
  disco->copia(s.percorso(s.nome_treno()), treno);
  FinestraMuta finestra;
  int32_t j = 1;
  m->esito = esegui([&] { memorizza_percorso(s, finestra, j); });
}

/// The descriptions of a scenario folder or of a run folder, as check reads them.
struct DescrizioniCorsa {
  Identita identita;
  std::string linea, treno;
  NomiFile nomi;
};

DescrizioniCorsa leggi_descrizioni(const std::string& cartella, const std::string& nome,
                                   const std::string& treno) {
  controlla_cartella(cartella);
  DescrizioniCorsa d;
  if (e_cartella_scenario(cartella)) {
    Identita forzata{nome, treno};
    std::vector<Diagnostica> rifiutate;
    const SorgentiScenario s = leggi_cartella_scenario(
        cartella, !nome.empty() && !treno.empty() ? &forzata : nullptr, true, &rifiutate);
    if (!rifiutate.empty())
      throw ProblemaCartella(rifiutate[0].file + ":" + std::to_string(rifiutate[0].riga) + ": " +
                                 rifiutate[0].causa,
                             kEsitoDati);
    controlla_identita(s.identita);
    d.identita = s.identita;
    const std::vector<std::string> nomi = nomi_sorgenti(s.identita);
    d.linea = s.file.at(nomi[0]);
    d.treno = s.file.at(nomi[1]);
    d.nomi = s.nomi;
    return d;
  }
  d.identita = scenario_della_cartella(cartella, {nome, treno}, ContenutoCercato::kDescrizioni);
  controlla_identita(d.identita);
  controlla_descrizioni(cartella, d.identita);
  const std::vector<std::string> nomi = nomi_sorgenti(d.identita);
  for (const std::string& n : nomi) d.nomi[n] = percorsi::unisci(cartella, n);
  d.linea = leggi_tutto(d.nomi[nomi[0]]);
  d.treno = leggi_tutto(d.nomi[nomi[1]]);
  return d;
}

int uso_corsa(const std::string& problema) {
  if (!problema.empty()) std::fprintf(stderr, "scenario-tool corsa: %s\n", problema.c_str());
  std::fputs(kAiutoCorsa, stderr);
  return kEsitoUso;
}

Treno treno_del_modello(const TabellaStazioni& tabella, const Materiale& materiale) {
  Treno t;
  t.materiale = materiale;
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
    size_t n = 1;
    while (i + n < utf8.size() && (static_cast<unsigned char>(utf8[i + n]) & 0xC0) == 0x80) ++n;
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

MaterialeDellaCartella materiale_della_cartella(const std::string& cartella) {
  MaterialeDellaCartella m;
  const std::string percorso = percorsi::unisci(cartella, kFileMateriale);
  std::error_code e;
  if (!fs::is_regular_file(percorsi::da_testo(percorso), e)) {
    m.materiale = materiale_predefinito();
    return m;
  }
  m.file = percorso;
  m.testo = leggi_tutto(m.file);
  m.materiale = leggi_materiale(m.testo, &m.note);
  return m;
}

RisultatoCorsa corsa_del_modello(const std::vector<Cella>& celle, const TabellaStazioni& tabella,
                                 const Materiale& materiale) {
  return calcola_corsa(tracciato_del_modello(celle, tabella), treno_del_modello(tabella, materiale));
}

std::string tabella_corsa(const RisultatoCorsa& r, const Treno& treno, const std::string& titolo) {
  std::string out = titolo + formatta(": %d vetture, %.1f t, %.1f m, al massimo %s km/h\n\n",
                                      treno.vetture, treno.massa_t(), treno.lunghezza_m(),
                                      reale(treno.materiale.velocita_massima).c_str());
  if (r.stazioni.size() < 2) return out + "meno di due stazioni con orario: nessuna tratta da calcolare\n";
  out += formatta("%-24s %8s %9s %9s %9s %8s %6s %8s %8s %7s\n", "stazione", "metri", "orario",
                  "arrivo", "partenza", "marcia", "sosta", "tempo", "margine", "%");
  for (size_t k = 0; k < r.stazioni.size(); ++k) {
    const TempoStazione& st = r.stazioni[k];
    std::string nome = nome_utf8(st.punto);
    if (!st.punto.fermata) nome += " (transito)";
    // Pad by characters, not bytes, so that the columns stay in line.
    size_t caratteri = 0;
    for (unsigned char c : nome) caratteri += (c & 0xC0) != 0x80;
    if (caratteri < 24) nome += std::string(24 - caratteri, ' ');
    out += nome + formatta(" %8lld %9s", static_cast<long long>(st.punto.posizione),
                           ora(st.punto.orario).c_str());
    const Tratta* t = tratta_verso(r, k);
    if (!raggiunta(r, k)) {
      out += formatta(" %9s %9s", "-", "-");
    } else {
      out += formatta(" %9s %9s", k == 0 ? "-" : ora_di(st.arrivo).c_str(),
                      k + 1 == r.stazioni.size() ? "-" : ora_di(st.partenza).c_str());
    }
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
  std::string out = formatta("{\"treno\":{\"vetture\":%d,\"massa_t\":%s,\"lunghezza_m\":%s},\"stazioni\":[",
                             treno.vetture, json_reale(treno.massa_t()).c_str(),
                             json_reale(treno.lunghezza_m()).c_str());
  for (size_t k = 0; k < r.stazioni.size(); ++k) {
    const TempoStazione& st = r.stazioni[k];
    const bool ok = raggiunta(r, k);
    out += formatta("%s{\"riga\":%d,\"nome\":", k ? "," : "", st.punto.riga) + json_testo(st.punto.nome) +
           formatta(",\"posizione\":%lld,\"fermata\":%s,\"orario\":%d,\"arrivo\":%s,\"partenza\":%s}",
                    static_cast<long long>(st.punto.posizione), st.punto.fermata ? "true" : "false",
                    st.punto.orario, ok ? json_reale(st.arrivo).c_str() : "null",
                    ok ? json_reale(st.partenza).c_str() : "null");
  }
  out += "],\"tratte\":[";
  for (size_t i = 0; i < r.tratte.size(); ++i) out += (i ? "," : "") + json_tratta(r.tratte[i]);
  return out + "],\"problema\":" + (r.problema.empty() ? "null" : json_testo_utf8(r.problema)) + "}";
}

std::string corsa_csv(const RisultatoCorsa& r) {
  std::string out = "stazione,posizione,fermata,orario,arrivo,partenza,marcia,sosta,tempo,margine,margine_percento\n";
  for (size_t k = 0; k < r.stazioni.size(); ++k) {
    const TempoStazione& st = r.stazioni[k];
    std::string nome = nome_utf8(st.punto);
    std::string citato = "\"";
    for (char c : nome) citato += c == '"' ? std::string("\"\"") : std::string(1, c);
    citato += "\"";
    const bool ok = raggiunta(r, k);
    out += citato + formatta(",%lld,%d,%s,%s,%s", static_cast<long long>(st.punto.posizione),
                             st.punto.fermata ? 1 : 0, ora(st.punto.orario).c_str(),
                             ok && k > 0 ? ora_di(st.arrivo).c_str() : "",
                             ok && k + 1 < r.stazioni.size() ? ora_di(st.partenza).c_str() : "");
    const Tratta* t = tratta_verso(r, k);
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
    const std::string tratta = "da " + nome_utf8(da.punto) + " a " +
                               nome_utf8(a.punto);
    if (!t.percorsa) {
      messaggio = "l'orario " + ora(a.punto.orario) + " di " + nome_utf8(a.punto) +
                  " non si può tenere: " + r.problema;
    } else if (t.margine() < 0 || (margine_percento && t.margine_percento() < *margine_percento)) {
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
    p.testo_riga = nella_code_page(n.testo_riga);
    out.push_back(std::move(p));
  }
  return out;
}

int comando_corsa(const std::vector<std::string>& args) {
  std::string cartella, nome, treno;
  bool json = false, csv = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      std::fputs(kAiutoCorsa, stdout);
      return 0;
    } else if (a == "--materiale") {
      std::fputs(materiale_predefinito_testo().c_str(), stdout);
      return 0;
    } else if (a == "--scenario" || a == "--train") {
      if (i + 1 >= args.size()) return uso_corsa(a + " vuole un valore");
      const std::string& valore = args[++i];
      const std::string regola =
          a == "--scenario" ? regola_nome_scenario(valore) : regola_numero_treno(valore);
      if (!regola.empty()) return uso_corsa(a + ": " + regola);
      (a == "--scenario" ? nome : treno) = valore;
    } else if (a == "--json") {
      json = true;
    } else if (a == "--csv") {
      csv = true;
    } else if (!a.empty() && a[0] == '-') {
      return uso_corsa("opzione sconosciuta " + a);
    } else if (cartella.empty()) {
      cartella = a;
    } else {
      return uso_corsa("corsa vuole una sola cartella");
    }
  }
  if (cartella.empty()) return uso_corsa("manca la cartella");
  if (json && csv) return uso_corsa("--json e --csv insieme");

  DescrizioniCorsa d;
  try {
    d = leggi_descrizioni(cartella, nome, treno);
  } catch (const ProblemaCartella& p) {
    std::fprintf(stderr, "scenario-tool corsa: %s\n", p.what());
    return p.stato();
  }
  const MaterialeDellaCartella materiale = materiale_della_cartella(cartella);
  if (materiale.con_errori()) {
    const std::vector<Diagnostica> problemi = problemi_materiale(materiale.note, materiale.file);
    std::fputs(elenco_problemi(problemi).c_str(), stderr);
    return 2;
  }
  DiscoCopie disco(nullptr);
  ModelloInMemoria m(d.identita, &disco);
  compila_modello(d.linea, d.treno, &disco, &m);
  if (m.esito.tipo != Esito::kScritto || m.s.codice_errore != 0) {
    std::fputs(rapporto_fine(m.s, m.esito, "scenario-tool corsa", d.nomi).c_str(), stderr);
    std::fprintf(stderr, "scenario-tool corsa: le descrizioni hanno errori (scenario-tool check %s li elenca)\n",
                 cartella.c_str());
    return 2;
  }
  const Treno t = treno_del_modello(m.s.tabella_stazioni, materiale.materiale);
  const RisultatoCorsa r = corsa_del_modello(m.s.celle.tutte(), m.s.tabella_stazioni, materiale.materiale);
  std::string out;
  if (json)
    out = corsa_json(r, t) + "\n";
  else if (csv)
    out = corsa_csv(r);
  else
    out = tabella_corsa(r, t,
                        "Marcia più veloce di " + d.identita.nome_scenario + " " + d.identita.numero_treno +
                            " (" + (materiale.file.empty() ? "materiale predefinito" : materiale.file) + ")");
  std::fputs(out.c_str(), stdout);
  return 0;
}
