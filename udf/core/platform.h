/*
** What Tessarin asks of the operating system and its C library, behind
** one interface.  Each part below is implemented once for each system, in
** the files its comment names (a pair NAME-posix.cpp, NAME-win32.cpp),
** whose opening comments say how; this header says what callers get.
** Everything here reads the user's default locale or the classic "C"
** locale through objects of its own (made for the call, or on POSIX
** systems kept by the calling thread while the environment names the same
** locale); nothing reads or changes the process-wide locale.
*/
#ifndef TESSARIN_PLATFORM_H
#define TESSARIN_PLATFORM_H

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>

namespace tessarin {

/*
** Numbers in the classic "C" locale (classic_number-posix.cpp,
** classic_number-win32.cpp).
**
** classic_atof(text) reads a number from the start of a zero-terminated
** text the way the C library's atof() does in the classic "C" locale:
** leading white space is skipped, the longest leading run that forms a
** number is read ("." as the decimal point) and the rest is ignored; a
** text that holds no number reads as 0.  It never consults or changes the
** process-wide locale.
**
** classic_strtod(text, used) converts a number at the start of text like
** strtod() in the classic "C" locale, stores in *used how many characters
** it took (0 when no number begins the text) and returns its value; a
** number out of range gives an infinity or the underflowed value, as
** strtod() gives them.
**
** Neither function consults or changes the process-wide locale; each
** makes its "C" locale object for the call (when that cannot be made, the
** answer is 0 and *used 0).
*/

double classic_atof(const char *text);
double classic_strtod(const char *text, std::size_t *used);

/*
** The encoding of a text that crosses this interface: UTF-8, as the
** declarations of the functions give their texts, or the multibyte
** encoding of the user's default locale (on Windows its ANSI code page),
** the bytes that declarations without a character set hand over and
** expect.  The locale decides the rules (case mapping, separators,
** grouping) under either.
*/

enum class TextEncoding { utf8, user_locale };

/*
** The numeric conventions of the user's default locale (the locale that
** the empty name selects; on POSIX systems the one that LC_ALL,
** LC_NUMERIC or LANG of the process environment names; implemented by
** user_numeric-posix.cpp and user_numeric-win32.cpp).
**
** read_user_numeric(conventions, encoding) copies the decimal separator,
** group separator and grouping of the locale the environment names at
** the moment of the call into *conventions and returns true: read from a
** locale object of the numeric category made for the call, or on POSIX
** systems those the calling thread read last while the environment has
** named that same locale since (user_locale_of_thread-posix.h).  The
** separators are copied whole, in the encoding asked for: the bytes the
** locale defines (TextEncoding::user_locale; in a UTF-8 locale a
** separator may be several bytes long), or those characters in UTF-8
** whatever the locale's own encoding (TextEncoding::utf8).  grouping
** holds the group sizes like localeconv()'s grouping: from the rightmost
** group leftwards, the last size repeating; a size <= 0 or CHAR_MAX ends
** the grouping.  When the environment names a locale that cannot be created, or a separator has
** no UTF-8 form, it returns false and leaves *conventions untouched.  The
** process-wide locale is neither read nor changed.
*/

struct NumericConventions {
  std::string decimal_point = ".";
  std::string thousands_sep;  // empty: no grouping
  std::string grouping;       // empty: no grouping
};

bool read_user_numeric(NumericConventions *conventions, TextEncoding encoding);

/*
** Wide characters and case mapping of the user's default locale (the
** locale that the empty name selects; on POSIX systems the one that
** LC_ALL, LC_CTYPE or LANG of the process environment names), for one
** call at a time (user_ctype-posix.cpp, user_ctype-win32.cpp).
**
** UserCtype user;  takes a locale object of the character category that
**     the environment names at that moment (the classic "C" locale when it
**     names one that cannot be created) for this object alone: made for it
**     and freed on destruction, or on POSIX systems the calling thread's,
**     kept while the environment names the same locale.
** user.upper_wide(text, encoding, buffer, limit) converts the
**     zero-terminated text from UTF-8 or from the locale's multibyte
**     encoding (TextEncoding) into buffer, which holds
**     limit * kWideUnitsPerCharacter wide units and is zero-filled by the
**     caller, and maps every converted character to upper case.  It
**     converts the whole text when it has fewer than limit characters (the
**     zero after it is left in place), and otherwise exactly the first
**     limit characters, whatever their number of units: where wchar_t is
**     UTF-16 (Windows) a character beyond U+FFFF is one character of two
**     units, and the cut never falls between them.  It
**     returns false when the text, within the characters it converts, is
**     not valid in the encoding, or ends in an incomplete character;
**     buffer then holds no meaningful text.  The case mapping is the
**     locale's under either encoding: a UTF-8 text under a user locale
**     whose own encoding is ISO-8859-1 takes that locale's upper cases.
**
** The process-wide locale is neither read nor changed.  Throws
** std::bad_alloc when memory is exhausted.
*/

constexpr std::size_t kWideUnitsPerCharacter = sizeof(wchar_t) < 4 ? 2 : 1;

class UserCtype {
 public:
  UserCtype();
  ~UserCtype();
  UserCtype(const UserCtype &) = delete;
  UserCtype &operator=(const UserCtype &) = delete;

