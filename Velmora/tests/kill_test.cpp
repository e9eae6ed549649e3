// The built program killed (SIGKILL) at random moments of a run over a few
// hundred template pairs. After every kill each template is byte-identical
// either to what it was before the run or to what an uninterrupted run
// makes of it; a temporary file that the kill left behind never ends in
// ".xml", and a following run over the same folder completes the work
// without taking such a file for a template.
//
// The random moments come from a seed printed with every failure.
#include <chrono>
#include <csignal>
#include <random>
#include <thread>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include "parameter_file.h"
#include "platform.h"
#include "program_runner.h"
#include "test_support.h"

namespace {

const int kPairs = 300;
const int kKills = 40;
const int kParameters = 12;

std::string Name(int i) { return "template-" + std::to_string(1000 + i) + ".xml"; }

// Every tenth pair has nothing to carry over, so it is never written.
std::string Pair(int i, bool old) {
  std::string parameters = "<!--" + std::string(static_cast<std::size_t>(i * 37 % 4000), '.') +
                           "-->";
  for (int k = 0; k < kParameters; ++k) {
    const std::string value = (old && i % 10 != 0 ? "old-" : "new-") + std::to_string(i * 100 + k);
    parameters += "<parameter name=\"p" + std::to_string(k) + "\" value=\"" + value + "\"/>";
  }
  return ParameterXml(parameters);
}

bool EndsInXml(const std::string& name) {
  return name.size() >= 4 && name.compare(name.size() - 4, 4, ".xml") == 0;
}

class KilledRun : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeFolder(data);
    MakeFolder(work);
    MakeFolder(data + "/template");
    MakeFolder(data + "/_OLD_template_OLD_");
    for (int i = 0; i < kPairs; ++i) {
      WriteFile(data + "/_OLD_template_OLD_/" + Name(i), Pair(i, true));
      before.push_back(Pair(i, false));
    }
    run.directory = data;
    run.workFolder = work;
  }

  void RestoreTemplates() {
    for (const std::string& entry : FolderEntries(data + "/template"))
      std::remove((data + "/template/" + entry).c_str());
    for (int i = 0; i < kPairs; ++i) WriteFile(NewPath(i), before[static_cast<std::size_t>(i)]);
  }

  std::string NewPath(int i) const { return data + "/template/" + Name(i); }

  ScratchFolder scratch;
  const std::string data = scratch / "data";
  const std::string work = scratch / "work";
  std::vector<std::string> before;
  std::vector<std::string> synced;
  ProgramRun run;
};

TEST_F(KilledRun, EveryTemplateIsTheOldOrTheCompleteNewFile) {
  // The reference: an uninterrupted run, its outcome checked value by value.
  RestoreTemplates();
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(RunProgram(run));
  const auto fullRun = std::chrono::steady_clock::now() - start;
  for (int i = 0; i < kPairs; ++i) {
    synced.push_back(ReadFile(NewPath(i)));
    ParameterFile file(Wide(NewPath(i)));
    file.BuildValueMap();
    for (int k = 0; k < kParameters; ++k) {
      const std::wstring expected =
          (i % 10 != 0 ? L"old-" : L"new-") + std::to_wstring(i * 100 + k);
      ASSERT_EQ(file.ValueOf(L"p" + std::to_wstring(k)), expected) << Name(i);
    }
  }

  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  const auto longest = std::chrono::duration_cast<std::chrono::microseconds>(fullRun).count();
  std::uniform_int_distribution<long long> moment(0, longest);

  int leftovers = 0, partlyDone = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    RestoreTemplates();
    const pid_t child = StartProgram(run);
    ASSERT_GT(child, 0);
    std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);

    int done = 0;
    for (int i = 0; i < kPairs; ++i) {
      const std::string now = ReadFile(NewPath(i));
      const bool old = now == before[static_cast<std::size_t>(i)];
      const bool complete = now == synced[static_cast<std::size_t>(i)];
      ASSERT_TRUE(old || complete) << Name(i) << " is damaged";
      if (complete && !old) ++done;
    }
    if (done > 0 && done < kPairs - kPairs / 10) ++partlyDone;
    for (const std::string& entry : FolderEntries(data + "/template")) {
      if (entry.rfind("template-", 0) == 0) continue;
      EXPECT_FALSE(EndsInXml(entry)) << entry;
      ++leftovers;
    }
    EXPECT_EQ(ListXmlEntries(Wide(data + "/template/")).size(), static_cast<std::size_t>(kPairs));

    // The next run finishes the work and lists only the templates.
    ASSERT_TRUE(RunProgram(run));
    EXPECT_EQ(LoggedResults(work + "/settings_sync.log").size(), static_cast<std::size_t>(kPairs));
    for (int i = 0; i < kPairs; ++i)
      ASSERT_EQ(ReadFile(NewPath(i)), synced[static_cast<std::size_t>(i)]) << Name(i);
  }
  // The moments must reach into the saves, or the test proves nothing.
  EXPECT_GT(partlyDone, 0);
  std::printf("%d kills, %d in the middle of the saves, %d temporary files left behind\n", kKills,
              partlyDone, leftovers);
}

}  // namespace
