// The editor's questions on a description: hover, completion, signature,
// symbols, definition and quick fixes.

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <set>

#include "compiler/lettore_campi.h"
#include "documenti/documenti.h"
#include "lsp/campi.h"
#include "lsp/righe.h"
#include "lsp/server.h"
#include "platform/codepage.h"
#include "util/arithmetic.h"

using json = nlohmann::json;

namespace {

constexpr int32_t kMetriCella = 50;

// Sheet, order, notes and the rest have no records to read, so the callers get nullopt and answer
// with nothing or take another path.
std::optional<Descrizione> descrizione_di(Ruolo ruolo) {
  if (ruolo == Ruolo::kLinea) return Descrizione::kLinea;
  if (ruolo == Ruolo::kTreno) return Descrizione::kTreno;
  return std::nullopt;
}

// at() and get() throw when a member is missing or of another type, and nothing here catches it.
Posizione posizione_richiesta(const json& parametri) {
  const json& p = parametri.at("position");
  return {p.at("line").get<int32_t>(), p.at("character").get<int32_t>()};
}

/// The line |n| of |testo|; "" past the last.
std::string_view riga_n(std::string_view testo, int32_t n) {
  // The view returned points into |testo|, which must outlive it and stay unchanged while it is
  // used.
  const size_t inizio = inizio_riga(testo, n);
  if (inizio >= testo.size() && n > 0 && (testo.empty() || testo.back() != '\n' || inizio > testo.size()))
    return {};
  size_t fine = testo.find('\n', inizio);
  if (fine == std::string_view::npos) fine = testo.size();
  std::string_view riga = testo.substr(inizio, fine - inizio);
  // The line ending is no part of the line, so a text with CRLF gives the same fields and columns
  // as one with LF.
  if (!riga.empty() && riga.back() == '\r') riga.remove_suffix(1);
  return riga;
}

/// The section line |n| of |testo| stands under: the nearest header above it.
std::string sezione_di(std::string_view testo, int32_t n, Descrizione descrizione) {
  // The search starts at line |n| itself, so a header belongs to the section it opens.
  for (int32_t r = n; r >= 0; --r) {
    const std::string_view riga = riga_n(testo, r);
    const size_t primo = riga.find_first_not_of(" \t");
    // This quick look at the first character spares a full read of the lines that cannot be
    // headers.
    if (primo == std::string_view::npos || riga[primo] != '[') continue;
    const RigaLetta letta = leggi_riga(riga, descrizione, "");
    // The brackets are cut off, "[fine]" to "fine", to match the way sezioni_di and
    // InfoRecord::sezione write the names.
    if (letta.intestazione) return letta.campi[0].testo.substr(1, letta.campi[0].testo.size() - 2);
  }
  return "";
}

/// The metres |m| as the line's kilometre, "39.600".
std::string chilometro(int64_t m) {
  // The sign is taken off first, since the remainder of a negative number is negative: -250 must
  // give "-0.250".
  const int64_t assoluto = m < 0 ? -m : m;
  std::string resto = std::to_string(assoluto % 1000);
  // The remainder has one to three digits and is filled up to three: 1050 metres leave "50", which
  // becomes "050" and gives "1.050".
  resto.insert(0, 3 - resto.size(), '0');
  return std::string(m < 0 ? "-" : "") + std::to_string(assoluto / 1000) + "." + resto;
}

// Adding a whole cell before the division is the same as adding 1 after it: 1000 metres give cell
// 20 by kArrotonda and 21 by kPiuUno. A record without a position must be kept out by the caller,
// as hover does.
int64_t cella_di(CellaDi regola, int64_t p) {
  return regola == CellaDi::kPiuUno ? arrotonda(p + kMetriCella, kMetriCella) : arrotonda(p, kMetriCella);
}

/// The stations of the train description (lines naming a station only).
std::vector<StazioneLetta> stazioni_del_testo(std::string_view testo) {
  std::vector<RigaLetta> righe;
  int32_t n = 0;
  std::vector<int32_t> numeri;
  for (std::string_view riga : righe_del_testo(testo)) {
    // Lines without the word are not read at all. |numeri| remembers where the kept ones stood.
    if (contiene_ci(riga, "stazione")) {
      righe.push_back(leggi_riga(riga, Descrizione::kTreno, ""));
      numeri.push_back(n);
    }
    ++n;
  }
  std::vector<StazioneLetta> stazioni = stazioni_lette(righe);
  for (StazioneLetta& s : stazioni) s.riga = numeri[s.riga];
  return stazioni;
}

/// The field of |letta| at character |colonna|, -1 for none.
int32_t campo_sotto(const RigaLetta& letta, int32_t colonna) {
  // Both ends count, so a cursor right after a field's last character is still on that field.
  // Where two fields touch, the first one wins.
  for (size_t k = 0; k < letta.campi.size(); ++k)
    if (colonna >= letta.campi[k].inizio && colonna <= letta.campi[k].fine) return static_cast<int32_t>(k);
  return -1;
}

/// The field being written at character |colonna|: the one it stands in,
/// else the one after the delimiter before it.
int32_t campo_in_scrittura(std::string_view riga, const RigaLetta& letta, int32_t colonna) {
  const int32_t sotto = campo_sotto(letta, colonna);
  if (sotto >= 0) return sotto;
  // With fields ending at 8 and 14 and a cursor at 16 inside neither, k becomes 1 and then 2. The
  // result can equal the number of fields on the line, so it must not index letta.campi unchecked.
  int32_t k = 0;
  for (size_t j = 0; j < letta.campi.size(); ++j)
    if (letta.campi[j].fine <= colonna) k = static_cast<int32_t>(j) + 1;
  (void)riga;
  return k;
}

std::string descrivi_campo(const InfoCampo& c) {
  std::string s = std::string("**") + c.nome + "**";
  // Both "" and a lone dash mean that the reference has nothing to say here, so no empty
  // parentheses are shown.
  if (*c.unita != '\0' && std::strcmp(c.unita, "—") != 0) s += " (" + std::string(c.unita) + ")";
  s += "\n\nlarghezza: " + std::string(c.larghezza);
  if (*c.intervallo != '\0' && std::strcmp(c.intervallo, "—") != 0)
    s += " · intervallo: " + std::string(c.intervallo);
  if (*c.uso != '\0') s += "\n\n" + std::string(c.uso);
  return s;
}

/// A field's name short enough for a signature: "posizione p" for
/// "`posizione`, m" or "posizione p della stazione, m".
std::string nome_breve(const InfoCampo& c) {
  std::string nome = c.nome;
  nome.erase(std::remove(nome.begin(), nome.end(), '`'), nome.end());
  // The signature separates its fields with commas, so a name must not bring one of its own.
  const size_t virgola = nome.find(',');
  if (virgola != std::string::npos) nome.erase(virgola);
  return nome;
}

// |parametri|, when not null, receives where each field's name begins and ends in the result, in
// bytes. After a keyword of 5 bytes and ", " the first name begins at 7. The ends are exclusive.
std::string firma_testo(const InfoRecord& r, std::vector<std::pair<int32_t, int32_t>>* parametri) {
  std::string s = r.parola_chiave;
  for (const InfoCampo& c : r.campi) {
    s += ", ";
    const int32_t da = static_cast<int32_t>(s.size());
    s += nome_breve(c);
    if (parametri != nullptr) parametri->push_back({da, static_cast<int32_t>(s.size())});
  }
  return s;
}

/// The UTF-16 length of |utf8| (the protocol counts a signature's label so).
int32_t lunghezza_utf16(std::string_view utf8) {
  return carattere_di(utf8, static_cast<int32_t>(utf8.size()), Codifica::kUtf16);
}

json posizione_json(int32_t riga, int32_t carattere) { return {{"line", riga}, {"character", carattere}}; }

}  // namespace

