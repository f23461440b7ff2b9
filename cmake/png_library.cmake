# libpng for the picture decoder. On Linux: the system's libpng (Debian's libpng-dev). On Windows:
# the static win32_deps::png target (with zlib) that cmake/win32_deps.cmake builds; this is the one
# place that says which, so the Windows build needs nothing more than that target.
function(xiaomian_link_png target)
  if(WIN32)
    include(${CMAKE_SOURCE_DIR}/cmake/win32_deps.cmake)
    target_link_libraries(${target} PUBLIC win32_deps::png)
  else()
    find_package(PNG REQUIRED)
    target_link_libraries(${target} PUBLIC PNG::PNG)
  endif()
endfunction()
