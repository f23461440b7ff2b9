# libpng for the picture decoder, and zlib, whose CRC-32 checks the window description. On Linux: the
# system's libpng and zlib (Debian's libpng-dev, which brings zlib1g-dev). On Windows: the static
# win32_deps::png and win32_deps::zlib targets that cmake/win32_deps.cmake provides; this is the one place
# that says which, so the Windows build needs nothing more than those targets.
function(xiaomian_link_png target)
  if(WIN32)
    include(${CMAKE_SOURCE_DIR}/cmake/win32_deps.cmake)
    target_link_libraries(${target} PUBLIC win32_deps::png win32_deps::zlib)
  else()
    find_package(PNG REQUIRED)
    find_package(ZLIB REQUIRED)
    target_link_libraries(${target} PUBLIC PNG::PNG ZLIB::ZLIB)
  endif()
endfunction()
