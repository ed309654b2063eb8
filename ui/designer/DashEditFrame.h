#pragma once
// The vector dashboard designer's main window: the canvas with the edited
// dashboard, the five floating tool windows, and the File, View and Options
// menus. It keeps the edited file's name and whether the dashboard has
// unsaved changes, and is the only place where dashboards are made new,
// opened from and saved to .vgz files. At most one designer exists; the
// engine's interface functions below open and close it.
#include <wx/frame.h>

class DashObjectProperties;
class DashObjectView;
class FloatingStatusFrame;
class Kelvoboard;
class KelvoboardView;
class NeedleTesterFrame;
class XYPosFrame;

class DashEditFrame : public wxFrame {
 public:
  enum : int {
    kEditorId = 10000,
    kXYPositionMenuId = 10001,
    kExitId = 10002,
    kPropertiesMenuId = 10003,
    kCanvasId = 10004,
    kSaveAsId = 10005,
    kObjectViewMenuId = 10006,
    kHighlightChildrenId = 10007,
    kCommitImmediatelyId = 10008,
    kLockAspectId = 10009,
    kSaveId = 10023,
    kOpenId = 10024,
    kNewId = 10025,
    kHighlightSelectedId = 10027,
    kNeedleTesterMenuId = 10030,
    kShowTransformBoxesId = 10035,
  };

  // Sets nothing up; for the class factory.
  DashEditFrame() = default;
  DashEditFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position, const wxSize& size,
                long style);

  KelvoboardView* GetCanvas() const { return m_canvas; }
  Kelvoboard* GetDashboard() const;
  DashObjectView* GetObjectView() const { return m_objectView; }
  XYPosFrame* GetXYPosFrame() const { return m_xyPosition; }
  DashObjectProperties* GetPropertyFrame() const { return m_properties; }
  FloatingStatusFrame* GetFloatingStatusFrame() const { return m_floatingStatus; }
  NeedleTesterFrame* GetNeedleTesterFrame() const { return m_needleTester; }
  const wxString& GetFileName() const { return m_fileName; }
  bool IsModified() const { return m_modified; }

  void RefreshCanvas();
  void SetModified(bool modified);
  void UpdateTitle();
  // The title for a file name (empty: a new dashboard) and modified flag.
  static wxString BuildTitle(const wxString& fileName, bool modified);
  // Asks whether to save unsaved changes; false means the calling command
  // is abandoned: Cancel, or Yes without a save (Save As cancelled, or the
  // save failed).
  bool QuerySaveChanges();

  // Runs the menu command whose accelerator the key is, as the menu bar
  // runs it for a key typed in the frame: the tool windows pass their keys
  // here. False, the key left to the window, when it is no accelerator of
  // the menus or its command is disabled.
  bool RunMenuKey(const wxKeyEvent& key);

  // The File commands; each answers whether it did its work.
  bool NewDashboard();
  bool OpenDashboard();
  bool SaveDashboard();
  bool SaveDashboardAs();

 private:
  void CreateMenus();
  void CreateToolWindows();
  // Shows the tool windows once the editor is on screen (see the .cpp).
  void OnFirstCanvasPaint(wxPaintEvent& event);
  // Writes the dashboard to the path; an "Error" box when that failed.
  bool WriteTo(const wxString& path);
  wxWindow* ToolWindowOfMenu(int menuId) const;

  void OnClose(wxCloseEvent& event);
  void OnFileCommand(wxCommandEvent& event);
  void OnToggleToolWindow(wxCommandEvent& event);
  void OnUpdateToolWindow(wxUpdateUIEvent& event);

  KelvoboardView* m_canvas = nullptr;
  DashObjectView* m_objectView = nullptr;
  XYPosFrame* m_xyPosition = nullptr;
  DashObjectProperties* m_properties = nullptr;
  FloatingStatusFrame* m_floatingStatus = nullptr;
  NeedleTesterFrame* m_needleTester = nullptr;
  wxString m_fileName;
  bool m_modified = false;

  wxDECLARE_DYNAMIC_CLASS(DashEditFrame);
};

// Opens the designer, or gives the open one the keyboard focus.
void Kelvo_ShowEditor();
// Closes the designer without a veto (its save question still shows);
// nothing when none is open.
void Kelvo_CloseEditor();
// The open designer, or null.
DashEditFrame* KelvoGetEditFrame();
// The main window's close: asks the designer's save question and closes it;
// false (the designer stays) when the user cancelled and the close may be
// refused. True when no designer is open.
bool Kelvo_CloseEditorForMainWindow(bool canVeto);
