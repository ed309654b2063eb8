/*
 * Keeps one function pointer per dialog kind, and RunDialog forwards the request to the one
 * registered for its kind. The kind's numeric value indexes both tables, without a range check.
 */
#include "app/toolwindows/DialogRunners.h"

#include <iterator>

#include <wx/debug.h>

namespace {

// Must follow the order of DialogKind: WrongVin has the value 4 and so takes the fifth name. The
// assertion below checks the count, not the order.
const char* const kDialogClassNames[] = {
    "ConnectDialog",          "ConnectPromptDialog",     "ConnectionRequiredDialog", "ConnectionMessageDialog",
    "WrongVinDialog",         "DataViewPromptDialog",    "LogFileExportDialog",      "ScriptListDialog",
    "PluginManagerDialog",    "LogFileManagerDialog",    "LogFilePropertiesDialog",  "DataImportWizard",
    "DashPrintOptionsDialog", "GaugeSettingsDialog",     "GraphSettingsDialog",      "TableSettingsDialog",
    "MapSettingsDialog",
};
static_assert(std::size(kDialogClassNames) == kDialogKindCount, "one class name per dialog kind");

DialogRunner g_runners[kDialogKindCount] = {};

}  // namespace

const char* GetDialogClassName(DialogKind kind) { return kDialogClassNames[size_t(kind)]; }

void SetDialogRunner(DialogKind kind, DialogRunner runner) { g_runners[size_t(kind)] = runner; }

DialogResult RunDialog(ShellContext& shell, const DialogRequest& request) {
  const DialogRunner runner = g_runners[size_t(request.kind)];
  // When the pointer is null, the default result carries wxID_CANCEL, so callers take their cancel
  // path.
  wxCHECK_MSG(runner, DialogResult(),
              wxString::Format("no runner is registered for %s", GetDialogClassName(request.kind)));
  return runner(shell, request);
}
