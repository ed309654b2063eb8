/*
 * Builds the tab's controls and keeps them in step with a list model that does the filtering, the
 * ordering and the cell texts. A filter change and a new PID list take the same path: the controls
 * are read into the model, the model rebuilds, and the virtual list learns its new row count
 * before the counts are shown. Commands start from the selected rows, turn each into a unique id
 * and look up its record in the shell's PID selection. Logging choices change that selection
 * directly, while units and priorities go out as posted commands.
 */
#include "ui/parameters/PidConfigFrame.h"

#include <memory>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/imaglist.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>

#include "app/base/ComboBoxTabStop.h"
#include "app/base/ImageArchive.h"
#include "app/config/PidSelection.h"
#include "app/events/VexdralEvents.h"
#include "app/shell/PidInfoUpdate.h"
#include "app/toolwindows/ShellContext.h"
#include "app/toolwindows/ColumnFit.h"
#include "ui/parameters/PidConfigCheckedListCtrl.h"
#include "ui/parameters/ValidatePidsDialog.h"
#include "ui/parameters/YWSearchControl.h"

wxIMPLEMENT_CLASS(PidConfigFrame, VexdralChildFrame);

// A button and the menu item for the same action have separate ids but share one handler. The menu
// range works only while the three priority ids are consecutive.
wxBEGIN_EVENT_TABLE(PidConfigFrame, VexdralChildFrame)
  EVT_CHECKBOX(PidConfigFrame::kSupportedOnlyId, PidConfigFrame::OnFilterChanged)
  EVT_COMBOBOX(PidConfigFrame::kCategoryId, PidConfigFrame::OnFilterChanged)
  EVT_COMBOBOX(PidConfigFrame::kTypeId, PidConfigFrame::OnFilterChanged)
  EVT_COMBOBOX(PidConfigFrame::kManufacturerId, PidConfigFrame::OnFilterChanged)
  EVT_RADIOBUTTON(PidConfigFrame::kSearchAllId, PidConfigFrame::OnSearchScopeChanged)
  EVT_RADIOBUTTON(PidConfigFrame::kSearchShownId, PidConfigFrame::OnSearchScopeChanged)
  EVT_LIST_COL_CLICK(PidConfigFrame::kListId, PidConfigFrame::OnColumnClick)
  EVT_LIST_ITEM_RIGHT_CLICK(PidConfigFrame::kListId, PidConfigFrame::OnItemRightClick)
  EVT_BUTTON(PidConfigFrame::kEnglishId, PidConfigFrame::OnEnglish)
  EVT_MENU(PidConfigFrame::kMenuEnglishId, PidConfigFrame::OnEnglish)
  EVT_BUTTON(PidConfigFrame::kMetricId, PidConfigFrame::OnMetric)
  EVT_MENU(PidConfigFrame::kMenuMetricId, PidConfigFrame::OnMetric)
  EVT_BUTTON(PidConfigFrame::kSelectAllId, PidConfigFrame::OnSelectAll)
  EVT_BUTTON(PidConfigFrame::kValidateId, PidConfigFrame::OnValidate)
  EVT_BUTTON(PidConfigFrame::kCheckId, PidConfigFrame::OnCheck)
  EVT_MENU(PidConfigFrame::kMenuCheckId, PidConfigFrame::OnCheck)
  EVT_BUTTON(PidConfigFrame::kUncheckId, PidConfigFrame::OnUncheck)
  EVT_MENU(PidConfigFrame::kMenuUncheckId, PidConfigFrame::OnUncheck)
  EVT_MENU_RANGE(PidConfigFrame::kMenuPriority1Id, PidConfigFrame::kMenuPriority3Id, PidConfigFrame::OnPriority)
  EVT_UPDATE_UI(PidConfigFrame::kEnglishId, PidConfigFrame::OnUpdateNeedsSelection)
  EVT_UPDATE_UI(PidConfigFrame::kMetricId, PidConfigFrame::OnUpdateNeedsSelection)
  EVT_UPDATE_UI(PidConfigFrame::kCheckId, PidConfigFrame::OnUpdateNeedsSelection)
  EVT_UPDATE_UI(PidConfigFrame::kUncheckId, PidConfigFrame::OnUpdateNeedsSelection)
  EVT_UPDATE_UI(PidConfigFrame::kValidateId, PidConfigFrame::OnUpdateValidate)
