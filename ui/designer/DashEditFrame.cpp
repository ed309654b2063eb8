#include "ui/designer/DashEditFrame.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <utility>

#include <wx/accel.h>
#include <wx/display.h>
#include <wx/filedlg.h>
#include <wx/iconbndl.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/propgrid/propgrid.h>
#include <wx/sizer.h>

#include "app/base/FileFailure.h"
#include "app/base/FileKinds.h"
#include "app/base/ImageArchive.h"
#include "ui/designer/DashObjectProperties.h"
#include "ui/designer/DashObjectView.h"
#include "ui/designer/DashboardLoadFailure.h"
#include "ui/designer/DesignerPlacement.h"
#include "ui/designer/DesignerToolFrames.h"
#include "ui/designer/KelvoboardView.h"
#include "ui/performance/ImageExport.h"
#include "vector-dashboard/KelvoboardFile.h"
#include "vector-dashboard/Kelvoboard.h"

wxIMPLEMENT_DYNAMIC_CLASS(DashEditFrame, wxFrame);

namespace {

DashEditFrame* g_editFrame = nullptr;


enum class Menu { File, View, Options };

struct MenuRow {
  Menu menu;
  int id;              // 0: a separator
  const char* label;   // English
  const char* help;    // English; empty for none
  bool check;
  bool checked;
};

using F = DashEditFrame;
const MenuRow kMenuRows[] = {
    {Menu::File, F::kNewId, wxTRANSLATE("&New\tCtrl+N"), wxTRANSLATE("Creates a new empty dashboard layout."), false,
     false},
    {Menu::File, F::kOpenId, wxTRANSLATE("&Open\tCtrl+O"), wxTRANSLATE("Load a dashboard layout from a file."), false,
     false},
    {Menu::File, F::kSaveId, wxTRANSLATE("&Save\tCtrl+S"), wxTRANSLATE("Save this dashboard layout to a file."), false,
     false},
    {Menu::File, F::kSaveAsId, wxTRANSLATE("Save &As..."), wxTRANSLATE("Save this dashboard layout to a new file."),
     false, false},
    {Menu::File, 0, "", "", false, false},
    {Menu::File, F::kExitId, wxTRANSLATE("E&xit\tAlt+F4"), "", false, false},
    {Menu::View, F::kObjectViewMenuId, wxTRANSLATE("&Dashboard Object View"),
     wxTRANSLATE("Shows or hides the dashboard object view window"), true, true},
    {Menu::View, F::kXYPositionMenuId, wxTRANSLATE("&XY Position"),
     wxTRANSLATE("Shows or hides the XY position window"), true, true},
    {Menu::View, F::kPropertiesMenuId, wxTRANSLATE("Dashboard Object &Properties"),
     wxTRANSLATE("Shows or hides the dashboard object properties window"), true, true},
    {Menu::View, F::kNeedleTesterMenuId, wxTRANSLATE("&Needle Tester"), wxTRANSLATE("Shows or hides the needle tester"),
     true, true},
    {Menu::Options, F::kHighlightSelectedId, wxTRANSLATE("&Highlight Selected Object"), "", true, true},
    {Menu::Options, F::kHighlightChildrenId, wxTRANSLATE("Highlight &All Children of Selected Object"), "", true,
     false},
    {Menu::Options, F::kShowTransformBoxesId, wxTRANSLATE("&Show Transform Control Boxes"), "", true, true},
    {Menu::Options, F::kCommitImmediatelyId, wxTRANSLATE("&Commit Transformation Changes Immediately"), "", true,
     false},
    {Menu::Options, F::kLockAspectId, wxTRANSLATE("&Lock Aspect Ratio While Transforming"), "", true, true},
};

const char* const kMenuTitles[] = {wxTRANSLATE("&File"), wxTRANSLATE("&View"), wxTRANSLATE("&Options")};

constexpr long kToolStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxFRAME_TOOL_WINDOW | wxFRAME_FLOAT_ON_PARENT;

wxString Translated(const char* text) { return *text ? wxGetTranslation(text) : wxString(); }

// The frame's icons from the designer's own archive; a missing or damaged
// image leaves that size out.
wxIconBundle DesignerIcons() {
  wxIconBundle icons;
  for (const char* name : {"images/gauge16x16.png", "images/gauge32x32.png"}) {
    const wxBitmap bitmap = LoadDesignerArchiveBitmap(name);
    if (!bitmap.IsOk()) continue;
    wxIcon icon;
    icon.CopyFromBitmap(bitmap);
    icons.AddIcon(icon);
  }
  return icons;
}

wxString AskFilePath(wxWindow* parent, const wxString& title, bool save) {
  FileKindDialog files(parent, FileKind::VortyxDashboard, title, save);
  return files.CompletePath(AskExportPath(files));
}

// Shows a tool window at its place. The toolkit may put a window on screen
// only once the window manager has told it the size of its frame, and the
// manager may then report it at the screen's corner, even after the toolkit
// has said it is shown at its place. For a while after the show each report
// of another place takes it back there (a few times at most, should the
// manager refuse); a person who moves it later keeps it where they put it.
void ShowAtPlace(wxTopLevelWindow* window, const wxPoint& place) {
  using Clock = std::chrono::steady_clock;
  const auto kWatched = std::chrono::seconds(3);
  struct Placing {
    Clock::time_point shownAt;
    bool shown = false;
    int corrections = 5;
  };
  auto placing = std::make_shared<Placing>();
  const auto putBack = [window, place, placing, kWatched] {
    // Moves before the show are the program's own.
    if (!placing->shown || placing->corrections <= 0) return;
    if (Clock::now() - placing->shownAt > kWatched) {
      placing->corrections = 0;
      return;
    }
    if (window->GetScreenPosition() == place) return;
    --placing->corrections;
    window->CallAfter([window, place] { window->Move(place); });
  };
  window->Bind(wxEVT_SHOW, [placing, putBack](wxShowEvent& event) {
    event.Skip();
    if (!event.IsShown() || placing->shown) return;
    placing->shown = true;
    placing->shownAt = Clock::now();
    putBack();
  });
  window->Bind(wxEVT_MOVE, [putBack](wxMoveEvent& event) {
    event.Skip();
    putBack();
  });
  window->Move(place);
  // A client size given before the first show makes the toolkit show the
  // window at once at its size; otherwise it waits for the window manager's
  // frame and meanwhile lays the window out in a placeholder of a pixel,
  // where the grid's and the tree's scroll bars have no room.
  window->SetClientSize(window->GetClientSize());
  window->Show();
}

}  // namespace

