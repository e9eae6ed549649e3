# libFuzzer harnesses of the Tessarin entry points (BUILD_FUZZERS only).
# Each fuzz_<name> runs in the test run for FUZZ_SECONDS from its committed
# corpus corpus/<name>/; what it finds goes into a scratch corpus in the
# build folder, so the source tree stays clean.  Long campaigns:
# scripts/fuzz-campaign.sh.

set(TESSARIN_FUZZ_DIR ${CMAKE_CURRENT_LIST_DIR})

function(tessarin_add_fuzzer name)
  add_executable(${name} ${TESSARIN_FUZZ_DIR}/${name}.cpp)
  target_include_directories(${name} PRIVATE ${TESSARIN_FUZZ_DIR})
  target_link_libraries(${name} PRIVATE Tessarin ${IB_UTIL_LIBRARY} ${ARGN})
  target_link_options(${name} PRIVATE ${FUZZER_LINK_FLAGS})
  set(scratch ${CMAKE_CURRENT_BINARY_DIR}/fuzz-corpus/${name})
  add_test(NAME ${name}
    COMMAND sh -c "mkdir -p '${scratch}' && exec \"$0\" -max_total_time=${FUZZ_SECONDS} -timeout=30 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix='${CMAKE_CURRENT_BINARY_DIR}/fuzz-artifact-${name}-' '${scratch}' '${TESSARIN_FUZZ_DIR}/corpus/${name}'"
      $<TARGET_FILE:${name}>)
  set_tests_properties(${name} PROPERTIES LABELS fuzz
    ENVIRONMENT "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1;LC_ALL=de_DE.UTF-8"
    TIMEOUT 600)
endfunction()

tessarin_add_fuzzer(fuzz_numbers)
tessarin_add_fuzzer(fuzz_number_text)
tessarin_add_fuzzer(fuzz_format_time ${FBCLIENT_LIBRARY})
tessarin_add_fuzzer(fuzz_regex_substring PkgConfig::PCRE2)
tessarin_add_fuzzer(fuzz_strings_are_equal)
tessarin_add_fuzzer(fuzz_file_validate)
