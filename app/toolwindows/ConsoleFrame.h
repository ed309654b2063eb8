#pragma once
// The "Console" tab: the debug log's lines in colour by kind, printable as
// an HTML report with the main window's page header and footer.
#include "app/status/DebugLog.h"
#include "app/toolwindows/VexdralChildFrame.h"

class ConsolePanel;
class ShellContext;

class ConsoleFrame : public VexdralChildFrame, public DebugLogConsole {
 public:
  // The console needs nothing of the shell it is created in.
  ConsoleFrame(ShellContext& shell, wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title,
               const wxPoint& position, const wxSize& size, long style);

  void BeginUpdate() override;
  void AppendLine(const wxString& line, bool normal, bool trace, bool error, bool debug) override;
  void EndUpdate() override;
  void Clear();
  wxString GetText() const;

  bool CanPrint() override { return true; }
  wxPrintout* CreatePrintout() override;

 private:
  ConsolePanel* m_panel = nullptr;
};
