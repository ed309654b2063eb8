/*
 * Maps typed settings onto the sections and keys of one XML document in memory. Accessors for
 * single options look up the id's row in the key table, then read or write through the base class;
 * numbered lists and plug-in settings build their keys by hand, and the script list walks XML
 * nodes under the mutex. Load must come first: it brings an old file over, opens it, settles the
 * version and only then adds the example scripts. Setters leave the disk alone until Save.
 */
#include "app/config/AppSettings.h"

#include <wx/intl.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>

#include "app/base/AppIdentity.h"
#include "app/base/Language.h"
#include "app/config/ExamplePidScripts.h"
#include "foundation/YFolders.h"

namespace {

YString ToY(const wxString& text) { return YString(text.utf8_str().data()); }
// FromUTF8 gives an empty string for bytes that are not valid UTF-8, so a damaged value reads like
// an empty one.
wxString ToWx(const char* text) { return wxString::FromUTF8(text); }

// The pattern must hold exactly one conversion, for an unsigned number. Names longer than 63
// characters are cut to fit the buffer, which could make different numbers share a key.
YString Numbered(const char* pattern, unsigned number) {
  char key[64];
  std::snprintf(key, sizeof key, pattern, number);
  return YString(key);
}

// Readers and writers of plug-in settings both build the key here, so a change of the format
// orphans the values already stored.
YString PluginSettingKey(const wxString& plugin, const wxString& setting) {
  return ToY(wxString::Format("%s_%s", plugin, setting));
}

// The default of a key with a fixed one, read as its form's accessor would.
uint32_t DefaultNumber(const SettingKey& key) {
  // Parsing as a signed 64-bit number first lets a default of "-1" through: it becomes 4294967295
  // here, and a caller casting to int32_t gets -1 back. A row without a default counts as 0.
  return uint32_t(std::strtoll(key.whenAbsent ? key.whenAbsent : "0", nullptr, 10));
}

constexpr const char* kBackupSuffix = ".bak";

// Earlier versions kept the settings in the home folder: the first start
// with the settings folder moves that file there, unless the folder already
// has its own.
void MoveLegacySettingsFile(const YString& path) {
  namespace fs = std::filesystem;
  const fs::path target(path.c_str());
  // Nothing is put between folder and file name, so the separator has to come with one of the two.
  const fs::path legacy((YGetHomeFolder(true) + ToY(GetLegacyConfigFileName())).c_str());
  std::error_code error;
  // The error_code overloads report a file system failure without throwing during the start. A
  // settings file already in place wins, and the old one then stays where it is.
  if (fs::exists(target, error) || !fs::is_regular_file(legacy, error)) return;
  fs::rename(legacy, target, error);
  if (!error) return;
  // Another file system: copy, then remove the old file only once the copy
  // is whole.
  if (fs::copy_file(legacy, target, error)) {
    // Only the owner may read or write the copy, as the settings can hold the database pass
    // phrase.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write, error);
    fs::remove(legacy, error);
  }
}

}  // namespace

// Tells a stored value from a default, a difference the getters hide. It serves where absence has
// its own meaning, such as a window position never saved.
bool AppSettings::Has(AppSettingId id) {
  const SettingKey& key = GetSettingKey(id);
  YString ignored;
  return ReadString(key.section, key.key, ignored);
}

wxString AppSettings::GetText(AppSettingId id) {
  const SettingKey& key = GetSettingKey(id);
  YString value;
  if (ReadString(key.section, key.key, value)) return ToWx(value);
  return ToWx(key.whenAbsent ? key.whenAbsent : "");
}

void AppSettings::SetText(AppSettingId id, const wxString& value) {
  const SettingKey& key = GetSettingKey(id);
  WriteString(key.section, key.key, ToY(value));
}

bool AppSettings::GetBool(AppSettingId id) {
  const SettingKey& key = GetSettingKey(id);
  // Only the exact text "yes" turns a default on; "no" and a missing default both give false. The
  // read's result is dropped, so this relies on an absent key leaving the value as it is.
  bool value = key.whenAbsent && std::string(key.whenAbsent) == "yes";
  ReadBool(key.section, key.key, value);
  return value;
}

