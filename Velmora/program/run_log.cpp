// RunLog: contract in run_log.h.
#include "program/run_log.h"

#include "platform/platform.h"

namespace {

// A control character in a name (a line end above all) would let the name
// write lines of its own: each becomes "?".
std::wstring WithoutControlCharacters(std::wstring text) {
  for (wchar_t& c : text)
    if (c < 0x20) c = L'?';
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
