# Debian packages made by CPack from the install rules: "tessarin" (both
# modules and the SQL scripts) and "velmora" (the program).
#   cmake --build build/release && (cd build/release && cpack -G DEB)
# Run-time dependencies come from dpkg-shlibdeps.  No package has
# maintainer scripts: nothing edits the server's configuration.  Only for
# Linux builds; the install rules of the targets hold everywhere.  The
# Windows build makes its release archive instead (windows/windows_archive.cmake).
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/windows/windows_archive.cmake)
endif()
if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
  return()
endif()

set(CPACK_PACKAGE_NAME VelmoraTessarin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Velmora and Tessarin developers")
set(CPACK_PACKAGE_CONTACT "Velmora and Tessarin developers <maintainers@velmora-tessarin.invalid>")
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL tessarin velmora)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_TESSARIN_PACKAGE_NAME tessarin)
set(CPACK_DEBIAN_TESSARIN_PACKAGE_SECTION database)
# The engine that loads the modules: the server, or the embedded engine.
set(CPACK_DEBIAN_TESSARIN_PACKAGE_RECOMMENDS "firebird3.0-server | firebird3.0-server-core")
set(CPACK_COMPONENT_TESSARIN_DESCRIPTION
"formatting and text functions for the Firebird database server
Number, angle, coordinate (also ISO 6709), cant-ratio and time formatting,
percentages, regular-expression substring, case-blind comparison and a file
check, callable from SQL. Two modules built from the same code: the UDR
module TessarinUdr (Firebird 3 and later, recommended) and the legacy
external-function module Tessarin.
.
The modules are installed where Debian's Firebird 3 server looks for them,
the declaration scripts (tessarin_udr.sql, tessarin.sql) and the migration
script under /usr/share/tessarin. The package changes no configuration: the
administrator declares the functions in each database, and for the legacy
module allows its folder by hand (UdfAccess = Restrict UDF in
/etc/firebird/3.0/firebird.conf) and restarts the server.")

set(CPACK_DEBIAN_VELMORA_PACKAGE_NAME velmora)
set(CPACK_DEBIAN_VELMORA_PACKAGE_SECTION utils)
# Besides what dpkg-shlibdeps finds: the XML parser from Debian 12's update
# that bounds the recursion of entity expansion (and the rescanning of
# large tokens), the first fixed version.
set(CPACK_DEBIAN_VELMORA_PACKAGE_DEPENDS "libexpat1 (>= 2.5.0-1+deb12u2)")
set(CPACK_COMPONENT_VELMORA_DESCRIPTION
"carries XML parameter values forward between template folders
Given a directory, Velmora pairs every XML template of template/ with its
namesake in _OLD_template_OLD_/, carries each old parameter value into the
new template when the new template allows it, saves the changed templates
safely and writes the run log settings_sync.log into the current folder.")

# Per package: the copyright file, the changelog (gzip -9n, as Debian
# wants it) and, for the program, its manual page.
set(PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR})
find_program(GZIP_PROGRAM gzip REQUIRED)
function(packaging_gzip source target)
  add_custom_command(OUTPUT ${target}
    COMMAND ${GZIP_PROGRAM} -9nc ${source} > ${target}
    DEPENDS ${source} VERBATIM)
endfunction()
set(PACKAGING_BINARY_DIR ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${PACKAGING_BINARY_DIR})
packaging_gzip(${PACKAGING_DIR}/tessarin.changelog ${PACKAGING_BINARY_DIR}/tessarin/changelog.gz)
packaging_gzip(${PACKAGING_DIR}/velmora.changelog ${PACKAGING_BINARY_DIR}/velmora/changelog.gz)
packaging_gzip(${PACKAGING_DIR}/Velmora.1 ${PACKAGING_BINARY_DIR}/Velmora.1.gz)
file(MAKE_DIRECTORY ${PACKAGING_BINARY_DIR}/tessarin ${PACKAGING_BINARY_DIR}/velmora)
add_custom_target(packaging_files ALL DEPENDS
  ${PACKAGING_BINARY_DIR}/tessarin/changelog.gz
  ${PACKAGING_BINARY_DIR}/velmora/changelog.gz
  ${PACKAGING_BINARY_DIR}/Velmora.1.gz)

install(FILES ${PACKAGING_DIR}/copyright ${PACKAGING_BINARY_DIR}/tessarin/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/tessarin COMPONENT tessarin)
install(FILES ${PACKAGING_DIR}/copyright ${PACKAGING_BINARY_DIR}/velmora/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/velmora COMPONENT velmora)
install(FILES ${PACKAGING_BINARY_DIR}/Velmora.1.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT velmora)

include(CPack)

# The packages built, unpacked and checked by the test command (label
# package; not in the sanitizer builds, whose modules the packaged
# programs cannot load).
find_program(DPKG_DEB_PROGRAM dpkg-deb)
if(DPKG_DEB_PROGRAM AND BUILD_TESTING AND NOT WIN32)
  set(PACKAGE_TESTS
    $<TARGET_FILE:tessarin_sql_numeric_test>
    $<TARGET_FILE:tessarin_text_functions_sql_test>
    $<TARGET_FILE:tessarin_udr_sql_test>
    $<TARGET_FILE:tessarin_charset_matrix_test>
    $<TARGET_FILE:tessarin_install_steps_test>)
  add_test(NAME packages
    COMMAND bash ${PACKAGING_DIR}/package_test.sh ${CMAKE_BINARY_DIR} ${PROJECT_SOURCE_DIR}
      ${PACKAGE_TESTS})
  set_tests_properties(packages PROPERTIES LABELS "package;no-asan" TIMEOUT 600)
endif()
