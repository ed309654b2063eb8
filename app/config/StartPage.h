#pragma once
// The content of a start page: a grey scrolled panel with the logo banner
// and a centred column of rows, each a picture button with a bold title and
// a blue description beside it. Clicking a row's picture or title runs its
// action through the host; a row whose picture button is disabled reads grey. The page window that holds the panel (the start page's tab) is the
// main window's.
#include <wx/scrolwin.h>

#include <vector>

#include "app/config/StartPageRows.h"

class wxBitmapButton;
class wxStaticBitmap;
class wxStaticText;

class StartPagePanel : public wxScrolledWindow {
 public:
  // Builds the page's layout into page: a vertical sizer, set as the page's
  // sizer, that the panel fills.
  static StartPagePanel* Build(wxWindow* page, StartPageKind kind, StartPageHost& host);

  const StartPageInfo& GetInfo() const { return m_info; }
  wxStaticBitmap* GetLogo() const { return m_logo; }
  wxBitmapButton* GetRowButton(size_t row) const { return m_buttons[row]; }
  wxStaticText* GetRowTitle(size_t row) const { return m_titles[row]; }
  wxStaticText* GetRowDescription(size_t row) const { return m_descriptions[row]; }

 private:
  StartPagePanel(wxWindow* page, const StartPageInfo& info, StartPageHost& host);
  void CreateControls();
  void OnRowClicked(wxCommandEvent& event);
  void RunRow(const StartPageRow& row);
  void ShowRowState(size_t row);

  const StartPageInfo& m_info;
  StartPageHost& m_host;
  wxStaticBitmap* m_logo = nullptr;
  std::vector<wxBitmapButton*> m_buttons;
  std::vector<wxStaticText*> m_titles;
  std::vector<wxStaticText*> m_descriptions;
};
