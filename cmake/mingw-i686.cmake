# CMake toolchain file: 32-bit Windows (i686-w64-mingw32), static executables.
#
#   cmake -S . -B build-win32 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake
#
# Compiler variant: the "-posix" gcc/g++ (thread model posix). Its libstdc++
# has std::thread, std::mutex, std::condition_variable and std::jthread; the
# "-win32" variant of GCC 12 lacks them (std::mutex does not even compile).
# Its one cost is libwinpthread, which a default link pulls in as
# libwinpthread-1.dll; "-static" below links that, libgcc and libstdc++ into
# the executable, so it needs no DLL beyond the system ones (checked with
# objdump -p: KERNEL32.dll and msvcrt.dll for a std::thread test program).
#
# Set XM_MINGW_VARIANT=win32 to use the other variant instead.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(XM_MINGW_TRIPLE i686-w64-mingw32)
if(NOT DEFINED XM_MINGW_VARIANT)
  set(XM_MINGW_VARIANT posix)
endif()
# try_compile projects re-read this file; hand them the choice.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES XM_MINGW_VARIANT)

# Resolved by find_program so a missing cross toolchain is reported here, by
# name, instead of as a confusing compiler-identification failure later.
find_program(XM_MINGW_CC NAMES ${XM_MINGW_TRIPLE}-gcc-${XM_MINGW_VARIANT} NO_CACHE)
find_program(XM_MINGW_CXX NAMES ${XM_MINGW_TRIPLE}-g++-${XM_MINGW_VARIANT} NO_CACHE)
find_program(XM_MINGW_RC NAMES ${XM_MINGW_TRIPLE}-windres NO_CACHE)
foreach(tool XM_MINGW_CC XM_MINGW_CXX XM_MINGW_RC)
  if(NOT ${tool})
    message(FATAL_ERROR
      "mingw-i686.cmake: ${XM_MINGW_TRIPLE} cross tool for ${tool} not found "
      "(${XM_MINGW_TRIPLE}-gcc-${XM_MINGW_VARIANT}, ${XM_MINGW_TRIPLE}-g++-${XM_MINGW_VARIANT}, "
      "${XM_MINGW_TRIPLE}-windres). On Debian: apt-get install g++-mingw-w64-i686 binutils-mingw-w64-i686")
  endif()
endforeach()

set(CMAKE_C_COMPILER ${XM_MINGW_CC})
set(CMAKE_CXX_COMPILER ${XM_MINGW_CXX})
set(CMAKE_RC_COMPILER ${XM_MINGW_RC})

# Fully static: no libgcc_s_dw2-1.dll, libstdc++-6.dll or libwinpthread-1.dll.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")

# Only the MinGW sysroot is searched for headers, libraries and packages, so
# nothing from the Linux host (/usr/include, /usr/lib) is ever picked up;
# build tools (programs) still come from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${XM_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config would otherwise report the host's .pc files.
set(ENV{PKG_CONFIG_LIBDIR} /usr/${XM_MINGW_TRIPLE}/lib/pkgconfig)
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