wxEND_EVENT_TABLE()

namespace {

const wxString kAll = "All";

// Indexed by the model's column number, so the entries must stay in that order. wxTRANSLATE only
// marks a heading for the catalogue; the lookup happens when Create inserts the column.
const struct {
  const char* heading;
  int width;
} kColumns[PidConfigList::kColumnCount] = {
    {wxTRANSLATE("PID"), 185},      {wxTRANSLATE("Name"), 300},         {wxTRANSLATE("Units"), 120},
    {wxTRANSLATE("Category"), 120}, {wxTRANSLATE("Type"), 80},          {wxTRANSLATE("Manufacturer"), 120},
    {wxTRANSLATE("Priority"), 50},
};

// In the order of PidConfigList::Icon.
const char* const kIconImages[PidConfigList::kIconCount] = {
    "images/pid_checked_supported.png",
    "images/pid_unchecked_supported.png",
    "images/pid_checked_unsupported.png",
    "images/pid_unchecked_unsupported.png",
};

// Units and priorities carry a mark; Check and Uncheck are actions.
const struct {
  // The separators share wxID_SEPARATOR, which BuildItemMenu tests before it disables items. Their
  // null texts are never read, because a separator is appended without any.
  int id;
  wxItemKind kind;
  const char* label;
  const char* help;
} kMenuItems[] = {
    {PidConfigFrame::kMenuEnglishId, wxITEM_CHECK, wxTRANSLATE("&English"),
     wxTRANSLATE("Display this item in English units")},
    {PidConfigFrame::kMenuMetricId, wxITEM_CHECK, wxTRANSLATE("&Metric"),
     wxTRANSLATE("Display this item in Metric units")},
    {wxID_SEPARATOR, wxITEM_SEPARATOR, nullptr, nullptr},
    {PidConfigFrame::kMenuCheckId, wxITEM_NORMAL, wxTRANSLATE("&Check"), wxTRANSLATE("Check this parameter")},
    {PidConfigFrame::kMenuUncheckId, wxITEM_NORMAL, wxTRANSLATE("&Uncheck"), wxTRANSLATE("Uncheck this parameter")},
    {wxID_SEPARATOR, wxITEM_SEPARATOR, nullptr, nullptr},
    {PidConfigFrame::kMenuPriority1Id, wxITEM_CHECK, wxTRANSLATE("Priority &1"),
     wxTRANSLATE("Set this parameter's priority to 1")},
    {PidConfigFrame::kMenuPriority2Id, wxITEM_CHECK, wxTRANSLATE("Priority &2"),
     wxTRANSLATE("Set this parameter's priority to 2")},
    {PidConfigFrame::kMenuPriority3Id, wxITEM_CHECK, wxTRANSLATE("Priority &3"),
     wxTRANSLATE("Set this parameter's priority to 3")},
};

// The control sorts its entries, so the position of a value shifts as others are added. The rest
// of the code therefore finds entries by text, never by index.
wxComboBox* NewFilter(wxWindow* parent, wxWindowID id) {
  auto* filter = new wxComboBox(parent, id, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                wxCB_READONLY | wxCB_SORT);
  MakeComboBoxOneTabStop(filter);
  return filter;
}

}  // namespace

PidConfigFrame::PidConfigFrame(ShellContext& shell, wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title,
                               const wxPoint& position, const wxSize& size, long style)
    : m_shell(shell) {
  // m_shell has to be bound by now, since Create reads the PID selection through it.
  Create(parent, id, title, position, size, style);
}

