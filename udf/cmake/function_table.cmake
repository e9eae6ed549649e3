# Reads udf/function_table.txt, the table of the functions (its opening
# comment gives the form of a row), and writes what the build makes from
# it into OUTPUT_DIR:
#   tessarin.map, tessarin.def        the legacy module's export lists
#   exported_names.txt                its exported names, one a line
#   declared_functions.txt            "<SQL name> function|alias" of every
#                                     function the scripts declare
#   tessarin.sql, tessarin_udr.sql,   the declaration scripts and the
#   tessarin_migrate_to_udr.sql       migration script, from their .in
#                                     templates with the declarations put in
#   tessarin_redeclare_legacy.sql     the legacy declarations again, each
#                                     after dropping the function
#   tessarin_entry_points.h           the C declaration of every legacy
#                                     entry point
#   udr_routine_table.h               the messages of every UDR routine and
#                                     the lists the module registers
#   routine_names.txt                 the names of those routines, one a line
# This is the only reader of the table.
#
# tessarin_write_function_files(TABLE OUTPUT_DIR LEGACY_SQL_IN UDR_SQL_IN
#                               MIGRATION_SQL_IN REDECLARE_LEGACY_SQL_IN)

# The spellings of one type of the table, into variables PREFIX_<form>:
#   legacy         the legacy declaration's SQL type
#   by             how a legacy result is returned: BY VALUE or FREE_IT
#   udr            the UDR declaration's SQL type
#   udr_as_legacy  the same for a routine with the legacy answers
#   c              the C type of a legacy argument (a pointer) or result
#   field          the UDR message field (Firebird's message field macro)
#   field_as_legacy  the same for a routine with the legacy answers
#   length         the declared length of a text, else 0
#   kinds          the kinds of answer a result of this type may be
#                  (firebird/answer_kind.h), none for an argument-only type
# A new type of argument or result is one more branch here, beside its
# C++ forms (legacy/entry_call.h, udr/routine_call.h).
function(tessarin_type type prefix)
  set(length 0)
  set(by "BY VALUE")
  set(kinds)
  if(type MATCHES "^TEXT\\(([A-Z0-9]+),([0-9]+)\\)$")
    set(charset ${CMAKE_MATCH_1})
    set(length ${CMAKE_MATCH_2})
    if(NOT charset MATCHES "^(ASCII|UTF8|WIN1252|NONE)$")
      message(FATAL_ERROR "function table: unknown character set ${charset}")
    endif()
    # The routine takes and gives bytes (character set NONE): a UTF8 text
    # of n characters takes up to 4n bytes.
    set(bytes ${length})
    if(charset STREQUAL "UTF8")
      math(EXPR bytes "4 * ${length}")
    endif()
    set(legacy "CSTRING(${length}) CHARACTER SET ${charset}")
    set(by "FREE_IT")
    set(udr "VARCHAR(${length}) CHARACTER SET ${charset}")
    set(udr_as_legacy "${udr}")
    set(c_argument "const char *")
    set(c_result "char *")
    set(field "FB_INTL_VARCHAR(${bytes}, 0)")
    set(kinds text two_byte_text text_or_message)
  elseif(type STREQUAL "DOUBLE")
    set(legacy "DOUBLE PRECISION")
    set(udr "${legacy}")
    set(c_argument "const double *")
    set(c_result "double")
    set(field FB_DOUBLE)
    set(kinds number)
  elseif(type STREQUAL "SMALLINT")
    set(legacy "SMALLINT")
    set(udr "${legacy}")
    set(c_argument "const short *")
    set(field FB_SMALLINT)
  elseif(type STREQUAL "INTEGER")
    set(legacy "INTEGER")
    set(udr "${legacy}")
    set(c_argument "const ISC_LONG *")
    set(c_result "int")
    set(field FB_INTEGER)
    set(kinds number truth)
  elseif(type STREQUAL "TIMESTAMP")
    set(legacy "TIMESTAMP")
    set(udr "${legacy}")
    set(c_argument "const ISC_TIMESTAMP *")
    set(field FB_TIMESTAMP)
  elseif(type STREQUAL "BOOLEAN")
    # A result only: the legacy interface has no BOOLEAN.
    set(legacy "INTEGER")
    set(udr "BOOLEAN")
    set(udr_as_legacy "INTEGER")
    set(c_result "int")
    set(field FB_BOOLEAN)
    set(field_as_legacy FB_INTEGER)
    set(kinds truth)
  else()
    message(FATAL_ERROR "function table: unknown type ${type}")
  endif()
  if(NOT DEFINED udr_as_legacy)
    set(udr_as_legacy "${udr}")
  endif()
  if(NOT DEFINED field_as_legacy)
    set(field_as_legacy "${field}")
  endif()
  foreach(form legacy by udr udr_as_legacy c_argument c_result field field_as_legacy length kinds)
    set(${prefix}_${form} "${${form}}" PARENT_SCOPE)
  endforeach()
