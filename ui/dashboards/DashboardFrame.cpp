/*
 * Builds a tab that stacks a toolbar over a single dashboard and hands nearly all its work to that
 * dashboard. One static table drives both ends of the toolbar: the constructor turns its rows into
 * buttons, and the click handler searches the same rows to learn which item a button adds. The
 * shell's notifications, tab data and print requests go straight to the dashboard through a
 * pointer that is not tested, so the constructor must have finished before one of them arrives.
 * The Print button takes a detour through the shell's print command.
 */
#include "ui/dashboards/DashboardFrame.h"

#include <wx/sizer.h>
#include <wx/toolbar.h>

#include "app/base/CommandIds.h"
#include "app/base/ImageArchive.h"
#include "app/toolwindows/ShellContext.h"
#include "app/status/ReportPrintout.h"

// The abstract form registers the class's run-time type information without a factory, since the
// constructor needs arguments and the class cannot be made by name.
wxIMPLEMENT_ABSTRACT_CLASS(DashboardFrame, VexdralChildFrame);

namespace {

// The main window's Print command: printing from the tab is printing from
// the menu.

struct ToolRow {
  int id;
  const char* bitmap;
  const char* label;  // also the short help; English
  const char* help;   // English
  int32_t kind;       // the item an Add tool adds; 0 for the others
};

// The order of the rows is the order of the buttons. wxTRANSLATE only marks the strings for
// extraction; they stay English here and are looked up when a frame is built, so this static table
// does not depend on a language being set beforehand.
const ToolRow kTools[] = {
    {ID_DASHBOARD_LOAD, "images/folder_small.png", wxTRANSLATE("Load Dashboard Layout"),
     wxTRANSLATE("Opens an existing dashboard layout file"), kDashboardItemNone},
    {ID_DASHBOARD_SAVE, "images/disk_blue_small.png", wxTRANSLATE("Save Dashboard Layout"),
     wxTRANSLATE("Saves this dashboard layout to a file"), kDashboardItemNone},
    {ID_DASHBOARD_PRINT, "images/printer3_16x16.png", wxTRANSLATE("Print Dashboard"),
     wxTRANSLATE("Prints this dashboard"), kDashboardItemNone},
    {ID_DASHBOARD_ADD_GAUGE, "images/gauge.png", wxTRANSLATE("Add Gauge"),
     wxTRANSLATE("Adds a new gauge to the dashboard"), kDashboardGauge},
    {ID_DASHBOARD_ADD_GRAPH, "images/graph.png", wxTRANSLATE("Add Graph"),
     wxTRANSLATE("Adds a new graph to the dashboard"), kDashboardGraph},
    {ID_DASHBOARD_ADD_TABLE, "images/table.png", wxTRANSLATE("Add Table"),
     wxTRANSLATE("Adds a new table to the dashboard"), kDashboardTable},
    {ID_DASHBOARD_ADD_MAP, "images/map.png", wxTRANSLATE("Add Map"), wxTRANSLATE("Adds a new map to the dashboard"),
     kDashboardMap},
};

}  // namespace

DashboardFrame::DashboardFrame(ShellContext& shell, wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title,
                               const wxPoint& position, const wxSize& size, long style)
    : m_shell(shell) {
  // The window is created in a second step, and this must come first: the toolbar and the
  // dashboard below need an existing parent. As child windows they are destroyed by it, so the raw
  // pointers are not deleted here.
  Create(parent, id, title, position, size, style);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  SetSizer(sizer);
  m_toolBar = new wxToolBar(this, ID_DASHBOARD_TOOLBAR, wxDefaultPosition, wxDefaultSize,
                            wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER, "toolbar");
  m_toolBar->SetToolBitmapSize(wxSize(16, 16));
  for (const ToolRow& tool : kTools) {
    const wxString label = wxGetTranslation(tool.label);
    m_toolBar->AddTool(tool.id, label, LoadArchiveBitmap(tool.bitmap, wxBITMAP_TYPE_PNG), wxNullBitmap,
                       wxITEM_NORMAL, label, wxGetTranslation(tool.help));
    // The separator is tied to the Print row, so it divides the file and print tools from the Add
    // tools only while Print stays last in its group.
    if (tool.id == ID_DASHBOARD_PRINT) m_toolBar->AddSeparator();
  }
  // wxToolBar needs Realize after the tools are added for them to appear.
  m_toolBar->Realize();
  // Proportion 0 leaves the toolbar at its own height, and the dashboard's 1 below gives it the
  // remaining height.
  sizer->Add(m_toolBar, 0, wxEXPAND);
  m_dashboard = new DashBoard(m_shell, this, ID_DASHBOARD_VIEW, wxDefaultPosition, wxSize(100, 100), 0, wxEmptyString);
  sizer->Add(m_dashboard, 1, wxEXPAND);
  m_toolBar->Bind(wxEVT_TOOL, &DashboardFrame::OnTool, this);
  Centre(wxBOTH);
  Layout();
}

// Add tools are settled by the table alone: ID_DASHBOARD_ADD_MAP matches the last row and adds a
// kDashboardMap item. Load, Save and Print have rows too, but their kind is kDashboardItemNone, so
// the loop passes over them and the switch handles them. A new Add tool therefore needs a row and
// no case.
void DashboardFrame::OnTool(wxCommandEvent& event) {
  for (const ToolRow& tool : kTools) {
    if (tool.id != event.GetId() || tool.kind == kDashboardItemNone) continue;
    m_dashboard->AddItem(tool.kind);
    return;
  }
  switch (event.GetId()) {
    case ID_DASHBOARD_LOAD:
      m_dashboard->LoadLayout();
      break;
    case ID_DASHBOARD_SAVE:
      m_dashboard->SaveLayout();
      break;
    case ID_DASHBOARD_PRINT:
      m_shell.RunCommand(ID_PRINT);
      break;
    default:
      // An id that is not handled here is passed on, because wxWidgets would otherwise take the
      // event as dealt with.
      event.Skip();
  }
}

void DashboardFrame::OnLogFileOpened() { m_dashboard->ResetValues(); }

void DashboardFrame::OnFrameChanged() { m_dashboard->UpdateValues(); }

void DashboardFrame::UpdateView(bool pidListChanged) { m_dashboard->RefreshItems(pidListChanged); }

// Has the same effect as UpdateView with true.
void DashboardFrame::OnPidListChanged() { m_dashboard->RefreshItems(true); }

void DashboardFrame::SaveTabData(YXmlDocument*, YXmlNode element) { m_dashboard->WriteLayout(element); }

void DashboardFrame::LoadTabData(YXmlDocument*, YXmlNode element) { m_dashboard->ReadLayout(element); }

wxPrintout* DashboardFrame::CreatePrintout() { return m_dashboard->CreatePrintout(); }

void DashboardFrame::LoadLayoutFile(const wxString& path) { m_dashboard->LoadLayoutFile(path); }
