#pragma once
// The one shared, modeless progress window. It shows the task started last
// of those that run (StatusBoard.h) once a task has run for a while
// (StatusArithmetic.h); while it is shown every other window is disabled
// (but a modal dialog open at the time, which keeps its focus) and the busy
// cursor is on; it refreshes once a second. A shown window displays at most
// at the screen's pace and repaints through the event loop, except for a
// task on the GUI thread, which holds the loop. The main window's status
// bar says what runs in its first field while it runs.
#include <memory>
#include <string>
#include <vector>

#include <wx/dialog.h>
#include <wx/timer.h>

#include "app/events/StatusEntry.h"

class StatusUpdateEvent;
class wxBoxSizer;
class wxButton;
class wxGauge;
class wxStaticText;
class wxWindowDisabler;

class StatusDialog : public wxDialog {
 public:
  StatusDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = wxCAPTION | wxSYSTEM_MENU);
  ~StatusDialog() override;

  // The main window's EVT_STATUS_UPDATE handler: a show is a task's start
  // or a change, a removal its end.
  void HandleStatusUpdate(StatusUpdateEvent& event);
  void ShowEntry(const StatusEntry& entry);
  void RemoveEntry(const StatusEntry& entry);

  // Whether the window is shown and every other window disabled.
  bool IsBusy() const { return m_disabler != nullptr; }
  // Whether a task runs that the window heard start, shown or not yet: the
  // main window has handled what the tasks posted before they ended once
  // this is false.
  bool HasTasks() const { return !m_entries.empty(); }

 private:
  bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position, const wxSize& size,
              long style);
  void CreateControls();
  // Takes the board's entries and shows, hides or displays as its pace says.
  void FollowBoard();
  void DisplayEntry(const StatusEntry& entry);
  // The main window's status bar says what runs, and nothing once no task does.
  void ShowWhatRuns();
  void BeginBusy();
  void EndBusy();
  void RequestCancel();
  void OnCancel(wxCommandEvent& event);
  void OnClose(wxCloseEvent& event);
  void OnTimer(wxTimerEvent& event);

  std::vector<StatusEntry> m_entries;
  StatusEntry m_current;
  int64_t m_lastDisplayMs = 0;
  std::string m_statusBarText;
  std::unique_ptr<wxWindowDisabler> m_disabler;
  wxTimer m_timer;
  // Fires when the board is to be looked at again: the window's time to
  // appear, or the next frame for a change that came too soon.
  wxTimer m_paceTimer;

  wxBoxSizer* m_topSizer = nullptr;
  wxBoxSizer* m_gaugeSection = nullptr;
  wxBoxSizer* m_timeSection = nullptr;
  wxBoxSizer* m_cancelSection = nullptr;
  wxStaticText* m_description = nullptr;
  wxGauge* m_gauge = nullptr;
  wxStaticText* m_timeLabels[3] = {};
  wxStaticText* m_timeValues[3] = {};
  wxButton* m_cancelButton = nullptr;
};