PidConfigFrame::~PidConfigFrame() = default;

bool PidConfigFrame::Create(wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title,
                            const wxPoint& position, const wxSize& size, long style) {
  // The model gets its selection before the window exists, so it is ready when the list first asks
  // for a cell.
  m_model.SetSelection(m_shell.GetPidSelection());
  if (!VexdralChildFrame::Create(parent, id, title, position, size, style)) return false;
  CreateControls();
  Centre(wxBOTH);
  CreateImageList();
  for (int column = 0; column < PidConfigList::kColumnCount; ++column) {
    m_list->InsertColumn(column, wxGetTranslation(kColumns[column].heading), wxLIST_FORMAT_LEFT);
    m_list->SetColumnWidth(column, kColumns[column].width);
  }
  // A heading wider than its column in this language and font ("Priority")
  // widens the column; the names take the room a wide window has.
  FitListHeaders(m_list);
  KeepListColumnStretched(m_list, PidConfigList::kNameColumn, kColumns[PidConfigList::kNameColumn].width);
  // The order is set on the model alone: the list has no rows yet, so there is nothing to show
  // again.
  m_model.SortByColumn(PidConfigList::kPidColumn);
  for (wxComboBox* filter : {m_category, m_type, m_manufacturer}) {
    // The entry must exist before it can be selected. It also gives ReadFilters a real value from
    // each filter before the first PID list has arrived.
    filter->Append(kAll);
    filter->SetStringSelection(kAll);
  }
  // Setting the value from code sends no check box event, so no rebuild starts here. The list
  // stays empty until a PID list arrives or a filter is changed.
  m_supportedOnly->SetValue(true);
  Bind(EVT_YW_SEARCH_SELECTED, &PidConfigFrame::OnSearchSelected, this, kSearchId);
  // Key events do not travel up to parent windows, so an entry in the frame's event table would
  // not see the list's keys. They have to be bound on the list itself.
  m_list->Bind(wxEVT_CHAR, &PidConfigFrame::OnListChar, this);
  return true;
}

