#pragma once
// What the designer's point, path and colour-stop editor dialogs share: a
// list box of one entry per element with Update, Remove, Up and Down beside
// it, under the dialog's own fields, and OK/Cancel below.
//
// Each entry keeps the exact element it was filled or last set with: the
// list box shows its text, and an element the user typed or picked is the
// element its entry text reads back as. So opening a dialog and pressing OK
// hands every element back unchanged, and m_Modified is true after OK only
// when the list differs from the one opened.
#include <wx/dialog.h>

#include <vector>

#include "vector-dashboard/KelvoValueLists.h"

class wxListBox;
class wxSizer;

// The ids of the list and of its buttons, the same in the three dialogs.
enum : int {
  kListEditorListId = 10016,
  kListEditorUpdateId = 10017,
  kListEditorRemoveId = 10018,
  kListEditorUpId = 10019,
  kListEditorDownId = 10020,
};

template <typename T>
class ListEditorDialog : public wxDialog {
 public:
  // After ShowModal: true when OK handed back a list that differs from the
  // one the dialog opened with.
  bool m_Modified = false;

  // The entry at index, or null.
  const T* GetEntry(int index) const;
  // The selected entry, or null.
  const T* GetSelectedEntry() const;
  wxListBox* GetList() const { return m_list; }

 protected:
  ListEditorDialog() = default;
  explicit ListEditorDialog(const KelvoOwnedArray<T>& opened) : m_opened(opened), m_edited(opened) {}

  // Creates the window with the derived dialog's fields above the list,
  // fills the list from the opened elements and clears m_Modified.
  bool CreateEditor(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& position,
                    const wxSize& size, long style);

  // The list mechanics. Add puts the element at its place (PlaceOf) and
  // selects the first entry with the same text (an equal earlier one rather
  // than the new one).
  void AddEntry(const T& element);
  // Replaces the selected entry; nothing when none is selected.
  void UpdateSelectedEntry(const T& element);

  // Lets the user click a point on the designer's canvas, the dialog out of
  // sight meanwhile; false when cancelled or when no designer is open.
  bool PickPoint(YGPoint& point);

  // The list as edited, in list order, rebuilt on OK.
  const KelvoOwnedArray<T>& Edited() const { return m_edited; }

  // What the derived dialog adds: its fields, the text of an entry, and
  // showing an element in the fields.
  virtual void CreateFields(wxSizer* top) = 0;
  virtual wxString EntryText(const T& element) const = 0;
  virtual void ShowInFields(const T& element) = 0;
  // Where an added element goes among the entries: at the end unless the
  // dialog keeps an order.
  virtual size_t PlaceOf(const T& element) const;

 private:
  void ShowSelection();
  void InsertEntry(size_t at, const T& element);
  void MoveEntry(int from, int to);
  void OnOK(wxCommandEvent& event);

  KelvoOwnedArray<T> m_opened;
  KelvoOwnedArray<T> m_edited;
  std::vector<T> m_entries;
  wxListBox* m_list = nullptr;
};

extern template class ListEditorDialog<YGPoint>;
extern template class ListEditorDialog<KelvoPathStruct>;
extern template class ListEditorDialog<KelvoColorStop>;
