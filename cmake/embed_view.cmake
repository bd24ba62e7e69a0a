# Writes OUT, a C++ source that carries the route viewer's page, style and
# script of the folder DIR as byte arrays (tools/view_risorse.h).
# Run as: cmake -DDIR=... -DOUT=... -P embed_view.cmake

set(names pagina stile script)
set(files pagina.html vista.css vista.js)

set(body "// Generated from ${DIR}; do not edit.\n")
string(APPEND body "#include \"tools/view_risorse.h\"\n\nnamespace risorse_vista {\n\n")
foreach(i RANGE 2)
  list(GET names ${i} name)
  list(GET files ${i} file)
  file(READ "${DIR}/${file}" hex HEX)
  string(LENGTH "${hex}" hex_length)
  math(EXPR size "${hex_length} / 2")
  string(REGEX REPLACE "(..)" "0x\\1," bytes "${hex}")
  string(APPEND body "static const unsigned char k_${name}[] = {${bytes}0x00};\n")
  string(APPEND body "std::string_view ${name}() {\n  return {reinterpret_cast<const char*>(k_${name}), ${size}};\n}\n\n")
endforeach()
string(APPEND body "}  // namespace risorse_vista\n")

if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
  if(old STREQUAL body)
    return()
  endif()
endif()
file(WRITE "${OUT}" "${body}")
