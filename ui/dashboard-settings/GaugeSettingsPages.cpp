// The gauge settings dialog's "Color Bands", "Needles" and "Ticks" pages:
// each control bound to its field of the gauge copy, so that an edit is
// stored at once and the page filled again from the copy.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <string>
#include <utility>

#include "ui/dashboard-settings/GaugeSettingsDialog.h"
#include "ui/dashboard-settings/GaugeSettingsRules.h"
#include "ui/dashboard-settings/SettingsBinders.h"

namespace {

constexpr int kBorder = 5;

// A notebook page whose controls lie in one row (bordered by border).
wxPanel* NewRowPage(wxWindow* parent, wxBoxSizer*& row, int border) {
  auto* page = new wxPanel(parent, wxID_ANY);
  auto* column = new wxBoxSizer(wxVERTICAL);
  page->SetSizer(column);
  row = new wxBoxSizer(wxHORIZONTAL);
  column->Add(row, 1, wxEXPAND | wxALL, border);
  return page;
}

wxTextCtrl* NewSwatch(wxWindow* parent, const wxSize& size = wxDefaultSize) {
  return new wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, size, wxTE_READONLY);
}

}  // namespace

wxWindow* GaugeSettingsDialog::CreateColorBandPage(wxWindow* parent) {
  auto* page = new wxPanel(parent, wxID_ANY);
  auto* column = new wxBoxSizer(wxVERTICAL);
  page->SetSizer(column);
  auto* group = new wxStaticBoxSizer(wxVERTICAL, page, _("Color Band Indicators"));
  column->Add(group, 1, wxEXPAND | wxALL, 2 * kBorder);
  wxWindow* box = group->GetStaticBox();
  auto* grid = new wxFlexGridSizer(7, 0, 0);
  grid->AddGrowableCol(2);
  grid->AddGrowableCol(4);
  group->AddStretchSpacer();
  group->Add(grid, 0, wxEXPAND | wxALL, kBorder);
  group->AddStretchSpacer();
  constexpr int cell = wxALIGN_CENTER | wxALL;
  for (int i = 0; i < kGaugeColorBandCount; ++i) {
    const auto band = [this, i]() -> GaugeColorBand& { return m_gauge.GetInfo().colourBands[size_t(i)]; };
    const std::string row = std::to_string(i + 1) + ".";
    grid->Add(new wxStaticText(box, wxID_ANY, wxGetTranslation(row)), 0, cell, kBorder);
    auto* active = new wxCheckBox(box, wxID_ANY, _("Color Band From"));
    m_bandBinders->BindCheck(active, [band]() -> bool& { return band().active; });
    grid->Add(active, 0, cell, kBorder);
    auto* from = new wxTextCtrl(box, wxID_ANY);
    m_bandBinders->BindNumber(
        from, [band]() -> double& { return band().rangeMinimum; },
        [this] { return BandFromClamp(m_gauge.GetInfo()); });
    grid->Add(from, 0, wxEXPAND | wxALL, kBorder);
    grid->Add(new wxStaticText(box, wxID_ANY, _("To")), 0, cell, kBorder);
    auto* to = new wxTextCtrl(box, wxID_ANY);
    m_bandBinders->BindNumber(
        to, [band]() -> double& { return band().rangeMaximum; }, [this] { return BandToClamp(m_gauge.GetInfo()); });
    grid->Add(to, 0, wxEXPAND | wxALL, kBorder);
    auto* swatch = NewSwatch(box, wxSize(50, -1));
    grid->Add(swatch, 0, cell, kBorder);
    auto* pick = new wxButton(box, wxID_ANY, _("Pick Color"));
    grid->Add(pick, 0, cell, kBorder);
    m_bandBinders->BindColour(swatch, pick, [band]() -> DashboardColour& { return band().colour; });
    // Only the band's state enables its row; the check box stays usable.
    for (wxWindow* control : std::initializer_list<wxWindow*>{from, to, swatch, pick})
      m_bandBinders->BindEnabled(control, [band] { return band().active; });
    m_rows.controls[row + " Color Band From"] = active;
    m_rows.controls[row + " From"] = from;
    m_rows.controls[row + " To"] = to;
    m_rows.controls[row + " Color"] = swatch;
    m_rows.pickButtons[row] = pick;
  }
  return page;
}

