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
#   tessarin_uninstall.sql            drops every declared function of either
#                                     module
#   tessarin_entry_points.h           the C declaration of every legacy
#                                     entry point
#   udr_routine_table.h               the messages of every UDR routine and
#                                     the lists the module registers
#   routine_names.txt                 the names of those routines, one a line
#   entry_point_set.h,                for the tests: every entry point as
#   direct_entry_points.cpp           linked, or over its core directly
#   legacy_entry_points.cpp,          the entry points' and routines' bodies
#   udr_routines.cpp                  (but those of own_routine rows)
#   declared_function_arguments.h     for the tests: the SQL argument types
#                                     of every declared function
#   function_examples.h,              the examples of function_examples.txt:
#   example_dependents.sql,           for the tests, a view calling them and
#   function_examples.md              the docs' table of the functions
# This is the only reader of the table.  The C++ and SQL pieces that are
# more than a line are templates in function_table/ (@NAME@ filled in).
#
# The rows are read once into a list (tessarin_read_rows), checked
# (tessarin_check_rows), and each output is written by its own function
# that walks them; tessarin_row gives the fields of one row, and the
# look-ups (tessarin_entry_row, tessarin_declared_function_row,
# tessarin_as_legacy_routine) find the rows a row names.
#
# tessarin_write_function_files(TABLE OUTPUT_DIR LEGACY_SQL_IN UDR_SQL_IN
#                               MIGRATION_SQL_IN REDECLARE_LEGACY_SQL_IN
#                               UNINSTALL_SQL_IN)

# The forms of the type TEXT(CHARSET,LENGTH), set in the calling
# tessarin_type.
macro(tessarin_text_forms text_charset text_length)
  if(NOT "${text_charset}" MATCHES "^(ASCII|UTF8|WIN1252|NONE)$")
    message(FATAL_ERROR "function table: unknown character set ${text_charset}")
  endif()
  set(length ${text_length})
  # The routine takes and gives bytes (character set NONE): a UTF8 text
  # of n characters takes up to 4n bytes.
  set(bytes ${text_length})
  if("${text_charset}" STREQUAL "UTF8")
    math(EXPR bytes "4 * ${text_length}")
  endif()
  set(legacy "CSTRING(${text_length}) CHARACTER SET ${text_charset}")
  set(by "FREE_IT")
  set(udr "VARCHAR(${text_length}) CHARACTER SET ${text_charset}")
  set(udr_as_legacy "${udr}")
  set(c_argument "const char *")
  set(c_result "char *")
  set(field "FB_INTL_VARCHAR(${bytes}, 0)")
  set(kinds text two_byte_text text_or_message text_or_null)
