// The main window's registry of tool windows: the factory, showing, closing,
// the broadcasts to every tab and the start pages' requests.
#include <wx/msgdlg.h>
#include <wx/settings.h>

#include "app/base/ToolkitLayout.h"
#include "app/toolwindows/ConsoleFrame.h"
#include "app/status/ProfileWindow.h"
#include "app/config/ConfigurationModified.h"
#include "app/shell/DashboardTabs.h"
#include "app/shell/PlaybackController.h"
#include "app/shell/ToolWindowInterfaces.h"
#include "app/shell/MainCommands.h"
#include "app/shell/VexdralFrame.h"

namespace {

// The order in which the factory takes windows 7 to 20 out of the notebook.
const ToolWindowKind kHiddenAtStart[] = {
    ToolWindowKind::ConnectionInfo, ToolWindowKind::VehicleInfo,    ToolWindowKind::OwnerInfo,
    ToolWindowKind::DataView,       ToolWindowKind::MonitorStatus,  ToolWindowKind::TroubleCodes,
    ToolWindowKind::FreezeFrameData, ToolWindowKind::OxygenSensors, ToolWindowKind::Alerts,
    ToolWindowKind::TireManagement, ToolWindowKind::PidConfig,      ToolWindowKind::ObdiiTerminal,
    ToolWindowKind::Dyno,           ToolWindowKind::DragStrip,
};

// The list holds untyped pointers, so only lists of child frames may be passed in.
VexdralChildFrame* FrameAt(const YArrayPointer& list, uint32_t i) {
  return static_cast<VexdralChildFrame*>(*list.GetAt(i));
}

}  // namespace

// Needs the window creators to be registered beforehand. Every window is created first, then those
// in kHiddenAtStart are taken out of the notebook, and the diagnostics page is shown last because
// creating and removing pages can move the selection.
void VexdralFrame::CreateToolWindows() {
  m_profileWindow = new ProfileWindow(this, 10246, "Profile Window", wxDefaultPosition, wxDefaultSize,
                                      wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxFRAME_TOOL_WINDOW |
                                          wxFRAME_FLOAT_ON_PARENT);
  m_profileWindow->Hide();
  const wxColour buttonFace = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
  for (size_t i = 0; i < kToolWindowCount; ++i) {
    const ToolWindowRow& row = kToolWindowRows[i];
    // The program registers every creator (WindowCreators.h): a kind without
    // one is a fault, and the window is left out.
    const ToolWindowCreator create = GetToolWindowCreator(row.kind);
    wxCHECK2_MSG(create, continue, wxString::Format("no creator is registered for %s", row.className));
    VexdralChildFrame* window =
        create(GetShell(), this, row.id, wxGetTranslation(row.title), wxDefaultPosition, row.size, row.style);
    // Each window is recorded twice: by kind for GetToolWindow, and in row order in m_toolWindows
    // for the broadcasts. DestroyAllChildFrames has to clear both.
    m_toolWindowFrames[size_t(row.kind)] = window;
    m_toolWindows.Add(window);
    window->SetBackgroundColour(buttonFace);
  }
  // For tool windows closing means removal from the notebook and hiding, so ShowChildFrame can
  // bring them back later. The false has no effect here, as only dashboards ask for confirmation.
  for (ToolWindowKind kind : kHiddenAtStart) CloseChildFrame(GetToolWindow(kind), false);
  ShowChildFrame(GetToolWindow(ToolWindowKind::DiagnosticsStart));
}

// The window must not be null, since a start page that was never created would compare equal to
// it. CloseChildFrame tests for null before calling.
bool VexdralFrame::IsStartPage(wxWindow* window) const {
  for (size_t i = 0; i < kToolWindowCount; ++i)
    if (kToolWindowRows[i].startPage && GetToolWindow(kToolWindowRows[i].kind) == window) return true;
  return false;
}

