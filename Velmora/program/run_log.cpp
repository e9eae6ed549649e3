// RunLog: contract in run_log.h.
#include "program/run_log.h"

#include "platform/platform.h"

RunLog::RunLog(const std::wstring& path) : file(OpenSharedForWriting(path)) {}

RunLog::~RunLog() {
  if (file != nullptr) std::fclose(file);
}

void RunLog::Write(const std::wstring& text) {
  WriteBytes(LogBytes(text));
}

void RunLog::Write(long long number) { Write(GroupedNumber(number)); }

void RunLog::EndLine() {
  WriteBytes("\r\n");
  if (file != nullptr) std::fflush(file);
}

void RunLog::WriteBytes(const std::string& bytes) {
  if (file != nullptr && !bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
}