DashEditFrame::DashEditFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                             const wxSize& size, long style)
    : wxFrame(parent, id, title, position, size, style, "frame") {
  CreateMenus();
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  SetSizer(sizer);
  m_canvas = new KelvoboardView(this, kCanvasId, wxDefaultPosition, wxDefaultSize, wxSUNKEN_BORDER | wxTAB_TRAVERSAL);
  sizer->Add(m_canvas, 1, wxEXPAND | wxALL, 5);
  // The editor is shown maximized, and given the work area as its client
  // size before: so the toolkit shows it at once at that size (see
  // ShowAtPlace), with room for its menu bar.
  const wxRect area = wxDisplay(this).GetClientArea();
  SetPosition(area.GetPosition());
  SetClientSize(area.GetSize());
  const wxIconBundle icons = DesignerIcons();
  if (!icons.IsEmpty()) SetIcons(icons);
  CreateToolWindows();
  UpdateTitle();
  wxFrame::Show();
  Maximize();
  SetFocus();

  Bind(wxEVT_CLOSE_WINDOW, &DashEditFrame::OnClose, this);
  for (int id : {kNewId, kOpenId, kSaveId, kSaveAsId, kExitId})
    Bind(wxEVT_MENU, &DashEditFrame::OnFileCommand, this, id);
  for (int id : {kObjectViewMenuId, kXYPositionMenuId, kPropertiesMenuId, kNeedleTesterMenuId}) {
    Bind(wxEVT_MENU, &DashEditFrame::OnToggleToolWindow, this, id);
    Bind(wxEVT_UPDATE_UI, &DashEditFrame::OnUpdateToolWindow, this, id);
  }
  // The canvas reads the Options items itself; a change redraws its selection.
  for (int id : {kHighlightSelectedId, kHighlightChildrenId, kShowTransformBoxesId, kCommitImmediatelyId, kLockAspectId})
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { if (m_canvas) m_canvas->UpdateSelection(); }, id);
}

