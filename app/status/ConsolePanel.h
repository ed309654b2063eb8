#pragma once
// The console's content: a read-only rich text control that the debug log's
// drain appends to, one coloured line at a time, and that prints as an HTML
// report. The main window's "Console" tab hosts it and forwards to it. It
// keeps only the latest lines (scripts may print without end), dropping the
// oldest as new ones come.
#include <wx/cmndata.h>
#include <wx/panel.h>

class wxHtmlPrintout;
class wxTextCtrl;

// The report of the console text: a heading and the text, escaped, as one
// preformatted block.
wxString BuildConsoleReportHtml(const wxString& text);

class ConsolePanel : public wxPanel {
 public:
  static constexpr int kDefaultMaxLines = 10000;

  explicit ConsolePanel(wxWindow* parent, wxWindowID id = wxID_ANY, int maxLines = kDefaultMaxLines);

  // Blue for debug lines, else light grey for trace lines, else the window
  // text colour; each line ends with a line break.
  void AppendLine(const wxString& line, bool normal, bool trace, bool error, bool debug);
  void Clear();
  // A batch of lines is drawn, and cut to the bound, once, at EndUpdate.
  void BeginUpdate();
  void EndUpdate();

  wxString GetText() const;
  wxTextCtrl* GetTextControl() const { return m_text; }

  // Owned by the caller; header and footer are the main window's report
  // header and footer.
  wxHtmlPrintout* CreatePrintout(const wxString& header, const wxString& footer,
                                 const wxPageSetupDialogData& pageSetup) const;

 private:
  // Drops the oldest lines beyond the bound.
  void KeepLatestLines();

  wxTextCtrl* m_text = nullptr;
  int m_maxLines;
  int m_batchDepth = 0;
};
