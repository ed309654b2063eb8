#pragma once
// Opening and closing the designer around a window test.
#include <wx/image.h>

#include "tests/app/WindowShot.h"
#include "ui/designer/DashEditFrame.h"

namespace designertest {

// Opens the designer, with the PNG handler its screenshots need; null when
// it did not open.
inline DashEditFrame* OpenDesigner() {
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  Kelvo_ShowEditor();
  PumpGui();
  return KelvoGetEditFrame();
}

// Closes the designer without its save question; nothing when none is open.
inline void CloseDesigner() {
  if (DashEditFrame* frame = KelvoGetEditFrame()) {
    frame->SetModified(false);
    Kelvo_CloseEditor();
  }
  PumpGui();
}

}  // namespace designertest