void DashEditFrame::CreateMenus() {
  auto* bar = new wxMenuBar;
  for (size_t m = 0; m < std::size(kMenuTitles); ++m) {
    auto* menu = new wxMenu;
    for (const MenuRow& row : kMenuRows) {
      if (size_t(row.menu) != m) continue;
      if (row.id == 0) {
        menu->AppendSeparator();
        continue;
      }
      wxMenuItem* item =
          menu->Append(row.id, wxGetTranslation(row.label), Translated(row.help), row.check ? wxITEM_CHECK : wxITEM_NORMAL);
      if (row.check) item->Check(row.checked);
    }
    bar->Append(menu, wxGetTranslation(kMenuTitles[m]));
  }
  SetMenuBar(bar);
}

void DashEditFrame::CreateToolWindows() {
  const long resizable = kToolStyle | wxRESIZE_BORDER;
  m_properties = new DashObjectProperties(this, 10003, _("Dashboard Object Properties"), wxDefaultPosition,
                                          wxSize(300, 350), resizable);
  // The property grid's advanced value types, once for the process.
  static const bool registered = (wxPropertyGrid::RegisterAdditionalEditors(), true);
  (void)registered;
  m_objectView = new DashObjectView(this, 10003, _("Dashboard Object View"), wxDefaultPosition, wxSize(400, 300),
                                    resizable);
  m_xyPosition = new XYPosFrame(this, 10007, _("XY Pos"), wxDefaultPosition, wxDefaultSize, kToolStyle);
  m_floatingStatus = new FloatingStatusFrame(this, 10021, _("Floating Status Frame"), wxDefaultPosition,
                                             wxSize(400, 300), kToolStyle | wxFRAME_NO_TASKBAR);
  m_needleTester = new NeedleTesterFrame(this, 11000, _("Needle Tester"), wxDefaultPosition, wxSize(400, 300),
                                         resizable | wxFRAME_NO_TASKBAR);
  // The toolkit may put the editor on screen only once the window manager
  // has told it the size of its frame; a tool window the manager takes on
  // before the editor is no child of it to the manager, and falls behind
  // the editor when that is clicked. Until then the editor's title and menu
  // bar have no height either. The canvas is painted only once the editor
  // is on screen.
  m_canvas->Bind(wxEVT_PAINT, &DashEditFrame::OnFirstCanvasPaint, this);
}

void DashEditFrame::OnFirstCanvasPaint(wxPaintEvent& event) {
  event.Skip();
  m_canvas->Unbind(wxEVT_PAINT, &DashEditFrame::OnFirstCanvasPaint, this);
  // The frame has asked to be maximized, which the window manager may not
  // have done yet: the tools are placed on the display's work area, which
  // the frame is about to fill, and never over its title or menu bar, where
  // it is now or where it will be.
  const wxRect area = wxDisplay(this).GetClientArea();
  const int clientTop = ClientToScreen(wxPoint(0, 0)).y;
  const int menuBottom = std::max(clientTop, area.y + (clientTop - GetScreenPosition().y));
  const std::pair<wxFrame*, DesignerTool> tools[] = {{m_properties, DesignerTool::ObjectProperties},
                                                     {m_objectView, DesignerTool::ObjectView},
                                                     {m_xyPosition, DesignerTool::XYPosition},
                                                     {m_needleTester, DesignerTool::NeedleTester}};
  for (const auto& [window, tool] : tools) {
    const wxPoint at = PlaceDesignerTool(tool, area, window->GetSize());
    ShowAtPlace(window, wxPoint(at.x, std::max(at.y, menuBottom)));
  }
}

