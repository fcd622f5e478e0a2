# Cross-compiling for 64-bit Windows with Debian's mingw-w64. The posix thread model: the win32
# one has no std::thread in GCC 12.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(MINGW_HOST x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${MINGW_HOST}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_HOST}-g++-posix)
set(CMAKE_RC_COMPILER ${MINGW_HOST}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_HOST})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The toolkit's finder looks for wx/version.h in the folders wx-config names, outside the root.
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)

# One .exe that runs alone: the C++ runtime and the thread library linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Programs built here run under wine.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
