// Tessarin.dll as the server loads it: by module name, every entry point
// bound by exported name, and percent_ratio the very function of
// percent_difference (one address behind both names).
#include "test_support.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <string>

namespace {

class LoadedModule : public ::testing::Test {
 protected:
  void SetUp() override {
    module_ = LoadLibraryW(L"Tessarin.dll");
    ASSERT_NE(module_, nullptr) << "error " << GetLastError();
  }
  void TearDown() override {
    if (module_ != nullptr) FreeLibrary(module_);
  }
  FARPROC entry(const char *name) const { return GetProcAddress(module_, name); }

  HMODULE module_ = nullptr;
};

TEST_F(LoadedModule, BindsEveryEntryPointByName) {
  std::ifstream list(TESSARIN_EXPORTED_NAMES);
  int names = 0;
  for (std::string name; list >> name; ++names)
    EXPECT_NE(entry(name.c_str()), nullptr) << name;
  EXPECT_EQ(static_cast<std::size_t>(names), function_table_rows(TESSARIN_FUNCTION_TABLE));
}

TEST_F(LoadedModule, PercentRatioIsPercentDifference) {
  ASSERT_NE(entry("percent_difference"), nullptr);
  EXPECT_EQ(entry("percent_ratio"), entry("percent_difference"));
}

}  // namespace
