// The engine log reader: contract in engine_log.h.
#include "engine_log.h"

#include <algorithm>
#include <fstream>

namespace tessarin_test {
namespace {

// The log's entries: each begins at a line that is not indented.
std::vector<std::string> log_entries(std::istream &in) {
  std::vector<std::string> entries;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    const bool continues = line[0] == '\t' || line[0] == ' ';
    if (!continues || entries.empty()) entries.emplace_back();
    if (!entries.back().empty()) entries.back() += '\n';
    entries.back() += line;
  }
  return entries;
}

// The notice's last line is the system's text for the error, in the
// language of the process's user locale ("Call not implemented.").
bool is_missing_namespace_notice(const std::string &entry) {
  return entry.find("\n\tError creating private namespace\n") != std::string::npos &&
         entry.find("\n\toperating system directive CreateBoundaryDescriptor failed\n") !=
             std::string::npos &&
         std::count(entry.begin(), entry.end(), '\n') == 3;
}

}  // namespace

std::vector<std::string> engine_log_complaints(const std::filesystem::path &log) {
  std::ifstream in(log, std::ios::binary);
  std::vector<std::string> complaints;
  if (!in) return complaints;
  for (std::string &entry : log_entries(in))
    if (!is_missing_namespace_notice(entry)) complaints.push_back(std::move(entry));
  return complaints;
}

}  // namespace tessarin_test
