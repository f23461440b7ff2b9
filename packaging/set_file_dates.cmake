# CPack runs this between staging the install and packing it: every staged file and folder gets the
# date of the commit, so the archive's dates do not depend on when or where the build ran.
file(GLOB_RECURSE _staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
list(SORT _staged)
if(_staged)
  execute_process(COMMAND touch -h -d "@${CPACK_XIAOMIAN_SOURCE_DATE_EPOCH}" ${_staged}
                  "${CPACK_TEMPORARY_INSTALL_DIRECTORY}" COMMAND_ERROR_IS_FATAL ANY)
endif()
