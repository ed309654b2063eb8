/*
 * Computes command states, frame targets, slider layout and status text from the values passed in,
 * without keeping state. The menu states and the slider share the same tests for when frames may
 * move, so the controls agree with each other. GetFrameMoveTarget looks only at the frame numbers;
 * whether playback or logging forbids a move is decided in GetLoggingCommandUi.
 */
#include "app/shell/LoggingCommandRules.h"

#include <wx/intl.h>

#include <algorithm>

#include "app/base/CommandIds.h"
#include "app/shell/MainCommandTable.h"

namespace {

UiFlag Flag(bool on) { return on ? UiFlag::On : UiFlag::Off; }

// Monitor and Record: a session of their own mode keeps its enabled state.
LoggingCommandUi SessionCommandUi(const LoggingCommandInputs& in, bool ownMode) {
  LoggingCommandUi ui;
  // Another running session blocks the command, but its own does not. While its own mode runs with
  // a connection and no playback, enabled stays Keep.
  if (!in.connected || in.playbackRunning || (in.loggingActive && !ownMode)) {
    ui.enabled = UiFlag::Off;
  } else if (!ownMode) {
    ui.enabled = UiFlag::On;
  }
  ui.checked = Flag(in.connected && ownMode);
  return ui;
}

// Paused playback lets the user step through the frames; resuming goes on
// from the frame reached.
bool FrameMovesAllowed(const LoggingCommandInputs& in) {
  // Logging forbids moves even when it is paused; only a playback pause lifts the block.
  return (!in.playbackRunning || in.playbackPaused) && !in.loggingActive;
}

}  // namespace

LoggingCommandUi GetLoggingCommandUi(int id, const LoggingCommandInputs& in) {
  LoggingCommandUi ui;
  switch (id) {
    case ID_MONITOR:
      return SessionCommandUi(in, in.monitoring);
    case ID_RECORD:
      return SessionCommandUi(in, in.recording);
    case ID_PAUSE:
      ui.enabled = Flag(in.playbackRunning || in.recording || in.monitoring);
      ui.checked = Flag(in.playbackPaused || in.loggingPaused);
      break;
    case ID_PLAY:
      ui.enabled = Flag(!in.loggingActive && in.frameCount > 0);
      ui.checked = Flag(in.playbackRunning);
      break;
    case ID_STOP:
      // A stop is offered even when nothing runs, as long as there is a connection or a log with
      // frames.
      ui.enabled = Flag(in.connected || in.frameCount > 0);
      // Checked means idle. Offline with an empty log, the command is neither checked nor enabled.
      ui.checked = Flag(in.connected ? !in.loggingActive && !in.playbackRunning
                                     : !in.playbackRunning && in.frameCount > 0);
      break;
    case ID_MOVE_TO_START:
    case ID_MOVE_BACKWARD_MULTIPLE_FRAMES:
    case ID_MOVE_TO_PREVIOUS_FRAME:
      ui.enabled = Flag(FrameMovesAllowed(in) && in.currentFrame > 0);
      break;
    case ID_MOVE_TO_NEXT_FRAME:
    case ID_MOVE_FORWARD_MULTIPLE_FRAMES:
    case ID_MOVE_TO_END:
      // The sum is made in 64 bits so that the largest 32-bit frame number cannot wrap to 0 and
      // pass the test. An empty log fails too, since 1 < 0 is false.
      ui.enabled = Flag(FrameMovesAllowed(in) && uint64_t(in.currentFrame) + 1 < in.frameCount);
      break;
    case ID_SAVE_LOG_FILE:
      ui.enabled = Flag(in.logModified);
      break;
    case ID_FRAME_SLIDER:
      ui.enabled = Flag(FrameMovesAllowed(in) && IsFrameSliderMovable(in.frameCount));
      break;
    default:
      break;
  }
  return ui;
}

bool GetFrameMoveTarget(int id, uint32_t currentFrame, uint32_t frameCount, uint32_t& target) {
  // Without this test an empty log would wrap to 4294967295.
  const uint32_t last = frameCount > 0 ? frameCount - 1 : 0;
  switch (id) {
    case ID_MOVE_TO_START:
      target = 0;
      return true;
    case ID_MOVE_BACKWARD_MULTIPLE_FRAMES:
      // Stops at 0 without unsigned wrap: from frame 7 it subtracts 7, from frame 25 it subtracts
      // 10.
      target = currentFrame - std::min<uint32_t>(10, currentFrame);
      return true;
    case ID_MOVE_TO_PREVIOUS_FRAME:
      // At frame 0 the target wraps, but the result is false, so the caller must not use it.
      target = currentFrame - 1;
      return currentFrame > 0;
    case ID_MOVE_TO_NEXT_FRAME:
      target = currentFrame + 1;
      return frameCount > 0 && currentFrame < last;
    case ID_MOVE_FORWARD_MULTIPLE_FRAMES:
      // The 64-bit sum cannot overflow. In a log of 100 frames, frame 95 goes to 99, not 105.
      target = static_cast<uint32_t>(std::min<uint64_t>(uint64_t(currentFrame) + 10, last));
      return true;
    case ID_MOVE_TO_END:
      target = last;
      return frameCount > 0;
    default:
      return false;
  }
}

FrameSliderLayout GetFrameSliderLayout(uint32_t frameCount) {
  FrameSliderLayout layout;
  if (frameCount > 0) {
    // The slider takes an int, so its range is capped; the text below shows the uncapped index.
    layout.maximum = static_cast<int>(std::min<uint32_t>(frameCount - 1, INT32_MAX));
    layout.frameText = wxString::Format("%u ", frameCount - 1);
  } else {
    layout.frameText = "0 ";
  }
  // 45 frames give a page of 3; 10 frames give 0 by integer division, which is raised to 1.
  layout.pageSize = static_cast<int>(std::clamp<uint32_t>(frameCount / 15, 1, INT32_MAX));
  layout.movable = IsFrameSliderMovable(frameCount);
  return layout;
}

bool IsFrameSliderMovable(uint32_t frameCount) { return frameCount > 1; }

bool ShouldApplySliderValue(int value, uint32_t currentFrame, bool playbackAdvancing, bool loggingActive) {
  // Negative values must go before the cast below, which would turn them into huge frame numbers.
  if (value < 0 || playbackAdvancing || loggingActive) return false;
  return static_cast<uint32_t>(value) != currentFrame;
}

wxString GetLoggingActivityText(const LoggingCommandInputs& in) {
  if (in.loggingActive) {
    // The journal failure is tested first, or the plain recording text would hide it. The literals
    // are only marked here; wxGetTranslation looks them up below.
    const char* running = in.recording && in.journalFailed ? wxTRANSLATE("Recording in memory only")
                          : in.recording                 ? wxTRANSLATE("Recording")
                          : in.monitoring                ? wxTRANSLATE("Monitoring")
                                                         : wxTRANSLATE("Logging");
    return in.loggingPaused ? wxString::Format(_("%s (paused)"), wxGetTranslation(running))
                            : wxGetTranslation(running);
  }
  if (!in.playbackRunning) return wxString();
  // Frames are numbered from 0 as the playback panel shows them: the
  // current frame of the last one.
  const wxString playing = wxString::Format(_("Playing back: frame %u of %u"), in.currentFrame,
                                            in.frameCount > 0 ? in.frameCount - 1 : 0);
  return in.playbackPaused ? wxString::Format(_("%s (paused)"), playing) : playing;
}
