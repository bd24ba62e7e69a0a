#ifndef DOCUMENTI_ORDINE_RALLENTAMENTI_H_
#define DOCUMENTI_ORDINE_RALLENTAMENTI_H_

// The slow-down order against the train description: every slow-down with
// the stations it lies between, its speed, length and prescriptions.

#include <string>
#include <vector>

#include "documenti/treno_descritto.h"
#include "model/diagnostica.h"

/// The slow-down order |testo| against |treno|: a warning for a slow-down of
/// the description that the order lacks or gives with another speed, length,
/// prescription A or E or between other stations, for a row the description
/// lacks, and for a station name that is no station of the description. An
/// order without the order's table gives one warning and no other.
std::vector<Diagnostica> confronta_ordine(const TrenoDescritto& treno, const std::string& testo,
                                          const std::string& file);

#endif  // DOCUMENTI_ORDINE_RALLENTAMENTI_H_
