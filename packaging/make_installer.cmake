# cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DVERSION=... -DEPOCH=... -DMAKENSIS=... -DOUTFILE=... -P make_installer.cmake
# The Windows installer: what the zip holds, staged by the build's own install rules (stripped), every file
# dated SOURCE_DATE_EPOCH, since the installer keeps the files' dates; so two builds give the same bytes.
set(stage ${BUILD_DIR}/installer-stage)
file(REMOVE_RECURSE ${stage})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${stage} OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
file(GLOB staged ${stage}/*)
execute_process(COMMAND touch -h -d @${EPOCH} ${staged} COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${MAKENSIS} -V2 -DVERSION=${VERSION} -DSTAGE=${stage} -DICON=${SOURCE_DIR}/ui/assets/program.ico
                        -DOUTFILE=${OUTFILE} ${SOURCE_DIR}/packaging/installer.nsi
                COMMAND_ERROR_IS_FATAL ANY)