// The common first step of hover and firma. The result refers to the open document and its text,
// so it must not be kept after the document changes. It holds the editor's position as it came,
// and beside it the column converted to the index the fields are measured in.
std::optional<Cursore> Server::cursore(const json& parametri) const {
  const DocumentoAperto* doc = documento(parametri);
  if (doc == nullptr) return std::nullopt;
  const std::optional<Descrizione> descrizione = descrizione_di(doc->file.ruolo);
  if (!descrizione) return std::nullopt;
  const Posizione p = posizione_richiesta(parametri);
  const std::string_view riga = riga_n(doc->testo, p.riga);
  return Cursore{doc, *descrizione, p, riga, indice_di(riga, p.carattere, codifica_)};
}

// Finds the field under the cursor and builds its text in layers: what the reference says, the
// value read, and for a position also the cell, the kilometre and the stations around it. A cursor
// between fields or in a file that is no description gets null, which shows nothing.
json Server::hover(const json& parametri) {
  const std::optional<Cursore> c = cursore(parametri);
  if (!c) return nullptr;
  const auto& [doc, descrizione, p, riga, colonna] = *c;
  const RigaLetta letta = leggi_riga(riga, descrizione, sezione_di(doc->testo, p.riga, descrizione));
  const int32_t k = campo_sotto(letta, colonna);
  if (k < 0) return nullptr;
  const CampoLetto& campo = letta.campi[k];
  std::string testo;
  // The header is tested before the missing record, or it could be reported as a line without a
  // keyword.
  if (letta.intestazione) {
    testo = "**[" + letta.campi[0].testo.substr(1, letta.campi[0].testo.size() - 2) +
            "]**: intestazione di sezione";
  } else if (letta.record == nullptr) {
    testo = letta.commento ? "commento: un campo con \"-\" in posizione di parola chiave non è letto"
                           : "nessuna parola chiave: il campo viene saltato";
  } else if (k == 0) {
    testo = std::string("**") + letta.record->parola_chiave + "** — record della descrizione " +
            (descrizione == Descrizione::kLinea ? "della linea" : "del treno") + ", sezione [" +
            letta.record->sezione + "] (" + letta.record->titolo + ")\n\n`" +
            firma_testo(*letta.record, nullptr) + "`";
  } else if (static_cast<size_t>(k) > letta.record->campi.size()) {
    // Field 0 is the keyword, so a record of 3 fields uses indexes 1 to 3, and index 4 is the
    // first one too many. This case must come before campi[k - 1] is read.
    testo = std::string("campo in più: il record ") + letta.record->parola_chiave + " ne ha " +
            std::to_string(letta.record->campi.size()) + "; questo viene letto come parola chiave";
  } else {
    const InfoCampo& info = letta.record->campi[k - 1];
    testo = std::string("record **") + letta.record->parola_chiave + "**, campo " + std::to_string(k) + ": " +
            descrivi_campo(info);
    // A field that failed to read shows its reason and no value; the number is shown as parsed and
    // a text as written.
    if (!campo.guasto.empty()) {
      testo += "\n\nnon letto: " + campo.guasto;
    } else if (campo.numero) {
      testo += "\n\nvalore letto: " + std::to_string(*campo.numero);
    } else {
      testo += "\n\nvalore letto: \"" + campo.testo + "\"";
    }
    // A cell exists for the first field alone, and when the record has a rule for it and the
    // number was read.
    if (k == 1 && campo.numero && letta.record->cella != CellaDi::kNessuna) {
      const int64_t m = *campo.numero;
      // The reference points into the chilometri_ cache, so nothing may refresh that entry while
      // |km| is in use.
      const std::vector<TrattoChilometrico>& regole = tratti(doc->file);
      auto km = [&](int64_t metri) {
        // Without rules the kilometre is simply the distance from the start: 39600 metres give
        // "39.600".
        return regole.empty() ? chilometro(metri) : testo_progressiva(progressiva_di_linea(regole, metri));
      };
      testo += "\n\ncella " + std::to_string(cella_di(letta.record->cella, m)) + " · km " + km(m) + " (" +
               chilometro(m) + " dall'inizio)";
      std::string treno;
      // The stations are in the train description of the same folder, even when the cursor is in
      // the line's. If it cannot be read, this part is left out and the rest is still shown.
      if (testo_di(percorso_accanto(doc->file, Ruolo::kTreno), &treno)) {
        std::vector<StazioneLetta> stazioni = stazioni_del_testo(treno);
        // The scan below needs the stations by position, whatever their order in the text. The
        // pointers it keeps go into this vector, so the sort has to come first.
        std::stable_sort(
            stazioni.begin(), stazioni.end(),
            [](const StazioneLetta& a, const StazioneLetta& b) { return a.posizione < b.posizione; });
        const StazioneLetta* prima = nullptr;
        const StazioneLetta* dopo = nullptr;
        for (const StazioneLetta& s : stazioni) {
          // A station exactly at |m| counts as the one before. With stations at 0, 5000 and 12000
          // and m = 5000, |prima| ends on 5000 and |dopo| on 12000.
          if (s.posizione <= m) prima = &s;
          if (s.posizione > m && dopo == nullptr) dopo = &s;
        }
        testo +=
            "\n\nstazione prima: " +
            (prima ? prima->nome + " (km " + km(prima->posizione) + ")" : std::string("nessuna")) +
            " · dopo: " + (dopo ? dopo->nome + " (km " + km(dopo->posizione) + ")" : std::string("nessuna"));
      }
    }
  }
  return {{"contents", {{"kind", "markdown"}, {"value", testo}}},
          {"range", intervallo(riga, p.riga, campo.inizio, campo.fine)}};
}

