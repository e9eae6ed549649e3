# The Firebird engines the SQL tests run on.
#
# Linux: Debian's Firebird 3.0 (the client library the tests link) and the
# release binaries of Firebird 3.0.14, 4.0.7 and 5.0.4; Windows: the
# release binaries for 64-bit Windows.  The release binaries are prepared
# by scripts/firebird-engines.sh in TESSARIN_FIREBIRD_ENGINES_DIR, one kit
# folder per engine (linux-VERSION, windows-VERSION).  A test process runs
# the engine of the client library its loader finds (LD_LIBRARY_PATH on
# Linux, WINEPATH under Wine, set per registration), and the engine
# fixture finds that engine's folder from the library (private_root.h).
# Under Wine, Firebird 5 runs from a test copy of its kit made by the build
# (wine_test_kits.cmake); tessarin_kit_dir() names the folder of each.
#
# tessarin_engine_registrations(TARGET SOURCES... [LOCALES NAME...]
#   [DEBIAN_PROPERTIES ...]) registers the GoogleTest program TARGET once
# per engine: Debian's (Linux only, discovered from the program, with
# DEBIAN_PROPERTIES), and each kit, with the test names prefixed
# "firebird-VERSION." and label engine (found in SOURCES, so that a
# registration can set several environment variables).  On Windows the
# kit registrations start the program with LC_ALL and
# TESSARIN_MATRIX_LOCALE naming the first of LOCALES (default C): a
# process's user-default locale is fixed when it starts; each further
# locale registers the kit tests once more, prefixed
# "firebird-VERSION.NAME." and labelled user-locale too.  Sanitizer
# builds run Debian's engine only.  A kit that is missing at configure
# time gives a test that fails with the command that prepares it, not a
# silent skip.
set(TESSARIN_FIREBIRD_ENGINES_DIR "${PROJECT_SOURCE_DIR}/build/firebird-engines" CACHE PATH
  "Folder of the Firebird engine kits (scripts/firebird-engines.sh)")
set(TESSARIN_FIREBIRD_KIT_VERSIONS 3.0.14 4.0.7 5.0.4)

if(WIN32)
  set(TESSARIN_KIT_SYSTEM windows)
else()
  set(TESSARIN_KIT_SYSTEM linux)
endif()
string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type_upper)
if(build_type_upper MATCHES "^(ASAN|TSAN)$" OR BUILD_FUZZERS)
  set(TESSARIN_FIREBIRD_KIT_VERSIONS)
endif()

# tessarin_kit_dir(VERSION OUT): the folder the tests run the engine
# VERSION from: its kit, or on Windows the kit's test copy where it needs
# one under Wine (wine_test_kits.cmake).
function(tessarin_kit_dir version out)
  if(WIN32 AND version IN_LIST TESSARIN_WINE_NAMESPACE_KITS)
    set(${out} "${TESSARIN_WINE_TEST_KITS_DIR}/windows-${version}" PARENT_SCOPE)
  else()
    set(${out} "${TESSARIN_FIREBIRD_ENGINES_DIR}/${TESSARIN_KIT_SYSTEM}-${version}" PARENT_SCOPE)
  endif()
endfunction()

# The loader's search path that makes a process take kit's client library.
function(tessarin_kit_loader_path kit out)
  if(WIN32)
    set(${out} "WINEPATH=Z:${kit}" PARENT_SCOPE)
  else()
    set(${out} "LD_LIBRARY_PATH=${kit}/lib" PARENT_SCOPE)
  endif()
endfunction()

foreach(version ${TESSARIN_FIREBIRD_KIT_VERSIONS})
  set(kit "${TESSARIN_FIREBIRD_ENGINES_DIR}/${TESSARIN_KIT_SYSTEM}-${version}")
  if(NOT EXISTS "${kit}/plugins")
    add_test(NAME tessarin_firebird_${version}_kit_missing
      COMMAND ${CMAKE_COMMAND} -E echo
        "no Firebird ${version} engine in ${kit}: run scripts/firebird-engines.sh")
    set_tests_properties(tessarin_firebird_${version}_kit_missing PROPERTIES
      WILL_FAIL ON LABELS engine)
    # WILL_FAIL turns the echo's success into the test's failure.
  endif()
endforeach()
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/wine_test_kits.cmake)
endif()
# The folders the tests run the engines from, in the order of the versions.
set(TESSARIN_FIREBIRD_KIT_DIRS)
foreach(version ${TESSARIN_FIREBIRD_KIT_VERSIONS})
  tessarin_kit_dir(${version} kit)
  list(APPEND TESSARIN_FIREBIRD_KIT_DIRS "${kit}")
endforeach()

function(tessarin_engine_registrations target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LOCALES;SOURCES;DEBIAN_PROPERTIES")
  if(NOT WIN32)
    gtest_discover_tests(${target} PROPERTIES ${arg_DEBIAN_PROPERTIES} DISCOVERY_TIMEOUT 60)
  endif()
  if(NOT arg_LOCALES)
    set(arg_LOCALES C)
  endif()
  list(GET arg_LOCALES 0 first_locale)
  foreach(version ${TESSARIN_FIREBIRD_KIT_VERSIONS})
    tessarin_kit_dir(${version} kit)
    tessarin_kit_loader_path("${kit}" loader_path)
    set(locales ${first_locale})
    if(WIN32)
      set(locales ${arg_LOCALES})
    endif()
    foreach(locale ${locales})
      set(environment ${loader_path})
      set(prefix "firebird-${version}.")
      set(labels engine)
      if(WIN32)
        list(APPEND environment "LC_ALL=${locale}" "TESSARIN_MATRIX_LOCALE=${locale}")
      endif()
      if(NOT locale STREQUAL first_locale)
        string(APPEND prefix "${locale}.")
        list(APPEND labels user-locale)
      endif()
      gtest_add_tests(TARGET ${target} SOURCES ${arg_SOURCES}
        TEST_PREFIX "${prefix}" TEST_LIST tests)
      set_tests_properties(${tests} PROPERTIES LABELS "${labels}" ENVIRONMENT "${environment}")
      if(WIN32)
        # A Windows engine process waits while another runs (engine_host.h:
        # the engines' shared-memory objects are named after the lock files
        # alone), so ctest runs them one at a time rather than let them
        # wait on each other within their timeouts.
        set_tests_properties(${tests} PROPERTIES RUN_SERIAL ON)
      endif()
    endforeach()
  endforeach()
endfunction()

# tessarin_engine_script_test(NAME COMMAND...): a test that runs a program
# (isql-fb, through a script) on every engine: NAME on Debian's (Linux
# only), NAME.firebird-VERSION on each kit, all labelled engine and
# no-asan (an uninstrumented program cannot load instrumented modules).
function(tessarin_engine_script_test name)
  set(names)
  if(NOT WIN32)
    add_test(NAME ${name} COMMAND ${ARGN})
    list(APPEND names ${name})
  endif()
  foreach(version ${TESSARIN_FIREBIRD_KIT_VERSIONS})
    tessarin_kit_dir(${version} kit)
    tessarin_kit_loader_path("${kit}" loader_path)
    add_test(NAME ${name}.firebird-${version} COMMAND ${ARGN})
    set_tests_properties(${name}.firebird-${version} PROPERTIES ENVIRONMENT "${loader_path}")
    list(APPEND names ${name}.firebird-${version})
  endforeach()
  set_tests_properties(${names} PROPERTIES LABELS "engine;no-asan")
endfunction()
