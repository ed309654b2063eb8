/*
 * Creates a start page's tab window and fills it with its panel.
 */
#include "app/shell/StartPageFrame.h"

#include "app/config/StartPageHost.h"

StartPageFrame::StartPageFrame(wxAuiMDIParentFrame* parent, StartPageKind kind, wxWindowID id,
                               const wxString& title, const wxPoint& position, const wxSize& size, long style) {
  // Comes before Build, which takes this window as the panel's parent.
  Create(parent, id, title, position, size, style);
  if (auto* host = dynamic_cast<StartPageHost*>(parent)) m_panel = StartPagePanel::Build(this, kind, *host);
}
