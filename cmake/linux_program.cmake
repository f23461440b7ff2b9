# The Linux executables: the program on a real display, and its snapshot tool on the headless screen.
add_executable(xiaomian shell/entry.cpp)
target_link_libraries(xiaomian PRIVATE xiaomian_program xiaomian_description xiaomian_sdl)
target_compile_options(xiaomian PRIVATE ${XIAOMIAN_WARNINGS})
