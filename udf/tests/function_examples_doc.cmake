# Holds docs/tessarin-functions.md to the table of the functions that the
# build writes from udf/function_examples.txt (function_examples.md in the
# build tree): the lines between the two marker comments must be that
# table.  With -DREWRITE=ON it puts the table between the markers instead.
#
#   cmake -DDOC=<docs/tessarin-functions.md> -DTABLE=<build>/udf/function_examples.md
#         [-DREWRITE=ON] -P udf/tests/function_examples_doc.cmake
set(begin_marker "<!-- function examples: written from udf/function_examples.txt -->\n")
set(end_marker "<!-- end of function examples -->\n")
file(READ ${DOC} doc)
file(READ ${TABLE} table)
string(FIND "${doc}" "${begin_marker}" begin)
string(FIND "${doc}" "${end_marker}" end)
if(begin EQUAL -1 OR end EQUAL -1 OR end LESS begin)
  message(FATAL_ERROR "${DOC} has not the marker lines:\n${begin_marker}${end_marker}")
endif()
string(LENGTH "${begin_marker}" begin_length)
math(EXPR start "${begin} + ${begin_length}")
math(EXPR length "${end} - ${start}")
string(SUBSTRING "${doc}" ${start} ${length} held)
if(held STREQUAL table)
  return()
endif()
if(REWRITE)
  string(SUBSTRING "${doc}" 0 ${start} head)
  string(SUBSTRING "${doc}" ${end} -1 tail)
  file(WRITE ${DOC} "${head}${table}${tail}")
  return()
endif()
message(FATAL_ERROR "${DOC} does not hold the table that the build writes from "
  "udf/function_examples.txt (${TABLE}).  Rewrite it with\n"
  "  cmake -DDOC=${DOC} -DTABLE=${TABLE} -DREWRITE=ON -P ${CMAKE_CURRENT_LIST_FILE}")
