#pragma once
// The About dialog: the maker's banner, the product icon beside the title
// line ("<product title> <version>"), the rights notice and the web address,
// a legal notice and OK. The texts and images come from the application
// identity when the dialog is created.
#include <wx/dialog.h>
#include <wx/intl.h>

class wxStaticBitmap;
class wxStaticText;

class AboutDialog : public wxDialog {
 public:
  AboutDialog(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& caption = _("About..."),
              const wxPoint& position = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
              long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);

  wxStaticBitmap* GetLogoControl() const { return m_logo; }
  wxStaticBitmap* GetProductIconControl() const { return m_productIcon; }
  wxStaticText* GetTitleLineControl() const { return m_titleLine; }
  wxStaticText* GetRightsNoticeControl() const { return m_rightsNotice; }
  wxStaticText* GetWebAddressControl() const { return m_webAddress; }

 private:
  bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& position, const wxSize& size,
              long style);
  void CreateControls();
  void OnOkClick(wxCommandEvent& event);

  wxStaticBitmap* m_logo = nullptr;
  wxStaticBitmap* m_productIcon = nullptr;
  wxStaticText* m_titleLine = nullptr;
  wxStaticText* m_rightsNotice = nullptr;
  wxStaticText* m_webAddress = nullptr;

  wxDECLARE_CLASS(AboutDialog);
};