void AppSettings::SetBool(AppSettingId id, bool value) {
  const SettingKey& key = GetSettingKey(id);
  WriteBool(key.section, key.key, value);
}

uint32_t AppSettings::GetNumber(AppSettingId id) {
  const SettingKey& key = GetSettingKey(id);
  uint32_t value = DefaultNumber(key);
  ReadUint32(key.section, key.key, value);
  return value;
}

void AppSettings::SetNumber(AppSettingId id, uint32_t value) {
  const SettingKey& key = GetSettingKey(id);
  WriteUint32(key.section, key.key, value);
}

bool AppSettings::Load(const wxString& rootName) {
  const YString name = ToY(GetConfigFileName());
  // Has to run before Open, which would otherwise find no file and start an empty document while
  // the old settings sat in the home folder.
  MoveLegacySettingsFile(GetPath(name));
  if (!Open(name, ToY(rootName))) {
    // Keep what the user had: the exit would otherwise overwrite it.
    const YString path = GetPath(name);
    // On POSIX systems rename replaces an existing target, so just the latest unusable file is
    // kept as a backup.
    std::rename(path, path + kBackupSuffix);
    return false;
  }
  // The upgrade comes first because it may empty the document, which would take freshly added
  // scripts and their flags with it. A new file has no version, so it is reset, marked 2.0 and
  // then gets all three example scripts.
  UpgradeVersion(rootName);
  AddExamplePidScripts();
  return true;
}

// The call is qualified because this method hides the base class's Save; a nonzero result there
// becomes true here.
bool AppSettings::Save() { return YConfigFile::Save(ToY(GetConfigFileName())) != 0; }

wxString AppSettings::GetFilePath() const { return ToWx(YConfigFile::GetPath(ToY(GetConfigFileName()).c_str()).c_str()); }

void AppSettings::ResetToDefaults(const wxString& rootName) {
  // The mutex is held so that another thread cannot walk the document's nodes while they are
  // replaced.
  YMutexLocker hold(*GetMutex());
  Reset(ToY(rootName));
}

bool AppSettings::GetVersion(uint32_t& major, uint32_t& minor) {
  const SettingKey& majorKey = GetSettingKey(AppSettingId::MajorVersion);
  const SettingKey& minorKey = GetSettingKey(AppSettingId::MinorVersion);
  // Stops at a missing major key and leaves the minor one unread, so the outputs are complete only
  // when the result is true.
  return ReadUint32(majorKey.section, majorKey.key, major) && ReadUint32(minorKey.section, minorKey.key, minor);
}

void AppSettings::SetVersion(uint32_t major, uint32_t minor) {
  SetNumber(AppSettingId::MajorVersion, major);
  SetNumber(AppSettingId::MinorVersion, minor);
}

void AppSettings::UpgradeVersion(const wxString& rootName) {
  uint32_t major = 0, minor = 0;
  // Version 1.9 is reset to an empty document, while 2.5 keeps its contents; the next line then
  // writes 2.0 in both cases. The major number is not looked at unless both keys were read.
  if (!GetVersion(major, minor) || major < 2) ResetToDefaults(rootName);
  SetVersion(2, 0);
}

// The flags, not the list, record what was added, so an example the user deleted does not return
// at the next start. With two flags, a file that has only the first one set still gets the economy
// and boost scripts.
void AppSettings::AddExamplePidScripts() {
  const YString manufacturer = ToY(GetProductName());
  if (!GetBool(AppSettingId::ExamplePidScripts1Added)) {
    AddPidScript(GetFuelFlowRateScript(manufacturer));
    SetBool(AppSettingId::ExamplePidScripts1Added, true);
  }
  if (!GetBool(AppSettingId::ExamplePidScripts2Added)) {
    AddPidScript(GetFuelEconomyScript(manufacturer));
    AddPidScript(GetBoostPressureScript(manufacturer));
    SetBool(AppSettingId::ExamplePidScripts2Added, true);
  }
}

