/*
 * Compares the compiled files two by two and returns the first disagreement as an Italian
 * sentence, or an empty string. Station table and cells are compared first, by identity code and
 * by cell count, then the geometry with whichever of the two is present. All length checks rest on
 * the same 7000 m that geometry and cells extend past the route's end.
 */
#include "output/coerenza_file.h"

#include "output/identita.h"
#include "platform/codepage.h"
#include "util/arithmetic.h"

namespace {

std::string discordi(const std::string& a, const std::string& b, const std::string& cosa) {
  return a + " e " + b + " non sono dello stesso risultato: " + cosa;
}

/// The route length of the station file (row 84).
int64_t lunghezza_tabella(const TabellaStazioni& t) { return t[kRigaTreno].fine_area; }

/// The route length that the geometry's metres give.
int64_t lunghezza_geometria(const Geometria& g) { return int64_t{g.ultimo_metro()} - 7000; }

std::string tabella_e_celle(const InsiemeCompilato& s) {
  const TabellaStazioni& t = *s.tabella;
  const std::vector<Cella>& celle = *s.celle;
  // The code stands in cell 1; with fewer than two cells neither comparison is made.
  if (celle.size() < 2) return "";
  // Compared as 16 bits, the width the cell's number is held against, so the table's code is cut
  // down first.
  const int16_t og = low16(codice_gara_og(t));
  if (celle[1].dato2 != og)
    return discordi(s.nome_tabella, s.nome_celle,
                    "la tabella \xC3\xA8 dello scenario \"" + codepage::ToUtf8(t[kRigaScenario].testo) +
                        "\", treno \"" + codepage::ToUtf8(t[kRigaRipetizione].testo) + "\", di codice " +
                        std::to_string(og) + ", la cella 1 porta il codice " +
                        std::to_string(celle[1].dato2));
  const int64_t ultima = ultima_cella_di(lunghezza_tabella(t));
  // Cells count from 0, so the last index is the size less one.
  if (static_cast<int64_t>(celle.size()) - 1 != ultima)
    return discordi(s.nome_tabella, s.nome_celle,
                    "la tabella d\xC3\xA0 un percorso di " + std::to_string(lunghezza_tabella(t)) +
                        " m, cio\xC3\xA8 le celle da 0 a " + std::to_string(ultima) +
                        ", il file delle celle ne ha da 0 a " + std::to_string(celle.size() - 1));
  return "";
}

std::string geometria_e_altri(const InsiemeCompilato& s) {
  // A geometry ending at metre 27000 gives a route of 20000 m.
  const int64_t lunghezza = lunghezza_geometria(*s.geometria);
  const std::string metri = "la geometria va dal metro 0 al " + std::to_string(s.geometria->ultimo_metro()) +
                            ", un percorso di " + std::to_string(lunghezza) + " m";
  if (s.tabella != nullptr && lunghezza_tabella(*s.tabella) != lunghezza)
    return discordi(s.nome_geometria, s.nome_tabella,
                    metri + ", la tabella d\xC3\xA0 " + std::to_string(lunghezza_tabella(*s.tabella)) + " m");
  // The cast comes before the subtraction: an empty vector gives -1, not a huge unsigned number.
  if (s.celle != nullptr && static_cast<int64_t>(s.celle->size()) - 1 != ultima_cella_di(lunghezza))
    return discordi(s.nome_geometria, s.nome_celle,
                    metri + " con le celle da 0 a " + std::to_string(ultima_cella_di(lunghezza)) +
                        ", il file delle celle ne ha da 0 a " + std::to_string(s.celle->size() - 1));
  return "";
}

}  // namespace

// Adds the 7000 m that lunghezza_geometria takes off; the two must change together.
int64_t ultima_cella_di(int64_t lunghezza) { return arrotonda(lunghezza + 7000, 50); }

std::string discordanza_insieme(const InsiemeCompilato& s) {
  if (s.tabella != nullptr && s.celle != nullptr) {
    const std::string d = tabella_e_celle(s);
    if (!d.empty()) return d;
  }
  // Reached when table and cells agree or one is missing. A geometry alone has nothing to
  // contradict and passes.
  if (s.geometria != nullptr) return geometria_e_altri(s);
  return "";
}
