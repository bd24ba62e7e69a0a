#ifndef TOOLS_VIEW_RISORSE_H_
#define TOOLS_VIEW_RISORSE_H_

// The page of the route viewer, kept readable in tools/view/ and carried in
// the program as bytes (cmake/embed_view.cmake).

#include <string_view>

namespace risorse_vista {

std::string_view pagina();  // tools/view/pagina.html, with its place-holders
std::string_view stile();   // tools/view/vista.css
std::string_view script();  // tools/view/vista.js

}  // namespace risorse_vista

#endif  // TOOLS_VIEW_RISORSE_H_