Kelvoboard* DashEditFrame::GetDashboard() const { return m_canvas ? &m_canvas->GetDashboard() : nullptr; }

void DashEditFrame::RefreshCanvas() {
  if (m_canvas) m_canvas->Refresh(false);
}

void DashEditFrame::SetModified(bool modified) {
  m_modified = modified;
  UpdateTitle();
}

wxString DashEditFrame::BuildTitle(const wxString& fileName, bool modified) {
  wxString title = _("Vortyx Editor - ");
  title += fileName.empty() ? _("[New File") : "[" + fileName;
  if (modified) title += " *";
  return title + "]";
}

void DashEditFrame::UpdateTitle() { SetTitle(BuildTitle(m_fileName, m_modified)); }

bool DashEditFrame::QuerySaveChanges() {
  if (!m_modified) return true;
  wxMessageDialog question(this, _("Your dashboard has been modified. Do you want to save your changes?"),
                           _("Save Changes?"), wxYES_NO | wxCANCEL | wxICON_EXCLAMATION);
  switch (question.ShowModal()) {
    case wxID_YES:
      return SaveDashboard();
    case wxID_NO:
      return true;
    default:
      return false;
  }
}

bool DashEditFrame::NewDashboard() {
  if (!QuerySaveChanges()) return false;
  m_canvas->GetDashboard() = Kelvoboard();
  m_objectView->RebuildTree();
  m_objectView->RefreshLabels();
  m_fileName.clear();
  SetModified(false);
  RefreshCanvas();
  return true;
}

bool DashEditFrame::OpenDashboard() {
  if (!QuerySaveChanges()) return false;
  const wxString path = AskFilePath(this, _("Load Dashboard Layout"), false);
  if (path.empty()) return false;
  // A failed read leaves the edited dashboard, its name and its flag as
  // they were: the file is read into a dashboard of its own first.
  Kelvoboard loaded;
  const int result = KelvoboardFile().Load(path.utf8_str(), &loaded, false, true);
  if (result != kKelvoFileOk) {
    wxMessageBox(DescribeKelvoLoadFailure(path, result), _("Error"), wxOK | wxICON_ERROR, this);
    return false;
  }
  m_canvas->GetDashboard() = loaded;
  m_objectView->RebuildTree();
  m_objectView->RefreshLabels();
  m_fileName = path;
  SetModified(false);
  RefreshCanvas();
  if (loaded.GetMaintainAspectRatio()) {
    // The message box wraps lines itself: the break inside the second
    // sentence of the stored text would cut it in the middle of a line.
    wxString inSentence = _("In this mode, you have to be careful when positioning objects to make sure they don't\n");
    inSentence.Replace("\n", " ");
    wxMessageBox(
        wxString(_("You have just opened a dashboard that has the \"maintain aspect ratio\" flag turned on.\n")) +
            _("\n") + inSentence +
            _("unintentionally get placed outside the visible region of the screen.\n") + _("\n") +
            _("As long as all your objects are within (0,0) - (100,100) they will always be visible.\n"),
        _("Info"), wxOK | wxICON_INFORMATION, this);
  }
  return true;
}

bool DashEditFrame::SaveDashboard() {
  if (SaveNeedsNewFile(m_fileName)) return SaveDashboardAs();
  return WriteTo(m_fileName);
}

bool DashEditFrame::SaveDashboardAs() {
  const wxString path = AskFilePath(this, _("Save Dashboard Layout"), true);
  if (path.empty() || !WriteTo(path)) return false;
  m_fileName = path;
  SetModified(false);
  return true;
}

bool DashEditFrame::WriteTo(const wxString& path) {
  if (KelvoboardFile().Save(path.utf8_str(), GetDashboard()) != kKelvoFileOk) {
    wxMessageBox(DescribeSaveFailure(wxString::Format(_("Error saving dashboard file: %s"), path), path), _("Error"),
                 wxOK | wxICON_ERROR, this);
    return false;
  }
  SetModified(false);
  return true;
}

