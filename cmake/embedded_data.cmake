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

# Texts written in UTF-8 and compiled as GBK (the shell's; the layer's own, the message box's button).
# Called in the folder whose target compiles the output, which only that folder's rules can make.
function(xiaomian_gbk_source input output)
  add_custom_command(
    OUTPUT ${output}
    COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/gbk_source.py ${input} ${output}
    DEPENDS ${input} ${CMAKE_SOURCE_DIR}/tools/gbk_source.py
    VERBATIM)
endfunction()
xiaomian_gbk_source(${CMAKE_SOURCE_DIR}/shell/shell_texts.cpp.in ${XIAOMIAN_GENERATED}/shell_texts.cpp)

# Every text the build knows: the description's, the shell's and the layer's own.
set(XIAOMIAN_KNOWN_TEXTS ${CMAKE_SOURCE_DIR}/ui/main_window.json ${CMAKE_SOURCE_DIR}/shell/shell_texts.cpp.in
    ${CMAKE_SOURCE_DIR}/platform/controls/system_texts.cpp.in)

# The Linux build's own faces, cut down to the characters of the program's texts (the description's, the
# shell's and the layer's own). Built from Debian's fonts-noto-cjk with fonttools' subsetter (python3-fonttools); only
# the build needs them.
function(xiaomian_subset_faces output)
  find_file(XIAOMIAN_REGULAR_FACE NotoSansCJK-Regular.ttc PATHS /usr/share/fonts/opentype/noto REQUIRED)
  find_file(XIAOMIAN_BOLD_FACE NotoSansCJK-Bold.ttc PATHS /usr/share/fonts/opentype/noto REQUIRED)
  # Debian's interpreter, which has fonttools, even where another python3 comes first on PATH.
  find_program(XIAOMIAN_FONTTOOLS_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
  if(NOT XIAOMIAN_FONTTOOLS_PYTHON)
    set(XIAOMIAN_FONTTOOLS_PYTHON ${Python3_EXECUTABLE})
  endif()
  execute_process(COMMAND ${XIAOMIAN_FONTTOOLS_PYTHON} -c "import fontTools.subset" RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${XIAOMIAN_FONTTOOLS_PYTHON} has no fontTools: install python3-fonttools")
  endif()
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${XIAOMIAN_FONTTOOLS_PYTHON} ${CMAKE_SOURCE_DIR}/tools/subset_faces.py --out ${output} --texts ${XIAOMIAN_KNOWN_TEXTS}
            --face "Noto Sans CJK SC" ${XIAOMIAN_REGULAR_FACE} --face "Noto Sans CJK SC" ${XIAOMIAN_BOLD_FACE}
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/subset_faces.py ${XIAOMIAN_KNOWN_TEXTS}
    COMMENT "Cutting the faces down to the program's texts"
    VERBATIM)
endfunction()

# The characters of those texts with their GBK codes, for conversions without the system's converter.
function(xiaomian_known_characters output)
  add_custom_command(
    OUTPUT ${output}
    COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/known_characters.py --out ${output}
            --texts ${XIAOMIAN_KNOWN_TEXTS}
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/known_characters.py ${XIAOMIAN_KNOWN_TEXTS}
    VERBATIM)
endfunction()
