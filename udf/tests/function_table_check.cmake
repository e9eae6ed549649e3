# Runs the function table's checks on TABLE and EXAMPLES (cmake -P), as the
# build does before it writes anything: fails with the checker's message.
#   cmake -DTABLE=... -DEXAMPLES=... -P function_table_check.cmake
cmake_minimum_required(VERSION 3.16)
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/function_table.cmake)
tessarin_read_rows(${TABLE} rows)
tessarin_check_rows("${rows}")
tessarin_read_examples("${rows}" ${EXAMPLES} examples)