// Also brings back a tool window that CloseChildFrame took out: it is missing from the notebook,
// so it is added again under its current title. A null window, or one that is no MDI child, ends
// at the cast.
void VexdralFrame::ShowChildFrame(wxWindow* window) {
  wxAuiNotebook* notebook = GetNotebook();
  int index = notebook->GetPageIndex(window);
  if (index == wxNOT_FOUND) {
    auto* child = dynamic_cast<wxAuiMDIChildFrame*>(window);
    if (!child) return;
    notebook->AddPage(child, child->GetTitle(), false);
    // AddPage was told not to select, and the page's position is known only now, so it is looked
    // up again for SetSelection.
    index = notebook->GetPageIndex(window);
  }
  notebook->SetSelection(index);
  window->SetFocus();
  if (window == GetToolWindow(ToolWindowKind::DataView)) m_commands->ShowDataViewPrompt();
}

// There are three outcomes. A start page is refused with a message, a dashboard is closed for good
// and dropped from the list, and any other window just leaves the notebook and is hidden for later
// use.
void VexdralFrame::CloseChildFrame(wxWindow* window, bool confirm) {
  if (!window) return;
  if (IsStartPage(window)) {
    wxMessageBox(_("You cannot close this tab!"), _("Error"), wxOK | wxICON_ERROR | wxCENTRE, this);
    return;
  }
  uint32_t dashboard = 0;
  if (m_dashboards.Find(window, &dashboard)) {
    if (confirm &&
        wxMessageBox(_("This operation cannot be undone. Are you sure you want to close this tab?"), _("Confirm"),
                     wxYES_NO | wxNO_DEFAULT | wxICON_EXCLAMATION | wxCENTRE, this) != wxYES)
      return;
    // The true forces the close, so the tab cannot veto it after the user has agreed.
    window->Close(true);
    m_dashboards.RemoveAt(dashboard);
    MarkConfigurationModified();
    return;
  }
  wxAuiNotebook* notebook = GetNotebook();
  const int index = notebook->GetPageIndex(window);
  if (index != wxNOT_FOUND) {
    // The selection moves to page 0 first, so that the page being removed is no longer the current
    // one. With page 3 selected, page 0 is selected and then 3 is removed. If the window is page 0
    // itself, that first step changes nothing, and the page that moves up into its place is
    // selected after the removal.
    if (index == notebook->GetSelection()) {
      notebook->SetSelection(0);
      notebook->RemovePage(notebook->GetPageIndex(window));
      if (index == 0 && notebook->GetPageCount() > 0) notebook->SetSelection(0);
    } else {
      notebook->RemovePage(index);
    }
  }
  // RemovePage does not destroy the window, which stays a child of its parent and could otherwise
  // remain visible.
  window->Hide();
}

void VexdralFrame::OnTabClose(wxAuiNotebookEvent& event) {
  // Vetoed in every case, because the notebook would otherwise close the page itself, and tool
  // windows have to survive for reopening. CloseChildFrame then decides what happens.
  event.Veto();
  CloseChildFrame(GetNotebook()->GetPage(event.GetSelection()), true);
}

// The notebook refuses a tab dragged in from another notebook unless a handler allows it.
void VexdralFrame::OnTabAllowDrop(wxAuiNotebookEvent& event) { event.Allow(); }

void VexdralFrame::AddDashboardFrame(VexdralChildFrame* window) {
  m_dashboards.Add(window);
  MarkConfigurationModified();
}

// Fills the caller's array with the frames as of now, tool windows before dashboards. The pointers
// are borrowed and go stale once a window is destroyed.
void VexdralFrame::GetAllChildFrames(YArrayPointer& frames) const {
  frames.RemoveAll();
  frames.SetGrowBy(32);
  for (uint32_t i = 0; i < m_toolWindows.GetCount(); ++i) frames.Add(*m_toolWindows.GetAt(i));
  for (uint32_t i = 0; i < m_dashboards.GetCount(); ++i) frames.Add(*m_dashboards.GetAt(i));
}

void VexdralFrame::GetDashboardFrames(YArrayPointer& frames) const {
  frames.RemoveAll();
  frames.SetGrowBy(32);
  for (uint32_t i = 0; i < m_dashboards.GetCount(); ++i) frames.Add(*m_dashboards.GetAt(i));
}

