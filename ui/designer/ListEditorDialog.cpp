/*
 * Builds a dialog that edits a list of elements of type T through fields, a list box and buttons.
 * m_entries and the rows of m_list run in parallel, row i showing entry i, so a change to one must
 * be made to the other. CreateEditor builds the controls and fills them from m_opened; the buttons
 * then change only this working copy, and OnOK writes it to m_edited. PickPoint hides the dialog
 * for a while so that a point can be taken from the canvas.
 */
#include "ui/designer/ListEditorDialog.h"

#include <algorithm>
#include <cstddef>

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statline.h>

#include "ui/designer/DashEditFrame.h"
#include "ui/designer/DesignerToolFrames.h"

namespace {

// Enables a window for the time of a pick and restores it after: the
// designer's windows are disabled while a modal dialog runs.
class EnabledForPick {
 public:
  // The earlier state is read before Enable changes it, so a window that was already enabled stays
  // enabled afterwards. A null window is skipped.
  explicit EnabledForPick(wxWindow* window) : m_window(window), m_wasEnabled(window && window->IsEnabled()) {
    if (m_window) m_window->Enable();
  }
  ~EnabledForPick() {
    if (m_window) m_window->Enable(m_wasEnabled);
  }
  EnabledForPick(const EnabledForPick&) = delete;
  EnabledForPick& operator=(const EnabledForPick&) = delete;

 private:
  wxWindow* m_window;
  bool m_wasEnabled;
};

}  // namespace

// The fields and the list box must exist before the entries go in, because InsertEntry ends in
// ShowSelection, which writes the selected entry to the fields.
template <typename T>
bool ListEditorDialog<T>::CreateEditor(wxWindow* parent, wxWindowID id, const wxString& caption,
                                       const wxPoint& position, const wxSize& size, long style) {
  SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
  if (!wxDialog::Create(parent, id, caption, position, size, style, "dialog")) return false;

  auto* top = new wxBoxSizer(wxVERTICAL);
  CreateFields(top);
  top->Add(new wxStaticLine(this, wxID_STATIC), 0, wxGROW | wxALL, 5);

  auto* listRow = new wxBoxSizer(wxHORIZONTAL);
  m_list = new wxListBox(this, kListEditorListId, wxDefaultPosition, wxSize(175, 200), 0, nullptr, wxLB_SINGLE);
  m_list->SetMinSize(wxSize(175, 200));
  listRow->Add(m_list, 1, wxGROW | wxALL, 5);
  auto* buttons = new wxBoxSizer(wxVERTICAL);
  // wxTRANSLATE only marks the labels for the catalogue; wxGetTranslation looks them up when the
  // buttons are made.
  const struct {
    int id;
    const char* label;
  } kButtons[] = {{kListEditorUpdateId, wxTRANSLATE("Update")},
                  {kListEditorRemoveId, wxTRANSLATE("Remove")},
                  {kListEditorUpId, wxTRANSLATE("Up")},
                  {kListEditorDownId, wxTRANSLATE("Down")}};
  for (const auto& button : kButtons)
    buttons->Add(new wxButton(this, button.id, wxGetTranslation(button.label)), 0, wxALIGN_CENTER_HORIZONTAL | wxALL,
                 5);
  listRow->Add(buttons, 0, wxGROW, 0);
  top->Add(listRow, 1, wxGROW, 0);

  top->Add(new wxStaticLine(this, wxID_STATIC), 0, wxGROW | wxALL, 5);
  auto* standard = new wxStdDialogButtonSizer;
  standard->AddButton(new wxButton(this, wxID_OK, _("&OK")));
  standard->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
  standard->Realize();
  top->Add(standard, 0, wxALIGN_RIGHT | wxALL, 5);
  SetSizer(top);
  top->SetSizeHints(this);
  Centre(wxBOTH);

  m_list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { ShowSelection(); });
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        const int selected = m_list->GetSelection();
        if (selected == wxNOT_FOUND) return;
        m_list->Delete(unsigned(selected));
        m_entries.erase(m_entries.begin() + selected);
        m_Modified = true;
        ShowSelection();
      },
      kListEditorRemoveId);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { MoveEntry(m_list->GetSelection(), m_list->GetSelection() - 1); },
       kListEditorUpId);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { MoveEntry(m_list->GetSelection(), m_list->GetSelection() + 1); },
       kListEditorDownId);
  Bind(wxEVT_BUTTON, &ListEditorDialog::OnOK, this, wxID_OK);
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Enable(m_list->GetSelection() != wxNOT_FOUND); },
       kListEditorUpdateId, kListEditorRemoveId);
  // Above 0 rules out both the first row and wxNOT_FOUND, which is -1.
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Enable(m_list->GetSelection() > 0); },
       kListEditorUpId);
  Bind(
      wxEVT_UPDATE_UI,
      [this](wxUpdateUIEvent& event) {
        const int selected = m_list->GetSelection();
        event.Enable(selected != wxNOT_FOUND && selected + 1 < int(m_list->GetCount()));
      },
      kListEditorDownId);

  // In the order they came: a list that is opened and confirmed comes back
  // unchanged.
  for (uint32_t i = 0; i < m_opened.GetCount(); ++i) InsertEntry(m_entries.size(), *m_opened.GetAt(i));
  // InsertEntry has set the flag for each opened entry, and filling the list is no edit.
  m_Modified = false;
  return true;
}

