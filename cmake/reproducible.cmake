# Two clean builds of one commit, in different folders, give the same bytes: no build folder in the
# objects (it would reach the ELF build ID through the debug information), no link time in the PE,
# and every file date in the packages taken from the commit.

# The build folder is mapped after the source folder so that it wins when it lies inside it.
add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}=. -ffile-prefix-map=${CMAKE_BINARY_DIR}=build)
if(WIN32)
  add_link_options(-Wl,--no-insert-timestamp)
endif()

# SOURCE_DATE_EPOCH from the environment when the caller sets it, else the commit's date, else the date
# of this file (a source tarball without git history).
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(XIAOMIAN_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${CMAKE_SOURCE_DIR} log -1 --format=%ct
                    OUTPUT_VARIABLE XIAOMIAN_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE _xiaomian_git_rc ERROR_QUIET)
  endif()
  if(NOT GIT_FOUND OR NOT _xiaomian_git_rc EQUAL 0 OR XIAOMIAN_SOURCE_DATE_EPOCH STREQUAL "")
    file(TIMESTAMP ${CMAKE_CURRENT_LIST_FILE} XIAOMIAN_SOURCE_DATE_EPOCH "%s" UTC)
  endif()
endif()
