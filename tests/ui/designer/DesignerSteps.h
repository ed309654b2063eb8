#pragma once
// Opening and closing the designer around a window test.
#include <wx/image.h>

#include <wx/app.h>
#include <wx/eventfilter.h>
#include <wx/evtloop.h>
#include <wx/listbox.h>
#include <wx/propgrid/propgrid.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>

#include "tests/app/WindowShot.h"
#include "tests/support/Keyboard.h"
#include "ui/designer/DashEditFrame.h"
#include "ui/designer/FloatingStatusFrame.h"
#include "ui/designer/KelvoboardView.h"
#include "ui/designer/ListEditorDialog.h"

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

// Counts the pointer's motions over a window.
class PointerWatch : public wxEventFilter {
 public:
  explicit PointerWatch(wxWindow* window) : m_window(window) { wxEvtHandler::AddFilter(this); }
  ~PointerWatch() override { wxEvtHandler::RemoveFilter(this); }
  int FilterEvent(wxEvent& event) override {
    if (event.GetEventType() == wxEVT_MOTION && event.GetEventObject() == m_window) ++motions;
    return Event_Skip;
  }
  int motions = 0;

 private:
  wxWindow* m_window;
};

// How long a pointer step waits for its event: long enough for a machine
// busy with other tests.
constexpr std::chrono::milliseconds kPointerWait{10000};

// Lets the program run until done() or the limit has passed, as PumpUntil
// does, also where the step itself runs inside a yield of the program's.
// While it records, the main window yields on every frame, and a step
// called after an event (a dialog's person, a pick's part) may start inside
// that yield; there the toolkit's yield, asked only when needed, does
// nothing, and no event would reach the program. A yield of its own inside
// it lets them through, as the person's clicks would be.
inline bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = kPointerWait) {
  return PumpUntil(
      [&] {
        if (done()) return true;
        wxEventLoopBase* loop = wxEventLoopBase::GetActive();
        if (loop && loop->IsYielding()) loop->YieldFor(wxEVT_CATEGORY_ALL);
        return done();
      },
      limit);
}

// Moves the pointer through the X server onto a screen point over the
// watched window (off it first when it is there already, since a move to
// where the pointer is moves nothing). Done once the X server has the
// pointer there and the window has seen a motion since the move began: the
// motion's own position is not compared, since GTK reports it against where
// the window lay when the event came, which a control inside a scrolled or
// re-laid-out window need not be any more, and may fold the last pixel of
// two moves into the one before. What follows (a click) goes where the X
// server has the pointer. Runs through RunUntil, so that the move is handled
// also where the step runs inside a yield of the program's.
inline bool MovePointerOnto(PointerWatch& watch, const wxPoint& at) {
  wxUIActionSimulator mouse;
  const int before = watch.motions;
  const auto moveTo = [&](const wxPoint& to) {
    mouse.MouseMove(to);
    return RunUntil([&] { return watch.motions > before && wxGetMousePosition() == to; });
  };
  if (wxGetMousePosition() == at) moveTo(at + wxPoint(1, 1));
  return moveTo(at);
}

// A person's click on the middle of a control: the pointer moved there as
// MovePointerOnto moves it, the left button pressed and released, and the
// program run until what the click does is done (done(); what says it for
// the failure). The step waits for the click's work, which is what it is
// for (the toolkit's report of the release says nothing of it), and through
// RunUntil, so that the click is handled also where the step runs inside a
// yield of the program's.
inline void ClickOn(wxWindow* control, const std::function<bool()>& done, const std::string& what) {
  ASSERT_NE(nullptr, control);
  wxGetTopLevelParent(control)->Raise();
  PumpGui();
  PointerWatch watch(control);
  const wxPoint screen = control->ClientToScreen(wxPoint(control->GetClientSize().x / 2, control->GetClientSize().y / 2));
  EXPECT_TRUE(MovePointerOnto(watch, screen)) << "no motion on the control at " << screen.x << "," << screen.y;
  wxUIActionSimulator().MouseClick();
  EXPECT_TRUE(RunUntil(done)) << "the click on \"" << control->GetLabel() << "\" did not " << what;
  RunUntil([] { return !wxTheApp->HasPendingEvents(); }, std::chrono::milliseconds(2000));
}

// How many entries the list of a list editor dialog shows.
inline unsigned ListEntries(wxWindow& dialog) {
  auto* list = dynamic_cast<wxListBox*>(dialog.FindWindow(kListEditorListId));
  return list ? list->GetCount() : 0;
}

// The canvas's client area as the screen shows it, repainted first (the
// grab of the window holds its border around it).
inline wxImage GrabCanvas(KelvoboardView& canvas) {
  canvas.Refresh();
  PumpGui();
  const wxImage image = GrabWindow(&canvas);
  const wxSize client = canvas.GetClientSize();
  const wxPoint border((image.GetWidth() - client.x) / 2, (image.GetHeight() - client.y) / 2);
  return image.GetSubImage(wxRect(border, client));
}

// The canvas's pixels that differ between two grabs along the row and the
// column through the pixel: a crosshair there differs all along both. The
// row and the column one pixel off count as well (the most of the three):
// the toolkit may place the pointer's event a pixel from where the test
// moved it.
inline int DifferingAlongLines(const wxImage& a, const wxImage& b, const wxPoint& pixel) {
  const auto differs = [&](int x, int y) {
    return std::abs(a.GetRed(x, y) - b.GetRed(x, y)) + std::abs(a.GetGreen(x, y) - b.GetGreen(x, y)) +
               std::abs(a.GetBlue(x, y) - b.GetBlue(x, y)) >
           60;
  };
  int most = 0;
  for (int off = -1; off <= 1; ++off) {
    const wxPoint at = pixel + wxPoint(off, off);
    if (at.x < 0 || at.y < 0 || at.x >= a.GetWidth() || at.y >= a.GetHeight()) continue;
    int count = 0;
    for (int x = 0; x < a.GetWidth(); ++x)
      if (x != at.x && differs(x, at.y)) ++count;
    for (int y = 0; y < a.GetHeight(); ++y)
      if (y != at.y && differs(at.x, y)) ++count;
    most = std::max(most, count);
  }
  return most;
}

// Gives the designer's canvas a client area of the size; false when it
// would not take it.
inline bool SizeCanvas(DashEditFrame& frame, const wxSize& size) {
  frame.Maximize(false);
  KelvoboardView* canvas = frame.GetCanvas();
  return PumpUntil([&] {
    const wxSize now = canvas->GetClientSize();
    if (now != size) frame.SetClientSize(frame.GetClientSize() + size - now);
    return canvas->GetClientSize() == size;
  });
}

// Sends the selected row's button its click, as the grid's button does;
// false when the row shows no button.
inline bool PressRowButton(wxPropertyGrid* grid) {
  wxWindow* button = grid->GetEditorControlSecondary();
  if (!button) return false;
  wxCommandEvent click(wxEVT_BUTTON, button->GetId());
  click.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(click);
  return true;
}

}  // namespace designertest
