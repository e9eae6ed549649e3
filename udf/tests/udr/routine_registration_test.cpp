// The UDR module registers exactly the routines of the table of the
// functions, and every routine the shipped scripts declare is one of them:
// the module's entry point called as the engine calls it when it loads the
// module, with a plugin that records each registration.
#include <firebird/Interface.h>

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <string>

extern "C" FB_BOOLEAN *firebird_udr_plugin(Firebird::IStatus *status,
                                           FB_BOOLEAN *their_unload_flag,
                                           Firebird::IUdrPlugin *plugin);

namespace {

// A status that only keeps whether an error was set.
class RecordingStatus final
    : public Firebird::IStatusImpl<RecordingStatus, Firebird::CheckStatusWrapper> {
 public:
  void dispose() override {}
  void init() override { failed_ = false; }
  unsigned getState() const override { return failed_ ? STATE_ERRORS : 0; }
  void setErrors2(unsigned, const intptr_t *) override { failed_ = true; }
  void setWarnings2(unsigned, const intptr_t *) override {}
  void setErrors(const intptr_t *) override { failed_ = true; }
  void setWarnings(const intptr_t *) override {}
  const intptr_t *getErrors() const override { return kNone; }
  const intptr_t *getWarnings() const override { return kNone; }
  Firebird::IStatus *clone() const override { return nullptr; }

 private:
  static constexpr intptr_t kNone[] = {isc_arg_gds, 0, isc_arg_end};
  bool failed_ = false;
};

// The engine's side of the module's registration, recording the names.
class RecordingPlugin final
    : public Firebird::IUdrPluginImpl<RecordingPlugin, Firebird::CheckStatusWrapper> {
 public:
  Firebird::IMaster *getMaster() override { return nullptr; }
  void registerFunction(Firebird::CheckStatusWrapper *, const char *name,
                        Firebird::IUdrFunctionFactory *factory) override {
    EXPECT_NE(factory, nullptr) << name;
    EXPECT_TRUE(functions.insert(name).second) << name << " registered twice";
  }
  void registerProcedure(Firebird::CheckStatusWrapper *, const char *name,
                         Firebird::IUdrProcedureFactory *) override {
    ADD_FAILURE() << "a procedure: " << name;
  }
  void registerTrigger(Firebird::CheckStatusWrapper *, const char *name,
                       Firebird::IUdrTriggerFactory *) override {
    ADD_FAILURE() << "a trigger: " << name;
  }

  std::set<std::string> functions;
};

std::set<std::string> lines_of(const char *path) {
  std::ifstream file(path);
  EXPECT_TRUE(file) << path;
  std::set<std::string> lines;
  for (std::string line; std::getline(file, line);)
    if (!line.empty()) lines.insert(line);
  return lines;
}

// The routines a script declares functions on.
std::set<std::string> routines_declared_by(const char *path) {
  std::ifstream file(path);
  EXPECT_TRUE(file) << path;
  const std::regex external_name("EXTERNAL NAME 'TessarinUdr!([a-z_0-9]+)'");
  std::set<std::string> routines;
  for (std::string line; std::getline(file, line);) {
    std::smatch match;
    if (std::regex_search(line, match, external_name)) routines.insert(match[1]);
  }
  return routines;
}

// The unload flag the module writes when it is unloaded, at the end of
// this process.
FB_BOOLEAN unload_flag = FB_FALSE;

TEST(RoutineRegistration, TheModuleRegistersTheTablesRoutinesAndTheScriptsDeclareOnlyThose) {
  RecordingStatus status;
  RecordingPlugin plugin;
  ASSERT_NE(firebird_udr_plugin(&status, &unload_flag, &plugin), nullptr);
  EXPECT_EQ(status.getState(), 0u);

  const std::set<std::string> table = lines_of(TESSARIN_ROUTINE_NAMES);
  EXPECT_EQ(plugin.functions, table);
  for (const char *script : {TESSARIN_UDR_SQL, TESSARIN_MIGRATION_SQL}) {
    const std::set<std::string> declared = routines_declared_by(script);
    EXPECT_FALSE(declared.empty()) << script;
    for (const std::string &routine : declared)
      EXPECT_EQ(table.count(routine), 1u) << script << " declares a function on " << routine;
  }
}

}  // namespace