bool DashEditFrame::RunMenuKey(const wxKeyEvent& key) {
  wxMenuBar* bar = GetMenuBar();
  if (!bar) return false;
  // The accelerator flags are the modifier flags (Ctrl, Alt, Shift).
  constexpr int kModifiers = wxMOD_ALT | wxMOD_CONTROL | wxMOD_SHIFT;
  for (size_t m = 0; m < bar->GetMenuCount(); ++m) {
    for (wxMenuItem* item : bar->GetMenu(m)->GetMenuItems()) {
      const std::unique_ptr<wxAcceleratorEntry> accelerator(item->GetAccel());
      if (!accelerator || accelerator->GetKeyCode() != key.GetKeyCode() ||
          accelerator->GetFlags() != (key.GetModifiers() & kModifiers))
        continue;
      DoMenuUpdates();
      if (!item->IsEnabled()) return false;
      // A value still being typed into a property is part of the dashboard
      // the command saves or replaces.
      if (m_properties) m_properties->GetPropertyGrid()->CommitChangesFromEditor();
      ProcessCommand(item);
      return true;
    }
  }
  return false;
}

wxWindow* DashEditFrame::ToolWindowOfMenu(int menuId) const {
  switch (menuId) {
    case kObjectViewMenuId:
      return m_objectView;
    case kXYPositionMenuId:
      return m_xyPosition;
    case kPropertiesMenuId:
      return m_properties;
    case kNeedleTesterMenuId:
      return m_needleTester;
    default:
      return nullptr;
  }
}

void DashEditFrame::OnFileCommand(wxCommandEvent& event) {
  switch (event.GetId()) {
    case kNewId:
      NewDashboard();
      break;
    case kOpenId:
      OpenDashboard();
      break;
    case kSaveId:
      SaveDashboard();
      break;
    case kSaveAsId:
      SaveDashboardAs();
      break;
    case kExitId:
      Close(false);
      break;
    default:
      event.Skip();
  }
}

void DashEditFrame::OnToggleToolWindow(wxCommandEvent& event) {
  if (wxWindow* window = ToolWindowOfMenu(event.GetId())) window->Show(!window->IsShown());
}

void DashEditFrame::OnUpdateToolWindow(wxUpdateUIEvent& event) {
  wxWindow* window = ToolWindowOfMenu(event.GetId());
  event.Check(window && window->IsShown());
}

void DashEditFrame::OnClose(wxCloseEvent& event) {
  if (!QuerySaveChanges() && event.CanVeto()) {
    event.Veto();
    return;
  }
  if (g_editFrame == this) g_editFrame = nullptr;
  // A pick still running ends first: its caller may go with the designer.
  if (m_floatingStatus) m_floatingStatus->AbandonPick();
  for (wxWindow* window : {static_cast<wxWindow*>(m_objectView), static_cast<wxWindow*>(m_xyPosition),
                           static_cast<wxWindow*>(m_properties), static_cast<wxWindow*>(m_floatingStatus),
                           static_cast<wxWindow*>(m_needleTester)}) {
    if (window) window->Hide();
  }
  event.Skip();
}

void Kelvo_ShowEditor() {
  if (g_editFrame) {
    g_editFrame->Raise();
    g_editFrame->SetFocus();
    return;
  }
  g_editFrame = new DashEditFrame(nullptr, DashEditFrame::kEditorId, _("Vortyx Editor"), wxDefaultPosition,
                                  wxDefaultSize,
                                  wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER | wxMINIMIZE_BOX | wxMAXIMIZE_BOX |
                                      wxCLOSE_BOX);
}

void Kelvo_CloseEditor() {
  DashEditFrame* frame = g_editFrame;
  g_editFrame = nullptr;
  if (frame) frame->Close(true);
}

DashEditFrame* KelvoGetEditFrame() { return g_editFrame; }

bool Kelvo_CloseEditorForMainWindow(bool canVeto) {
  if (!g_editFrame) return true;
  if (!canVeto) {
    Kelvo_CloseEditor();
    return true;
  }
  return g_editFrame->Close(false);
}