endfunction()

# "TYPE NAME" in C, without a space after a pointer's "*".
function(tessarin_c_declarator type name out)
  if(type MATCHES "\\*$")
    set(${out} "${type}${name}" PARENT_SCOPE)
  else()
    set(${out} "${type} ${name}" PARENT_SCOPE)
  endif()
endfunction()

# The SQL argument list of a UDR declaration from "name:TYPE" fields, in
# the given form (udr or udr_as_legacy): one argument a line where there
# are several.
function(tessarin_udr_arguments arguments form out)
  set(list)
  foreach(argument IN LISTS arguments)
    string(REGEX MATCH "^([a-z_0-9]+):(.*)$" _ "${argument}")
    tessarin_type("${CMAKE_MATCH_2}" t)
    list(APPEND list "${CMAKE_MATCH_1} ${t_${form}}")
  endforeach()
  list(LENGTH list count)
  list(JOIN list ",\n    " text)
  if(count GREATER 1)
    string(PREPEND text "\n    ")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The C++ description of one UDR routine: its names, the declared length
# of a text result, its input and output messages and its body's
# declaration (udr/routines.cpp defines it).
function(tessarin_routine_struct routine sql_name result kind arguments form out)
  set(fields)
  foreach(argument IN LISTS arguments)
    string(REGEX MATCH "^([a-z_0-9]+):(.*)$" _ "${argument}")
    tessarin_type("${CMAKE_MATCH_2}" t)
    string(APPEND fields "(${t_field}, ${CMAKE_MATCH_1})")
  endforeach()
  tessarin_type("${result}" r)
  if(form STREQUAL "udr_as_legacy")
    set(result_field "${r_field_as_legacy}")
  else()
    set(result_field "${r_field}")
  endif()
  tessarin_udr_arguments("${arguments}" ${form} sql_arguments)
  string(REPLACE "\n    " " " sql_arguments "${sql_arguments}")
  string(STRIP "${sql_arguments}" sql_arguments)
  string(CONCAT text
    "/* ${sql_name}(${sql_arguments}) RETURNS ${r_${form}} */\n"
    "struct ${routine} {\n"
    "  static constexpr const char *name = \"${routine}\";\n"
    "  static constexpr const char *failure = \"${routine} failed\";\n"
    "  static constexpr unsigned result_length = ${r_length};\n"
    "  static constexpr AnswerKind kind = AnswerKind::${kind};\n"
    "  FB_UDR_MESSAGE(In, ${fields});\n"
    "  FB_UDR_MESSAGE(Out, (${result_field}, result));\n"
    "  static void execute(Status *status, ::Firebird::IRoutineMetadata *metadata,\n"
    "                      const In::Type &in, Out::Type &out);\n"
    "};\n\n")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(tessarin_write_function_files table output_dir legacy_in udr_in migration_in
         redeclare_in)
  file(STRINGS ${table} lines)
  set(exported)
  set(declared)
  set(legacy_sql)
  set(udr_sql)
  set(redeclare_sql)
  set(def_aliases)
  set(entry_points_h)
  set(entry_kinds_h)
  set(routines_h)
  set(table_routines)
  set(legacy_answer_routines)
  # The migration script: its items in order, each a declared SQL name or
  # "#<n>" for the heading heading_<n>.
  set(migration_items)
  set(headings 0)
  unset(pending_heading)
  foreach(line IN LISTS lines)
    if(line MATCHES "^#" OR line MATCHES "^ *$")
      continue()
    endif()
    if(line MATCHES "^-- (.*)$")
      # Written before the next declaration, so that a heading over rows
      # that the scripts do not declare is left out.
      set(pending_heading "${CMAKE_MATCH_1}")
      continue()
    endif()
    string(REGEX REPLACE " +" ";" fields "${line}")
    list(POP_FRONT fields kind)
    if(kind STREQUAL "undeclared")
      list(PREPEND fields "-")
    endif()
    list(LENGTH fields count)
    if(kind MATCHES "^(function|undeclared)$" AND count GREATER 4)
      list(POP_FRONT fields sql_name entry result answer_kind)
      set(arguments ${fields})
    elseif(kind MATCHES "^(alias|as_legacy)$" AND count EQUAL 2)
      list(GET fields 0 sql_name)
      list(GET fields 1 entry)
    else()
      message(FATAL_ERROR "function table: a row this build cannot read:\n${line}")
    endif()

    if(kind STREQUAL "as_legacy")
      set(routine ${entry})
      if(NOT DEFINED "entry_of_${sql_name}")
        message(FATAL_ERROR "function table: ${routine} answers for ${sql_name}, which no row above declares")
      endif()
      set(entry ${entry_of_${sql_name}})
      tessarin_udr_arguments("${arguments_of_${entry}}" udr_as_legacy args)
      tessarin_type("${result_of_${entry}}" r)
      set(as_legacy_routine_${entry} ${routine})
      set(as_legacy_args_${entry} "${args}")
      set(as_legacy_result_${entry} "${r_udr_as_legacy}")
      tessarin_routine_struct(${routine} ${sql_name} "${result_of_${entry}}"
        ${kind_of_${entry}} "${arguments_of_${entry}}" udr_as_legacy text)
      string(APPEND routines_h "${text}")
      list(APPEND legacy_answer_routines ${routine})
      continue()
    endif()

    if(kind STREQUAL "alias")
      if(NOT DEFINED "legacy_args_${entry}")
        message(FATAL_ERROR "function table: alias ${sql_name} of ${entry}, which comes later or not at all")
      endif()
      list(APPEND exported ${sql_name})
      list(APPEND def_aliases "${sql_name} = ${entry}")
      list(APPEND declared "${sql_name} alias")
      string(APPEND entry_points_h "TESSARIN_EXPORT decltype(${entry}) ${sql_name};\n")
      set(legacy_args "${legacy_args_${entry}}")
      set(legacy_result "${legacy_result_${entry}}")
      set(udr_args "${udr_args_${entry}}")
      set(udr_result "${udr_result_${entry}}")
      set(legacy_entry ${sql_name})
      set(routine ${entry})
      set(entry_of_${sql_name} ${entry})
    else()
      list(APPEND exported ${entry})
      set(legacy_args)
      set(c_args)
      foreach(argument IN LISTS arguments)
        if(NOT argument MATCHES "^([a-z_0-9]+):(.+)$")
          message(FATAL_ERROR "function table: ${entry}: an argument is NAME:TYPE, not ${argument}")
        endif()
        set(name ${CMAKE_MATCH_1})
        tessarin_type("${CMAKE_MATCH_2}" t)
        if(NOT DEFINED t_c_argument OR "${t_c_argument}" STREQUAL "")
          message(FATAL_ERROR "function table: ${entry}: ${CMAKE_MATCH_2} is no argument type")
        endif()
        list(APPEND legacy_args "${t_legacy} NULL")
        tessarin_c_declarator("${t_c_argument}" ${name} c_arg)
        list(APPEND c_args "${c_arg}")
      endforeach()
      # One argument a line where there are several.
      list(JOIN legacy_args ",\n  " legacy_args)
      list(JOIN c_args ", " c_args)
      tessarin_udr_arguments("${arguments}" udr udr_args)
      tessarin_type("${result}" r)
      if("${r_c_result}" STREQUAL "")
        message(FATAL_ERROR "function table: ${entry}: ${result} is no result type")
      endif()
      if(NOT answer_kind IN_LIST r_kinds)
        message(FATAL_ERROR "function table: ${entry}: a ${result} result is of kind ${r_kinds}, not ${answer_kind}")
      endif()
      set(legacy_result "${r_legacy} ${r_by}")
      set(udr_result "${r_udr}")
      tessarin_c_declarator("${r_c_result}" ${entry} c_function)
      string(APPEND entry_points_h "TESSARIN_EXPORT ${c_function}(${c_args});\n")
      string(APPEND entry_kinds_h
        "template <> struct EntryRow<&::${entry}> {\n"
        "  static constexpr AnswerKind kind = AnswerKind::${answer_kind};\n"
        "};\n")
      tessarin_routine_struct(${entry} ${sql_name} "${result}" ${answer_kind} "${arguments}" udr text)
      string(APPEND routines_h "${text}")
      list(APPEND table_routines ${entry})
      set(arguments_of_${entry} "${arguments}")
      set(result_of_${entry} "${result}")
      set(kind_of_${entry} ${answer_kind})
      set(legacy_args_${entry} "${legacy_args}")
      set(legacy_result_${entry} "${legacy_result}")
      set(udr_args_${entry} "${udr_args}")
      set(udr_result_${entry} "${udr_result}")
      set(legacy_entry ${entry})
      set(routine ${entry})
      if(kind STREQUAL "undeclared")
        continue()
      endif()
      list(APPEND declared "${sql_name} function")
      set(entry_of_${sql_name} ${entry})
    endif()
    if(DEFINED pending_heading)
      string(APPEND legacy_sql "-- ${pending_heading}\n")
      string(APPEND udr_sql "-- ${pending_heading}\n")
      string(APPEND redeclare_sql "-- ${pending_heading}\n")
      math(EXPR headings "${headings} + 1")
      set(heading_${headings} "${pending_heading}")
      list(APPEND migration_items "#${headings}")
      unset(pending_heading)
    endif()
    list(APPEND migration_items ${sql_name})
    set(udr_args_of_${sql_name} "${udr_args}")
    set(udr_result_of_${sql_name} "${udr_result}")
    set(routine_of_${sql_name} ${routine})
    string(CONCAT declaration
      "DECLARE EXTERNAL FUNCTION ${sql_name}\n"
      "  ${legacy_args}\n"
      "  RETURNS ${legacy_result}\n"
      "  ENTRY_POINT '${legacy_entry}' MODULE_NAME 'Tessarin';\n\n")
    string(APPEND legacy_sql "${declaration}")
    string(TOUPPER "${sql_name}" stored_name)
    string(APPEND redeclare_sql
      "SET TERM ^;\n"
      "EXECUTE BLOCK AS BEGIN\n"
      "  IF (EXISTS (SELECT 1 FROM RDB$FUNCTIONS WHERE RDB$FUNCTION_NAME = '${stored_name}'\n"
      "      AND RDB$PACKAGE_NAME IS NULL)) THEN\n"
      "    EXECUTE STATEMENT 'DROP FUNCTION ${sql_name}';\n"
      "END^\n"
      "SET TERM ;^\n"
      "${declaration}")
    string(APPEND udr_sql
      "CREATE OR ALTER FUNCTION ${sql_name} (${udr_args})\n"
      "  RETURNS ${udr_result}\n"
      "  EXTERNAL NAME 'TessarinUdr!${routine}' ENGINE UDR;\n\n")
  endforeach()

  # The migration script declares each function with the legacy answers
  # where a routine gives them (an alias on its entry's), else as
  # tessarin_udr.sql does.
  set(migration_sql)
  foreach(item IN LISTS migration_items)
    if(item MATCHES "^#([0-9]+)$")
      string(APPEND migration_sql "-- ${heading_${CMAKE_MATCH_1}}\n")
      continue()
    endif()
    set(entry ${entry_of_${item}})
    if(DEFINED as_legacy_routine_${entry})
      set(args "${as_legacy_args_${entry}}")
      set(result "${as_legacy_result_${entry}}")
      set(routine ${as_legacy_routine_${entry}})
    else()
      set(args "${udr_args_of_${item}}")
      set(result "${udr_result_of_${item}}")
      set(routine ${routine_of_${item}})
    endif()
    string(APPEND migration_sql
      "CREATE OR ALTER FUNCTION ${item} (${args})\n"
      "  RETURNS ${result}\n"
      "  EXTERNAL NAME 'TessarinUdr!${routine}' ENGINE UDR;\n\n")
  endforeach()

  list(SORT exported)
  set(map "{\n  global:\n")
  set(def "LIBRARY Tessarin\nEXPORTS\n")
  set(names "")
  foreach(name IN LISTS exported)
    string(APPEND map "    ${name};\n")
    string(APPEND names "${name}\n")
    set(line "${name}")
    foreach(alias IN LISTS def_aliases)
      if(alias MATCHES "^${name} = ")
        set(line "${alias}")
      endif()
    endforeach()
    string(APPEND def "    ${line}\n")
  endforeach()
  string(APPEND map "  local:\n    *;\n};\n")
  list(JOIN declared "\n" declared_text)

  file(CONFIGURE OUTPUT ${output_dir}/tessarin.map CONTENT "${map}")
  file(CONFIGURE OUTPUT ${output_dir}/tessarin.def CONTENT "${def}")
  file(CONFIGURE OUTPUT ${output_dir}/exported_names.txt CONTENT "${names}")
  file(CONFIGURE OUTPUT ${output_dir}/declared_functions.txt CONTENT "${declared_text}\n")
  string(REGEX REPLACE "\n+$" "\n" legacy_sql "${legacy_sql}")
  string(REGEX REPLACE "\n+$" "\n" udr_sql "${udr_sql}")
  string(REGEX REPLACE "\n+$" "\n" migration_sql "${migration_sql}")
  string(REGEX REPLACE "\n+$" "\n" redeclare_sql "${redeclare_sql}")
  set(TESSARIN_DECLARATIONS "${legacy_sql}")
  configure_file(${legacy_in} ${output_dir}/tessarin.sql @ONLY)
  set(TESSARIN_DECLARATIONS "${udr_sql}")
  configure_file(${udr_in} ${output_dir}/tessarin_udr.sql @ONLY)
  set(TESSARIN_UDR_DECLARATIONS "${migration_sql}")
  configure_file(${migration_in} ${output_dir}/tessarin_migrate_to_udr.sql @ONLY)
  set(TESSARIN_REDECLARATIONS "${redeclare_sql}")
  configure_file(${redeclare_in} ${output_dir}/tessarin_redeclare_legacy.sql @ONLY)

  set(source "written by the build from\n** udf/function_table.txt (udf/cmake/function_table.cmake)")
  file(CONFIGURE OUTPUT ${output_dir}/tessarin_entry_points.h CONTENT
"/*
** The entry points of the legacy module, ${source}:
** one declaration per function, with the C type of each of its SQL types
** (legacy/tessarin.h states their contract, legacy/entry_points.cpp
** defines them), and EntryRow<entry>::kind, the kind of answer its row
** gives (legacy/entry_call.h answers by it).
*/
#ifndef TESSARIN_ENTRY_POINTS_H
#define TESSARIN_ENTRY_POINTS_H

#include \"answer_kind.h\"
#include \"udf_export.h\"

#include <ibase.h>

extern \"C\" {

${entry_points_h}
}  // extern \"C\"

