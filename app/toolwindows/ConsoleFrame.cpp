/*
 * Wraps a ConsolePanel in a tab and forwards the log's calls to it: lines arrive through
 * AppendLine between BeginUpdate and EndUpdate. The panel holds the text, so the frame keeps no
 * state beyond the pointer to it.
 */
#include "app/toolwindows/ConsoleFrame.h"

#include <wx/html/htmprint.h>
#include <wx/sizer.h>

#include "app/status/ConsolePanel.h"

ConsoleFrame::ConsoleFrame(ShellContext&, wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title,
                           const wxPoint& position, const wxSize& size, long style) {
  // The window must exist before the panel can be created as its child; as a child, the panel is
  // destroyed with the frame.
  Create(parent, id, title, position, size, style);
  m_panel = new ConsolePanel(this);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_panel, 1, wxEXPAND);
  SetSizer(sizer);
}

void ConsoleFrame::BeginUpdate() { m_panel->BeginUpdate(); }

void ConsoleFrame::AppendLine(const wxString& line, bool normal, bool trace, bool error, bool debug) {
  m_panel->AppendLine(line, normal, trace, error, debug);
}

void ConsoleFrame::EndUpdate() { m_panel->EndUpdate(); }

void ConsoleFrame::Clear() { m_panel->Clear(); }

wxString ConsoleFrame::GetText() const { return m_panel->GetText(); }

wxPrintout* ConsoleFrame::CreatePrintout() {
  VexdralChildFrameHost* host = GetHost();
  // Page header, footer and setup come from the host, so without one there is no printout and the
  // caller gets null.
  if (!host) return nullptr;
  return m_panel->CreatePrintout(host->GetReportHtmlHeader(), host->GetReportHtmlFooter(),
                                 *host->GetPageSetupData());
}
