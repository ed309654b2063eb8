/*
 * Builds the page that edits one text area at a time, the one selected in the list. The
 * constructor creates the controls and ties them through m_binders to functions that look up the
 * selected area at each call, so a new selection needs no new bindings. Refresh brings the sample,
 * the bound controls and the preview in line with the item, in that order; it is also the callback
 * given to the binders. The owner is held by reference and must outlive the page.
 */
#include "ui/dashboard-settings/TextAreaPage.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/fontdlg.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "ui/dashboard-settings/SettingsRules.h"

namespace {

constexpr int kBorder = 5;

wxColour ToColour(const DashboardColour& colour) { return wxColour(colour.red, colour.green, colour.blue); }

// The area's font as the toolkit builds it: its face, size, style, weight
// and underline in the default family. A size of no points takes the
// normal font's size.
wxFont AreaFont(const DashboardFont& font) {
  const int size = font.size > 0 ? font.size : wxNORMAL_FONT->GetPointSize();
  return wxFont(wxFontInfo(size)
                    .Family(wxFONTFAMILY_DEFAULT)
                    .Style(wxFontStyle(ToolkitFontStyle(font.style)))
                    .Weight(ToolkitFontWeight(font.weight))
                    .Underlined(font.underline)
                    .FaceName(wxString::FromUTF8(font.faceName)));
}

wxFlexGridSizer* NewGrid(wxStaticBoxSizer* group) {
  auto* grid = new wxFlexGridSizer(2, 0, 0);
  // The controls in column 1 take the spare width, while the labels in column 0 keep their own.
  grid->AddGrowableCol(1);
  group->Add(grid, 1, wxEXPAND);
  return grid;
}

// The grid fills from left to right, so each label must be followed by exactly one control, or all
// later pairs shift by a column.
void AddLabel(wxWindow* box, wxSizer* grid, const char* label) {
  grid->Add(new wxStaticText(box, wxID_ANY, wxGetTranslation(label)), 0,
            wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
}

}  // namespace

const char* TextAreaPage::Label() { return wxTRANSLATE("Text Areas"); }

TextAreaPage::TextAreaPage(wxWindow* parent, TextAreaOwner& owner, std::function<void()> updatePreview)
    : m_owner(owner), m_updatePreview(std::move(updatePreview)), m_binders([this] { Refresh(); }) {
  m_panel = new wxPanel(parent, wxID_ANY);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  m_panel->SetSizer(row);
  // The list has to be created first: the functions bound by the other groups read m_list through
  // Selected(). Creation order also sets the tab order.
  row->Add(CreateListGroup(), 1, wxEXPAND | wxALL, kBorder);
  auto* right = new wxBoxSizer(wxVERTICAL);
  row->Add(right, 0, wxEXPAND | wxALL, kBorder);
  right->Add(CreateFontGroup(), 0, wxEXPAND | wxALL, kBorder);
  auto* groups = new wxBoxSizer(wxHORIZONTAL);
  right->Add(groups, 1, wxEXPAND);
  groups->Add(CreateFormattingGroup(), 1, wxEXPAND | wxALL, kBorder);
  groups->Add(CreateBoundariesGroup(), 1, wxEXPAND | wxALL, kBorder);
  // SetSelection sends no event, so OnSelected does not run here; the outline and the sample wait
  // for PageChanged or Refresh.
  m_list->SetSelection(0);
}

wxSizer* TextAreaPage::CreateListGroup() {
  auto* group = new wxStaticBoxSizer(wxVERTICAL, m_panel, _("Text Area List"));
  // Controls of the group take the static box as their parent, not the panel.
  wxWindow* box = group->GetStaticBox();
  m_list = new wxListBox(box, wxID_ANY, wxDefaultPosition, wxDefaultSize, TranslatedEntries(m_owner.TextAreaEntries()),
                         wxLB_SINGLE);
  m_list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
    // Without this test, an event raised while the controls are being filled would run Refresh and
    // with it start another fill.
    if (!m_binders.IsFilling()) OnSelected();
  });
  group->Add(m_list, 1, wxEXPAND | wxALL, kBorder);
  Keep("Text Area List", m_list);

  auto* visible = new wxCheckBox(box, wxID_ANY, _("Visible"));
  // The binder gets a function instead of a fixed reference, because the area it must reach
  // changes with the selection.
  m_binders.BindCheck(visible, [this]() -> bool& { return Area().active; });
  m_binders.BindEnabled(visible, [this] { return !m_owner.PlaceFixed(Selected()); });
  group->Add(visible, 0, wxALL, kBorder);
  Keep("Visible", visible);
  auto* all = new wxCheckBox(box, wxID_ANY, _("Highlight All"));
  // This flag belongs to the whole item, so it stays the same whichever entry is selected.
  m_binders.BindCheck(all, [this]() -> bool& { return m_owner.HighlightAllTextAreas(); });
  group->Add(all, 0, wxALL, kBorder);
  Keep("Highlight All", all);
  return group;
}

