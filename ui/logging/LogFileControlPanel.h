#pragma once
// The "Data Control Panel" pane: the frame slider with the bookmark strip
// above it, the first, last and current frame numbers, the current frame's
// elapsed time and the playback, logging, file, bookmark, export and
// properties tools. It holds no log state: it shows the log document at each
// refresh of the main window, and its tools' clicks travel up to the main
// window as ordinary commands. Its background is green while monitoring and
// red while recording.
#include <memory>
#include <vector>

#include <wx/panel.h>

#include "app/shell/ToolWindowInterfaces.h"
#include "ui/logging/LoggingWindowPort.h"

class ShellContext;
class wxSlider;
class wxStaticText;
class wxToolBar;
class LogFileBookmarkWindow;

class LogFileControlPanel : public wxPanel, public DataControlPanelWindow {
 public:
  enum : wxWindowID {
    kLastFrameTextId = 10040,
    kCurrentFrameTextId = 10041,
    kToolBarId = 10042,
    kTimeTextId = 10047,
    kBookmarkStripId = 10184,
    kEditBookmarkDialogId = 10185,
  };

  // With the program's port.
  LogFileControlPanel(ShellContext& shell, wxWindow* parent, wxWindowID id, const wxPoint& position,
                      const wxSize& size, long style);
  LogFileControlPanel(ShellContext& shell, std::unique_ptr<LoggingWindowPort> port, wxWindow* parent, wxWindowID id,
                      const wxPoint& position, const wxSize& size, long style);
  ~LogFileControlPanel() override;

  LoggingWindowPort& GetPort() { return *m_port; }
  ShellContext& GetShell() { return m_shell; }

  void UpdateFrameControls() override;

  LogFileBookmarkWindow* GetBookmarkStrip() const { return m_bookmarks; }
  wxSlider* GetSlider() const { return m_slider; }
  wxStaticText* GetLastFrameText() const { return m_lastFrameText; }
  wxStaticText* GetCurrentFrameText() const { return m_currentFrameText; }
  wxStaticText* GetTimeText() const { return m_timeText; }
  wxToolBar* GetToolBar() const { return m_toolBar; }

 private:
  void CreateControls();
  void OnSize(wxSizeEvent& event);
  void OnUpdateUI(wxUpdateUIEvent& event);
  void OnSliderChanged(wxCommandEvent& event);
  void OnUpdateSliderUI(wxUpdateUIEvent& event);
  void OnToolEnter(wxCommandEvent& event);

  std::unique_ptr<LoggingWindowPort> m_port;
  ShellContext& m_shell;
  LogFileBookmarkWindow* m_bookmarks = nullptr;
  wxSlider* m_slider = nullptr;
  wxStaticText* m_lastFrameText = nullptr;
  wxStaticText* m_currentFrameText = nullptr;
  wxToolBar* m_toolBar = nullptr;
  wxStaticText* m_timeText = nullptr;
  wxColour m_defaultColour;

  wxDECLARE_EVENT_TABLE();
};

// The thin strip above the slider: one marker per bookmarked frame, the
// frame and note of the marker under the mouse as a tooltip, a left click
// jumps to the bookmark (not while logging), a right click edits its note.
class LogFileBookmarkWindow : public wxWindow {
 public:
  LogFileBookmarkWindow(LogFileControlPanel* panel, wxWindowID id, const wxPoint& position, const wxSize& size,
                        long style);

  // The marker of the bookmark at that index of the log's bookmark list.
  wxRect GetBookmarkRect(int index) const;
  // The index into the log's bookmark list of the marker at point, or -1.
  int HitTest(const wxPoint& point) const;

 private:
  std::vector<uint32_t> Bookmarks() const;
  uint32_t FrameCount() const;
  void OnSize(wxSizeEvent& event);
  void OnPaint(wxPaintEvent& event);
  void OnEraseBackground(wxEraseEvent&) {}
  void OnLeftDown(wxMouseEvent& event);
  void OnRightDown(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);

  LogFileControlPanel* m_panel;

  wxDECLARE_EVENT_TABLE();
};
