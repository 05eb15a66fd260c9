# Cross-build for 64-bit Windows with MinGW-w64 (Debian: g++-mingw-w64-x86-64-posix).
# The -posix compilers are named on purpose: the win32-threads variant lacks
# std::mutex, which GoogleTest needs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# ctest runs the Windows test programs under Wine, through tools/wine.sh
# (every start with the same address-space layout).
find_program(QNS_WINE_PROGRAM wine)
if(QNS_WINE_PROGRAM)
  get_filename_component(QNS_WINE ${CMAKE_CURRENT_LIST_DIR}/../tools/wine.sh ABSOLUTE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${QNS_WINE})
endif()
