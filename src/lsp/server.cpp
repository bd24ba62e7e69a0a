/*
 * Serves an editor over JSON-RPC: ricevi takes one message body, passes requests to rispondi and
 * notifications to notifica, and appends the replies to the caller's list. Opening, changing or
 * closing a document raises its folder's generation and sets a time for a check; controlla_scaduti
 * runs the checks that are due and returns the diagnostics to publish. The caller supplies the
 * time, learns the next due one from prossimo_controllo, and can ask attuale whether an edit has
 * overtaken a result. Open texts, held by URI and indexed by path, go before the disk's when a
 * check reads its descriptions.
 */
#include "lsp/server.h"

#include <algorithm>
#include <exception>

#include "cartella/cartella_scenario.h"
#include "controllo/check.h"
#include "corsa/corsa_cartella.h"
#include "lsp/righe.h"
#include "platform/codepage.h"
#include "util/arithmetic.h"
#include "util/json.h"

using json = nlohmann::json;

namespace {

// The protocol's error codes.
constexpr int kErroreAnalisi = -32700;
constexpr int kRichiestaNonValida = -32600;
constexpr int kMetodoSconosciuto = -32601;
constexpr int kParametriNonValidi = -32602;
constexpr int kErroreInterno = -32603;
constexpr int kNonInizializzato = -32002;

// |id| is null where the request's own could not be read.
std::string risposta_errore(const json& id, int codice, const std::string& messaggio) {
  return scrivi_json_protocollo(
      json{{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", codice}, {"message", messaggio}}}});
}

std::string risposta(const json& id, const json& risultato) {
  return scrivi_json_protocollo(json{{"jsonrpc", "2.0"}, {"id", id}, {"result", risultato}});
}

std::string notifica_json(const char* metodo, const json& parametri) {
  return scrivi_json_protocollo(json{{"jsonrpc", "2.0"}, {"method", metodo}, {"params", parametri}});
}

/// The text of a run folder's file (code page) as UTF-8, or a scenario
/// folder's as it is.
std::string come_utf8(const FileServito& f, const std::string& bytes) {
  return f.esecuzione ? codepage::ToUtf8(bytes) : bytes;
}

/// Applies one change of "textDocument/didChange" to |testo|.
void applica(const json& cambio, Codifica codifica, std::string* testo) {
  // A change without "range" carries the whole new text.
  if (!cambio.contains("range")) {
    *testo = cambio.at("text").get<std::string>();
    return;
  }
  const json& r = cambio.at("range");
  const Posizione da{r.at("start").at("line").get<int32_t>(), r.at("start").at("character").get<int32_t>()};
  const Posizione a{r.at("end").at("line").get<int32_t>(), r.at("end").at("character").get<int32_t>()};
  // The offsets are taken in the text as it stands now, so the changes of one message must be
  // applied in order, each to the result of the one before.
  const size_t b_da = byte_di(*testo, da, codifica);
  // An end before the start counts as the start: the change becomes an insertion and the unsigned
  // length below cannot wrap.
  const size_t b_a = std::max(b_da, byte_di(*testo, a, codifica));
  testo->replace(b_da, b_a - b_da, cambio.at("text").get<std::string>());
}

/// The end of the field that begins at character |da| of |riga|: the next
/// comma or the line's end, without the blanks before it.
int32_t fine_campo(std::string_view riga, int32_t da) {
  const int32_t caratteri = indice_di(riga, static_cast<int32_t>(riga.size()), Codifica::kUtf8);
  const size_t b_da = byte_di(riga, {0, da}, Codifica::kUtf8);
  size_t b = riga.find(',', b_da);
  if (b == std::string_view::npos) b = riga.size();
  while (b > b_da && (riga[b - 1] == ' ' || riga[b - 1] == '\t')) --b;
  // An empty field gets one character to mark, or none at the line's end: in a,,b the field at 2
  // ends at 3.
  if (b == b_da) return std::min(da + 1, caratteri);
  return indice_di(riga, static_cast<int32_t>(b), Codifica::kUtf8);
}

/// The end of the word of a document (the sheet, the order) that begins at
/// character |da| of |riga|: the next blank or "|".
int32_t fine_parola(std::string_view riga, int32_t da) {
  const size_t b_da = byte_di(riga, {0, da}, Codifica::kUtf8);
  size_t b = riga.find_first_of(" |", b_da);
  if (b == std::string_view::npos) b = riga.size();
  // On a blank, a "|" or the line's end the range is still one character wide.
  if (b == b_da) return da + 1;
  return indice_di(riga, static_cast<int32_t>(b), Codifica::kUtf8);
}

/// The first character of |riga| the code page cannot carry; 0 for none.
int32_t primo_carattere_rifiutato(std::string_view riga) {
  int32_t indice = 0;
  for (size_t b = 0; b < riga.size(); ++indice) {
    size_t n = 1;
    while (b + n < riga.size() && (static_cast<unsigned char>(riga[b + n]) & 0xC0) == 0x80) ++n;
    // Converting one character at a time makes the first throw tell its index in characters: after
    // two that pass the result is 2, however many bytes they took.
    try {
      codepage::FromUtf8(riga.substr(b, n));
    } catch (const std::exception&) {
      return indice;
    }
    b += n;
  }
  return 0;
}

/// The cells the record |r| puts an event into, as far as its own fields
/// tell: its position's cell, and a slow-down's end.
std::vector<int64_t> celle_del_record(const RigaLetta& r) {
  std::vector<int64_t> celle;
  // Field 1 is the position; if it was not read as a number there is no cell to work out and the
  // list stays empty.
  if (r.record == nullptr || r.record->cella == CellaDi::kNessuna || r.campi.size() < 2 || !r.campi[1].numero)
    return celle;
  const int64_t p = *r.campi[1].numero;
  // A kPiuUno record is rounded from 50 further on: position 1200 goes in as 1250.
  const bool piu_uno = r.record->cella == CellaDi::kPiuUno;
  celle.push_back(piu_uno ? arrotonda(p + 50, 50) : arrotonda(p, 50));
  // The end is the position plus field 3, again with 50 added: 1000 and 300 go in as 1350.
  if (std::string(r.record->id) == "rallentamento" && r.campi.size() > 3 && r.campi[3].numero)
    celle.push_back(arrotonda(p + *r.campi[3].numero + 50, 50));
  return celle;
}

}  // namespace

// The message's id is in the body, which could not be cut, so the reply carries null.
void Server::intestazione_guasta(std::vector<std::string>* uscita) {
  uscita->push_back(
      risposta_errore(nullptr, kErroreAnalisi, "intestazione del messaggio senza Content-Length valido"));
}

// The tests go from the outside in: JSON, method, id, initialisation, shutdown; the first that
// fails decides the reply. A request that passes them gets one entry in |uscita|, a notification
// gets none.
void Server::ricevi(std::string_view corpo, std::vector<std::string>* uscita, Istante adesso) {
  json messaggio;
  try {
    messaggio = json::parse(corpo.begin(), corpo.end());
  } catch (const json::exception& e) {
    uscita->push_back(risposta_errore(nullptr, kErroreAnalisi, std::string("JSON non valido: ") + e.what()));
    return;
  }
  if (!messaggio.is_object() || !messaggio.contains("method") || !messaggio["method"].is_string()) {
    // A reply of the editor to a request of ours (none is made) is let be.
    if (messaggio.is_object() && messaggio.contains("id") && !messaggio.contains("method")) return;
    // Sent back when present, so that the editor can match the error to its message.
    const json id = messaggio.is_object() && messaggio.contains("id") ? messaggio["id"] : json(nullptr);
    uscita->push_back(risposta_errore(id, kRichiestaNonValida, "messaggio senza \"method\""));
    return;
  }
  const std::string metodo = messaggio["method"].get<std::string>();
  const json parametri = messaggio.contains("params") ? messaggio["params"] : json::object();
  // The presence of "id" makes a request, whatever its value: a null one counts too, and is
  // refused below for its type.
  const bool richiesta = messaggio.contains("id");
  if (!richiesta) {
    try {
      notifica(metodo, parametri, adesso);
    } catch (const std::exception&) {
      // A notification has no reply, not even for parameters it cannot use.
    }
    return;
  }
  const json id = messaggio["id"];
  if (!id.is_number_integer() && !id.is_string()) {
    uscita->push_back(
        risposta_errore(nullptr, kRichiestaNonValida, "\"id\" deve essere un numero o un testo"));
    return;
  }
  // Stands before the dispatch, so that no handler runs until the position encoding is settled;
  // notifica makes the same test for itself.
  if (!inizializzato_ && metodo != "initialize") {
    uscita->push_back(risposta_errore(id, kNonInizializzato, "il server non è ancora inizializzato"));
    return;
  }
  // Notifications have already left by the branch above, so "exit" still gets through after
  // "shutdown".
  if (spento_) {
    uscita->push_back(risposta_errore(id, kRichiestaNonValida, "il server è già stato spento"));
    return;
  }
  try {
    const json risultato = rispondi(metodo, parametri);
    // rispondi marks a method it does not know with this key, since null is a proper result, the
    // one "shutdown" gives.
    if (risultato.is_object() && risultato.contains("__sconosciuto"))
      uscita->push_back(risposta_errore(id, kMetodoSconosciuto, "metodo sconosciuto: " + metodo));
    else
      uscita->push_back(risposta(id, risultato));
  } catch (const json::exception& e) {
    // A missing key or a wrong type in the parameters throws from the JSON library. This clause
    // has to stand before the one for std::exception, its base class, which would report the same
    // fault as an internal error.
    uscita->push_back(
        risposta_errore(id, kParametriNonValidi, std::string("parametri non validi: ") + e.what()));
  } catch (const std::exception& e) {
    uscita->push_back(risposta_errore(id, kErroreInterno, e.what()));
  }
}

json Server::rispondi(const std::string& metodo, const json& parametri) {
  if (metodo == "initialize") return inizializza(parametri);
  if (metodo == "shutdown") {
    // Just the flag is set, and this request still gets its reply; finito_ is left to the "exit"
    // notification.
    spento_ = true;
    return nullptr;
  }
  if (metodo == "textDocument/hover") return hover(parametri);
  if (metodo == "textDocument/completion") return completamento(parametri);
  if (metodo == "textDocument/signatureHelp") return firma(parametri);
  if (metodo == "textDocument/documentSymbol") return simboli_documento(parametri);
  if (metodo == "workspace/symbol") return simboli_spazio(parametri);
  if (metodo == "textDocument/definition") return definizione(parametri);
  if (metodo == "textDocument/codeAction") return azioni(parametri);
  return json{{"__sconosciuto", true}};
}

json Server::inizializza(const json& parametri) {
  inizializzato_ = true;
  // UTF-16 is the protocol's default and stands unless "utf-8" is anywhere in the editor's list.
  // The choice is told back as "positionEncoding", and both sides must count "character" by it
  // from then on.
  codifica_ = Codifica::kUtf16;
  const json* codifiche = nullptr;
  // contains() is false on anything but an object, so a missing or oddly typed level ends the
  // chain before operator[] is used on an absent key, which is undefined for a const json.
  if (parametri.contains("capabilities") && parametri["capabilities"].contains("general") &&
      parametri["capabilities"]["general"].contains("positionEncodings"))
    codifiche = &parametri["capabilities"]["general"]["positionEncodings"];
  if (codifiche != nullptr && codifiche->is_array()) {
    for (const json& c : *codifiche)
      if (c == "utf-8") codifica_ = Codifica::kUtf8;
  }
  // "change": 2 asks for incremental updates, the edited ranges that applica puts into the held
  // text; "openClose" brings the notifications that fill and empty aperti_.
  return {{"capabilities",
           {{"positionEncoding", codifica_ == Codifica::kUtf8 ? "utf-8" : "utf-16"},
            {"textDocumentSync", {{"openClose", true}, {"change", 2}}},
            {"hoverProvider", true},
            {"completionProvider", {{"triggerCharacters", {"[", ","}}}},
            {"signatureHelpProvider", {{"triggerCharacters", {","}}, {"retriggerCharacters", {" "}}}},
            {"documentSymbolProvider", true},
            {"workspaceSymbolProvider", true},
            {"definitionProvider", true},
            {"codeActionProvider", {{"codeActionKinds", {"quickfix"}}}}}},
          {"serverInfo", {{"name", "scenario-tool lsp"}}}};
}

void Server::notifica(const std::string& metodo, const json& parametri, Istante adesso) {
  if (metodo == "exit") {
    finito_ = true;
    return;
  }
  // Tested after "exit", which must work even before "initialize"; document notifications are
  // dropped until then.
  if (!inizializzato_) return;
  if (metodo == "textDocument/didOpen") {
    // A missing field makes at() throw, and ricevi drops the notification. The members are changed
    // only after the fields have been read, so a bad message leaves no half-opened document.
    const json& d = parametri.at("textDocument");
    DocumentoAperto doc;
    doc.uri = d.at("uri").get<std::string>();
    doc.percorso = percorso_normale(percorso_di_uri(doc.uri));
    // A document without a path is not kept, so later changes to its URI find nothing in aperti_
    // and are ignored.
    if (doc.percorso.empty()) return;
    doc.file = file_servito(doc.percorso);
    doc.testo = d.at("text").get<std::string>();
    doc.versione = d.value("version", int64_t{0});
    // Copied here because |doc| is moved into aperti_ before the folder is needed again.
    const std::string cartella = doc.file.cartella;
    uri_per_percorso_[doc.percorso] = doc.uri;
    aperti_[doc.uri] = std::move(doc);
    cambiato(cartella, adesso);
    da_controllare_[cartella] = adesso;  // at once on opening
  } else if (metodo == "textDocument/didChange") {
    const auto trovato = aperti_.find(parametri.at("textDocument").at("uri").get<std::string>());
    if (trovato == aperti_.end()) return;
    DocumentoAperto& doc = trovato->second;
    for (const json& cambio : parametri.at("contentChanges")) applica(cambio, codifica_, &doc.testo);
    // Without a version in the message the last one is counted up, so the number published with
    // the diagnostics still grows.
    doc.versione = parametri["textDocument"].value("version", doc.versione + 1);
    // A further change replaces the time set here, so edits that follow one another faster than
    // opzioni_.attesa lead to one check, after the last of them.
    cambiato(doc.file.cartella, adesso + opzioni_.attesa);
  } else if (metodo == "textDocument/didClose") {
    const auto trovato = aperti_.find(parametri.at("textDocument").at("uri").get<std::string>());
    if (trovato == aperti_.end()) return;
    // Taken before the entry goes; likewise the path index is cleared first, since its key is read
    // from the entry that erase destroys.
    const std::string cartella = trovato->second.file.cartella;
    uri_per_percorso_.erase(trovato->second.percorso);
    aperti_.erase(trovato);
    // The disk's text counts again from here, so the folder is due at once.
    cambiato(cartella, adesso);
  }
}

// The map holds one time per folder, the latest set, while the generation goes up at each call,
// even with a check already waiting. That is how a result made before the call is told from one
// made after it.
void Server::cambiato(const std::string& cartella, Istante quando) {
  ++generazioni_[cartella];
  da_controllare_[cartella] = quando;
}

// Empty when no folder is waiting.
std::optional<Istante> Server::prossimo_controllo() const {
  std::optional<Istante> prima;
  for (const auto& [cartella, quando] : da_controllare_)
    if (!prima || quando < *prima) prima = quando;
  return prima;
}

std::vector<ControlloFatto> Server::controlla_scaduti(Istante adesso) {
  std::vector<ControlloFatto> fatti;
  for (auto k = da_controllare_.begin(); k != da_controllare_.end();) {
    if (k->second > adesso) {
      ++k;
      continue;
    }
    // The name is copied because erase destroys the key it comes from. The entry goes before the
    // check runs, so the folder is not due again until something changes.
    const std::string cartella = k->first;
    k = da_controllare_.erase(k);
    fatti.push_back(controlla_cartella(cartella));
  }
  return fatti;
}

// A check made under generation 4 stops being current once a change brings the folder to 5. A
// folder without a generation counts as current.
bool Server::attuale(const ControlloFatto& c) const {
  const auto g = generazioni_.find(c.cartella);
  return g == generazioni_.end() || g->second == c.generazione;
}

bool Server::testo_di(const std::string& percorso, std::string* testo) const {
  // The index holds normalised paths, so the lookup needs the same form; another spelling would
  // miss the open text and read the disk.
  const auto uri = uri_per_percorso_.find(percorso_normale(percorso));
  if (uri != uri_per_percorso_.end()) {
    *testo = aperti_.at(uri->second).testo;
    return true;
  }
  std::string bytes;
  RealDisk disco;
  // On failure |testo| is left as it was.
  if (!leggi_file_dal_disco(disco, percorso, &bytes)) return false;
  *testo = come_utf8(file_servito(percorso), bytes);
  return true;
}

// |da| and |a| are character indexes, while the editor counts in the agreed encoding: a character
// outside the basic plane is one index but two UTF-16 units. |riga| must therefore be the text of
// line |riga_numero|.
json Server::intervallo(std::string_view riga, int32_t riga_numero, int32_t da, int32_t a) const {
  return {{"start", {{"line", riga_numero}, {"character", carattere_di(riga, da, codifica_)}}},
          {"end", {{"line", riga_numero}, {"character", carattere_di(riga, a, codifica_)}}}};
}

// Reads the folder's texts, runs the check, files the problems as diagnostics by path and builds
// the notifications last. Identity and folder faults are caught on the way, so publishing still
// takes place and the open files show the fault.
ControlloFatto Server::controlla_cartella(const std::string& cartella) {
  ControlloFatto fatto;
  fatto.cartella = cartella;
  // Noted at the start, as it names the state of the texts this result is about.
  fatto.generazione = generazioni_[cartella];
  // What check reads: the editor's texts where open, else the disk's.
  RealDisk disco;
  const LeggiFile leggi = [this, &disco](const std::string& percorso, std::string* testo) {
    const auto uri = uri_per_percorso_.find(percorso_normale(percorso));
    if (uri == uri_per_percorso_.end()) return leggi_file_dal_disco(disco, percorso, testo);
    const DocumentoAperto& doc = aperti_.at(uri->second);
    if (!doc.file.esecuzione) {
      *testo = doc.testo;
      return true;
    }
    // A run folder's files are in the code page, so the editor's text is converted back for the
    // check. A character that will not convert must not stop the whole check, so the text then
    // goes through as UTF-8.
    try {
      *testo = codepage::FromUtf8(doc.testo);
    } catch (const std::exception&) {
      *testo = doc.testo;
    }
    return true;
  };
  // The folder's open files start with an empty list, so a file without problems is published too
  // and loses its old marks.
  std::map<std::string, json> per_file;  // path -> diagnostics
  for (const auto& [uri, doc] : aperti_)
    if (doc.file.cartella == cartella) per_file[doc.percorso] = json::array();
  std::map<std::string, std::vector<std::string>> righe;  // path -> lines (UTF-8)
  // Splits a file into lines once and keeps them. The reference returned stays valid while other
  // files are added, as std::map does not move its elements; the loop over the problems relies on
  // this when it holds the lines of two files.
  auto righe_di_file = [&](const std::string& percorso) -> const std::vector<std::string>& {
    auto trovate = righe.find(percorso);
    if (trovate != righe.end()) return trovate->second;
    std::string testo;
    testo_di(percorso, &testo);
    std::vector<std::string> r;
    // The lines are copied into strings because the views point into |testo|, which ends with this
    // call.
    for (std::string_view v : righe_del_testo(testo)) r.emplace_back(v);
    return righe[percorso] = std::move(r);
  };

  std::vector<Diagnostica> problemi;
  std::string treno;
  std::vector<std::string> descrizioni;  // the two descriptions' paths
  try {
    std::vector<Diagnostica> mancanti;
    DescrizioniDaControllare d =
        descrizioni_della_cartella(disco, cartella, "", "", leggi, &problemi, &mancanti);
    // The rolling stock, as check takes it, for the times of the timetable.
    const MaterialeDellaCartella materiale = materiale_della_cartella(disco, cartella);
    if (!materiale.file.empty()) {
      d.materiale = materiale.testo;
      d.file_materiale = materiale.file;
    }
    // The check runs only if gathering the descriptions raised no problem; the diagnostics in
    // |mancanti| are added either way.
    if (problemi.empty()) problemi = controlla(d);
    problemi.insert(problemi.end(), mancanti.begin(), mancanti.end());
    // Where the problems of no file go: the train description.
    for (const auto& [run, autore] : d.nomi) {
      const Ruolo ruolo = file_servito(autore).ruolo;
      if (ruolo == Ruolo::kTreno) treno = percorso_normale(autore);
      if (ruolo == Ruolo::kLinea || ruolo == Ruolo::kTreno) descrizioni.push_back(percorso_normale(autore));
    }
  } catch (const ProblemaIdentita& e) {
    // A fault of identita.txt: at its line, as check reports it.
    if (e.file().empty()) {
      // With no file named, the fault goes to the start of the folder's open files.
      for (auto& [percorso, diagnostiche] : per_file)
        diagnostiche.push_back(
            {{"range",
              {{"start", {{"line", 0}, {"character", 0}}}, {"end", {{"line", 0}, {"character", 0}}}}},
             {"severity", 1},
             {"source", "scenario"},
             {"code", "identita_non_valida"},
             {"message", e.what()}});
    } else {
      problemi.push_back(e.diagnostica());
    }
  } catch (const ProblemaCartella& e) {
    // The fault is the folder's and has no line, so it is shown at the start of its open files.
    // Problems gathered before the throw are still in |problemi| and follow below.
    for (auto& [percorso, diagnostiche] : per_file)
      diagnostiche.push_back(
          {{"range", {{"start", {{"line", 0}, {"character", 0}}}, {"end", {{"line", 0}, {"character", 0}}}}},
           {"severity", 1},
           {"source", "scenario"},
           {"code", "cartella"},
           {"message", e.what()}});
  }
  std::set<std::string> rifiutati;
  for (const Diagnostica& p : problemi) {
    // A problem without a file goes to the train description, and is dropped when none was found.
    const std::string percorso = !p.file.empty() ? percorso_normale(p.file) : treno;
    if (percorso.empty()) continue;
    // insert gives false for a path already in the set, so a file shows one diagnostic for refused
    // text, not one per line.
    if (p.id == "testo_non_valido" && !rifiutati.insert(percorso).second) continue;
    const std::vector<std::string>& linee = righe_di_file(percorso);
    const int32_t r = p.riga > 0 ? p.riga - 1 : 0;
    // A line past the file's end, or of a file that could not be read, is taken as empty.
    const std::string riga = r < static_cast<int32_t>(linee.size()) ? linee[r] : "";
    int32_t da = p.colonna > 0 ? p.colonna - 1 : 0;
    int32_t a = 0;
    if (p.id == "testo_non_valido") {
      // The column reported is not used here: the character is looked for again in the UTF-8 line,
      // and it alone is marked.
      da = primo_carattere_rifiutato(riga);
      a = da + 1;
    } else if (p.id == "tabulazione" || p.colonna == 0) {
      // Without a column the whole line is marked, from 0 to its length in characters; a tab is
      // marked alone.
      a = p.colonna == 0 ? indice_di(riga, static_cast<int32_t>(riga.size()), Codifica::kUtf8) : da + 1;
    } else if (file_servito(percorso).ruolo == Ruolo::kScheda ||
               file_servito(percorso).ruolo == Ruolo::kOrdine) {
      a = fine_parola(riga, da);
    } else {
      a = fine_campo(riga, da);
    }
    // Severity 1 is an error and 2 a warning. The protocol lets the editor hand "data" back with a
    // code action request, so it keeps the problem's values apart from the message text.
    json diagnostica = {{"range", intervallo(riga, r, da, a)},
                        {"severity", p.errore ? 1 : 2},
                        {"source", "scenario"},
                        {"code", p.id},
                        {"message", tipo_e_causa(p)},
                        {"data", {{"id", p.id}, {"codice", p.codice}, {"cella", p.cella}}}};
    // A cell found taken: the records whose fields put an event there.
    const int64_t occupata = p.cella_occupata;
    // A negative number means that no taken cell was reported.
    if (occupata >= 0) {
      json vicini = json::array();
      for (const std::string& descrizione : descrizioni) {
        std::string testo;
        if (!testo_di(descrizione, &testo)) continue;
        const FileServito f = file_servito(descrizione);
        const std::vector<RigaLetta> lette =
            leggi_righe(testo, f.ruolo == Ruolo::kLinea ? Descrizione::kLinea : Descrizione::kTreno);
        const std::vector<std::string>& linee_d = righe_di_file(descrizione);
        // Both lists are split from the same text, so index k is the same line in each: one gives
        // the fields, the other the raw text for the range.
        for (size_t k = 0; k < lette.size() && k < linee_d.size(); ++k) {
          // The record that has the problem is not listed as its own neighbour.
          if (descrizione == percorso && static_cast<int32_t>(k) == r) continue;
          const std::vector<int64_t> celle = celle_del_record(lette[k]);
          if (std::find(celle.begin(), celle.end(), occupata) == celle.end()) continue;
          const auto u = uri_per_percorso_.find(descrizione);
          vicini.push_back(
              {{"location",
                {{"uri", u != uri_per_percorso_.end() ? u->second : uri_di_percorso(descrizione)},
                 {"range", intervallo(linee_d[k], static_cast<int32_t>(k), 0,
                                      indice_di(linee_d[k], static_cast<int32_t>(linee_d[k].size()),
                                                Codifica::kUtf8))}}},
               {"message", "il record che occupa già la cella " + std::to_string(occupata)}});
        }
      }
      if (!vicini.empty()) diagnostica["relatedInformation"] = vicini;
    }
    // Such a problem stands in the train description for want of a file of its own, so the message
    // names the cell.
    if (p.file.empty() && p.cella >= 0)
      diagnostica["message"] =
          diagnostica["message"].get<std::string>() + " (cella " + std::to_string(p.cella) + ")";
    per_file[percorso].push_back(std::move(diagnostica));
  }
  // A file of the editor that is not UTF-8 on the disk: one diagnostic, at
  // its first bad byte, for what the editor may have shown otherwise.
  for (auto& [percorso, diagnostiche] : per_file) {
    std::string bytes;
    const FileServito f = file_servito(percorso);
    // Run folders are in the code page, where bytes that are not UTF-8 are normal.
    if (f.esecuzione || !leggi_file_dal_disco(disco, percorso, &bytes)) continue;
    const size_t b = primo_byte_non_utf8(bytes);
    if (b == std::string::npos) continue;
    const Posizione p = posizione_di(bytes, b, codifica_);
    // Replaces the list instead of adding to it, since the other diagnostics may rest on a text
    // that differs from the disk's.
    diagnostiche = json::array({{{"range",
                                  {{"start", {{"line", p.riga}, {"character", p.carattere}}},
                                   {"end", {{"line", p.riga}, {"character", p.carattere + 1}}}}},
                                 {"severity", 1},
                                 {"source", "scenario"},
                                 {"code", "non_utf8"},
                                 {"message", "il file sul disco non è UTF-8: byte non valido alla riga " +
                                                 std::to_string(p.riga + 1)}}});
  }
  // The kilometre rules ready for the hovers to come.
  if (!treno.empty()) tratti(file_servito(treno));
  // An editor keeps a file's diagnostics until a new list arrives, so a URI published last time
  // and absent now is sent an empty one: with A and B before and A now, B is cleared.
  std::set<std::string>& pubblicati = pubblicati_[cartella];
  std::set<std::string> ora;
  for (const auto& [percorso, diagnostiche] : per_file) {
    const auto uri = uri_per_percorso_.find(percorso);
    const std::string u = uri != uri_per_percorso_.end() ? uri->second : uri_di_percorso(percorso);
    json parametri = {{"uri", u}, {"diagnostics", diagnostiche}};
    // Tells the editor which state of the text the ranges belong to; a file that is not open has
    // no version to give.
    if (uri != uri_per_percorso_.end()) parametri["version"] = aperti_.at(u).versione;
    fatto.notifiche.push_back(notifica_json("textDocument/publishDiagnostics", parametri));
    ora.insert(u);
  }
  for (const std::string& u : pubblicati)
    if (ora.count(u) == 0)
      fatto.notifiche.push_back(
          notifica_json("textDocument/publishDiagnostics", {{"uri", u}, {"diagnostics", json::array()}}));
  // |pubblicati| refers to the member's entry, so this is what the folder's next check compares
  // with; it must follow the loop above, which needs the old set.
  pubblicati = ora;
  return fatto;
}

// Null when the document is not open. The pointer leads into aperti_, so it must not be kept past
// the message being handled: "didClose" erases the entry.
const DocumentoAperto* Server::documento(const json& parametri) const {
  const auto trovato = aperti_.find(parametri.at("textDocument").at("uri").get<std::string>());
  return trovato != aperti_.end() ? &trovato->second : nullptr;
}

// Between line and train of a run folder the name is rebuilt from the scenario's identity; in
// other cases |accanto| gives the path as it is. The result is empty when the folder's identity
// cannot be established.
std::string Server::percorso_accanto(const FileServito& accanto, Ruolo ruolo) const {
  // A run folder's line and train are tied by the identity the folder's
  // names give, not by one name alone.
  if (accanto.esecuzione && (accanto.ruolo == Ruolo::kLinea) != (ruolo == Ruolo::kLinea)) {
    Identita identita;
    try {
      RealDisk disco;
      identita = scenario_della_cartella(disco, accanto.cartella, {}, ContenutoCercato::kDescrizioni);
    } catch (const ProblemaCartella&) {
      return "";
    }
    FileServito altro = accanto;
    altro.ruolo = ruolo == Ruolo::kLinea ? Ruolo::kLinea : Ruolo::kTreno;
    // With scenario name "S" and train number "12" the line's prefix is "S" and the train's is
    // "S_12".
    altro.prefisso = ruolo == Ruolo::kLinea ? identita.nome_scenario
                                            : identita.nome_scenario + "_" + identita.numero_treno;
    return percorso_del_ruolo(altro, ruolo);
  }
  return percorso_del_ruolo(accanto, ruolo);
}
