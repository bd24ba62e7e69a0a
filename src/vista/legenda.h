#ifndef VISTA_LEGENDA_H_
#define VISTA_LEGENDA_H_

// The small pictures of the route viewer's legend.

#include <string>

/// The legend's picture of the meaning |chiave| in |colore|, in the shape the
/// page draws it with: an SVG element of 30 x 14 pixels; a filled box for a
/// meaning the page does not draw.
std::string simbolo_della_legenda(const std::string& chiave, const std::string& colore);

#endif  // VISTA_LEGENDA_H_
