// The logging commands' enabled and checked states, the frame moves and the
// full-screen frame slider, as tables.
#include <gtest/gtest.h>

#include "app/base/CommandIds.h"
#include "app/shell/LoggingCommandRules.h"
#include "app/shell/MainCommandTable.h"

namespace {

// The base of the builders below, each of which adds its flags to an earlier one, so a change here
// reaches all of them. Frame 50 of 100 has room on both sides, which keeps the frame moves clear
// of the ends of the log.
LoggingCommandInputs Idle() {
  LoggingCommandInputs in;
  in.frameCount = 100;
  in.currentFrame = 50;
  return in;
}
LoggingCommandInputs Connected() {
  LoggingCommandInputs in = Idle();
  in.connected = true;
  return in;
}
LoggingCommandInputs Recording() {
  LoggingCommandInputs in = Connected();
  // A session sets loggingActive together with its mode flag. With loggingActive alone the
  // activity text is the general "Logging".
  in.loggingActive = in.recording = true;
  return in;
}
LoggingCommandInputs Monitoring() {
  LoggingCommandInputs in = Connected();
  in.loggingActive = in.monitoring = true;
  return in;
}
LoggingCommandInputs RecordingPaused() {
  LoggingCommandInputs in = Recording();
  in.loggingPaused = true;
  return in;
}
LoggingCommandInputs Playing() {
  // Built on Idle and not on Connected, so the Monitor row expected Off for this state has no
  // connection either.
  LoggingCommandInputs in = Idle();
  in.playbackRunning = true;
  return in;
}
LoggingCommandInputs PlaybackPaused() {
  LoggingCommandInputs in = Playing();
  // Pausing leaves playbackRunning set: a paused playback still counts as running, which is why
  // Play stays checked in its rows.
  in.playbackPaused = true;
  return in;
}

// Keep is compared like the other two values. A row with K asserts that the rule returns Keep, not
// that the result is ignored.
constexpr UiFlag K = UiFlag::Keep, N = UiFlag::Off, Y = UiFlag::On;

struct Row {
  const char* state;
  // A function rather than a stored value, so every row is evaluated on freshly built inputs.
  LoggingCommandInputs (*inputs)();
  int id;
  UiFlag enabled, checked;
};

const Row kRows[] = {
    // Not connected, a log of 100 frames at frame 50.
    {"idle", Idle, ID_MONITOR, N, N},
    {"idle", Idle, ID_RECORD, N, N},
    {"idle", Idle, ID_PAUSE, N, N},
    {"idle", Idle, ID_PLAY, Y, N},
    {"idle", Idle, ID_STOP, Y, Y},
    {"idle", Idle, ID_MOVE_TO_START, Y, K},
    {"idle", Idle, ID_MOVE_TO_END, Y, K},
    {"idle", Idle, ID_FRAME_SLIDER, Y, K},
    {"connected", Connected, ID_MONITOR, Y, N},
    {"connected", Connected, ID_RECORD, Y, N},
    {"connected", Connected, ID_STOP, Y, Y},
    // Recording: Record keeps its state, Monitor is off.
    {"recording", Recording, ID_RECORD, K, Y},
    {"recording", Recording, ID_MONITOR, N, N},
    {"recording", Recording, ID_PAUSE, Y, N},
    {"recording", Recording, ID_PLAY, N, N},
    {"recording", Recording, ID_STOP, Y, N},
    {"recording", Recording, ID_MOVE_TO_PREVIOUS_FRAME, N, K},
    {"recording", Recording, ID_MOVE_TO_NEXT_FRAME, N, K},
    {"recording", Recording, ID_FRAME_SLIDER, N, K},
    {"monitoring", Monitoring, ID_MONITOR, K, Y},
    {"monitoring", Monitoring, ID_RECORD, N, N},
    {"monitoring", Monitoring, ID_PAUSE, Y, N},
    {"recording paused", RecordingPaused, ID_PAUSE, Y, Y},
    {"recording paused", RecordingPaused, ID_RECORD, K, Y},
    // Playing, not connected.
    {"playing", Playing, ID_PLAY, Y, Y},
    {"playing", Playing, ID_PAUSE, Y, N},
    {"playing", Playing, ID_STOP, Y, N},
    {"playing", Playing, ID_MONITOR, N, N},
    {"playing", Playing, ID_MOVE_TO_START, N, K},
    {"playing", Playing, ID_MOVE_FORWARD_MULTIPLE_FRAMES, N, K},
    {"playing", Playing, ID_FRAME_SLIDER, N, K},
    {"playback paused", PlaybackPaused, ID_PAUSE, Y, Y},
    {"playback paused", PlaybackPaused, ID_PLAY, Y, Y},
    // Paused, the user steps through the frames.
    {"playback paused", PlaybackPaused, ID_MOVE_TO_START, Y, K},
    {"playback paused", PlaybackPaused, ID_MOVE_TO_PREVIOUS_FRAME, Y, K},
    {"playback paused", PlaybackPaused, ID_MOVE_TO_NEXT_FRAME, Y, K},
    {"playback paused", PlaybackPaused, ID_MOVE_TO_END, Y, K},
    {"playback paused", PlaybackPaused, ID_FRAME_SLIDER, Y, K},
};

TEST(LoggingCommandRulesTest, UpdateUiStates) {
  for (const Row& row : kRows) {
    const LoggingCommandUi ui = GetLoggingCommandUi(row.id, row.inputs());
    EXPECT_EQ(ui.enabled, row.enabled) << row.state << ", command " << row.id;
    EXPECT_EQ(ui.checked, row.checked) << row.state << ", command " << row.id;
  }
}

// The table above stays in the middle of a log. Here the same rules meet the first frame, the last
// frame and an empty log.
TEST(LoggingCommandRulesTest, StatesAtTheEndsOfTheLog) {
  LoggingCommandInputs in = Idle();
  in.currentFrame = 0;
  EXPECT_EQ(GetLoggingCommandUi(ID_MOVE_BACKWARD_MULTIPLE_FRAMES, in).enabled, UiFlag::Off);
  EXPECT_EQ(GetLoggingCommandUi(ID_MOVE_TO_NEXT_FRAME, in).enabled, UiFlag::On);
  // The last of 100 frames, as frames count from 0.
  in.currentFrame = 99;
  EXPECT_EQ(GetLoggingCommandUi(ID_MOVE_TO_END, in).enabled, UiFlag::Off);
  // With no frames even Stop is off and unchecked, while the idle state with frames has it on and
  // checked.
  in.frameCount = in.currentFrame = 0;
  EXPECT_EQ(GetLoggingCommandUi(ID_FRAME_SLIDER, in).enabled, UiFlag::Off);
  EXPECT_EQ(GetLoggingCommandUi(ID_PLAY, in).enabled, UiFlag::Off);
  EXPECT_EQ(GetLoggingCommandUi(ID_STOP, in).enabled, UiFlag::Off);
  EXPECT_EQ(GetLoggingCommandUi(ID_STOP, in).checked, UiFlag::Off);
  EXPECT_EQ(GetLoggingCommandUi(ID_MOVE_TO_END, in).enabled, UiFlag::Off);
  EXPECT_EQ(GetLoggingCommandUi(ID_SAVE_LOG_FILE, in).enabled, UiFlag::Off);
  // Saving depends on the modified flag and not on the frame count: the log is still empty here.
  in.logModified = true;
  EXPECT_EQ(GetLoggingCommandUi(ID_SAVE_LOG_FILE, in).enabled, UiFlag::On);
}

TEST(LoggingCommandRulesTest, FrameMoves) {
  struct Move {
    int id;
    uint32_t from, count;
    bool moves;
    // The expected target, compared only when moves is true. In the refused rows the 0 is a
    // filler.
    uint32_t to;
  };
  // The multiple-frame moves step by ten and stop at the ends: 25 goes to 15 and 50 to 60, but 4
  // goes to 0 and 95 to 99. With five frames, 0 goes to 4. A single step past an end, or a move to
  // the end of an empty log, is refused instead.
  const Move kMoves[] = {
      {ID_MOVE_BACKWARD_MULTIPLE_FRAMES, 4, 100, true, 0},
      {ID_MOVE_BACKWARD_MULTIPLE_FRAMES, 25, 100, true, 15},
      {ID_MOVE_FORWARD_MULTIPLE_FRAMES, 0, 5, true, 4},
      {ID_MOVE_FORWARD_MULTIPLE_FRAMES, 95, 100, true, 99},
      {ID_MOVE_FORWARD_MULTIPLE_FRAMES, 50, 100, true, 60},
      {ID_MOVE_TO_START, 37, 100, true, 0},
      {ID_MOVE_TO_PREVIOUS_FRAME, 0, 100, false, 0},
      {ID_MOVE_TO_PREVIOUS_FRAME, 7, 100, true, 6},
      {ID_MOVE_TO_NEXT_FRAME, 99, 100, false, 0},
      {ID_MOVE_TO_NEXT_FRAME, 7, 100, true, 8},
      {ID_MOVE_TO_END, 7, 100, true, 99},
      {ID_MOVE_TO_END, 0, 0, false, 0},
  };
  for (const Move& move : kMoves) {
    // Reset for each row, so a target left by the previous row cannot satisfy the comparison.
    uint32_t to = 0;
    EXPECT_EQ(GetFrameMoveTarget(move.id, move.from, move.count, to), move.moves)
        << move.id << " from " << move.from << " of " << move.count;
    if (move.moves) {
      EXPECT_EQ(to, move.to) << move.id << " from " << move.from << " of " << move.count;
    }
  }
}

TEST(LoggingCommandRulesTest, FrameSliderLayout) {
  struct Case {
    uint32_t frames;
    int maximum;
    const char* text;
    int pageSize;
    bool movable;
  };
  // A page is never empty (the toolkit's slider asserts on a click then),
  // and a slider over one frame or none moves nowhere.
  for (const Case& c : {Case{0, 0, "0 ", 1, false}, Case{1, 0, "0 ", 1, false}, Case{2, 1, "1 ", 1, true},
                        Case{100, 99, "99 ", 6, true}, Case{15, 14, "14 ", 1, true}}) {
    // The maximum is the last frame's index, so 100 frames give 99, and zero frames give 0 rather
    // than wrapping below it. The text is that maximum followed by a space.
    const FrameSliderLayout layout = GetFrameSliderLayout(c.frames);
    EXPECT_EQ(layout.maximum, c.maximum) << c.frames;
    EXPECT_EQ(layout.frameText, c.text) << c.frames;
    // The expected sizes fit a fifteenth of the frame count, rounded down and at least 1: 100
    // gives 6, 15 gives 1, and 2 gives 1 rather than 0.
    EXPECT_EQ(layout.pageSize, c.pageSize) << c.frames;
    EXPECT_EQ(layout.movable, c.movable) << c.frames;
  }
}

// Paused playback does not advance: the slider applies then too.
TEST(LoggingCommandRulesTest, SliderValueAppliesOnlyToAnotherFrameWhileNothingAdvances) {
  struct Case {
    // Signed, unlike the current frame, so that a negative slider value can be passed in. The row
    // with -1 expects it to be refused, while 0 is a valid frame.
    int value;
    uint32_t current;
    bool advancing, logging, applies;
  };
  // The first row applies. The next three each change one input from it: the same frame, playback
  // advancing, logging active. Each of these alone is enough to refuse the value.
  const Case cases[] = {
      {10, 15, false, false, true},  {10, 10, false, false, false}, {10, 15, true, false, false},
      {10, 15, false, true, false},  {0, 3, false, false, true},    {-1, 3, false, false, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ShouldApplySliderValue(c.value, c.current, c.advancing, c.logging), c.applies)
        << c.value << " at " << c.current << " advancing " << c.advancing << " logging " << c.logging;
  // Page sizes of the frame sliders: one frame below 30 frames.
  EXPECT_EQ(GetFrameSliderLayout(14).pageSize, 1);
  EXPECT_EQ(GetFrameSliderLayout(30).pageSize, 2);
}

// What the status bar's activity field says for each running state.
TEST(LoggingCommandRulesTest, ActivityText) {
  struct Case {
    bool loggingActive, recording, monitoring, loggingPaused, playbackRunning, playbackPaused;
    const char* text;
    // The default lets rows that end at the text leave the flag false.
    bool journalFailed = false;
  };
  // A failed journal changes only the recording texts: the Monitoring row with the flag set
  // expects the plain word.
  const Case cases[] = {
      {false, false, false, false, false, false, ""},
      {true, true, false, false, false, false, "Recording"},
      {true, true, false, true, false, false, "Recording (paused)"},
      {true, false, true, false, false, false, "Monitoring"},
      {true, false, false, false, false, false, "Logging"},
      // The journal could not be written: the recording lives in memory.
      {true, true, false, false, false, false, "Recording in memory only", true},
      {true, true, false, true, false, false, "Recording in memory only (paused)", true},
      {true, false, true, false, false, false, "Monitoring", true},
      // Frames numbered from 0, as the playback panel shows them: the
      // current one of the last one.
      {false, false, false, false, true, false, "Playing back: frame 7 of 19"},
      {false, false, false, false, true, true, "Playing back: frame 7 of 19 (paused)"},
  };
  for (const Case& c : cases) {
    // New inputs for each case, so no flag carries over from the row before.
    LoggingCommandInputs in;
    in.loggingActive = c.loggingActive;
    in.recording = c.recording;
    in.monitoring = c.monitoring;
    in.loggingPaused = c.loggingPaused;
    in.playbackRunning = c.playbackRunning;
    in.playbackPaused = c.playbackPaused;
    in.journalFailed = c.journalFailed;
    // Set for every case, so the session rows also show that frame numbers stay out of their
    // texts. For playback, 20 frames with frame 7 current read as "7 of 19".
    in.frameCount = 20;
    in.currentFrame = 7;
    EXPECT_EQ(GetLoggingActivityText(in), c.text) << c.text;
  }
}

}  // namespace