void AppSettings::SetDefaultConfigFile(const wxString& path) { SetText(AppSettingId::DefaultConfigFile, path); }
wxString AppSettings::GetDefaultConfigFile() { return GetText(AppSettingId::DefaultConfigFile); }
void AppSettings::SetLocale(const wxString& code) { SetText(AppSettingId::Locale, code); }

namespace {

// Asking the system for its language loads and drops its locale data each
// time, and the data view asks for every incoming value: the answer is kept
// while the variables the system's language comes from stay the same.
wxString SystemLanguageCode() {
  static std::mutex lock;
  static std::string lastVariables;
  static wxString lastCode;
  std::string variables;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE", "LOCPATH"}) {
    const char* value = std::getenv(name);
    variables += value ? value : "";
    // The line break keeps the values apart: without it, "de" in one variable and nothing in the
    // next would look the same as the reverse. An unset variable counts as an empty one.
    variables += '\n';
  }
  std::lock_guard<std::mutex> hold(lock);
  // An empty code is not kept as an answer, so the first call, and a call after a lookup that gave
  // nothing, asks the system.
  if (lastCode.empty() || variables != lastVariables) {
    lastCode = GetCodeFromLanguage(wxLocale::GetSystemLanguage());
    lastVariables = variables;
  }
  // The copy is made before the lock is released, as a return value is built before local objects
  // are destroyed.
  return lastCode;
}

}  // namespace

wxString AppSettings::GetLocale() {
  if (Has(AppSettingId::Locale)) return GetText(AppSettingId::Locale);
  return SystemLanguageCode();
}

void AppSettings::SetMainFrameWindow(const wxRect& rect, bool isMaximized, bool isFullScreen) {
  // Coordinates can be negative, for example on a screen to the left of the main one: -8 is stored
  // as 4294967288 and comes back through the int32_t cast in GetMainFrameWindow.
  SetNumber(AppSettingId::WindowX, uint32_t(rect.x));
  SetNumber(AppSettingId::WindowY, uint32_t(rect.y));
  SetNumber(AppSettingId::WindowWidth, uint32_t(rect.width));
  SetNumber(AppSettingId::WindowHeight, uint32_t(rect.height));
  SetBool(AppSettingId::IsMaximized, isMaximized);
  SetBool(AppSettingId::IsFullScreen, isFullScreen);
}

bool AppSettings::GetMainFrameWindow(wxRect& rect, bool& isMaximized, bool& isFullScreen) {
  // Only a stored key replaces its part, so a file with just a width keeps the caller's height and
  // position.
  const auto take = [this](AppSettingId id, int& part) {
    if (Has(id)) part = int32_t(GetNumber(id));
  };
  take(AppSettingId::WindowX, rect.x);
  take(AppSettingId::WindowY, rect.y);
  take(AppSettingId::WindowWidth, rect.width);
  take(AppSettingId::WindowHeight, rect.height);
  isMaximized = GetBool(AppSettingId::IsMaximized);
  isFullScreen = GetBool(AppSettingId::IsFullScreen);
  // Position plays no part in the result: x and y may have been taken into the rectangle even when
  // this is false.
  return Has(AppSettingId::WindowWidth) && Has(AppSettingId::WindowHeight);
}

void AppSettings::SetShowConnectDialog(bool show) { SetBool(AppSettingId::ShowConnectDialog, show); }
void AppSettings::SetShowConnectPromptDialog(bool show) { SetBool(AppSettingId::ShowConnectPromptDialog, show); }
bool AppSettings::GetShowConnectPromptDialog() { return GetBool(AppSettingId::ShowConnectPromptDialog); }
void AppSettings::SetShowDataViewPromptDialog(bool show) { SetBool(AppSettingId::ShowDataViewPromptDialog, show); }
bool AppSettings::GetShowDataViewPromptDialog() { return GetBool(AppSettingId::ShowDataViewPromptDialog); }
void AppSettings::SetShowConnectionMessageDialog(bool show) {
  SetBool(AppSettingId::ShowConnectionMessageDialog, show);
}
bool AppSettings::GetShowConnectionMessageDialog() { return GetBool(AppSettingId::ShowConnectionMessageDialog); }

