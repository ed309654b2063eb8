#pragma once
// The one shared, modeless progress dialog. While it holds at least one
// status entry it is shown, every other window is disabled (but a modal
// dialog open at the time, which keeps its focus) and the busy cursor is on;
// it shows the most recently added entry and refreshes once a second.
// Entries change only on the GUI thread; reporters on other threads read
// their cancel flag through GetEntry.
#include <memory>
#include <vector>

#include <wx/dialog.h>
#include <wx/timer.h>

#include "app/events/StatusEntry.h"
#include "app/status/StatusReporter.h"
#include "foundation/YMutex.h"

class StatusUpdateEvent;
class wxBoxSizer;
class wxButton;
class wxGauge;
class wxStaticText;
class wxWindowDisabler;

class StatusDialog : public wxDialog, public StatusEntryStore {
 public:
  StatusDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = wxCAPTION | wxSYSTEM_MENU);
  ~StatusDialog() override;

  // The main window's EVT_STATUS_UPDATE handler: a show adds or updates the
  // entry, a removal removes it.
  void HandleStatusUpdate(StatusUpdateEvent& event);
  void ShowEntry(const StatusEntry& entry);
  void RemoveEntry(const StatusEntry& entry);
  StatusEntry GetEntry(const StatusEntry& entry) const override;

  bool IsBusy() const;

 private:
  bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position, const wxSize& size,
              long style);
  void CreateControls();
  void DisplayEntry(const StatusEntry& entry);
  void StoreEntry(const StatusEntry& entry, bool append);
  void BeginBusy();
  void EndBusy();
  void RequestCancel();
  void OnCancel(wxCommandEvent& event);
  void OnClose(wxCloseEvent& event);
  void OnTimer(wxTimerEvent& event);

  mutable YMutex m_lock;
  std::vector<StatusEntry> m_entries;
  StatusEntry m_current;
  std::unique_ptr<wxWindowDisabler> m_disabler;
  wxTimer m_timer;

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
