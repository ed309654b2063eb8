#include "ui/parameters/YWSearchControlPopup.h"

#include <wx/display.h>
#include <wx/htmllbox.h>
#include <wx/intl.h>
#include <wx/utils.h>

#include "ui/parameters/YWSearchControl.h"

namespace {

constexpr int kTimerPeriodMs = 50;

// The list draws each line from the popup's rows, formatting it on demand.
class SearchRowList : public wxHtmlListBox {
 public:
  explicit SearchRowList(YWSearchControlPopup* popup)
      : wxHtmlListBox(popup, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN, "simpleHtmlListBox"),
        m_popup(popup) {}

  // The measured height of line n.
  int LineHeight(size_t line) const { return OnGetRowHeight(line); }

 protected:
  wxString OnGetItem(size_t line) const override { return m_popup->GetLineMarkup(line); }

 private:
  YWSearchControlPopup* m_popup;
};

// Sits on the list: its keys go to the popup, queued, and no further.
class ListKeyForwarder : public wxEvtHandler {
 public:
  explicit ListKeyForwarder(YWSearchControlPopup* popup) : m_popup(popup) {
    Bind(wxEVT_CHAR, &ListKeyForwarder::OnChar, this);
  }

 private:
  void OnChar(wxKeyEvent& event) {
    if (m_popup)
      m_popup->GetEventHandler()->AddPendingEvent(event);
    else
      event.Skip();
  }
  YWSearchControlPopup* m_popup;
};

}  // namespace

wxIMPLEMENT_CLASS(YWSearchControlPopup, wxPopupWindow);

wxBEGIN_EVENT_TABLE(YWSearchControlPopup, wxPopupWindow)
  EVT_CHAR(YWSearchControlPopup::OnChar)
  EVT_TIMER(wxID_ANY, YWSearchControlPopup::OnTimer)
  EVT_ERASE_BACKGROUND(YWSearchControlPopup::OnEraseBackground)
  EVT_LISTBOX(wxID_ANY, YWSearchControlPopup::OnListSelected)
wxEND_EVENT_TABLE()

YWSearchControlPopup::YWSearchControlPopup(wxWindow* parent) : m_timer(this), m_noMatchText(_("(none)")) {
  m_timer.Start(kTimerPeriodMs);
  Create(parent, wxBORDER_NONE);
  SetName("frame");
  m_list = new SearchRowList(this);
  m_list->SetWindowStyle(wxBORDER_NONE);
  m_keyForwarder = new ListKeyForwarder(this);
  m_list->PushEventHandler(m_keyForwarder);
  const SearchColour& back = m_colours.background;
  m_list->SetBackgroundColour(wxColour(back.red, back.green, back.blue));
}

YWSearchControlPopup::~YWSearchControlPopup() {
  m_timer.Stop();
  m_list->RemoveEventHandler(m_keyForwarder);
  delete m_keyForwarder;
}

void YWSearchControlPopup::SetChoices(const wxArrayString& texts, const wxArrayString& data) {
  m_choiceTexts = texts;
  m_choiceData = data;
}

void YWSearchControlPopup::SetSearch(const wxString& text, bool caseSensitive, bool force) {
  const bool differs = caseSensitive ? text != m_search : text.CmpNoCase(m_search) != 0;
  if (!differs && !force) return;
  m_search = text;
  m_caseSensitive = caseSensitive;
  RebuildList();
}

void YWSearchControlPopup::RebuildList() {
  wxBusyCursor busy(wxHOURGLASS_CURSOR);
  m_rowTexts.clear();
  m_rowData.clear();
  m_rowKinds.clear();
  m_showsNoMatch = false;
  m_list->SetSelection(wxNOT_FOUND);
  if (!m_search.empty()) {
    // Bucket by kind, each bucket in the order the choices were given.
    std::vector<size_t> buckets[3];
    for (size_t i = 0; i < m_choiceTexts.size(); ++i) {
      const int kind = MatchItem(m_choiceTexts[i], m_search, m_caseSensitive);
      if (kind != SEARCH_MATCH_NONE) buckets[kind - 1].push_back(i);
    }
    for (int kind = SEARCH_MATCH_EXACT; kind <= SEARCH_MATCH_WORDS; ++kind)
      for (const size_t i : buckets[kind - 1]) {
        m_rowTexts.push_back(m_choiceTexts[i]);
        m_rowData.push_back(i < m_choiceData.size() ? m_choiceData[i] : wxString());
        m_rowKinds.push_back(kind);
      }
    m_showsNoMatch = m_rowTexts.empty();
  }
  m_list->SetItemCount(m_rowTexts.size() + (m_showsNoMatch ? 1 : 0));
  m_list->RefreshAll();
}

wxString YWSearchControlPopup::GetLineMarkup(size_t line) const {
  if (m_showsNoMatch) return FormatNoMatchRow(m_noMatchText, m_colours);
  if (line >= m_rowTexts.size()) return wxString();
  return FormatItem(m_rowTexts[line], m_rowKinds[line], m_search, m_caseSensitive, m_colours);
}

void YWSearchControlPopup::Reposition() {
  if (!m_owner) return;
  wxWindow* parent = m_owner->GetParent();
  const wxPoint position = parent ? parent->ClientToScreen(m_owner->GetPosition()) : m_owner->GetScreenPosition();
  const wxRect control(position, m_owner->GetSize());
  std::vector<int> heights;
  const size_t lines = m_list->GetItemCount();
  for (size_t line = 0; line < lines && line < kMaxPopupRows; ++line)
    heights.push_back(static_cast<SearchRowList*>(m_list)->LineHeight(line));
  const int index = wxDisplay::GetFromWindow(m_owner);
  const wxRect display = wxDisplay(index == wxNOT_FOUND ? 0u : unsigned(index)).GetGeometry();
  const wxRect place = PlacePopup(control, display, PopupListHeight(heights));
  SetSize(place);
  m_list->SetSize(GetClientSize());
}

void YWSearchControlPopup::ChooseSingleMatch() {
  if (m_list->GetItemCount() != 1) return;
  m_list->SetSelection(0);
  TakeSelectedRow();
}

void YWSearchControlPopup::TakeSelectedRow() {
  const int row = m_list->GetSelection();
  // Copies: taking the row changes the owner's text, which refills the rows.
  if (row != wxNOT_FOUND && size_t(row) < m_rowData.size() && m_owner) {
    const wxString data = m_rowData[row], text = m_rowTexts[row];
    m_owner->OnSelect(data, text);
  }
  m_list->SetSelection(wxNOT_FOUND);
}

void YWSearchControlPopup::OnChar(wxKeyEvent& event) {
  if (m_owner)
    m_owner->SetFocus();
  else
    event.Skip();
}

void YWSearchControlPopup::OnTimer(wxTimerEvent&) {
  if (!IsShown()) return;
  Reposition();
  m_list->SetCursor(wxCursor(wxCURSOR_HAND));
  SetCursor(wxCursor(wxCURSOR_HAND));
}

void YWSearchControlPopup::OnEraseBackground(wxEraseEvent&) {}

void YWSearchControlPopup::OnListSelected(wxCommandEvent&) { TakeSelectedRow(); }