// Unlike CloseChildFrame, this asks nothing and does not itself mark the configuration as
// modified. Entry 0 is taken until the list is empty, since each removal moves the next tab to the
// front.
void VexdralFrame::CloseAllDashboardTabs() {
  while (!m_dashboards.IsEmpty()) {
    VexdralChildFrame* window = FrameAt(m_dashboards, 0);
    window->Hide();
    window->Close(true);
    m_dashboards.RemoveAt(0);
  }
  ShowDiagnosticsPage();
}

bool VexdralFrame::CanWindowPrint(wxWindow* window) const {
  auto* child = dynamic_cast<VexdralChildFrame*>(window);
  return child && child->CanPrint();
}

// Null means that there is nothing to print, as for a window that is no VexdralChildFrame.
wxPrintout* VexdralFrame::CreateWindowPrintout(wxWindow* window) const {
  auto* child = dynamic_cast<VexdralChildFrame*>(window);
  return child ? child->CreatePrintout() : nullptr;
}

void VexdralFrame::ShowDiagnosticsPage() { ShowChildFrame(GetToolWindow(ToolWindowKind::DiagnosticsStart)); }

void VexdralFrame::RefreshAllChildFrames(bool pidListChanged) {
  if (auto* panel = dynamic_cast<DataControlPanelWindow*>(m_dataControlPanel)) panel->UpdateFrameControls();
  m_playbackController->UpdateFullScreenToolbar();
  // The close sequence has destroyed the tool windows before the worker's
  // last queued results arrive.
  if (VexdralChildFrame* dataView = GetToolWindow(ToolWindowKind::DataView)) dataView->UpdateView(false);
  YArrayPointer frames;
  GetAllChildFrames(frames);
  // After DestroyAllChildFrames both source lists are empty, so late results pass through here
  // without touching a window.
  for (uint32_t i = 0; i < frames.GetCount(); ++i) {
    VexdralChildFrame* window = FrameAt(frames, i);
    window->OnFrameChanged();
    window->UpdateView(pidListChanged);
  }
  m_profileWindow->FrameTick();
  // The frame slider's thumb moves in the layout: laid out first, it is
  // painted where the frame is.
  LayOutPendingWidgets(this);
  // Paints what has been invalidated at once instead of waiting for the next paint events, so the
  // display keeps up with the frames.
  Update();
}

void VexdralFrame::BroadcastLogFileOpened() {
  YArrayPointer frames;
  GetAllChildFrames(frames);
  for (uint32_t i = 0; i < frames.GetCount(); ++i) FrameAt(frames, i)->OnLogFileOpened();
}

void VexdralFrame::DestroyAllChildFrames() {
  // The loop variable is a reference, so the null goes into the slot itself. Later GetToolWindow
  // callers can then test for it instead of meeting a destroyed window.
  for (VexdralChildFrame*& window : m_toolWindowFrames) {
    if (window) window->Destroy();
    window = nullptr;
  }
  m_toolWindows.RemoveAll();
  while (!m_dashboards.IsEmpty()) {
    VexdralChildFrame* window = FrameAt(m_dashboards, 0);
    // Taken off the list before it is destroyed, so no entry ever points at a destroyed tab.
    // Destroy sends no close event, so nothing can veto it.
    m_dashboards.RemoveAt(0);
    window->Destroy();
  }
}

// Null when the window has been destroyed or is not a ConsoleFrame.
ConsoleFrame* VexdralFrame::GetConsole() const {
  return dynamic_cast<ConsoleFrame*>(GetToolWindow(ToolWindowKind::Console));
}

void VexdralFrame::ShowToolWindow(ToolWindowKind kind) { ShowChildFrame(GetToolWindow(kind)); }

void VexdralFrame::OpenDashboardTab(DashboardTabKind kind, const wxString& title, const wxString& layoutPath) {
  VexdralChildFrame* tab = CreateDashboardTab(GetShell(), this, kind);
  if (!tab) return;
  tab->SetTitle(title);
  // Registration precedes the layout step, so the configuration counts as modified whatever comes
  // of loading the layout.
  AddDashboardFrame(tab);
  if (auto* layout = dynamic_cast<DashboardTabWindow*>(tab)) {
    if (layoutPath.empty())
      layout->StartWithoutLayout();
    else
      layout->LoadLayoutFile(layoutPath);
  }
  ShowChildFrame(tab);
}