  bool upper_wide(const char *text, TextEncoding encoding, wchar_t *buffer,
                  std::size_t limit) const;

 private:
  struct Locale;
  std::unique_ptr<Locale> locale_;
};

/*
** strftime_in_c_locale(buffer, size, format, record, encoding) is
** strftime() in the classic "C" locale (strftime_in_c_locale-posix.cpp,
** strftime_in_c_locale-win32.cpp): the length written, or 0 when the text
** does not fit (or is empty).  On POSIX systems strftime_l() with a
** "C" locale object made for the call; on Windows c_locale_strftime()
** (c_locale_strftime.h), which writes every conversion itself, with the
** local time zone.  encoding is that of the zone's name (%Z), the one
** text the system may write beyond ASCII: on Windows the name in the
** ANSI code page of the user's default locale or in UTF-8; on POSIX
** systems the record's zone abbreviation, the same bytes under either.
** Throws std::bad_alloc when memory is exhausted.
*/
std::size_t strftime_in_c_locale(char *buffer, std::size_t size, const char *format,
                                 const std::tm &record, TextEncoding encoding);

/*
** make_regex_char_tables() returns PCRE2 character tables built from the
** character classification of the LC_CTYPE part of the global C++ locale
** (std::locale()) at the moment of the call, or a null pointer when that is
** the classic "C"/"POSIX" locale, when it has no usable name, when the
** tables cannot be built, or on Windows when the C runtime has no
** per-thread locale; a null pointer means PCRE2's built-in tables.  The
** tables are built on the calling thread alone: the process-wide locale
** is read, never changed (regex_char_tables-posix.cpp,
** regex_char_tables-win32.cpp).  release_regex_char_tables()
** (regex_char_tables.h) frees them.
*/
const uint8_t *make_regex_char_tables();

/*
** can_open_for_reading(path) tells whether the named file can be opened
** for reading on this machine.  What the name is is found first, without
** opening it for reading: only a regular file (on POSIX systems a
** directory too; on Windows a file on a disk, never a folder) is then
** opened for reading, with sharing that denies nobody, and closed at once;
** a FIFO, a socket, a pipe or a device gives false unopened.  Nothing is
** read or written.  Every reason for failing (no such file, no right to
** read it, a name the file system refuses, an empty name) gives false.
**
** The wait is bounded.  On POSIX systems the check runs on a worker
** thread, which the call waits for at most 3 s: an open that a file
** system keeps waiting (a hung network mount) gives false then, its
** worker left behind until the open returns; while 16 such opens are
** stuck, every call gives false at once; so does a call for which no
** worker can be started or memory is exhausted (open_workers-posix.cpp,
** over readable_file-posix.h).  On Windows only a name on a drive of this
** machine is opened, never a network name, a mapped network drive or a
** device (local_file_path-win32.h), and the call waits for its open
** (readable_file-win32.cpp).
*/
bool can_open_for_reading(const char *path);

/*
** thread_cpu_seconds() is the CPU time (user and system) the calling
** thread has used so far, in seconds, from an origin of its own: only the
** difference of two readings on one thread means anything.  It gives 0
** when the system cannot tell (thread_cpu_clock-posix.cpp,
** thread_cpu_clock-win32.cpp).
*/
double thread_cpu_seconds();

}  // namespace tessarin

#endif
