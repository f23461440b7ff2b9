# The Linux executables: the program on a real display, and its snapshot tool on the headless screen.
add_executable(xiaomian shell/entry.cpp)
target_link_libraries(xiaomian PRIVATE xiaomian_program xiaomian_description xiaomian_sdl)
target_compile_options(xiaomian PRIVATE ${XIAOMIAN_WARNINGS})
# The C++ runtime linked in: only the parts the program uses are loaded, not the whole shared library
# (about a megabyte resident, relocated at every start).
target_link_options(xiaomian PRIVATE -static-libstdc++ -static-libgcc)

add_executable(xiaomian-snapshot tools/snapshot/snapshot.cpp)
target_link_libraries(xiaomian-snapshot PRIVATE xiaomian_program xiaomian_description xiaomian_headless)
target_compile_options(xiaomian-snapshot PRIVATE ${XIAOMIAN_WARNINGS})

# cmake --install: the program, its menu entry and its icon.
include(GNUInstallDirs)
install(TARGETS xiaomian RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/ui/xiaomian.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/ui/assets/program.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps RENAME xiaomian.png)
