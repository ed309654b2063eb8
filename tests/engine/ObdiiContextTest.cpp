/*
 * Checks the state a context starts with, how a change of interface affects its message list, and
 * how it owns its two script environments. A fake factory and fake sets write each creation,
 * failure and destruction to one global list, and the tests compare that list to prove the order
 * of events. The factory has to be set before the script engine is started.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ObdiiContext.h"

namespace {

// Records what the factory built and what was destroyed, in order.
std::vector<std::string> g_events;

class FakeScriptSet : public ObdiiScriptSet {
 public:
  explicit FakeScriptSet(ObdiiScriptSetKind kind) : kind_(kind) {}
  // Logging here shows when the context deletes a set, which the tests could not see otherwise.
  ~FakeScriptSet() override { g_events.push_back("destroy " + std::to_string(kind_)); }
  YScriptContext* GetScriptContext() override { return nullptr; }
  YScriptObject* GetGlobalObject() override { return nullptr; }

 private:
  ObdiiScriptSetKind kind_;
};

// Hands out new sets that the context then owns and deletes; the factory keeps no pointer to them.
class FakeFactory : public ObdiiScriptSetFactory {
 public:
  // Builds sets until the given number have been built, then fails.
  explicit FakeFactory(int successes) : successes_(successes) {}
  ObdiiScriptSet* CreateScriptSet(ObdiiContext& context, ObdiiScriptSetKind kind) override {
    // Recorded before the check below, so failed calls are listed too.
    contexts.push_back(&context);
    // With 1 success the first call sees 1 and builds, and the second sees 0 and fails.
    if (successes_-- <= 0) {
      g_events.push_back("fail " + std::to_string(kind));
      return nullptr;
    }
    g_events.push_back("create " + std::to_string(kind));
    return new FakeScriptSet(kind);
  }
  std::vector<ObdiiContext*> contexts;

 private:
  int successes_;
};

class ObdiiContextTest : public ::testing::Test {
 protected:
  // The list is global and would otherwise still hold the events of the test before.
  void SetUp() override { g_events.clear(); }
};

TEST_F(ObdiiContextTest, StartsEmptyWithEnglishAndInitialOptions) {
  ObdiiContext context;
  EXPECT_STREQ("EN", context.GetLanguage().c_str());
  double timeout = 0;
  EXPECT_EQ(OBDII_STATUS_SUCCESS, context.GetOptions().GetOptionFloat64(6, &timeout));
  EXPECT_EQ(300, timeout);
  EXPECT_EQ(nullptr, context.GetObdiiLink());
  EXPECT_EQ(nullptr, context.GetActiveDiagnosticSystem());
  EXPECT_EQ(nullptr, context.GetHostCallbacks().GetCallback(OBDII_HOST_CONNECTION_STATE));
  EXPECT_EQ(0u, context.GetMessageList().GetCount());
  EXPECT_EQ(nullptr, context.GetParameterScriptSet());
  EXPECT_EQ(nullptr, context.GetScriptPidScriptSet());
  context.SetLanguage("DE");
  EXPECT_STREQ("DE", context.GetLanguage().c_str());
}

TEST_F(ObdiiContextTest, ChangingTheOpenInterfaceEmptiesTheMessageList) {
  ObdiiContext context;
  context.GetMessageList().Add(ObdiiJ1979Message(0x01, 0x00));
  // The context's own address stands in for an interface. This works only while the pointer is
  // stored and compared, not used to call anything.
  ObdiiInterface* link = reinterpret_cast<ObdiiInterface*>(&context);
  context.SetObdiiLink(link);
  EXPECT_EQ(link, context.GetObdiiLink());
  EXPECT_EQ(0u, context.GetMessageList().GetCount());
  context.GetMessageList().Add(ObdiiJ1979Message(0x01, 0x00));
  context.SetObdiiLink(nullptr);
  EXPECT_EQ(0u, context.GetMessageList().GetCount());
}

TEST_F(ObdiiContextTest, ScriptEngineNeedsAFactory) {
  ObdiiContext context;
  EXPECT_EQ(OBDII_STATUS_SCRIPT_ENGINE_INIT_FAILED, context.InitializeScriptEngine());
}

TEST_F(ObdiiContextTest, ScriptEnvironmentsAreBuiltAndDestroyedInOrder) {
  // Declared outside the block so that it outlives the context. The events are compared after the
  // block because the destructor adds the two destroy entries, in the order of creation and not
  // reversed.
  FakeFactory factory(2);
  {
    ObdiiContext context;
    context.SetScriptSetFactory(&factory);
    ASSERT_EQ(OBDII_STATUS_SUCCESS, context.InitializeScriptEngine());
    EXPECT_NE(nullptr, context.GetParameterScriptSet());
    EXPECT_NE(nullptr, context.GetScriptPidScriptSet());
    EXPECT_EQ((std::vector<ObdiiContext*>{&context, &context}), factory.contexts);
  }
  EXPECT_EQ((std::vector<std::string>{"create 0", "create 1", "destroy 0", "destroy 1"}), g_events);
}

// events is the whole expected list, including the "shutdown" mark that the test adds itself.
struct FailureCase {
  int successes;
  std::vector<std::string> events;
  bool parameterSetKept;
};

// A failed start does not undo itself: a set already built stays reachable until shutdown. The
// mark proves this, since "destroy 0" comes after it.
TEST_F(ObdiiContextTest, AFailedStartKeepsWhatWasBuiltForShutdown) {
  const FailureCase cases[] = {
      {0, {"fail 0", "shutdown"}, false},
      {1, {"create 0", "fail 1", "shutdown", "destroy 0"}, true},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.successes);
    g_events.clear();
    FakeFactory factory(c.successes);
    ObdiiContext context;
    context.SetScriptSetFactory(&factory);
    EXPECT_EQ(OBDII_STATUS_SCRIPT_ENGINE_INIT_FAILED, context.InitializeScriptEngine());
    EXPECT_EQ(c.parameterSetKept, context.GetParameterScriptSet() != nullptr);
    EXPECT_EQ(nullptr, context.GetScriptPidScriptSet());
    g_events.push_back("shutdown");
    EXPECT_EQ(OBDII_STATUS_SUCCESS, context.ShutdownScriptEngine());
    // A second shutdown must succeed and add no event; deleting the set again would show up in the
    // list.
    EXPECT_EQ(OBDII_STATUS_SUCCESS, context.ShutdownScriptEngine());
    EXPECT_EQ(c.events, g_events);
    EXPECT_EQ(nullptr, context.GetParameterScriptSet());
  }
}

TEST_F(ObdiiContextTest, StartingAgainReplacesTheEnvironments) {
  // Two starts of two sets each need four successes.
  FakeFactory factory(4);
  ObdiiContext context;
  context.SetScriptSetFactory(&factory);
  ASSERT_EQ(OBDII_STATUS_SUCCESS, context.InitializeScriptEngine());
  ASSERT_EQ(OBDII_STATUS_SUCCESS, context.InitializeScriptEngine());
  // Both old sets are destroyed before the first new one is built. The context is still alive
  // here, so the new sets have no destroy entries yet.
  EXPECT_EQ((std::vector<std::string>{"create 0", "create 1", "destroy 0", "destroy 1", "create 0",
                                      "create 1"}),
            g_events);
}

}  // namespace
