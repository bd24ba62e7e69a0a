#include "controllo/check.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <sstream>
#include <tuple>

#include "cartella/cartella_scenario.h"
#include "compilazione/in_memoria.h"
#include "compiler/righe_testo.h"
#include "corsa/corsa_cartella.h"
#include "documenti/documenti.h"
#include "driver/form1.h"
#include "model/avvisi.h"
#include "model/codici_errore.h"
#include "model/nomi_file.h"
#include "platform/codepage.h"
#include "platform/env.h"
#include "platform/percorsi.h"
#include "sources/sorgenti.h"
#include "util/formato.h"
#include "util/json.h"

namespace {

/// What one compile in memory left: how it ended, its notices (every fault
/// among them), cell 1, for the checks of the compile step, and the train
/// description as the table and the reader have it, for the documents.
struct Compilato {
  Esito esito;
  Diagnostiche avvisi;
  Cella cella1;
  TrenoDescritto treno;
  /// The model, for the fastest run held against the times.
  std::vector<Cella> celle;
  TabellaStazioni tabella;
  std::vector<LuogoOrario> luoghi_orari;
  Diagnostica fine;  // the record at the root of a failure or of errore
};

Compilato compila_in_memoria(const DescrizioniDaControllare& d, std::string linea, std::string treno,
                             int32_t j) {
  Compilato c;
  CompilazioneInMemoria compilazione(d.nome_scenario, d.numero_treno);
  Scenario& s = compilazione.s;
  s.avvisi = &c.avvisi;
  s.luoghi_orari = &c.luoghi_orari;
  s.rallentamenti_letti = &c.treno.rallentamenti;
  s.rilascia_profilo = true;
  c.esito = compilazione.compila(std::move(linea), std::move(treno), j,
                                 CompilazioneInMemoria::Descrizioni::kConsegnate);
  if (!s.celle.vuote()) c.cella1 = s.celle.at(1);
  c.fine = luogo_fine(s, c.esito);
  c.treno.stazioni = stazioni_della_tabella(s.tabella_stazioni, s.riga_cartello);
  c.celle = s.celle.tutte();
  c.tabella = s.tabella_stazioni;
  return c;
}

std::string nome_codice(int32_t codice) {
  const InfoCodice* info = info_codice(codice);
  return info != nullptr ? info->nome : "codice_sconosciuto";
}

std::string leggi_tutto(Disk& disco, const std::string& percorso) {
  std::string bytes;
  if (!leggi_file_dal_disco(disco, percorso, &bytes)) bytes.clear();
  return bytes;
}

/// Where each line of a description starts, found in one pass;
/// line ends as the field reader counts them (CR LF, a lone CR or a lone LF),
/// and how many of them are not CR LF.
class IndiceRighe {
 public:
  explicit IndiceRighe(const std::string& testo) : testo_(testo) {
    inizi_.reserve(static_cast<size_t>(std::count(testo.begin(), testo.end(), '\n')) + 1);
    size_t inizio = 0;
    while (inizio < testo.size()) {
      inizi_.push_back(inizio);
      const size_t fine = fine_riga(testo, inizio);
      if (fine == testo.size()) {
        ultima_senza_fine_ = true;
        break;
      }
      inizio = inizio_seguente(testo, fine);
      const bool crlf = inizio == fine + 2;
      if (!crlf && senza_crlf_++ == 0) prima_senza_crlf_ = quante();
    }
  }

  int quante() const { return static_cast<int>(inizi_.size()); }
  /// The lines ended by a lone CR or LF, and the first of them.
  int senza_crlf() const { return senza_crlf_; }
  int prima_senza_crlf() const { return prima_senza_crlf_; }
  /// True when the last line has no line end.
  bool ultima_senza_fine() const { return ultima_senza_fine_; }

  /// Line |riga| (from 1) without its end; empty outside the text.
  std::string_view riga_numero(int riga) const {
    if (riga < 1 || riga > quante()) return {};
    const size_t inizio = inizi_[static_cast<size_t>(riga) - 1];
    return std::string_view(testo_).substr(inizio, fine_riga(testo_, inizio) - inizio);
  }

