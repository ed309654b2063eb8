/*
 * Matches the search text against the choices, ranks the hits and shows them in a floating HTML
 * list beside the owning control. SetSearch leads to RebuildList, which fills m_rows; the list
 * then asks GetLineMarkup for each line it draws. A click, or ChooseMatch called by the owner,
 * ends in TakeSelectedRow, which hands the text and data to the owner's OnSelect. Rows are indexes
 * into m_listed, the set of choices they were found in, so later choices cannot shift them. A
 * timer keeps the popup beside its owner while it is shown.
 */
#include "ui/parameters/YWSearchControlPopup.h"

#include <algorithm>

#include <wx/arrstr.h>
#include <wx/display.h>
#include <wx/eventfilter.h>
#include <wx/htmllbox.h>
#include <wx/intl.h>
#include <wx/settings.h>
#include <wx/utils.h>

#include "ui/parameters/PopupInput.h"
#include "ui/parameters/YWSearchControl.h"

namespace {

constexpr int kTimerPeriodMs = 50;

SearchColour FromTheme(wxSystemColour index) {
  const wxColour colour = wxSystemSettings::GetColour(index);
  return {colour.Red(), colour.Green(), colour.Blue()};
}

// The rows as the theme draws a list: its background and text, the matched
// characters in its highlight colour, the no-match row greyed out.
SearchColours ThemeSearchColours() {
  SearchColours colours;
  colours.background = FromTheme(wxSYS_COLOUR_LISTBOX);
  colours.accent = FromTheme(wxSYS_COLOUR_LISTBOXTEXT);
  colours.match = FromTheme(wxSYS_COLOUR_HIGHLIGHT);
  colours.placeholder = FromTheme(wxSYS_COLOUR_GRAYTEXT);
  return colours;
}

// The list draws each line from the popup's rows, formatting it on demand.
class SearchRowList : public wxHtmlListBox {
 public:
  explicit SearchRowList(YWSearchControlPopup* popup)
      : wxHtmlListBox(popup, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN, "simpleHtmlListBox"),
        m_popup(popup) {}

  // The measured height of line n.
  int LineHeight(size_t line) const { return OnGetRowHeight(line); }
  // The lines changed: measure again.
  void ForgetLineHeight() { m_lineHeight = -1; }

 protected:
  wxString OnGetItem(size_t line) const override { return m_popup->GetLineMarkup(line); }
  // Every line is one unwrapped line of text in the same font, so the first
  // one's height serves for all: the scroll range is then known without
  // formatting lines that are never drawn.
  wxCoord OnMeasureItem(size_t) const override {
    if (m_lineHeight < 0) m_lineHeight = wxHtmlListBox::OnMeasureItem(0);
    return m_lineHeight;
  }