void AppSettings::SetObdiiInterfacePort(const wxString& port) { SetText(AppSettingId::ObdiiInterfacePort, port); }
wxString AppSettings::GetObdiiInterfacePort() { return GetText(AppSettingId::ObdiiInterfacePort); }
void AppSettings::SetObdiiInterfaceType(const wxString& type) { SetText(AppSettingId::ObdiiInterfaceType, type); }

wxString AppSettings::GetObdiiInterfaceType() {
  if (Has(AppSettingId::ObdiiInterfaceType)) return GetText(AppSettingId::ObdiiInterfaceType);
  // The key table has no default for this option, so the fallback is chosen in code.
  return GetDefaultInterfaceType();
}

void AppSettings::SetT16DestinationAddress(uint32_t address) {
  SetNumber(AppSettingId::T16DestinationAddress, address);
}
uint32_t AppSettings::GetT16DestinationAddress() { return GetNumber(AppSettingId::T16DestinationAddress); }
void AppSettings::SetAuxInput1Port(const wxString& port) { SetText(AppSettingId::AuxInput1Port, port); }
wxString AppSettings::GetAuxInput1Port() { return GetText(AppSettingId::AuxInput1Port); }
void AppSettings::SetAuxInput1Type(const wxString& type) { SetText(AppSettingId::AuxInput1Type, type); }
wxString AppSettings::GetAuxInput1Type() { return GetText(AppSettingId::AuxInput1Type); }

void AppSettings::SetPlaybackSpeed(int8_t step) {
  const SettingKey& key = GetSettingKey(AppSettingId::PlaybackSpeed);
  WriteInt8(key.section, key.key, step);
}

int8_t AppSettings::GetPlaybackSpeed() {
  const SettingKey& key = GetSettingKey(AppSettingId::PlaybackSpeed);
  // The default is narrowed to a signed byte, so the table's value has to lie within -128 to 127.
  int8_t step = int8_t(DefaultNumber(key));
  ReadInt8(key.section, key.key, step);
  return step;
}

double AppSettings::GetPlaybackSpeedFactor() {
  const int step = GetPlaybackSpeed();
  double factor = 1.0;
  // At most one of the two loops runs: step 2 gives 1.5 * 1.5 = 2.25, step -2 gives 4/9, about
  // 0.44, and step 0 keeps 1.0. Equal steps up and down cancel out, as 2/3 is the inverse of 1.5.
  for (int i = 0; i < step; ++i) factor *= 1.5;
  for (int i = 0; i > step; --i) factor *= 2.0 / 3.0;
  return factor;
}

void AppSettings::SetLoopPlayback(bool loop) { SetBool(AppSettingId::LoopPlayback, loop); }
bool AppSettings::GetLoopPlayback() { return GetBool(AppSettingId::LoopPlayback); }
void AppSettings::SetPauseDelayTime(uint32_t milliseconds) { SetNumber(AppSettingId::PauseDelayTime, milliseconds); }
uint32_t AppSettings::GetPauseDelayTime() { return GetNumber(AppSettingId::PauseDelayTime); }

void AppSettings::SetPrivatizeVin(bool privatize) { SetBool(AppSettingId::PrivatizeVin, privatize); }
bool AppSettings::GetPrivatizeVin() { return GetBool(AppSettingId::PrivatizeVin); }
void AppSettings::SetSaveVehicleInfo(bool save) { SetBool(AppSettingId::SaveVehicleInfo, save); }
bool AppSettings::GetSaveVehicleInfo() { return GetBool(AppSettingId::SaveVehicleInfo); }
void AppSettings::SetSaveOwnerInfo(bool save) { SetBool(AppSettingId::SaveOwnerInfo, save); }
bool AppSettings::GetSaveOwnerInfo() { return GetBool(AppSettingId::SaveOwnerInfo); }
void AppSettings::SetAutoSaveNewLogFiles(bool autoSave) { SetBool(AppSettingId::AutoSaveNewLogFiles, autoSave); }
bool AppSettings::GetAutoSaveNewLogFiles() { return GetBool(AppSettingId::AutoSaveNewLogFiles); }
void AppSettings::SetNextAutoSaveLogFileNumber(uint32_t number) {
  SetNumber(AppSettingId::NextAutoSaveLogFileNumber, number);
}
uint32_t AppSettings::GetNextAutoSaveLogFileNumber() { return GetNumber(AppSettingId::NextAutoSaveLogFileNumber); }

