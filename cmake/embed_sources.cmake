# Writes OUT, a C++ source that carries the five text sources of the
# scenario folder DIR as byte arrays, with the definitions of the identity
# values in IDENTITA (written by cmake/identita.cmake).
# Run as: cmake -DDIR=... -DOUT=... -DIDENTITA=... -P embed_sources.cmake

include(${CMAKE_CURRENT_LIST_DIR}/incorpora.cmake)

set(sources linea treno note rallentamenti scheda)
set(files linea.txt treno.txt note.txt rallentamenti.txt scheda_treno.txt)

set(body "// Generated from the scenario folder ${DIR}; do not edit.\n")
string(APPEND body "#include \"sources/sorgenti.h\"\n\nnamespace sorgenti {\n\n")
file(READ "${IDENTITA}" identita)
string(APPEND body "${identita}\n")

foreach(i RANGE 4)
  list(GET sources ${i} name)
  list(GET files ${i} file)
  set(path "${DIR}/${file}")
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "scenario folder ${DIR} has no ${file}")
  endif()
  # A list holds at most 1000 lines before its end line.
  file(READ "${path}" text)
  string(REGEX MATCHALL "\n" newlines "${text}")
  list(LENGTH newlines line_count)
  # A last line without its line end is a line too.
  if(NOT text STREQUAL "" AND NOT text MATCHES "\n$")
    math(EXPR line_count "${line_count} + 1")
  endif()
  if(line_count GREATER 1000)
    message(FATAL_ERROR "${path} has ${line_count} lines; a list holds at most 1000")
  endif()
  incorpora_file(body ${name} "${path}")
endforeach()
string(APPEND body "}  // namespace sorgenti\n")

scrivi_se_cambiato("${OUT}" "${body}")
