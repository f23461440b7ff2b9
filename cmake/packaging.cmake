# cmake --install and cpack: on Linux the program, its menu entry, software-centre metadata, icons and
# copyright as a .deb; on Windows the .exe, a readme and the notices of what it links as a .zip. Installed executables are stripped, as `--strip`
# would do; the build tree keeps the symbols.
include(GNUInstallDirs)
# strip writes the time into a PE's header, SOURCE_DATE_EPOCH when set; so does cpack into a .deb's.
install(CODE "if(NOT DEFINED CMAKE_INSTALL_DO_STRIP)
  set(CMAKE_INSTALL_DO_STRIP 1)
endif()
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} ${XIAOMIAN_SOURCE_DATE_EPOCH})
endif()")

# Debian keeps the changelog and manual page compressed; -n leaves gzip's name and date out of them.
set(XIAOMIAN_PACKAGING ${CMAKE_BINARY_DIR}/packaging)
function(xiaomian_gzip source name)
  get_filename_component(plain ${name} NAME_WLE)
  add_custom_command(OUTPUT ${XIAOMIAN_PACKAGING}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${XIAOMIAN_PACKAGING}/${plain}
    COMMAND gzip -9nf ${XIAOMIAN_PACKAGING}/${plain}
    DEPENDS ${source}
    VERBATIM)
endfunction()

# The licence notices, written from packaging/notices/ by packaging/notices.py (deb or windows).
function(xiaomian_notices kind name)
  file(GLOB texts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/packaging/notices/*.txt)
  add_custom_command(OUTPUT ${XIAOMIAN_PACKAGING}/${name}
    COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/packaging/notices.py ${kind} ${XIAOMIAN_PACKAGING}/${name}
    DEPENDS ${CMAKE_SOURCE_DIR}/packaging/notices.py ${texts}
    VERBATIM)
  add_custom_target(xiaomian_notices ALL DEPENDS ${XIAOMIAN_PACKAGING}/${name})
endfunction()

# The Windows installer, made with Debian's nsis beside the zip: build/xiaomian-VERSION-setup.exe.
function(xiaomian_installer)
  find_program(XIAOMIAN_MAKENSIS makensis)
  if(NOT XIAOMIAN_MAKENSIS)
    message(STATUS "makensis not found: no installer is made (tools/win32/install_packages.sh installs nsis)")
    return()
  endif()
  set(installer ${CMAKE_BINARY_DIR}/xiaomian-${PROJECT_VERSION}-setup.exe)
  add_custom_command(OUTPUT ${installer}
    COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
            -DVERSION=${PROJECT_VERSION} -DEPOCH=${XIAOMIAN_SOURCE_DATE_EPOCH} -DMAKENSIS=${XIAOMIAN_MAKENSIS}
            -DOUTFILE=${installer} -P ${CMAKE_SOURCE_DIR}/packaging/make_installer.cmake
    DEPENDS xiaomian ${XIAOMIAN_PACKAGING}/README.txt ${XIAOMIAN_PACKAGING}/THIRD-PARTY-NOTICES.txt
            ${CMAKE_SOURCE_DIR}/packaging/installer.nsi ${CMAKE_SOURCE_DIR}/packaging/make_installer.cmake
            ${CMAKE_SOURCE_DIR}/ui/assets/program.ico
    COMMENT "Making the installer"
    VERBATIM)
  add_custom_target(xiaomian_installer ALL DEPENDS ${installer})
endfunction()

set(CPACK_PACKAGE_NAME xiaomian)
set(CPACK_PACKAGE_VENDOR "xiaomian authors")
set(CPACK_PACKAGE_CONTACT "xiaomian maintainers <maintainers@xiaomian.example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Cooking-video tutorials on Chongqing noodle dishes")
set(CPACK_PACKAGE_DESCRIPTION "A small desktop program that advertises cooking-video tutorials on Chongqing
noodle dishes: one window with a Chinese banner and eight dish photographs,
each opening the tutorials' web page in the browser.")
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/packaging/set_file_dates.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/packaging/normalise_packages.cmake)
set(CPACK_XIAOMIAN_SOURCE_DATE_EPOCH ${XIAOMIAN_SOURCE_DATE_EPOCH})
set(CPACK_XIAOMIAN_SOURCE_DIR ${CMAKE_SOURCE_DIR})
set(CPACK_XIAOMIAN_PYTHON ${Python3_EXECUTABLE})

if(WIN32)
  install(TARGETS xiaomian RUNTIME DESTINATION .)
  # Notepad on older Windows breaks lines only at CRLF.
  configure_file(${CMAKE_SOURCE_DIR}/packaging/windows_readme.txt ${XIAOMIAN_PACKAGING}/README.txt @ONLY NEWLINE_STYLE CRLF)
  install(FILES ${XIAOMIAN_PACKAGING}/README.txt DESTINATION .)
  xiaomian_notices(windows THIRD-PARTY-NOTICES.txt)
  install(FILES ${XIAOMIAN_PACKAGING}/THIRD-PARTY-NOTICES.txt DESTINATION .)
  xiaomian_installer()
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME xiaomian-${PROJECT_VERSION}-win32)
else()
  install(TARGETS xiaomian RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # The SDL display's module, where the executable looks for it: lib/xiaomian/displays/ beside its own
  # folder (sdl_display_module.h). A folder of the package's own, below its own folder in lib/, so that
  # no ldconfig is run for it: the module is no library for other programs to find.
  install(TARGETS xiaomian_sdl_display LIBRARY DESTINATION lib/xiaomian/displays PERMISSIONS OWNER_READ
          OWNER_WRITE GROUP_READ WORLD_READ)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
          RENAME xiaomian)
  # The compiler's name and version in .comment is of no use to anyone running the program; Debian's own
  # packages drop it as they strip.
  foreach(installed ${CMAKE_INSTALL_BINDIR}/xiaomian lib/xiaomian/displays/xiaomian-sdl-display.so)
    install(CODE "execute_process(COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${installed}\" COMMAND_ERROR_IS_FATAL ANY)")
  endforeach()
  install(FILES ${CMAKE_SOURCE_DIR}/ui/com.example.xiaomian.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/com.example.xiaomian.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  foreach(size 16 22 24 32 48 64 128 256)
    install(FILES ${CMAKE_SOURCE_DIR}/ui/assets/program_${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME xiaomian.png)
  endforeach()
  install(FILES ${CMAKE_SOURCE_DIR}/ui/assets/program.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME xiaomian.svg)
  xiaomian_notices(deb copyright)
  install(FILES ${XIAOMIAN_PACKAGING}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
  xiaomian_gzip(${CMAKE_SOURCE_DIR}/packaging/changelog changelog.gz)
  xiaomian_gzip(${CMAKE_SOURCE_DIR}/packaging/xiaomian.1 xiaomian.1.gz)
  add_custom_target(xiaomian_docs ALL DEPENDS ${XIAOMIAN_PACKAGING}/changelog.gz ${XIAOMIAN_PACKAGING}/xiaomian.1.gz)
  install(FILES ${XIAOMIAN_PACKAGING}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
  install(FILES ${XIAOMIAN_PACKAGING}/xiaomian.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION education)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # dpkg-shlibdeps finds the libraries; no font package, since the program carries the faces of its own
  # texts. Recommended: the opener of web pages, and fontconfig, which the program loads only to find an
  # installed face for a character its own faces lack (without it such a character is not drawn).
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, libfontconfig1")
endif()
include(CPack)
