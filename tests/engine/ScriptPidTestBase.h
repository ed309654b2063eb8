#pragma once
// An engine context with both script sets and a stub host that answers the
// PID-value queries of scripts from a table and records every query.
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "TraceCapture.h"
#include "engine/ObdiiContext.h"
#include "engine/ObdiiHostCallbacks.h"
#include "engine/ObdiiStandardScriptSets.h"

// One answer of the host: the value kind (0 answers with no value) and the
// value in the form the kind names.
struct HostAnswer {
  uint32_t kind;
  int32_t integer;
  double number;
  std::string text;
};

// One query: kind, unique id, frame.
using HostQuery = std::tuple<uint32_t, std::string, int32_t>;

class StubHost {
 public:
  // Answers of query kind `query` for the id ("" for the current frame).
  static std::map<std::pair<uint32_t, std::string>, HostAnswer>& Answers() {
    static std::map<std::pair<uint32_t, std::string>, HostAnswer> answers;
    return answers;
  }
  static std::vector<HostQuery>& Queries() {
    static std::vector<HostQuery> queries;
    return queries;
  }
  static void Install(ObdiiContext& context) {
    Answers().clear();
    Queries().clear();
    context.GetHostCallbacks().SetCallback(OBDII_HOST_PID_VALUE_QUERY, reinterpret_cast<ObdiiHostFunction>(&OnQuery));
  }
  static int32_t OnQuery(uint32_t query, const char* uniqueId, int32_t frame, uint32_t* kind, int32_t* integer,
                         double* number, YString* text) {
    Queries().emplace_back(query, uniqueId, frame);
    const auto found = Answers().find({query, uniqueId});
    if (found == Answers().end()) return 0;
    *kind = found->second.kind;
    *integer = found->second.integer;
    *number = found->second.number;
    *text = found->second.text.c_str();
    return 1;
  }
};

class ScriptSetsTest : public TraceCapture {
 protected:
  void SetUp() override {
    TraceCapture::SetUp();
    ObdiiEnableTracePrint(true);
    context_.SetScriptSetFactory(&factory_);
    ASSERT_EQ(OBDII_STATUS_SUCCESS, context_.InitializeScriptEngine());
    StubHost::Install(context_);
  }
  void TearDown() override {
    context_.GetPidList().RemoveAll();
    context_.ShutdownScriptEngine();
    TraceCapture::TearDown();
  }

  // True when a debug line of the level is exactly the text.
  static bool PrintedAt(uint32_t level, const std::string& text) {
    for (const CapturedLine& line : Lines()) {
      if (line.level == level && line.text == text) return true;
    }
    return false;
  }

  ObdiiStandardScriptSets factory_;
  ObdiiContext context_;
};
