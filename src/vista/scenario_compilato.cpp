/*
 * Finds the one compiled scenario of a folder that fits the given name and train, then decodes its
 * files into the ScenarioCompilato and has discordanza_insieme compare them. Every failure returns
 * false with a message in *problema; by then *sc may be partly filled, so it is to be used only
 * after true.
 */
#include "vista/scenario_compilato.h"

#include <algorithm>

#include "output/coerenza_file.h"
#include "platform/disk.h"
#include "platform/percorsi.h"

namespace {

bool finisce_con(const std::string& testo, const std::string& fine) {
  // The size is tested first, since the subtraction would wrap round for a text shorter than the
  // ending.
  return testo.size() >= fine.size() &&
         testo.compare(testo.size() - fine.size(), fine.size(), fine) == 0;
}

}  // namespace

// An empty |nome| or |treno| leaves that part open. *radice_trovata is set as soon as a single
// candidate is left, even if reading its files then fails.
bool leggi_scenario(const std::string& cartella, const std::string& nome, const std::string& treno,
                    ScenarioCompilato* sc, std::string* radice_trovata, std::string* problema) {
  sc->cartella = cartella;
  std::vector<std::string> candidati;
  RealDisk disco;
  std::vector<std::string> nomi;
  try {
    nomi = disco.Children(cartella);
  } catch (const FileError& e) {
    *problema = "impossibile leggere la cartella " + cartella + ": " + e.causa();
    return false;
  }
  for (const std::string& f : nomi) {
    if (!finisce_con(f, ".sim")) continue;
    const std::string radice = f.substr(0, f.size() - 4);
    // The last underscore parts name and train, so a name may hold underscores itself: A_B_12.sim
    // is scenario A_B, train 12.
    const size_t sotto = radice.rfind('_');
    if (sotto == std::string::npos) continue;
    if (!nome.empty() && radice.substr(0, sotto) != nome) continue;
    if (!treno.empty() && radice.substr(sotto + 1) != treno) continue;
    candidati.push_back(radice);
  }
  // Sorted so that the list in the message below does not depend on the folder's order.
  std::sort(candidati.begin(), candidati.end());
  if (candidati.empty()) {
    *problema = "nessuno scenario compilato (NOME_TRENO.sim) in " + cartella +
                (nome.empty() && treno.empty() ? "" : " per --scenario / --train dati");
    return false;
  }
  if (candidati.size() > 1) {
    std::string elenco;
    for (const std::string& c : candidati) elenco += " " + c;
    *problema = "pi\xC3\xB9 scenari compilati in " + cartella + ":" + elenco +
                "; sceglierne uno con --scenario e --train";
    return false;
  }
  const std::string radice = candidati[0];
  *radice_trovata = radice;
  sc->nome_scenario = radice.substr(0, radice.rfind('_'));
  sc->numero_treno = radice.substr(radice.rfind('_') + 1);
  auto percorso = [&](const std::string& f) { return percorsi::unisci(cartella, f); };
  // The geometry goes by the scenario's name alone: trains 12 and 34 of scenario A share
  // A_linea.dat.
  const std::string f_stazioni = radice + ".sim", f_celle = radice + ".dat",
                    f_geometria = sc->nome_scenario + "_linea.dat";
  // Moved on before each read, so that the handler names the file that failed.
  std::string file = f_stazioni;
  try {
    sc->tabella = decodifica_stazioni(disco.Read(percorso(f_stazioni)));
    file = f_celle;
    sc->celle = decodifica_celle(disco.Read(percorso(f_celle)));
    file = f_geometria;
    // The geometry may be absent; the stations and the cells may not.
    sc->con_geometria = disco.Exists(percorso(f_geometria));
    if (sc->con_geometria) sc->geometria = decodifica_geometria(disco.Read(percorso(f_geometria)));
  } catch (const std::exception& e) {
    *problema = file + ": " + e.what();
    return false;
  }
  InsiemeCompilato insieme;
  insieme.tabella = &sc->tabella;
  insieme.nome_tabella = f_stazioni;
  insieme.celle = &sc->celle;
  insieme.nome_celle = f_celle;
  if (sc->con_geometria) insieme.geometria = &sc->geometria;
  insieme.nome_geometria = f_geometria;
  *problema = discordanza_insieme(insieme);
  // An empty message from the comparison means success, so *problema is overwritten in that case
  // too.
  return problema->empty();
}
