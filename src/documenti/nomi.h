#ifndef DOCUMENTI_NOMI_H_
#define DOCUMENTI_NOMI_H_

// Station names as the driver's documents write them, against the names of
// the train description.

#include <string_view>

/// True when the name |scritto| on a document stands for the station
/// |descritto|, letter case aside: word by word the same, or a word
/// shortened with one dot to a beginning and an ending of the station's
/// word ("C.LE" for "CENTRALE", "S." for "SAN"). With |troncato| (the text
/// fills its column to the last place) the last words may be cut off.
bool stesso_nome(std::string_view scritto, std::string_view descritto, bool troncato);

#endif  // DOCUMENTI_NOMI_H_
