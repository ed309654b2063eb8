/*
 * Keeps the key of the current vehicle and passes what its database row holds on to the shell, the
 * worker and the tool windows. SelectVehicle drives this: it settles m_currentKey first, and the
 * options, parameter set and documents that follow are read by that key. Edits take another path,
 * from the settings dialog through VehicleSettingsFields to the setters of the database base
 * class, with the result code left in m_lastWriteStatus. Editing or deleting a row does not select
 * it again, so those calls alone leave the shell's options and the worker's parameter set as they
 * were.
 */
#include "ui/vehicle/VehicleManager.h"

#include <wx/choicdlg.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

#include <ctime>

#include "app/status/DebugLog.h"
#include "app/events/VexdralEvents.h"
#include "app/config/AppSettings.h"
#include "app/shell/PidInfoUpdate.h"
#include "app/toolwindows/ShellContext.h"
#include "engine/database/VehicleModuleInfo.h"
#include "engine/database/VehiclePidInfo.h"
#include "foundation/YTime.h"
#include "ui/vehicle/VehicleManagerDialog.h"
#include "ui/vehicle/VehicleSettingsRun.h"

namespace {

// The connection options of a vehicle without a row.
constexpr uint32_t kDefaultKeepAliveInterval = 3000;
constexpr uint32_t kDefaultResponseTimeout = 200;
// WriteVehicleSettings compares a new row's diagnostic type with this; a match also stores a
// default diagnostic system.
constexpr uint32_t kOwnerDiagnosticType = 1;

YString ToYString(const wxString& text) { return YString(text.utf8_str().data()); }
wxString ToWxString(const YString& text) { return wxString::FromUTF8(text.c_str()); }

// Runs the writes in order until one answers a code.
template <typename... Writes>
uint32_t FirstFailure(Writes&&... writes) {
  // The fold over the comma operator runs from left to right. If the third of four writes fails,
  // the fourth is not called and the third's code is returned.
  uint32_t status = TARNVIK_SUCCESS;
  ((status == TARNVIK_SUCCESS ? (void)(status = writes()) : void()), ...);
  return status;
}

}  // namespace

VehicleManager::VehicleManager(ShellContext& shell, std::unique_ptr<VehicleManagerPort> port)
    : m_port(std::move(port)), m_shell(shell) {}

// m_currentKey keeps its value, but IsValidVehicleKey answers false for it from here on.
void VehicleManager::CloseDatabase() { Close(); }

bool VehicleManager::IsValidVehicleKey(int32_t key) {
  // The sign is tested before the cast, which would turn -1 into 4294967295.
  return key >= 0 && CheckVehicleKey(uint32_t(key)) == TARNVIK_SUCCESS;
}

void VehicleManager::SelectVehicle(int32_t key) {
  const int32_t previousKey = m_currentKey;
  // Must come before the steps below, which work from m_currentKey. A key without a row becomes -1
  // here, so they never see it.
  m_currentKey = IsValidVehicleKey(key) ? key : -1;
  if (m_currentKey != -1) LogSelectedVehicle();
  // A closed database cannot tell whether the key was good: the user's
  // choice stays for the next run.
  if (IsOpen())
    if (AppSettings* settings = m_shell.GetSettings()) settings->SetLastSelectedVehicleKey(m_currentKey);
  ApplyVehicleOptions();
  PostSelectVehicleCommand();
  LoadVehicleDocuments();
  PostUpdatePidInfoCommand();
  m_shell.PostCommand(ObdCmdRefreshPidListEvent());
  // What the tabs read from the previous vehicle would show under this
  // one's name; the same vehicle confirmed again keeps its readings.
  if (m_currentKey != previousKey) m_port->NotifyOtherVehicleSelected();
  // Comes last, so that a window reloading in answer finds the new key, options and documents in
  // place.
  NotifyVehicleChanged();
}

