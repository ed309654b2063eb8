// The alerts' rules without a window: conditions on numbers and texts, how
// conditions combine, when an alert's sound starts and stops and when it
// bookmarks, and the tree texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/diagnostics/PidValues.h"
#include "tests/ui/diagnostics/RecordingAlertsPort.h"
#include "ui/diagnostics/AlertRules.h"

namespace {

// Checks the alert rules from a single comparison up to whole alerts evaluated frame by frame. The
// table tests feed CompareCondition, AlertTally and DecideFiring one row at a time, so a failure
// points at one rule. The frame tests go through OneAlert, whose Frame puts an RPM value into the
// recording port's state and runs EvaluateAlerts, which updates the alert and leaves sounds and
// bookmarks in that same state. What a frame does depends on what the previous one left behind, so
// the order of the Frame calls is part of what is tested.
AlertRecord Condition(int32_t op, const char* value, bool metric = false, const char* pid = "SAE.RPM") {
  return MakeCondition(pid, op, value, metric);
}

TEST(AlertConditionTest, NumbersCompareTheChosenUnitWithTheNumberTheTextStartsWith) {
  // The unit that a row does not select often holds a number that would give the opposite answer:
  // 3000 > 3000 fails in English although the metric 9999 would pass. A threshold counts up to its
  // first non-numeric character, so "12abc" is 12 and "abc" is 0. The operators 7 and -1 are
  // outside the known ones and match nothing, not even 0 against "0".
  struct Case {
    int32_t op;
    const char* threshold;
    bool metric;
    double english;
    double metricValue;
    int32_t expected;
  } cases[] = {
      {ALERT_OP_GREATER, "3000", false, 3000, 9999, ALERT_STATE_UNMATCHED},
      {ALERT_OP_GREATER, "3000", false, 3000.5, 0, ALERT_STATE_MATCHED},
      {ALERT_OP_GREATER, "3000", true, 3000.5, 3000, ALERT_STATE_UNMATCHED},
      {ALERT_OP_GREATER, "3000", true, 0, 3000.5, ALERT_STATE_MATCHED},
      {ALERT_OP_EQUAL, "12abc", false, 12, 0, ALERT_STATE_MATCHED},
      {ALERT_OP_EQUAL, "abc", false, 0, 5, ALERT_STATE_MATCHED},
      {ALERT_OP_EQUAL, "abc", false, 1, 0, ALERT_STATE_UNMATCHED},
      {ALERT_OP_NOT_EQUAL, "5", false, 5, 0, ALERT_STATE_UNMATCHED},
      {ALERT_OP_NOT_EQUAL, "5", false, 6, 0, ALERT_STATE_MATCHED},
      {ALERT_OP_LESS, "5", false, 4.9, 0, ALERT_STATE_MATCHED},
      {ALERT_OP_LESS, "5", false, 5, 0, ALERT_STATE_UNMATCHED},
      {ALERT_OP_GREATER_OR_EQUAL, "5", false, 5, 0, ALERT_STATE_MATCHED},
      {ALERT_OP_GREATER_OR_EQUAL, "5", false, 4.9, 0, ALERT_STATE_UNMATCHED},
      {ALERT_OP_LESS_OR_EQUAL, "5", false, 5, 0, ALERT_STATE_MATCHED},
      {ALERT_OP_LESS_OR_EQUAL, "5", false, 5.1, 0, ALERT_STATE_UNMATCHED},
      {7, "0", false, 0, 0, ALERT_STATE_UNMATCHED},
      {-1, "0", false, 0, 0, ALERT_STATE_UNMATCHED},
  };
  for (const Case& c : cases) {
    const PidValue value = Number("SAE.RPM", c.english, c.metricValue);
    EXPECT_EQ(CompareCondition(Condition(c.op, c.threshold, c.metric), &value), c.expected)
        << "op " << c.op << " \"" << c.threshold << "\" metric " << c.metric << " english " << c.english;
  }
}

TEST(AlertConditionTest, TextsAreOnlyEqualOrDifferentIgnoringCase) {
  // The metric flag picks the second text, so "closed loop" fails against "Geschlossen" there.
  // Ordering operators do not apply to texts: less-or-equal stays unmatched even when both texts
  // are the same, because the equal half is not tried on its own.
  struct Case {
    int32_t op;
    const char* threshold;
    bool metric;
    int32_t expected;
  } cases[] = {
      {ALERT_OP_EQUAL, "closed loop", false, ALERT_STATE_MATCHED},
      {ALERT_OP_EQUAL, "CLOSED LOOP", false, ALERT_STATE_MATCHED},
      {ALERT_OP_EQUAL, "closed loop", true, ALERT_STATE_UNMATCHED},
      {ALERT_OP_EQUAL, "geschlossen", true, ALERT_STATE_MATCHED},
      {ALERT_OP_NOT_EQUAL, "Closed Loop", false, ALERT_STATE_UNMATCHED},
      {ALERT_OP_NOT_EQUAL, "open loop", false, ALERT_STATE_MATCHED},
      {ALERT_OP_GREATER, "a", false, ALERT_STATE_UNMATCHED},
      {ALERT_OP_LESS_OR_EQUAL, "Closed Loop", false, ALERT_STATE_UNMATCHED},
      {7, "Closed Loop", false, ALERT_STATE_UNMATCHED},
  };
  const PidValue value = Text("SAE.FUELSYS", "Closed Loop", "Geschlossen");
  for (const Case& c : cases)
    EXPECT_EQ(CompareCondition(Condition(c.op, c.threshold, c.metric, "SAE.FUELSYS"), &value), c.expected)
        << "op " << c.op << " \"" << c.threshold << "\"";
}

TEST(AlertConditionTest, AMissingValueIsYellow) {
  // The port looks into this state instead of copying it, so the value stored further down is seen
  // by the same port.
  RecordingAlertsPort::State state;
  RecordingAlertsPort port(state);
  EXPECT_EQ(EvaluateCondition(Condition(ALERT_OP_EQUAL, "0"), port), ALERT_STATE_NO_VALUE);
  // A present value of 0 must differ from no value at all. Treating a missing value as 0 would
  // make this condition match before anything was logged.
  state.values["SAE.RPM"] = Number("SAE.RPM", 0, 0);
  EXPECT_EQ(EvaluateCondition(Condition(ALERT_OP_EQUAL, "0"), port), ALERT_STATE_MATCHED);
}

TEST(AlertTallyTest, AnUnsatisfiedConditionOutweighsAMissingValue) {
  // The ranking is unmatched over missing over matched, and no conditions at all give the neutral
  // state. The mixed pair stands in both orders because Add must not let the last condition win.
  const struct {
    std::vector<int32_t> conditions;
    int32_t expected;
  } cases[] = {
      {{}, ALERT_STATE_NONE},
      {{ALERT_STATE_UNMATCHED, ALERT_STATE_NO_VALUE}, ALERT_STATE_UNMATCHED},
      {{ALERT_STATE_NO_VALUE, ALERT_STATE_UNMATCHED}, ALERT_STATE_UNMATCHED},
      {{ALERT_STATE_MATCHED, ALERT_STATE_NO_VALUE}, ALERT_STATE_NO_VALUE},
      {{ALERT_STATE_MATCHED, ALERT_STATE_MATCHED}, ALERT_STATE_MATCHED},
      {{ALERT_STATE_MATCHED, ALERT_STATE_UNMATCHED, ALERT_STATE_MATCHED}, ALERT_STATE_UNMATCHED},
  };
  for (const auto& c : cases) {
    AlertTally tally;
    for (int32_t state : c.conditions) tally.Add(state);
    EXPECT_EQ(tally.Result(), c.expected) << ::testing::PrintToString(c.conditions);
  }
}

TEST(AlertFiringTest, SoundStartsAndStopsWithTheMatchWhileSomethingRunsAndBookmarksOnlyTheStartWhileRecording) {
  constexpr int32_t R = ALERT_STATE_UNMATCHED, G = ALERT_STATE_MATCHED, Y = ALERT_STATE_NO_VALUE;
  // A sound starts on a match if it is enabled, is not already playing and either playback or
  // logging runs. It stops once the match ends or nothing runs any more. The bookmark is decided
  // apart from the sound: the yellow-to-green row has its sound off and still bookmarks, while
  // green-to-green does not, since the match is not new.
  const struct {
    int32_t previous, now;
    bool play, playing, playback, logging, recording, addBookmark;
    bool start, stop, bookmark;
  } cases[] = {
      // previous now  play   playing playback logging record addBm   start  stop   bookmark
      {R, G, true, false, false, true, false, false, true, false, false},
      {R, G, true, false, true, false, false, false, true, false, false},
      {R, G, true, false, false, false, false, false, false, false, false},
      {R, G, false, false, false, true, false, false, false, false, false},
      {G, G, true, true, false, true, false, false, false, false, false},
      {G, R, true, true, false, true, false, false, false, true, false},
      {G, Y, true, true, false, true, false, false, false, true, false},
      {G, G, true, true, false, false, false, false, false, true, false},
      {R, G, true, false, false, true, true, true, true, false, true},
      {G, G, true, true, false, true, true, true, false, false, false},
      {R, G, false, false, false, true, false, true, false, false, false},
      {R, G, false, false, true, false, false, true, false, false, false},
      {Y, G, false, false, false, true, true, true, false, false, true},
      {R, G, false, false, false, true, true, false, false, false, false},
      {R, Y, true, false, false, true, true, true, false, false, false},
  };
  for (const auto& c : cases) {
    AlertRecord alert;
    alert.state = c.previous;
    alert.playSound = c.play;
    alert.soundPlaying = c.playing;
    alert.addBookmark = c.addBookmark;
    AlertRunState run;
    run.playbackRunning = c.playback;
    run.loggingActive = c.logging;
    run.recording = c.recording;
    const AlertFiring firing = DecideFiring(alert, c.now, run);
    // The loop variable is a reference into the array, so subtracting the array's start gives the
    // row index, counted from 0. A copy here would make the subtraction meaningless.
    EXPECT_EQ(firing.start, c.start) << c.previous << "->" << c.now << " row " << (&c - cases);
    EXPECT_EQ(firing.stop, c.stop) << "row " << (&c - cases);
    EXPECT_EQ(firing.bookmark, c.bookmark) << "row " << (&c - cases);
  }
}

// One alert "Overrev" (RPM > 3000) evaluated at every frame of a recording.
struct OneAlert {
  // The sound is a real WAV and both sound and bookmark are on, so a test has to switch off only
  // what it is not about. With the threshold at 3000, a frame at 4000 matches and one at 1000 does
  // not.
  OneAlert() : port(state) {
    AlertEntry entry;
    entry.alert.alertName = "Overrev";
    entry.alert.addBookmark = true;
    entry.alert.playSound = true;
    SetAlertSound(entry.alert, MakeWav(800));
    entry.conditions.push_back(Condition(ALERT_OP_GREATER, "3000"));
    alerts.push_back(entry);
  }
  // The same number goes in for both units, so the unit of the condition has no influence. The run
  // state is passed anew with each call, which lets a test change it between two frames.
  void Frame(double rpm) {
    state.values["SAE.RPM"] = Number("SAE.RPM", rpm, rpm);
    EvaluateAlerts(alerts, port, state.run, state.output, port);
  }
  // Members are built in the order of declaration, and the port is constructed from this state, so
  // the state has to stay above it.
  RecordingAlertsPort::State state;
  RecordingAlertsPort port;
  std::vector<AlertEntry> alerts;
};

TEST(AlertFiringTest, RecordingBookmarksTheFirstFrameOfEachMatchOnly) {
  const struct {
    AlertRunState run;
    std::vector<uint32_t> expected;
  } cases[] = {
      {{false, true, true}, {10, 30}},
      {{false, true, false}, {}},
      {{true, false, false}, {}},
  };
  for (const auto& c : cases) {
    OneAlert one;
    one.state.run = c.run;
    std::vector<uint32_t> bookmarked;
    for (uint32_t frame = 1; frame <= 40; ++frame) {
      // Two separate matches, frames 10 to 20 and 30 to 40. Their first frames, 10 and 30, are the
      // expected bookmarks; the frames after them continue a match and add none.
      one.Frame((frame >= 10 && frame <= 20) || frame >= 30 ? 4000 : 1000);
      // A surplus bookmark shows up here too: two made at frame 10 would leave the counts at 2
      // against 1, so frame 11 would be noted as well and the lists would differ.
      if (one.state.bookmarks.size() > bookmarked.size()) bookmarked.push_back(frame);
    }
    EXPECT_EQ(bookmarked, c.expected);
    for (const std::string& name : one.state.bookmarks) EXPECT_EQ(name, "Overrev");
  }
}

// The window can see a match in the frame the worker is still filling,
// before the log has stored one: the bookmark goes on the first stored frame
// while the match lasts, once.
TEST(AlertFiringTest, AMatchSeenBeforeTheFirstStoredFrameBookmarksTheFirstOne) {
  OneAlert one;
  one.state.run = {false, true, true};
  one.state.framesStored = false;
  one.Frame(4000);
  EXPECT_TRUE(one.state.bookmarks.empty());
  // The match is already running, so the next frame is no new start by its state. The bookmark
  // appears only if the alert remembered that it still owes one, and the frame after that proves
  // the debt is paid once.
  one.state.framesStored = true;
  one.Frame(4000);
  one.Frame(4000);
  EXPECT_EQ(one.state.bookmarks, std::vector<std::string>{"Overrev"});
  // A match that ended before any frame was stored marks nothing later.
  OneAlert ended;
  ended.state.run = {false, true, true};
  ended.state.framesStored = false;
  ended.Frame(4000);
  ended.Frame(1000);
  ended.state.framesStored = true;
  ended.Frame(1000);
  EXPECT_TRUE(ended.state.bookmarks.empty());
}

TEST(AlertFiringTest, ALoopingSoundPlaysFromTheStartOfAMatchToItsEndAndAOneShotOncePerStart) {
  for (const bool loop : {true, false}) {
    OneAlert one;
    one.alerts[0].alert.loopSound = loop;
    one.state.run.playbackRunning = true;
    // Traced by frame: 1000 does nothing, the first 4000 plays, the next two change nothing, 1000
    // stops, the second 1000 is quiet and the last 4000 plays again. A one-shot sound gets the
    // same calls as a loop; the difference lies in the flag handed to the output.
    for (double rpm : {1000, 4000, 4000, 4000, 1000, 1000, 4000}) one.Frame(rpm);
    std::vector<std::string> calls;
    for (const auto& call : one.state.output.calls) {
      calls.push_back(call.what);
      if (call.what == "play") EXPECT_EQ(call.loop, loop);
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"play", "stop", "play"})) << "loop " << loop;
    EXPECT_TRUE(one.alerts[0].alert.soundPlaying);
  }
}