wxSizer* TextAreaPage::CreateFontGroup() {
  auto* group = new wxStaticBoxSizer(wxVERTICAL, m_panel, _("Font and Colors"));
  wxWindow* box = group->GetStaticBox();
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  group->Add(buttons, 0, wxEXPAND);
  m_sample = new wxTextCtrl(box, wxID_ANY, _("Sample Text"), wxDefaultPosition, wxDefaultSize,
                            wxTE_READONLY | wxTE_CENTRE);
  buttons->Add(m_sample, 1, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
  Keep("Sample Text", m_sample);
  auto* font = new wxButton(box, wxID_ANY, _("Font"));
  font->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnFont(); });
  buttons->Add(font, 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
  Keep("Font", font);
  for (const bool background : {true, false}) {
    const char* label = background ? wxTRANSLATE("Background Color") : wxTRANSLATE("Text Color");
    auto* button = new wxButton(box, wxID_ANY, wxGetTranslation(label));
    // Captured by value, as the loop's variables are gone by the time of a click.
    button->Bind(wxEVT_BUTTON, [this, background, button](wxCommandEvent&) { OnColour(background, button); });
    buttons->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    Keep(label, button);
  }

  auto* checks = new wxBoxSizer(wxHORIZONTAL);
  group->Add(checks, 0, wxEXPAND);
  auto* autoSize = new wxCheckBox(box, wxID_ANY, _("Auto Size Font"));
  m_binders.BindCheck(autoSize, [this]() -> bool& { return Area().autoSizeFont; });
  checks->Add(autoSize, 0, wxALL, kBorder);
  Keep("Auto Size Font", autoSize);
  auto* transparent = new wxCheckBox(box, wxID_ANY, _("Transparent Background"));
  m_binders.BindCheck(transparent, [this]() -> bool& { return Area().transparentBackground; });
  checks->Add(transparent, 0, wxALL, kBorder);
  Keep("Transparent Background", transparent);
  return group;
}

wxSizer* TextAreaPage::CreateFormattingGroup() {
  auto* group = new wxStaticBoxSizer(wxVERTICAL, m_panel, _("Formatting"));
  wxWindow* box = group->GetStaticBox();
  wxFlexGridSizer* grid = NewGrid(group);
  // The member pointer selects the field, so one lambda serves both directions. Its parameters
  // must be captured by value below, since the bound functions outlive this call.
  const auto addJustify = [&](const char* label, const std::vector<const char*>& entries, int (*shown)(int32_t),
                              int32_t (*code)(int), int32_t DashboardTextArea::*field) {
    AddLabel(box, grid, label);
    auto* choice = new wxChoice(box, wxID_ANY, wxDefaultPosition, wxDefaultSize, TranslatedEntries(entries));
    // A stored kJustifyRight shows as entry 1 of "H Justify:", and choosing entry 2 there stores
    // kJustifyCentre.
    m_binders.BindChoice(
        choice, [this, shown, field] { return shown(Area().*field); },
        [this, code, field](int entry) { Area().*field = code(entry); });
    grid->Add(choice, 0, wxEXPAND | wxALL, kBorder);
    Keep(label, choice);
  };
  addJustify(wxTRANSLATE("H Justify:"), HorizontalJustifyEntries(), HorizontalJustifyShown, HorizontalJustifyCode,
             &DashboardTextArea::horizontalJustification);
  addJustify(wxTRANSLATE("V Justify:"), VerticalJustifyEntries(), VerticalJustifyShown, VerticalJustifyCode,
             &DashboardTextArea::verticalJustification);
  AddSpin(
      box, grid, wxTRANSLATE("Min Digits:"), 10, [this] { return int(Area().minimumDigits); },
      [this](int v) { Area().minimumDigits = v; });
  AddLabel(box, grid, wxTRANSLATE("Format String:"));
  auto* format = new wxTextCtrl(box, wxID_ANY);
  m_binders.BindText(format, [this]() -> std::string& { return Area().format; });
  grid->Add(format, 0, wxEXPAND | wxALL, kBorder);
  Keep("Format String:", format);
  AddSpin(
      box, grid, wxTRANSLATE("Rotation Angle:"), 360, [this] { return SpinShown(Area().rotationAngle); },
      [this](int v) { Area().rotationAngle = v; });
  return group;
}

