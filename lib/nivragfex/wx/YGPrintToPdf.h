#pragma once
// Prints a wx printout into a PDF file without a print dialog or a printer:
// the pages go to a cairo PDF surface through a graphics-context DC that
// reports the page's size and resolution, as a printer's DC does. Users print
// to PDF through the print dialog; this serves the program's tests and any
// caller that needs the document itself.
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxPrintout;

// Prints every page the printout offers onto paper of the size (millimetres)
// at the resolution (dots per inch). False, with the file not to be used,
// when the paper or resolution has no area, the file cannot be written, or
// the printout refuses the document or a page.
bool YGPrintToPdf(wxPrintout& printout, const wxString& path, const wxSize& paperMillimetres, int dpi);