endmacro()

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
    tessarin_text_forms(${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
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

# The parts of one argument field NAME:TYPE[:unread] into PREFIX_name,
# PREFIX_type and PREFIX_unread (TRUE where the field ends in ":unread":
# an argument the declarations keep that the core does not take).
function(tessarin_argument argument prefix)
  if(NOT argument MATCHES "^([a-z_0-9]+):([^:]+)(:unread)?$")
    message(FATAL_ERROR "function table: an argument is NAME:TYPE or NAME:TYPE:unread, not ${argument}")
  endif()
  set(${prefix}_name ${CMAKE_MATCH_1} PARENT_SCOPE)
  set(${prefix}_type "${CMAKE_MATCH_2}" PARENT_SCOPE)
  if("${CMAKE_MATCH_3}" STREQUAL "")
    set(${prefix}_unread FALSE PARENT_SCOPE)
  else()
    set(${prefix}_unread TRUE PARENT_SCOPE)
  endif()
endfunction()

# The SQL argument list of a UDR declaration from "name:TYPE" fields, in
# the given form (udr or udr_as_legacy): one argument a line where there
# are several.
function(tessarin_udr_arguments arguments form out)
  set(list)
  foreach(argument IN LISTS arguments)
    tessarin_argument("${argument}" a)
    tessarin_type("${a_type}" t)
    list(APPEND list "${a_name} ${t_${form}}")
  endforeach()
  list(LENGTH list count)
  list(JOIN list ",\n    " text)
  if(count GREATER 1)
    string(PREPEND text "\n    ")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The rows of the table in order, each one list element: its fields
# separated by one space, a heading as "-- TEXT".
function(tessarin_read_rows table out)
  file(STRINGS ${table} lines)
  set(rows)
  foreach(line IN LISTS lines)
    if(line MATCHES "^#" OR line MATCHES "^ *$")
      continue()
    endif()
    if(NOT line MATCHES "^-- ")
      string(REGEX REPLACE " +" " " line "${line}")
    endif()
    list(APPEND rows "${line}")
  endforeach()
  set(${out} "${rows}" PARENT_SCOPE)
endfunction()

# The fields of one row, into PREFIX_<field>: kind (function, undeclared,
# alias, as_legacy), sql_name ("-" for undeclared), entry (the ROUTINE of
# an as_legacy row), and for function and undeclared rows result, answer
# (its kind of answer), arguments (the NAME:TYPE fields) and options (the
# fields without a colon: own_routine, names_module).
function(tessarin_row row prefix)
  string(REPLACE " " ";" fields "${row}")
  list(POP_FRONT fields kind)
  if(kind STREQUAL "undeclared")
    list(PREPEND fields "-")
  endif()
  list(LENGTH fields count)
  set(result)
  set(answer)
  if(kind MATCHES "^(function|undeclared)$" AND count GREATER 3)
    list(POP_FRONT fields sql_name entry result answer)
  elseif(kind MATCHES "^(alias|as_legacy)$" AND count EQUAL 2)
    list(POP_FRONT fields sql_name entry)
  else()
    message(FATAL_ERROR "function table: a row this build cannot read:\n${row}")
  endif()
  set(arguments)
  set(options)
  foreach(field IN LISTS fields)
    if(field MATCHES ":")
      list(APPEND arguments "${field}")
    else()
      list(APPEND options "${field}")
    endif()
  endforeach()
  foreach(field kind sql_name entry result answer arguments options)
    set(${prefix}_${field} "${${field}}" PARENT_SCOPE)
  endforeach()
endfunction()

# The first of ROWS that matches the regular expression PATTERN, or "".
function(tessarin_first_row rows pattern out)
  set(${out} "" PARENT_SCOPE)
  foreach(row IN LISTS rows)
    if(row MATCHES "${pattern}")
      set(${out} "${row}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

# The function or undeclared row of the entry point ENTRY among ROWS, or
# "" when there is none.
function(tessarin_entry_row rows entry out)
  tessarin_first_row("${rows}" "^(function [^ ]+|undeclared) ${entry} " row)
  set(${out} "${row}" PARENT_SCOPE)
endfunction()

# The function row that the declared name SQL_NAME (a function's or an
# alias's) calls among ROWS, or "" when none declares it.
function(tessarin_declared_function_row rows sql_name out)
  tessarin_first_row("${rows}" "^(function|alias) ${sql_name} " row)
  if(row MATCHES "^alias [^ ]+ ([^ ]+)$")
    tessarin_entry_row("${rows}" ${CMAKE_MATCH_1} row)
  endif()
  set(${out} "${row}" PARENT_SCOPE)
endfunction()

# The routine of the as_legacy row that answers for the function whose
# entry is ENTRY, or "" when none does.
function(tessarin_as_legacy_routine rows entry out)
  set(${out} "" PARENT_SCOPE)
  foreach(row IN LISTS rows)
    if(row MATCHES "^as_legacy ([^ ]+) ([^ ]+)$")
      set(routine ${CMAKE_MATCH_2})
      tessarin_declared_function_row("${rows}" ${CMAKE_MATCH_1} function_row)
      tessarin_row("${function_row}" f)
      if("${f_entry}" STREQUAL "${entry}")
        set(${out} ${routine} PARENT_SCOPE)
        return()
      endif()
    endif()
  endforeach()
endfunction()

# Stops the build at the first row that names what no row above it
# declares, or whose types or kind of answer do not fit.
function(tessarin_check_rows rows)
  set(above)
  foreach(row IN LISTS rows)
    if(NOT row MATCHES "^-- ")
      tessarin_row("${row}" r)
      if(r_kind STREQUAL "alias")
        tessarin_entry_row("${above}" ${r_entry} function_row)
        if("${function_row}" STREQUAL "")
          message(FATAL_ERROR "function table: alias ${r_sql_name} of ${r_entry}, which comes later or not at all")
        endif()
      elseif(r_kind STREQUAL "as_legacy")
        tessarin_declared_function_row("${above}" ${r_sql_name} function_row)
        if("${function_row}" STREQUAL "")
          message(FATAL_ERROR "function table: ${r_entry} answers for ${r_sql_name}, which no row above declares")
        endif()
      else()
        tessarin_check_function_row("${row}")
      endif()
    endif()
    list(APPEND above "${row}")
  endforeach()
endfunction()

# The SQL reserved words of every engine the tests run (udf/sql_reserved_words.txt).
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/../sql_reserved_words.txt TESSARIN_RESERVED_WORDS
  REGEX "^[A-Z_$0-9]+ ")

# Stops the build where an argument's name is a reserved word of an engine
# the tests run: its declaration would be refused there.
function(tessarin_check_argument_name entry name)
  string(TOUPPER "${name}" word)
  foreach(line IN LISTS TESSARIN_RESERVED_WORDS)
    if(line MATCHES "^${word} (.*)$")
      message(FATAL_ERROR "function table: ${entry}: the argument name ${name} is a reserved word of ${CMAKE_MATCH_1}: choose another name")
    endif()
  endforeach()
endfunction()

# A function or undeclared row: NAME:TYPE arguments of argument types, a
# result type and a kind of answer that type has.
function(tessarin_check_function_row row)
  tessarin_row("${row}" r)
  foreach(argument IN LISTS r_arguments)
    tessarin_argument("${argument}" a)
    tessarin_type("${a_type}" t)
    if("${t_c_argument}" STREQUAL "")
      message(FATAL_ERROR "function table: ${r_entry}: ${a_type} is no argument type")
    endif()
    tessarin_check_argument_name(${r_entry} ${a_name})
  endforeach()
  foreach(option IN LISTS r_options)
    if(NOT option MATCHES "^(own_routine|names_module)$")
      message(FATAL_ERROR "function table: ${r_entry}: ${option} is no option (own_routine, names_module)")
    endif()
  endforeach()
  tessarin_type("${r_result}" t)
  if("${t_c_result}" STREQUAL "")
    message(FATAL_ERROR "function table: ${r_entry}: ${r_result} is no result type")
  endif()
  if(NOT r_answer IN_LIST t_kinds)
    message(FATAL_ERROR "function table: ${r_entry}: a ${r_result} result is of kind ${t_kinds}, not ${r_answer}")
  endif()
endfunction()

# What the scripts declare, in order: each declared row (function or
# alias) and, before the first declared row under it, its heading "-- TEXT"
# (a heading over rows no script declares is left out).
function(tessarin_declared_items rows out)
  set(items)
  set(heading)
  foreach(row IN LISTS rows)
    if(row MATCHES "^-- ")
      set(heading "${row}")
    elseif(row MATCHES "^(function|alias) ")
      if(NOT "${heading}" STREQUAL "")
        list(APPEND items "${heading}")
        set(heading)
      endif()
      list(APPEND items "${row}")
    endif()
  endforeach()
  set(${out} "${items}" PARENT_SCOPE)
endfunction()

# One declared row as the scripts declare it, into PREFIX_<field>: sql_name,
# legacy_entry (the exported name: an alias's own), routine (the UDR routine
# of its function), result and arguments (its function's), as_legacy (the
# routine with the legacy answers, or "").
function(tessarin_declaration rows row prefix)
  tessarin_row("${row}" r)
  tessarin_declared_function_row("${rows}" ${r_sql_name} function_row)
  tessarin_row("${function_row}" f)
  tessarin_as_legacy_routine("${rows}" ${f_entry} as_legacy)
  set(legacy_entry ${f_entry})
  if(r_kind STREQUAL "alias")
    set(legacy_entry ${r_sql_name})
  endif()
  set(${prefix}_sql_name ${r_sql_name} PARENT_SCOPE)
  set(${prefix}_legacy_entry ${legacy_entry} PARENT_SCOPE)
  set(${prefix}_routine ${f_entry} PARENT_SCOPE)
  set(${prefix}_result ${f_result} PARENT_SCOPE)
  set(${prefix}_arguments "${f_arguments}" PARENT_SCOPE)
  set(${prefix}_as_legacy "${as_legacy}" PARENT_SCOPE)
endfunction()

# The legacy declaration of a declared row (tessarin.sql).
function(tessarin_legacy_declaration rows row out)
  tessarin_declaration("${rows}" "${row}" d)
  set(arguments)
  foreach(argument IN LISTS d_arguments)
    tessarin_argument("${argument}" a)
    tessarin_type("${a_type}" t)
    list(APPEND arguments "${t_legacy} NULL")
  endforeach()
  list(JOIN arguments ",\n  " arguments)
  if(NOT "${arguments}" STREQUAL "")
    string(PREPEND arguments "\n  ")
  endif()
  tessarin_type("${d_result}" r)
  set(${out}
    "DECLARE EXTERNAL FUNCTION ${d_sql_name}${arguments}\n  RETURNS ${r_legacy} ${r_by}\n  ENTRY_POINT '${d_legacy_entry}' MODULE_NAME 'Tessarin';\n\n"
    PARENT_SCOPE)
endfunction()

# The statement that drops the function of a declared row where the
# database declares it (function_drop.sql.in).
function(tessarin_function_drop row out)
  tessarin_row("${row}" r)
  set(sql_name ${r_sql_name})
  string(TOUPPER "${sql_name}" stored_name)
  file(READ ${TESSARIN_FUNCTION_TABLE_TEMPLATES}/function_drop.sql.in template)
  string(CONFIGURE "${template}" text @ONLY)
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The legacy declaration after dropping an existing function of the name
# (tessarin_redeclare_legacy.sql).
function(tessarin_legacy_redeclaration rows row out)
  tessarin_legacy_declaration("${rows}" "${row}" declaration)
  tessarin_function_drop("${row}" drop)
  set(${out} "${drop}${declaration}" PARENT_SCOPE)
endfunction()

# The names the scripts declare as the server stores them, quoted and
# separated by commas, a few a line: the list the scripts look the
# declarations up by (RDB$FUNCTION_NAME IN (...)).
function(tessarin_stored_names items out)
  set(text)
  set(line)
  foreach(item IN LISTS items)
    if(item MATCHES "^-- ")
      continue()
    endif()
    tessarin_row("${item}" r)
    string(TOUPPER "'${r_sql_name}'" name)
    string(LENGTH "${line}, ${name}" length)
    if(NOT "${line}" STREQUAL "" AND length GREATER 64)
      string(APPEND text "${line},\n      ")
      set(line)
    endif()
    if("${line}" STREQUAL "")
      set(line "${name}")
    else()
      string(APPEND line ", ${name}")
    endif()
  endforeach()
  string(APPEND text "${line}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The UDR declaration of a declared row: as tessarin_udr.sql declares it
# (FORM udr), or as the migration script does (FORM migration: on the
# routine with the legacy answers where there is one).
function(tessarin_udr_declaration rows row form out)
  tessarin_declaration("${rows}" "${row}" d)
  set(types udr)
  set(routine ${d_routine})
  if(form STREQUAL "migration" AND NOT "${d_as_legacy}" STREQUAL "")
    set(types udr_as_legacy)
    set(routine ${d_as_legacy})
  endif()
  tessarin_udr_arguments("${d_arguments}" ${types} arguments)
  tessarin_type("${d_result}" r)
  set(${out}
    "CREATE OR ALTER FUNCTION ${d_sql_name} (${arguments})\n  RETURNS ${r_${types}}\n  EXTERNAL NAME 'TessarinUdr!${routine}' ENGINE UDR;\n\n"
    PARENT_SCOPE)
endfunction()

# The declaration, migration, re-declaration and uninstall scripts, from
# their templates with the declarations (and the list of the declared
# names, TESSARIN_DECLARED_NAMES) put in.
function(tessarin_write_scripts rows output_dir legacy_in udr_in migration_in redeclare_in
         uninstall_in)
  tessarin_declared_items("${rows}" items)
  tessarin_stored_names("${items}" TESSARIN_DECLARED_NAMES)
  foreach(script legacy udr migration redeclare uninstall)
    set(${script})
  endforeach()
  foreach(item IN LISTS items)
    if(item MATCHES "^-- ")
      foreach(script legacy udr migration redeclare)
        string(APPEND ${script} "${item}\n")
      endforeach()
      continue()
    endif()
    tessarin_function_drop("${item}" text)
    string(APPEND uninstall "${text}")
    tessarin_legacy_declaration("${rows}" "${item}" text)
    string(APPEND legacy "${text}")
    tessarin_legacy_redeclaration("${rows}" "${item}" text)
    string(APPEND redeclare "${text}")
    tessarin_udr_declaration("${rows}" "${item}" udr text)
    string(APPEND udr "${text}")
    tessarin_udr_declaration("${rows}" "${item}" migration text)
    string(APPEND migration "${text}")
  endforeach()
  foreach(script legacy udr migration redeclare uninstall)
    string(REGEX REPLACE "\n+$" "\n" ${script} "${${script}}")
  endforeach()
  set(TESSARIN_DECLARATIONS "${legacy}")
  configure_file(${legacy_in} ${output_dir}/tessarin.sql @ONLY)
  set(TESSARIN_DECLARATIONS "${udr}")
  configure_file(${udr_in} ${output_dir}/tessarin_udr.sql @ONLY)
  set(TESSARIN_UDR_DECLARATIONS "${migration}")
  configure_file(${migration_in} ${output_dir}/tessarin_migrate_to_udr.sql @ONLY)
  set(TESSARIN_REDECLARATIONS "${redeclare}")
  configure_file(${redeclare_in} ${output_dir}/tessarin_redeclare_legacy.sql @ONLY)
  set(TESSARIN_DROPS "${uninstall}")
  configure_file(${uninstall_in} ${output_dir}/tessarin_uninstall.sql @ONLY)
endfunction()

# The legacy module's exported names, sorted: the entry points of the
# function and undeclared rows and the names of the aliases.
function(tessarin_exported_names rows out)
  set(names)
  foreach(row IN LISTS rows)
    if(row MATCHES "^(function [^ ]+|undeclared) ([^ ]+) ")
      list(APPEND names ${CMAKE_MATCH_2})
    elseif(row MATCHES "^alias ([^ ]+) ")
      list(APPEND names ${CMAKE_MATCH_1})
    endif()
  endforeach()
  list(SORT names)
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

# The export lists (tessarin.map, tessarin.def, where an alias is
# "ALIAS = ENTRY"), exported_names.txt and declared_functions.txt
# ("NAME function|alias", then " names_module" where the answer names the
# module: the two modules answer it differently by design).
function(tessarin_write_export_lists rows output_dir)
  tessarin_exported_names("${rows}" names)
  set(map "{\n  global:\n")
  set(def "LIBRARY Tessarin\nEXPORTS\n")
  set(list "")
  foreach(name IN LISTS names)
    string(APPEND map "    ${name};\n")
    string(APPEND list "${name}\n")
    set(line "${name}")
    foreach(row IN LISTS rows)
      if(row MATCHES "^alias ${name} ([^ ]+)$")
        set(line "${name} = ${CMAKE_MATCH_1}")
      endif()
    endforeach()
    string(APPEND def "    ${line}\n")
  endforeach()
  string(APPEND map "  local:\n    *;\n};\n")
  set(declared "")
  foreach(row IN LISTS rows)
    if(row MATCHES "^(function|alias) ([^ ]+) ")
      set(line "${CMAKE_MATCH_2} ${CMAKE_MATCH_1}")
      tessarin_declared_function_row("${rows}" ${CMAKE_MATCH_2} function_row)
      tessarin_row("${function_row}" f)
      if("names_module" IN_LIST f_options)
        string(APPEND line " names_module")
      endif()
      string(APPEND declared "${line}\n")
    endif()
  endforeach()
  file(CONFIGURE OUTPUT ${output_dir}/tessarin.map CONTENT "${map}")
  file(CONFIGURE OUTPUT ${output_dir}/tessarin.def CONTENT "${def}")
  file(CONFIGURE OUTPUT ${output_dir}/exported_names.txt CONTENT "${list}")
  file(CONFIGURE OUTPUT ${output_dir}/declared_functions.txt CONTENT "${declared}")
endfunction()

# declared_function_arguments.h, for the tests: every declared function
# and alias (as declared_functions.txt lists them) with the SQL types of
# its arguments as tessarin_udr.sql declares them (an alias's its
# function's), and whether its answer names the module (names_module).
function(tessarin_write_declared_function_arguments rows output_dir)
  set(TESSARIN_DECLARED_FUNCTIONS)
  foreach(row IN LISTS rows)
    if(NOT row MATCHES "^(function|alias) ([^ ]+) ")
      continue()
    endif()
    set(name ${CMAKE_MATCH_2})
    tessarin_declared_function_row("${rows}" ${name} function_row)
    tessarin_row("${function_row}" f)
    set(types)
    foreach(argument IN LISTS f_arguments)
      tessarin_argument("${argument}" a)
      tessarin_type("${a_type}" t)
      list(APPEND types "\"${t_udr}\"")
    endforeach()
    list(JOIN types ", " types)
    set(names_module false)
    if("names_module" IN_LIST f_options)
      set(names_module true)
    endif()
    string(APPEND TESSARIN_DECLARED_FUNCTIONS "    {\"${name}\", {${types}}, ${names_module}},\n")
  endforeach()
  configure_file(${TESSARIN_FUNCTION_TABLE_TEMPLATES}/declared_function_arguments.h.in
    ${output_dir}/declared_function_arguments.h @ONLY)
endfunction()

# The C++ core that the entry point (MODULE legacy) or the routine (MODULE
# udr) of a function or undeclared row answers through: tessarin::ENTRY,
# or for a row with the option names_module that core taking the module
# (firebird/module_core.h).
function(tessarin_core_of row module out)
  tessarin_row("${row}" r)
  set(core "tessarin::${r_entry}")
  if("names_module" IN_LIST r_options)
    set(core "tessarin_firebird::in_module<${core}, tessarin::Module::${module}>")
  endif()
  set(${out} "${core}" PARENT_SCOPE)
endfunction()

# The C signature of the entry point of a function or undeclared row
# (OUT), and the names of the arguments its core takes, in order
# (OUT_passed), and of those it does not (OUT_unread).
function(tessarin_entry_point_signature row out)
  tessarin_row("${row}" r)
  set(arguments)
  set(passed)
  set(unread)
  foreach(argument IN LISTS r_arguments)
    tessarin_argument("${argument}" a)
    tessarin_type("${a_type}" t)
    tessarin_c_declarator("${t_c_argument}" ${a_name} declarator)
    list(APPEND arguments "${declarator}")
    if(a_unread)
      list(APPEND unread ${a_name})
    else()
      list(APPEND passed ${a_name})
    endif()
  endforeach()
  list(JOIN arguments ", " arguments)
  tessarin_type("${r_result}" t)
  tessarin_c_declarator("${t_c_result}" ${r_entry} function)
  set(${out} "${function}(${arguments})" PARENT_SCOPE)
  set(${out}_passed "${passed}" PARENT_SCOPE)
  set(${out}_unread "${unread}" PARENT_SCOPE)
endfunction()

# The C declaration of the entry point of a function or undeclared row.
function(tessarin_entry_point_declaration row out)
  tessarin_entry_point_signature("${row}" signature)
  set(${out} "TESSARIN_EXPORT ${signature};\n" PARENT_SCOPE)
endfunction()

# The definition of the entry point of a function or undeclared row: the
# answer of its kind over its core, tessarin::ENTRY, with the arguments
# the core takes.
function(tessarin_entry_point_definition row out)
  tessarin_row("${row}" r)
  tessarin_entry_point_signature("${row}" signature)
  set(text "${signature} {\n")
  foreach(name IN LISTS signature_unread)
    string(APPEND text "  (void)${name};\n")
  endforeach()
  list(JOIN signature_passed ", " passed)
  tessarin_core_of("${row}" legacy core)
  string(APPEND text "  return answer<&::${r_entry}, ${core}>(${passed});\n}\n\n")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# legacy_entry_points.cpp: the definition of every entry point and, where
# the linker takes a second name from the source (not on Windows, whose
# export list tessarin.def names an alias), every alias.
function(tessarin_write_entry_point_definitions rows output_dir)
  set(TESSARIN_ENTRY_DEFINITIONS)
  set(TESSARIN_ALIAS_DEFINITIONS)
  foreach(row IN LISTS rows)
    if(row MATCHES "^(function [^ ]+|undeclared) ")
      tessarin_entry_point_definition("${row}" text)
      string(APPEND TESSARIN_ENTRY_DEFINITIONS "${text}")
    elseif(row MATCHES "^alias ([^ ]+) ([^ ]+)$" AND NOT WIN32)
      string(APPEND TESSARIN_ALIAS_DEFINITIONS "decltype(${CMAKE_MATCH_2}) ${CMAKE_MATCH_1} "
        "__attribute__((alias(\"${CMAKE_MATCH_2}\")));\n")
    endif()
  endforeach()
  configure_file(${TESSARIN_FUNCTION_TABLE_TEMPLATES}/legacy_entry_points.cpp.in
    ${output_dir}/legacy_entry_points.cpp @ONLY)
endfunction()

# entry_point_set.h and direct_entry_points.cpp, for the tests: the
# struct EntryPoints with a member per exported entry point (an alias's
# under its own name), linked_entry_points() filling it with the module's
# entry points and direct_entry_points() with the same definitions as
# legacy_entry_points.cpp in namespace tessarin_direct (an alias its
# function's), whose results the test program allocates itself.
function(tessarin_write_entry_point_set rows output_dir)
  set(TESSARIN_ENTRY_MEMBERS)
  set(TESSARIN_LINKED_ENTRIES)
  set(TESSARIN_DIRECT_ENTRIES)
  set(TESSARIN_DIRECT_DEFINITIONS)
  foreach(row IN LISTS rows)
    if(row MATCHES "^(function [^ ]+|undeclared) ")
      tessarin_row("${row}" r)
      set(name ${r_entry})
      set(direct ${r_entry})
      tessarin_entry_point_definition("${row}" text)
      string(APPEND TESSARIN_DIRECT_DEFINITIONS "${text}")
    elseif(row MATCHES "^alias ([^ ]+) ([^ ]+)$")
      set(name ${CMAKE_MATCH_1})
      set(direct ${CMAKE_MATCH_2})
    else()
      continue()
    endif()
    string(APPEND TESSARIN_ENTRY_MEMBERS "  decltype(&::${name}) ${name};\n")
    string(APPEND TESSARIN_LINKED_ENTRIES "  e.${name} = &::${name};\n")
    string(APPEND TESSARIN_DIRECT_ENTRIES "  e.${name} = &tessarin_direct::${direct};\n")
  endforeach()
  configure_file(${TESSARIN_FUNCTION_TABLE_TEMPLATES}/entry_point_set.h.in
    ${output_dir}/entry_point_set.h @ONLY)
  configure_file(${TESSARIN_FUNCTION_TABLE_TEMPLATES}/direct_entry_points.cpp.in
    ${output_dir}/direct_entry_points.cpp @ONLY)
endfunction()

# tessarin_entry_points.h: every entry point's declaration (an alias's as
# its function's), the kind of answer of each (an alias's its function's)
# and the visit of every exported entry point.
function(tessarin_write_entry_points_header rows output_dir)
  set(TESSARIN_ENTRY_POINTS)
  set(TESSARIN_ENTRY_KINDS)
  set(TESSARIN_ENTRY_VISITS)
  foreach(row IN LISTS rows)
    if(row MATCHES "^(function [^ ]+|undeclared) ")
      tessarin_entry_point_declaration("${row}" text)
      string(APPEND TESSARIN_ENTRY_POINTS "${text}")
      tessarin_row("${row}" r)
      set(name ${r_entry})
      string(APPEND TESSARIN_ENTRY_KINDS "template <> struct EntryRow<&::${name}> {\n"
        "  static constexpr AnswerKind kind = AnswerKind::${r_answer};\n};\n")
    elseif(row MATCHES "^alias ([^ ]+) ([^ ]+)$")
      set(name ${CMAKE_MATCH_1})
      string(APPEND TESSARIN_ENTRY_POINTS
        "TESSARIN_EXPORT decltype(${CMAKE_MATCH_2}) ${name};\n")
      string(APPEND TESSARIN_ENTRY_KINDS
        "template <> struct EntryRow<&::${name}> : EntryRow<&::${CMAKE_MATCH_2}> {};\n")
    else()
      continue()
    endif()
    string(APPEND TESSARIN_ENTRY_VISITS
      "  visitor.template visit<&::${name}>(\"${name}\");\n")
  endforeach()
  configure_file(${TESSARIN_FUNCTION_TABLE_TEMPLATES}/tessarin_entry_points.h.in
    ${output_dir}/tessarin_entry_points.h @ONLY)
endfunction()

# The C++ description of one UDR routine (udr_routine.h.in) for a function
# or undeclared row (FORM udr) or, under the name ROUTINE, for the routine
# with the legacy answers of that row (FORM udr_as_legacy).
function(tessarin_routine_struct function_row sql_name routine form out)
  tessarin_row("${function_row}" r)
  set(answer ${r_answer})
  set(fields)
  foreach(argument IN LISTS r_arguments)
    tessarin_argument("${argument}" a)
    tessarin_type("${a_type}" t)
    string(APPEND fields "(${t_field}, ${a_name})")
  endforeach()
  # The engine's message macro takes at least one field.
  set(in_message "FB_UDR_MESSAGE(In, ${fields})")
  if("${fields}" STREQUAL "")
    set(in_message "using In = NoInput")
  endif()
  tessarin_type("${r_result}" t)
  set(result_length ${t_length})
  set(result_type "${t_${form}}")
  set(result_field "${t_field}")
  if(form STREQUAL "udr_as_legacy")
    set(result_field "${t_field_as_legacy}")
  endif()
  tessarin_udr_arguments("${r_arguments}" ${form} sql_arguments)
  string(REPLACE "\n    " " " sql_arguments "${sql_arguments}")
  string(STRIP "${sql_arguments}" sql_arguments)
  file(READ ${TESSARIN_FUNCTION_TABLE_TEMPLATES}/udr_routine.h.in template)
  string(CONFIGURE "${template}" text @ONLY)
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The arguments of a routine's call of its core, from the fields of the
# In message: argument(in.NAME, in.NAMENull) for each argument the core
# takes.
function(tessarin_routine_call_arguments arguments out)
  set(list)
  foreach(argument IN LISTS arguments)
    tessarin_argument("${argument}" a)
    if(NOT a_unread)
      list(APPEND list "argument(in.${a_name}, in.${a_name}Null)")
    endif()
  endforeach()
  list(JOIN list ",\n      " text)
  if(NOT "${text}" STREQUAL "")
    string(PREPEND text ",\n      ")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The body of the routine ROUTINE over the core of FUNCTION_ROW: answer()
# (FORM udr) or answer_as_legacy() (FORM udr_as_legacy).
function(tessarin_routine_body function_row routine form out)
  tessarin_row("${function_row}" r)
  tessarin_routine_call_arguments("${r_arguments}" arguments)
  tessarin_core_of("${function_row}" udr core)
  # A routine without arguments leaves its input message unnamed.
  set(in "in")
  if("${r_arguments}" STREQUAL "")
    set(in "")
  endif()
  if(form STREQUAL "udr")
    string(CONCAT text "void ${routine}::execute(Status *status, IRoutineMetadata *, const In::Type &${in},\n"
      "    Out::Type &out) {\n  answer<${routine}, ${core}>(\n"
      "      status, out${arguments});\n}\n\n")
  else()
    string(CONCAT text "void ${routine}::execute(Status *status, IRoutineMetadata *metadata,\n"
      "    const In::Type &${in}, Out::Type &out) {\n"
      "  answer_as_legacy<${routine}, ${core}>(\n"
      "      status, metadata, out${arguments});\n}\n\n")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# udr_routines.cpp: the body of every routine but those of the rows with
# the option own_routine (udr/own_routines.cpp writes them).
function(tessarin_write_routine_bodies rows output_dir)
  set(TESSARIN_ROUTINE_BODIES)
  foreach(row IN LISTS rows)
    if(row MATCHES "^(function [^ ]+|undeclared) ([^ ]+) ")
      tessarin_row("${row}" r)
      if("own_routine" IN_LIST r_options)
        continue()
      endif()
      tessarin_routine_body("${row}" ${r_entry} udr text)
    elseif(row MATCHES "^as_legacy ([^ ]+) ([^ ]+)$")
      set(routine ${CMAKE_MATCH_2})
      tessarin_declared_function_row("${rows}" ${CMAKE_MATCH_1} function_row)
      tessarin_routine_body("${function_row}" ${routine} udr_as_legacy text)
    else()
      continue()
    endif()
    string(APPEND TESSARIN_ROUTINE_BODIES "${text}")
  endforeach()
  configure_file(${TESSARIN_FUNCTION_TABLE_TEMPLATES}/udr_routines.cpp.in
    ${output_dir}/udr_routines.cpp @ONLY)
endfunction()

# udr_routine_table.h, every routine's description and the lists the
# module registers, and routine_names.txt.
function(tessarin_write_routine_table rows output_dir)
  set(TESSARIN_ROUTINES)
  set(table_routines)
  set(legacy_answer_routines)
  foreach(row IN LISTS rows)
    if(row MATCHES "^(function [^ ]+|undeclared) ([^ ]+) ")
      set(routine ${CMAKE_MATCH_2})
      tessarin_row("${row}" r)
      tessarin_routine_struct("${row}" ${r_sql_name} ${routine} udr text)
      list(APPEND table_routines ${routine})
    elseif(row MATCHES "^as_legacy ([^ ]+) ([^ ]+)$")
      set(sql_name ${CMAKE_MATCH_1})
      set(routine ${CMAKE_MATCH_2})
      tessarin_declared_function_row("${rows}" ${sql_name} function_row)
      tessarin_routine_struct("${function_row}" ${sql_name} ${routine} udr_as_legacy text)
      list(APPEND legacy_answer_routines ${routine})
    else()
      continue()
    endif()
    string(APPEND TESSARIN_ROUTINES "${text}")
  endforeach()
  list(JOIN table_routines ",\n    " TESSARIN_TABLE_ROUTINES)
  list(JOIN legacy_answer_routines ",\n    " TESSARIN_LEGACY_ANSWER_ROUTINES)
  configure_file(${TESSARIN_FUNCTION_TABLE_TEMPLATES}/udr_routine_table.h.in
    ${output_dir}/udr_routine_table.h @ONLY)
  list(JOIN table_routines "\n" names)
  list(JOIN legacy_answer_routines "\n" legacy_answer_names)
  file(CONFIGURE OUTPUT ${output_dir}/routine_names.txt CONTENT "${names}\n${legacy_answer_names}\n")
endfunction()

# An example's line: CALL (the SQL name, then its arguments) -> ANSWER,
# where ANSWER is one answer or "LEGACY_ANSWER | UDR_ANSWER".
set(TESSARIN_EXAMPLE_FORM "^(([a-z_0-9]+) *\\(.*\\)) -> (.+)$")

# The line of an example as the build reads it: its note (after " -- ")
# into OUT_note, and @PROJECT_VERSION@ (the version tessarin_version()
# answers) put in.
function(tessarin_example_line line out)
  set(note)
  if(line MATCHES "^(.*) -- (.*)$")
    set(line "${CMAKE_MATCH_1}")
    set(note "${CMAKE_MATCH_2}")
  endif()
  string(CONFIGURE "${line}" line @ONLY)
  set(${out} "${line}" PARENT_SCOPE)
  set(${out}_note "${note}" PARENT_SCOPE)
endfunction()

# The answers of an example in each module, into OUT_legacy and OUT_udr:
# the two of "LEGACY_ANSWER | UDR_ANSWER", else the one answer twice;
# OUT_by_module is TRUE for the form of two.
function(tessarin_example_answers answer out)
  set(by_module FALSE)
  set(legacy "${answer}")
  set(udr "${answer}")
  if(answer MATCHES "^(.+) \\| (.+)$")
    set(by_module TRUE)
    set(legacy "${CMAKE_MATCH_1}")
    set(udr "${CMAKE_MATCH_2}")
  endif()
  set(${out}_legacy "${legacy}" PARENT_SCOPE)
  set(${out}_udr "${udr}" PARENT_SCOPE)
  set(${out}_by_module ${by_module} PARENT_SCOPE)
endfunction()

# The lines of the examples of udf/function_examples.txt (beside the
# table), after stopping the build at an
# example of no declared function, a second example of one, a declared
# function or alias without its example, or an example whose answers per
# module ("LEGACY_ANSWER | UDR_ANSWER") are not those of a function whose
# answer names the module (names_module), or the other way round.
function(tessarin_read_examples rows examples_file out)
  file(STRINGS ${examples_file} lines ENCODING UTF-8)
  set(examples)
  set(named)
  foreach(line IN LISTS lines)
    if(line MATCHES "^#" OR line MATCHES "^ *$")
      continue()
    endif()
    tessarin_example_line("${line}" line)
    if(NOT line MATCHES "${TESSARIN_EXAMPLE_FORM}")
      message(FATAL_ERROR "function examples: a line is CALL -> ANSWER, not:\n${line}")
    endif()
    set(name ${CMAKE_MATCH_2})
    set(call "${CMAKE_MATCH_1}")
    set(answer "${CMAKE_MATCH_3}")
    tessarin_first_row("${rows}" "^(function|alias) ${name} " row)
    if("${row}" STREQUAL "")
      message(FATAL_ERROR "function examples: ${name} is no function the scripts declare:\n${line}")
    endif()
    if(name IN_LIST named)
      message(FATAL_ERROR "function examples: a second example of ${name}:\n${line}")
    endif()
    tessarin_declared_function_row("${rows}" ${name} function_row)
    tessarin_row("${function_row}" f)
    tessarin_example_answers("${answer}" answers)
    if("names_module" IN_LIST f_options AND NOT answers_by_module)
      message(FATAL_ERROR "function examples: ${name} answers by its module (names_module): give both answers, LEGACY_ANSWER | UDR_ANSWER:\n${line}")
    elseif(answers_by_module AND NOT "names_module" IN_LIST f_options)
      message(FATAL_ERROR "function examples: ${name} answers the same in both modules (no names_module): one answer:\n${line}")
    endif()
    list(APPEND named ${name})
    list(APPEND examples "${line}")
  endforeach()
  foreach(row IN LISTS rows)
    if(row MATCHES "^(function|alias) ([^ ]+) " AND NOT CMAKE_MATCH_2 IN_LIST named)
      message(FATAL_ERROR "function examples: ${CMAKE_MATCH_2} has no example in ${examples_file}: add its line CALL -> ANSWER")
    endif()
  endforeach()
  set(${out} "${examples}" PARENT_SCOPE)
endfunction()

# function_examples.h: every example as the test that asserts them takes
# it (function_examples.h.in).
function(tessarin_write_examples rows examples output_dir)
  set(TESSARIN_EXAMPLES)
  foreach(example IN LISTS examples)
    string(REGEX MATCH "${TESSARIN_EXAMPLE_FORM}" _ "${example}")
    set(name ${CMAKE_MATCH_2})
    set(call "${CMAKE_MATCH_1}")
    set(answer "${CMAKE_MATCH_3}")
    tessarin_declared_function_row("${rows}" ${name} function_row)
    tessarin_row("${function_row}" f)
    set(boolean false)
    if(f_result STREQUAL "BOOLEAN")
      set(boolean true)
    endif()
    tessarin_example_answers("${answer}" answers)
    set(udr_own_answer nullptr)
    if(answers_by_module)
      set(udr_own_answer "R\"example(${answers_udr})example\"")
    endif()
    string(APPEND TESSARIN_EXAMPLES
      "    {R\"example(${call})example\", R\"example(${answers_legacy})example\", ${udr_own_answer},\n"
      "     ${boolean}},\n")
  endforeach()
  configure_file(${TESSARIN_FUNCTION_TABLE_TEMPLATES}/function_examples.h.in
    ${output_dir}/function_examples.h @ONLY)
endfunction()

# The answer of an example, an SQL literal, as the docs write it: a
# number or NULL as it is, a text ('...' with '' for a quote, joined by
# || to ascii_char(N)) as its characters between backquotes.
function(tessarin_example_answer_text answer out)
  if(NOT answer MATCHES "^'")
    set(${out} "${answer}" PARENT_SCOPE)
    return()
  endif()
  set(text)
  string(REPLACE " || " ";" parts "${answer}")
  foreach(part IN LISTS parts)
    if(part MATCHES "^'(.*)'$")
      string(REPLACE "''" "'" piece "${CMAKE_MATCH_1}")
    elseif(part MATCHES "^ascii_char\\(([0-9]+)\\)$")
      set(code ${CMAKE_MATCH_1})
      if(code LESS 128)
        string(ASCII ${code} piece)
      else()
        # WIN1252 and Latin-1 agree from 160 on; the docs are UTF-8.
        math(EXPR lead "192 + ${code} / 64")
        math(EXPR trail "128 + ${code} % 64")
        string(ASCII ${lead} ${trail} piece)
      endif()
    else()
      message(FATAL_ERROR "function examples: no text the docs can show: ${answer}")
    endif()
    string(APPEND text "${piece}")
  endforeach()
  set(${out} "`${text}`" PARENT_SCOPE)
endfunction()

# function_examples.md: the docs' table of the functions (between its
# markers in docs/tessarin-functions.md): each declared function with its
# arguments' names, its example and its answer, and the note after " -- "
# on the example's line.
function(tessarin_write_examples_doc rows examples_file output_dir)
  set(table "| Function | Example | Result |\n|---|---|---|\n")
  file(STRINGS ${examples_file} lines ENCODING UTF-8)
  foreach(line IN LISTS lines)
    if(line MATCHES "^#" OR line MATCHES "^ *$")
      continue()
    endif()
    tessarin_example_line("${line}" line)
    set(note)
    if(NOT "${line_note}" STREQUAL "")
      set(note " ${line_note}")
    endif()
    string(REGEX MATCH "${TESSARIN_EXAMPLE_FORM}" _ "${line}")
    set(name ${CMAKE_MATCH_2})
    set(call "${CMAKE_MATCH_1}")
    tessarin_example_answers("${CMAKE_MATCH_3}" answers)
    tessarin_example_answer_text("${answers_legacy}" answer)
    if(answers_by_module)
      tessarin_example_answer_text("${answers_udr}" udr_answer)
      set(answer "${answer} (legacy module), ${udr_answer} (UDR module)")
    endif()
    tessarin_declared_function_row("${rows}" ${name} function_row)
    tessarin_row("${function_row}" f)
    set(names)
    foreach(argument IN LISTS f_arguments)
      tessarin_argument("${argument}" a)
      list(APPEND names ${a_name})
    endforeach()
    list(JOIN names ", " names)
    set(same)
    if(NOT f_sql_name STREQUAL name)
      set(same " (same as `${f_sql_name}`)")
    endif()
    string(APPEND table "| `${name}(${names})`${same} | `${call}` | ${answer}${note} |\n")
  endforeach()
  file(WRITE ${output_dir}/function_examples.md "${table}")
endfunction()

# example_dependents.sql: a view whose columns, one a function named as
# it, call every example (the migration test's dependent objects call
# each declared function so, a new one too): v_examples those that answer
# the same in both modules, and, where there are any, v_module_examples
# those that answer by their module, each 'legacy' or 'udr' by the answer
# it gives (else 'neither').
function(tessarin_write_example_dependents examples output_dir)
  set(columns)
  set(calls)
  set(module_columns)
  set(module_calls)
  foreach(example IN LISTS examples)
    string(REGEX MATCH "${TESSARIN_EXAMPLE_FORM}" _ "${example}")
    set(name ${CMAKE_MATCH_2})
    set(call "${CMAKE_MATCH_1}")
    tessarin_example_answers("${CMAKE_MATCH_3}" answers)
    if(answers_by_module)
      list(APPEND module_columns ${name})
      list(APPEND module_calls "case when ${call} is not distinct from (${answers_legacy}) then 'legacy'\n    when ${call} is not distinct from (${answers_udr}) then 'udr' else 'neither' end")
    else()
      list(APPEND columns ${name})
      list(APPEND calls "${call}")
    endif()
  endforeach()
  set(text "-- The example of every declared function (udf/function_examples.txt),\n-- written by the build.\n")
  tessarin_example_view(v_examples "${columns}" "${calls}" view)
  string(APPEND text "${view}")
  if(NOT "${module_columns}" STREQUAL "")
    tessarin_example_view(v_module_examples "${module_columns}" "${module_calls}" view)
    string(APPEND text "${view}")
  endif()
  file(CONFIGURE OUTPUT ${output_dir}/example_dependents.sql CONTENT "${text}" @ONLY)
endfunction()

# The statement that creates the view NAME of these columns and calls.
function(tessarin_example_view name columns calls out)
  list(JOIN columns ",\n  " columns)
  list(JOIN calls ",\n  " calls)
  set(${out} "create view ${name} (\n  ${columns})\nas select\n  ${calls}\nfrom rdb$database;\n"
    PARENT_SCOPE)
endfunction()

# The templates of the C++ and SQL pieces written from the table.
set(TESSARIN_FUNCTION_TABLE_TEMPLATES ${CMAKE_CURRENT_LIST_DIR}/function_table)

function(tessarin_write_function_files table output_dir legacy_in udr_in migration_in
         redeclare_in uninstall_in)
  tessarin_read_rows(${table} rows)
  tessarin_check_rows("${rows}")
  tessarin_write_export_lists("${rows}" ${output_dir})
  tessarin_write_declared_function_arguments("${rows}" ${output_dir})
  tessarin_write_scripts("${rows}" ${output_dir} ${legacy_in} ${udr_in} ${migration_in}
    ${redeclare_in} ${uninstall_in})
  tessarin_write_entry_points_header("${rows}" ${output_dir})
  tessarin_write_routine_table("${rows}" ${output_dir})
  tessarin_write_entry_point_definitions("${rows}" ${output_dir})
  tessarin_write_entry_point_set("${rows}" ${output_dir})
  tessarin_write_routine_bodies("${rows}" ${output_dir})
  get_filename_component(table_dir ${table} DIRECTORY)
  set(examples_file ${table_dir}/function_examples.txt)
  tessarin_read_examples("${rows}" ${examples_file} examples)
  tessarin_write_examples("${rows}" "${examples}" ${output_dir})
  tessarin_write_example_dependents("${examples}" ${output_dir})
  tessarin_write_examples_doc("${rows}" ${examples_file} ${output_dir})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${table} ${legacy_in} ${udr_in} ${migration_in} ${redeclare_in} ${uninstall_in}
    ${TESSARIN_FUNCTION_TABLE_TEMPLATES}/function_drop.sql.in
    ${TESSARIN_FUNCTION_TABLE_TEMPLATES}/tessarin_entry_points.h.in
    ${TESSARIN_FUNCTION_TABLE_TEMPLATES}/udr_routine.h.in
    ${TESSARIN_FUNCTION_TABLE_TEMPLATES}/udr_routine_table.h.in
    ${TESSARIN_FUNCTION_TABLE_TEMPLATES}/legacy_entry_points.cpp.in
    ${TESSARIN_FUNCTION_TABLE_TEMPLATES}/entry_point_set.h.in
    ${TESSARIN_FUNCTION_TABLE_TEMPLATES}/declared_function_arguments.h.in
    ${TESSARIN_FUNCTION_TABLE_TEMPLATES}/direct_entry_points.cpp.in
    ${TESSARIN_FUNCTION_TABLE_TEMPLATES}/udr_routines.cpp.in
    ${TESSARIN_FUNCTION_TABLE_TEMPLATES}/function_examples.h.in ${examples_file}
    ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../sql_reserved_words.txt)
endfunction()
