// RunLog: contract in run_log.h.
#include "program/run_log.h"

#include "platform/platform.h"

namespace {

// Characters that would let a name write lines of its own or change how
// the rest of a line reads: the C0 controls (a line end above all), DEL,
// the C1 controls (U+009B is a terminal's CSI), the line and paragraph
// separators, and the bidirectional marks, embeddings, overrides and
// isolates.
bool IsHiddenControl(wchar_t c) {
  const unsigned long code = static_cast<unsigned long>(c);
  return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x200E || code == 0x200F ||
         code == 0x2028 || code == 0x2029 || (code >= 0x202A && code <= 0x202E) ||
         (code >= 0x2066 && code <= 0x2069);
}

std::wstring WithoutControlCharacters(std::wstring text) {
  for (wchar_t& c : text)
    if (IsHiddenControl(c)) c = L'?';
  return text;
}

}  // namespace

RunLog::RunLog(const std::wstring& path) : file(OpenSharedForWriting(path)) {
  if (file == nullptr)
    std::fprintf(stderr,
                 "Velmora: %s cannot be opened as a regular file of its own; no log is written\n",
                 LogBytes(path).c_str());
}

RunLog::~RunLog() {
  if (file != nullptr) std::fclose(file);
}

void RunLog::Write(const std::wstring& text) {
  WriteBytes(LogBytes(WithoutControlCharacters(text)));
}

void RunLog::Write(long long number) { Write(GroupedNumber(number)); }

void RunLog::EndLine() {
  WriteBytes("\r\n");
  if (file != nullptr) std::fflush(file);
}

void RunLog::WriteBytes(const std::string& bytes) {
  if (file != nullptr && !bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
}
