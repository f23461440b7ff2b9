# Data compiled into the program: the window description block and, on Linux, the resource table.
set(XIAOMIAN_GENERATED ${CMAKE_BINARY_DIR}/generated)
file(MAKE_DIRECTORY ${XIAOMIAN_GENERATED})
file(GLOB XIAOMIAN_ASSET_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/ui/assets/*.png)

# Packs ui/main_window.json into a C++ source; EXTRA may be --corrupt for failure tests.
function(xiaomian_pack_description output extra)
  add_custom_command(
    OUTPUT ${output}
    COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/pack_description.py
            ${CMAKE_SOURCE_DIR}/ui/main_window.json --cpp ${output} ${extra}
    DEPENDS ${CMAKE_SOURCE_DIR}/ui/main_window.json ${CMAKE_SOURCE_DIR}/tools/pack_description.py ${XIAOMIAN_ASSET_FILES}
    COMMENT "Packing the window description"
    VERBATIM)
endfunction()

# Embeds the icon and cursor files as the Linux build's resource table.
function(xiaomian_embed_resources output)
  add_custom_command(
    OUTPUT ${output}
    COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/embed_resources.py --out ${output}
            ICON DEFAULT_ICON ${CMAKE_SOURCE_DIR}/ui/assets/program.ico
            CURSOR 1032 ${CMAKE_SOURCE_DIR}/ui/assets/hand.cur
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/embed_resources.py ${CMAKE_SOURCE_DIR}/ui/assets/program.ico
            ${CMAKE_SOURCE_DIR}/ui/assets/hand.cur
    COMMENT "Embedding resources"
    VERBATIM)
endfunction()

# The shell's texts: written in UTF-8, compiled as GBK.
add_custom_command(
  OUTPUT ${XIAOMIAN_GENERATED}/shell_texts.cpp
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/gbk_source.py ${CMAKE_SOURCE_DIR}/shell/shell_texts.cpp.in
          ${XIAOMIAN_GENERATED}/shell_texts.cpp
  DEPENDS ${CMAKE_SOURCE_DIR}/shell/shell_texts.cpp.in ${CMAKE_SOURCE_DIR}/tools/gbk_source.py
  VERBATIM)