namespace tessarin_legacy {

using tessarin_firebird::AnswerKind;

template <auto entry>
struct EntryRow;

${entry_kinds_h}
}  // namespace tessarin_legacy

#endif
")
  list(JOIN table_routines "\n" routine_names)
  list(JOIN legacy_answer_routines "\n" legacy_answer_names)
  file(CONFIGURE OUTPUT ${output_dir}/routine_names.txt CONTENT
    "${routine_names}\n${legacy_answer_names}\n")
  list(JOIN table_routines ",\n    " table_list)
  list(JOIN legacy_answer_routines ",\n    " legacy_answer_list)
  file(CONFIGURE OUTPUT ${output_dir}/udr_routine_table.h CONTENT
"/*
** The routines of the UDR module, ${source}:
** one description per routine, with its input and output messages (a text
** arrives and leaves as bytes of character set NONE, 4 bytes a character
** for UTF8; the engine converts from and to the declared character set),
** the declared length of a text result, and its body, which
** udr/routines.cpp defines.  table_routines are the routines of the
** functions, legacy_answer_routines those that answer the legacy way.
*/
#ifndef TESSARIN_UDR_ROUTINE_TABLE_H
#define TESSARIN_UDR_ROUTINE_TABLE_H

#include \"answer_kind.h\"
#include \"udr_engine.h\"

#include <tuple>

namespace tessarin_udr::routines {

using Status = ::Firebird::ThrowStatusWrapper;
using tessarin_firebird::AnswerKind;

${routines_h}using table_routines = std::tuple<
    ${table_list}>;

using legacy_answer_routines = std::tuple<
    ${legacy_answer_list}>;

}  // namespace tessarin_udr::routines

#endif
")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${table} ${legacy_in} ${udr_in} ${migration_in} ${redeclare_in})
endfunction()
