#include "WindowShot.h"

#include <algorithm>

#include <wx/app.h>
#include <wx/toplevel.h>
#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include "app/base/ToolkitFunction.h"

void PumpGui() {
  // A fixture's tear-down pumps even when its set-up skipped for want of a
  // display, and no application was made.
  if (!wxTheApp) return;
  wxGUIEventLoop loop;
  wxEventLoopActivator activate(&loop);
  // GTK paints on its frame clock: give it a few frames.
  for (int i = 0; i < 5; ++i) {
    while (wxTheApp->HasPendingEvents()) wxTheApp->ProcessPendingEvents();
    loop.YieldFor(wxEVT_CATEGORY_ALL);
    wxMilliSleep(10);
  }
}

wxPoint OutOfTheWay(const wxSize& windowSize) {
  const wxSize display = wxGetDisplaySize();
  return wxPoint(std::max(0, display.x - windowSize.x), std::max(0, display.y - windowSize.y));
}

namespace {

// The size of the toolkit's window of a top-level window: under a window
// manager its size in wx counts the manager's frame too, which no window DC
// reaches.
wxSize ToolkitWindowSize(wxWindow* window, wxSize size) {
  const auto gdkWindow = FindToolkitFunction<void* (*)(void*)>("gtk_widget_get_window");
  const auto width = FindToolkitFunction<int (*)(void*)>("gdk_window_get_width");
  const auto height = FindToolkitFunction<int (*)(void*)>("gdk_window_get_height");
  void* own = window->IsTopLevel() && gdkWindow && width && height ? gdkWindow(window->GetHandle()) : nullptr;
  return own ? wxSize(std::min(size.x, width(own)), std::min(size.y, height(own))) : size;
}

// The pixels of a window of the toolkit's, read back from the X server.
wxImage ToolkitWindowImage(void* gdkWindow) {
  const auto width = FindToolkitFunction<int (*)(void*)>("gdk_window_get_width");
  const auto height = FindToolkitFunction<int (*)(void*)>("gdk_window_get_height");
  const auto grab = FindToolkitFunction<void* (*)(void*, int, int, int, int)>("gdk_pixbuf_get_from_window");
  const auto pixels = FindToolkitFunction<unsigned char* (*)(void*)>("gdk_pixbuf_get_pixels");
  const auto stride = FindToolkitFunction<int (*)(void*)>("gdk_pixbuf_get_rowstride");
  const auto channels = FindToolkitFunction<int (*)(void*)>("gdk_pixbuf_get_n_channels");
  const auto unref = FindToolkitFunction<void (*)(void*)>("g_object_unref");
  if (!width || !height || !grab || !pixels || !stride || !channels || !unref) return wxImage();
  const wxSize size(width(gdkWindow), height(gdkWindow));
  void* shot = grab(gdkWindow, 0, 0, size.x, size.y);
  if (!shot) return wxImage();
  wxImage image(size);
  for (int y = 0; y < size.y; ++y)
    for (int x = 0; x < size.x; ++x) {
      const unsigned char* pixel = pixels(shot) + y * stride(shot) + x * channels(shot);
      image.SetRGB(x, y, pixel[0], pixel[1], pixel[2]);
    }
  unref(shot);
  return image;
}

}  // namespace

wxImage GrabWindow(wxWindow* window) {
  wxGetTopLevelParent(window)->Raise();
  PumpGui();
  // A window DC reads the window's pixels back from the X server (a screen
  // DC on GTK 3 keeps showing its first capture).
  const wxSize size = ToolkitWindowSize(window, window->GetSize());
  wxBitmap shot(size);
  {
    wxMemoryDC memory(shot);
    wxWindowDC source(window);
    memory.Blit(0, 0, size.x, size.y, &source, 0, 0);
  }
  return shot.ConvertToImage();
}

wxImage GrabScreen() {
  PumpGui();
  const auto root = FindToolkitFunction<void* (*)()>("gdk_get_default_root_window");
  return root ? ToolkitWindowImage(root()) : wxImage();
}

wxImage GrabToolkitDialog(wxDialog& dialog) {
  PumpGui();
  const auto gdkWindow = FindToolkitFunction<void* (*)(void*)>("gtk_widget_get_window");
  void* own = gdkWindow && dialog.GetHandle() ? gdkWindow(dialog.GetHandle()) : nullptr;
  return own ? ToolkitWindowImage(own) : wxImage();
}

bool KeepScreenshot(const wxImage& image, const wxString& name) {
  const wxFileName path(APP_ARTEFACT_DIR, name + ".png");
  return image.SaveFile(path.GetFullPath(), wxBITMAP_TYPE_PNG);
}