  /// The text with the lines of |vuote| emptied; their line ends stay, so
  /// that the lines after them keep their numbers.
  std::string con_righe_vuote(const std::set<int>& vuote) const {
    std::string out;
    out.reserve(testo_.size());
    size_t da = 0;
    for (int r : vuote) {
      const std::string_view contenuto = riga_numero(r);
      if (contenuto.empty()) continue;
      const size_t inizio = static_cast<size_t>(contenuto.data() - testo_.data());
      out.append(testo_, da, inizio - da);
      da = inizio + contenuto.size();
    }
    out.append(testo_, da, std::string::npos);
    return out;
  }

 private:
  const std::string& testo_;
  std::vector<size_t> inizi_;
  int senza_crlf_ = 0;
  int prima_senza_crlf_ = 0;
  bool ultima_senza_fine_ = false;
};

/// |riga| cut to kFinestraRiga bytes around |colonna|, with "…" (0x85 in the
/// code page) where it was cut; |cursore| gets the column's place in it.
std::string estratto(std::string_view riga, int colonna, int* cursore) {
  *cursore = 0;
  if (riga.size() <= kFinestraRiga) return std::string(riga);
  const size_t punto = colonna > 0 ? std::min(static_cast<size_t>(colonna) - 1, riga.size()) : 0;
  size_t inizio = punto > kFinestraRiga / 2 ? punto - kFinestraRiga / 2 : 0;
  inizio = std::min(inizio, riga.size() - kFinestraRiga);
  std::string out = inizio > 0 ? "\x85" : "";
  out.append(riga.substr(inizio, kFinestraRiga));
  if (inizio + kFinestraRiga < riga.size()) out += "\x85";
  *cursore = colonna - static_cast<int>(inizio) + (inizio > 0 ? 1 : 0);
  return out;
}

Diagnostica avviso_di_riga(const char* id, const std::string& file, int riga, int colonna,
                           std::string messaggio) {
  Diagnostica p;
  p.id = id;
  p.file = file;
  p.riga = riga;
  p.colonna = colonna;
  p.causa = std::move(messaggio);
  return p;
}

/// The warnings a description's lines give by themselves: tabs, control
/// characters, the end marker of a list; in a run folder, line ends other
/// than CR LF and a last line without one.
void avvisi_delle_righe(const IndiceRighe& indice, const std::string& file, bool esecuzione,
                        std::vector<Diagnostica>* problemi) {
  for (int numero = 1; numero <= indice.quante(); ++numero) {
    const std::string_view riga = indice.riga_numero(numero);
    const size_t tab = riga.find('\t');
    if (tab != std::string::npos)
      problemi->push_back(avviso_di_riga(avviso::kTabulazione, file, numero, static_cast<int>(tab) + 1,
                                         "una tabulazione, letta come uno spazio"));
    for (size_t k = 0; k < riga.size(); ++k) {
      const unsigned char c = static_cast<unsigned char>(riga[k]);
      if ((c < 0x20 && c != '\t') || c == 0x7F) {
        char codice[8];
        std::snprintf(codice, sizeof codice, "0x%02X", c);
        problemi->push_back(avviso_di_riga(avviso::kCarattereDiControllo, file, numero,
                                           static_cast<int>(k) + 1,
                                           std::string("il carattere di controllo ") + codice));
        break;
      }
    }
    if (!esecuzione && riga == "riferimento fine del file")
      problemi->push_back(
          avviso_di_riga(avviso::kRigaDiFine, file, numero, 1, "le righe dopo questa non vengono scritte"));
  }
  if (!esecuzione) return;
  if (indice.ultima_senza_fine()) {
    const int ultima = indice.quante();
    problemi->push_back(avviso_di_riga(avviso::kUltimaRigaSenzaFine, file, ultima,
                                       static_cast<int>(indice.riga_numero(ultima).size()) + 1,
                                       "l'ultima riga non finisce con CR LF"));
  }
  const int quante = indice.senza_crlf();
  if (quante > 0)
    problemi->push_back(
        avviso_di_riga(avviso::kFineRigaNonCrLf, file, indice.prima_senza_crlf(),
                       static_cast<int>(indice.riga_numero(indice.prima_senza_crlf()).size()) + 1,
                       std::to_string(quante) + (quante == 1 ? " riga finisce" : " righe finiscono") +
                           " senza CR LF, la prima questa"));
}

/// |p| placed at the record |luogo| names, when it names one.
void posto_al_record(const Diagnostica& luogo, const DescrizioniDaControllare& d, Diagnostica* p) {
  if (luogo.file.empty()) return;
  p->file = nome_mostrato(d.nomi, luogo.file);
  p->riga = luogo.riga;
  p->colonna = luogo.colonna;
  p->testo_riga = luogo.testo_riga;
}

std::string causa_della_cella1(const Compilato& c, int32_t codice) {
  const Cella& uno = c.cella1;
  if (codice == kTimbroOccupato)
    return "la cella 1 contiene l'evento \"" + std::string(nome_evento(uno.evento)) + "\" con dato1 " +
           std::to_string(uno.dato1);
  return "la cella 1 contiene l'evento \"" + std::string(nome_evento(uno.evento)) + "\" con dato2 " +
         std::to_string(uno.dato2);
}

/// The rolling stock's problems, and without a fault anywhere the times
/// that the train's fastest run cannot keep.
void aggiungi_orari(const DescrizioniDaControllare& d, const Compilato& c,
                    std::vector<Diagnostica>* problemi) {
  std::vector<NotaMateriale> note;
  const Materiale materiale = d.materiale ? leggi_materiale(*d.materiale, &note) : materiale_predefinito();
  const std::vector<Diagnostica> del_materiale = problemi_materiale(note, d.file_materiale);
  const bool guasti =
      std::any_of(problemi->begin(), problemi->end(), [](const Diagnostica& p) { return p.errore; }) ||
      std::any_of(note.begin(), note.end(), [](const NotaMateriale& n) { return n.errore; });
  problemi->insert(problemi->end(), del_materiale.begin(), del_materiale.end());
  if (guasti || c.esito.tipo != Esito::kScritto) return;
  const std::vector<Diagnostica> orari = problemi_orari(corsa_del_modello(c.celle, c.tabella, materiale),
                                                        c.luoghi_orari, d.treno, d.nomi, d.margine_percento);
  problemi->insert(problemi->end(), orari.begin(), orari.end());
}

}  // namespace

