#pragma once
// The search control's floating list: a popup window (placed by the program,
// never focused or decorated by the window manager) that follows its control
// and lists the matching choices. Row markup is built only for the rows the
// list draws.
#include <memory>
#include <vector>

#include <wx/arrstr.h>
#include <wx/popupwin.h>
#include <wx/timer.h>

#include "ui/parameters/SearchMatch.h"

class wxEventFilter;
class wxHtmlListBox;
class YWSearchControl;

class YWSearchControlPopup : public wxPopupWindow {
 public:
  explicit YWSearchControlPopup(wxWindow* parent);
  ~YWSearchControlPopup() override;

  // While shown, a click on another window of the program (but the field)
  // hides the popup.
  bool Show(bool show = true) override;

  // Null detaches the popup: it then only passes keys on.
  void SetOwner(YWSearchControl* owner) { m_owner = owner; }
  YWSearchControl* GetOwner() const { return m_owner; }
  void SetChoices(const wxArrayString& texts, const wxArrayString& data);
  void SetNoMatchText(const wxString& text) { m_noMatchText = text; }
  // Refills the list when the text differs from the last search (case
  // ignored unless caseSensitive), or when forced.
  void SetSearch(const wxString& text, bool caseSensitive, bool force);
  // Follows the owner: above it when the list fits, else below, else on the
  // larger side of its display.
  void Reposition();
  // Takes the highlighted row; without one, the only row listed (the
  // no-match row is none). With neither, nothing.
  void ChooseMatch();
  // Moves the highlight by step rows (down when positive), from above the
  // first row when none is highlighted, and stops at the ends.
  void MoveHighlight(int step);

  // The listed rows, in rank order; the no-match row is not counted.
  size_t GetRowCount() const { return m_rows.size(); }
  const wxString& GetRowText(size_t row) const;
  // Empty for a choice past the end of the data list.
  const wxString& GetRowData(size_t row) const;
  // The markup the list draws for line n (the no-match row too).
  wxString GetLineMarkup(size_t line) const;
  wxHtmlListBox* GetList() const { return m_list; }
  const SearchColours& GetColours() const { return m_colours; }

 private:
  void RebuildList();
  void TakeSelectedRow();
  void OnChar(wxKeyEvent& event);
  void OnTimer(wxTimerEvent& event);
  void OnEraseBackground(wxEraseEvent& event);
  void OnListSelected(wxCommandEvent& event);

  wxHtmlListBox* m_list = nullptr;
  wxEvtHandler* m_keyForwarder = nullptr;
  YWSearchControl* m_owner = nullptr;
  wxTimer m_timer;
  std::unique_ptr<wxEventFilter> m_pressElsewhere;
  // The field's top-level window, which passes the popup's pointer events
  // on to it (PopupInput.h).
  wxWindow* m_topLevel = nullptr;
  unsigned long m_passingPointer = 0;
  SearchColours m_colours;
  wxString m_noMatchText;
  wxString m_search;
  bool m_caseSensitive = false;
  // The choices with their texts folded once, for the matching of every
  // keystroke. The listed rows keep the choices they were found in, so new
  // choices list nothing until the next refill.
  struct Choices {
    wxArrayString texts;
    wxArrayString data;
    std::vector<wxString> folded;
  };
  struct Row {
    size_t choice;
    int kind;
  };
  std::shared_ptr<const Choices> m_choices;
  std::shared_ptr<const Choices> m_listed;
  // The listed rows in rank order; their markup is made when drawn.
  std::vector<Row> m_rows;
  bool m_showsNoMatch = false;

  wxDECLARE_CLASS(YWSearchControlPopup);
  wxDECLARE_EVENT_TABLE();
};
