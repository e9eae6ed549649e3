# Makes the Windows release archive (see windows_archive.cmake), run as
#   cmake -DNAME=... -DWORK=... -DOUT=... -DOBJCOPY=... -DSTRIP=...
#         -DBINARIES=a;b -DFILES=c;d -P make_windows_archive.cmake
# Each binary's debug information goes to NAME-debug/BINARY.debug; the
# archived copy is stripped and links to that file by name.
set(stage ${WORK}/${NAME})
set(debug_stage ${WORK}/${NAME}-debug)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${stage} ${debug_stage})

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result ERROR_VARIABLE error)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${ARGN}: ${error}")
  endif()
endfunction()

foreach(binary ${BINARIES})
  get_filename_component(name ${binary} NAME)
  run(${OBJCOPY} --only-keep-debug ${binary} ${debug_stage}/${name}.debug)
  run(${STRIP} --strip-all -o ${stage}/${name} ${binary})
  # The link is looked up beside the binary or in a folder a debugger is
  # given; it names the file and holds its checksum.
  run(${OBJCOPY} --add-gnu-debuglink=${debug_stage}/${name}.debug ${stage}/${name})
endforeach()
foreach(file ${FILES})
  file(COPY ${file} DESTINATION ${stage})
endforeach()

# Fixed times: the entries do not carry the moment of the build.
foreach(archive IN ITEMS ${NAME} ${NAME}-debug)
  file(REMOVE ${OUT}/${archive}.zip)
  run(${CMAKE_COMMAND} -E chdir ${WORK} ${CMAKE_COMMAND} -E tar cf ${OUT}/${archive}.zip
    --format=zip "--mtime=2000-01-01 00:00:00 UTC" ${archive})
endforeach()
