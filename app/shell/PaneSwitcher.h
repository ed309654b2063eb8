#pragma once
// The pane switcher (Ctrl+Tab): a list of groups and their items laid out in
// columns of a fixed row count, a selection that skips group titles, and a
// small modal dialog that returns OK with the chosen item.
#include <vector>

#include <wx/bitmap.h>
#include <wx/dialog.h>

class wxStaticText;

struct PaneSwitcherItem {
  wxString title;
  wxString name;
  int id = 0;
  wxBitmap bitmap;
  wxWindow* window = nullptr;
  bool isGroup = false;
};

class PaneSwitcherItems {
 public:
  void AddGroup(const wxString& title, const wxString& name);
  void AddItem(const wxString& title, const wxString& name, int id, const wxBitmap& bitmap, wxWindow* window);

  const std::vector<PaneSwitcherItem>& GetItems() const { return m_items; }
  void SetRowCount(int rows) { m_rowCount = rows; }
  int GetRowCount() const { return m_rowCount; }

  // An index into GetItems(), or -1.
  int GetSelection() const { return m_selection; }
  void SetSelection(int index) { m_selection = index; }
  // The item of window, or -1.
  int FindItem(const wxWindow* window) const;
  // The next item after index that is not a group title, wrapping from the
  // last to the first; -1 when there is none.
  int GetNextItem(int index) const;
  // Selects the item after the one of window; leaves the selection alone
  // when window has no item.
  void PreselectAfter(const wxWindow* window);

 private:
  std::vector<PaneSwitcherItem> m_items;
  int m_rowCount = 10;
  int m_selection = -1;
};

class PaneSwitcherDialog : public wxDialog {
 public:
  PaneSwitcherDialog(PaneSwitcherItems& items, wxWindow* parent, wxWindowID id, const wxString& title,
                     const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = wxSTAY_ON_TOP | wxDIALOG_NO_PARENT | wxBORDER_SIMPLE);

  // Moves the selection to the next (or previous) item, skipping group titles.
  void MoveSelection(bool forward);

 private:
  void CreateControls();
  void ShowSelection();
  void OnCharHook(wxKeyEvent& event);
  void OnItemClicked(wxMouseEvent& event);

  PaneSwitcherItems& m_items;
  std::vector<wxStaticText*> m_labels;  // one per item
};
