/*
 * Ties the log manager to the running program. The port over the shell looks up the vehicle
 * manager, playback controller, log file controller or settings anew at each call and gives a
 * fixed fallback when the shell has none. The base class's database calls get their database
 * through the virtual GetDatabase, convert keys and texts between the database's types and the
 * window's, and pass the result code through. A port that supplies another database therefore gets
 * the same storage calls.
 */
#include "ui/logging/LogManagerPort.h"

#include "app/config/AppSettings.h"
#include "app/logging/LogFileController.h"
#include "app/shell/PlaybackController.h"
#include "app/toolwindows/ShellContext.h"
#include "app/status/DebugLog.h"
#include "app/status/StatusReporter.h"
#include "app/toolwindows/VehicleManagerInterface.h"
#include "foundation/YMemoryStream.h"
#include "tarnvik/TarnvikDatabase.h"

namespace {

constexpr uint32_t kNoDatabase = LogFileControllerHost::kNoDatabase;

YString ToYString(const wxString& text) { return YString(text.utf8_str().data()); }
// Bytes that are not valid UTF-8 give an empty text, not an error.
wxString ToWx(const YString& text) { return wxString::FromUTF8(text.c_str()); }

std::vector<uint32_t> ToVector(const YArrayUint32& keys) {
  std::vector<uint32_t> out;
  for (uint32_t i = 0; i < keys.GetCount(); ++i) out.push_back(*keys.GetAt(i));
  return out;
}

// Owns its StatusReporter, so the reporter lasts exactly as long as the object BeginProgress hands
// out. SetProgress gets whole percents.
class ReporterProgress : public LogProgress {
 public:
  explicit ReporterProgress(const wxString& description) : m_reporter(ToYString(description), 100, 0, true) {}
  void SetProgress(int percent) override { m_reporter.SetProgress(percent); }
  bool IsCancelled() override { return m_reporter.IsCancelled(); }

 private:
  StatusReporter m_reporter;
};

class ProgramPort : public LogManagerPort {
 public:
  // Only a reference is kept, so the shell must outlive the port.
  explicit ProgramPort(ShellContext& shell) : m_shell(shell) {}
  TarnvikDatabase* GetDatabase() override {
    VehicleManagerInterface* vehicles = m_shell.GetVehicleManager();
    // The database stays the vehicle manager's; callers borrow the pointer and must not delete it.
    return vehicles ? &vehicles->GetDatabase() : nullptr;
  }
  int32_t GetCurrentVehicleKey() override {
    VehicleManagerInterface* vehicles = m_shell.GetVehicleManager();
    return vehicles ? vehicles->GetCurrentVehicleKey() : -1;
  }
  wxString GetVehicleDescription(int32_t vehicleKey) override {
    VehicleManagerInterface* vehicles = m_shell.GetVehicleManager();
    return vehicles ? vehicles->GetVehicleDescription(vehicleKey) : _("Invalid Vehicle");
  }
  int32_t ChooseVehicle(const wxString& message) override {
    VehicleManagerInterface* vehicles = m_shell.GetVehicleManager();
    // Without a vehicle manager the answer is the same -1 as when the user chose none, so callers
    // need one check for both.
    return vehicles ? vehicles->ChooseVehicle(message) : -1;
  }
  bool OpenFromDatabase(int32_t logKey) override {
    PlaybackController* playback = m_shell.GetPlaybackController();
    return playback && playback->OpenLogFileFromDatabase(logKey);
  }
  bool OpenFromFile(wxWindow* parent) override {
    PlaybackController* playback = m_shell.GetPlaybackController();
    return playback && playback->OpenLogFileFromFile(parent);
  }
  int ShowLogFileDialog(wxString& path, wxString& name, bool save, wxWindow* parent) override {
    LogFileController* controller = m_shell.GetLogFileController();
    // Without a controller this reads as a cancelled dialog, and path and name stay as they were.
    return controller ? controller->ShowLogFileDialog(path, name, save, parent) : wxID_CANCEL;
  }
  void WriteLogLine(const wxString& line, bool error) override {
    if (error) {
      // The line is passed as an argument to "%s", never as the format, because a path or reason
      // in it may contain a percent sign.
      LogError("%s", line.utf8_str().data());
    } else {
      LogMessage("%s", line.utf8_str().data());
    }
  }
  wxString GetLanguageCode() override {
    AppSettings* settings = m_shell.GetSettings();
    return settings ? settings->GetLocale() : wxString("EN");
  }
  std::unique_ptr<LogProgress> BeginProgress(const wxString& description) override {
    return std::make_unique<ReporterProgress>(description);
  }

