// tessarin_version(): the project's version and the module that answers,
// through the legacy entry point and through the core for each module.
#include "function_cores.h"
#include "tessarin.h"

#include "owned_result.h"

#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>

namespace {

// The version of the build (the project's, as the packages carry it).
const std::string kVersion = TESSARIN_PROJECT_VERSION;

TEST(TessarinVersion, TheVersionIsThreeNumbers) {
  EXPECT_TRUE(std::regex_match(kVersion, std::regex("[0-9]+\\.[0-9]+\\.[0-9]+"))) << kVersion;
}

TEST(TessarinVersion, EachModuleAnswersTheVersionAndItsName) {
  const struct {
    tessarin::Module module;
    const char *answer;
  } cases[] = {{tessarin::Module::legacy, " legacy"}, {tessarin::Module::udr, " udr"}};
  for (const auto &c : cases)
    EXPECT_EQ(tessarin::tessarin_version(c.module), kVersion + c.answer);
}

TEST(TessarinVersion, TheLegacyEntryPointAnswersForTheLegacyModule) {
  EXPECT_EQ(take_result(tessarin_version()), std::optional<std::string>(kVersion + " legacy"));
}

}  // namespace
