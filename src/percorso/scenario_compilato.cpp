/*
 * Reads a compiled set from disk and moves it into a ScenarioCompilato, once its files have been
 * found to agree with each other.
 */
#include "percorso/scenario_compilato.h"

#include "output/coerenza_file.h"
#include "output/set_compilato.h"
#include "platform/percorsi.h"

namespace {

/// The scenario drawn from the decoded |set|.
void prendi_set(SetCompilato&& set, ScenarioCompilato* sc) {
  // The table and cells must be present, as they are dereferenced unchecked; the geometry may be
  // missing.
  sc->tabella = std::move(*set.tabella);
  sc->celle = std::move(*set.celle);
  sc->con_geometria = set.geometria.has_value();
  if (sc->con_geometria) sc->geometria = std::move(*set.geometria);
}

}  // namespace

bool leggi_scenario(Disk& disco, const std::string& cartella, const std::string& nome,
                    const std::string& treno, ScenarioCompilato* sc, std::string* problema) {
  // Filled in before reading, so the names are set even when false is returned, while the decoded
  // data is moved in on success alone.
  sc->cartella = cartella;
  sc->nome_scenario = nome;
  sc->numero_treno = treno;
  SetCompilato set;
  try {
    set = leggi_set_compilato(disco, cartella, nome, treno);
  } catch (const FileError& e) {
    *problema = percorsi::nome_di(e.path()) + ": " + e.what();
    return false;
  } catch (const FileCompilatoRifiutato& e) {
    *problema = percorsi::nome_di(e.percorso()) + ": " + e.what();
    return false;
  }
  *problema = discordanza_insieme(set.insieme(true));
  if (!problema->empty()) return false;
  prendi_set(std::move(set), sc);
  return true;
}
