// Scratch folders; contract in scratch_folder.h.
#include "scratch_folder.h"

#include <filesystem>
#include <random>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder(const std::string& prefix, const std::string& base) {
  std::error_code error;
  const fs::path under = base.empty() ? fs::temp_directory_path(error) : fs::path(base);
  std::random_device seed;
  std::mt19937_64 random(seed());
  // A name another process took is tried again with other digits.
  for (int attempt = 0; attempt < 100 && !error; ++attempt) {
    const fs::path candidate = under / (prefix + "-" + std::to_string(random()));
    // create_directory returns false without an error when the name already exists, and another
    // name is tried. A real error ends the loop.
    if (fs::create_directory(candidate, error)) {
      path = candidate.generic_string();
      return;
    }
  }
  throw std::runtime_error("no scratch folder under " + under.string() +
                           (error ? ": " + error.message() : ""));
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  // Errors are ignored, since a destructor must not throw.
  fs::remove_all(path, ignored);
}

std::string ScratchFolder::operator/(const std::string& relative) const {
  return path + "/" + relative;
}
