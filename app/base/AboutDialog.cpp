/*
 * Builds the About dialog in two steps. CreateControls first makes the sizers and controls with
 * placeholder texts and pictures, then Create fills them from the application identity and sizes
 * the dialog again. The control pointers are set in CreateControls, so nothing may use them before
 * it has run.
 */
#include "app/base/AboutDialog.h"

#include <wx/button.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "app/base/AppIdentity.h"
#include "app/base/ImageArchive.h"

wxIMPLEMENT_CLASS(AboutDialog, wxDialog);

namespace {

// The system GUI font stands in for the dialog's "Tahoma".
wxFont GuiFont(int points, wxFontWeight weight = wxFONTWEIGHT_NORMAL) {
  // The font is a copy, so changing its size and weight leaves the system font as it is.
  wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  font.SetPointSize(points);
  font.SetWeight(weight);
  return font;
}

// An image that could not be read leaves the control empty.
wxBitmap BitmapOf(const wxImage& image) { return image.IsOk() ? wxBitmap(image) : wxNullBitmap; }

}  // namespace

AboutDialog::AboutDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& position,
                         const wxSize& size, long style) {
  // When Create fails, the control pointers keep their null values and the control getters return
  // null.
  Create(parent, id, caption, position, size, style);
}

bool AboutDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& position,
                         const wxSize& size, long style) {
  // Command events of the dialog's controls stop at the dialog instead of travelling on to the
  // parent window.
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  if (!wxDialog::Create(parent, id, caption, position, size, style)) return false;
  CreateControls();
  // The minimum size is taken from the placeholder contents here; the Layout and Fit at the end
  // measure the real ones.
  GetSizer()->SetSizeHints(this);
  Centre(wxBOTH);

  m_titleLine->SetLabel(wxString::Format("%s %s", GetProductTitle(), GetVersionText()));
  m_rightsNotice->SetLabel(GetRightsNotice());
  m_webAddress->SetLabel(GetWebAddress());
  // A hidden control takes no room in its sizer, so an empty address leaves no gap under the
  // rights notice.
  m_webAddress->Show(!GetWebAddress().empty());

  const wxImage banner = LoadAboutImage();
  m_logo->SetBitmap(BitmapOf(banner));
  // The margin is added once to each dimension: a banner of 412 by 65 with a margin of 4 gives a
  // minimum of 416 by 69. A banner that could not be read leaves the minimum size alone.
  if (banner.IsOk()) m_logo->SetMinSize(banner.GetSize() + wxSize(GetLogoMargin(), GetLogoMargin()));
  const wxImage icon = LoadProductIconImage();
  m_productIcon->SetBitmap(BitmapOf(icon));
  if (icon.IsOk()) m_productIcon->SetMinSize(icon.GetSize());

  Layout();
  GetSizer()->Fit(this);
  return true;
}

void AboutDialog::CreateControls() {
  // The font is set before the controls are made because children take their parent's font when
  // they are created.
  SetFont(GuiFont(8));
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);

  m_logo = new wxStaticBitmap(this, wxID_STATIC, LoadArchiveBitmap("images/qmk_logo.png", wxBITMAP_TYPE_PNG),
                              wxDefaultPosition, wxSize(412, 65), wxBORDER_SIMPLE);
  m_logo->SetBackgroundColour(*wxWHITE);
  top->Add(m_logo, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
  top->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);

  auto* identity = new wxBoxSizer(wxHORIZONTAL);
  top->Add(identity, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT, 5);
  m_productIcon = new wxStaticBitmap(this, wxID_STATIC, LoadArchiveBitmap("vexdral32x32.png", wxBITMAP_TYPE_PNG),
                                     wxDefaultPosition, wxSize(32, 32), 0);
  identity->Add(m_productIcon, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  auto* texts = new wxBoxSizer(wxVERTICAL);
  identity->Add(texts, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  m_titleLine = new wxStaticText(this, wxID_STATIC, _("Product Title v0.0.0 (Build 0)"));
  m_titleLine->SetFont(GuiFont(8, wxFONTWEIGHT_BOLD));
  texts->Add(m_titleLine, 0, wxLEFT | wxRIGHT, 5);
  m_rightsNotice = new wxStaticText(this, wxID_STATIC, _("Copyright notice"));
  texts->Add(m_rightsNotice, 0, wxLEFT | wxRIGHT, 5);
  m_webAddress = new wxStaticText(this, wxID_STATIC, _("Web address"));
  m_webAddress->SetForegroundColour(wxColour(0, 0, 255));
  texts->Add(m_webAddress, 0, wxLEFT | wxRIGHT, 5);

  top->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND | wxALL, 5);
  auto* legal = new wxStaticText(this, wxID_STATIC,
                                 _("Warning: this program is protected by copyright law.\n"
                                   "Unauthorized reproduction or distribution of this program, or any part of it,\n"
                                   "is unlawful and will be prosecuted to the full extent of the law."),
                                 wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
  legal->SetFont(GuiFont(7));
  top->Add(legal, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
  top->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND | wxALL, 5);

  auto* ok = new wxButton(this, wxID_OK, _("OK"));
  ok->SetDefault();
  top->Add(ok, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
  Bind(wxEVT_BUTTON, &AboutDialog::OnOkClick, this, wxID_OK);
}

// Skip passes the click on to wxDialog's own handling of wxID_OK, which closes the dialog; without
// it the click would end here.
void AboutDialog::OnOkClick(wxCommandEvent& event) { event.Skip(); }
