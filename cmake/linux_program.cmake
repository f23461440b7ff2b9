# The Linux executables: the program on a real display, and its snapshot tool on the headless screen.
add_executable(xiaomian shell/entry.cpp)
target_link_libraries(xiaomian PRIVATE xiaomian_program xiaomian_description xiaomian_sdl)
target_link_libraries(xiaomian PRIVATE xiaomian_warnings)

add_executable(xiaomian-snapshot tools/snapshot/snapshot.cpp)
target_link_libraries(xiaomian-snapshot PRIVATE xiaomian_program xiaomian_description xiaomian_headless)
target_link_libraries(xiaomian-snapshot PRIVATE xiaomian_warnings)

