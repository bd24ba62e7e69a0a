# Writes OUT, a C++ source that carries the route viewer's page, style and
# script of the folder DIR as byte arrays (vista/risorse.h).
# Run as: cmake -DDIR=... -DOUT=... -P embed_view.cmake

set(names pagina stile script)
set(files pagina.html vista.css vista.js)

include(${CMAKE_CURRENT_LIST_DIR}/incorpora.cmake)

set(body "// Generated from ${DIR}; do not edit.\n")
string(APPEND body "#include \"vista/risorse.h\"\n\nnamespace risorse_vista {\n\n")
foreach(i RANGE 2)
  list(GET names ${i} name)
  list(GET files ${i} file)
  incorpora_file(body ${name} "${DIR}/${file}")
endforeach()
string(APPEND body "}  // namespace risorse_vista\n")
scrivi_se_cambiato("${OUT}" "${body}")
