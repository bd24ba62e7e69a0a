#ifndef TOOLS_PLOT_H_
#define TOOLS_PLOT_H_

// `scenario-tool plot`: one self-contained SVG picture of a compiled scenario:
// the plan of the route and, along the route, its profiles and what stands on
// it.

#include <string>
#include <vector>

#include "model/celle.h"
#include "model/tabella_stazioni.h"
#include "output/formato_file.h"

/// A compiled scenario read back from its three files.
struct ScenarioCompilato {
  std::string nome_scenario;
  std::string numero_treno;
  std::vector<Cella> celle;
  TabellaStazioni tabella;
  bool con_geometria = false;  // false when no geometry file was written
  Geometria geometria;
  std::string cartella;  // the folder it was read from, "" for none
};

/// The picture: a header with the figures and the legend, the plan (when the
/// scenario has a geometry), and the route in bands of equal length, each with
/// the stations and their names, signals, slow-downs, tunnels, code points,
/// boards, the gradient, line speed and adhesion profiles and kilometre ticks.
std::string disegna_svg(const ScenarioCompilato& scenario);

/// The compiled scenario of |cartella|: the station file NAME_TRAIN.sim that
/// |nome| and |treno| allow (any when empty), with its cells and, when
/// present, the geometry. False with the reason, in Italian, in |problema|
/// when there is none, more than one, or a file does not decode. |radice|
/// gets NAME_TRAIN.
bool leggi_scenario(const std::string& cartella, const std::string& nome, const std::string& treno,
                    ScenarioCompilato* scenario, std::string* radice, std::string* problema);

/// The commands that draw a compiled scenario into one file:
/// `COMANDO DIR [-o FILE] [--scenario NAME] [--train NUMBER]`; the file is
/// DIR/NAME_TRAIN + |estensione| unless -o names one. Prints the file's path.
int comando_disegno(const std::vector<std::string>& args, const std::string& comando,
                    const std::string& estensione, std::string (*disegna)(const ScenarioCompilato&));

/// The command: `plot DIR [-o FILE.svg] [--scenario NAME] [--train NUMBER]`.
int comando_plot(const std::vector<std::string>& args);

#endif  // TOOLS_PLOT_H_