namespace {

/// The warning that check stopped looking for further faults after |n|
/// compiles.
Diagnostica ricerca_fermata(int n) {
  Diagnostica p;
  p.id = avviso::kRicercaFermata;
  p.causa = "cercati gli errori in " + std::to_string(n) + (n == 1 ? " compilazione" : " compilazioni") +
            ": le descrizioni sono troppo grandi, o danno troppi avvisi, per compilarle di "
            "nuovo; altri errori possono seguire quelli elencati";
  return p;
}

/// A notice of a compile as check lists it.
Diagnostica problema_di(const DescrizioniDaControllare& d, const Diagnostica& a) {
  Diagnostica p;
  p.errore = a.errore;
  p.codice = a.codice;
  p.id = a.id;
  p.file = a.file.empty() ? "" : nome_mostrato(d.nomi, a.file);
  p.riga = a.riga;
  p.colonna = a.colonna;
  p.cella = a.cella;
  p.cella_occupata = a.cella_occupata;
  p.causa = p.errore ? spiegazione_errore(a.codice, a.causa, a.posizione) : a.causa;
  p.conteggio = a.conteggio;
  return p;
}

/// True when |b| is the warning of |a| on another field of the same line.
bool stesso_avviso_della_riga(const Diagnostica& a, const Diagnostica& b) {
  return !a.errore && !b.errore && a.riga > 0 && a.riga == b.riga && a.id == b.id && a.file == b.file;
}

/// The notices of one compile added to |problemi|, a warning that repeats on
/// the fields of one line counted on its first field.
void aggiungi_avvisi(const DescrizioniDaControllare& d, const Diagnostiche& avvisi,
                     std::vector<Diagnostica>* problemi, size_t da) {
  for (const Diagnostica& a : avvisi) {
    Diagnostica p = problema_di(d, a);
    if (problemi->size() > da && stesso_avviso_della_riga(problemi->back(), p)) {
      problemi->back().conteggio += a.conteggio;
      continue;
    }
    problemi->push_back(std::move(p));
  }
}

/// Folds the warnings that repeat on the fields of one line of a description
/// (named |linea| or |treno|) into the first, in |problemi| sorted by file and
/// line. The documents' disagreements stay one each.
void conta_ripetuti(std::vector<Diagnostica>* problemi, const std::string& linea, const std::string& treno) {
  std::vector<Diagnostica> out;
  size_t inizio_riga = 0;  // where the current line's problems begin in |out|
  for (Diagnostica& p : *problemi) {
    if (p.file != linea && p.file != treno) {
      out.push_back(std::move(p));
      continue;
    }
    if (out.empty() || out.back().file != p.file || out.back().riga != p.riga) inizio_riga = out.size();
    bool contato = false;
    for (size_t k = inizio_riga; k < out.size() && !contato; ++k) {
      if (stesso_avviso_della_riga(out[k], p)) {
        out[k].conteggio += p.conteggio;
        contato = true;
      }
    }
    if (!contato) out.push_back(std::move(p));
  }
  *problemi = std::move(out);
}

}  // namespace

