/*
 * Describes where each option is stored: the section and key in the settings file, the form of its
 * value and the text used while it is absent. AppSettings fetches a row through GetSettingKey,
 * which uses the id's number as the position in the table. The rows must therefore stand in the
 * order of the enumerators; two swapped rows would make both options use each other's keys and
 * defaults.
 */
#include "app/config/AppSettingsKeys.h"

using F = SettingForm;
using K = AppSettingId;

// Section and key are the names in users' files, so renaming one loses the stored value. A null
// default leaves absence to the accessor: the locale falls back to the system's, the window keeps
// its geometry, and a plain getter gives empty text, 0 or false. A boolean default must be spelled
// "yes" to be on.
const SettingKey kAppSettingKeys[] = {
    {K::MajorVersion, "GlobalSettings", "MajorVersion", F::Uint32, nullptr},
    {K::MinorVersion, "GlobalSettings", "MinorVersion", F::Uint32, nullptr},
    {K::ExamplePidScripts1Added, "GlobalSettings", "ExamplePidScripts1Added", F::Bool, "no"},
    {K::ExamplePidScripts2Added, "GlobalSettings", "ExamplePidScripts2Added", F::Bool, "no"},
    {K::DefaultConfigFile, "VEXDRAL", "DefaultConfigFile", F::Text, ""},
    {K::Locale, "VEXDRAL", "Locale", F::Text, nullptr},
    {K::IsFullScreen, "MainFrameWindow", "IsFullScreen", F::Bool, "no"},
    {K::IsMaximized, "MainFrameWindow", "IsMaximized", F::Bool, "yes"},
    {K::WindowX, "MainFrameWindow", "x", F::SignedAsUint32, nullptr},
    {K::WindowY, "MainFrameWindow", "y", F::SignedAsUint32, nullptr},
    {K::WindowWidth, "MainFrameWindow", "width", F::SignedAsUint32, nullptr},
    {K::WindowHeight, "MainFrameWindow", "height", F::SignedAsUint32, nullptr},
    {K::ShowConnectDialog, "ConnectDialog", "ShowConnectDialog", F::Bool, nullptr},
    {K::ShowConnectPromptDialog, "ConnectDialog", "ShowConnectPromptDialog", F::Bool, "yes"},
    {K::ShowDataViewPromptDialog, "ConnectDialog", "ShowDataViewPromptDialog", F::Bool, "yes"},
    {K::ShowConnectionMessageDialog, "ConnectDialog", "ShowConnectionMessageDialog", F::Bool, "yes"},
    {K::ObdiiInterfacePort, "ConnectDialog", "ObdiiInterfacePort", F::Text, "AUTO"},
    {K::ObdiiInterfaceType, "ConnectDialog", "ObdiiInterfaceType", F::Text, nullptr},
    {K::T16DestinationAddress, "ConnectDialog", "T16DestinationAddress", F::Uint32, "34"},
    {K::AuxInput1Port, "ConnectDialog", "AuxInput1Port", F::Text, "None"},
    {K::AuxInput1Type, "ConnectDialog", "AuxInput1Type", F::Text, "None"},
    {K::PlaybackSpeed, "Playback", "PlaybackSpeed", F::Int8, "0"},
    {K::LoopPlayback, "Playback", "LoopPlayback", F::Bool, "no"},
    {K::PauseDelayTime, "Playback", "PauseDelayTime", F::Uint32, "500"},
    {K::PrivatizeVin, "Logging", "PrivatizeVin", F::Bool, "yes"},
    {K::SaveVehicleInfo, "Logging", "SaveVehicleInfo", F::Bool, "yes"},
    {K::SaveOwnerInfo, "Logging", "SaveOwnerInfo", F::Bool, "no"},
    {K::AutoSaveNewLogFiles, "Logging", "AutoSaveNewLogFiles", F::Bool, "no"},
    {K::NextAutoSaveLogFileNumber, "Logging", "NextAutoSaveLogFileNumber", F::Uint32, "1"},
    {K::Priority2PidFrameWaitCount, "OBD-II", "Priority2PidFrameWaitCount", F::Uint32, "10"},
    {K::Priority3PidFrameWaitCount, "OBD-II", "Priority3PidFrameWaitCount", F::Uint32, "5"},
    {K::PluginCount, "ObdiiPlugin", "PluginCount", F::Uint32, "0"},
    {K::DatabasePath, "VehicleManager", "DatabasePath", F::Text, nullptr},
    {K::LastSelectedVehicleKey, "VehicleManager", "LastSelectedVehicleKey", F::SignedAsUint32, "-1"},
    {K::LastUsedOwnerName, "VehicleManager", "LastUsedOwnerName", F::Text, ""},
    {K::DatabasePassPhrase, "VehicleManager", "DatabasePassPhrase", F::Text, nullptr},
    {K::DynoTireWidth, "Dyno", "TireWidth", F::Text, "0"},
    {K::DynoTireRatio, "Dyno", "TireRatio", F::Text, "0"},
    {K::DynoRimDiameter, "Dyno", "RimDiameter", F::Text, "0"},
    {K::DynoFinalDriveRatio, "Dyno", "FinalDriveRatio", F::Text, "0"},
    {K::DynoWeight, "Dyno", "Weight", F::Text, "0"},
    {K::DynoUnitSystem, "Dyno", "UnitSystem", F::Uint32, "0"},
};
// Taken from the array itself, so it follows when a row is added.
const size_t kAppSettingKeyCount = sizeof kAppSettingKeys / sizeof kAppSettingKeys[0];

// Has no range check: the id must be an enumerator with a row. The reference points into a
// constant table, so it stays valid for the program's whole run.
const SettingKey& GetSettingKey(AppSettingId id) { return kAppSettingKeys[static_cast<size_t>(id)]; }