 private:
  YWSearchControlPopup* m_popup;
  mutable wxCoord m_lineHeight = -1;
};

// While the popup shows: a press of a mouse button on any other window of
// the program but the popup's field hides it; the press goes on as usual.
class PressElsewhereFilter : public wxEventFilter {
 public:
  explicit PressElsewhereFilter(YWSearchControlPopup* popup) : m_popup(popup) {}
  int FilterEvent(wxEvent& event) override {
    const wxEventType type = event.GetEventType();
    if (type != wxEVT_LEFT_DOWN && type != wxEVT_RIGHT_DOWN && type != wxEVT_MIDDLE_DOWN) return Event_Skip;
    auto* window = wxDynamicCast(event.GetEventObject(), wxWindow);
    // Hiding removes this very filter, so CallAfter puts it off until FilterEvent has returned.
    if (window && wxGetTopLevelParent(window) != m_popup && window != m_popup->GetOwner())
      m_popup->CallAfter([popup = m_popup] { popup->Hide(); });
    return Event_Skip;
  }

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
    // AddPendingEvent queues a copy, so the popup's OnChar moves the focus only after the list is
    // done with the key.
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

YWSearchControlPopup::YWSearchControlPopup(wxWindow* parent)
    : m_timer(this),
      m_pressElsewhere(std::make_unique<PressElsewhereFilter>(this)),
      m_colours(ThemeSearchColours()),
      m_noMatchText(_("(none)")) {
  // Runs for the popup's whole life; OnTimer returns at once while the popup is hidden.
  m_timer.Start(kTimerPeriodMs);
  // The base class was default-constructed, so the window exists only from here on. The list, its
  // child, must come after.
  Create(parent, wxBORDER_NONE);
  SetName("frame");
  if (wxWindow* top = wxGetTopLevelParent(parent)) {
    m_topLevel = top;
    // The returned number is kept because the destructor needs it to stop the passing on.
    m_passingPointer = PassPopupPointerEvents(*this, *top);
  }
  m_list = new SearchRowList(this);
  m_list->SetWindowStyle(wxBORDER_NONE);
  m_keyForwarder = new ListKeyForwarder(this);
  // A pushed handler sees events before the list itself does. The popup owns it and must take it
  // off again.
  m_list->PushEventHandler(m_keyForwarder);
  const SearchColour& back = m_colours.background;
  m_list->SetBackgroundColour(wxColour(back.red, back.green, back.blue));
}

YWSearchControlPopup::~YWSearchControlPopup() {
  m_timer.Stop();
  // Show keeps the filter registered exactly while the popup is shown, so a hidden popup has none
  // to remove.
  if (IsShown()) wxEvtHandler::RemoveFilter(m_pressElsewhere.get());
  if (m_topLevel) StopPassingPopupPointerEvents(*m_topLevel, m_passingPointer);
  // The list is destroyed later, by the base class, and a window must not die with a handler still
  // pushed on it.
  m_list->RemoveEventHandler(m_keyForwarder);
  delete m_keyForwarder;
}

bool YWSearchControlPopup::Show(bool show) {
  // Only a real change touches the filter, so Show(true) called twice adds it once and one hide
  // removes it.
  if (show != IsShown()) {
    if (show)
      wxEvtHandler::AddFilter(m_pressElsewhere.get());
    else
      wxEvtHandler::RemoveFilter(m_pressElsewhere.get());
  }
  return wxPopupWindow::Show(show);
}

void YWSearchControlPopup::SetChoices(const wxArrayString& texts, const wxArrayString& data) {
  // Builds a new object instead of changing the old one, which m_listed may still share with the
  // rows on show. folded[i] belongs to texts[i].
  auto choices = std::make_shared<Choices>();
  choices->texts = texts;
  choices->data = data;
  choices->folded.reserve(texts.size());
  for (const wxString& text : texts) choices->folded.push_back(FoldSearchCase(text));
  m_choices = std::move(choices);
}

// The row must be below GetRowCount; there is no range check.
const wxString& YWSearchControlPopup::GetRowText(size_t row) const { return m_listed->texts[m_rows[row].choice]; }

const wxString& YWSearchControlPopup::GetRowData(size_t row) const {
  // Static, so the returned reference stays valid after the call.
  static const wxString kNoData;
  const size_t choice = m_rows[row].choice;
  return choice < m_listed->data.size() ? m_listed->data[choice] : kNoData;
}

void YWSearchControlPopup::SetSearch(const wxString& text, bool caseSensitive, bool force) {
  // Without case, "BANK" after "bank" is no change and the list stays as it is. A changed
  // caseSensitive flag alone does not count as a difference either.
  const bool differs = caseSensitive ? text != m_search : text.CmpNoCase(m_search) != 0;
  if (!differs && !force) return;
  m_search = text;
  m_caseSensitive = caseSensitive;
  RebuildList();
}

void YWSearchControlPopup::RebuildList() {
  wxBusyCursor busy(wxHOURGLASS_CURSOR);
  m_rows.clear();
  m_showsNoMatch = false;
  // From here on the rows index this set, even if SetChoices brings another one before the next
  // refill.
  m_listed = m_choices;
  m_list->SetSelection(wxNOT_FOUND);
  if (!m_search.empty() && m_listed) {
    // The search text is folded just as the stored texts were; a case-sensitive search compares
    // both sides as given.
    const wxString search = m_caseSensitive ? m_search : FoldSearchCase(m_search);
    const std::vector<wxString> words = SplitSearchWords(search);
    const size_t count = m_listed->texts.size();
    // Bucket by kind, each bucket in the order a person counts: "Bank 2"
    // before "Bank 10".
    std::vector<Row> buckets[3];
    for (size_t i = 0; i < count; ++i) {
      const wxString& text = m_caseSensitive ? m_listed->texts[i] : m_listed->folded[i];
      const int kind = MatchPreparedItem(text, search, words);
      // The kinds other than none must be 1 to 3, since kind 1 goes into buckets[0] and kind 3
      // into buckets[2].
      if (kind != SEARCH_MATCH_NONE) buckets[kind - 1].push_back({i, kind});
    }
    const wxArrayString& texts = m_listed->texts;
    for (std::vector<Row>& bucket : buckets) {
      // Stable, so texts that compare equal keep the order SetChoices gave them.
      std::stable_sort(bucket.begin(), bucket.end(),
                       [&texts](const Row& a, const Row& b) { return wxCmpNatural(texts[a.choice], texts[b.choice]) < 0; });
      m_rows.insert(m_rows.end(), bucket.begin(), bucket.end());
    }
  }
  // An empty search lists nothing, not even this row. A search without hits has 0 rows but an item
  // count of 1.
  m_showsNoMatch = !m_search.empty() && m_rows.empty();
  // Must come before the new count is set, as the list may then measure its lines again.
  static_cast<SearchRowList*>(m_list)->ForgetLineHeight();
  m_list->SetItemCount(m_rows.size() + (m_showsNoMatch ? 1 : 0));
  m_list->RefreshAll();
}

wxString YWSearchControlPopup::GetLineMarkup(size_t line) const {
  if (m_showsNoMatch) return FormatNoMatchRow(m_noMatchText, m_colours);
  // Covers a line the list asks for beyond the current rows.
  if (line >= m_rows.size()) return wxString();
  // On the highlight the whole row takes the highlighted text's colour; the
  // matched characters stay bold.
  SearchColours colours = m_colours;
  if (m_list->IsSelected(line)) colours.accent = colours.match = FromTheme(wxSYS_COLOUR_HIGHLIGHTTEXT);
  return FormatItem(GetRowText(line), m_rows[line].kind, m_search, m_caseSensitive, colours);
}

void YWSearchControlPopup::Reposition() {
  if (!m_owner) return;
  const wxRect control = m_owner->GetScreenRect();
  std::vector<int> heights;
  const size_t lines = m_list->GetItemCount();
  // Measures no more than kMaxPopupRows lines, so a long list costs no more than that: 3 listed
  // lines give 3 heights.
  for (size_t line = 0; line < lines && line < kMaxPopupRows; ++line)
    heights.push_back(static_cast<SearchRowList*>(m_list)->LineHeight(line));
  const int index = wxDisplay::GetFromWindow(m_owner);
  // An owner that lies on no display falls back to display 0. The client area leaves out task bars
  // and panels.
  const wxRect display = wxDisplay(index == wxNOT_FOUND ? 0u : unsigned(index)).GetClientArea();
  const wxRect place = PlacePopup(control, display, PopupListHeight(heights));
  SetSize(place);
  // No sizer does this, so the list is fitted to the popup by hand.
  m_list->SetSize(GetClientSize());
  MovePopupOnScreen(*this, place.GetPosition());
}

void YWSearchControlPopup::ChooseMatch() {
  if (m_list->GetSelection() == wxNOT_FOUND) {
    // The no-match line counts here too and may get selected, but TakeSelectedRow then finds no
    // row behind it.
    if (m_list->GetItemCount() != 1) return;
    m_list->SetSelection(0);
  }
  TakeSelectedRow();
}

void YWSearchControlPopup::MoveHighlight(int step) {
  if (m_rows.empty() || step == 0) return;
  const int current = m_list->GetSelection();
  const int last = int(m_rows.size()) - 1;
  // With rows 0 to 4: step 1 goes from none to 0, from 2 to 3, and from 4 to 5, which is cut back
  // to 4. Step -1 from none gives 0. SetSelection raises no list event, so moving the highlight
  // takes nothing.
  const int target = current == wxNOT_FOUND ? (step > 0 ? step - 1 : 0) : current + step;
  m_list->SetSelection(std::max(0, std::min(last, target)));
}

void YWSearchControlPopup::TakeSelectedRow() {
  const int row = m_list->GetSelection();
  // Copies: taking the row changes the owner's text, which refills the rows.
  if (row != wxNOT_FOUND && size_t(row) < m_rows.size() && m_owner) {
    const wxString data = GetRowData(row), text = GetRowText(row);
    m_owner->OnSelect(data, text);
  }
  // Also clears the highlight when nothing was taken, as on the no-match line, so the next Enter
  // does not find it.
  m_list->SetSelection(wxNOT_FOUND);
}

// The key only brings the focus back to the field; it is not typed there itself.
void YWSearchControlPopup::OnChar(wxKeyEvent& event) {
  if (m_owner)
    m_owner->TakeBackFocus();
  else
    event.Skip();
}

void YWSearchControlPopup::OnTimer(wxTimerEvent&) {
  if (!IsShown()) return;
  // Moving the whole top-level window sends the field no move event of its own, so its place on
  // the screen is checked at every tick.
  Reposition();
  m_list->SetCursor(wxCursor(wxCURSOR_HAND));
  SetCursor(wxCursor(wxCURSOR_HAND));
}

// Handling the event without Skip stops the default erase; the list covers the whole client area
// anyway.
void YWSearchControlPopup::OnEraseBackground(wxEraseEvent&) {}

// The list's selection event climbs to its parent, the popup, so a click on a row arrives here.
void YWSearchControlPopup::OnListSelected(wxCommandEvent&) { TakeSelectedRow(); }
