#ifndef SOURCES_SORGENTI_H_
#define SOURCES_SORGENTI_H_

#include <string_view>

/// The scenario carried by this build: its identity and its five sources as
/// UTF-8 text, one list line per text line.
namespace sorgenti {

extern const char kNomeScenario[];
extern const char kNumeroTreno[];

std::string_view linea();
std::string_view treno();
std::string_view note();
std::string_view rallentamenti();
std::string_view scheda();

}  // namespace sorgenti

#endif  // SOURCES_SORGENTI_H_
