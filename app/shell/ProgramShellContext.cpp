/*
 * Forwards requests made through the shell context to one of two places: the main frame, for
 * windows, documents and vehicle data, or Obd2Thread, for the connection and logging. The frame
 * pointer may be null, and each call that needs it then gives null, an empty value or false, or
 * does nothing. Calls to the worker do not depend on the frame. Nothing is cached here, so each
 * answer reflects the state at the time of the call.
 */
#include "app/shell/ProgramShellContext.h"

#include "app/config/ConfigurationDocument.h"
#include "app/logging/LogFileController.h"
#include "app/shell/MainCommands.h"
#include "app/shell/VexdralFrame.h"
#include "engine/database/VehiclePidInfo.h"
#include "app/worker/Obd2Thread.h"

wxWindow* ProgramShellContext::GetMainWindow() { return m_frame; }
// Callers have to expect null here, both without a frame and when the frame has no status bar.
wxStatusBar* ProgramShellContext::GetStatusBar() { return m_frame ? m_frame->GetStatusBar() : nullptr; }
wxWindow* ProgramShellContext::GetDataControlPanel() { return m_frame ? m_frame->GetDataControlPanel() : nullptr; }
// Without a frame the array is left as the caller passed it; it is not cleared.
void ProgramShellContext::GetAllChildFrames(YArrayPointer& frames) {
  if (m_frame) m_frame->GetAllChildFrames(frames);
}
void ProgramShellContext::RefreshAllChildFrames(bool pidListChanged) {
  if (m_frame) m_frame->RefreshAllChildFrames(pidListChanged);
}

// Goes to the worker, unlike RunCommand below, which takes a command id and is carried out by the
// main frame.
void ProgramShellContext::PostCommand(const wxEvent& command) { Obd2Thread::PostCommand(command); }
void ProgramShellContext::RunCommand(int commandId) {
  if (m_frame) m_frame->RunCommand(commandId);
}

bool ProgramShellContext::IsWorkerRunning() { return Obd2Thread::IsRunning(); }
bool ProgramShellContext::IsConnected() { return Obd2Thread::IsConnected(); }
wxString ProgramShellContext::GetConnectedPort() { return Obd2Thread::GetConnectedPort(); }
uint32_t ProgramShellContext::GetProtocol() { return Obd2Thread::GetProtocol(); }
wxString ProgramShellContext::GetProtocolName() { return Obd2Thread::GetProtocolName(); }
YString ProgramShellContext::GetDiagnosticSystemName() { return Obd2Thread::GetDiagnosticSystemName(); }
YArrayString ProgramShellContext::GetDiagnosticSystemIdList() { return Obd2Thread::GetDiagnosticSystemIdList(); }
YArrayString ProgramShellContext::GetDiagnosticSystemNameList() { return Obd2Thread::GetDiagnosticSystemNameList(); }
bool ProgramShellContext::IsAuxInputConnected() { return Obd2Thread::IsAuxInputConnected(); }
wxString ProgramShellContext::GetAuxInputPort() { return Obd2Thread::GetAuxInputPort(); }
uint32_t ProgramShellContext::GetLoggingMode() { return Obd2Thread::GetLoggingMode(); }
bool ProgramShellContext::IsLoggingActive() { return Obd2Thread::IsLoggingActive(); }
bool ProgramShellContext::IsRecording() { return Obd2Thread::IsRecording(); }
int64_t ProgramShellContext::GetLoggingStartTime() { return Obd2Thread::GetLoggingStartTime(); }
uint32_t ProgramShellContext::GetResponseTimeout() { return Obd2Thread::GetResponseTimeout(); }
void ProgramShellContext::SetKeepAliveInterval(uint32_t milliseconds) { Obd2Thread::SetKeepAliveInterval(milliseconds); }
void ProgramShellContext::SetResponseTimeout(uint32_t milliseconds) { Obd2Thread::SetResponseTimeout(milliseconds); }
void ProgramShellContext::SetPrimaryEcuAddress(uint32_t address) { Obd2Thread::SetPrimaryEcuAddress(address); }
void ProgramShellContext::SetDisableMode09Support(bool disable) { Obd2Thread::SetDisableMode09Support(disable); }

// Without a frame the answer is false, so the caller does not go ahead with its operation.
bool ProgramShellContext::CheckConnectionForOperation(bool proceedAfterConnect) {
  return m_frame && m_frame->GetCommands().CheckConnectionForOperation(proceedAfterConnect);
}

// The pointer leads into the open configuration's data rather than to a copy, so changes made
// through it change the document. It does not mark the document as modified;
// SetConfigurationModified does that.
PidSelection* ProgramShellContext::GetPidSelection() {
  ConfigurationDocument* document = m_frame ? m_frame->GetConfigurationDocument() : nullptr;
  return document ? &document->GetData().GetPidSelection() : nullptr;
}

// Does nothing when there is no frame or no configuration document.
void ProgramShellContext::SetConfigurationModified() {
  ConfigurationDocument* document = m_frame ? m_frame->GetConfigurationDocument() : nullptr;
  if (document) document->SetModified(true);
}

VehicleManagerInterface* ProgramShellContext::GetVehicleManager() {
  return m_frame ? m_frame->GetVehicleManager() : nullptr;
}
// The frame returns a reference here, so only a missing frame makes the result null.
VehicleModuleInfo* ProgramShellContext::GetVehicleModuleInfo() {
  return m_frame ? &m_frame->GetVehicleModuleInfo() : nullptr;
}
VehiclePidInfo* ProgramShellContext::GetVehiclePidInfo() {
  return m_frame ? &m_frame->GetVehiclePidInfo() : nullptr;
}
// Gives the frame's current PID information as text, a snapshot that later changes do not affect.
// An empty string may simply mean that there is no frame.
YString ProgramShellContext::GetVehiclePidInfoText() {
  return m_frame ? m_frame->GetVehiclePidInfo().SaveToString() : YString();
}
LogFileController* ProgramShellContext::GetLogFileController() {
  return m_frame ? m_frame->GetLogFileController() : nullptr;
}

// The document belongs to the log file controller, so both the frame and its controller have to
// exist.
LogFileDocument* ProgramShellContext::GetLogFileDocument() {
  LogFileController* controller = m_frame ? m_frame->GetLogFileController() : nullptr;
  return controller ? &controller->GetDocument() : nullptr;
}

PlaybackController* ProgramShellContext::GetPlaybackController() {
  return m_frame ? &m_frame->GetPlaybackController() : nullptr;
}
