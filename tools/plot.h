#ifndef TOOLS_PLOT_H_
#define TOOLS_PLOT_H_

#include <string>
#include <vector>

/// The command: `plot DIR [-o FILE.svg] [--scenario NAME] [--train NUMBER]`,
/// the picture of a compiled scenario (disegno/disegno.h).
int comando_plot(const std::vector<std::string>& args);

#endif  // TOOLS_PLOT_H_
