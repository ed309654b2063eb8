/*
 * Turns one page's row table into a scrolled panel of clickable rows and passes the chosen row's
 * action to the host. The button, title and description vectors are filled in one pass, so an
 * index means the same row in all three and in the table. A click on a picture or a title ends in
 * RunRow, while UI update events let the texts copy the button's enabled state. The panel keeps
 * references to the table and the host, so both must outlive it.
 */
#include "app/config/StartPage.h"

#include <wx/bmpbuttn.h>
#include <wx/intl.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>
#include <wx/utils.h>

#include "app/base/AppIdentity.h"
#include "app/base/ImageArchive.h"
#include "foundation/YFolders.h"

namespace {

const wxColour kPanelColour(128, 128, 128);
const wxColour kLogoColour(255, 255, 255);
const wxColour kDescriptionColour(0, 0, 255);

}  // namespace

// Layout runs at once because a page that already has its size may get no further size event to
// place the panel. The page owns the sizer and the panel, so the caller must not delete the
// result.
StartPagePanel* StartPagePanel::Build(wxWindow* page, StartPageKind kind, StartPageHost& host) {
  auto* pageSizer = new wxBoxSizer(wxVERTICAL);
  page->SetSizer(pageSizer);
  auto* panel = new StartPagePanel(page, GetStartPage(kind), host);
  pageSizer->Add(panel, 1, wxEXPAND);
  page->Layout();
  return panel;
}

StartPagePanel::StartPagePanel(wxWindow* page, const StartPageInfo& info, StartPageHost& host)
    : wxScrolledWindow(page, info.panelId, wxDefaultPosition, wxDefaultSize,
                       wxHSCROLL | wxVSCROLL | wxCLIP_CHILDREN | wxFULL_REPAINT_ON_RESIZE),
      m_info(info),
      m_host(host) {
  SetBackgroundColour(kPanelColour);
  SetScrollRate(1, 1);
  CreateControls();

  const wxBitmap logo(LoadLogoImage());
  m_logo->SetBitmap(logo);
  // The margin is added once to each dimension: a 400 by 60 image with a margin of 4 asks for 404
  // by 64.
  m_logo->SetMinSize(wxSize(logo.GetWidth() + GetLogoMargin(), logo.GetHeight() + GetLogoMargin()));
  for (wxBitmapButton* button : m_buttons) button->SetCursor(wxCursor(wxCURSOR_HAND));
  for (wxStaticText* title : m_titles) title->SetCursor(wxCursor(wxCURSOR_HAND));
  // Takes the scrollable size from the sizer, so it has to follow the logo's final minimum size.
  FitInside();
  Layout();
}

