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
};

/// The picture: a header with the figures and the legend, the plan (when the
/// scenario has a geometry), and the route in bands of equal length, each with
/// the stations and their names, signals, slow-downs, tunnels, code points,
/// boards, the gradient, line speed and adhesion profiles and kilometre ticks.
std::string disegna_svg(const ScenarioCompilato& scenario);

/// The command: `plot DIR [-o FILE.svg] [--scenario NAME] [--train NUMBER]`.
int comando_plot(const std::vector<std::string>& args);

#endif  // TOOLS_PLOT_H_
