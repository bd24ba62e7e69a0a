# Writes OUT, a C++ source that carries the route viewer's page, style and
# script of the folder DIR as byte arrays (vista/risorse.h). The script is
# DIR/vista.js with the parts PARTI (names of DIR/script/NAME.js, in order)
# joined in place of its /*PARTI*/.
# Run as: cmake -DDIR=... -DPARTI="a;b;..." -DOUT=... -P embed_view.cmake

include(${CMAKE_CURRENT_LIST_DIR}/incorpora.cmake)

file(READ "${DIR}/vista.js" script)
set(parti "")
foreach(parte IN LISTS PARTI)
  file(READ "${DIR}/script/${parte}.js" testo)
  if(NOT parti STREQUAL "")
    string(APPEND parti "\n")
  endif()
  string(APPEND parti "${testo}")
endforeach()
string(REPLACE "/*PARTI*/\n" "${parti}" script "${script}")
get_filename_component(cartella_out "${OUT}" DIRECTORY)
set(script_unito "${cartella_out}/vista.js")
scrivi_se_cambiato("${script_unito}" "${script}")

set(body "// Generated from ${DIR}; do not edit.\n")
string(APPEND body "#include \"vista/risorse.h\"\n\nnamespace risorse_vista {\n\n")
incorpora_file(body pagina "${DIR}/pagina.html")
incorpora_file(body stile "${DIR}/vista.css")
incorpora_file(body script "${script_unito}")
string(APPEND body "}  // namespace risorse_vista\n")
scrivi_se_cambiato("${OUT}" "${body}")
