// ParameterSync on real files: which values are carried over, the result,
// and whether the new file on disk is rewritten or left byte for byte.
#include "sync/parameter_sync.h"

#include <memory>

#include <gtest/gtest.h>

#include "path_forms.h"
#include "sync/parameter_file.h"
#include "test_support.h"

namespace {

// A marker for oldXml meaning that no old file is written. It is compared by content, so no real
// document can be mistaken for it.
const char kMissing[] = "(missing)";

// One sync: the old and new file contents, the expected count, and the new file's parameters
// afterwards.
struct SyncCase {
  const char* title;
  std::string oldXml;  // kMissing: no old file
  std::string newXml;
  // The number of new parameters that took an old value. It is -1 when the new file has no
  // parameters or cannot be read, and 0 when nothing changed.
  int result;
  // The new file's parameters afterwards as "name=value" (or "name" without
  // a "value" attribute), joined by " "; empty when the file must be
  // unchanged byte for byte.
  std::string after;
};

// Reloads the file from disk, so it shows what was saved, not what the sync held in memory.
std::string Describe(const std::string& path) {
  ParameterFileAtPath file(Wide(path));
  std::string description;
  for (const Parameter& parameter : file.Parameters()) {
    if (!description.empty()) description += ' ';
    description += Utf8(parameter.name);
    // An attribute that is present but empty reads like an absent one, so
    // tell them apart by whether there is one to overwrite.
    if (parameter.value.empty() && parameter.valueTarget == nullptr) continue;
    // A value attribute that is present but empty shows as "name=", as in
    // "absent_old_value_carried_as_empty".
    description += "=" + Utf8(parameter.value);
  }
  return description;
}

void PrintTo(const SyncCase& c, std::ostream* out) { *out << c.title; }

class Synchronisation : public ::testing::TestWithParam<SyncCase> {};

TEST_P(Synchronisation, CarriesAllowedOldValuesAndSavesOnlyWhenCounted) {
  const SyncCase& c = GetParam();
  ScratchFolder scratch;
  const std::string oldPath = scratch / "old.xml";
  const std::string newPath = scratch / "new.xml";
  if (c.oldXml != kMissing) WriteFile(oldPath, c.oldXml);
  WriteFile(newPath, c.newXml);

  // Held on the heap so that reset() ends the sync object before the files are read back; the
  // checks then see the files as it leaves them.
  auto sync = std::make_unique<ParameterSyncAtPaths>(Wide(oldPath), Wide(newPath));
  const SyncResult result = sync->Sync();
  EXPECT_EQ(result.count, c.result);
  EXPECT_FALSE(result.saveFailed);
  sync.reset();

  if (c.after.empty()) {
    // A count of 0 or -1 must leave the new file's bytes exactly as written.
    EXPECT_EQ(ReadFile(newPath), c.newXml);
  } else {
    EXPECT_EQ(Describe(newPath), c.after);
  }
  // The old file is only ever read, whatever the outcome.
  if (c.oldXml != kMissing) {
    EXPECT_EQ(ReadFile(oldPath), c.oldXml);
  }
}

std::string P(const std::string& attributes) { return "<parameter " + attributes + "/>"; }

// Examples: with old "1" against the list "2;3" nothing is carried. With "x" against three new "a"
// parameters, the first non-empty list, "x;y", allows x for all three, so the count is 3. An old
// file that is not well formed gives 0, while a new one gives -1.
INSTANTIATE_TEST_SUITE_P(
    Cases, Synchronisation,
    ::testing::Values(
        SyncCase{"old_value_taken_without_list", ParameterXml(P("name='a' value='1'")),
                 ParameterXml(P("name='a' value='2'")), 1, "a=1"},
        SyncCase{"old_value_not_in_list", ParameterXml(P("name='a' value='1'")),
                 ParameterXml(P("name='a' value='2' avail_list='2;3'")), 0, ""},
        SyncCase{"old_value_in_list",
                 ParameterXml(P("name='a' value='3'") + P("name='b' value='x'")),
                 ParameterXml(P("name='a' value='2' avail_list='2;3'") + P("name='b' value='x'")),
                 1, "a=3 b=x"},
        SyncCase{"equal_values_not_counted", ParameterXml(P("name='a' value='1'")),
                 ParameterXml(P("name='a' value='1'")), 0, ""},
        SyncCase{"names_differ_in_case", ParameterXml(P("name='a' value='1'")),
                 ParameterXml(P("name='A' value='2'")), 0, ""},
        SyncCase{"values_differ_in_case", ParameterXml(P("name='a' value='on'")),
                 ParameterXml(P("name='a' value='ON'")), 1, "a=on"},
        SyncCase{"absent_old_value_carried_as_empty", ParameterXml(P("name='a'")),
                 ParameterXml(P("name='a' value='2'")), 1, "a="},
        SyncCase{"new_without_value_attribute_counts_but_stays_without",
                 ParameterXml(P("name='a' value='1'")), ParameterXml(P("name='a'")), 1, "a"},
        SyncCase{"repeated_new_names_all_take_the_old_value",
                 ParameterXml(P("name='a' value='1'") + P("name='a' value='9'")),
                 ParameterXml(P("name='a' value='2'") + P("name='a' value='3'")), 2, "a=1 a=1"},
        SyncCase{"repeated_names_use_the_first_non_empty_list",
                 ParameterXml(P("name='a' value='x'")),
                 ParameterXml(P("name='a' value='1'") + P("name='a' value='2' avail_list='x;y'") +
                              P("name='a' value='3' avail_list='z'")),
                 3, "a=x a=x a=x"},
        SyncCase{"old_lists_play_no_part",
                 ParameterXml(P("name='a' value='5' avail_list='1'")),
                 ParameterXml(P("name='a' value='1'")), 1, "a=5"},
        SyncCase{"nameless_and_unknown_new_parameters_keep_their_values",
                 ParameterXml(P("name='a' value='1'") + P("name='gone' value='g'")),
                 ParameterXml(P("value='2'") + P("name='b' value='3'") + P("name='a' value='4'")),
                 1, "=2 b=3 a=1"},
        SyncCase{"new_doc_without_parameters", ParameterXml(P("name='a' value='1'")),
                 ParameterXml("<info name='a' value='2'/>"), -1, ""},
        SyncCase{"new_not_well_formed", ParameterXml(P("name='a' value='1'")),
                 "<settings><doc><parameter name='a' value='2'></doc>", -1, ""},
        SyncCase{"old_not_well_formed", "<settings><doc><parameter name='a' value='1'>",
                 ParameterXml(P("name='a' value='2'")), 0, ""},
        SyncCase{"old_missing", kMissing, ParameterXml(P("name='a' value='2'")), 0, ""},
        SyncCase{"old_missing_new_empty", kMissing, ParameterXml(""), -1, ""},
        SyncCase{"non_ascii_values",
                 ParameterXml(P("name='city' value='Z\xc3\xbcrich'") +
                              P("name='greeting' value='\xd0\x9f\xd1\x80\xd0\xb8'")),
                 ParameterXml(P("name='city' value='Bern'") + P("name='greeting' value='Hi'")), 2,
                 "city=Z\xc3\xbcrich greeting=\xd0\x9f\xd1\x80\xd0\xb8"}),
    [](const ::testing::TestParamInfo<SyncCase>& p) { return p.param.title; });

}  // namespace
