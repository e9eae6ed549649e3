// A pair whose documents do not fit into the memory the run may take fails
// alone: it is logged as a template that cannot be read, nothing of it is
// written, the other pairs are synced and the run ends with DONE. The limit
// is the address space of the run (RLIMIT_AS), which the sanitizers'
// shadow memory does not fit into.
#include <string>

#include <gtest/gtest.h>

#include "program_runner.h"
#include "test_support.h"

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

std::string Template(const std::string& value, const std::string& more) {
  return ParameterXml("<parameter name=\"a\" value=\"" + value + "\"/>" + more);
}

TEST(MemoryLimit, APairTooBigForTheMemoryLeftFailsAlone) {
  if (kSanitized) GTEST_SKIP() << "a sanitized program does not start under an address-space limit";
  ScratchFolder scratch;
  const std::string data = scratch / "data", work = scratch / "work";
  for (const std::string& folder : {data, work, data + "/template", data + "/_OLD_template_OLD_"})
    MakeFolder(folder);
  // 14 MB, under the read bound: 3.5 million elements, some hundred bytes
  // each in the document tree.
  std::string elements;
  for (int i = 0; i < 3500000; ++i) elements += "<x/>";
  const std::string big = Template("2", elements);
  WriteFile(data + "/template/big.xml", big);
  WriteFile(data + "/_OLD_template_OLD_/big.xml", Template("1", ""));
  WriteFile(data + "/template/z.xml", Template("2", ""));
  WriteFile(data + "/_OLD_template_OLD_/z.xml", Template("1", ""));

  ProgramRun run;
  run.arguments = {data};
  run.workFolder = work;
  run.memoryLimit = rlim_t{300} << 20;
  const ProgramOutcome outcome = RunProgram(run);
  ASSERT_TRUE(outcome.ExitedWithZero()) << outcome.failure << outcome.standardError;

  const std::map<std::string, std::string> logged = LoggedResults(work + "/settings_sync.log");
  EXPECT_EQ(logged, (std::map<std::string, std::string>{{"big.xml", "-1"}, {"z.xml", "1"}}));
  EXPECT_EQ(LogLines(ReadFile(work + "/settings_sync.log")).back(), "DONE");
  EXPECT_EQ(ReadFile(data + "/template/big.xml"), big);
  EXPECT_NE(ReadFile(data + "/template/z.xml").find("value=\"1\""), std::string::npos);
}

}  // namespace
