/*
 * Shows log lines in a read-only text control and turns its content into a printable report. Each
 * line is appended in its own colour, and the oldest lines are then cut away, at once for a single
 * line or at the end of a batch. BeginUpdate and EndUpdate must come in pairs, since they freeze
 * and thaw the control as well as count the batch depth.
 */
#include "app/status/ConsolePanel.h"

#include <wx/html/htmprint.h>
#include <wx/intl.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "app/base/AppIdentity.h"
#include "app/status/ReportHeader.h"
#include "app/status/ReportPrintout.h"

namespace {

constexpr int kTextId = 12021;

}  // namespace

wxString BuildConsoleReportHtml(const wxString& text) {
  // Escaping keeps an angle bracket in the log from being read as a tag, and the preformatted
  // block keeps the line breaks.
  return BuildReportHtml(_("  <h3><u>Console&nbsp;Text</u></h3><br>") + "  <br>" + "  <font face=Verdana>" +
                         "  <pre>" + EscapeHtml(text) + "  </pre>" + "  </font>" + "  <br>");
}

ConsolePanel::ConsolePanel(wxWindow* parent, wxWindowID id, int maxLines)
    : wxPanel(parent, id), m_maxLines(maxLines > 0 ? maxLines : 1) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  SetSizer(sizer);
  m_text = new wxTextCtrl(this, kTextId, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                          wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH2 | wxTE_NOHIDESEL | wxNO_BORDER,
                          wxDefaultValidator, "text");
  sizer->Add(m_text, 1, wxEXPAND);
}

void ConsolePanel::AppendLine(const wxString& line, bool /*normal*/, bool trace, bool /*error*/, bool debug) {
  wxColour colour;
  if (debug)
    colour = *wxBLUE;
  else if (trace)
    colour = *wxLIGHT_GREY;
  else
    colour = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
  m_text->SetDefaultStyle(wxTextAttr(colour));
  m_text->AppendText(line);
  m_text->AppendText("\n");
  if (m_batchDepth == 0) KeepLatestLines();
}

void ConsolePanel::KeepLatestLines() {
  // The text ends with a line break, so the control counts one empty line
  // after the last one.
  const int lines = m_text->GetNumberOfLines() - 1;
  if (lines <= m_maxLines) return;
  m_text->Remove(0, m_text->XYToPosition(0, lines - m_maxLines));
}

void ConsolePanel::Clear() { m_text->Clear(); }

void ConsolePanel::BeginUpdate() {
  ++m_batchDepth;
  m_text->Freeze();
}

void ConsolePanel::EndUpdate() {
  // Only the outermost batch cuts the text, and it does so before thawing, so the removal is not
  // drawn separately.
  if (m_batchDepth > 0 && --m_batchDepth == 0) KeepLatestLines();
  m_text->Thaw();
  m_text->Refresh(true);
}

wxString ConsolePanel::GetText() const { return m_text->GetValue(); }

wxHtmlPrintout* ConsolePanel::CreatePrintout(const wxString& header, const wxString& footer,
                                             const wxPageSetupDialogData& pageSetup) const {
  return CreateReportPrintout(wxString::Format(_("%s - Console Text"), GetProductName()),
                              BuildConsoleReportHtml(GetText()), header, footer, pageSetup);
}
