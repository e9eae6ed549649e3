// The built program killed (SIGKILL; TerminateProcess on Windows) at random
// moments of runs over a few hundred template pairs. After every kill each template is byte-identical
// either to what it was before or to what an uninterrupted run makes of
// it; a temporary file that a kill left behind never ends in ".xml", and
// the following runs over the same folder go on with the work without
// taking such a file for a template.
//
// The random moments come from a seed printed with every failure.
// VELMORA_KILL_TEST_KILLS sets the number of kills (default 40; on Windows
// 300 over 100 pairs, or as many as 90 seconds allow).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>

#include <gtest/gtest.h>

#include "path_forms.h"
#include "platform/platform.h"
#include "program_runner.h"
#include "sync/parameter_file.h"
#include "test_support.h"

namespace {

#ifdef _WIN32
// Under Wine a start of the program costs far more than on Linux: fewer
// pairs, so that each killed run reaches into the saves sooner.
const int kPairs = 100;
const int kKills = 300;  // VELMORA_KILL_TEST_KILLS overrides it for long campaigns
#else
const int kPairs = 300;
const int kKills = 40;
#endif
// Kills stop after this long even when fewer were made (the count is
// printed); VELMORA_KILL_TEST_KILLS campaigns are bounded by their count.
const auto kKillingTime = std::chrono::seconds(90);

int KillsToMake() {
  const char* wanted = std::getenv("VELMORA_KILL_TEST_KILLS");
  const int kills = wanted != nullptr ? std::atoi(wanted) : 0;
  return kills > 0 ? kills : kKills;
}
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
    run.arguments = {data};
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
  ASSERT_TRUE(RunProgram(run).ExitedWithZero());
  const auto fullRun = std::chrono::steady_clock::now() - start;
  for (int i = 0; i < kPairs; ++i) {
    synced.push_back(ReadFile(NewPath(i)));
    ParameterFileAtPath file(Wide(NewPath(i)));
    for (int k = 0; k < kParameters; ++k) {
      const std::wstring expected =
          (i % 10 != 0 ? L"old-" : L"new-") + std::to_wstring(i * 100 + k);
      std::wstring value;
      ASSERT_TRUE(FindValue(file.Parameters(), L"p" + std::to_wstring(k), &value)) << Name(i);
      ASSERT_EQ(value, expected) << Name(i);
    }
  }

  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  // Each run is killed within its first third; the next run goes on from
  // where the last one stopped, over the temporary files it left, until a
  // run gets through and the templates are set back for the next round.
  const auto third = std::chrono::duration_cast<std::chrono::microseconds>(fullRun).count() / 3;
  std::uniform_int_distribution<long long> moment(0, third);

  int kills = 0, amidSaves = 0, leftovers = 0, rounds = 1;
  int done = 0;
  RestoreTemplates();
  const int killsToMake = KillsToMake();
  const bool campaign = std::getenv("VELMORA_KILL_TEST_KILLS") != nullptr;
  const auto killingStarted = std::chrono::steady_clock::now();
  while (kills < killsToMake &&
         (campaign || std::chrono::steady_clock::now() - killingStarted < kKillingTime)) {
    // A start the system refuses for a moment (seen under Wine while other
    // tests start programs) is tried again; it is not what this test checks.
    StartedProgram child = StartProgram(run);
    for (int attempt = 1; !IsStarted(child) && attempt < 5; ++attempt) {
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
      child = StartProgram(run);
    }
    ASSERT_TRUE(IsStarted(child)) << "cannot start " << run.program;
    std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
    const bool killed = KillProgram(child);
    SCOPED_TRACE("kill " + std::to_string(kills) + (killed ? "" : ", run completed"));

    int doneNow = 0;
    for (int i = 0; i < kPairs; ++i) {
      const std::string now = ReadFile(NewPath(i));
      const bool old = now == before[static_cast<std::size_t>(i)];
      const bool complete = now == synced[static_cast<std::size_t>(i)];
      ASSERT_TRUE(old || complete) << Name(i) << " is damaged";
      if (complete && !old) ++doneNow;
    }
    std::vector<std::string> temporary;
    for (const std::string& entry : FolderEntries(data + "/template"))
      if (entry.rfind("template-", 0) != 0) temporary.push_back(entry);
    for (const std::string& entry : temporary) EXPECT_FALSE(EndsInXml(entry)) << entry;
    EXPECT_EQ(ListXmlEntries(Wide(data + "/template/")).size(), static_cast<std::size_t>(kPairs));

    const bool finished = !killed || doneNow == kPairs - kPairs / 10;
    if (killed) {
      ++kills;
      if (doneNow > done && !finished) ++amidSaves;
    } else {
      EXPECT_EQ(doneNow, kPairs - kPairs / 10);
      EXPECT_EQ(LoggedResults(work + "/settings_sync.log").size(),
                static_cast<std::size_t>(kPairs));
    }
    done = doneNow;
    if (finished) {
      leftovers += static_cast<int>(temporary.size());
      RestoreTemplates();
      done = 0;
      ++rounds;
    }
  }
  // The last round's leftovers, then a run that finishes the work.
  for (const std::string& entry : FolderEntries(data + "/template"))
    if (entry.rfind("template-", 0) != 0) ++leftovers;
  ASSERT_TRUE(RunProgram(run).ExitedWithZero());
  EXPECT_EQ(LoggedResults(work + "/settings_sync.log").size(), static_cast<std::size_t>(kPairs));
  for (int i = 0; i < kPairs; ++i)
    ASSERT_EQ(ReadFile(NewPath(i)), synced[static_cast<std::size_t>(i)]) << Name(i);

  // The moments must reach into the saves, or the test proves nothing.
  EXPECT_GT(amidSaves, 0);
  std::printf("%d kills over %d rounds of %d pairs, %d amid the saves, %d temporary files left\n",
              kills, rounds, kPairs, amidSaves, leftovers);
}

}  // namespace