wxSizer* TextAreaPage::CreateBoundariesGroup() {
  auto* group = new wxStaticBoxSizer(wxVERTICAL, m_panel, _("Boundaries"));
  wxWindow* box = group->GetStaticBox();
  wxFlexGridSizer* grid = NewGrid(group);
  // A fixed place shows 0 and keeps the stored one.
  const auto place = [this](double DashboardRectDouble::*field) {
    return [this, field] { return m_owner.PlaceFixed(Selected()) ? 0 : SpinShown(Area().area.*field); };
  };
  const auto store = [this](double DashboardRectDouble::*field) {
    // The field is a double but the spin delivers an int, so an edit replaces a stored 12.5 with a
    // whole number such as 13.
    return [this, field](int v) { Area().area.*field = v; };
  };
  AddSpin(box, grid, wxTRANSLATE("Left:"), 100, place(&DashboardRectDouble::x), store(&DashboardRectDouble::x));
  AddSpin(box, grid, wxTRANSLATE("Top:"), 100, place(&DashboardRectDouble::y), store(&DashboardRectDouble::y));
  // Width and height skip the fixed-place test: they show the stored size and stay editable even
  // for the gauge's tick labels.
  AddSpin(
      box, grid, wxTRANSLATE("Width:"), 100, [this] { return SpinShown(Area().area.width); },
      store(&DashboardRectDouble::width));
  AddSpin(
      box, grid, wxTRANSLATE("Height:"), 100, [this] { return SpinShown(Area().area.height); },
      store(&DashboardRectDouble::height));
  // Must follow the AddSpin calls, which file both spins under these labels; looking up a label
  // not yet filed would insert a null control.
  for (const char* fixed : {"Left:", "Top:"})
    m_binders.BindEnabled(m_controls[fixed], [this] { return !m_owner.PlaceFixed(Selected()); });
  return group;
}

// The range starts at 0 for each spin, so a negative value cannot be entered. The label serves
// both as the visible text, once translated, and as the key for FindControl.
void TextAreaPage::AddSpin(wxWindow* box, wxSizer* grid, const char* label, int maximum, std::function<int()> shown,
                           std::function<void(int)> store) {
  AddLabel(box, grid, label);
  auto* spin = new wxSpinCtrl(box, wxID_ANY, _("0"), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0, maximum, 0);
  m_binders.BindSpin(spin, std::move(shown), std::move(store));
  grid->Add(spin, 0, wxEXPAND | wxALL, kBorder);
  Keep(label, spin);
}

size_t TextAreaPage::Selected() const {
  const int selected = m_list->GetSelection();
  // No selection counts as entry 0, so Area() still has an area to return.
  return selected == wxNOT_FOUND ? 0 : size_t(selected);
}

// The reference points into the owner's current item; fetch it again after the selection changes
// or the item is replaced.
DashboardTextArea& TextAreaPage::Area() { return m_owner.TextArea(Selected()); }

// Labels are the untranslated texts, so a lookup does not depend on the language; an unknown label
// gives null.
wxWindow* TextAreaPage::FindControl(const std::string& label) const {
  const auto found = m_controls.find(label);
  return found == m_controls.end() ? nullptr : found->second;
}

void TextAreaPage::Refresh() {
  const DashboardTextArea& area = Area();
  // The sample shows the font and both colours, also for a transparent
  // area; it neither sizes nor turns its text.
  m_sample->SetFont(AreaFont(area.font));
  m_sample->SetBackgroundColour(ToColour(area.backgroundColour));
  m_sample->SetForegroundColour(ToColour(area.font.colour));
  // New colours may not appear on a control already on screen until it is repainted.
  m_sample->Refresh();
  m_binders.Fill();
  // Since each refresh ends here, the handlers below need no preview call of their own.
  m_updatePreview();
}

void TextAreaPage::OnSelected() {
  // The outline moves before Refresh, so that the preview updated there already has it.
  HighlightTextArea(m_owner, Selected());
  Refresh();
}

void TextAreaPage::PageChanged(const wxString& label, bool refresh) {
  // Compares translated texts, so the caller must pass the page's label as displayed.
  if (label == wxGetTranslation(Label())) {
    HighlightTextArea(m_owner, Selected());
  } else {
    // Leaving the page also switches off "Highlight All", which does not come back on return.
    ClearTextAreaHighlights(m_owner);
  }
  // Without refresh only the flags change, and the preview is not updated from here.
  if (refresh) Refresh();
}

void TextAreaPage::OnFont() {
  // This reference is kept while the dialog is open and written on OK, so the item must not be
  // replaced in between.
  DashboardFont& font = Area().font;
  wxFontData data;
  data.SetInitialFont(AreaFont(font));
  data.SetColour(ToColour(font.colour));
  wxFontDialog dialog(wxGetTopLevelParent(m_panel), data);
  if (dialog.ShowModal() == wxID_OK) {
    // The text colour changes only through "Text Color": the dialog's
    // colour is not taken.
    const wxFont chosen = dialog.GetFontData().GetChosenFont();
    // With no valid font returned, the area keeps its old one.
    if (chosen.IsOk()) {
      font.faceName = chosen.GetFaceName().utf8_string();
      // A stored size of 0 becomes a real one on OK, even if the user changed nothing: AreaFont
      // opened the dialog with the normal font's size.
      font.size = chosen.GetPointSize();
      font.style = chosen.GetStyle();
      font.weight = StoredFontWeight(chosen.GetNumericWeight());
      font.underline = chosen.GetUnderlined();
    }
  }
  // Also runs after a cancel, when it shows the unchanged area again.
  Refresh();
}

void TextAreaPage::OnColour(bool background, wxWindow* button) {
  DashboardTextArea& area = Area();
  // A new background would stay hidden in a transparent area, so picking one turns transparency
  // off. A new text colour, or a pick that returns false, leaves the flag alone.
  if (PickColour(button, background ? area.backgroundColour : area.font.colour) && background)
    area.transparentBackground = false;
  Refresh();
}
