# Reliability tests of the Tessarin module: fault injection, concurrency, a
# FIFO given to file_validate, the real server under load, and (with
# BUILD_FUZZERS) the libFuzzer harnesses.  Included from udf/CMakeLists.txt.

set(RELIABILITY_TESTS_DIR ${CMAKE_CURRENT_LIST_DIR})

# Fault injection replaces functions by symbol interposition, the FIFO and
# the server are POSIX matters: none of these is built for Windows.
if(WIN32)
  return()
endif()

if(BUILD_FUZZERS)
  include(${RELIABILITY_TESTS_DIR}/../fuzz/fuzz.cmake)
endif()

# Fault injection: links its own ib_util_malloc and operator new.  Runs with
# LeakSanitizer on in the Asan build (it does not embed the engine).
add_executable(tessarin_fault_injection_test
  ${RELIABILITY_TESTS_DIR}/fault_injection_test.cpp)
target_link_libraries(tessarin_fault_injection_test PRIVATE Tessarin GTest::gtest_main)
set_target_properties(tessarin_fault_injection_test PROPERTIES ENABLE_EXPORTS ON)
# Twice: under a German user-default locale and under the classic one,
# whose code paths allocate differently.
gtest_discover_tests(tessarin_fault_injection_test
  PROPERTIES LABELS fault-injection ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1;LC_ALL=de_DE.UTF-8"
  DISCOVERY_TIMEOUT 30)
gtest_discover_tests(tessarin_fault_injection_test TEST_PREFIX "classic-locale."
  PROPERTIES LABELS fault-injection ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1;LC_ALL=C"
  DISCOVERY_TIMEOUT 30)

# Concurrency: eight threads, every entry point, under ThreadSanitizer in
# the Tsan build (label tsan) and as a plain test in the other builds.
add_executable(tessarin_concurrency_test ${RELIABILITY_TESTS_DIR}/concurrency_test.cpp)
target_link_libraries(tessarin_concurrency_test PRIVATE Tessarin ${IB_UTIL_LIBRARY}
  GTest::gtest_main Threads::Threads)
gtest_discover_tests(tessarin_concurrency_test
  PROPERTIES LABELS tsan ENVIRONMENT "LC_ALL=de_DE.UTF-8;TSAN_OPTIONS=halt_on_error=1"
  DISCOVERY_TIMEOUT 30)
# Under C.UTF-8 too: a locale that glibc keeps in files, whose data the
# module keeps loaded behind a lock shared by all threads.
gtest_discover_tests(tessarin_concurrency_test TEST_PREFIX "c-utf8."
  PROPERTIES LABELS tsan ENVIRONMENT "LC_ALL=C.UTF-8;TSAN_OPTIONS=halt_on_error=1"
  DISCOVERY_TIMEOUT 30)

# file_validate never blocks: a FIFO without a writer answers at once.
add_executable(tessarin_file_validate_fifo_test
  ${RELIABILITY_TESTS_DIR}/file_validate_fifo_test.cpp)
target_link_libraries(tessarin_file_validate_fifo_test PRIVATE Tessarin
  ${IB_UTIL_LIBRARY} GTest::gtest_main Threads::Threads)
gtest_discover_tests(tessarin_file_validate_fifo_test DISCOVERY_TIMEOUT 30)

# The real server under load from four client connections (label server).
# It starts the packaged server binary itself with a private root, loopback
# port and generated SYSDBA password, and stops it at the end.
find_program(TESSARIN_FIREBIRD_SERVER firebird PATHS /usr/sbin /opt/firebird/bin)
find_program(TESSARIN_ISQL NAMES isql-fb isql PATHS /usr/bin /opt/firebird/bin)
if(TESSARIN_FIREBIRD_SERVER AND TESSARIN_ISQL)
  # tessarin_private_server_test(TARGET SOURCE LIBRARIES...): a test program
  # that starts the packaged server on a private root of its own.
  function(tessarin_private_server_test target source)
    add_executable(${target} ${RELIABILITY_TESTS_DIR}/${source}
      ${RELIABILITY_TESTS_DIR}/private_server.cpp
      ${RELIABILITY_TESTS_DIR}/private_root.cpp)
    target_include_directories(${target} PRIVATE ${RELIABILITY_TESTS_DIR})
    target_link_libraries(${target} PRIVATE ${ARGN} GTest::gtest_main)
    target_compile_definitions(${target} PRIVATE
      TESSARIN_FIREBIRD_SERVER="${TESSARIN_FIREBIRD_SERVER}"
      TESSARIN_ISQL="${TESSARIN_ISQL}"
      TESSARIN_ENGINE_DIR="${FIREBIRD_ENGINE_DIR}"
      TESSARIN_LIBRARY_DIR="$<TARGET_FILE_DIR:Tessarin>"
      TESSARIN_SQL_SCRIPT="${CMAKE_CURRENT_SOURCE_DIR}/tessarin.sql"
      TESSARIN_UDR_LIBRARY_DIR="$<TARGET_FILE_DIR:TessarinUdr>"
      TESSARIN_UDR_SQL_SCRIPT="${CMAKE_CURRENT_SOURCE_DIR}/tessarin_udr.sql")
    add_dependencies(${target} Tessarin TessarinUdr)
  endfunction()

  tessarin_private_server_test(tessarin_server_load_test server_load_test.cpp
    Tessarin ${IB_UTIL_LIBRARY} ${FBCLIENT_LIBRARY} Threads::Threads)
  add_test(NAME tessarin_server_load COMMAND tessarin_server_load_test)
  set_tests_properties(tessarin_server_load PROPERTIES
    LABELS "server;no-asan" TIMEOUT 300 RUN_SERIAL ON
    ENVIRONMENT "LC_ALL=de_DE.UTF-8")

  # The README's steps after the installation, against a server of its own
  # over TCP (label server; no load, about 5 seconds).
  tessarin_private_server_test(tessarin_install_steps_test install_steps_test.cpp)
  add_test(NAME tessarin_install_steps COMMAND tessarin_install_steps_test)
  set_tests_properties(tessarin_install_steps PROPERTIES
    LABELS "server;no-asan" TIMEOUT 120)
else()
  message(STATUS "Firebird server or isql not found: no server load test")
endif()