void AppSettings::SetPriority2PidFrameWaitCount(uint32_t count) {
  SetNumber(AppSettingId::Priority2PidFrameWaitCount, count);
}
uint32_t AppSettings::GetPriority2PidFrameWaitCount() { return GetNumber(AppSettingId::Priority2PidFrameWaitCount); }
void AppSettings::SetPriority3PidFrameWaitCount(uint32_t count) {
  SetNumber(AppSettingId::Priority3PidFrameWaitCount, count);
}
uint32_t AppSettings::GetPriority3PidFrameWaitCount() { return GetNumber(AppSettingId::Priority3PidFrameWaitCount); }

wxArrayString AppSettings::GetRecentDashboards() {
  wxArrayString paths;
  for (unsigned i = 0; i < kRecentDashboardMax; ++i) {
    YString path;
    // Missing slots are skipped, so the result has no entry for them and may be shorter than the
    // maximum.
    if (ReadString(kRecentDashboardSection, Numbered(kRecentDashboardPattern, i), path)) paths.Add(ToWx(path));
  }
  return paths;
}

void AppSettings::AddRecentDashboard(const wxString& path) {
  // The second argument turns case sensitivity off, so a path differing only in letter case counts
  // as the same dashboard and takes the new spelling.
  const int found = GetRecentDashboards().Index(path, false);
  // The slot the shift may overwrite: the path's own old slot, or the last one, whose entry then
  // drops off a full list.
  const unsigned last = found == wxNOT_FOUND ? kRecentDashboardMax - 1 : unsigned(found);
  // Moving from the back to the front copies each entry before its slot is overwritten. With A, B,
  // C stored, adding C copies B to slot 2 and A to slot 1, and the write below puts C in slot 0:
  // C, A, B. A path already in front skips the loop.
  for (unsigned i = last; i >= 1; --i) {
    YString previous;
    if (ReadString(kRecentDashboardSection, Numbered(kRecentDashboardPattern, i - 1), previous)) {
      WriteString(kRecentDashboardSection, Numbered(kRecentDashboardPattern, i), previous);
    }
  }
  WriteString(kRecentDashboardSection, Numbered(kRecentDashboardPattern, 0), ToY(path));
}

namespace {

// The child elements of one list item, in file order.
struct PidScriptField {
  const char* element;
  // Exactly one of the two member pointers is set in a row; the other is null, and that tells the
  // loops below whether to handle text or a number.
  YString PidScriptDefinition::*text;
  int32_t PidScriptDefinition::*number;
};

// AddPidScript writes and GetPidScript reads by this one table, so a new row extends both.
// Renaming an element makes scripts already stored lose that field.
const PidScriptField kPidScriptFields[] = {
    {"UniqueId", &PidScriptDefinition::uniqueId, nullptr},
    {"Name", &PidScriptDefinition::name, nullptr},
    {"Category", &PidScriptDefinition::category, nullptr},
    {"Manufacturer", &PidScriptDefinition::manufacturer, nullptr},
    {"EnglishUnits", &PidScriptDefinition::englishUnits, nullptr},
    {"MetricUnits", &PidScriptDefinition::metricUnits, nullptr},
    {"Priority", nullptr, &PidScriptDefinition::priority},
    {"EnglishPrecision", nullptr, &PidScriptDefinition::englishPrecision},
    {"MetricPrecision", nullptr, &PidScriptDefinition::metricPrecision},
    {"ExecutionOrder", nullptr, &PidScriptDefinition::executionOrder},
    {"PidScript", &PidScriptDefinition::script, nullptr},
};

// Gives null when either level is missing and creates nothing, unlike AddPidScript. The caller
// must hold the mutex for as long as it uses the node.
YXmlNode FindPidScriptList(YXmlDocument& document, YXmlNode root) {
  YXmlNode section = document.FindChild(root, kPidScriptSection);
  return section ? document.FindChild(section, kPidScriptList) : nullptr;
}

}  // namespace

