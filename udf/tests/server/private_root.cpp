// The shared private-root helpers: contract in private_root.h.
#include "private_root.h"

#include "engine_host.h"
#include "test_support.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace tessarin_test {
namespace {

// The engine provider whose plugin file lies in dir/plugins, or "".
std::string provider_in(const fs::path &dir) {
  for (const char *provider : {"Engine13", "Engine12"}) {
    std::string lower = provider;
    lower[0] = 'e';
    for (const fs::path &file :
         {dir / "plugins" / ("lib" + std::string(provider) + ".so"),
          dir / "plugins" / (lower + ".dll")}) {
      std::error_code error;
      if (fs::is_regular_file(file, error)) return provider;
    }
  }
  return "";
}

// The file at `to` is the file at `from`: a hard link, or a copy where the
// file system or its rules refuse the link.
void place_file(const fs::path &from, const fs::path &to) {
  std::error_code error;
  fs::create_hard_link(from, to, error);
  if (error) fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

// The tree at `from` placed at `to` file by file (links are followed).
void place_tree(const fs::path &from, const fs::path &to) {
  if (!fs::is_directory(from)) {
    place_file(from, to);
    return;
  }
  fs::create_directories(to);
  for (const fs::directory_entry &entry : fs::directory_iterator(from))
    place_tree(entry.path(), to / entry.path().filename());
}

// What a root takes of an engine's folder: the engine's plugins, character
// sets, messages and time-zone data, and on Windows the DLLs and ICU data
// at the top of the folder, which the engine loads from its root.
bool belongs_in_root(const fs::path &entry) {
  const std::string name = entry.filename().string();
  if (name == "plugins" || name == "intl" || name == "tzdata" || name == "firebird.msg")
    return true;
  const std::string extension = entry.extension().string();
  return fs::is_regular_file(entry) && (extension == ".dll" || extension == ".dat");
}

}  // namespace

FirebirdEngine loaded_engine(const fs::path &default_dir) {
  std::vector<fs::path> candidates;
  const fs::path client = loaded_client_library();
  if (!client.empty()) {
    candidates.push_back(client.parent_path());                // kit\fbclient.dll
    candidates.push_back(client.parent_path().parent_path());  // kit/lib/libfbclient.so.2
  }
  if (!default_dir.empty()) candidates.push_back(default_dir);
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const std::string provider = provider_in(candidates[i]);
    const bool beside_client = !client.empty() && i < 2;
    if (!provider.empty()) return FirebirdEngine{candidates[i], provider, beside_client};
  }
  throw std::runtime_error("no Firebird engine beside the client library " + client.string() +
                           " nor in " + default_dir.string());
}

void write_text_file(const fs::path &path, const std::string &content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

void install_module(const fs::path &file, const fs::path &folder) {
  fs::create_directories(folder);
  // The root may have taken the module already from an engine folder
  // where it is installed (then the file may be a link to it).
  fs::remove(folder / file.filename());
  place_file(file, folder / file.filename());
}

fs::path make_private_root(const fs::path &scratch_folder, const FirebirdEngine &engine,
                           const std::string &firebird_conf) {
  // Paths in the system's own form: the engine compares the names of its
  // lock files as texts.
  const fs::path scratch = fs::path(scratch_folder).make_preferred();
  const fs::path root = scratch / "root";
  fs::create_directories(root);
  fs::create_directories(scratch / "lock");
  fs::create_directories(scratch / "tmp");
  prepare_lock_folder(scratch / "lock");
  for (const fs::directory_entry &entry : fs::directory_iterator(engine.dir))
    if (belongs_in_root(entry.path()))
      place_tree(entry.path(), root / entry.path().filename());
  fs::create_directories(root / "UDF");
  fs::create_directories(root / "plugins" / "udr");
  // A kit finds plugins/udr as $(dir_plugins)/udr, its own default;
  // Debian's engine takes $(dir_plugins) from its build, so it is given
  // the folder by its full path.
  const std::string udr_folder =
      engine.is_kit ? "$(dir_plugins)/udr" : (root / "plugins" / "udr").string();
  write_text_file(root / "plugins.conf",
                  "Plugin = UDR {\n"
                  "  Module = $(dir_plugins)/udr_engine\n"
                  "  Config = UDR_config\n"
                  "}\n"
                  "Config = UDR_config {\n"
                  "  path = " + udr_folder + "\n"
                  "}\n");
  write_text_file(root / "firebird.conf", firebird_conf);
  set_environment("FIREBIRD", root.string().c_str());
  set_environment("FIREBIRD_LOCK", (scratch / "lock").string().c_str());
  set_environment("FIREBIRD_TMP", (scratch / "tmp").string().c_str());
  return root;
}

std::string with_prefixed_functions(const std::string &script,
                                    const std::string &prefix) {
  static const std::string kDeclaration = "CREATE OR ALTER FUNCTION ";
  std::istringstream in(script);
  std::string renamed;
  bool in_refusal = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("-- The refusal", 0) == 0) in_refusal = true;
    if (in_refusal) {
      in_refusal = line.rfind("-- End of the refusal.", 0) != 0;
      continue;
    }
    if (line.rfind(kDeclaration, 0) == 0) line.insert(kDeclaration.size(), prefix);
    renamed += line;
    renamed += '\n';
  }
  return renamed;
}

}  // namespace tessarin_test
