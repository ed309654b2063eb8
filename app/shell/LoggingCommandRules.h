#pragma once
// The enabled and checked states of the logging and playback commands, and
// where the frame commands move the current frame, as plain functions of the
// logging, playback and log state.
#include <cstdint>

#include <wx/string.h>

struct LoggingCommandInputs {
  bool connected = false;
  bool loggingActive = false;
  bool recording = false;
  bool monitoring = false;
  bool loggingPaused = false;
  bool playbackRunning = false;
  bool playbackPaused = false;
  // The log holds changes a save would keep (LogFileController::HasChangesToSave).
  bool logModified = false;
  // The recording's journal could not be written: it records in memory only.
  bool journalFailed = false;
  uint32_t frameCount = 0;
  uint32_t currentFrame = 0;
};

// A state the update-UI handler leaves alone is Keep.
enum class UiFlag { Keep, Off, On };

struct LoggingCommandUi {
  UiFlag enabled = UiFlag::Keep;
  UiFlag checked = UiFlag::Keep;
};

// For the command ids of the logging menu, the playback tools and the frame
// slider; Keep and Keep for any other id.
LoggingCommandUi GetLoggingCommandUi(int id, const LoggingCommandInputs& in);

// The frame moves: the frame a move command makes current, or false when it
// moves nothing (an empty log, or already at that end).
bool GetFrameMoveTarget(int id, uint32_t currentFrame, uint32_t frameCount, uint32_t& target);

// The frame sliders (the full-screen toolbar's and the playback panel's) for
// a log of frameCount frames. A page is at least one frame: the toolkit's
// slider cannot tell a click in its trough from a drag without one. A log of
// fewer than two frames has nothing to move between: its slider is
// disabled, since the toolkit gives a range of 0 to 0 a frame 1 that a
// click would move to.
struct FrameSliderLayout {
  int maximum = 0;
  wxString frameText;  // the last index and one blank
  int pageSize = 1;
  bool movable = false;
};
FrameSliderLayout GetFrameSliderLayout(uint32_t frameCount);
bool IsFrameSliderMovable(uint32_t frameCount);

// Whether a frame slider moved to value makes that frame current: only while
// playback does not advance (stopped or paused) and no logging runs, and only when it is another frame than
// the current one (the value the slider last applied may be long stale: the
// frame commands move the frame without the slider).
bool ShouldApplySliderValue(int value, uint32_t currentFrame, bool playbackAdvancing, bool loggingActive);

// What the status bar says runs: recording, monitoring or another logging
// session, or playback with the frame it shows, each marked when paused;
// empty while nothing runs. Translated.
wxString GetLoggingActivityText(const LoggingCommandInputs& in);