 private:
  ShellContext& m_shell;
};

}  // namespace

uint32_t LogManagerPort::GetVehicleList(YArrayUint32& keys) {
  TarnvikDatabase* database = GetDatabase();
  return database ? database->GetVehicleList(keys) : kNoDatabase;
}

uint32_t LogManagerPort::GetLogFileList(std::vector<uint32_t>& keys) {
  TarnvikDatabase* database = GetDatabase();
  if (!database) return kNoDatabase;
  YArrayUint32 list;
  const uint32_t code = database->GetLogFileList(list);
  // Replaces the caller's keys even when the database reports a failure, while without a database
  // they stay untouched. Callers must go by the code, not by whether keys is empty.
  keys = ToVector(list);
  return code;
}

uint32_t LogManagerPort::GetVehicleLogFileList(int32_t vehicleKey, std::vector<uint32_t>& keys) {
  TarnvikDatabase* database = GetDatabase();
  if (!database) return kNoDatabase;
  YArrayUint32 list;
  // The database's keys are unsigned, so -1 goes in as 4294967295. GetLogFileInfo casts the other
  // way and gives -1 again.
  const uint32_t code = database->GetVehicleLogFileList(static_cast<uint32_t>(vehicleKey), list);
  keys = ToVector(list);
  return code;
}

uint32_t LogManagerPort::GetLogFileInfo(uint32_t logKey, StoredLogInfo& info) {
  TarnvikDatabase* database = GetDatabase();
  if (!database) return kNoDatabase;
  uint32_t vehicleKey = 0;
  YString name, comment;
  // The time and size go straight into info, the rest through locals of the database's types. The
  // fields are written whatever the code says, so info counts only when the code is 0.
  const uint32_t code = database->GetLogFileInfo(logKey, vehicleKey, name, info.time, comment, info.dataSize);
  info.vehicleKey = static_cast<int32_t>(vehicleKey);
  info.name = ToWx(name);
  info.comment = ToWx(comment);
  return code;
}

uint32_t LogManagerPort::GetLogFileData(uint32_t logKey, std::unique_ptr<YMemoryStream>& stream) {
  TarnvikDatabase* database = GetDatabase();
  return database ? database->GetLogFileData(logKey, stream) : kNoDatabase;
}

uint32_t LogManagerPort::RenameLogFile(uint32_t logKey, const wxString& name) {
  TarnvikDatabase* database = GetDatabase();
  return database ? database->RenameLogFile(logKey, ToYString(name)) : kNoDatabase;
}

uint32_t LogManagerPort::DeleteLogFile(uint32_t logKey) {
  TarnvikDatabase* database = GetDatabase();
  return database ? database->DeleteLogFile(logKey) : kNoDatabase;
}

uint32_t LogManagerPort::AddLogFile(uint32_t& logKey, int32_t vehicleKey, const StoredLogInfo& info,
                                    const void* data) {
  TarnvikDatabase* database = GetDatabase();
  if (!database) return kNoDatabase;
  // The vehicle comes from the vehicleKey argument; info.vehicleKey is not looked at. data must
  // hold at least info.dataSize bytes.
  return database->AddLogFile(logKey, static_cast<uint32_t>(vehicleKey), ToYString(info.name), info.time,
                              ToYString(info.comment), info.dataSize, data);
}

std::unique_ptr<LogManagerPort> CreateProgramLogManagerPort(ShellContext& shell) {
  return std::make_unique<ProgramPort>(shell);
}
