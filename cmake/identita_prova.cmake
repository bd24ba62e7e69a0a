# The identity as the configuration takes it, for the tests: runs
# scenario_identita on DIR with NOME and TRENO, as CMakeLists.txt does, and
# writes into VALORI the two values CMake then holds, one a line.
# Run as: cmake -DIDENTITA_PROGRAMMA=... -DDIR=... -DNOME=... -DTRENO=...
#               -DSORGENTE=... -DVALORI=... -P identita_prova.cmake
include(${CMAKE_CURRENT_LIST_DIR}/identita.cmake)
scenario_identita("${DIR}" "${NOME}" "${TRENO}" nome treno "${SORGENTE}")
file(WRITE "${VALORI}" "${nome}\n${treno}\n")
