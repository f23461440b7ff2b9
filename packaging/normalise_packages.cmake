# CPack runs this after making the packages: each .zip is rewritten without the build machine's file
# times and owners (a .deb's archives carry none, so it is left as made).
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(package MATCHES "\\.zip$")
    execute_process(COMMAND "${CPACK_XIAOMIAN_PYTHON}" "${CPACK_XIAOMIAN_SOURCE_DIR}/packaging/normalise_zip.py"
                            "${package}" "${CPACK_XIAOMIAN_SOURCE_DATE_EPOCH}" COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
