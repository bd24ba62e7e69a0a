# scenario_identita(DIR NOME TRENO OUT_NOME OUT_TRENO SORGENTE): the
# scenario's two identity values, from DIR/identita.txt ("nome_scenario = ..."
# and "numero_treno = ..." lines, "#" starting a comment), each replaced by
# NOME or TRENO when that is not empty; SORGENTE receives their C++
# definitions. The values are read and checked by the program
# tools/identita_build.cpp, by the same rules as scenario-tool and the
# program: an identity they refuse stops the configuration with the rule it
# breaks. IDENTITA_PROGRAMMA names that program when it is built already;
# otherwise it is built first, for this machine, under the build folder.

set(identita_radice "${CMAKE_CURRENT_LIST_DIR}/..")

function(identita_programma out)
  if(IDENTITA_PROGRAMMA)
    set(${out} "${IDENTITA_PROGRAMMA}" PARENT_SCOPE)
    return()
  endif()
  get_property(fatto GLOBAL PROPERTY identita_programma)
  if(fatto)
    set(${out} "${fatto}" PARENT_SCOPE)
    return()
  endif()
  set(cartella "${CMAKE_BINARY_DIR}/identita_build")
  # A build of its own, with the compiler of this machine also when the
  # project is cross-compiled.
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -S "${identita_radice}/cmake/identita_build" -B "${cartella}"
            -G "${CMAKE_GENERATOR}" -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=
            "-DRADICE=${identita_radice}"
    RESULT_VARIABLE stato OUTPUT_VARIABLE uscita ERROR_VARIABLE uscita)
  if(stato EQUAL 0)
    execute_process(COMMAND "${CMAKE_COMMAND}" --build "${cartella}"
                    RESULT_VARIABLE stato OUTPUT_VARIABLE uscita ERROR_VARIABLE uscita)
  endif()
  if(NOT stato EQUAL 0)
    message(FATAL_ERROR "the identity checker (tools/identita_build.cpp) does not build:\n${uscita}")
  endif()
  # A change of the rules configures again, so that the checker is rebuilt.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               "${identita_radice}/tools/identita_build.cpp"
               "${identita_radice}/src/model/nomi_file.cpp" "${identita_radice}/src/model/nomi_file.h"
               "${identita_radice}/src/platform/codepage.cpp"
               "${identita_radice}/src/platform/disk.cpp")
  set(programma "${cartella}/identita_build${CMAKE_HOST_EXECUTABLE_SUFFIX}")
  set_property(GLOBAL PROPERTY identita_programma "${programma}")
  set(${out} "${programma}" PARENT_SCOPE)
endfunction()

function(scenario_identita dir nome treno out_nome out_treno sorgente)
  identita_programma(programma)
  execute_process(
    COMMAND "${programma}" "${dir}" "--scenario=${nome}" "--train=${treno}" "${sorgente}"
    RESULT_VARIABLE stato OUTPUT_VARIABLE valori ERROR_VARIABLE messaggio)
  if(NOT stato EQUAL 0)
    string(STRIP "${messaggio}" messaggio)
    message(FATAL_ERROR "${messaggio}")
  endif()
  if(NOT valori MATCHES "^([^\n]*)\n([^\n]*)\n$")
    message(FATAL_ERROR "the identity checker gave no identity: ${valori}")
  endif()
  set(${out_nome} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  set(${out_treno} "${CMAKE_MATCH_2}" PARENT_SCOPE)
  if(EXISTS "${dir}/identita.txt" AND NOT CMAKE_SCRIPT_MODE_FILE)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${dir}/identita.txt")
  endif()
endfunction()
