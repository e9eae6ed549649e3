/*
** The routines whose rows in udf/function_table.txt have the option
** own_routine: each reads its declaration (the routine's metadata) to
** choose between two cores, which a row's single core cannot say.  The
** build writes every other routine (udr_routines.cpp) and registers these
** with them; a row with own_routine and no body here is a link error.
*/
#include "routine_call.h"
#include "udr_routine_table.h"

#include "function_cores.h"

namespace tessarin_udr::routines {

using ::Firebird::IRoutineMetadata;

/* Kept for existing declarations: UTF-8 where the result is declared in
   it, otherwise the user locale's encoding. */
void format_float_locale::execute(Status *status, IRoutineMetadata *metadata,
                                  const In::Type &in, Out::Type &out) {
  answer_in_declared_encoding<format_float_locale, tessarin::format_float_locale_utf8,
                              tessarin::format_float_locale>(
      status, metadata, out, argument(in.number, in.numberNull),
      argument(in.decimals, in.decimalsNull));
}

/* Kept for existing declarations: UTF-8 where the result is declared in
   it, otherwise the user locale's encoding. */
void format_time::execute(Status *status, IRoutineMetadata *metadata, const In::Type &in,
                          Out::Type &out) {
  answer_in_declared_encoding<format_time, tessarin::format_time_utf8, tessarin::format_time>(
      status, metadata, out, argument(in.moment, in.momentNull),
      argument(in.time_format, in.time_formatNull));
}

/* Texts declared in a character set other than UTF-8 (and not unknown
   bytes) are read in the user locale's encoding, as before. */
void strings_are_equal::execute(Status *status, IRoutineMetadata *metadata, const In::Type &in,
                                Out::Type &out) {
  if (texts_declared_in_another_charset(status, metadata))
    answer<strings_are_equal, tessarin::strings_are_equal_in_locale_encoding>(
        status, out, argument(in.first_text, in.first_textNull),
        argument(in.second_text, in.second_textNull));
  else
    answer<strings_are_equal, tessarin::strings_are_equal>(
        status, out, argument(in.first_text, in.first_textNull),
        argument(in.second_text, in.second_textNull));
}

}  // namespace tessarin_udr::routines
