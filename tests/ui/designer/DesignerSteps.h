#pragma once
// Opening and closing the designer around a window test.
#include <wx/image.h>

#include <wx/app.h>

#include "tests/app/WindowShot.h"
#include "ui/designer/DashEditFrame.h"
#include "ui/designer/FloatingStatusFrame.h"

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

// Ends the point pick that the next step starts as soon as its loop runs,
// as Esc does: a test that presses a Pick button has no person to end it.
// Call it right before the step that starts the pick.
inline void CancelNextPick() {
  wxTheApp->CallAfter([] {
    DashEditFrame* frame = KelvoGetEditFrame();
    if (FloatingStatusFrame* status = frame ? frame->GetFloatingStatusFrame() : nullptr) status->AbandonPick();
  });
}

}  // namespace designertest
