/*
** The routines of the UDR module (TessarinUdr), declared by tessarin_udr.sql
** (engine UDR): one body per routine of udr_routine_table.h, which the
** build makes from the table of the functions with each routine's
** messages.  Each body hands its arguments to its core function
** (core/function_cores.h) through answer() or answer_as_legacy()
** (routine_call.h), so that it gives the same value as the legacy entry
** point of its name, with these differences, all of them answers the
** legacy interface cannot give:
**   - NULL arguments and failures are answered as the table "NULL and
**     failure" of docs/tessarin-functions.md has it (NULL for a NULL
**     argument, for the truth values too);
**   - a non-finite DOUBLE PRECISION result (percent_change(0, 5),
**     parse_canting('1e300/1e-300') or parse_canting('nan/1')) raises the
**     engine's "Floating-point overflow" (infinite) or "Floating-point
**     invalid operand" (NaN) error;
**   - a text may hold zero bytes, which a legacy CSTRING argument cannot:
**     a text the core reads as const char * ends at its first zero byte (a
**     number text, a time format: the reading stops at any character that
**     cannot continue anyway), one it takes as a std::string reaches it
**     whole (regex_substring searches, matches and returns every byte;
**     strings_are_equal and file_validate answer such texts by their
**     contracts);
**   - file_validate gives a BOOLEAN, strings_are_equal an INTEGER 1 or 0;
**   - the routines read the character sets of their declaration (the
**     routine's metadata): strings_are_equal reads texts declared in one
**     other than UTF-8 (WIN1252) in the user locale's encoding even where
**     their bytes would also be valid UTF-8, which the legacy entry point
**     cannot tell; the routines kept under the old names of
**     format_float_locale and format_time answer in UTF-8 where the
**     result is declared in it;
** A result longer than its declared length (format_float of 1e308 with 800
** decimals) raises the string-truncation error, as the legacy declarations
** do.  An alias has no routine of its own: the scripts declare it on the
** routine of the function it names.
**
** The *_as_legacy routines answer as the legacy entry points do
** (legacy_answers.h: the server's legacy errors for a DOUBLE PRECISION
** result, INTEGER truth values, texts up to their first zero byte); the
** migration script declares the functions moved from the
** legacy module on them.
*/
#include "routine_call.h"
#include "routine_registration.h"
#include "udr_routine_table.h"

#include "function_cores.h"

