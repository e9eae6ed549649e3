# The release archive of the Windows build:
#   build/windows/velmora-tessarin-VERSION-win64.zip
#       velmora-tessarin-VERSION-win64/ with Velmora.exe, Tessarin.dll and
#       TessarinUdr.dll (stripped, each naming its debug file by a
#       .gnu_debuglink section), the declaration, migration, legacy
#       redeclaration and uninstall scripts and README-Windows.txt (CRLF
#       line ends)
#   build/windows/velmora-tessarin-VERSION-win64-debug.zip
#       the debug information of the 3 binaries (NAME.debug), kept
#       for reading crash reports
#   cmake --build build/windows --target windows_archive
# The version is the project's, the one of the Debian packages.
set(WINDOWS_ARCHIVE_NAME velmora-tessarin-${PROJECT_VERSION}-win64)
set(WINDOWS_ARCHIVE ${CMAKE_BINARY_DIR}/${WINDOWS_ARCHIVE_NAME}.zip)
set(WINDOWS_DEBUG_ARCHIVE ${CMAKE_BINARY_DIR}/${WINDOWS_ARCHIVE_NAME}-debug.zip)
set(WINDOWS_README ${CMAKE_BINARY_DIR}/packaging/README-Windows.txt)
configure_file(${CMAKE_CURRENT_LIST_DIR}/README-Windows.txt.in ${WINDOWS_README}
  @ONLY NEWLINE_STYLE CRLF)

find_program(WINDOWS_OBJCOPY NAMES ${CMAKE_OBJCOPY} x86_64-w64-mingw32-objcopy REQUIRED)
find_program(WINDOWS_STRIP NAMES ${CMAKE_STRIP} x86_64-w64-mingw32-strip REQUIRED)

# The scripts the build makes in udf/ (udf/CMakeLists.txt).
set(windows_archive_scripts)
foreach(script TESSARIN_LEGACY_SQL TESSARIN_UDR_SQL TESSARIN_MIGRATION_SQL
    TESSARIN_REDECLARE_LEGACY_SQL TESSARIN_UNINSTALL_SQL)
  get_directory_property(path DIRECTORY ${PROJECT_SOURCE_DIR}/udf DEFINITION ${script})
  if(NOT path)
    message(FATAL_ERROR "udf/CMakeLists.txt names no ${script}")
  endif()
  list(APPEND windows_archive_scripts ${path})
endforeach()
add_custom_command(OUTPUT ${WINDOWS_ARCHIVE} ${WINDOWS_DEBUG_ARCHIVE}
  COMMAND ${CMAKE_COMMAND}
    -DNAME=${WINDOWS_ARCHIVE_NAME}
    -DWORK=${CMAKE_BINARY_DIR}/windows-archive
    -DOUT=${CMAKE_BINARY_DIR}
    -DOBJCOPY=${WINDOWS_OBJCOPY}
    -DSTRIP=${WINDOWS_STRIP}
    "-DBINARIES=$<TARGET_FILE:Velmora>;$<TARGET_FILE:Tessarin>;$<TARGET_FILE:TessarinUdr>"
    "-DFILES=${windows_archive_scripts};${WINDOWS_README}"
    -P ${CMAKE_CURRENT_LIST_DIR}/make_windows_archive.cmake
  DEPENDS Velmora Tessarin TessarinUdr ${windows_archive_scripts} ${WINDOWS_README}
    ${CMAKE_CURRENT_LIST_DIR}/make_windows_archive.cmake
  VERBATIM)
add_custom_target(windows_archive ALL DEPENDS ${WINDOWS_ARCHIVE} ${WINDOWS_DEBUG_ARCHIVE})

# The archive unpacked and installed as its README-Windows.txt says into a
# copy of each Windows engine kit, then the SQL test of every function of
# both modules against it under Wine (archive_install_test.sh).  One at a
# time, as every Windows engine test (udf/cmake/test_engines.cmake).
if(BUILD_TESTING)
  find_program(WINDOWS_OBJDUMP NAMES ${CMAKE_OBJDUMP} x86_64-w64-mingw32-objdump REQUIRED)
  get_directory_property(windows_kits DIRECTORY ${PROJECT_SOURCE_DIR}/udf/tests
    DEFINITION TESSARIN_FIREBIRD_KIT_DIRS)
  string(REPLACE ";" " " windows_kits "${windows_kits}")
  add_test(NAME windows_archive_install
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/archive_install_test.sh
      ${WINDOWS_ARCHIVE} ${WINDOWS_DEBUG_ARCHIVE} ${WINDOWS_OBJDUMP}
      ${PROJECT_SOURCE_DIR}/scripts/windows/wine-run.sh
      "${windows_kits}" $<TARGET_FILE:tessarin_udr_sql_test>)
  set_tests_properties(windows_archive_install PROPERTIES
    LABELS "engine;package" RUN_SERIAL ON TIMEOUT 600)
endif()
