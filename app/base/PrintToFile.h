#pragma once
// GTK's print dialog writes its "Print to File" printer's output where the
// print settings say, else in the process's working folder. A printed file
// starts in the folder of its kind, named after the printout, and the
// folder a person printed to last is where the next one starts. GUI thread.
#include <wx/cmndata.h>
#include <wx/string.h>

// Points the print-to-file output of the settings at the printed kind's
// folder, under the title with the kind's extension; a file printed with
// these settings before makes its folder the kind's start.
void StartPrintToFileInKindFolder(wxPrintData& data, const wxString& title);
// The file the print-to-file output of the settings goes to; empty when
// they name none.
wxString GetPrintToFilePath(const wxPrintData& data);