// Creates the child windows that the rest of Create uses, so it must run before any column or
// filter is touched. The order of creation is also the Tab order: buttons, search group, filters,
// list.
void PidConfigFrame::CreateControls() {
  auto* frameSizer = new wxBoxSizer(wxVERTICAL);
  SetSizer(frameSizer);
  // In a window smaller than the controls need (the buttons beside the
  // search group with its two scope buttons), the tab scrolls: squeezed,
  // the group's last radio button would be given less than its width.
  auto* panel = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                     wxTAB_TRAVERSAL | wxHSCROLL | wxVSCROLL, "panel");
  // Without a scroll rate the panel would not scroll at all; each step is 10 pixels.
  panel->SetScrollRate(10, 10);
  frameSizer->Add(panel, 1, wxEXPAND);
  auto* panelSizer = new wxBoxSizer(wxVERTICAL);
  panel->SetSizer(panelSizer);

  auto* top = new wxBoxSizer(wxHORIZONTAL);
  panelSizer->Add(top, 0, wxEXPAND);
  auto* buttons = new wxBoxSizer(wxVERTICAL);
  top->Add(buttons, 0, wxALIGN_TOP);
  auto* firstRow = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(firstRow, 0);
  firstRow->Add(new wxButton(panel, kEnglishId, _("English")), 0, wxALL, 5);
  firstRow->Add(new wxButton(panel, kMetricId, _("Metric")), 0, wxALL, 5);
  firstRow->Add(new wxButton(panel, kSelectAllId, _("Select All")), 0, wxALL, 5);
  firstRow->Add(new wxButton(panel, kValidateId, _("Validate PIDs")), 0, wxALL, 5);
  auto* secondRow = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(secondRow, 0);
  secondRow->Add(new wxButton(panel, kCheckId, _("Check")), 0, wxALL, 5);
  secondRow->Add(new wxButton(panel, kUncheckId, _("Uncheck")), 0, wxALL, 5);
  m_supportedOnly = new wxCheckBox(panel, kSupportedOnlyId, _("Show Only Supported PIDs"));
  secondRow->Add(m_supportedOnly, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

  auto* find = new wxStaticBoxSizer(wxVERTICAL, panel, _("Find Parameter"));
  top->Add(find, 1, wxEXPAND | wxALL, 5);
  // The controls of the search group are children of the box, not of the panel, so that they
  // belong to the window drawn around them.
  wxStaticBox* box = find->GetStaticBox();
  auto* searchRow = new wxBoxSizer(wxHORIZONTAL);
  find->Add(searchRow, 0, wxEXPAND);
  searchRow->Add(new wxStaticText(box, wxID_STATIC, _("Search Text:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  m_search = new YWSearchControl(box, kSearchId);
  searchRow->Add(m_search, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  auto* scopeRow = new wxBoxSizer(wxHORIZONTAL);
  find->Add(scopeRow, 0, wxEXPAND);
  // wxRB_GROUP starts a new group, and the radio button created next joins it. That makes the two
  // scopes exclude each other, so no other radio button may be created between them.
  m_searchAll = new wxRadioButton(box, kSearchAllId, _("Search All PIDs"), wxDefaultPosition, wxDefaultSize,
                                  wxRB_GROUP);
  m_searchAll->SetValue(true);
  scopeRow->Add(m_searchAll, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  m_searchShown = new wxRadioButton(box, kSearchShownId, _("Search Only PIDs Shown In The List Below"));
  m_searchShown->SetValue(false);
  scopeRow->Add(m_searchShown, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

  auto* filters = new wxBoxSizer(wxHORIZONTAL);
  panelSizer->Add(filters, 0, wxEXPAND);
  const auto addFilter = [&](const wxString& label, wxComboBox* combo) {
    filters->Add(new wxStaticText(panel, wxID_STATIC, label), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    filters->Add(combo, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  };
  m_category = NewFilter(panel, kCategoryId);
  addFilter(_("Category:"), m_category);
  m_type = NewFilter(panel, kTypeId);
  addFilter(_("Type:"), m_type);
  m_manufacturer = NewFilter(panel, kManufacturerId);
  addFilter(_("Manufacturer:"), m_manufacturer);

  // The frame is passed apart from the parent panel because the list asks the frame for its cells.
  // The small size is just a minimum: the sizer gives the list all height that the other rows
  // leave.
  m_list = new PidConfigCheckedListCtrl(this, panel, kListId, wxDefaultPosition, wxSize(100, 100),
                                        wxLC_REPORT | wxLC_VIRTUAL | wxLC_HRULES | wxLC_VRULES | wxSUNKEN_BORDER);
  panelSizer->Add(m_list, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);

  m_statusBar = new wxStatusBar(panel, kStatusBarId, 0);
  // Negative widths are shares of the free space, so four times -1 makes four equal fields. The
  // bar is an ordinary child of the panel and scrolls with it.
  const int widths[] = {-1, -1, -1, -1};
  m_statusBar->SetFieldsCount(4, widths);
  m_statusBar->SetStatusText(_("Visible PIDs: 0"), 0);
  m_statusBar->SetStatusText(_("Total PIDs: 0"), 1);
  m_statusBar->SetStatusText(_("Supported PIDs: 0"), 2);
  m_statusBar->SetStatusText(_("Selected PIDs: 0"), 3);
  panelSizer->Add(m_statusBar, 0, wxEXPAND | wxALL, 5);
}

// The icon number the model returns for a cell is an index into this image list, so the images are
// added in the order of kIconImages. AssignImageList hands the images over to the list, which
// deletes them; nothing here may do so.
void PidConfigFrame::CreateImageList() {
  auto* images = new wxImageList(32, 15, true, PidConfigList::kIconCount);
  for (const char* name : kIconImages) images->Add(LoadArchiveBitmap(name, wxBITMAP_TYPE_PNG));
  m_list->AssignImageList(images, wxIMAGE_LIST_SMALL);
}

// RebuildList touches the rows only when the model reports a change. RefreshList follows in either
// case, because a record's details and the counts can differ while the same rows stay listed.
void PidConfigFrame::OnPidListChanged() {
  RebuildList();
  RefreshList();
  Layout();
}

wxString PidConfigFrame::GetItemText(long row, long column) const { return m_model.GetItemText(row, column); }

int PidConfigFrame::GetItemImage(long row, long column) const { return m_model.GetItemImage(row, column); }

// Must run before the model's Rebuild or Find, which work from the filter stored in the model and
// not from the controls.
void PidConfigFrame::ReadFilters() {
  PidConfigList::Filter filter;
  filter.supportedOnly = m_supportedOnly->GetValue();
  filter.category = m_category->GetStringSelection();
  filter.type = m_type->GetStringSelection();
  filter.manufacturer = m_manufacturer->GetStringSelection();
  m_model.SetFilter(filter);
}

// Used after the model has changed its own filter. A read-only combo box can select only an entry
// it already has, so AppendOffered must come first. These setters send no events, so
// OnFilterChanged does not run again.
void PidConfigFrame::ShowFilters() {
  const PidConfigList::Filter& filter = m_model.GetFilter();
  m_supportedOnly->SetValue(filter.supportedOnly);
  m_category->SetStringSelection(filter.category);
  m_type->SetStringSelection(filter.type);
  m_manufacturer->SetStringSelection(filter.manufacturer);
}

// Entries are only added, which keeps the user's current choice. Nothing is checked for duplicates
// here: a value the combo box already holds would be listed twice.
void PidConfigFrame::AppendOffered(const PidConfigList::Offered& offered) {
  const auto append = [](wxComboBox* combo, const wxArrayString& values) {
    if (values.empty()) return;
    combo->Freeze();
    for (const wxString& value : values) combo->Append(value);
    combo->Thaw();
  };
  append(m_category, offered.categories);
  append(m_type, offered.types);
  append(m_manufacturer, offered.manufacturers);
}

// An unchanged result leaves the list and the search control alone. That matters to the user,
// because BuildSearchChoices empties the search text.
void PidConfigFrame::RebuildList() {
  ReadFilters();
  const PidConfigList::RebuildResult result = m_model.Rebuild();
  AppendOffered(result.offered);
  if (result.changed) {
    ApplyListOrder();
    BuildSearchChoices();
  }
  // New entries can make a filter need more width, so the controls are laid out again.
  if (result.offered.Any()) Layout();
}

void PidConfigFrame::ApplyListOrder() {
  // A virtual list knows nothing of its rows but their number. The count can stay the same while
  // the order changes, so the cells on screen must be redrawn as well.
  m_list->SetItemCount(long(m_model.GetRowCount()));
  m_list->Refresh();
}

void PidConfigFrame::RefreshList() {
  m_list->Refresh();
  UpdateCounts();
}

// The numbers are taken afresh from the model on each call, so this has to be called after any
// change to the listed rows or to what is logged.
void PidConfigFrame::UpdateCounts() {
  const PidConfigList::Counts counts = m_model.CountPids();
  m_statusBar->SetStatusText(wxString::Format(_("Visible PIDs: %d"), counts.visible), 0);
  m_statusBar->SetStatusText(wxString::Format(_("Total PIDs: %d"), counts.total), 1);
  m_statusBar->SetStatusText(wxString::Format(_("Total Supported PIDs: %d"), counts.supported), 2);
  m_statusBar->SetStatusText(wxString::Format(_("Total Selected PIDs: %d"), counts.selected), 3);
}

// The two arrays run in parallel: when the user picks a text, the data at the same index comes
// back through OnSearchSelected as the unique id for FindPid.
void PidConfigFrame::BuildSearchChoices() {
  const PidConfigList::SearchChoices choices = m_model.BuildSearchChoices();
  m_search->SetChoices(choices.texts, choices.data);
  m_search->SetCaseSensitive(false);
  m_search->SetNoMatchText(_("(no PID found)"));
  // This discards what the user has typed, so choices should be rebuilt only when the rows or the
  // search scope change.
  m_search->SetValue(wxString());
}

void PidConfigFrame::SortByColumn(int column) {
  m_model.SortByColumn(column);
  ApplyListOrder();
}

void PidConfigFrame::OnFilterChanged(wxCommandEvent&) {
  RebuildList();
  RefreshList();
}

// The model must know the scope before it builds the choices. Reading one radio button is enough,
// since the other is its opposite.
void PidConfigFrame::OnSearchScopeChanged(wxCommandEvent&) {
  m_model.SetSearchAll(m_searchAll->GetValue());
  BuildSearchChoices();
}

void PidConfigFrame::OnColumnClick(wxListEvent& event) { SortByColumn(event.GetColumn()); }

void PidConfigFrame::OnSearchSelected(YWSearchControlEvent& event) { FindPid(event.GetData()); }

void PidConfigFrame::ShowError(const wxString& message) {
  wxMessageBox(message, _("Error"), wxOK | wxICON_ERROR | wxCENTRE, this);
}

// Find starts from what the controls show now, hence the read first. It may loosen the model's
// filter to bring the PID into view and rebuild the rows by itself, so the controls and the list
// have to catch up before a row can be selected.
void PidConfigFrame::FindPid(const wxString& uniqueId) {
  ReadFilters();
  const PidConfigList::FindOutcome outcome = m_model.Find(uniqueId);
  if (!outcome.known) {
    ShowError(_("Invaid PID!"));
    return;
  }
  if (outcome.supportedOnlyCleared || outcome.filtersReset) {
    AppendOffered(outcome.rebuilt.offered);
    ShowFilters();
    if (outcome.rebuilt.changed) {
      ApplyListOrder();
      BuildSearchChoices();
      // The visible count follows the list the filters now give.
      UpdateCounts();
    }
  }
  const long both = wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED;
  // One pass selects the match and clears the rest, because the mask makes each call write both
  // state bits. Searching for "b" among rows A, B and C sets them to 0, both and 0.
  for (long row = 0; row < m_list->GetItemCount(); ++row)
    m_list->SetItemState(row, m_model.GetRowId(size_t(row)).IsSameAs(uniqueId, false) ? both : 0, both);
  // A negative row means the PID is known but still not listed, even with the filter as Find left
  // it.
  if (outcome.row >= 0) {
    m_list->EnsureVisible(outcome.row);
  } else {
    ShowError(_("Could not find PID!"));
  }
  m_list->SetFocus();
}

// Starting at -1 makes the search include row 0; each hit is then the start of the next search,
// until -1 ends it. Callers get a copy of the row numbers, so they may change rows while they walk
// through it.
std::vector<long> PidConfigFrame::GetSelectedRows() const {
  std::vector<long> rows;
  for (long row = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row >= 0;
       row = m_list->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
    rows.push_back(row);
  return rows;
}

// Each row's record is looked up by id into a local variable, edited by change and posted. The PID
// selection itself is not written here. A row without a record, or a missing selection, is passed
// over without a message.
void PidConfigFrame::PostPidConfigs(const std::function<void(PidInfoRecord&)>& change) {
  PidSelection* selection = m_shell.GetPidSelection();
  for (long row : GetSelectedRows()) {
    PidInfoRecord record;
    if (!selection || !selection->FindPidInfo(m_model.GetRowId(size_t(row)).utf8_str(), record)) continue;
    change(record);
    m_shell.PostCommand(ObdCmdSetPidConfigEvent(record));
  }
}

// The changed records are posted ahead of the refresh request, so a worker that takes commands in
// order has the new units before it refreshes the list. Focus returns to the list because a button
// press has taken it away. Unlike SetPriority, this asks for no restart of logging.
void PidConfigFrame::SetUnitSystem(uint32_t unitSystem) {
  PostPidConfigs([unitSystem](PidInfoRecord& record) { record.unitSystem = unitSystem; });
  m_list->SetFocus();
  m_shell.SetConfigurationModified();
  m_shell.RefreshAllChildFrames(false);
  m_shell.PostCommand(ObdCmdRefreshPidListEvent());
}

// The record's unit system: 0 English, 1 metric.
void PidConfigFrame::OnEnglish(wxCommandEvent&) { SetUnitSystem(0); }

void PidConfigFrame::OnMetric(wxCommandEvent&) { SetUnitSystem(1); }

// The restart is posted last, behind the new priorities and the refresh, so that logging starts
// again with them already handed over.
void PidConfigFrame::SetPriority(uint32_t priority) {
  PostPidConfigs([priority](PidInfoRecord& record) { record.priority = priority; });
  m_shell.SetConfigurationModified();
  m_shell.RefreshAllChildFrames(false);
  m_shell.PostCommand(ObdCmdRefreshPidListEvent());
  m_shell.PostCommand(ObdCmdRestartLoggingEvent());
}

void PidConfigFrame::OnPriority(wxCommandEvent& event) {
  // The second priority item gives 15505 - 15504 + 1 = 2.
  SetPriority(uint32_t(event.GetId() - kMenuPriority1Id + 1));
}

// Writes straight to the PID selection, so each row can be redrawn at once with its new icon. The
// restart is posted once after the loop, however many rows were changed.
void PidConfigFrame::SetSelected(bool selected) {
  PidSelection* selection = m_shell.GetPidSelection();
  for (long row : GetSelectedRows()) {
    const wxString id = m_model.GetRowId(size_t(row));
    PidInfoRecord record;
    if (selection && selection->FindPidInfo(id.utf8_str(), record)) {
      if (selected)
        selection->SelectPid(record.uniqueId);
      else
        selection->UnselectPid(record.uniqueId);
    }
    m_list->RefreshItem(row);
  }
  UpdateCounts();
  m_list->SetFocus();
  m_shell.SetConfigurationModified();
  m_shell.PostCommand(ObdCmdRestartLoggingEvent());
}

void PidConfigFrame::OnCheck(wxCommandEvent&) { SetSelected(true); }

void PidConfigFrame::OnUncheck(wxCommandEvent&) { SetSelected(false); }

// Serves both a press on a row's icon and the space key, and leaves the highlighted rows as they
// are. Logging is restarted only when a record was found, since otherwise nothing has changed.
void PidConfigFrame::ToggleItem(long row) {
  PidSelection* selection = m_shell.GetPidSelection();
  PidInfoRecord record;
  if (selection && selection->FindPidInfo(m_model.GetRowId(size_t(row)).utf8_str(), record)) {
    if (selection->IsPidSelected(record.uniqueId))
      selection->UnselectPid(record.uniqueId);
    else
      selection->SelectPid(record.uniqueId);
    m_shell.PostCommand(ObdCmdRestartLoggingEvent());
  }
  m_list->RefreshItem(row);
  UpdateCounts();
}

void PidConfigFrame::OnSelectAll(wxCommandEvent&) {
  // Row -1 stands for all rows. This only highlights them; it logs nothing until Check is used.
  m_list->SetItemState(-1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  m_list->SetFocus();
}

void PidConfigFrame::OnValidate(wxCommandEvent&) {
  // Connecting from the main window's prompt does not validate: the user asks again.
  if (!m_shell.CheckConnectionForOperation(false)) return;
  // The dialog lives on the stack, so its scan mode can still be read after ShowModal has
  // returned. Any result but OK posts nothing.
  ValidatePidsDialog dialog(m_shell.GetMainWindow(), ValidatePidsDialog::kDialogId, _("Validate Parameters"),
                            wxDefaultPosition, wxSize(400, 300), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
  if (dialog.ShowModal() == wxID_OK)
    m_shell.PostCommand(ObdCmdDetectSupportedPidsEvent(dialog.GetScanMode(), m_shell.GetVehiclePidInfoText()));
}

// wx asks for this repeatedly while idle, so the buttons follow the selection without a call at
// each place that changes it.
void PidConfigFrame::OnUpdateNeedsSelection(wxUpdateUIEvent& event) {
  event.Enable(m_list->GetSelectedItemCount() > 0);
}

// Validation concerns the vehicle and not the selected rows, so the button needs no selection.
void PidConfigFrame::OnUpdateValidate(wxUpdateUIEvent& event) { event.Enable(true); }

wxMenu* PidConfigFrame::BuildItemMenu() {
  auto* menu = new wxMenu;
  for (const auto& item : kMenuItems) {
    if (item.kind == wxITEM_SEPARATOR)
      menu->AppendSeparator();
    else
      menu->Append(item.id, wxGetTranslation(item.label), wxGetTranslation(item.help), item.kind);
  }
  const std::vector<long> rows = GetSelectedRows();
  // The marks can be set only now that the items exist, and only on items of kind wxITEM_CHECK.
  // Array index 0 belongs to priority 1, whose id is the base of the sum below.
  const PidConfigList::MenuMarks marks = m_model.GetMenuMarks(rows);
  menu->Check(kMenuEnglishId, marks.english);
  menu->Check(kMenuMetricId, marks.metric);
  for (int priority = 0; priority < 3; ++priority) menu->Check(kMenuPriority1Id + priority, marks.priority[priority]);
  // With nothing selected the menu still opens, but with its commands greyed out.
  if (rows.empty())
    for (const auto& item : kMenuItems)
      if (item.id != wxID_SEPARATOR) menu->Enable(item.id, false);
  return menu;
}

// PopupMenu returns once the menu has closed, and only then does the unique_ptr delete it. The
// point goes through screen coordinates because it is given relative to the list, while the menu
// is opened on the frame, which handles its commands.
void PidConfigFrame::ShowItemMenu(const wxPoint& point) {
  std::unique_ptr<wxMenu> menu(BuildItemMenu());
  PopupMenu(menu.get(), ScreenToClient(m_list->ClientToScreen(point)));
}

void PidConfigFrame::OnItemRightClick(wxListEvent& event) { ShowItemMenu(event.GetPoint()); }

void PidConfigFrame::OnListChar(wxKeyEvent& event) {
  switch (event.GetKeyCode()) {
    case WXK_SPACE:
      // Each row is toggled by itself, so a mixed selection is swapped and not made uniform:
      // checked and unchecked become unchecked and checked.
      for (long row : GetSelectedRows()) ToggleItem(row);
      break;
    case WXK_LEFT: {
      // The handler ignores its argument, so an empty event will do. Left and Right are not
      // skipped, so the list does not act on them itself.
      wxCommandEvent uncheck;
      OnUncheck(uncheck);
      break;
    }
    case WXK_RIGHT: {
      wxCommandEvent check;
      OnCheck(check);
      break;
    }
    // Other keys must go on to the list, or moving through the rows by keyboard would stop
    // working.
    default: event.Skip();
  }
}

// Without the leading :: the name would find this two-argument method instead of the free
// function, and the call would not compile.
void PidConfigFrame::PostUpdatePidInfoCommand(bool applyInfo, bool applyConfig) {
  ::PostUpdatePidInfoCommand(m_shell, m_shell.GetVehicleManager(), applyInfo, applyConfig);
}