std::vector<Diagnostica> controlla(DescrizioniDaControllare d, int32_t j) {
  std::vector<Diagnostica> problemi;
  const std::string nome_linea = nome_file(FileScenario::kLinea, d.nome_scenario, d.numero_treno);
  const std::string nome_treno = nome_file(FileScenario::kTreno, d.nome_scenario, d.numero_treno);
  const size_t byte = d.linea.size() + d.treno.size();
  // Descriptions that can be read again from their files go to the first
  // compile themselves, and are read again after it, so that check holds
  // them once; their lines are indexed then.
  const bool rileggibili = d.disco != nullptr && !d.file_linea.empty() && !d.file_treno.empty();
  std::optional<IndiceRighe> righe_linea, righe_treno;
  auto indicizza = [&] {
    righe_linea.emplace(d.linea);
    righe_treno.emplace(d.treno);
    avvisi_delle_righe(*righe_linea, nome_mostrato(d.nomi, nome_linea), d.cartella_esecuzione, &problemi);
    avvisi_delle_righe(*righe_treno, nome_mostrato(d.nomi, nome_treno), d.cartella_esecuzione, &problemi);
  };
  if (!rileggibili) indicizza();

  // The lines emptied so far, of each description.
  std::set<int> vuote_linea, vuote_treno;
  TrenoDescritto descritto;
  Compilato primo;
  size_t letti = 0;  // the work of the compiles after the first, as bytes read
  size_t costo = 0;  // the work of the last compile
  int n = 0;
  bool fermata = false;  // true when the compiles stopped at kLetturaRipetute
  for (; n < kCompilazioniMassime; ++n) {
    if (n > 0 && letti + costo > kLetturaRipetute) {
      fermata = true;
      break;
    }
    if (n > 0) letti += costo;
    const bool cede = n == 0 && rileggibili;
    const Compilato c = compila_in_memoria(d,
                                           n > 0  ? righe_linea->con_righe_vuote(vuote_linea)
                                           : cede ? std::move(d.linea)
                                                  : d.linea,
                                           n > 0  ? righe_treno->con_righe_vuote(vuote_treno)
                                           : cede ? std::move(d.treno)
                                                  : d.treno,
                                           j);
    if (cede) {
      d.linea = leggi_tutto(*d.disco, d.file_linea);
      d.treno = leggi_tutto(*d.disco, d.file_treno);
      indicizza();
    }
    costo = byte + kPesoAvviso * c.avvisi.size();
    if (n == 0) descritto = c.treno;
    if (n == 0) primo = c;
    aggiungi_avvisi(d, c.avvisi, &problemi, problemi.size());
    bool svuotata = false;
    for (const Diagnostica& a : c.avvisi) {
      // The next independent faults: the same descriptions with this
      // record's line emptied, as long as there is a new line to empty.
      // A fault of the code pass is placed at its record but found after all
      // of them were read: emptying that line tells nothing new.
      const bool descrizione = a.file == nome_linea || a.file == nome_treno;
      if (a.codice != 0 && descrizione && a.riga > 0 && a.cella < 0 &&
          (a.file == nome_linea ? vuote_linea : vuote_treno).insert(a.riga).second)
        svuotata = true;
    }
    if (c.esito.tipo == Esito::kErrore) {
      const int32_t codice = c.esito.codice_fine;
      Diagnostica p;
      p.errore = true;
      p.codice = codice;
      p.id = nome_codice(codice);
      p.cella = 1;
      p.causa = spiegazione_errore(codice, causa_della_cella1(c, codice), 0);
      posto_al_record(c.fine, d, &p);
      problemi.push_back(std::move(p));
      break;
    }
    if (c.esito.tipo == Esito::kGuasto) {
      Diagnostica p;
      p.errore = true;
      p.id = "guasto";
      p.causa = c.fine.file.empty() ? c.esito.messaggio : c.fine.causa;
      posto_al_record(c.fine, d, &p);
      problemi.push_back(std::move(p));
      break;
    }
    if (!svuotata) break;
  }
  if (fermata) problemi.push_back(ricerca_fermata(n));
  // The documents against the descriptions as compiled; with a fault the
  // table is not what the author means.
  if (std::none_of(problemi.begin(), problemi.end(), [](const Diagnostica& p) { return p.errore; })) {
    const std::string ordine =
        nome_mostrato(d.nomi, nome_file(FileScenario::kRallentamenti, d.nome_scenario, d.numero_treno));
    const std::string scheda =
        nome_mostrato(d.nomi, nome_file(FileScenario::kScheda, d.nome_scenario, d.numero_treno));
    auto aggiungi = [&problemi](const std::vector<Diagnostica>& discordi) {
      problemi.insert(problemi.end(), discordi.begin(), discordi.end());
    };
    if (d.ordine) aggiungi(confronta_ordine(descritto, *d.ordine, ordine));
    if (d.scheda) aggiungi(confronta_scheda(descritto, *d.scheda, scheda));
  }
  aggiungi_orari(d, primo, &problemi);

  // Each problem once, in the order of the files, their lines and columns;
  // the cells of the code pass after them.
  const std::string mostrato_linea = nome_mostrato(d.nomi, nome_linea);
  const std::string mostrato_treno = nome_mostrato(d.nomi, nome_treno);
  auto ordine_file = [&](const std::string& file) {
    if (file == mostrato_linea) return 0;
    if (file == mostrato_treno) return 1;
    return file.empty() ? 3 : 2;
  };
  auto chiave = [&](const Diagnostica& p) {
    return std::tuple<int, const std::string&, int, int, int64_t, bool, const std::string&,
                      const std::string&>(ordine_file(p.file), p.file, p.riga, p.colonna, p.cella, !p.errore,
                                          p.id, p.causa);
  };
  std::sort(problemi.begin(), problemi.end(),
            [&](const Diagnostica& a, const Diagnostica& b) { return chiave(a) < chiave(b); });
  problemi.erase(
      std::unique(problemi.begin(), problemi.end(),
                  [&](const Diagnostica& a, const Diagnostica& b) { return chiave(a) == chiave(b); }),
      problemi.end());
  conta_ripetuti(&problemi, mostrato_linea, mostrato_treno);
  // The lines shown, each cut around its column.
  for (Diagnostica& p : problemi) {
    if (p.riga <= 0) continue;
    const IndiceRighe* righe = p.file == mostrato_linea   ? &*righe_linea
                               : p.file == mostrato_treno ? &*righe_treno
                                                          : nullptr;
    const std::string riga = righe != nullptr ? std::string(righe->riga_numero(p.riga)) : p.testo_riga;
    p.testo_riga = estratto(riga, p.colonna, &p.cursore);
  }
  return problemi;
}

