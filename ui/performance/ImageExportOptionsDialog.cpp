/*
 * Asks for the picture type, greyscale and pixel size of an image export. Create builds the
 * controls with their defaults, and OnOk copies the choices into members, which the caller reads
 * after ShowModal returns wxID_OK.
 */
#include "ui/performance/ImageExportOptionsDialog.h"

#include <algorithm>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

wxIMPLEMENT_DYNAMIC_CLASS(ImageExportOptionsDialog, wxDialog);

wxBEGIN_EVENT_TABLE(ImageExportOptionsDialog, wxDialog)
  EVT_BUTTON(wxID_OK, ImageExportOptionsDialog::OnOk)
  EVT_BUTTON(wxID_CANCEL, ImageExportOptionsDialog::OnCancel)
wxEND_EVENT_TABLE()

namespace {

// 70 pixels wide, or as wide as the desktop's spin control needs to show its
// text and both arrows (GTK's lie side by side).
wxSpinCtrl* NewSizeSpin(wxWindow* parent, wxWindowID id, int minimum, int initial) {
  // The range runs from the given minimum to kMaxSide, which bounds the size of the picture that
  // can be asked for.
  auto* spin = new wxSpinCtrl(parent, id, wxString::Format("%d", initial), wxDefaultPosition, wxDefaultSize,
                              wxSP_ARROW_KEYS, minimum, ImageExportOptionsDialog::kMaxSide, initial);
  spin->SetMinSize(wxSize(std::max(70, spin->GetBestSize().x), -1));
  return spin;
}

}  // namespace

ImageExportOptionsDialog::ImageExportOptionsDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                                                   const wxPoint& position, const wxSize& size, long style) {
  Create(parent, id, caption, position, size, style);
}

bool ImageExportOptionsDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                                      const wxPoint& position, const wxSize& size, long style) {
  // Keeps command events of the controls from propagating to the parent window.
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  if (!wxDialog::Create(parent, id, caption, position, size, style, "dialog")) return false;
  CreateControls();
  // Needs the sizer that CreateControls installs. It fits the dialog to its contents and makes
  // that the minimum size, so centring has to come afterwards.
  GetSizer()->SetSizeHints(this);
  Centre(wxBOTH);
  return true;
}

void ImageExportOptionsDialog::CreateControls() {
  auto* column = new wxBoxSizer(wxVERTICAL);

  auto* typeRow = new wxBoxSizer(wxHORIZONTAL);
  typeRow->Add(new wxStaticText(this, wxID_STATIC, _("Image File Type:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  const wxString types[] = {_("BMP"), _("JPEG"), _("PNG")};
  m_fileTypeChoice = new wxChoice(this, kFileTypeId, wxDefaultPosition, wxDefaultSize, 3, types);
  // Index 2 is PNG in the array above; reordering the types means changing this number as well.
  m_fileTypeChoice->SetSelection(2);
  typeRow->Add(m_fileTypeChoice, 1, wxALL, 5);
  m_greyscaleBox = new wxCheckBox(this, kGreyscaleId, _("Greyscale"));
  m_greyscaleBox->SetValue(false);
  typeRow->Add(m_greyscaleBox, 0, wxALL, 5);
  column->Add(typeRow, 0, wxALL, 5);

  auto* sizeRow = new wxBoxSizer(wxHORIZONTAL);
  sizeRow->Add(new wxStaticText(this, wxID_STATIC, _("Width:")), 0, wxALL, 5);
  m_widthSpin = NewSizeSpin(this, kWidthId, kMinWidth, 800);
  sizeRow->Add(m_widthSpin, 0, wxALL, 5);
  sizeRow->Add(new wxStaticText(this, wxID_STATIC, _("Height:")), 0, wxALL, 5);
  m_heightSpin = NewSizeSpin(this, kHeightId, kMinHeight, 600);
  sizeRow->Add(m_heightSpin, 0, wxALL, 5);
  column->Add(sizeRow, 0, wxALL, 5);

  // "&OK", the default button, and "&Cancel".
  column->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALIGN_RIGHT | wxALL, 5);

  SetSizer(column);
}

void ImageExportOptionsDialog::OnOk(wxCommandEvent& event) {
  // The choice holds translated labels, so the comparison must use the same translated strings.
  // PNG is the fallback for a text that matches neither of the others.
  const wxString type = m_fileTypeChoice->GetStringSelection();
  if (type == _("BMP"))
    m_imageType = wxBITMAP_TYPE_BMP;
  else if (type == _("JPEG"))
    m_imageType = wxBITMAP_TYPE_JPEG;
  else
    m_imageType = wxBITMAP_TYPE_PNG;
  m_greyscale = m_greyscaleBox->GetValue();
  m_width = m_widthSpin->GetValue();
  m_height = m_heightSpin->GetValue();
  // Passes the click on to wxDialog's own handler, which closes the dialog with wxID_OK; without
  // it the dialog would stay open.
  event.Skip();
}

// The members are left as they were; Skip lets wxDialog end the dialog with wxID_CANCEL.
void ImageExportOptionsDialog::OnCancel(wxCommandEvent& event) { event.Skip(); }