// Keeps the rules of one folder between requests, since working them out takes a compile. The
// reference returned is good until the entry is next refreshed.
const std::vector<TrattoChilometrico>& Server::tratti(const FileServito& accanto) {
  Chilometri& c = chilometri_[accanto.cartella];
  std::string linea;
  // A line description that cannot be read counts as an empty text and so gives no rules.
  if (!testo_di(percorso_accanto(accanto, Ruolo::kLinea), &linea)) linea.clear();
  std::string generale = sezione_generale(linea);
  // The general section is the key of the cache: an edit elsewhere in the line description leaves
  // the rules as they are. |letti| marks an entry that has been filled at least once, even with no
  // rules.
  if (!c.letti || generale != c.generale) {
    c.tratti = generale.empty() ? std::vector<TrattoChilometrico>() : tratti_della_linea(linea);
    // The move comes after the test of |generale| above, which still needs its text.
    c.generale = std::move(generale);
    c.letti = true;
  }
  return c.tratti;
}

// What is offered depends on the text before the cursor: sections after "[", records and sections
// before the first comma, station names in the last field of a station. A sheet or an order has no
// records and gets station names anywhere.
json Server::completamento(const json& parametri) {
  const DocumentoAperto* doc = documento(parametri);
  json elementi = json::array();
  if (doc == nullptr) return elementi;
  const Posizione p = posizione_richiesta(parametri);
  const std::string_view riga = riga_n(doc->testo, p.riga);
  const int32_t colonna = indice_di(riga, p.carattere, codifica_);
  const std::string_view prima = riga.substr(0, byte_di(riga, {0, colonna}, Codifica::kUtf8));
  const std::optional<Descrizione> descrizione = descrizione_di(doc->file.ruolo);
  auto nomi_stazioni = [&](json* elementi) {
    std::string treno;
    if (!testo_di(percorso_accanto(doc->file, Ruolo::kTreno), &treno)) return;
    std::set<std::string> visti;
    for (const StazioneLetta& s : stazioni_del_testo(treno)) {
      // A name that occurs twice is offered once, with the position of its first line; a station
      // without a name is skipped.
      if (s.nome.empty() || !visti.insert(s.nome).second) continue;
      elementi->push_back(
          {{"label", s.nome}, {"kind", 12}, {"detail", "stazione, km " + chilometro(s.posizione)}});
    }
  };
  if (!descrizione) {
    if (doc->file.ruolo == Ruolo::kScheda || doc->file.ruolo == Ruolo::kOrdine) nomi_stazioni(&elementi);
    return elementi;
  }
  const size_t primo = prima.find_first_not_of(" \t");
  // No comma before the cursor means that the first field, the keyword, is still being written.
  const bool in_parola_chiave = prima.find(',') == std::string_view::npos;
  if (in_parola_chiave && primo != std::string_view::npos && prima[primo] == '[') {
    // A section header: the one being written replaces what is typed.
    const int32_t da = indice_di(riga, static_cast<int32_t>(primo), Codifica::kUtf8);
    // The edit covers the text from the bracket to the cursor, so "[fi" becomes "[fine]" and not
    // "[fi[fine]".
    for (const char* sezione : sezioni_di(*descrizione)) {
      const std::string testo = std::string("[") + sezione + "]";
      elementi.push_back(
          {{"label", testo},
           {"kind", 9},
           {"textEdit", {{"range", intervallo(riga, p.riga, da, colonna)}, {"newText", testo}}}});
    }
    return elementi;
  }
  if (in_parola_chiave) {
    const std::string sezione = sezione_di(doc->testo, p.riga, *descrizione);
    // All the records of this description are offered, not just those of the section at hand; the
    // sort key puts the latter on top.
    for (const InfoRecord& r : tabella_record()) {
      if (r.descrizione != *descrizione) continue;
      std::string snippet = r.parola_chiave;
      for (size_t k = 0; k < r.campi.size(); ++k) {
        std::string nome = nome_breve(r.campi[k]);
        // Inside a snippet placeholder "}" would close it and "$" could start another, so both are
        // taken out of the name.
        nome.erase(std::remove_if(nome.begin(), nome.end(), [](char c) { return c == '}' || c == '$'; }),
                   nome.end());
        // Placeholders count from 1, in the order the editor steps through them: the first field
        // adds ",  ${1:name}" to the keyword.
        snippet += ",  ${" + std::to_string(k + 1) + ":" + nome + "}";
      }
      // The sort keys begin with "0" for records of this section, "1" for the other records and
      // "2" for the section headers added after the loop.
      const bool qui = sezione == r.sezione;
      elementi.push_back(
          {{"label", r.parola_chiave},
           {"kind", 14},
           {"detail", std::string("[") + r.sezione + "] " + r.titolo},
           {"documentation", {{"kind", "markdown"}, {"value", "`" + firma_testo(r, nullptr) + "`"}}},
           {"insertText", snippet},
           {"insertTextFormat", 2},
           {"sortText", std::string(qui ? "0" : "1") + r.parola_chiave}});
    }
    for (const char* sezione : sezioni_di(*descrizione))
      elementi.push_back({{"label", std::string("[") + sezione + "]"},
                          {"kind", 9},
                          {"sortText", std::string("2") + sezione}});
    return elementi;
  }
  const RigaLetta letta = leggi_riga(riga, *descrizione, "");
  // The keyword has index 0, so the index equal to the number of fields is the last one, where a
  // station has its name. The other fields get no suggestions.
  if (letta.record != nullptr && std::strcmp(letta.record->id, "stazione") == 0 &&
      campo_in_scrittura(riga, letta, colonna) == static_cast<int32_t>(letta.record->campi.size()))
    nomi_stazioni(&elementi);
  return elementi;
}