template <typename T>
const T* ListEditorDialog<T>::GetEntry(int index) const {
  return index >= 0 && size_t(index) < m_entries.size() ? &m_entries[size_t(index)] : nullptr;
}

template <typename T>
const T* ListEditorDialog<T>::GetSelectedEntry() const {
  return m_list ? GetEntry(m_list->GetSelection()) : nullptr;
}

template <typename T>
size_t ListEditorDialog<T>::PlaceOf(const T&) const {
  return m_entries.size();
}

// A place beyond the end is drawn back to it: with three entries, 5 becomes 3.
template <typename T>
void ListEditorDialog<T>::AddEntry(const T& element) {
  InsertEntry(std::min(PlaceOf(element), m_entries.size()), element);
}

template <typename T>
void ListEditorDialog<T>::InsertEntry(size_t at, const T& element) {
  const wxString text = EntryText(element);
  m_list->Insert(text, unsigned(at));
  m_entries.insert(m_entries.begin() + std::ptrdiff_t(at), element);
  m_list->SetSelection(m_list->FindString(text, true));
  m_Modified = true;
  ShowSelection();
}

template <typename T>
void ListEditorDialog<T>::UpdateSelectedEntry(const T& element) {
  const int selected = m_list->GetSelection();
  if (selected == wxNOT_FOUND) return;
  m_list->SetString(unsigned(selected), EntryText(element));
  m_entries[size_t(selected)] = element;
  m_Modified = true;
}

// The rows must be neighbours, as the Up and Down buttons pass them: only then does the swap in
// m_entries match the delete and insert in the list box. Moving A down in A B C gives B A C in
// both. Up on the first row asks for -1 and is refused.
template <typename T>
void ListEditorDialog<T>::MoveEntry(int from, int to) {
  if (from == wxNOT_FOUND || to < 0 || to >= int(m_list->GetCount())) return;
  const wxString text = m_list->GetString(unsigned(from));
  m_list->Delete(unsigned(from));
  m_list->Insert(text, unsigned(to));
  std::swap(m_entries[size_t(from)], m_entries[size_t(to)]);
  // The selection goes with the entry, so repeated clicks carry it on. SetSelection sends no
  // event, hence the call of ShowSelection.
  m_list->SetSelection(to);
  m_Modified = true;
  ShowSelection();
}

template <typename T>
void ListEditorDialog<T>::ShowSelection() {
  if (const T* selected = GetSelectedEntry()) ShowInFields(*selected);
}

template <typename T>
bool ListEditorDialog<T>::PickPoint(YGPoint& point) {
  DashEditFrame* designer = KelvoGetEditFrame();
  FloatingStatusFrame* status = designer ? designer->GetFloatingStatusFrame() : nullptr;
  if (!status) return false;
  // Out of sight, so that the dialog does not cover the canvas. Hidden as a
  // window rather than a dialog: hiding a modal dialog would end it.
  const wxPoint position = GetPosition();
  wxTopLevelWindow::Show(false);
  bool picked = false;
  {
    // The guards end with this block, after the pick and before the dialog returns, and put both
    // windows back as they were.
    EnabledForPick enabledDesigner(designer);
    EnabledForPick enabledStatus(status);
    picked = status->PickPoint(point);
  }
  wxTopLevelWindow::Show(true);
  Move(position);
  Raise();
  return picked;
}

template <typename T>
void ListEditorDialog<T>::OnOK(wxCommandEvent& event) {
  m_edited.RemoveAll();
  for (const T& element : m_entries) m_edited.Add(element);
  // Decided by comparing the lists, so edits that cancel out, such as Up followed by Down, count
  // as no change.
  m_Modified = m_edited != m_opened;
  event.Skip();
}

// The template's bodies are in this source file, so each element type needs its own line here to
// link.
template class ListEditorDialog<YGPoint>;
template class ListEditorDialog<KelvoPathStruct>;
template class ListEditorDialog<KelvoColorStop>;
