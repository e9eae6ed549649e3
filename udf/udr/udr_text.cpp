/*
** The time, regular-expression, comparison and file-check routines of the
** UDR module, as declared by tessarin_udr.sql (module TessarinUdr, engine
** UDR):
**
**   format_time(moment TIMESTAMP, format VARCHAR(255) CHARACTER SET UTF8)
**       RETURNS VARCHAR(4096) CHARACTER SET UTF8
**   regex_substring(subject VARCHAR(8191) CHARACTER SET UTF8,
**       pattern VARCHAR(1024) CHARACTER SET UTF8,
**       fallback VARCHAR(1024) CHARACTER SET UTF8)
**       RETURNS VARCHAR(8191) CHARACTER SET UTF8
**                                    routine regex_substring_utf8
**   strings_are_equal(first VARCHAR(4096) CHARACTER SET UTF8,
**       second VARCHAR(4096) CHARACTER SET UTF8) RETURNS INTEGER
**   file_validate(path VARCHAR(4096) CHARACTER SET UTF8) RETURNS BOOLEAN
**
** The routine regex_substring is the same search on bytes (one byte, one
** character), for declarations whose texts are VARCHAR(8191) and
** VARCHAR(1024) CHARACTER SET NONE.
**
** Each routine gives the same value as the legacy entry point of the same
** name (function_cores.h; file_validate TRUE for 1 and FALSE for 0), with
** these differences, all of them answers the legacy interface cannot give:
**   - a NULL argument gives NULL, for strings_are_equal and file_validate
**     too;
**   - texts may hold zero bytes, which a legacy CSTRING argument cannot:
**     regex_substring and regex_substring_utf8 search, match and return
**     every byte;
**     format_time's format ends at its first zero byte, as a C format
**     does; strings_are_equal holds a text with a zero byte equal only to
**     a byte-for-byte identical text (as it does a text that is not valid
**     in the locale's encoding); file_validate answers FALSE for a name
**     with a zero byte (no file has such a name, and the part before the
**     zero byte would name another file);
**   - memory exhausted raises the server's out-of-memory error instead of
**     giving NULL or 0 (regex_substring answers it with the text
**     "std::bad_alloc" when it happens during the search, as the legacy
**     entry point does).
** A result longer than the declared length raises the string-truncation
** error, as the legacy declarations do.
*/
#include "udr_support.h"

#include "function_cores.h"

using namespace tessarin_udr;

FB_UDR_BEGIN_FUNCTION(format_time)
  FB_UDR_MESSAGE(InMessage, (FB_TIMESTAMP, moment)(TESSARIN_UTF8_TEXT(255), format));
  FB_UDR_MESSAGE(OutMessage, (TESSARIN_UTF8_TEXT(4096), result));
  FB_UDR_EXECUTE_FUNCTION {
    out->resultNull = FB_TRUE;
    if (in->momentNull || in->formatNull) return;
    guarded(status, "format_time failed", [&] {
      ISC_TIMESTAMP moment;
      moment.timestamp_date = in->moment.date.value;
      moment.timestamp_time = in->moment.time.value;
      set_text(status, out->result, out->resultNull,
               tessarin::format_time(moment, TerminatedText(in->format).c_str()));
    });
  }
FB_UDR_END_FUNCTION

FB_UDR_BEGIN_FUNCTION(regex_substring)
  FB_UDR_MESSAGE(InMessage, (TESSARIN_TEXT(8191), subject)
                            (TESSARIN_TEXT(1024), pattern)
                            (TESSARIN_TEXT(1024), fallback));
  FB_UDR_MESSAGE(OutMessage, (TESSARIN_TEXT(8191), result));
  FB_UDR_EXECUTE_FUNCTION {
    out->resultNull = FB_TRUE;
    if (in->subjectNull || in->patternNull || in->fallbackNull) return;
    guarded(status, "regex_substring failed", [&] {
      set_text(status, out->result, out->resultNull,
               tessarin::regex_substring(text_of(in->subject),
                                         text_of(in->pattern),
                                         text_of(in->fallback)));
    });
  }
FB_UDR_END_FUNCTION

FB_UDR_BEGIN_FUNCTION(regex_substring_utf8)
  FB_UDR_MESSAGE(InMessage, (TESSARIN_UTF8_TEXT(8191), subject)
                            (TESSARIN_UTF8_TEXT(1024), pattern)
                            (TESSARIN_UTF8_TEXT(1024), fallback));
  FB_UDR_MESSAGE(OutMessage, (TESSARIN_UTF8_TEXT(8191), result));
  FB_UDR_EXECUTE_FUNCTION {
    out->resultNull = FB_TRUE;
    if (in->subjectNull || in->patternNull || in->fallbackNull) return;
    guarded(status, "regex_substring_utf8 failed", [&] {
      set_text(status, out->result, out->resultNull,
               tessarin::regex_substring_utf8(text_of(in->subject),
                                              text_of(in->pattern),
                                              text_of(in->fallback)));
    });
  }
FB_UDR_END_FUNCTION

FB_UDR_BEGIN_FUNCTION(strings_are_equal)
  FB_UDR_MESSAGE(InMessage, (TESSARIN_UTF8_TEXT(4096), first)
                            (TESSARIN_UTF8_TEXT(4096), second));
  FB_UDR_MESSAGE(OutMessage, (FB_INTEGER, result));
  FB_UDR_EXECUTE_FUNCTION {
    out->resultNull = FB_TRUE;
    if (in->firstNull || in->secondNull) return;
    guarded(status, "strings_are_equal failed", [&] {
      const TerminatedText first(in->first);
      const TerminatedText second(in->second);
      bool equal;
      if (first.has_zero_byte() || second.has_zero_byte())
        equal = first == second;
      else
        equal = tessarin::strings_are_equal(first.c_str(), second.c_str());
      out->result = equal ? 1 : 0;
      out->resultNull = FB_FALSE;
    });
  }
FB_UDR_END_FUNCTION

FB_UDR_BEGIN_FUNCTION(file_validate)
  FB_UDR_MESSAGE(InMessage, (TESSARIN_UTF8_TEXT(4096), path));
  FB_UDR_MESSAGE(OutMessage, (FB_BOOLEAN, result));
  FB_UDR_EXECUTE_FUNCTION {
    out->resultNull = FB_TRUE;
    if (in->pathNull) return;
    guarded(status, "file_validate failed", [&] {
      const TerminatedText path(in->path);
      const bool readable =
          !path.has_zero_byte() && tessarin::file_validate(path.c_str());
      out->result = readable ? FB_TRUE : FB_FALSE;
      out->resultNull = FB_FALSE;
    });
  }
FB_UDR_END_FUNCTION
