# Static zlib and libpng for the Windows build: zlib is Debian's libz-mingw-w64-dev, in the MinGW sysroot;
# libpng is built once by tools/win32/build_deps.sh, at configure time, from the Debian source package
# that tools/win32/install_packages.sh fetched. Configuring reads only: no root, no network, no system file.
#
#   if(WIN32)
#     include(cmake/win32_deps.cmake)
#     target_link_libraries(app PRIVATE win32_deps::png)   # brings zlib along
#   endif()
#
# The prefix lives in the build tree (${CMAKE_BINARY_DIR}/deps); later configure runs find it complete and
# skip the script. Set XM_WIN32_DEPS_PREFIX to use an already built prefix instead.

include_guard(GLOBAL)

if(NOT WIN32)
  message(FATAL_ERROR "win32_deps.cmake is only for the Windows (MinGW) build")
endif()

set(XM_WIN32_DEPS_PREFIX "${CMAKE_BINARY_DIR}/deps" CACHE PATH "Prefix holding the static libpng for the Windows build")
file(GLOB _xm_libpng_sources LIST_DIRECTORIES true /usr/local/src/xiaomian/libpng1.6-*)
list(SORT _xm_libpng_sources)
list(POP_BACK _xm_libpng_sources _xm_libpng_default)
set(XM_LIBPNG_SOURCE "${_xm_libpng_default}" CACHE PATH
    "libpng's unpacked Debian source (tools/win32/install_packages.sh puts it in /usr/local/src/xiaomian)")
set(_xm_deps_script "${CMAKE_CURRENT_LIST_DIR}/../tools/win32/build_deps.sh")
get_filename_component(_xm_deps_script "${_xm_deps_script}" ABSOLUTE)

# The static archive, not the import library of zlib1.dll beside it.
find_library(XM_MINGW_ZLIB NAMES libz.a NO_CACHE)
find_path(XM_MINGW_ZLIB_INCLUDE zlib.h NO_CACHE)
if(NOT XM_MINGW_ZLIB OR NOT XM_MINGW_ZLIB_INCLUDE)
  message(FATAL_ERROR "win32_deps: no static MinGW zlib: install libz-mingw-w64-dev (tools/win32/install_packages.sh)")
endif()

set(_xm_deps_files include/png.h include/pngconf.h include/pnglibconf.h lib/libpng16.a)
function(_xm_deps_complete out)
  set(ok TRUE)
  foreach(f IN LISTS _xm_deps_files)
    if(NOT EXISTS "${XM_WIN32_DEPS_PREFIX}/${f}")
      set(ok FALSE)
    endif()
  endforeach()
  set(${out} ${ok} PARENT_SCOPE)
endfunction()

_xm_deps_complete(_xm_deps_ok)
if(NOT _xm_deps_ok)
  if(NOT EXISTS "${XM_LIBPNG_SOURCE}/png.h")
    message(FATAL_ERROR "win32_deps: no libpng source (XM_LIBPNG_SOURCE='${XM_LIBPNG_SOURCE}'): "
                        "run tools/win32/install_packages.sh as root once")
  endif()
  find_program(XM_BASH bash REQUIRED)
  # The script gets the very compilers this build uses, so the library matches the executable's code
  # generation and thread model.
  set(_xm_deps_env)
  foreach(pair "XM_CC;CMAKE_C_COMPILER" "XM_AR;CMAKE_AR" "XM_RANLIB;CMAKE_RANLIB")
    list(GET pair 0 name)
    list(GET pair 1 variable)
    if(${variable})
      list(APPEND _xm_deps_env "${name}=${${variable}}")
    endif()
  endforeach()
  message(STATUS "win32_deps: building static libpng into ${XM_WIN32_DEPS_PREFIX}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env ${_xm_deps_env}
            "${XM_BASH}" "${_xm_deps_script}" "${XM_WIN32_DEPS_PREFIX}" "${XM_LIBPNG_SOURCE}"
    RESULT_VARIABLE _xm_deps_rc)
  if(NOT _xm_deps_rc EQUAL 0)
    message(FATAL_ERROR "win32_deps: ${_xm_deps_script} failed (${_xm_deps_rc}); see its output above")
  endif()
  _xm_deps_complete(_xm_deps_ok)
  if(NOT _xm_deps_ok)
    message(FATAL_ERROR "win32_deps: ${XM_WIN32_DEPS_PREFIX} is incomplete after build_deps.sh")
  endif()
endif()

if(NOT TARGET win32_deps::zlib)
  add_library(win32_deps::zlib STATIC IMPORTED GLOBAL)
  set_target_properties(win32_deps::zlib PROPERTIES
    IMPORTED_LOCATION "${XM_MINGW_ZLIB}"
    INTERFACE_INCLUDE_DIRECTORIES "${XM_MINGW_ZLIB_INCLUDE}")
endif()

if(NOT TARGET win32_deps::png)
  add_library(win32_deps::png STATIC IMPORTED GLOBAL)
  set_target_properties(win32_deps::png PROPERTIES
    IMPORTED_LOCATION "${XM_WIN32_DEPS_PREFIX}/lib/libpng16.a"
    INTERFACE_INCLUDE_DIRECTORIES "${XM_WIN32_DEPS_PREFIX}/include"
    INTERFACE_LINK_LIBRARIES win32_deps::zlib)
endif()
