// The run log: a text file of CRLF-terminated lines in the encoding of the
// user's default locale.
//
// RunLog(path): creates or truncates `path` in a mode that shares it with
//   other processes, never through a link and only as a regular file of
//   one name, and never one another account owns or may write (a fresh
//   file then takes its place; OpenSharedForWriting() in
//   platform/platform.h). When the file cannot be opened so, standard
//   error says that no log is written, and every later write is dropped.
// Write(text): appends wide text to the current line, converted with the
//   user's default locale; a code unit that the encoding cannot represent is
//   written as "?" and the log goes on, and so is every control character
//   (below U+0020: line ends, tabs; DEL and U+0080 to U+009F) and every
//   character that changes how a line reads (U+2028, U+2029, U+200E,
//   U+200F, U+202A to U+202E, U+2066 to U+2069), so that no text can start
//   a line or disguise one.
// Write(number): appends an integer formatted by the same locale (so with
//   its digit grouping).
// EndLine(): ends the current line with "\r\n" and flushes it to the file.
// The destructor closes the file.
#ifndef VELMORA_PROGRAM_RUN_LOG_H
#define VELMORA_PROGRAM_RUN_LOG_H

#include <cstdio>
#include <string>

class RunLog {
 public:
  explicit RunLog(const std::wstring& path);
  ~RunLog();
  RunLog(const RunLog&) = delete;
  RunLog& operator=(const RunLog&) = delete;

  void Write(const std::wstring& text);
  void Write(long long number);
  void EndLine();

 private:
  void WriteBytes(const std::string& bytes);

  std::FILE* file;
};

#endif  // VELMORA_PROGRAM_RUN_LOG_H
