#pragma once
// What the log export reaches outside itself: the frames, values and times
// of the open log, every unique id the log holds, the PID descriptions of the
// configuration (or of the log), and the file dialog that names the output.
// The program's port goes to the log document and the PID selection; tests
// give frames of their own.
#include <cstdint>
#include <memory>
#include <vector>

#include <wx/string.h>

#include "app/events/PidInfoRecord.h"
#include "engine/PidValue.h"

class LogFileDocument;
class PidSelection;
class ShellContext;
class wxWindow;

class LogExportPort {
 public:
  virtual ~LogExportPort() = default;

  virtual uint32_t GetFrameCount() = 0;
  virtual uint32_t GetFrameValueCount(uint32_t frame) = 0;
  virtual bool GetFrameValueAt(uint32_t frame, uint32_t position, PidValue& value) = 0;
  // The frame's local time of day, "HH:MM:SS.mmm".
  virtual wxString FormatFrameTime(uint32_t frame) = 0;
  virtual uint64_t GetFrameElapsedTime(uint32_t frame) = 0;
  virtual uint64_t GetFrameDeltaTime(uint32_t frame) = 0;
  // Every unique id of the log's frames, in the order they first came.
  virtual std::vector<wxString> GetUniqueIds() = 0;
  virtual bool FindPidInfo(const wxString& uniqueId, PidInfoRecord& record) = 0;
  // The save dialog "Export Logged Data"; false when the user cancelled.
  virtual bool ChooseOutputPath(wxWindow* parent, wxString& path) = 0;
};

// Over the given document and selection (which may be null: then no PID is
// described).
// The save dialog proposes logName (the log's name) for the export.
std::unique_ptr<LogExportPort> CreateLogExportPort(LogFileDocument& document, const PidSelection* selection,
                                                   const wxString& logName = wxString());
// Over the shell's log document and PID selection; a log without frames
// when the shell has no document.
std::unique_ptr<LogExportPort> CreateProgramLogExportPort(ShellContext& shell);
