# What the embedding scripts share.

# incorpora_file(VARIABLE NAME PATH): appends to the variable VARIABLE a byte
# array with the bytes of PATH and an accessor NAME() returning them as a
# std::string_view.
function(incorpora_file variabile name path)
  file(READ "${path}" hex HEX)
  string(LENGTH "${hex}" hex_length)
  math(EXPR size "${hex_length} / 2")
  string(REGEX REPLACE "(..)" "0x\\1," bytes "${hex}")
  set(testo "${${variabile}}")
  string(APPEND testo "static const unsigned char k_${name}[] = {${bytes}0x00};\n")
  string(APPEND testo "std::string_view ${name}() {\n  return {reinterpret_cast<const char*>(k_${name}), ${size}};\n}\n\n")
  set(${variabile} "${testo}" PARENT_SCOPE)
endfunction()

# scrivi_se_cambiato(PATH TEXT): writes TEXT to PATH unless it already holds
# it, so that nothing is rebuilt for an unchanged source.
function(scrivi_se_cambiato path text)
  if(EXISTS "${path}")
    file(READ "${path}" old)
    if(old STREQUAL text)
      return()
    endif()
  endif()
  file(WRITE "${path}" "${text}")
endfunction()
