#pragma once
// The splash screen shown while the program starts: a caption-less,
// always-on-top frame with the maker's banner, the title line, the rights
// notice and the web address. It shows the wait cursor until it is closed.
#include <wx/frame.h>

class wxStaticBitmap;
class wxStaticText;

class SplashScreenFrame : public wxFrame {
 public:
  SplashScreenFrame(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& position,
                    const wxSize& size, long style);

  wxStaticBitmap* GetLogoControl() const { return m_logo; }
  wxStaticText* GetTitleLineControl() const { return m_titleLine; }
  wxStaticText* GetRightsNoticeControl() const { return m_rightsNotice; }
  wxStaticText* GetWebAddressControl() const { return m_webAddress; }

 private:
  bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& position, const wxSize& size,
              long style);
  void CreateControls();

  wxStaticBitmap* m_logo = nullptr;
  wxStaticText* m_titleLine = nullptr;
  wxStaticText* m_rightsNotice = nullptr;
  wxStaticText* m_webAddress = nullptr;

  wxDECLARE_CLASS(SplashScreenFrame);
};

// Creates the splash screen (no parent, id 10029) and paints it at once, as
// the event loop is not running yet during start-up. Closing it with force
// destroys it.
SplashScreenFrame* ShowSplashScreenFrame();