TEST(AlertFiringTest, ASoundThatDidNotStartIsTriedAgainAndAnAlertWithoutSoundPlaysNothing) {
  OneAlert one;
  one.state.run.loggingActive = true;
  // The output still records the attempt but reports failure. The alert therefore must not be
  // marked as playing, or the second frame would take the sound for started and not try again.
  one.state.output.deviceOpens = false;
  one.Frame(4000);
  one.Frame(4000);
  EXPECT_EQ(one.state.output.calls.size(), 2u);
  EXPECT_FALSE(one.alerts[0].alert.soundPlaying);

  OneAlert silent;
  silent.state.run.loggingActive = true;
  // These bytes are no WAV, so no sound can be made from them. The alert goes on matching and
  // showing its state, and the output is not called at all.
  SetAlertSound(silent.alerts[0].alert, {'n', 'o', 't', ' ', 'w', 'a', 'v'});
  silent.Frame(4000);
  EXPECT_TRUE(silent.state.output.calls.empty());
  EXPECT_EQ(silent.alerts[0].alert.state, ALERT_STATE_MATCHED);
}

TEST(AlertLabelTest, TreeTextsAndColours) {
  AlertRecord alert;
  alert.alertName = "Overrev";
  EXPECT_EQ(AlertLabel(alert), "Alert: Overrev");
  EXPECT_EQ(ConditionLabel(Condition(ALERT_OP_GREATER, "3000")), "Condition: SAE.RPM (English) > 3000");
  EXPECT_EQ(ConditionLabel(Condition(ALERT_OP_LESS_OR_EQUAL, "1", true, "SAE.VSS")),
            "Condition: SAE.VSS (Metric) <= 1");
  // An unknown operator is labelled "==" although it matches nothing when compared, so the label
  // alone does not tell how such a condition behaves.
  EXPECT_EQ(ConditionLabel(Condition(7, "2")), "Condition: SAE.RPM (English) == 2");
  EXPECT_EQ(AlertStateColour(ALERT_STATE_NONE), wxColour(255, 255, 255));
  EXPECT_EQ(AlertStateColour(ALERT_STATE_UNMATCHED), wxColour(255, 0, 0));
  EXPECT_EQ(AlertStateColour(ALERT_STATE_MATCHED), wxColour(0, 255, 0));
  EXPECT_EQ(AlertStateColour(ALERT_STATE_NO_VALUE), wxColour(255, 255, 0));
  EXPECT_EQ(AlertBookmarkNote("Overrev"), "ALERT: Overrev");
}

}  // namespace
