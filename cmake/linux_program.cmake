# The Linux executables: the program on a real display, and its snapshot tool on the headless screen.
add_executable(xiaomian shell/entry.cpp)
target_link_libraries(xiaomian PRIVATE xiaomian_program xiaomian_description)
xiaomian_link_desktop(xiaomian)
target_link_libraries(xiaomian PRIVATE xiaomian_warnings)
# The C++ runtime linked in: only the parts the program uses are loaded, not the whole shared library
# (about a megabyte resident, relocated at every start).
target_link_options(xiaomian PRIVATE -static-libstdc++ -static-libgcc)
if(XIAOMIAN_SANITIZE_THREAD)
  # ThreadSanitizer is shown the environment's reads and writes too.
  target_sources(xiaomian PRIVATE ${CMAKE_SOURCE_DIR}/tests/tsan/environment_access.cpp)
  target_link_libraries(xiaomian PRIVATE dl)
endif()

add_executable(xiaomian-snapshot tools/snapshot/snapshot.cpp)
target_link_libraries(xiaomian-snapshot PRIVATE xiaomian_program xiaomian_description xiaomian_headless)
target_link_libraries(xiaomian-snapshot PRIVATE xiaomian_warnings)

