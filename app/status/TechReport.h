#pragma once
// The technical report and the program's fatal end, as the worker thread's
// catch-all needs them. The application installs the report writer and may
// install the fatal-error handler; without one, the fatal-error box is shown
// on the GUI thread, which then ends the program.
#include <wx/string.h>

// Writes the whole technical log to path; fatal marks a report written
// after a fatal error. Must be callable from any thread.
using TechReportWriter = bool (*)(const wxString& path, bool fatal);
// Null removes the writer.
void SetTechReportWriter(TechReportWriter writer);
// False when no writer is installed or it failed.
bool SaveTechReport(const wxString& path, bool fatal);

// "vexdral.tr" in the user's data folder.
wxString GetFatalTechReportPath();

using FatalErrorHandler = void (*)(const wxString& message);
// Null restores the fatal-error box.
void SetFatalErrorHandler(FatalErrorHandler handler);
// Any thread: ends the program with message, never on the calling thread's
// own window code: the box is shown by the GUI thread.
void RequestFatalError(const wxString& message);