json Server::firma(const json& parametri) {
  const std::optional<Cursore> c = cursore(parametri);
  if (!c) return nullptr;
  const RigaLetta letta = leggi_riga(c->riga, c->descrizione, "");
  if (letta.record == nullptr) return nullptr;
  std::vector<std::pair<int32_t, int32_t>> posti;
  const std::string etichetta = firma_testo(*letta.record, &posti);
  // The ranges from firma_testo are in bytes, while the protocol wants UTF-16 units. Measuring the
  // label up to each end converts them, so an accented letter before a name does not shift its
  // mark.
  json parametri_firma = json::array();
  for (const auto& [da, a] : posti)
    parametri_firma.push_back(
        {{"label", {lunghezza_utf16(etichetta.substr(0, da)), lunghezza_utf16(etichetta.substr(0, a))}}});
  const int32_t k = campo_in_scrittura(c->riga, letta, c->colonna);
  // The keyword is index 0 but no parameter, hence k - 1. With 4 fields, k = 0 gives 0, k = 2
  // gives 1 and k = 9 gives 3; a record without fields gives 0.
  const int32_t attivo =
      std::max<int32_t>(0, std::min<int32_t>(k - 1, static_cast<int32_t>(posti.size()) - 1));
  json sig = {{"label", etichetta}, {"parameters", parametri_firma}};
  // The active parameter is clamped but the description is not: on the keyword or past the last
  // field there is none to show.
  if (k >= 1 && static_cast<size_t>(k - 1) < posti.size())
    sig["documentation"] = {{"kind", "markdown"}, {"value", descrivi_campo(letta.record->campi[k - 1])}};
  return {{"signatures", json::array({sig})}, {"activeSignature", 0}, {"activeParameter", attivo}};
}

