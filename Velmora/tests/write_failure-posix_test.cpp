// Saves that cannot be written, over many templates in one run of the
// built program: a file size limit that only the larger templates exceed,
// and a template folder that cannot take a new file. Every such template
// stays byte-identical, its log line reads "SAVE FAILED", no temporary file
// is left behind, and the run goes on with the next template.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "program_runner.h"
#include "test_support.h"

namespace {

const int kTemplates = 40;

std::string Name(int i) { return "t" + std::to_string(100 + i) + ".xml"; }

std::string Template(int i, const std::string& value, std::size_t padding) {
  return ParameterXml("<!--" + std::string(padding, '.') + "-->" +
                      "<parameter name=\"p\" value=\"" + value + "\"/>" +
                      "<parameter name=\"q" + std::to_string(i) + "\" value=\"" + value + "\"/>");
}

class WriteFailure : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(chmod(scratch.Path().c_str(), 0755), 0);
    MakeFolder(data);
    MakeFolder(work);
    ASSERT_EQ(chmod(work.c_str(), 0777), 0);
    MakeFolder(data + "/template");
    MakeFolder(data + "/_OLD_template_OLD_");
  }

  // Templates with an odd index are larger than `largeAt` bytes, the others
  // smaller; the old value of every parameter differs from the new one.
  void WriteTemplates(std::size_t largeAt) {
    for (int i = 0; i < kTemplates; ++i) {
      const std::size_t padding = i % 2 == 1 ? largeAt + 100 : 100;
      WriteFile(data + "/_OLD_template_OLD_/" + Name(i), Template(i, "old", 0));
      WriteFile(data + "/template/" + Name(i), Template(i, "new", padding));
      before.push_back(ReadFile(data + "/template/" + Name(i)));
    }
  }

  ScratchFolder scratch;
  const std::string data = scratch / "data";
  const std::string work = scratch / "work";
  std::vector<std::string> before;
};

TEST_F(WriteFailure, FileSizeLimitFailsTheLargeSavesOnlyAndTheRunGoesOn) {
  const rlim_t limit = 16384;
  WriteTemplates(limit);
  ProgramRun run;
  run.arguments = {data};
  run.workFolder = work;
  run.fileSizeLimit = limit;
  ASSERT_TRUE(RunProgram(run).ExitedWithZero());

  const auto logged = LoggedResults(work + "/settings_sync.log");
  ASSERT_EQ(logged.size(), static_cast<std::size_t>(kTemplates));
  for (int i = 0; i < kTemplates; ++i) {
    SCOPED_TRACE(Name(i));
    const std::string now = ReadFile(data + "/template/" + Name(i));
    if (i % 2 == 1) {
      EXPECT_EQ(logged.at(Name(i)), "SAVE FAILED");
      EXPECT_EQ(now, before[static_cast<std::size_t>(i)]);
    } else {
      EXPECT_EQ(logged.at(Name(i)), "2");
      EXPECT_NE(now.find("name=\"p\" value=\"old\""), std::string::npos) << now;
    }
  }
  EXPECT_EQ(FolderEntries(data + "/template").size(), static_cast<std::size_t>(kTemplates));
}

TEST_F(WriteFailure, FolderThatCannotTakeANewFileFailsEverySaveAndKeepsEveryTemplate) {
  WriteTemplates(0);
  ProgramRun run;
  run.arguments = {data};
  run.workFolder = work;
  // Root writes whatever the permission bits say: run as nobody then, with
  // the folder named from the work folder, so that nobody needs no right
  // on the folders above the scratch folder.
  run.asNobody = geteuid() == 0;
  if (run.asNobody) run.arguments = {"../data"};
  const std::string folder = data + "/template";
  ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
  const bool ran = RunProgram(run).ExitedWithZero();
  ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
  ASSERT_TRUE(ran);

  const auto logged = LoggedResults(work + "/settings_sync.log");
  ASSERT_EQ(logged.size(), static_cast<std::size_t>(kTemplates));
  for (int i = 0; i < kTemplates; ++i) {
    SCOPED_TRACE(Name(i));
    EXPECT_EQ(logged.at(Name(i)), "SAVE FAILED");
    EXPECT_EQ(ReadFile(data + "/template/" + Name(i)), before[static_cast<std::size_t>(i)]);
  }
  EXPECT_EQ(FolderEntries(folder).size(), static_cast<std::size_t>(kTemplates));
}

}  // namespace
