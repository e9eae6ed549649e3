// The shared private-root helpers: contract in private_root.h.
#include "private_root.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace tessarin_test {

void write_text_file(const fs::path &path, const std::string &content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

fs::path make_private_root(const fs::path &scratch, const fs::path &engine_dir,
                           const std::string &udr_dir,
                           const std::string &firebird_conf) {
  const fs::path root = scratch / "root";
  fs::create_directories(root / "intl");
  fs::create_directories(scratch / "lock");
  fs::create_directories(scratch / "tmp");
  for (const char *entry : {"plugins", "firebird.msg"})
    fs::create_symlink(engine_dir / entry, root / entry);
  // The character-set module refuses to load through a link: copy it.
  for (const char *entry : {"libfbintl.so", "fbintl.conf"})
    fs::copy_file(engine_dir / "intl" / entry, root / "intl" / entry);
  write_text_file(root / "plugins.conf",
                  "Plugin = UDR {\n"
                  "  Module = $(dir_plugins)/udr_engine\n"
                  "  Config = UDR_config\n"
                  "}\n"
                  "Config = UDR_config {\n"
                  "  path = " + udr_dir + "\n"
                  "}\n");
  write_text_file(root / "firebird.conf", firebird_conf);
  setenv("FIREBIRD", root.c_str(), 1);
  setenv("FIREBIRD_LOCK", (scratch / "lock").c_str(), 1);
  setenv("FIREBIRD_TMP", (scratch / "tmp").c_str(), 1);
  return root;
}

std::string with_prefixed_functions(const std::string &script,
                                    const std::string &prefix) {
  static const std::string kDeclaration = "CREATE OR ALTER FUNCTION ";
  std::istringstream in(script);
  std::string renamed;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(kDeclaration, 0) == 0) line.insert(kDeclaration.size(), prefix);
    renamed += line;
    renamed += '\n';
  }
  return renamed;
}

}  // namespace tessarin_test