json Server::simboli_documento(const json& parametri) {
  const DocumentoAperto* doc = documento(parametri);
  json simboli = json::array();
  if (doc == nullptr) return simboli;
  const std::optional<Descrizione> descrizione = descrizione_di(doc->file.ruolo);
  if (!descrizione) return simboli;
  // |righe| and |lette| are indexed by the same line number below, so both must split the text in
  // the same way.
  const std::vector<std::string_view> righe = righe_del_testo(doc->testo);
  const std::vector<RigaLetta> lette = leggi_righe(doc->testo, *descrizione);
  // Points at the last element of |simboli|. A push_back there may move the elements, but while a
  // section is open that happens only for the next header, which closes the old section first and
  // then sets the pointer anew.
  json* sezione = nullptr;
  int32_t ultima = 0;
  // A section is created with the range of its header line, and this stretches it to the end of
  // line |fine|. The test for null also keeps an empty text from indexing |righe|.
  auto chiudi = [&](int32_t fine) {
    if (sezione == nullptr) return;
    (*sezione)["range"]["end"] =
        posizione_json(fine, carattere_di(righe[fine], static_cast<int32_t>(righe[fine].size()), codifica_));
  };
  for (size_t r = 0; r < lette.size(); ++r) {
    const RigaLetta& l = lette[r];
    const int32_t n = static_cast<int32_t>(r);
    const json tutta = intervallo(
        righe[r], n, 0, indice_di(righe[r], static_cast<int32_t>(righe[r].size()), Codifica::kUtf8));
    if (l.intestazione) {
      chiudi(ultima);
      simboli.push_back({{"name", l.campi[0].testo},
                         {"kind", 3},
                         {"range", tutta},
                         {"selectionRange", tutta},
                         {"children", json::array()}});
      sezione = &simboli.back();
      ultima = n;
      continue;
    }
    if (l.record == nullptr) continue;
    // A record moves the end of its section even when it is of a kind not listed below. Blank
    // lines and comments do not, so those after the last record stay outside.
    ultima = n;
    const std::string id = l.record->id;
    std::string nome;
    int tipo = 0;
    // A field that is missing or was not read as a number shows as "?", so a record being written
    // keeps its symbol.
    auto numero = [&](size_t k) {
      return k < l.campi.size() && l.campi[k].numero ? std::to_string(*l.campi[k].numero) : std::string("?");
    };
    if (id == "stazione") {
      const size_t k = l.record->campi.size();
      nome = k < l.campi.size() ? l.campi[k].testo : "stazione";
      tipo = 23;
    } else if (id == "montagna") {
      nome = "galleria " + numero(1) + "–" + numero(2);
      tipo = 19;
    } else if (id == "segnale") {
      nome = "segnale " + numero(1);
      tipo = 24;
    } else if (id == "rallentamento") {
      nome = "rallentamento " + numero(1) + " (" + numero(2) + " km/h)";
      tipo = 25;
    } else {
      continue;
    }
    json simbolo = {{"name", nome}, {"kind", tipo}, {"range", tutta}, {"selectionRange", tutta}};
    // Records above the first header have no parent and go to the top level.
    if (sezione != nullptr)
      (*sezione)["children"].push_back(simbolo);
    else
      simboli.push_back(simbolo);
  }
  // No header follows the last section, so it is closed here.
  chiudi(ultima);
  return simboli;
}

