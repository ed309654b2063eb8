#pragma once
// The main window's tab that shows one vector dashboard with live values.
// The dashboard is opened from a .vgz file (or a recent one), travels with
// the configuration as the tab's data, and is printed, exported as a
// picture or saved to another file from the tab's toolbar. The main window
// tells the tab when the log's current frame changed; the tab lets the
// engine fetch the values through its host callbacks and asks for one
// repaint, however often that comes.
#include <memory>

#include <wx/panel.h>

#include "app/config/KeptXmlElement.h"
#include "app/shell/ToolWindowInterfaces.h"
#include "app/toolwindows/VexdralChildFrame.h"
#include "ui/performance/ImageExport.h"

class Kelvoboard;
class ShellContext;
class VortyxFrame;
typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
class wxChoice;
class wxComboBox;
class wxToolBar;
class wxUpdateUIEvent;

// Draws the dashboard of its parent tab. The engine renders into an image
// surface of the panel's own, which is then painted onto the window: the
// layer caches, made like their target, stay in memory instead of living on
// the display server, where drawing is far slower. The engine tracks the
// dashboard's changes, so that new values repaint only the places of the
// objects that show them, and a paint draws only inside its update region.
class VortyxRenderPanel : public wxPanel {
 public:
  VortyxRenderPanel() = default;
  VortyxRenderPanel(wxWindow* parent, wxWindowID id);
  ~VortyxRenderPanel() override;

  // Asks for a repaint of the pixels that the dashboard's changes since
  // the last paint touch: none when nothing changed.
  void RefreshChanged();

 private:
  void OnPaint(wxPaintEvent& event);
  // The back buffer at the size with its context, made anew only for a new
  // size; null when cairo cannot make it.
  cairo_t* Buffer(int width, int height);
  void ReleaseBuffer();

  cairo_surface_t* m_buffer = nullptr;
  cairo_t* m_bufferCr = nullptr;
  // The buffer holds no picture yet: the next paint renders all of it.
  bool m_bufferBlank = true;

  wxDECLARE_DYNAMIC_CLASS(VortyxRenderPanel);
};

class VortyxFrame : public VexdralChildFrame, public DashboardTabWindow {
 public:
  enum : int {
    kPrintId = 20000,
    kExportId = 20001,
    kZoomId = 20081,
    kToolBarId = 20090,
    kOpenId = 20091,
    kSaveId = 20092,
    kRecentId = 20093,
    kPanelId = 20094,
  };

  VortyxFrame(ShellContext& shell, wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title,
              const wxPoint& position, const wxSize& size, long style);
  ~VortyxFrame() override;
  bool Create(wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title, const wxPoint& position,
              const wxSize& size, long style);

  // Tests answer the file dialogs (open, save and export) in place of a
  // person.
  void SetPathQuestion(ExportPathQuestion askPath) { m_askPath = std::move(askPath); }

  void OnFrameChanged() override;
  void UpdateView(bool pidListChanged) override;
  void SaveTabData(YXmlDocument* document, YXmlNode element) override;
  void LoadTabData(YXmlDocument* document, YXmlNode element) override;
  bool CanPrint() override { return true; }
  wxPrintout* CreatePrintout() override;
  DashboardTabKind GetDashboardTabKind() const override { return DashboardTabKind::Vector; }
  // A ready-made dashboard: loaded as the open command loads a file, but not
  // added to the recent dashboards.
  void LoadLayoutFile(const wxString& path) override { LoadDashboard(path, false); }
  // A new tab with no recent dashboard to choose from shows the shipped one.
  void StartWithoutLayout() override;

  Kelvoboard* GetDashboard() const { return m_dashboard; }
  void UnloadDashboard();
  // Reads the file into a new dashboard that replaces the shown one; on
  // failure an "Error" box names the path and the shown one stays.
  bool LoadDashboard(const wxString& path, bool addToRecent);
  // Writes the dashboard through a temporary file; on failure an "Error"
  // box names the path and the old file stays.
  bool SaveDashboard(const wxString& path);
  double GetZoomFactor() const;
  void SetZoomFactor(double factor);

  // The tab's picture at that size, drawn afresh into an image surface of
  // the size times the resolution (image pixels per pixel), as the printout
  // and the export take it.
  wxImage RenderImage(int width, int height, double resolution = 1.0);

  VortyxRenderPanel* GetRenderPanel() const { return m_panel; }
  wxComboBox* GetRecentBox() const { return m_recent; }
  wxChoice* GetZoomChoice() const { return m_zoom; }
  wxToolBar* GetToolBar() const { return m_toolBar; }
  // The text the recent dashboards box always shows.
  static wxString RecentPlaceholder();

 private:
  void CreateControls();
  // Takes the dashboard in place of the shown one, with the zoom applied
  // and its values fetched.
  void TakeDashboard(Kelvoboard* dashboard);
  void RefreshPanel();
  // Repaints the changed places once, however many frames changed values
  // before the event loop came round.
  void RefreshChangedLater();
  // Newest first; none without the program's settings.
  wxArrayString GetRecentDashboards();

  void OnCloseWindow(wxCloseEvent& event);
  void OnOpenDashboard(wxCommandEvent& event);
  void OnSaveDashboard(wxCommandEvent& event);
  void OnUpdateSave(wxUpdateUIEvent& event);
  void OnPrintDashboard(wxCommandEvent& event);
  void OnExportImage(wxCommandEvent& event);
  void OnRecentDashboardSelected(wxCommandEvent& event);
  void OnRecentDashboardText(wxCommandEvent& event);
  void OnUpdateRecentDashboards(wxUpdateUIEvent& event);
  void OnZoomChoice(wxCommandEvent& event);

  wxToolBar* m_toolBar = nullptr;
  wxComboBox* m_recent = nullptr;
  wxChoice* m_zoom = nullptr;
  VortyxRenderPanel* m_panel = nullptr;
  Kelvoboard* m_dashboard = nullptr;
  // Tab data that held no readable dashboard, written back unchanged while
  // the tab shows none.
  KeptXmlElement m_unreadable;
  ShellContext& m_shell;
  ExportPathQuestion m_askPath;
  bool m_changedRefreshPending = false;

  wxDECLARE_CLASS(VortyxFrame);
  wxDECLARE_EVENT_TABLE();
};
