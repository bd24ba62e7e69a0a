// The authors' reference of the two description formats, docs/descrizioni.md,
// carries a table of every code between two marker comments. It must say
// exactly what the programs' own table of codes says.

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "model/avvisi.h"
#include "model/codici_errore.h"
#include "platform/disk.h"

namespace {

// Both sides are brought to one form, a list of rows with cells joined by " | ", and then compared
// as strings. The tables in code give the expected rows, a small Markdown parser gives the found
// ones, and a comparison keyed on the first cell lists every disagreement as text, so an empty
// list means agreement. One test feeds altered tables through the same path to prove that
// disagreements are noticed. The last test takes the sample lines out of the reference, sorts them
// into a line and a train description and runs the checker on both.
const char kInizio[] = "<!-- codici:inizio -->";
const char kFine[] = "<!-- codici:fine -->";
// Compared as a string with the parsed header, so it must keep the exact " | " spacing that the
// parser produces.
const char kIntestazione[] = "codice | nome | significato | posizione | origine";

std::string origine(OrigineCodice o) {
  switch (o) {
    case OrigineCodice::kLinea:
      return "linea";
    case OrigineCodice::kTreno:
      return "treno";
    case OrigineCodice::kLetture:
      return "linea o treno";
    case OrigineCodice::kPassoCodici:
      return "passo dei codici";
    case OrigineCodice::kCompilazione:
      return "compilazione";
  }
  // Reached only by a value outside the enumerators; the "?" then lands in the expected row and
  // shows up as a difference.
  return "?";
}

/// A table row as the reference must hold it: its cells joined by " | ".
struct Riga {
  std::string chiave;  // the first cell: the code, or "codice" for the header
  std::string testo;
};

// Header first, then the codes in the order of the programs' table; that order is itself checked
// later.
std::vector<Riga> righe_attese() {
  std::vector<Riga> righe = {{"codice", kIntestazione}};
  for (const InfoCodice& info : tabella_codici()) {
    const std::string codice = std::to_string(info.codice);
    righe.push_back({codice, codice + " | " + info.nome + " | " + info.significato + " | " +
                                 (info.con_posizione ? "sì" : "no") + " | " + origine(info.origine)});
  }
  return righe;
}

std::string senza_bianchi_ai_lati(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t");
  // Without this, the all-blank case would go on to substr with npos as its start, which throws.
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

/// The Markdown table between the markers of |md|, without its separator row.
/// Whatever is not a table row, and a missing marker, goes into |fuori|.
std::vector<Riga> righe_documento(const std::string& md, std::vector<std::string>* fuori,
                                  const std::string& segno_inizio = kInizio,
                                  const std::string& segno_fine = kFine) {
  std::vector<Riga> righe;
  const size_t inizio = md.find(segno_inizio);
  const size_t fine = md.find(segno_fine);
  // A closing marker ahead of the opening one counts as missing too; it would make the length
  // below wrap around.
  if (inizio == std::string::npos || fine == std::string::npos || fine < inizio) {
    fuori->push_back("the markers " + segno_inizio + " and " + segno_fine + " are missing");
    return righe;
  }
  std::istringstream tabella(md.substr(inizio + segno_inizio.size(), fine - inizio - segno_inizio.size()));
  std::string linea;
  while (std::getline(tabella, linea)) {
    linea = senza_bianchi_ai_lati(linea);
    if (linea.empty()) continue;
    // The length test rejects a lone "|", which is both first and last character and would make
    // size() - 2 wrap around below.
    if (linea.size() < 2 || linea.front() != '|' || linea.back() != '|') {
      fuori->push_back("not a table row: " + linea);
      continue;
    }
    if (linea.find_first_not_of("|-: ") == std::string::npos) continue;  // the separator row
    std::vector<std::string> celle;
    // The outer bars are cut off first, so "| 6 | a |" becomes " 6 | a ", splits into "6" and "a",
    // and is joined again as "6 | a". Column padding in the Markdown therefore makes no
    // difference.
    std::istringstream campi(linea.substr(1, linea.size() - 2));
    std::string cella;
    while (std::getline(campi, cella, '|')) celle.push_back(senza_bianchi_ai_lati(cella));
    std::string testo;
    for (const std::string& c : celle) testo += (testo.empty() ? "" : " | ") + c;
    righe.push_back({celle.empty() ? "" : celle[0], testo});
  }
  return righe;
}

/// One line per disagreement between the rows the reference must hold and
/// those it holds: a row missing, one too many, one with other text, or the
/// rows in another order. Empty when they agree.
std::vector<std::string> differenze(const std::vector<Riga>& attese, const std::vector<Riga>& trovate) {
  std::vector<std::string> diff;
  std::map<std::string, std::string> per_chiave;
  // emplace keeps the first row of a key, so a repeated one is reported here and its text is not
  // compared below.
  for (const Riga& r : trovate)
    if (!per_chiave.emplace(r.chiave, r.testo).second) diff.push_back("row twice: " + r.testo);
  std::map<std::string, std::string> attese_per_chiave;
  for (const Riga& r : attese) {
    attese_per_chiave.emplace(r.chiave, r.testo);
    auto trovata = per_chiave.find(r.chiave);
    if (trovata == per_chiave.end()) {
      diff.push_back("row missing: " + r.testo);
    } else if (trovata->second != r.testo) {
      diff.push_back("row differs:\n  expected: " + r.testo + "\n  found:    " + trovata->second);
    }
  }
  for (const Riga& r : trovate)
    if (attese_per_chiave.count(r.chiave) == 0) diff.push_back("row not in the programs' table: " + r.testo);
  // Order is looked at only when nothing else differs. By then each expected key was found, none
  // twice and none extra, so with distinct expected keys both lists have the same length and
  // trovate[i] is in range. One message is enough, as a single moved row shifts those after it.
  if (diff.empty()) {
    for (size_t i = 0; i < attese.size(); ++i) {
      if (attese[i].chiave != trovate[i].chiave) {
        diff.push_back("rows out of order from code " + trovate[i].chiave);
        break;
      }
    }
  }
  return diff;
}

std::vector<std::string> confronta(const std::string& md) {
  std::vector<std::string> diff;
  // Parsing problems enter the list first. With the markers missing, no rows come back, so each
  // expected row is then reported missing as well.
  const std::vector<Riga> trovate = righe_documento(md, &diff);
  for (const std::string& d : differenze(righe_attese(), trovate)) diff.push_back(d);
  return diff;
}

/// A reference whose table is |righe|, one Markdown row each.
std::string documento(const std::vector<std::string>& righe) {
  std::string md = "# Titolo\n\n" + std::string(kInizio) + "\n";
  for (size_t i = 0; i < righe.size(); ++i) {
    md += "| " + righe[i] + " |\n";
    if (i == 0) md += "|---|---|---|---|---|\n";
  }
  return md + kFine + "\n";
}

// Index 0 is the header, so t[k] in the cases below is the k-th row of the programs' table.
std::vector<std::string> testi_attesi() {
  std::vector<std::string> testi;
  for (const Riga& r : righe_attese()) testi.push_back(r.testo);
  return testi;
}

/// The reference, docs/descrizioni.md.
std::string leggi_riferimento() {
  RealDisk disco;
  return disco.Read(DESCRIZIONI_MD_PATH);
}

TEST(DescrizioniDoc, TheTableOfCodesIsTheProgramsOwn) {
  for (const std::string& d : confronta(leggi_riferimento()))
    ADD_FAILURE() << DESCRIZIONI_MD_PATH << ": " << d;
}

TEST(DescrizioniDoc, EveryKindOfDisagreementIsFound) {
  // The unaltered table must agree first; otherwise each case below would pass whatever its change
  // did.
  ASSERT_TRUE(confronta(documento(testi_attesi())).empty());

  struct Caso {
    const char* cosa;
    void (*cambia)(std::vector<std::string>&);
  } casi[] = {
      {"a meaning reworded",
       [](std::vector<std::string>& t) {
         t[6] = "6 | cartello_occupato | cella del cartello occupata | sì | linea";
       }},
      {"a position flag flipped",
       [](std::vector<std::string>& t) {
         t[6] = "6 | cartello_occupato | cella del cartello indicatore occupata | no | linea";
       }},
      {"a row missing", [](std::vector<std::string>& t) { t.erase(t.begin() + 3); }},
      {"a row too many", [](std::vector<std::string>& t) { t.push_back("14 | nuovo | nuovo | no | linea"); }},
      {"a row twice", [](std::vector<std::string>& t) { t.push_back(t[1]); }},
      {"two rows swapped", [](std::vector<std::string>& t) { std::swap(t[1], t[2]); }},
      {"the header renamed",
       [](std::vector<std::string>& t) { t[0] = "codice | nome | significato | posizione | da dove"; }},
  };
  for (const Caso& caso : casi) {
    // A fresh copy for each case, so that one change cannot hide behind another.
    std::vector<std::string> testi = testi_attesi();
    caso.cambia(testi);
    EXPECT_FALSE(confronta(documento(testi)).empty()) << caso.cosa;
  }
  EXPECT_FALSE(confronta("# nessuna tabella\n").empty()) << "markers missing";
}

// The warnings of check have their table in the reference too.
TEST(DescrizioniDoc, TheTableOfWarningsIsTheProgramsOwn) {
  const std::string md = leggi_riferimento();
  // The key is the header's first cell, "id", just as the parser will take it from the document.
  std::vector<Riga> attese = {{"id", "id | significato"}};
  for (const InfoAvviso& info : tabella_avvisi())
    attese.push_back({info.id, std::string(info.id) + " | " + info.significato});
  std::vector<std::string> diff;
  const std::vector<Riga> trovate =
      righe_documento(md, &diff, "<!-- avvisi:inizio -->", "<!-- avvisi:fine -->");
  for (const std::string& d : differenze(attese, trovate)) diff.push_back(d);
  std::string tutte;
  for (const std::string& d : diff) tutte += d + "\n";
  EXPECT_TRUE(diff.empty()) << tutte;
}

}  // namespace

// --- The minimal lines of the reference: together, two descriptions that
// check passes without a word.

#include "controllo/check.h"
#include "platform/codepage.h"

namespace {

/// The lines in backticks of the second cell of each row of the table under
/// |titolo|.
std::vector<std::string> righe_della_tabella(const std::string& md, const std::string& titolo) {
  std::vector<std::string> out;
  // The newlines on both sides make the title match a whole line only, not a longer heading that
  // begins the same way.
  const size_t inizio = md.find("\n" + titolo + "\n");
  if (inizio == std::string::npos) return out;
  std::istringstream testo(md.substr(inizio + titolo.size() + 2));
  std::string linea;
  bool tabella = false;
  while (std::getline(testo, linea)) {
    // The next second-level heading ends the search; "### " does not match this prefix.
    if (linea.rfind("## ", 0) == 0) break;
    if (linea.rfind("|", 0) != 0) {
      // Text before the table is skipped, but the first line after it that is no row ends it, so a
      // second table in the section is not read.
      if (tabella) break;
      continue;
    }
    tabella = true;
    // Searching from 1 passes over the leading bar and finds the end of the first cell, so
    // backticks in that cell are ignored. A row without this bar gives npos and yields nothing.
    const size_t seconda = linea.find('|', 1);
    for (size_t a = linea.find('`', seconda); a != std::string::npos; a = linea.find('`', a + 1)) {
      const size_t b = linea.find('`', a + 1);
      if (b == std::string::npos) break;
      out.push_back(linea.substr(a + 1, b - a - 1));
      // Moves to the closing backtick so the next search finds a new opening one: "`a` e `b`"
      // gives "a" and "b", not " e " between them.
      a = b;
    }
  }
  return out;
}

// Matches prefixes, so "cartello" also takes in cartello_indicatore. Whatever matches none of
// these words goes to the train's description.
bool della_linea(const std::string& riga) {
  for (const char* parola : {"lunghezza", "progressiva", "sfondo", "ripetizione", "curva", "pendenza",
                             "montagna", "indicatori", "cartello"})
    if (riga.rfind(parola, 0) == 0) return true;
  return false;
}

// A subset of the words in della_linea, and asked only about lines that passed it: these go before
// [curve], the others after.
bool generale(const std::string& riga) {
  for (const char* parola : {"lunghezza", "progressiva", "sfondo", "ripetizione"})
    if (riga.rfind(parola, 0) == 0) return true;
  return false;
}

// Turns the UTF-8 of the reference into the code page and ends every line, the last included, with
// CR LF.
std::string di_esecuzione(const std::vector<std::string>& righe) {
  std::string out;
  for (const std::string& r : righe) out += codepage::FromUtf8(r) + "\r\n";
  return out;
}

TEST(DescrizioniDoc, TheMinimalLinesTogetherPassCheckWithoutAWord) {
  const std::vector<std::string> righe =
      righe_della_tabella(leggi_riferimento(), "## Una riga minima per ogni record");
  // A renamed heading gives an empty list; stopping here reports that instead of checking two
  // nearly empty descriptions.
  ASSERT_GE(righe.size(), 20u);
  std::vector<std::string> linea_generale, linea_seguito, treno = {"[generale]"};
  for (const std::string& r : righe) {
    if (!della_linea(r))
      treno.push_back(r);
    else
      (generale(r) ? linea_generale : linea_seguito).push_back(r);
  }
  // Sections are rebuilt around the sample lines, which keep the order of the reference within
  // their group.
  std::vector<std::string> linea = {"[generale]"};
  linea.insert(linea.end(), linea_generale.begin(), linea_generale.end());
  linea.push_back("[curve]");
  linea.insert(linea.end(), linea_seguito.begin(), linea_seguito.end());
  linea.push_back("[fine]");
  treno.push_back("[fine]");
  DescrizioniDaControllare d;
  d.nome_scenario = "Minimo";
  d.numero_treno = "1";
  d.linea = di_esecuzione(linea);
  d.treno = di_esecuzione(treno);
  const std::vector<Diagnostica> p = controlla(d);
  EXPECT_TRUE(p.empty()) << elenco_problemi(p);
  // Every kind of record is there.
  for (const char* parola :
       {"lunghezza percorso", "progressiva chilometrica", "sfondo", "ripetizione", "curva", "pendenza",
        "montagna", "indicatori_vmax", "cartello_indicatore", "numero vetture", "percentuale massa", "sabbia",
        "orologio", "aderenza", "velocita", "stazione", "rallentamento", "segnale", "abbattimento"}) {
    // A passing check alone would not reveal a record kind dropped from the reference, so each one
    // must begin at least one sample line.
    bool trovata = false;
    for (const std::string& r : righe) trovata = trovata || r.rfind(parola, 0) == 0;
    EXPECT_TRUE(trovata) << parola;
  }
}

}  // namespace