void stampa_rifiuto_json(const std::string& messaggio, const char* id) {
  Diagnostica rifiuto;
  rifiuto.errore = true;
  rifiuto.id = id;
  rifiuto.causa = messaggio;
  std::printf("%s\n", problemi_json({rifiuto}).c_str());
}

namespace {

Diagnostica problema_rifiutato(const Diagnostica& r, const char* id) {
  Diagnostica p = r;
  p.id = id;
  return p;
}

/// A document of a run folder, when the folder holds it.
void leggi_se_presente(const LeggiFile& leggi, const std::string& percorso,
                       std::optional<std::string>* testo) {
  std::string letto;
  if (leggi(percorso, &letto)) *testo = std::move(letto);
}

}  // namespace

DescrizioniDaControllare descrizioni_della_cartella(Disk& disco, const std::string& cartella,
                                                    const std::string& nome, const std::string& treno,
                                                    const LeggiFile& leggi,
                                                    std::vector<Diagnostica>* rifiutate_qui,
                                                    std::vector<Diagnostica>* mancanti) {
  DescrizioniDaControllare d;
  controlla_cartella(disco, cartella);
  if (e_cartella_scenario(disco, cartella)) {
    Identita forzata{nome, treno};
    std::vector<Diagnostica> rifiutate;
    const SorgentiScenario s = leggi_cartella_scenario(
        disco, cartella, !nome.empty() && !treno.empty() ? &forzata : nullptr, true, &rifiutate, leggi);
    for (const Diagnostica& r : rifiutate)
      rifiutate_qui->push_back(problema_rifiutato(r, "testo_non_valido"));
    controlla_identita(s.identita);
    // What build needs besides the two descriptions is a fault here too.
    for (const Diagnostica& r : documenti_mancanti(disco, cartella))
      mancanti->push_back(problema_rifiutato(r, "file_mancante"));
    d.nome_scenario = s.identita.nome_scenario;
    d.numero_treno = s.identita.numero_treno;
    const std::vector<std::string> nomi = nomi_sorgenti(s.identita);
    if (rifiutate.empty()) {
      d.linea = s.file.at(nomi[0]);
      d.treno = s.file.at(nomi[1]);
      if (s.file.count(nomi[3]) != 0) d.ordine = s.file.at(nomi[3]);
      if (s.file.count(nomi[4]) != 0) d.scheda = s.file.at(nomi[4]);
    }
    d.nomi = s.nomi;
  } else {
    const Identita identita =
        scenario_della_cartella(disco, cartella, {nome, treno}, ContenutoCercato::kDescrizioni);
    controlla_identita(identita);
    controlla_descrizioni(disco, cartella, identita);
    const std::vector<std::string> nomi = nomi_sorgenti(identita);
    d.nome_scenario = identita.nome_scenario;
    d.numero_treno = identita.numero_treno;
    leggi(percorsi::unisci(cartella, nomi[0]), &d.linea);
    leggi(percorsi::unisci(cartella, nomi[1]), &d.treno);
    d.cartella_esecuzione = true;
    for (size_t k = 0; k < nomi.size(); ++k) d.nomi[nomi[k]] = percorsi::unisci(cartella, nomi[k]);
    leggi_se_presente(leggi, d.nomi[nomi[3]], &d.ordine);
    leggi_se_presente(leggi, d.nomi[nomi[4]], &d.scheda);
  }
  return d;
}

