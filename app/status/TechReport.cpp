#include "app/status/TechReport.h"

#include <atomic>
#include <cstdlib>

#include <unistd.h>

#include <wx/app.h>
#include <wx/intl.h>
#include <wx/log.h>

#include "foundation/YFolders.h"

namespace {

std::atomic<TechReportWriter> g_writer{nullptr};
std::atomic<FatalErrorHandler> g_fatal{nullptr};

}  // namespace

void SetTechReportWriter(TechReportWriter writer) { g_writer = writer; }

bool SaveTechReport(const wxString& path, bool fatal) {
  const TechReportWriter writer = g_writer.load();
  return writer && writer(path, fatal);
}

wxString GetFatalTechReportPath() {
  return wxString::FromUTF8(YGetAppDataFolder(true).c_str()) + "vexdral.tr";
}

void SetFatalErrorHandler(FatalErrorHandler handler) { g_fatal = handler; }

void RequestFatalError(const wxString& message) {
  if (const FatalErrorHandler handler = g_fatal.load()) {
    handler(message);
    return;
  }
  // The report was written before the box was asked for: the program ends
  // with the failure code, not as an abort, which would write another.
  const auto showAndEnd = [message] {
    wxSafeShowMessage(_("Fatal Error"), message);
    _exit(EXIT_FAILURE);
  };
  // A box belongs to the GUI thread; without an application nothing can show one.
  if (wxAppConsole::GetInstance()) {
    wxAppConsole::GetInstance()->CallAfter(showAndEnd);
  } else {
    showAndEnd();
  }
}
