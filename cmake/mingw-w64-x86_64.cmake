# Cross-compiles the Windows program (x86-64) with the mingw-w64 compilers of
# Debian's g++-mingw-w64-x86-64 package:
#   cmake --preset windows && cmake --build --preset windows
# The program is a GUI-subsystem executable linked statically against the C
# and C++ run-time libraries, so it needs no DLL beside it.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_prefix x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_prefix}-gcc)
set(CMAKE_CXX_COMPILER ${mingw_prefix}-g++)
set(CMAKE_RC_COMPILER ${mingw_prefix}-windres)
set(CMAKE_AR ${mingw_prefix}-ar CACHE FILEPATH "archiver")
set(CMAKE_RANLIB ${mingw_prefix}-ranlib CACHE FILEPATH "ranlib")

set(CMAKE_FIND_ROOT_PATH /usr/${mingw_prefix})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every executable links the run-time libraries in; the programs with a
# window are marked WIN32_EXECUTABLE in CMakeLists.txt, which links them
# with -mwindows (GUI subsystem), while scenario-tool stays a console program.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
