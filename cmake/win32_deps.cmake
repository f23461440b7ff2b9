# Static zlib and libpng for the Windows build, made from Debian's source
# packages by tools/win32/build_deps.sh at configure time.
#
#   if(WIN32)
#     include(cmake/win32_deps.cmake)
#     target_link_libraries(app PRIVATE win32_deps::png)   # brings zlib along
#   endif()
#
# The prefix lives in the build tree (${CMAKE_BINARY_DIR}/deps) and is built
# once: later configure runs find it complete and skip the script entirely.
# Set XM_WIN32_DEPS_PREFIX to use an already built prefix instead.

include_guard(GLOBAL)

if(NOT WIN32)
  message(FATAL_ERROR "win32_deps.cmake is only for the Windows (MinGW) build")
endif()

set(XM_WIN32_DEPS_PREFIX "${CMAKE_BINARY_DIR}/deps" CACHE PATH
    "Prefix holding the static zlib and libpng for the Windows build")
set(_xm_deps_script "${CMAKE_CURRENT_LIST_DIR}/../tools/win32/build_deps.sh")
get_filename_component(_xm_deps_script "${_xm_deps_script}" ABSOLUTE)

set(_xm_deps_files
    include/zlib.h include/zconf.h include/png.h include/pngconf.h include/pnglibconf.h
    lib/libz.a lib/libpng16.a)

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
  find_program(XM_BASH bash REQUIRED)
  # The script gets the very compilers this build uses, so the libraries
  # match the executable's code generation and thread model.
  set(_xm_deps_env)
  if(CMAKE_C_COMPILER)
    list(APPEND _xm_deps_env "XM_CC=${CMAKE_C_COMPILER}")
  endif()
  if(CMAKE_AR)
    list(APPEND _xm_deps_env "XM_AR=${CMAKE_AR}")
  endif()
  if(CMAKE_RANLIB)
    list(APPEND _xm_deps_env "XM_RANLIB=${CMAKE_RANLIB}")
  endif()
  message(STATUS "win32_deps: building static zlib and libpng into ${XM_WIN32_DEPS_PREFIX}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env ${_xm_deps_env}
            "${XM_BASH}" "${_xm_deps_script}" "${XM_WIN32_DEPS_PREFIX}"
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
    IMPORTED_LOCATION "${XM_WIN32_DEPS_PREFIX}/lib/libz.a"
    INTERFACE_INCLUDE_DIRECTORIES "${XM_WIN32_DEPS_PREFIX}/include")
endif()

if(NOT TARGET win32_deps::png)
  add_library(win32_deps::png STATIC IMPORTED GLOBAL)
  set_target_properties(win32_deps::png PROPERTIES
    IMPORTED_LOCATION "${XM_WIN32_DEPS_PREFIX}/lib/libpng16.a"
    INTERFACE_INCLUDE_DIRECTORIES "${XM_WIN32_DEPS_PREFIX}/include"
    INTERFACE_LINK_LIBRARIES win32_deps::zlib)
endif()
