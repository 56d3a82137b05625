# Cross build for 64-bit Windows with MinGW-w64 (POSIX thread model, for
# std::thread and friends). Executables link statically, so no DLL has to lie
# beside them; ctest runs them through Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ROTAB_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ROTAB_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ROTAB_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${ROTAB_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ROTAB_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

find_program(ROTAB_WINE NAMES wine)
if(ROTAB_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ROTAB_WINE})
endif()
