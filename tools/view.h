#ifndef TOOLS_VIEW_H_
#define TOOLS_VIEW_H_

#include <string>
#include <vector>

/// The command: `view DIR [-o FILE.html] [--scenario NAME] [--train NUMBER]`,
/// the route viewer's page of a compiled scenario (vista/pagina.h).
int comando_view(const std::vector<std::string>& args);

#endif  // TOOLS_VIEW_H_
