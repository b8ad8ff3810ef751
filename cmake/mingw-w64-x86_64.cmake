# Cross build for 64-bit Windows with Debian's MinGW-w64 (posix thread model), e.g.
#   cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DLAMPIRO_WITH_QT=OFF
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(lampiro_mingw_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${lampiro_mingw_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${lampiro_mingw_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${lampiro_mingw_triple}-windres)

# Libraries and headers come from the Windows sysroot only; programs run on the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${lampiro_mingw_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Static runtime: libstdc++, libgcc and winpthread go into each program, so it runs without
# the compiler's DLLs beside it. Every function and datum gets a section of its own, here and
# in the Qt built with this file, so that the linker can drop what no one calls: a static
# program then carries only the parts of its libraries that it reaches.
set(CMAKE_C_FLAGS_INIT "-ffunction-sections -fdata-sections")
set(CMAKE_CXX_FLAGS_INIT "-ffunction-sections -fdata-sections")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--gc-sections")