void AppSettings::AddPidScript(const PidScriptDefinition& definition) {
  YMutexLocker hold(*GetMutex());
  YXmlDocument& document = *GetDocument();
  YXmlNode section = document.FindChild(GetRootNode(), kPidScriptSection);
  // Missing levels are made on demand, since a new document, or one cleared by
  // RemoveAllPidScripts, has no list.
  if (!section) section = document.AddChild(GetRootNode(), kPidScriptSection);
  YXmlNode list = document.FindChild(section, kPidScriptList);
  if (!list) list = document.AddChild(section, kPidScriptList);
  // No check for an equal unique id comes first, so adding a definition twice lists it twice.
  YXmlNode item = document.AddChild(list, kPidScriptListItem);
  for (const PidScriptField& field : kPidScriptFields) {
    if (field.text) {
      document.AddTextChild(item, field.element, definition.*field.text);
    } else {
      // Negative values survive as unsigned numbers: -1 is written as 4294967295, and GetPidScript
      // casts it back.
      document.SetChildAs<uint32_t>(item, field.element, uint32_t(definition.*field.number));
    }
  }
}

void AppSettings::RemoveAllPidScripts() {
  YMutexLocker hold(*GetMutex());
  YXmlDocument& document = *GetDocument();
  YXmlNode section = document.FindChild(GetRootNode(), kPidScriptSection);
  // Takes the list and leaves the section. The flags of the example scripts stay set, so the next
  // Load does not bring them back.
  if (section) document.RemoveChildren(section, kPidScriptList);
}

// The count can be out of date by the time GetPidScript is called, as each locks for itself; a
// loop over the list still has to heed that method's result.
uint32_t AppSettings::GetPidScriptCount() {
  YMutexLocker hold(*GetMutex());
  YXmlDocument& document = *GetDocument();
  YXmlNode list = FindPidScriptList(document, GetRootNode());
  return list ? uint32_t(document.GetChildCount(list)) : 0;
}

bool AppSettings::GetPidScript(uint32_t index, PidScriptDefinition& definition) {
  YMutexLocker hold(*GetMutex());
  YXmlDocument& document = *GetDocument();
  YXmlNode list = FindPidScriptList(document, GetRootNode());
  if (!list) return false;
  YXmlNode item = document.GetFirstChild(list);
  // Walks sibling by sibling, so reading the whole list by index takes quadratic time. An index
  // past the end runs into a null item, and the definition is left untouched.
  for (uint32_t i = 0; item && i < index; ++i) item = document.GetNextSibling(list, item);
  if (!item) return false;
  for (const PidScriptField& field : kPidScriptFields) {
    if (field.text) {
      YXmlNode child = document.FindChild(item, field.element);
      // A missing element gives empty text, and a missing number below gives 0, so nothing from an
      // earlier use of the definition remains.
      definition.*field.text = child ? document.GetText(child) : "";
    } else {
      uint32_t number = 0;
      document.ReadChildAs<uint32_t>(item, field.element, number);
      definition.*field.number = int32_t(number);
    }
  }
  return true;
}

void AppSettings::SetPluginPaths(const wxArrayString& paths) {
  SetNumber(AppSettingId::PluginCount, uint32_t(paths.GetCount()));
  for (size_t i = 0; i < paths.GetCount(); ++i) {
    WriteString(kPluginSection, Numbered(kPluginPathPattern, unsigned(i)), ToY(paths[i]));
  }
}

uint32_t AppSettings::GetPluginCount() { return GetNumber(AppSettingId::PluginCount); }

// The index is not compared with the count, and keys of a longer earlier list may still be there,
// so callers must stay below GetPluginCount.
wxString AppSettings::GetPluginPath(uint32_t index) {
  return ToWx(GetString(kPluginSection, Numbered(kPluginPathPattern, index)));
}

