#include "ui/vehicle/DiagnosticSystemFollower.h"

#include <wx/choice.h>

#include "app/events/VexdralEvents.h"
#include "app/toolwindows/ShellContext.h"
#include "app/toolwindows/VehicleManagerInterface.h"
#include "tarnvik/TarnvikDatabase.h"
#include "ui/vehicle/DiagnosticSystemChoice.h"

DiagnosticSystemFollower::DiagnosticSystemFollower(ShellContext& shell) : m_shell(shell) {
  Bind(EVT_OBD_PLUGIN_LIST, &DiagnosticSystemFollower::OnWorkerAnswer, this);
}

int32_t DiagnosticSystemFollower::CurrentKey() const { return m_manager ? m_manager->GetCurrentVehicleKey() : -1; }

void DiagnosticSystemFollower::Follow(wxChoice* choice, VehicleManagerInterface* manager) {
  m_choice = choice;
  m_manager = manager;
  m_vehicleKey = CurrentKey();
  FillDiagnosticSystemChoice(m_shell, m_choice, m_manager);
  // Without a worker, or without the main window that forwards its answers,
  // the lists cannot change and are taken as they are.
  if (m_shell.IsWorkerRunning() && HasMainEventTarget()) {
    ++m_pendingAnswers;
    m_shell.PostCommand(ObdCmdGetPluginListEvent(m_replyTarget.GetTarget()));
  }
}

bool DiagnosticSystemFollower::IsListCurrent() const { return m_pendingAnswers == 0 && m_vehicleKey == CurrentKey(); }

bool DiagnosticSystemFollower::NeedsFollow() const { return m_pendingAnswers == 0 && m_vehicleKey != CurrentKey(); }

bool DiagnosticSystemFollower::StoreSelection() {
  // An entry of a list that is not the current vehicle's is never stored.
  if (!IsListCurrent() || !m_manager || !m_choice) return false;
  const wxString id = GetDiagnosticSystemId(m_choice, m_choice->GetSelection());
  m_manager->GetDatabase().SetDefaultDiagnosticSystem(static_cast<uint32_t>(m_vehicleKey),
                                                      YString(id.utf8_str().data()));
  return true;
}

void DiagnosticSystemFollower::OnWorkerAnswer(ObdPluginListEvent&) {
  if (m_pendingAnswers == 0 || --m_pendingAnswers > 0 || !m_choice) return;
  FillDiagnosticSystemChoice(m_shell, m_choice, m_manager);
}
