#ifndef VISTA_RISORSE_H_
#define VISTA_RISORSE_H_

// The page of the route viewer, kept readable in src/vista/pagina/ and carried in
// the program as bytes (cmake/embed_view.cmake).

#include <string_view>

namespace risorse_vista {

std::string_view pagina();  // src/vista/pagina/pagina.html, with its place-holders
std::string_view stile();   // src/vista/pagina/vista.css
std::string_view script();  // src/vista/pagina/vista.js

}  // namespace risorse_vista

#endif  // VISTA_RISORSE_H_