// Searches the train descriptions that lie beside the open documents. Other folders are not looked
// at.
json Server::simboli_spazio(const json& parametri) {
  const std::string cerca = codepage::Lower(parametri.value("query", std::string()));
  json simboli = json::array();
  std::set<std::string> treni;
  for (const auto& [uri, doc] : aperti_) {
    const std::string treno = percorso_accanto(doc.file, Ruolo::kTreno);
    // Several open files of one folder lead to the same train description, which must give its
    // stations once.
    if (treno.empty() || !treni.insert(treno).second) continue;
    std::string testo;
    if (!testo_di(treno, &testo)) continue;
    // The editor's own URI is used where it is known, so that the file is not opened a second time
    // under another spelling.
    const std::string uri_treno =
        uri_per_percorso_.count(treno) ? uri_per_percorso_.at(treno) : uri_di_percorso(treno);
    for (const StazioneLetta& s : stazioni_del_testo(testo)) {
      // An empty query lists all the stations; otherwise the name must contain it, letter case
      // ignored.
      if (!cerca.empty() && codepage::Lower(s.nome).find(cerca) == std::string::npos) continue;
      const std::string_view riga = riga_n(testo, s.riga);
      simboli.push_back(
          {{"name", s.nome},
           {"kind", 23},
           {"containerName", "km " + chilometro(s.posizione)},
           {"location",
            {{"uri", uri_treno},
             {"range", intervallo(riga, s.riga, 0,
                                  indice_di(riga, static_cast<int32_t>(riga.size()), Codifica::kUtf8))}}}});
    }
  }
  return simboli;
}

