// The records' table of the editor says what the authors' reference,
// docs/descrizioni.md, says of each field.

#include "lsp/campi.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/disk.h"

namespace {

// A text of blanks alone returns early, since substr would throw with npos as its start.
std::string senza_bianchi(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

/// The table rows (cells) under the heading |titolo| of |md|, up to the next heading.
std::vector<std::vector<std::string>> righe_sotto(const std::string& md, const std::string& titolo) {
  std::vector<std::vector<std::string>> righe;
  std::istringstream in(md);
  std::string linea;
  bool dentro = false;
  while (std::getline(in, linea)) {
    // A heading of any level opens or closes the rows: the text after its first blank must equal
    // |titolo| exactly, so "## Curve" matches "Curve", and a deeper heading below it already ends
    // the table.
    if (linea.rfind("#", 0) == 0) {
      const size_t spazio = linea.find(' ');
      dentro = spazio != std::string::npos && linea.substr(spazio + 1) == titolo;
      continue;
    }
    // The "|---" separator is dropped, but the row of column titles is kept as a row like the
    // others.
    if (!dentro || linea.rfind("|", 0) != 0 || linea.rfind("|---", 0) == 0) continue;
    std::vector<std::string> celle;
    // One character goes at each end, the outer bars, so "| a | b |" is split into " a " and " b
    // ". A row must therefore end right at its bar.
    std::istringstream campi(linea.substr(1, linea.size() - 2));
    std::string cella;
    while (std::getline(campi, cella, '|')) celle.push_back(senza_bianchi(cella));
    righe.push_back(celle);
  }
  return righe;
}

/// True when some row of |righe| holds every text of |campo| within its cells.
bool descritto(const std::vector<std::vector<std::string>>& righe, const InfoCampo& campo) {
  const char* testi[] = {campo.nome, campo.unita, campo.larghezza, campo.intervallo, campo.uso};
  for (const std::vector<std::string>& riga : righe) {
    bool tutti = true;
    for (const char* t : testi) {
      // An empty text asks for nothing. The others may sit in whichever cell of the row, so the
      // order of the columns does not matter.
      if (*t == '\0') continue;
      bool trovato = false;
      for (const std::string& cella : riga) trovato = trovato || cella.find(t) != std::string::npos;
      tutti = tutti && trovato;
    }
    if (tutti) return true;
  }
  return false;
}

TEST(TabellaRecord, OgniCampoComeLoDiceIlRiferimento) {
  RealDisk disco;
  const std::string md = disco.Read(DESCRIZIONI_MD_PATH);
  ASSERT_FALSE(md.empty());
  for (const InfoRecord& r : tabella_record()) {
    const auto righe = righe_sotto(md, r.titolo);
    // ASSERT ends the test at the first record without a table, while the EXPECT below goes on and
    // reports the remaining wrong fields too.
    ASSERT_FALSE(righe.empty()) << r.id << ": no table under \"" << r.titolo << "\"";
    for (size_t k = 0; k < r.campi.size(); ++k)
      EXPECT_TRUE(descritto(righe, r.campi[k])) << r.id << ", field " << k + 1 << " (" << r.campi[k].nome
                                                << ") is not what the reference says under " << r.titolo;
  }
}

TEST(TabellaRecord, RiconosceLeParoleChiaveComeILettori) {
  struct Caso {
    Descrizione d;
    const char* campo;
    const char* id;  // "" for none
  };
  // "curvas4" must find curva, so text around the keyword is accepted, while "stazzione" finds
  // nothing. "stazione" is a record of the train and must not be found among the line's.
  const Caso casi[] = {
      {Descrizione::kTreno, "stazione", "stazione"},
      {Descrizione::kTreno, "STAZIONE", "stazione"},
      {Descrizione::kTreno, "stazzione", ""},
      {Descrizione::kTreno, "velocità", "velocita"},
      {Descrizione::kLinea, "indicatori_vmax", "indicatori_vmax"},
      {Descrizione::kLinea, "cartello_indicatore", "cartello_indicatore"},
      {Descrizione::kLinea, "curvas4", "curva"},
      {Descrizione::kLinea, "progressiva chilometrica due", "progressiva_due"},
      {Descrizione::kLinea, "stazione", ""},
  };
  for (const Caso& c : casi) {
    const InfoRecord* r = riconosci_record(c.d, c.campo);
    // No record becomes "", so one comparison covers both outcomes; the std::string makes it
    // compare the characters and not the pointers.
    EXPECT_EQ(r != nullptr ? r->id : "", std::string(c.id)) << c.campo;
  }
}

}  // namespace