void StartPagePanel::CreateControls() {
  auto* panelSizer = new wxBoxSizer(wxHORIZONTAL);
  SetSizer(panelSizer);
  // This stretching spacer and its twin after the column share the spare width equally: a 1000
  // pixel panel with a 600 pixel column leaves 200 on each side.
  panelSizer->Add(5, 5, 1, wxALL | wxALIGN_CENTER_VERTICAL, 5);
  auto* column = new wxBoxSizer(wxVERTICAL);
  panelSizer->Add(column, 0, wxEXPAND, 5);
  panelSizer->Add(5, 5, 1, wxALL | wxALIGN_CENTER_VERTICAL, 5);

  m_logo = new wxStaticBitmap(this, wxID_STATIC, wxNullBitmap, wxDefaultPosition, wxSize(412, 65), wxBORDER_SIMPLE);
  m_logo->SetBackgroundColour(kLogoColour);
  column->Add(m_logo, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);

  auto* rows = new wxGridSizer(0, 1, 0, 0);
  column->Add(rows, 0, wxEXPAND | wxALL, 5);

  const wxFont normal = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  const wxFont bold(normal.GetPointSize(), normal.GetFamily(), normal.GetStyle(), wxFONTWEIGHT_BOLD,
                    normal.GetUnderlined(), normal.GetFaceName());
  for (size_t i = 0; i < m_info.rowCount; ++i) {
    const StartPageRow& row = m_info.rows[i];
    auto* rowSizer = new wxBoxSizer(wxHORIZONTAL);
    rows->Add(rowSizer, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    auto* button = new wxBitmapButton(this, row.controlId, LoadArchiveBitmap(row.image, wxBITMAP_TYPE_PNG),
                                      wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW);
    rowSizer->Add(button, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    m_buttons.push_back(button);

    auto* texts = new wxBoxSizer(wxVERTICAL);
    rowSizer->Add(texts, 0, wxALIGN_CENTER_VERTICAL);
    auto* title = new wxStaticText(this, wxID_STATIC, wxGetTranslation(row.title));
    title->SetFont(bold);
    texts->Add(title, 0, wxTOP | wxLEFT | wxRIGHT, 5);
    auto* description = new wxStaticText(this, wxID_STATIC, wxGetTranslation(row.description));
    description->SetForegroundColour(kDescriptionColour);
    texts->Add(description, 0, wxLEFT | wxRIGHT | wxBOTTOM, 5);
    m_titles.push_back(title);
    m_descriptions.push_back(description);

    // Button events travel up from child to parent, so the panel can catch them. The control id
    // picks the row and must be unique within a page.
    Bind(wxEVT_BUTTON, &StartPagePanel::OnRowClicked, this, row.controlId);
    // The title is a second place to click the row.
    title->Bind(wxEVT_LEFT_UP, [this, button, &row](wxMouseEvent&) {
      // The title greys only at its next update event, so the button is asked at the moment of the
      // click.
      if (button->IsEnabled()) RunRow(row);
    });
    // The texts follow the picture button: a row that cannot run reads grey.
    for (wxStaticText* text : {title, description})
      text->Bind(wxEVT_UPDATE_UI, [this, i](wxUpdateUIEvent&) { ShowRowState(i); });
  }
}

void StartPagePanel::ShowRowState(size_t row) {
  const bool enabled = m_buttons[row]->IsEnabled();
  m_titles[row]->Enable(enabled);
  m_descriptions[row]->Enable(enabled);
  const wxColour colour = enabled ? kDescriptionColour : wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
  // Update events keep coming, so the text is repainted only when its colour really changes.
  if (m_descriptions[row]->GetForegroundColour() != colour) {
    m_descriptions[row]->SetForegroundColour(colour);
    m_descriptions[row]->Refresh();
  }
}

void StartPagePanel::OnRowClicked(wxCommandEvent& event) {
  for (size_t i = 0; i < m_info.rowCount; ++i) {
    if (m_info.rows[i].controlId == event.GetId()) {
      RunRow(m_info.rows[i]);
      return;
    }
  }
}

void StartPagePanel::RunRow(const StartPageRow& row) {
  switch (row.action) {
    case StartRowAction::ShowTool:
      m_host.ShowToolWindow(row.tool);
      break;
    case StartRowAction::RunCommand:
      m_host.RunCommand(row.commandId);
      break;
    case StartRowAction::OpenLayoutTab: {
      wxBusyCursor busy(wxHOURGLASS_CURSOR);
      // The parts are joined with no separator added, so the folder text must end with one.
      const wxString path = wxString::FromUTF8(YGetProgramDataFolder(true).c_str()) + row.tabSource;
      m_host.OpenDashboardTab(row.tabKind, wxGetTranslation(row.tabText), path);
      break;
    }
    case StartRowAction::OpenNamedTab: {
      const wxString name =
          wxGetTextFromUser(wxGetTranslation(row.tabSource), _("Tab Name"), row.tabText, this, wxDefaultCoord,
                            wxDefaultCoord, true);
      // Cancelling and confirming an empty name both give an empty string, and neither opens a
      // tab.
      if (!name.empty()) m_host.OpenDashboardTab(row.tabKind, name, wxString());
      break;
    }
  }
}