wxWindow* GaugeSettingsDialog::CreateNeedlePage(wxWindow* parent) {
  wxBoxSizer* row = nullptr;
  wxPanel* page = NewRowPage(parent, row, kBorder);
  const auto needle = [this]() -> GaugeNeedle& {
    const int selected = m_needleList->GetSelection();
    return m_gauge.GetInfo().needles[selected == wxNOT_FOUND ? 0 : size_t(selected)];
  };

  auto* listGroup = new wxStaticBoxSizer(wxVERTICAL, page, _("Needle List"));
  row->Add(listGroup, 1, wxEXPAND | wxALL, kBorder);
  wxWindow* listBox = listGroup->GetStaticBox();
  m_needleList = new wxListBox(listBox, wxID_ANY, wxDefaultPosition, wxDefaultSize, TranslatedEntries(NeedleEntries()),
                               wxLB_SINGLE);
  m_needleBinders->BindList(m_needleList);
  listGroup->Add(m_needleList, 1, wxEXPAND | wxALL, kBorder);
  auto* pivot = new wxCheckBox(listBox, wxID_ANY, _("Show Pivot"));
  m_needleBinders->BindCheck(pivot, [this]() -> bool& { return m_gauge.GetInfo().showPivot; });
  listGroup->Add(pivot, 0, wxALL, kBorder);

  auto* settings = new wxStaticBoxSizer(wxVERTICAL, page, _("Needle Settings"));
  row->Add(settings, 0, wxEXPAND | wxALL, kBorder);
  wxWindow* box = settings->GetStaticBox();
  auto* show = new wxCheckBox(box, wxID_ANY, _("Show Needle"));
  m_needleBinders->BindCheck(show, [needle]() -> bool& { return needle().active; });
  // The main needle is always drawn.
  m_needleBinders->BindEnabled(show, [this] { return m_needleList->GetSelection() > 0; });
  settings->Add(show, 0, wxALL, kBorder);
  const auto addColour = [&](const char* label, DashboardColour GaugeNeedle::*field) {
    auto* pair = new wxBoxSizer(wxHORIZONTAL);
    settings->Add(pair, 0, wxEXPAND);
    auto* swatch = NewSwatch(box);
    pair->Add(swatch, 1, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    auto* pick = new wxButton(box, wxID_ANY, wxGetTranslation(label));
    pair->Add(pick, 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    m_needleBinders->BindColour(swatch, pick, [needle, field]() -> DashboardColour& { return needle().*field; });
    m_rows.controls[label] = swatch;
    m_rows.pickButtons[label] = pick;
  };
  addColour(wxTRANSLATE("Border Color"), &GaugeNeedle::outlineColour);
  addColour(wxTRANSLATE("Fill Color"), &GaugeNeedle::colour);

  auto* grid = new wxFlexGridSizer(2, 0, 0);
  grid->AddGrowableCol(1);
  settings->Add(grid, 0, wxEXPAND);
  const auto label = [&](const char* text) {
    grid->Add(new wxStaticText(box, wxID_ANY, wxGetTranslation(text)), 0, wxALIGN_CENTER | wxALL, kBorder);
  };
  for (const auto& [text, field] : {std::pair<const char*, double GaugeNeedle::*>{wxTRANSLATE("Needle Length:"),
                                                                                  &GaugeNeedle::length},
                                    {wxTRANSLATE("Needle Width:"), &GaugeNeedle::width}}) {
    label(text);
    auto* spin =
        new wxSpinCtrl(box, wxID_ANY, _("0"), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0, 100, 0);
    m_needleBinders->BindSpin(
        spin, [needle, field = field] { return SpinShown(needle().*field); },
        [needle, field = field](int v) { needle().*field = NeedleSize(v); });
    grid->Add(spin, 0, wxEXPAND | wxALL, kBorder);
    m_rows.controls[text] = spin;
  }
  label(wxTRANSLATE("Needle Type:"));
  auto* type = new wxChoice(box, wxID_ANY, wxDefaultPosition, wxDefaultSize, TranslatedEntries(NeedleTypeEntries()));
  type->SetSelection(0);
  m_needleBinders->BindChoice(
      type, [needle] { return NeedleTypeShown(needle().needleType); },
      [needle](int index) { needle().needleType = index; });
  grid->Add(type, 0, wxEXPAND | wxALL, kBorder);

  m_rows.controls["Needle List"] = m_needleList;
  m_rows.controls["Show Pivot"] = pivot;
  m_rows.controls["Show Needle"] = show;
  m_rows.controls["Needle Type:"] = type;
  return page;
}

wxWindow* GaugeSettingsDialog::CreateTickPage(wxWindow* parent) {
  wxBoxSizer* row = nullptr;
  wxPanel* page = NewRowPage(parent, row, 0);
  const char* const groups[kGaugeTicksCount] = {wxTRANSLATE("Large Ticks"), wxTRANSLATE("Medium Ticks"),
                                                wxTRANSLATE("Small Ticks")};
  for (int kind = 0; kind < kGaugeTicksCount; ++kind) {
    const auto ticks = [this, kind]() -> GaugeTicks& { return m_gauge.GetInfo().ticks[size_t(kind)]; };
    const std::string key = std::string(groups[kind]) + " ";
    auto* group = new wxStaticBoxSizer(wxVERTICAL, page, wxGetTranslation(groups[kind]));
    row->Add(group, 1, wxEXPAND | wxALL, kBorder);
    wxWindow* box = group->GetStaticBox();
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    grid->AddGrowableCol(1);
    group->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, kBorder);
    const auto addSpin = [&](const char* label, std::function<int()> shown, std::function<void(int)> store,
                             int flags) {
      grid->Add(new wxStaticText(box, wxID_ANY, wxGetTranslation(label)), 0,
                wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
      auto* spin = new wxSpinCtrl(box, wxID_ANY, _("0"), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0, 100, 0);
      m_tickBinders->BindSpin(spin, std::move(shown), std::move(store));
      grid->Add(spin, 0, flags | wxALL, kBorder);
      m_rows.controls[key + label] = spin;
    };
    using Field = int32_t GaugeTicks::*;
    for (const auto& [label, field] : {std::pair<const char*, Field>{wxTRANSLATE("Tick Count:"), &GaugeTicks::count},
                                       {wxTRANSLATE("Length:"), &GaugeTicks::length},
                                       {wxTRANSLATE("Width:"), &GaugeTicks::width}})
      addSpin(
          label, [ticks, field = field] { return int(ticks().*field); },
          [ticks, field = field](int v) { ticks().*field = v; }, wxEXPAND);
    if (kind == kTicksLarge)
      addSpin(
          wxTRANSLATE("Label Offset:"), [this] { return SpinShown(m_gauge.GetInfo().tickLabelOffset); },
          [this](int v) { m_gauge.GetInfo().tickLabelOffset = uint32_t(v); }, wxALIGN_CENTER);
    auto* pick = new wxButton(box, wxID_ANY, _("Pick Color"));
    grid->Add(pick, 0, wxALIGN_CENTER | wxALL, kBorder);
    auto* swatch = NewSwatch(box);
    grid->Add(swatch, 0, wxEXPAND | wxALL, kBorder);
    m_tickBinders->BindColour(swatch, pick, [ticks]() -> DashboardColour& { return ticks().colour; });
    m_rows.controls[key + "Color"] = swatch;
    m_rows.pickButtons[groups[kind]] = pick;
  }
  return page;
}

void GaugeSettingsDialog::RefreshColorBandPage() {
  m_bandBinders->Fill();
  UpdatePreview();
}

void GaugeSettingsDialog::RefreshNeedlePage() {
  m_needleBinders->Fill();
  UpdatePreview();
}

void GaugeSettingsDialog::RefreshTickPage() {
  m_tickBinders->Fill();
  UpdatePreview();
}