bool AppSettings::SetPluginSettingString(const wxString& plugin, const wxString& setting, const wxString& value) {
  return WriteString(kPluginSettingsSection, PluginSettingKey(plugin, setting), ToY(value));
}

bool AppSettings::SetPluginSettingNumber(const wxString& plugin, const wxString& setting, double value) {
  return WriteDouble(kPluginSettingsSection, PluginSettingKey(plugin, setting), value);
}

bool AppSettings::GetPluginSettingString(const wxString& plugin, const wxString& setting, wxString& value) {
  YString text;
  // On a missing key the caller's value stays as it was, so it can be preset with a default.
  if (!ReadString(kPluginSettingsSection, PluginSettingKey(plugin, setting), text)) return false;
  value = ToWx(text);
  return true;
}

bool AppSettings::GetPluginSettingNumber(const wxString& plugin, const wxString& setting, double& value) {
  return ReadDouble(kPluginSettingsSection, PluginSettingKey(plugin, setting), value);
}

void AppSettings::SetVehicleDatabasePath(const wxString& path) { SetText(AppSettingId::DatabasePath, path); }

wxString AppSettings::GetVehicleDatabasePath() {
  // The default is not stored: it follows the data folder of each start, so
  // the same settings under another home never reach this home's database.
  const wxString path = GetText(AppSettingId::DatabasePath);
  return path.empty() ? GetDefaultDatabasePath() : path;
}

void AppSettings::SetVehicleDatabasePassPhrase(const wxString& passPhrase) {
  SetText(AppSettingId::DatabasePassPhrase, passPhrase);
}

wxString AppSettings::GetVehicleDatabasePassPhrase() {
  const wxString passPhrase = GetText(AppSettingId::DatabasePassPhrase);
  // An empty stored phrase counts as none, so clearing the setting brings the built-in one back.
  return passPhrase.empty() ? GetDefaultDatabasePassPhrase() : passPhrase;
}

void AppSettings::SetLastSelectedVehicleKey(int32_t key) {
  SetNumber(AppSettingId::LastSelectedVehicleKey, uint32_t(key));
}
// While no key is stored, the table's "-1" arrives as 4294967295 and the cast turns it into -1.
int32_t AppSettings::GetLastSelectedVehicleKey() { return int32_t(GetNumber(AppSettingId::LastSelectedVehicleKey)); }
void AppSettings::SetLastUsedOwnerName(const wxString& name) { SetText(AppSettingId::LastUsedOwnerName, name); }
wxString AppSettings::GetLastUsedOwnerName() { return GetText(AppSettingId::LastUsedOwnerName); }

namespace {
// The dyno's text figures and their keys.
const struct {
  AppSettingId id;
  // The pointer to member lets one loop serve the setter and another the getter from the same
  // rows; the unit system is a number and is handled apart.
  wxString AppSettings::DynoFigures::*field;
} kDynoTexts[] = {{AppSettingId::DynoTireWidth, &AppSettings::DynoFigures::tireWidth},
                  {AppSettingId::DynoTireRatio, &AppSettings::DynoFigures::tireRatio},
                  {AppSettingId::DynoRimDiameter, &AppSettings::DynoFigures::rimDiameter},
                  {AppSettingId::DynoFinalDriveRatio, &AppSettings::DynoFigures::finalDriveRatio},
                  {AppSettingId::DynoWeight, &AppSettings::DynoFigures::weight}};
}  // namespace

void AppSettings::SetDynoFigures(const DynoFigures& figures) {
  for (const auto& text : kDynoTexts) SetText(text.id, figures.*text.field);
  SetNumber(AppSettingId::DynoUnitSystem, figures.unitSystem);
}

AppSettings::DynoFigures AppSettings::GetDynoFigures() {
  DynoFigures figures;
  for (const auto& text : kDynoTexts) figures.*text.field = GetText(text.id);
  // Anything but 1 reads as 0, so an unknown number in the file falls back to English units.
  figures.unitSystem = GetNumber(AppSettingId::DynoUnitSystem) == 1 ? 1 : 0;
  return figures;
}
