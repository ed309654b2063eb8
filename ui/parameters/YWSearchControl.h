#pragma once
// A single-line text control with a drop-down list of matching choices. As
// the user types, the popup lists every choice that matches, ranked (exact,
// contains, words in order), the matched characters highlighted. The arrow
// keys move a highlight through the rows. A click on a row, or Enter on the
// highlighted row (or while exactly one row is listed), takes that choice:
// the control shows its text and raises EVT_YW_SEARCH_SELECTED with its text
// and data. GUI thread only.
#include <wx/arrstr.h>
#include <wx/textctrl.h>

#include "ui/parameters/YWSearchControlEvent.h"

class YWSearchControlPopup;

class YWSearchControl : public wxTextCtrl {
 public:
  YWSearchControl(wxWindow* parent, wxWindowID id, const wxString& value = wxString(),
                  const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
                  const wxValidator& validator = wxDefaultValidator);
  ~YWSearchControl() override;

  // The listed rows follow at the next text change. data may be shorter
  // than texts: the rest have empty data.
  void SetChoices(const wxArrayString& texts, const wxArrayString& data);
  void SetNoMatchText(const wxString& text);
  // Applies from the next text change.
  void SetCaseSensitive(bool caseSensitive);

  // Takes a choice: its text into the control, the popup hidden (and kept
  // hidden until the text changes), the focus back here, then the event.
  virtual void OnSelect(const wxString& data, const wxString& text);

  // Gives the keyboard back to the control when the program's focus is
  // elsewhere, its text, insertion point and selection as they were: GTK
  // selects the whole text of a field that takes the focus, and the next
  // key typed would replace it.
  void TakeBackFocus();

  YWSearchControlPopup* GetPopup() const { return m_popup; }

 private:
  void OnSetFocus(wxFocusEvent& event);
  void OnKillFocus(wxFocusEvent& event);
  void OnText(wxCommandEvent& event);
  void OnTextEnter(wxCommandEvent& event);
  void OnKeyDown(wxKeyEvent& event);
  void OnChar(wxKeyEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnMove(wxMoveEvent& event);

  void RefreshMatches();
  void UpdatePopup();

  YWSearchControlPopup* m_popup = nullptr;
  bool m_suppressPopup = false;
  bool m_caseSensitive = false;

  wxDECLARE_CLASS(YWSearchControl);
  wxDECLARE_EVENT_TABLE();
};