// Works in both directions: from the sheet or the order to the record in the train description,
// and from a station or slow-down record back to its row. Null means there is nowhere to go.
json Server::definizione(const json& parametri) {
  const DocumentoAperto* doc = documento(parametri);
  if (doc == nullptr) return nullptr;
  const Posizione p = posizione_richiesta(parametri);
  const std::string_view riga = riga_n(doc->testo, p.riga);
  // The place is the whole line |n| of |testo|, which must be the text of |percorso|.
  auto luogo = [&](const std::string& percorso, const std::string& testo, int32_t n) -> json {
    const std::string_view r = riga_n(testo, n);
    const std::string u =
        uri_per_percorso_.count(percorso) ? uri_per_percorso_.at(percorso) : uri_di_percorso(percorso);
    return {{"uri", u},
            {"range", intervallo(r, n, 0, indice_di(r, static_cast<int32_t>(r.size()), Codifica::kUtf8))}};
  };
  const std::string treno_percorso = percorso_accanto(doc->file, Ruolo::kTreno);
  std::string treno;
  if (doc->file.ruolo == Ruolo::kScheda || doc->file.ruolo == Ruolo::kOrdine) {
    if (!testo_di(treno_percorso, &treno)) return nullptr;
    const std::vector<RigaLetta> lette = leggi_righe(treno, Descrizione::kTreno);
    if (doc->file.ruolo == Ruolo::kOrdine) {
      // A row "| N. | ..." of the order: the train's N-th slow-down record.
      const size_t barra = riga.find('|');
      if (barra == std::string_view::npos) return nullptr;
      // atoll skips blanks and stops at the first character that is no digit, so " 3 | ..." gives
      // 3. A row of titles gives 0, which matches nothing because the count starts at 1.
      const int64_t numero = std::atoll(std::string(riga.substr(barra + 1)).c_str());
      int64_t visti = 0;
      for (size_t r = 0; r < lette.size(); ++r)
        if (lette[r].record != nullptr && std::strcmp(lette[r].record->id, "rallentamento") == 0 &&
            ++visti == numero)
          return luogo(treno_percorso, treno, static_cast<int32_t>(r));
      return nullptr;
    }
    // A row of the sheet: the station whose name it prints.
    const std::string riga_cp = codepage::Lower(std::string(riga));
    // Here the stations come from the full list of lines, so s.riga is already the line in the
    // text and needs no mapping. The first station whose name the row contains wins.
    for (const StazioneLetta& s : stazioni_lette(lette)) {
      const std::string nome = codepage::Lower(s.nome);
      if (!nome.empty() && riga_cp.find(nome) != std::string::npos)
        return luogo(treno_percorso, treno, s.riga);
    }
    // Reached when the row holds no station's name in full: its cells are then compared one at a
    // time by stesso_nome.
    for (const std::string& cella : {std::string(riga)}) {
      size_t da = 0;
      while ((da = cella.find('|', da)) != std::string::npos) {
        const size_t a = cella.find('|', da + 1);
        if (a == std::string::npos) break;
        const std::string scritto = cella.substr(da + 1, a - da - 1);
        // A cell of blanks is passed over before its leading blanks are cut, since substr would
        // throw on npos.
        for (const StazioneLetta& s : stazioni_lette(lette))
          if (scritto.find_first_not_of(' ') != std::string::npos &&
              stesso_nome(scritto.substr(scritto.find_first_not_of(' ')), s.nome, true))
            return luogo(treno_percorso, treno, s.riga);
        // The bar that closes this cell opens the next one.
        da = a;
      }
    }
    return nullptr;
  }
  if (doc->file.ruolo != Ruolo::kTreno) return nullptr;
  // Back: from a station to its row of the sheet, from a slow-down to its
  // row of the order.
  const RigaLetta letta = leggi_riga(riga, Descrizione::kTreno, "");
  if (letta.record == nullptr) return nullptr;
  if (std::strcmp(letta.record->id, "stazione") == 0) {
    const size_t k = letta.record->campi.size();
    // The name is the last field; a station line still being written may not have it yet.
    if (k >= letta.campi.size()) return nullptr;
    const std::string nome = codepage::Lower(letta.campi[k].testo);
    const std::string scheda_percorso = percorso_accanto(doc->file, Ruolo::kScheda);
    std::string scheda;
    // An empty name would be found in the first row whatever it says, so it is turned away.
    if (nome.empty() || !testo_di(scheda_percorso, &scheda)) return nullptr;
    const std::vector<std::string_view> righe = righe_del_testo(scheda);
    for (size_t r = 0; r < righe.size(); ++r)
      if (codepage::Lower(std::string(righe[r])).find(nome) != std::string::npos)
        return luogo(scheda_percorso, scheda, static_cast<int32_t>(r));
    return nullptr;
  }
  if (std::strcmp(letta.record->id, "rallentamento") == 0) {
    int64_t numero = 0;
    const std::vector<RigaLetta> lette = leggi_righe(doc->testo, Descrizione::kTreno);
    for (int32_t r = 0; r <= p.riga && static_cast<size_t>(r) < lette.size(); ++r)
      if (lette[r].record != nullptr && std::strcmp(lette[r].record->id, "rallentamento") == 0) ++numero;
    const std::string ordine_percorso = percorso_accanto(doc->file, Ruolo::kOrdine);
    std::string ordine;
    if (!testo_di(ordine_percorso, &ordine)) return nullptr;
    const std::vector<std::string_view> righe = righe_del_testo(ordine);
    for (size_t r = 0; r < righe.size(); ++r) {
      const size_t barra = righe[r].find('|');
      if (barra == std::string_view::npos) continue;
      const std::string resto(righe[r].substr(barra + 1));
      const size_t cifra = resto.find_first_not_of(' ');
      // The first cell must begin with a digit, which passes over titles and separators. The cast
      // is needed because isdigit is undefined for negative values.
      if (cifra != std::string::npos && std::isdigit(static_cast<unsigned char>(resto[cifra])) &&
          std::atoll(resto.c_str()) == numero)
        return luogo(ordine_percorso, ordine, static_cast<int32_t>(r));
    }
  }
  return nullptr;
}