namespace tessarin_udr::routines {

using ::Firebird::IRoutineMetadata;

void percent_change::execute(Status *status, IRoutineMetadata *, const In::Type &in,
                             Out::Type &out) {
  answer<percent_change, tessarin::percent_change>(
      status, out, argument(in.a, in.aNull), argument(in.b, in.bNull));
}

void percent_difference::execute(Status *status, IRoutineMetadata *, const In::Type &in,
                                 Out::Type &out) {
  answer<percent_difference, tessarin::percent_difference>(
      status, out, argument(in.a, in.aNull), argument(in.b, in.bNull));
}

/* unused: an INTEGER the declaration keeps for existing callers; never
   read, NULL or not. */
void format_float::execute(Status *status, IRoutineMetadata *, const In::Type &in,
                           Out::Type &out) {
  answer<format_float, tessarin::format_float>(
      status, out, argument(in.val, in.valNull),
      argument(in.decimals, in.decimalsNull));
}

void format_float_c::execute(Status *status, IRoutineMetadata *, const In::Type &in,
                             Out::Type &out) {
  answer<format_float_c, tessarin::format_float_c>(
      status, out, argument(in.number, in.numberNull),
      argument(in.decimals, in.decimalsNull));
}

/* The separators in UTF-8, which format_float_locale is declared on. */
void format_float_locale_utf8::execute(Status *status, IRoutineMetadata *,
                                       const In::Type &in, Out::Type &out) {
  answer<format_float_locale_utf8, tessarin::format_float_locale_utf8>(
      status, out, argument(in.number, in.numberNull),
      argument(in.decimals, in.decimalsNull));
}

/* Kept for existing declarations: UTF-8 where the result is declared in
   it, otherwise the user locale's encoding. */
void format_float_locale::execute(Status *status, IRoutineMetadata *metadata,
                                  const In::Type &in, Out::Type &out) {
  answer_in_declared_encoding<format_float_locale, tessarin::format_float_locale_utf8,
                              tessarin::format_float_locale>(
      status, metadata, out, argument(in.number, in.numberNull),
      argument(in.decimals, in.decimalsNull));
}

void format_degree::execute(Status *status, IRoutineMetadata *, const In::Type &in,
                            Out::Type &out) {
  answer<format_degree, tessarin::format_degree>(
      status, out, argument(in.code, in.codeNull));
}

void format_angle::execute(Status *status, IRoutineMetadata *, const In::Type &in,
                           Out::Type &out) {
  answer<format_angle, tessarin::format_angle>(
      status, out, argument(in.radians, in.radiansNull));
}

void format_latitude::execute(Status *status, IRoutineMetadata *, const In::Type &in,
                              Out::Type &out) {
  answer<format_latitude, tessarin::format_latitude>(
      status, out, argument(in.radians, in.radiansNull));
}

void format_longitude::execute(Status *status, IRoutineMetadata *, const In::Type &in,
                               Out::Type &out) {
  answer<format_longitude, tessarin::format_longitude>(
      status, out, argument(in.radians, in.radiansNull));
}

void format_latitude_iso_6709::execute(Status *status, IRoutineMetadata *,
                                       const In::Type &in, Out::Type &out) {
  answer<format_latitude_iso_6709, tessarin::format_latitude_iso_6709>(
      status, out, argument(in.radians, in.radiansNull));
}

void format_longitude_iso_6709::execute(Status *status, IRoutineMetadata *,
                                        const In::Type &in, Out::Type &out) {
  answer<format_longitude_iso_6709, tessarin::format_longitude_iso_6709>(
      status, out, argument(in.radians, in.radiansNull));
}

void format_canting::execute(Status *status, IRoutineMetadata *, const In::Type &in,
                             Out::Type &out) {
  answer<format_canting, tessarin::format_canting>(
      status, out, argument(in.ratio, in.ratioNull));
}

void parse_canting::execute(Status *status, IRoutineMetadata *, const In::Type &in,
                            Out::Type &out) {
  answer<parse_canting, tessarin::parse_canting>(
      status, out, argument(in.canting, in.cantingNull));
}

/* The zone's name in UTF-8, which format_time is declared on. */
void format_time_utf8::execute(Status *status, IRoutineMetadata *, const In::Type &in,
                               Out::Type &out) {
  answer<format_time_utf8, tessarin::format_time_utf8>(
      status, out, argument(in.moment, in.momentNull),
      argument(in.time_format, in.time_formatNull));
}

/* Kept for existing declarations: UTF-8 where the result is declared in
   it, otherwise the user locale's encoding. */
void format_time::execute(Status *status, IRoutineMetadata *metadata, const In::Type &in,
                          Out::Type &out) {
  answer_in_declared_encoding<format_time, tessarin::format_time_utf8, tessarin::format_time>(
      status, metadata, out, argument(in.moment, in.momentNull),
      argument(in.time_format, in.time_formatNull));
}

/* The search over UTF-8 characters that regex_substring is declared on. */
void regex_substring_utf8::execute(Status *status, IRoutineMetadata *,
                                   const In::Type &in, Out::Type &out) {
  answer<regex_substring_utf8, tessarin::regex_substring_utf8>(
      status, out, argument(in.subject, in.subjectNull),
      argument(in.pattern, in.patternNull), argument(in.fallback, in.fallbackNull));
}

/* The search over bytes, kept for existing declarations. */
void regex_substring::execute(Status *status, IRoutineMetadata *, const In::Type &in,
                              Out::Type &out) {
  answer<regex_substring, tessarin::regex_substring>(
      status, out, argument(in.subject, in.subjectNull),
      argument(in.pattern, in.patternNull), argument(in.fallback, in.fallbackNull));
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

void file_validate::execute(Status *status, IRoutineMetadata *, const In::Type &in,
                            Out::Type &out) {
  answer<file_validate, tessarin::file_validate>(
      status, out, argument(in.path, in.pathNull));
}

/* The legacy answers. */

void percent_change_as_legacy::execute(Status *status, IRoutineMetadata *metadata,
                                       const In::Type &in, Out::Type &out) {
  answer_as_legacy<percent_change_as_legacy, tessarin::percent_change>(
      status, metadata, out, argument(in.a, in.aNull), argument(in.b, in.bNull));
}

void percent_difference_as_legacy::execute(Status *status, IRoutineMetadata *metadata,
                                           const In::Type &in, Out::Type &out) {
  answer_as_legacy<percent_difference_as_legacy, tessarin::percent_difference>(
      status, metadata, out, argument(in.a, in.aNull), argument(in.b, in.bNull));
}

void parse_canting_as_legacy::execute(Status *status, IRoutineMetadata *metadata,
                                      const In::Type &in, Out::Type &out) {
  answer_as_legacy<parse_canting_as_legacy, tessarin::parse_canting>(
      status, metadata, out, argument(in.canting, in.cantingNull));
}

void regex_substring_utf8_as_legacy::execute(Status *status, IRoutineMetadata *metadata,
                                             const In::Type &in, Out::Type &out) {
  answer_as_legacy<regex_substring_utf8_as_legacy, tessarin::regex_substring_utf8>(
      status, metadata, out, argument(in.subject, in.subjectNull),
      argument(in.pattern, in.patternNull), argument(in.fallback, in.fallbackNull));
}

void strings_are_equal_as_legacy::execute(Status *status, IRoutineMetadata *metadata,
                                          const In::Type &in, Out::Type &out) {
  answer_as_legacy<strings_are_equal_as_legacy, tessarin::strings_are_equal>(
      status, metadata, out, argument(in.first_text, in.first_textNull),
      argument(in.second_text, in.second_textNull));
}

void file_validate_as_legacy::execute(Status *status, IRoutineMetadata *metadata,
                                      const In::Type &in, Out::Type &out) {
  answer_as_legacy<file_validate_as_legacy, tessarin::file_validate>(
      status, metadata, out, argument(in.path, in.pathNull));
}

/* Every routine above, registered with the engine when the library loads. */
const Registrations<table_routines, OwnBody> registered_routines("");
const Registrations<legacy_answer_routines, OwnBody> registered_legacy_answers("");

}  // namespace tessarin_udr::routines
