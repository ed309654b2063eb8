/*
 * Builds the start-up frame in two passes. The constructor runs Create, which makes the controls
 * with placeholder texts and a first picture, then fills in the real title, notices and banner and
 * fits the frame again. ShowSplashScreenFrame makes the frame, shows it and forces it to paint
 * before returning it.
 */
#include "app/base/SplashScreen.h"

#include <wx/intl.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "app/base/AppIdentity.h"
#include "app/base/ImageArchive.h"

wxIMPLEMENT_CLASS(SplashScreenFrame, wxFrame);

SplashScreenFrame::SplashScreenFrame(wxWindow* parent, wxWindowID id, const wxString& caption,
                                     const wxPoint& position, const wxSize& size, long style) {
  Create(parent, id, caption, position, size, style);
}

bool SplashScreenFrame::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& position,
                               const wxSize& size, long style) {
  // On failure the control pointers stay null.
  if (!wxFrame::Create(parent, id, caption, position, size, style)) return false;
  SetBackgroundColour(*wxWHITE);
  CreateControls();
  // The size the placeholders need becomes the frame's minimum; the real contents arrive below,
  // hence the second fit and centring.
  GetSizer()->SetSizeHints(this);
  Centre(wxBOTH);

  // A translation of this format must keep both string placeholders.
  m_titleLine->SetLabel(wxString::Format(_("%s %s"), GetProductTitle(), GetVersionText()));
  m_rightsNotice->SetLabel(GetRightsNotice());
  m_webAddress->SetLabel(GetWebAddress());
  // Sizers skip hidden windows, so an empty address takes up no row.
  m_webAddress->Show(!GetWebAddress().empty());
  const wxImage banner = LoadSplashImage();
  // An image that could not be read leaves the control empty.
  m_logo->SetBitmap(banner.IsOk() ? wxBitmap(banner) : wxNullBitmap);
  const wxImage logo = LoadLogoImage();
  // The least size comes from the logo image, not from the banner shown in the control, and must
  // be set before the layout below.
  if (logo.IsOk()) m_logo->SetMinSize(logo.GetSize());

  Layout();
  GetSizer()->Fit(this);
  Centre(wxBOTH);
  SetCursor(wxCursor(wxCURSOR_WAIT));
  return true;
}

void SplashScreenFrame::CreateControls() {
  auto* outer = new wxBoxSizer(wxVERTICAL);
  SetSizer(outer);
  auto* inner = new wxBoxSizer(wxVERTICAL);
  // Borders add up: 5 here and 5 round the logo keep it 10 pixels from the frame's edge.
  outer->Add(inner, 0, wxEXPAND | wxALL, 5);

  // Create replaces this picture with the banner, or clears it when the banner cannot be read.
  m_logo = new wxStaticBitmap(this, wxID_STATIC, LoadArchiveBitmap("images/qmk_logo.png", wxBITMAP_TYPE_PNG),
                              wxDefaultPosition, wxDefaultSize, 0);
  m_logo->SetForegroundColour(*wxWHITE);
  m_logo->SetBackgroundColour(*wxWHITE);
  inner->Add(m_logo, 0, wxEXPAND | wxALL, 5);

  m_titleLine = new wxStaticText(this, wxID_STATIC, _("Product Title v0.0.0 (Build 0)"));
  wxFont titleFont = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  titleFont.SetPointSize(12);
  titleFont.SetWeight(wxFONTWEIGHT_BOLD);
  m_titleLine->SetFont(titleFont);
  inner->Add(m_titleLine, 0, wxLEFT | wxRIGHT | wxTOP, 5);
  m_rightsNotice = new wxStaticText(this, wxID_STATIC, _("Copyright notice"));
  inner->Add(m_rightsNotice, 0, wxLEFT | wxRIGHT, 5);
  m_webAddress = new wxStaticText(this, wxID_STATIC, _("Web address"));
  m_webAddress->SetForegroundColour(wxColour(0, 0, 255));
  inner->Add(m_webAddress, 0, wxLEFT | wxRIGHT, 5);
}

SplashScreenFrame* ShowSplashScreenFrame() {
  auto* splash = new SplashScreenFrame(nullptr, 10029, _("Splash Screen"), wxDefaultPosition, wxDefaultSize,
                                       wxSIMPLE_BORDER | wxSTAY_ON_TOP | wxFRAME_NO_TASKBAR);
  splash->Show();
  splash->Refresh();
  // Refresh only marks the window as needing paint; Update carries the painting out now.
  splash->Update();
  return splash;
}
