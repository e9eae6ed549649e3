// Template documents and folders for benchmarks; contract in
// template_pairs.h.
#include "template_pairs.h"

#include <cstdio>

#include <sys/stat.h>

bool WriteBytes(const std::string& path, const std::string& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  // Success needs the full count written and a clean close, because fclose flushes buffered bytes
  // and can fail then; the file is closed even after a short write.
  const bool wrote = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && wrote;
}

std::string TemplateDocument(std::size_t parameters, bool old) {
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<settings>\n  <doc>\n";
  for (std::size_t i = 0; i < parameters; ++i) {
    const std::string name = "p" + std::to_string(i);
    // Both numbers stay within 0 to 999: p1 has old "old value 7" and new "new value 13". The
    // prefixes keep the two values different even where the numbers match, as for p0 (0 and 0).
    const std::string oldValue = "old value " + std::to_string(i * 7 % 1000);
    const std::string newValue = "new value " + std::to_string(i * 13 % 1000);
    text += "    <parameter name=\"" + name + "\" value=\"" + (old ? oldValue : newValue) + "\"";
    // Every fourth parameter lists both values between "a" and "z", in old and new documents
    // alike.
    if (i % 4 == 0) text += " avail_list=\"a;" + newValue + ";" + oldValue + ";z\"";
    text += "/>\n";
  }
  text += "  </doc>\n</settings>\n";
  return text;
}

bool WriteTemplatePairs(const std::string& folder, std::size_t files, std::size_t parameters) {
  const std::string oldFolder = folder + "/_OLD_template_OLD_";
  const std::string newFolder = folder + "/template";
  // mkdir results are ignored, so existing folders are reused; a folder that could not be made
  // shows up as a failed WriteBytes.
  mkdir(folder.c_str(), 0777);
  mkdir(oldFolder.c_str(), 0777);
  mkdir(newFolder.c_str(), 0777);
  const std::string oldText = TemplateDocument(parameters, true);
  const std::string newText = TemplateDocument(parameters, false);
  for (std::size_t i = 0; i < files; ++i) {
    char name[32];
    // The index is padded to five digits, so file 42 is bench_00042.xml.
    std::snprintf(name, sizeof name, "/bench_%05zu.xml", i);
    if (!WriteBytes(oldFolder + name, oldText) || !WriteBytes(newFolder + name, newText))
      return false;
  }
  return true;
}
