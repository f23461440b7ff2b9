# The Windows executable: the program's own code against the real system headers and libraries.
# platform/ is not built here; win32.h includes <windows.h> instead.
enable_language(RC)
include(${CMAKE_CURRENT_LIST_DIR}/win32_deps.cmake)

# windres finds the files an .rc names only along its include path, never beside the .rc.
set_property(SOURCE ${CMAKE_SOURCE_DIR}/ui/resources.rc APPEND PROPERTY INCLUDE_DIRECTORIES ${CMAKE_SOURCE_DIR}/ui)
# windres does not report what the .rc reads, so list it for rebuilds.
set_property(SOURCE ${CMAKE_SOURCE_DIR}/ui/resources.rc APPEND PROPERTY OBJECT_DEPENDS
  ${CMAKE_SOURCE_DIR}/ui/assets/program.ico ${CMAKE_SOURCE_DIR}/ui/assets/hand.cur ${CMAKE_SOURCE_DIR}/ui/xiaomian.manifest)

# shell32 is not imported at start: shell/system_dll_search.cpp loads it from the system folder when the
# program first calls it, after the DLL search has been limited to that folder (imported at start, it and
# what it brings would be looked for beside the executable first). GNU ld (2.40) makes no
# load-configuration directory, so DependentLoadFlags cannot limit the imports made at start; the ones left
# (user32, gdi32, ole32, kernel32) are the system's known DLLs, which Windows takes from the system folder.
set(XIAOMIAN_WIN32_SYSTEM_LIBS user32 gdi32 ole32 kernel32)

# One executable per description block: the real one, and a corrupted one for the failure tests.
function(xiaomian_windows_executable name description_library)
  add_executable(${name} WIN32 ${CMAKE_SOURCE_DIR}/shell/entry.cpp ${CMAKE_SOURCE_DIR}/shell/system_dll_search.cpp
                 ${CMAKE_SOURCE_DIR}/ui/resources.rc)
  target_link_libraries(${name} PRIVATE xiaomian_program ${description_library} win32_deps::png ${XIAOMIAN_WIN32_SYSTEM_LIBS})
  target_link_libraries(${name} PRIVATE xiaomian_warnings)
endfunction()

xiaomian_windows_executable(xiaomian xiaomian_description)

xiaomian_pack_description(${XIAOMIAN_GENERATED}/window_description_corrupt.cpp --corrupt)
add_library(xiaomian_description_corrupt STATIC ${XIAOMIAN_GENERATED}/window_description_corrupt.cpp)
xiaomian_windows_executable(xiaomian-corrupt xiaomian_description_corrupt)

# Test helper for the Wine end-to-end tests: a DLL that, wherever it is loaded, leaves a file beside itself.
add_library(planted_dll MODULE ${CMAKE_SOURCE_DIR}/tests/e2e_wine/planted_dll.cpp)
set_target_properties(planted_dll PROPERTIES PREFIX "" OUTPUT_NAME planted)
target_link_libraries(planted_dll PRIVATE xiaomian_warnings)

# Test helper for the Wine end-to-end tests: a console program that reports what only Windows knows.
add_executable(wine_probe ${CMAKE_SOURCE_DIR}/tests/e2e_wine/wine_probe.cpp)
target_link_libraries(wine_probe PRIVATE xiaomian_warnings)
target_link_options(wine_probe PRIVATE -municode)

# The conformance probes as Windows console programs; the Linux build's CTest runs them under Wine.
set(XIAOMIAN_PROBE_SYSTEM user32 gdi32 shell32)
set(XIAOMIAN_PROBE_RESOURCES ${CMAKE_SOURCE_DIR}/tests/conformance/probe_resources.rc)
set_property(SOURCE ${XIAOMIAN_PROBE_RESOURCES} APPEND PROPERTY INCLUDE_DIRECTORIES ${CMAKE_SOURCE_DIR}/ui)
set_property(SOURCE ${XIAOMIAN_PROBE_RESOURCES} APPEND PROPERTY OBJECT_DEPENDS
  ${CMAKE_SOURCE_DIR}/ui/assets/program.ico ${CMAKE_SOURCE_DIR}/ui/assets/hand.cur)
include(${CMAKE_SOURCE_DIR}/tests/conformance/probes.cmake)
