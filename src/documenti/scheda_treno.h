#ifndef DOCUMENTI_SCHEDA_TRENO_H_
#define DOCUMENTI_SCHEDA_TRENO_H_

// The train sheet against the train description: every station with its
// time, as the driver reads them.

#include <cstdint>
#include <string>
#include <vector>

#include "documenti/treno_descritto.h"
#include "model/diagnostica.h"

/// True when |stampato| (seconds, from "hh.mm" with "½" for 30) is what a
/// document can print for the description's time |descritto|: the time cut
/// to the whole minute, or to the half minute.
bool orario_concorde(int32_t stampato, int32_t descritto);

/// The train sheet |testo| (code page bytes) against |treno|: a warning
/// (documento_discorde) in the file |file| for a station with a time that
/// the sheet lacks or shows at another time, a stop time for a station
/// without one, and a station name that is no station of the description.
/// A sheet whose tables do not have the sheet's layout gives one warning
/// and no other.
std::vector<Diagnostica> confronta_scheda(const TrenoDescritto& treno, const std::string& testo,
                                          const std::string& file);

#endif  // DOCUMENTI_SCHEDA_TRENO_H_
