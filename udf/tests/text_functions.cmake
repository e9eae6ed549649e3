# Tests of the text families: format_time, regex_substring and
# regex_substring_utf8, strings_are_equal and file_validate.  Included from
# udf/CMakeLists.txt.

find_package(Threads REQUIRED)
set(TEXT_TESTS_DIR ${CMAKE_CURRENT_LIST_DIR})

function(tessarin_text_test name)
  add_executable(${name} ${TEXT_TESTS_DIR}/${name}.cpp ${ARGN})
  target_link_libraries(${name} PRIVATE Tessarin ${FBCLIENT_LIBRARY}
                        GTest::gtest_main Threads::Threads tessarin_test_support)
  if(TESSARIN_TEST_RUNTIME)
    add_dependencies(${name} ${TESSARIN_TEST_RUNTIME})
  endif()
  target_include_directories(${name} PRIVATE ${TEXT_TESTS_DIR})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST)
endfunction()

tessarin_text_test(test_format_time)
tessarin_text_test(test_regex_substring)
tessarin_text_test(test_regex_substring_utf8)
# its reference: PCRE2 driven as before the whole call's budget
target_link_libraries(test_regex_substring PRIVATE PkgConfig::PCRE2)
if(WIN32)
  target_compile_definitions(test_regex_substring PRIVATE PCRE2_STATIC)
endif()
tessarin_text_test(test_string_compare)
tessarin_text_test(test_file_validate)
tessarin_user_locale_runs(test_string_compare)

# Through SQL in the embedded engine (the fixture of tests/CMakeLists.txt).
tessarin_add_engine_test(test_text_functions_sql
  ${TEXT_TESTS_DIR}/test_text_functions_sql.cpp)