void VehicleManager::LogSelectedVehicle() {
  const uint32_t key = uint32_t(m_currentKey);
  YString year, make, model, type, vin, owner;
  GetYear(key, year);
  GetMake(key, make);
  GetModel(key, model);
  GetType(key, type);
  GetVin(key, vin);
  GetOwnerName(key, owner);
  wxString line = wxString::Format(_("Selected vehicle: %s %s %s %s"), ToWxString(year), ToWxString(make),
                                   ToWxString(model), ToWxString(type));
  if (!owner.IsEmpty()) line += wxString::Format(" (%s)", ToWxString(owner));
  if (!vin.IsEmpty()) line += wxString::Format(" [%s]", ToWxString(vin));
  // The line is passed as an argument, not as the format, so a percent sign in a vehicle's text is
  // printed as it stands.
  LogMessage("%s", line.utf8_str().data());
  LogDebug("Selected vehicle key is %u.", key);
}

void VehicleManager::ApplyVehicleOptions() {
  // The defaults stand wherever no row supplies a value: without a valid key the shell gets 3000,
  // 200, 0 and false. The four setters below run in either case, so the previous vehicle's options
  // do not linger.
  uint32_t keepAlive = kDefaultKeepAliveInterval;
  uint32_t responseTimeout = kDefaultResponseTimeout;
  uint32_t primaryEcu = 0;
  bool disableMode09 = false;
  if (IsValidVehicleKey(m_currentKey)) {
    const uint32_t key = uint32_t(m_currentKey);
    GetIsoKwpKeepaliveInterval(key, keepAlive);
    GetObdiiResponseTimeout(key, responseTimeout);
    GetPrimaryEcuAddress(key, primaryEcu);
    GetDisableMode09Support(key, disableMode09);
  }
  m_shell.SetKeepAliveInterval(keepAlive);
  m_shell.SetResponseTimeout(responseTimeout);
  m_shell.SetPrimaryEcuAddress(primaryEcu);
  m_shell.SetDisableMode09Support(disableMode09);
}

void VehicleManager::PostSelectVehicleCommand() {
  // Without a valid key a command is still posted, with the placeholder texts and diagnostic type
  // 1, so the worker does not stay on the previous vehicle's parameter set.
  if (!IsValidVehicleKey(m_currentKey)) {
    m_shell.PostCommand(ObdCmdLoadParameterSetEvent(YString("NO_YEAR"), YString("NO_MAKE"), YString("NO_MODEL"),
                                                    YString("NO_TYPE"), YString("NO_OBDII_KEY"), 1u));
    return;
  }
  const uint32_t key = uint32_t(m_currentKey);
  YString year, make, model, type, obdiiKey;
  uint32_t diagnosticType = 0;
  GetYear(key, year);
  GetMake(key, make);
  GetModel(key, model);
  GetType(key, type);
  GetObdiiKey(key, obdiiKey);
  GetDiagnosticType(key, diagnosticType);
  m_shell.PostCommand(ObdCmdLoadParameterSetEvent(year, make, model, type, obdiiKey, diagnosticType));
}

void VehicleManager::LoadVehicleDocuments() {
  YString moduleInfo, pidInfo;
  // Without a vehicle both strings stay as constructed and are still loaded below, so the
  // documents do not keep the previous vehicle's content. A document the shell does not have is
  // skipped.
  if (m_currentKey >= 0) {
    GetModuleInfo(uint32_t(m_currentKey), moduleInfo);
    GetPidInfo(uint32_t(m_currentKey), pidInfo);
  }
  if (VehicleModuleInfo* document = m_shell.GetVehicleModuleInfo()) document->LoadFromString(moduleInfo.c_str());
  if (VehiclePidInfo* document = m_shell.GetVehiclePidInfo()) document->LoadFromString(pidInfo.c_str());
}

// The :: in the call is needed: inside the class the plain name finds this member, which takes no
// arguments and hides the free function.
void VehicleManager::PostUpdatePidInfoCommand() {
  ::PostUpdatePidInfoCommand(m_shell, this, true, false);
}

void VehicleManager::NotifyVehicleChanged() { m_port->NotifyToolWindows(); }

