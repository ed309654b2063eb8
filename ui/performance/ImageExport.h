#pragma once
// The picture export of the dyno, drag-strip and vector dashboard tabs: the
// options dialog, the file dialog, then the tab's picture drawn afresh at
// the chosen size into a cairo image surface (not read back from the
// screen) and written as BMP, JPEG or PNG. GUI thread.
#include <functional>

#include <wx/image.h>
#include <wx/string.h>

class wxFileDialog;
class wxWindow;
// cairo's context, declared as cairo.h declares it.
typedef struct _cairo cairo_t;

// Draws the tab's picture on a context whose user space is width × height
// pixels, on an opaque white ground.
using ImageExportDrawing = std::function<void(cairo_t* context, int width, int height)>;

// The picture at that size, without alpha; converted to grey with the
// weights 0.299, 0.587 and 0.114 when asked. An invalid image when the
// surface cannot be made.
wxImage RenderExportImage(int width, int height, bool greyscale, const ImageExportDrawing& draw);

// Writes the image as that bitmap type to a temporary file beside the path,
// then renames it over the path, which is used as given (no extension added
// or compared). On failure the old file stays and `failure` (when given)
// says why; false.
bool SaveExportImage(const wxImage& image, const wxString& path, wxBitmapType type, wxString* failure = nullptr);

// Runs the file dialog: the path chosen, empty after Cancel.
wxString AskExportPath(wxFileDialog& dialog);
// Tests answer the file dialog in place of a person: the native dialog
// tells its path only after it has been shown.
using ExportPathQuestion = std::function<wxString(wxFileDialog& dialog)>;

// A picture made by other means than cairo (an HTML rendering, say): the
// image at exactly width × height, opaque.
using ImageExportRendering = std::function<wxImage(int width, int height)>;

// The whole procedure, with the file dialog titled `fileDialogTitle`. Cancel
// in either dialog ends it without a trace; a failed save shows an "Error"
// box. True when a file was written.
bool ExportImage(wxWindow* parent, const wxString& fileDialogTitle, const ImageExportDrawing& draw,
                 const ExportPathQuestion& askPath = AskExportPath);
// The same procedure with a picture rendered as an image.
bool ExportRenderedImage(wxWindow* parent, const wxString& fileDialogTitle, const ImageExportRendering& render,
                         const ExportPathQuestion& askPath = AskExportPath);
