// Helpers shared by Velmora's tests on POSIX systems and on Windows:
// whole-file reads and writes, folder listings, a small builder for
// parameter files, the reading of run logs and text conversions. Scratch
// folders (scratch_folder.h) and the documents as bytes (document_bytes.h:
// repeated, nested, UTF-16) come with it, since nearly every test uses them.
#ifndef VELMORA_TESTS_TEST_SUPPORT_H
#define VELMORA_TESTS_TEST_SUPPORT_H

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "document_bytes.h"
#include "scratch_folder.h"
#include "sync/parameters.h"

void WriteFile(const std::string& path, const std::string& bytes);
// The file's bytes; fails the current test when it cannot be read.
std::string ReadFile(const std::string& path);
void MakeFolder(const std::string& path);
// Names in the folder, sorted, without "." and "..".
std::vector<std::string> FolderEntries(const std::string& path);

// A parameter file: an XML declaration, a root element "settings" and a
// "doc" element holding `parameters` (raw XML).
std::string ParameterXml(const std::string& parameters);

// One parameter element with "name" and "value" and, when `list` is not
// empty, "avail_list" (raw XML, the texts put in as they are).
std::string ParameterElement(const std::string& name, const std::string& value,
                      const std::string& list = "");

// Whether a parameter of `parameters` is named exactly `name`; if so, the
// value of the first such parameter goes to `value` (when not nullptr).
bool FindValue(const std::vector<Parameter>& parameters, const std::wstring& name,
               std::wstring* value = nullptr);

// An old-style parameter file whose one value, of the parameter "a", is a
// chain of `levels` entity references, each defined by the next ("&e60000;"
// standing for "&e59999;" and so on down to "1").
std::string NestedEntityReferences(int levels);

// The extended attribute system.posix_acl_access of Linux in the kernel's
// form: owner rw, user 1234 r, group r, mask r, others nothing.
std::string LinuxAccessAcl();

// The lines of a run log, split at CRLF; a line end of any other form fails
// the current test.
std::vector<std::string> LogLines(const std::string& log);

// Each file line of the run log at `logPath` ("  name  :  result") mapped
// to its result text ("1", "-1", "SAVE FAILED", ...). Lines of the header,
// the rule and "DONE" are not in the map, nor is a last line without its
// CRLF (a killed run may leave one).
std::map<std::string, std::string> LoggedResults(const std::string& logPath);

// The same lines in the order the run wrote them, as (name, result).
std::vector<std::pair<std::string, std::string>> LoggedLines(const std::string& logPath);

// The same as a wide path, for the code under test (ASCII paths only).
std::wstring Wide(const std::string& ascii);

// Wide text as UTF-8; a lone surrogate becomes "?".
std::string Utf8(const std::wstring& text);

#endif  // VELMORA_TESTS_TEST_SUPPORT_H