std::vector<Diagnostica> controlla_la_cartella(Disk& disco, const std::string& cartella,
                                               const std::string& nome, const std::string& treno, int32_t j,
                                               std::optional<double> margine) {
  const LeggiFile leggi = [&disco](const std::string& percorso, std::string* testo) {
    return leggi_file_dal_disco(disco, percorso, testo);
  };
  DescrizioniDaControllare d;
  std::vector<Diagnostica> problemi, mancanti;
  try {
    d = descrizioni_della_cartella(disco, cartella, nome, treno, leggi, &problemi, &mancanti);
    if (d.cartella_esecuzione) {
      // A run folder's descriptions are its files byte for byte: check may
      // read them again instead of holding a copy.
      d.disco = &disco;
      d.file_linea =
          percorsi::unisci(cartella, nome_file(FileScenario::kLinea, d.nome_scenario, d.numero_treno));
      d.file_treno =
          percorsi::unisci(cartella, nome_file(FileScenario::kTreno, d.nome_scenario, d.numero_treno));
    }
  } catch (const ProblemaIdentita& p) {
    // A fault of identita.txt is a fault of the scenario, at its line.
    if (p.file().empty()) throw;
    problemi.push_back(p.diagnostica());
  }
  const MaterialeDellaCartella materiale = materiale_della_cartella(disco, cartella);
  if (!materiale.file.empty()) {
    d.materiale = materiale.testo;
    d.file_materiale = materiale.file;
  }
  d.margine_percento = margine;
  if (problemi.empty()) problemi = controlla(std::move(d), j);
  problemi.insert(problemi.end(), mancanti.begin(), mancanti.end());
  return problemi;
}

int controlla_e_riporta(Disk& disco, const OpzioniCheck& o) {
  const bool json = o.json;
  std::vector<Diagnostica> problemi;
  try {
    problemi = controlla_la_cartella(disco, o.cartella, o.nome, o.treno, o.j, o.margine);
  } catch (const ProblemaIdentita& p) {
    std::fprintf(stderr, "scenario-tool check: %s\n", p.what());
    if (json) stampa_rifiuto_json(p.what(), "identita");
    return p.stato();
  } catch (const ProblemaCartella& p) {
    std::fprintf(stderr, "scenario-tool check: %s\n", p.what());
    if (json) stampa_rifiuto_json(p.what(), "cartella");
    return p.stato();
  }
  std::fputs((json ? problemi_json(problemi) + "\n" : elenco_problemi(problemi)).c_str(), stdout);
  const bool errori =
      std::any_of(problemi.begin(), problemi.end(), [](const Diagnostica& p) { return p.errore; });
  return errori || (o.werror && !problemi.empty()) ? 2 : 0;
}
