#pragma once
// The modal parameter chooser the dashboard item settings dialogs open: a
// read-only list of every parameter, a search box that jumps to one, and
// filters by category, type, manufacturer and vehicle support. The item's
// current parameter is shown chosen, or none. After OK,
// GetSelectedPid gives the chosen PID's unique id. Escape only closes the
// search popup; Cancel and the close box end with wxID_CANCEL.
#include <vector>

#include <wx/dialog.h>

#include "app/events/PidInfoRecord.h"

class PidSelection;
class YWSearchControl;
class YWSearchControlEvent;
class wxCheckBox;
class wxChoice;
class wxComboBox;

class SelectParameterDialog : public wxDialog {
 public:
  enum {
    ID_PARAMETER = 10001,
    ID_CATEGORY = 10002,
    ID_TYPE = 10004,
    ID_MANUFACTURER = 10005,
    ID_SUPPORTED_ONLY = 10006,
    ID_SEARCH = 10395,
  };

  // Offers the PIDs of selection (none when null).
  SelectParameterDialog(const PidSelection* selection, wxWindow* parent, wxWindowID id, const wxString& caption,
                        const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                        long style = wxCAPTION | wxSYSTEM_MENU);

  // Shows the PID the caller's item has as the chosen entry; with a PID the
  // list does not offer (or none), no entry is chosen until the user picks
  // one, and OK waits for that.
  void SetCurrentPid(const wxString& uniqueId);
  // The unique id chosen with OK; empty until then.
  const wxString& GetSelectedPid() const { return m_selectedPid; }

  wxComboBox* GetParameterList() const { return m_parameters; }
  YWSearchControl* GetSearchControl() const { return m_search; }

 private:
  void CreateControls();
  void FillFilterChoices();
  void FillParameterList();
  int FindParameterEntry(const wxString& uniqueId) const;
  void ShowChosenPid();
  void UpdateOkButton();

  void OnFilterChanged(wxCommandEvent& event);
  void OnParameterChosen(wxCommandEvent& event);
  void OnOK(wxCommandEvent& event);
  void OnCancel(wxCommandEvent& event);
  void OnSearchSelected(YWSearchControlEvent& event);

  std::vector<PidInfoRecord> m_records;
  wxComboBox* m_parameters = nullptr;
  YWSearchControl* m_search = nullptr;
  wxChoice* m_category = nullptr;
  wxChoice* m_type = nullptr;
  wxChoice* m_manufacturer = nullptr;
  wxCheckBox* m_supportedOnly = nullptr;
  bool m_hasParameters = false;
  // The entry shown chosen, kept across refills of the list.
  wxString m_chosenPid;
  wxString m_selectedPid;

  wxDECLARE_CLASS(SelectParameterDialog);
  wxDECLARE_EVENT_TABLE();
};
