/*
 * Keeps groups and items in one flat list and lets the user pick an item by key or click. The
 * dialog works on the caller's list by reference and writes each move of the selection straight
 * into it, so the list must outlive the dialog, and a cancelled dialog can leave a changed
 * selection behind. Labels are made once in the constructor, so the list has to be filled before
 * that.
 */
#include "app/shell/PaneSwitcher.h"

#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

void PaneSwitcherItems::AddGroup(const wxString& title, const wxString& name) {
  PaneSwitcherItem item;
  item.title = title;
  item.name = name;
  item.isGroup = true;
  m_items.push_back(item);
}

void PaneSwitcherItems::AddItem(const wxString& title, const wxString& name, int id, const wxBitmap& bitmap,
                                wxWindow* window) {
  m_items.push_back(PaneSwitcherItem{title, name, id, bitmap, window, false});
}

int PaneSwitcherItems::FindItem(const wxWindow* window) const {
  // Items may be stored with a null window; without this test a null argument would match one of
  // them.
  if (!window) return -1;
  for (size_t i = 0; i < m_items.size(); ++i)
    if (!m_items[i].isGroup && m_items[i].window == window) return int(i);
  return -1;
}

// Tries index itself last, so a lone item is its own successor. With 4 entries, index 3 wraps to
// 0, and -1 starts the search at 0. An empty list skips the loop and so the division by zero.
int PaneSwitcherItems::GetNextItem(int index) const {
  const int count = int(m_items.size());
  for (int step = 1; step <= count; ++step) {
    const int next = ((index + step) % count + count) % count;
    if (!m_items[next].isGroup) return next;
  }
  return -1;
}

void PaneSwitcherItems::PreselectAfter(const wxWindow* window) {
  const int index = FindItem(window);
  if (index >= 0) m_selection = GetNextItem(index);
}

PaneSwitcherDialog::PaneSwitcherDialog(PaneSwitcherItems& items, wxWindow* parent, wxWindowID id,
                                       const wxString& title, const wxPoint& position, const wxSize& size,
                                       long style)
    : wxDialog(parent, id, title, position, size, style), m_items(items) {
  CreateControls();
  Bind(wxEVT_CHAR_HOOK, &PaneSwitcherDialog::OnCharHook, this);
  // A selection made beforehand, as by PreselectAfter, is kept; otherwise the first item is taken,
  // or -1 stays if there are only groups.
  if (m_items.GetSelection() < 0) m_items.SetSelection(m_items.GetNextItem(-1));
  ShowSelection();
  Fit();
  Centre();
}

void PaneSwitcherDialog::CreateControls() {
  auto* columns = new wxBoxSizer(wxHORIZONTAL);
  wxBoxSizer* column = nullptr;
  int rows = 0;
  // At least one row, since a count of 0 would never equal rows and no second column would start.
  // Group titles use up rows too: 23 entries at 10 rows give columns of 10, 10 and 3.
  const int rowCount = std::max(1, m_items.GetRowCount());
  for (const PaneSwitcherItem& item : m_items.GetItems()) {
    if (!column || rows == rowCount) {
      column = new wxBoxSizer(wxVERTICAL);
      columns->Add(column, 0, wxALL, 4);
      rows = 0;
    }
    // A title is shown as it reads: an "&" in it is no mnemonic.
    auto* label = new wxStaticText(this, wxID_ANY, wxControl::EscapeMnemonics(item.title));
    if (item.isGroup) {
      label->SetFont(label->GetFont().Bold());
    } else {
      label->Bind(wxEVT_LEFT_DOWN, &PaneSwitcherDialog::OnItemClicked, this);
    }
    column->Add(label, 0, wxALL | wxEXPAND, 2);
    // Groups get a label as well, which keeps label i and item i in step for ShowSelection and
    // OnItemClicked.
    m_labels.push_back(label);
    ++rows;
  }
  SetSizer(columns);
}

void PaneSwitcherDialog::ShowSelection() {
  for (size_t i = 0; i < m_labels.size(); ++i) {
    const bool selected = int(i) == m_items.GetSelection();
    m_labels[i]->SetBackgroundColour(selected ? wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT) : wxNullColour);
    m_labels[i]->SetForegroundColour(selected ? wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT)
                                              : wxNullColour);
    m_labels[i]->Refresh();
  }
}

void PaneSwitcherDialog::MoveSelection(bool forward) {
  const int count = int(m_items.GetItems().size());
  int index = m_items.GetSelection();
  for (int step = 0; step < count; ++step) {
    // Adding count before the second remainder keeps a backward step in range: from 0 of 3
    // entries, -1 becomes 2.
    index = ((forward ? index + 1 : index - 1) % count + count) % count;
    if (!m_items.GetItems()[index].isGroup) {
      m_items.SetSelection(index);
      break;
    }
  }
  ShowSelection();
}

void PaneSwitcherDialog::OnCharHook(wxKeyEvent& event) {
  switch (event.GetKeyCode()) {
    case WXK_TAB:
      MoveSelection(!event.ShiftDown());
      break;
    case WXK_DOWN:
    case WXK_RIGHT:
      MoveSelection(true);
      break;
    case WXK_UP:
    case WXK_LEFT:
      MoveSelection(false);
      break;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
      // Enter without a selection cancels, so OK comes only with an index to read.
      EndModal(m_items.GetSelection() >= 0 ? wxID_OK : wxID_CANCEL);
      break;
    case WXK_ESCAPE:
      EndModal(wxID_CANCEL);
      break;
    default:
      event.Skip();
  }
}

// Only item labels are bound to this handler, so a click cannot choose a group title.
void PaneSwitcherDialog::OnItemClicked(wxMouseEvent& event) {
  for (size_t i = 0; i < m_labels.size(); ++i) {
    if (m_labels[i] != event.GetEventObject()) continue;
    m_items.SetSelection(int(i));
    EndModal(wxID_OK);
    return;
  }
}
