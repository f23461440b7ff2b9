# The conformance probes, one executable per probe_*.cpp, for whichever build includes this file:
# console programs against the real system on Windows, programs against the layer elsewhere.
# The includer sets XIAOMIAN_PROBE_SYSTEM to what a probe links for the system under it, and
# XIAOMIAN_PROBE_RESOURCES to the sources that give a probe the program's icon and cursor where the
# system's own table does not (the layer's builds link the program's resource table already).
file(GLOB XIAOMIAN_PROBE_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/probe_*.cpp)
list(REMOVE_ITEM XIAOMIAN_PROBE_SOURCES ${CMAKE_CURRENT_LIST_DIR}/probe_trace.cpp)

add_library(conformance_trace STATIC ${CMAKE_CURRENT_LIST_DIR}/probe_trace.cpp
            ${CMAKE_CURRENT_LIST_DIR}/logging_window.cpp ${CMAKE_CURRENT_LIST_DIR}/show_command_table.cpp)
target_include_directories(conformance_trace PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(conformance_trace PRIVATE xiaomian_warnings)

# Every probe at once, for a build that makes only some targets.
add_custom_target(conformance_probes)
set(XIAOMIAN_PROBES)
foreach(source IN LISTS XIAOMIAN_PROBE_SOURCES)
  get_filename_component(probe ${source} NAME_WE)
  add_executable(conformance_${probe} ${source} ${XIAOMIAN_PROBE_RESOURCES})
  target_link_libraries(conformance_${probe} PRIVATE conformance_trace ${XIAOMIAN_PROBE_SYSTEM})
  target_link_libraries(conformance_${probe} PRIVATE xiaomian_warnings)
  set_target_properties(conformance_${probe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/conformance
                        OUTPUT_NAME ${probe})
  add_dependencies(conformance_probes conformance_${probe})
  list(APPEND XIAOMIAN_PROBES ${probe})
endforeach()