void VehicleManager::ShowVehicleManagerDialog(bool postReadVin) {
  wxWindow* mainWindow = m_shell.GetMainWindow();
  if (!IsOpen()) {
    ShowError(mainWindow, _("The vehicle manager database has not been opened!\nPlease restart the software and try "
                            "again."));
    return;
  }
  VehicleManagerDialog dialog(*this, mainWindow, VehicleManagerDialog::kDialogId, _("Vehicle Manager"),
                              wxDefaultPosition, wxSize(400, 300), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
  if (dialog.ShowModal() != wxID_OK) return;
  // Confirming the vehicle that is already current runs the whole selection again, which brings
  // settings just edited in the dialog to the shell and the worker.
  SelectVehicle(dialog.GetChosenVehicleKey());
  // Posted after the selection's own commands, and only while connected.
  if (postReadVin && m_shell.IsConnected()) m_shell.PostCommand(ObdCmdReadVinEvent());
}

VehicleSettingsFields VehicleManager::ReadVehicleSettings(int32_t key) {
  VehicleSettingsFields fields;
  if (key < 0) return fields;
  const uint32_t row = uint32_t(key);
  YString obdiiKey, year, make, model, type, owner, vin;
  GetObdiiKey(row, obdiiKey);
  GetDiagnosticType(row, fields.diagnosticType);
  GetYear(row, year);
  GetMake(row, make);
  GetModel(row, model);
  GetType(row, type);
  GetOwnerName(row, owner);
  GetVin(row, vin);
  fields.obdiiKey = ToWxString(obdiiKey);
  fields.year = ToWxString(year);
  fields.make = ToWxString(make);
  fields.model = ToWxString(model);
  fields.type = ToWxString(type);
  fields.ownerName = ToWxString(owner);
  fields.vin = ToWxString(vin);
  return fields;
}

bool VehicleManager::AddOrUpdateVehicle(wxWindow* parent, int32_t& key, bool add) {
  // Cleared before the early returns, so that a cancelled dialog or a missing key does not leave
  // an older failure for GetLastWriteStatus to report.
  m_lastWriteStatus = TARNVIK_SUCCESS;
  if (!add && key < 0) return false;
  VehicleSettingsFields fields;
  if (!add) fields = ReadVehicleSettings(key);
  // The dialog edits fields in place: they start out empty for a new vehicle and hold the row's
  // values for an existing one.
  if (!RunVehicleSettingsDialog(parent, m_shell, add, fields)) return false;
  return WriteVehicleSettings(parent, key, add, fields);
}

bool VehicleManager::WriteVehicleSettings(wxWindow* parent, int32_t& key, bool add,
                                          const VehicleSettingsFields& fields) {
  const YString obdiiKey = ToYString(fields.obdiiKey), year = ToYString(fields.year), make = ToYString(fields.make),
                model = ToYString(fields.model), type = ToYString(fields.type),
                owner = ToYString(fields.ownerName), vin = ToYString(fields.vin);
  // For a new vehicle the 0 is only a start value. AddVehicle fills row in, and the later writes
  // see the new key because the lambdas capture row by reference.
  uint32_t row = key < 0 ? 0 : uint32_t(key);
  if (!add && key < 0) {
    m_lastWriteStatus = TARNVIK_QUERY_FAILED;
  } else if (add) {
    m_lastWriteStatus = FirstFailure(
        [&] {
          const uint32_t status = AddVehicle(row, obdiiKey, fields.diagnosticType, year, make, model, type);
          // Handed back as soon as the row exists. If AddVehicle creates row 7 and SetOwnerName
          // then fails, the answer is false but key is 7 and the row stays.
          if (status == TARNVIK_SUCCESS) key = int32_t(row);
          return status;
        },
        [&] {
          return fields.diagnosticType == kOwnerDiagnosticType ? SetDefaultDiagnosticSystem(row, "OBDII_GENERIC")
                                                                : uint32_t(TARNVIK_SUCCESS);
        },
        [&] { return SetOwnerName(row, owner); }, [&] { return SetVin(row, vin); });
  } else {
    // These are separate writes with no transaction opened around them: if SetYear fails, the new
    // OBDII key and diagnostic type are already stored.
    m_lastWriteStatus = FirstFailure(
        [&] { return SetObdiiKey(row, obdiiKey); }, [&] { return SetDiagnosticType(row, fields.diagnosticType); },
        [&] { return SetYear(row, year); }, [&] { return SetMake(row, make); },
        [&] { return SetModel(row, model); }, [&] { return SetType(row, type); },
        [&] { return SetOwnerName(row, owner); }, [&] { return SetVin(row, vin); });
  }
  if (m_lastWriteStatus == TARNVIK_SUCCESS) return true;
  ShowError(parent, wxString::Format(_("Failed to add or update vehicle! Error: %u"), m_lastWriteStatus));
  return false;
}

bool VehicleManager::DeleteVehicle(wxWindow* parent, int32_t key, bool deleteAssociatedData) {
  // The class name is needed because this method hides the base class's DeleteVehicle.
  // m_currentKey is not touched even when its own row goes; IsValidVehicleKey then answers false
  // for it.
  m_lastWriteStatus =
      key < 0 ? uint32_t(TARNVIK_QUERY_FAILED) : TarnvikDatabase::DeleteVehicle(uint32_t(key), deleteAssociatedData);
  if (m_lastWriteStatus == TARNVIK_SUCCESS) return true;
  ShowError(parent, wxString::Format(_("Failed to delete vehicle! Error: %u"), m_lastWriteStatus));
  return false;
}

uint32_t VehicleManager::SetLastDiagnosticTime(int32_t key) {
  if (key < 0) return TARNVIK_QUERY_FAILED;
  // Stored as UTC milliseconds; GetLastDiagnosticTimeText divides by 1000 and converts to local
  // time.
  return TarnvikDatabase::SetLastDiagnosticTime(uint32_t(key), YTimeGetUtcMs());
}

wxString VehicleManager::GetLastDiagnosticTimeText(int32_t key) {
  // Stays 0 for a negative key, which then reads as "Never". A stored 1700000000000 becomes
  // 1700000000 seconds and, where local time is UTC, "Nov 14 2023 10:13 PM".
  uint64_t milliseconds = 0;
  if (key >= 0) GetLastDiagnosticTime(uint32_t(key), milliseconds);
  const time_t seconds = time_t(milliseconds / 1000);
  struct tm local;
  char text[64];
  // A time the calendar cannot hold reads as no diagnosis.
  if (milliseconds == 0 || !localtime_r(&seconds, &local) ||
      std::strftime(text, sizeof text, "%b %d %Y %I:%M %p", &local) == 0)
    return _("Never");
  return wxString::FromUTF8(text);
}

wxString VehicleManager::GetVehicleDescription(int32_t key) {
  YString year, make, model, type, owner;
  const uint32_t row = uint32_t(key);
  // Success is 0, so the chain stops at the first read that fails, and one failure makes the whole
  // description invalid. The sign test comes first, so the wrapped row of a negative key is not
  // used.
  if (key < 0 || GetYear(row, year) || GetMake(row, make) || GetModel(row, model) || GetType(row, type) ||
      GetOwnerName(row, owner))
    return _("Invalid Vehicle");
  return wxString::Format("%s %s %s %s (%s)", ToWxString(year), ToWxString(make), ToWxString(model),
                          ToWxString(type), ToWxString(owner));
}

int32_t VehicleManager::ChooseVehicle(const wxString& message) {
  YArrayUint32 keys;
  if (GetVehicleList(keys) != TARNVIK_SUCCESS) return -1;
  wxArrayString descriptions;
  // One description is added for each key in the same order, so the index chosen below also finds
  // the key.
  for (uint32_t i = 0; i < keys.GetCount(); ++i) descriptions.Add(GetVehicleDescription(int32_t(*keys.GetAt(i))));
  const int chosen = wxGetSingleChoiceIndex(message, _("Select a Vehicle"), descriptions, m_shell.GetMainWindow(),
                                            wxDefaultCoord, wxDefaultCoord, true, 200, 150);
  // A cancelled choice gives -1, the same answer as a vehicle list that could not be read.
  return chosen < 0 ? -1 : int32_t(*keys.GetAt(uint32_t(chosen)));
}

void VehicleManager::ShowError(wxWindow* parent, const wxString& message) {
  wxMessageBox(message, _("Error"), wxOK | wxICON_ERROR | wxCENTRE, parent);
}

std::unique_ptr<VehicleManagerInterface> CreateProgramVehicleManager(ShellContext& shell) {
  return std::make_unique<VehicleManager>(shell, CreateProgramVehicleManagerPort(shell));
}
