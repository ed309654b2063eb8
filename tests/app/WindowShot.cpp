#include "WindowShot.h"

#include <algorithm>

#include <wx/app.h>
#include <wx/toplevel.h>
#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/utils.h>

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

wxImage GrabWindow(wxWindow* window) {
  wxGetTopLevelParent(window)->Raise();
  PumpGui();
  // A window DC reads the window's pixels back from the X server (a screen
  // DC on GTK 3 keeps showing its first capture).
  const wxSize size = window->GetSize();
  wxBitmap shot(size);
  {
    wxMemoryDC memory(shot);
    wxWindowDC source(window);
    memory.Blit(0, 0, size.x, size.y, &source, 0, 0);
  }
  return shot.ConvertToImage();
}

bool KeepScreenshot(const wxImage& image, const wxString& name) {
  const wxFileName path(APP_ARTEFACT_DIR, name + ".png");
  return image.SaveFile(path.GetFullPath(), wxBITMAP_TYPE_PNG);
}
