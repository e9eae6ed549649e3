// The operating-system services the run needs, behind one interface.
// platform-posix.cpp implements it for POSIX systems, platform-win32.cpp for
// Windows. All texts are wide; on POSIX they are converted to and from the
// bytes the system uses with the user's default locale (see
// locale_text-posix.h), so a name the locale cannot decode still names the
// same file.
//
// kPathSeparator: the separator the run appends to folders, '\\' on Windows
// and '/' elsewhere.
//
// CurrentLocalTime() returns the local time now, broken into fields: day of
// the month (1-31), month (1-12), full year, hour (0-23), minute, second.
//
// HideConsoleWindow() hides the console window of the process, if it has
// one; elsewhere it does nothing.
//
// OpenSharedForWriting(path) opens `path` for binary writing, in a mode
// that lets other processes read and write it meanwhile, and empties it.
// It is created when missing (on POSIX exclusively, mode 0644 whatever the
// umask). It is never opened through a link (a symbolic link on POSIX, any
// reparse point on Windows), and it must be a regular file with no other
// name (one hard link): anything else (a link, even a dangling one, a
// FIFO, a device, a folder, a file with a second name) is left untouched,
// is neither truncated nor created, and the result is nullptr, as it is
// when the file cannot be opened at all. No opening can wait (a FIFO never
// blocks it). On POSIX a regular file that another account owns, or that
// its group or others may write, is not written into either: a fresh file
// (made exclusively beside it under a random name, mode 0644) is renamed
// over it, so that the log written is the running user's own.
//
// LogBytes(text) gives `text` in the encoding of the user's default locale
// (on Windows the ANSI code page of the user's locale), every code unit
// that the encoding cannot represent written as "?". On POSIX, under an
// encoding of one byte per character, the bytes 0x7F to 0x9F (DEL and the
// C1 controls of ISO 8859) are written as "?" too.
//
// GroupedNumber(number) writes an integer in decimal with the digit
// grouping of the user's default locale ("12.345" in German).
//
// POSIX only:
// WideArguments(argc, argv) converts the command line to wide texts.
// NativePath(path) gives the bytes of a wide path that the system calls take.
#ifndef VELMORA_PLATFORM_H
#define VELMORA_PLATFORM_H

#include <cstdio>
#include <string>
#include <vector>

#ifdef _WIN32
constexpr wchar_t kPathSeparator = L'\\';
#else
constexpr wchar_t kPathSeparator = L'/';
#endif

struct LocalTime {
  int day;
  int month;
  int year;
  int hour;
  int minute;
  int second;
};

LocalTime CurrentLocalTime();

void HideConsoleWindow();

std::FILE* OpenSharedForWriting(const std::wstring& path);

std::string LogBytes(const std::wstring& text);

std::wstring GroupedNumber(long long number);

#ifndef _WIN32
std::vector<std::wstring> WideArguments(int argc, char** argv);

std::string NativePath(const std::wstring& path);
#endif

#endif  // VELMORA_PLATFORM_H