namespace {

/// The text between |prima| and the next double quote after it in
/// |messaggio|; "" when |prima| is not there.
std::string tra_virgolette_dopo(const std::string& messaggio, const std::string& prima) {
  // |prima| must end with the opening quote. In "; forse "stazione"?" the text found is
  // "stazione"; without a closing quote the result is "".
  const size_t da = messaggio.find(prima);
  if (da == std::string::npos) return "";
  const size_t inizio = da + prima.size();
  const size_t fine = messaggio.find('"', inizio);
  return fine == std::string::npos ? "" : messaggio.substr(inizio, fine - inizio);
}

json modifica(const json& range, const std::string& testo) { return {{"range", range}, {"newText", testo}}; }

}  // namespace

json Server::azioni(const json& parametri) {
  const DocumentoAperto* doc = documento(parametri);
  json azioni = json::array();
  if (doc == nullptr) return azioni;
  // The editor sends back the diagnostics under the cursor, and the fixes are built from their
  // code, range and message alone.
  for (const json& d : parametri.at("context").at("diagnostics")) {
    const std::string id = d.value("code", std::string());
    // Two of the fixes take their new text out of this message. Its wording must stay in step with
    // the phrases searched for below, or those fixes silently disappear.
    const std::string messaggio = d.value("message", std::string());
    const json& range = d.at("range");
    const int32_t n = range.at("start").at("line").get<int32_t>();
    const std::string_view riga = riga_n(doc->testo, n);
    const int32_t da = indice_di(riga, range.at("start").at("character").get<int32_t>(), codifica_);
    const int32_t a = indice_di(riga, range.at("end").at("character").get<int32_t>(), codifica_);
    const size_t b_da = byte_di(riga, {0, da}, Codifica::kUtf8);
    // What now stands in the marked range. The fixes below compare it with what the diagnostic was
    // about, so that one made before an edit does not change other text.
    const std::string scritto(riga.substr(b_da, byte_di(riga, {0, a}, Codifica::kUtf8) - b_da));
    std::string titolo;
    json modifiche = json::array();
    if (id == "tabulazione") {
      // Every tab of the line becomes the blank the reader takes it for.
      for (size_t b = riga.find('\t'); b != std::string_view::npos; b = riga.find('\t', b + 1)) {
        const int32_t k = indice_di(riga, static_cast<int32_t>(b), Codifica::kUtf8);
        // All the edits refer to the line as it is before any of them, so the positions need no
        // adjusting.
        modifiche.push_back(modifica(intervallo(riga, n, k, k + 1), " "));
      }
      titolo = "sostituisci le tabulazioni con spazi";
    } else if (id == "virgola_decimale" && scritto == ",") {
      modifiche.push_back(modifica(range, "."));
      titolo = "scrivi il numero decimale con il punto";
    } else if (id == "record_ignorato") {
      // The reader's guess, when it has one: "...; forse \"stazione\"?".
      const std::string parola = tra_virgolette_dopo(messaggio, "; forse \"");
      // Without a guess in the message, or with an empty range, there is nothing to replace.
      if (parola.empty() || scritto.empty()) continue;
      modifiche.push_back(modifica(range, parola));
      titolo = "scrivi \"" + parola + "\"";
    } else if (id == "documento_discorde") {
      // A time the sheet prints otherwise: what it prints for the description's.
      const std::string giusto = tra_virgolette_dopo(messaggio, "(sulla scheda \"");
      const std::string stampato = tra_virgolette_dopo(messaggio, "la scheda dà \"");
      // The fix is offered only while the marked text is still the time that the message says the
      // sheet gives.
      if (giusto.empty() || stampato != scritto) continue;
      modifiche.push_back(modifica(range, giusto));
      titolo = "scrivi sulla scheda l'orario della descrizione del treno, " + giusto;
    } else {
      // Other diagnostics have no fix, and so does a decimal comma whose range no longer holds
      // one.
      continue;
    }
    azioni.push_back({{"title", titolo},
                      {"kind", "quickfix"},
                      {"diagnostics", json::array({d})},
                      {"isPreferred", true},
                      {"edit", {{"changes", {{doc->uri, modifiche}}}}}});
  }
  return azioni;
}
