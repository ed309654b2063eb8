#pragma once
// What the log file manager reaches outside itself beyond the shell: the
// stored logs of the vehicle database, the user's vehicles, the log loading
// and file dialog, the debug log, the language and the import's progress. The database calls forward
// to the database the port names (none: every call fails with 107); the
// program's port goes to the vehicle manager and the main window, tests
// give a scratch database and record the rest.
#include <cstdint>
#include <memory>
#include <vector>

#include <wx/string.h>

#include "app/logging/LogFileControllerHost.h"
#include "foundation/YArrayNumeric.h"

class ShellContext;
class TarnvikDatabase;
class YMemoryStream;
class wxWindow;

class LogManagerPort {
 public:
  virtual ~LogManagerPort() = default;

  // Null while no database is open.
  virtual TarnvikDatabase* GetDatabase() = 0;
  virtual int32_t GetCurrentVehicleKey() = 0;
  virtual wxString GetVehicleDescription(int32_t vehicleKey) = 0;
  // -1 when the user chose none.
  virtual int32_t ChooseVehicle(const wxString& message) = 0;

  // The main window makes the stored log, or a log file the user picks, the
  // open log; false when it did not.
  virtual bool OpenFromDatabase(int32_t logKey) = 0;
  virtual bool OpenFromFile(wxWindow* parent) = 0;
  // The "Open Log File" or "Save Log File" dialog: its result, and on
  // wxID_OK the path and the file name without ".lgf".
  virtual int ShowLogFileDialog(wxString& path, wxString& name, bool save, wxWindow* parent) = 0;

  virtual void WriteLogLine(const wxString& line, bool error) = 0;
  // The language's code ("EN", "DE", ...), for the decimal separator.
  virtual wxString GetLanguageCode() = 0;
  // Progress of an import; null shows nothing.
  virtual std::unique_ptr<LogProgress> BeginProgress(const wxString& description) = 0;

  // The database's answers; each returns its result code.
  virtual uint32_t GetVehicleList(YArrayUint32& keys);
  virtual uint32_t GetLogFileList(std::vector<uint32_t>& keys);
  virtual uint32_t GetVehicleLogFileList(int32_t vehicleKey, std::vector<uint32_t>& keys);
  virtual uint32_t GetLogFileInfo(uint32_t logKey, StoredLogInfo& info);
  virtual uint32_t GetLogFileData(uint32_t logKey, std::unique_ptr<YMemoryStream>& stream);
  virtual uint32_t RenameLogFile(uint32_t logKey, const wxString& name);
  virtual uint32_t DeleteLogFile(uint32_t logKey);
  virtual uint32_t AddLogFile(uint32_t& logKey, int32_t vehicleKey, const StoredLogInfo& info, const void* data);
};

// Over the shell's vehicle manager and main window.
std::unique_ptr<LogManagerPort> CreateProgramLogManagerPort(ShellContext& shell);
