#pragma once
// The program's per-user options: the settings file "vexdral.cfg" in the
// settings folder ($XDG_CONFIG_HOME/vexdral, default ~/.config/vexdral; a
// "pyroltj2534.cfg" left in the home folder by earlier versions is moved
// there by the first Load). Getters give the stored value, else the key's default
// (AppSettingsKeys.h); setters change the document in memory only, and the
// application saves it once at exit. Every call takes the file's mutex, so
// the GUI and the worker thread may both use one instance.
#include <wx/arrstr.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <cstdint>

#include "app/config/AppSettingsKeys.h"
#include "engine/PidScriptDefinition.h"
#include "foundation/YConfigFile.h"

class AppSettings : public YConfigFile {
 public:
  AppSettings() = default;
  ~AppSettings() override = default;

  // Opens the settings file; a missing file gives an empty document. A file
  // that exists but cannot be used (unreadable, another root) is kept as
  // "vexdral.cfg.bak", the document starts empty and the result is false:
  // nothing is upgraded or added, and the exit writes a fresh file.
  // Otherwise upgrades the version and adds the example script PIDs; true.
  bool Load(const wxString& rootName);
  bool Save();
  // Where Load and Save find the file.
  wxString GetFilePath() const;
  void ResetToDefaults(const wxString& rootName);

  // True only when both version keys are present.
  bool GetVersion(uint32_t& major, uint32_t& minor);
  void SetVersion(uint32_t major, uint32_t minor);
  // A document without a version, or older than 2, starts again empty; then
  // version 2.0 is written.
  void UpgradeVersion(const wxString& rootName);
  // Adds each example script PID whose flag is not set yet, then sets it.
  void AddExamplePidScripts();

  void SetDefaultConfigFile(const wxString& path);
  wxString GetDefaultConfigFile();
  void SetLocale(const wxString& code);
  // The stored code; while absent, the code of the system's language.
  wxString GetLocale();

  void SetMainFrameWindow(const wxRect& rect, bool isMaximized, bool isFullScreen);
  // `rect` holds the window's current geometry on entry; each stored
  // coordinate replaces its part. True when a size was stored (a window was
  // left before).
  bool GetMainFrameWindow(wxRect& rect, bool& isMaximized, bool& isFullScreen);

  void SetShowConnectDialog(bool show);
  void SetShowConnectPromptDialog(bool show);
  bool GetShowConnectPromptDialog();
  void SetShowDataViewPromptDialog(bool show);
  bool GetShowDataViewPromptDialog();
  void SetShowConnectionMessageDialog(bool show);
  bool GetShowConnectionMessageDialog();

  void SetObdiiInterfacePort(const wxString& port);
  wxString GetObdiiInterfacePort();
  void SetObdiiInterfaceType(const wxString& type);
  wxString GetObdiiInterfaceType();
  void SetT16DestinationAddress(uint32_t address);
  uint32_t GetT16DestinationAddress();
  void SetAuxInput1Port(const wxString& port);
  wxString GetAuxInput1Port();
  void SetAuxInput1Type(const wxString& type);
  wxString GetAuxInput1Type();

  void SetPlaybackSpeed(int8_t step);
  int8_t GetPlaybackSpeed();
  // 1.5 to the power of a positive step, 2/3 to the power of a negative one.
  double GetPlaybackSpeedFactor();
  void SetLoopPlayback(bool loop);
  bool GetLoopPlayback();
  void SetPauseDelayTime(uint32_t milliseconds);
  uint32_t GetPauseDelayTime();

  void SetPrivatizeVin(bool privatize);
  bool GetPrivatizeVin();
  void SetSaveVehicleInfo(bool save);
  bool GetSaveVehicleInfo();
  void SetSaveOwnerInfo(bool save);
  bool GetSaveOwnerInfo();
  void SetAutoSaveNewLogFiles(bool autoSave);
  bool GetAutoSaveNewLogFiles();
  void SetNextAutoSaveLogFileNumber(uint32_t number);
  uint32_t GetNextAutoSaveLogFileNumber();

  void SetPriority2PidFrameWaitCount(uint32_t count);
  uint32_t GetPriority2PidFrameWaitCount();
  void SetPriority3PidFrameWaitCount(uint32_t count);
  uint32_t GetPriority3PidFrameWaitCount();

  // At most ten vector dashboards, newest first. Adding a listed path (in any
  // letter case) moves it to the front.
  void AddRecentDashboard(const wxString& path);
  wxArrayString GetRecentDashboards();

  // The script PID list; each operation holds the mutex for its whole walk.
  void AddPidScript(const PidScriptDefinition& definition);
  void RemoveAllPidScripts();
  uint32_t GetPidScriptCount();
  bool GetPidScript(uint32_t index, PidScriptDefinition& definition);

  // Keys beyond a shorter new list stay in the file; readers use the count.
  void SetPluginPaths(const wxArrayString& paths);
  uint32_t GetPluginCount();
  wxString GetPluginPath(uint32_t index);
  // A plug-in's own settings under the key "<plug-in>_<setting>"; text and
  // number share the key. False, with nothing written, when that key is no
  // valid XML element name (a file holding it would no longer load).
  bool SetPluginSettingString(const wxString& plugin, const wxString& setting, const wxString& value);
  bool SetPluginSettingNumber(const wxString& plugin, const wxString& setting, double value);
  bool GetPluginSettingString(const wxString& plugin, const wxString& setting, wxString& value);
  bool GetPluginSettingNumber(const wxString& plugin, const wxString& setting, double& value);

  void SetVehicleDatabasePath(const wxString& path);
  // While absent or empty: the default path, which is then stored.
  wxString GetVehicleDatabasePath();
  // The vehicle database's key; while absent or empty, the database
  // library's built-in pass phrase.
  void SetVehicleDatabasePassPhrase(const wxString& passPhrase);
  wxString GetVehicleDatabasePassPhrase();
  void SetLastSelectedVehicleKey(int32_t key);
  int32_t GetLastSelectedVehicleKey();
  void SetLastUsedOwnerName(const wxString& name);
  wxString GetLastUsedOwnerName();

  // The dyno tab's figures as last typed, kept for its next opening.
  struct DynoFigures {
    wxString tireWidth = "0";
    wxString tireRatio = "0";
    wxString rimDiameter = "0";
    wxString finalDriveRatio = "0";
    wxString weight = "0";  // in the unit system's unit
    uint32_t unitSystem = 0;  // 0 English, 1 metric
  };
  void SetDynoFigures(const DynoFigures& figures);
  DynoFigures GetDynoFigures();

 private:
  bool Has(AppSettingId id);
  wxString GetText(AppSettingId id);
  void SetText(AppSettingId id, const wxString& value);
  bool GetBool(AppSettingId id);
  void SetBool(AppSettingId id, bool value);
  uint32_t GetNumber(AppSettingId id);
  void SetNumber(AppSettingId id, uint32_t value);
};
