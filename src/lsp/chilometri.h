#ifndef LSP_CHILOMETRI_H_
#define LSP_CHILOMETRI_H_

#include <string>
#include <string_view>
#include <vector>

#include "percorso/dati_percorso.h"

/// The kilometre rules of the line description |linea| (UTF-8): its general
/// section read by the line reader itself, as a compile reads it, and the
/// ranges of rows 81 to 83 turned into rules as the route viewer shows them.
/// Empty when the general section does not read.
std::vector<TrattoChilometrico> tratti_della_linea(std::string_view linea);

/// The general section of |linea| (its lines up to the first header after
/// "[generale]"): what tratti_della_linea depends on.
std::string sezione_generale(std::string_view linea);

#endif  // LSP_CHILOMETRI_H_
