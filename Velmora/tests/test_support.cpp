// Helpers shared by Velmora's tests; see test_support.h.
#include "test_support.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  // A fatal assertion in a void helper returns only from the helper; the calling test goes on.
  ASSERT_TRUE(out.good()) << "cannot write " << path;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be read counts as a failure and gives an empty string.
  EXPECT_TRUE(in.good()) << "cannot read " << path;
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

void MakeFolder(const std::string& path) {
  std::error_code error;
  // create_directory returns false for a folder that already exists, so an existing path also
  // fails the test.
  ASSERT_TRUE(fs::create_directory(path, error)) << "cannot create " << path;
}

std::vector<std::string> FolderEntries(const std::string& path) {
  std::vector<std::string> names;
  std::error_code error;
  // An unreadable folder gives an empty list without a failure. Sorting makes comparisons with
  // fixed vectors independent of directory order.
  for (fs::directory_iterator entry(path, error), end; !error && entry != end;
       entry.increment(error))
    names.push_back(entry->path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string ParameterXml(const std::string& parameters) {
  // The parameter text is inserted as given, without escaping.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<settings>\n  <doc>\n" + parameters +
         "\n  </doc>\n</settings>\n";
}

std::string ParameterElement(const std::string& name, const std::string& value,
                      const std::string& list) {
  return "<parameter name=\"" + name + "\" value=\"" + value + "\"" +
         (list.empty() ? "" : " avail_list=\"" + list + "\"") + "/>";
}

bool FindValue(const std::vector<Parameter>& parameters, const std::wstring& name,
               std::wstring* value) {
  // The first parameter with the name wins. A null value checks only that the name is present.
  for (const Parameter& parameter : parameters) {
    if (parameter.name != name) continue;
    if (value != nullptr) *value = parameter.value;
    return true;
  }
  return false;
}

// Each entity refers to the one below it. For levels 2 this gives e0 "1", e1 "&e0;", e2 "&e1;" and
// the value "&e2;"; being a chain, it expands to "1" at any depth.
std::string NestedEntityReferences(int levels) {
  std::string dtd = "<!ENTITY e0 \"1\">";
  for (int i = 1; i <= levels; ++i)
    dtd += "<!ENTITY e" + std::to_string(i) + " \"&e" + std::to_string(i - 1) + ";\">";
  return "<?xml version=\"1.0\"?><!DOCTYPE s [" + dtd +
         "]><s><doc><parameter name=\"a\" value=\"&e" + std::to_string(levels) +
         ";\"/></doc></s>";
}

std::string LinuxAccessAcl() {
  std::string bytes;
  // Writes `size` bytes of value with the low byte first.
  const auto add = [&](std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xff);
  };
  add(2, 4);
  // A 4-byte leading value and five entries of 2, 2 and 4 bytes make 44 bytes in all.
  const std::uint32_t entries[][3] = {
      {0x01, 6, 0xffffffff}, {0x02, 4, 1234}, {0x04, 4, 0xffffffff},
      {0x10, 4, 0xffffffff}, {0x20, 0, 0xffffffff}};
  for (const auto& entry : entries) {
    add(entry[0], 2);
    add(entry[1], 2);
    add(entry[2], 4);
  }
  return bytes;
}

std::vector<std::string> LogLines(const std::string& log) {
  std::vector<std::string> lines;
  std::string::size_type start = 0;
  // An empty log gives no lines. Every line must end in CRLF, and a stray CR or LF inside a line
  // is reported as a failure.
  while (start < log.size()) {
    const std::string::size_type end = log.find("\r\n", start);
    if (end == std::string::npos) {
      ADD_FAILURE() << "log does not end in CRLF: " << log.substr(start);
      break;
    }
    lines.push_back(log.substr(start, end - start));
    EXPECT_EQ(lines.back().find_first_of("\r\n"), std::string::npos) << lines.back();
    start = end + 2;
  }
  return lines;
}

// Parses like LoggedResults, but keeps the file's order and any repeated names.
std::vector<std::pair<std::string, std::string>> LoggedLines(const std::string& logPath) {
  std::ifstream in(logPath, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  const std::string log = content.str();
  const std::string rule = "=====================================\r\n";
  std::vector<std::pair<std::string, std::string>> lines;
  std::string::size_type at = log.find(rule);
  if (at == std::string::npos) return lines;
  at += rule.size();
  for (;;) {
    const std::string::size_type end = log.find("\r\n", at);
    if (end == std::string::npos) break;
    const std::string line = log.substr(at, end - at);
    at = end + 2;
    const std::string::size_type colon = line.find("  :  ");
    if (colon == std::string::npos) continue;
    const std::string::size_type first = line.find_first_not_of(' ');
    lines.emplace_back(line.substr(first, colon - first), line.substr(colon + 5));
  }
  return lines;
}

std::map<std::string, std::string> LoggedResults(const std::string& logPath) {
  std::map<std::string, std::string> results;
  // A later line with the same name overwrites the earlier one.
  for (const auto& line : LoggedLines(logPath)) results[line.first] = line.second;
  return results;
}

// Each byte becomes one wide character, so only ASCII text keeps its meaning.
std::wstring Wide(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

std::string Utf8(const std::wstring& text) {
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    unsigned long c = static_cast<unsigned long>(text[i]);
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() &&
        static_cast<unsigned long>(text[i + 1]) >= 0xDC00 &&
        static_cast<unsigned long>(text[i + 1]) <= 0xDFFF) {
      // A high surrogate followed by a low one makes one code point, and ++i consumes the low
      // half. For example, D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<unsigned long>(text[++i]) - 0xDC00);
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      // A surrogate without its partner becomes '?'.
      bytes += '?';
      continue;
    }
    // The range of the code point picks 1 to 4 bytes. For example, U+00E9 gives 0xC0 | 3 = C3 and
    // 0x80 | 0x29 = A9.
    if (c < 0x80) {
      bytes += static_cast<char>(c);
    } else if (c < 0x800) {
      bytes += static_cast<char>(0xC0 | (c >> 6));
      bytes += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      bytes += static_cast<char>(0xE0 | (c >> 12));
      bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      bytes += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      bytes += static_cast<char>(0xF0 | (c >> 18));
      bytes += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      bytes += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return bytes;
}
