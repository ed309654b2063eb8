#include "ui/designer/FloatingStatusFrame.h"

#include <wx/eventfilter.h>
#include <wx/evtloop.h>
#include <wx/sizer.h>
#include <wx/weakref.h>

#include <vector>

#include "ui/designer/DashEditFrame.h"
#include "ui/designer/DashObjectProperties.h"
#include "ui/designer/DashObjectView.h"
#include "ui/designer/DesignerPlacement.h"
#include "ui/designer/DesignerToolFrames.h"
#include "ui/designer/KelvoboardView.h"
#include "vector-dashboard/Kelvoboard.h"

wxIMPLEMENT_ABSTRACT_CLASS(FloatingStatusFrame, wxFrame);

// What a running pick keeps on PickPoint's stack, so that it outlives this
// window when the designer takes the window with it.
struct FloatingStatusFrame::Pick {
  wxGUIEventLoop loop;
  PickEnd end = PickEnd::Running;
  YGPoint point;
  // This window was destroyed during the pick.
  bool windowGone = false;
};

// The mouse, the keys and the menus of every window of the program while a
// pick runs: the press of a click is kept from the window beneath (the
// canvas would start a drag), the release takes the point, the pointer is
// tracked (and passed on), Esc ends the pick, and menu commands wait.
class FloatingStatusFrame::PickEvents : public wxEventFilter {
 public:
  PickEvents(FloatingStatusFrame& status, const Pick& pick) : m_status(status), m_pick(pick) {
    wxEvtHandler::AddFilter(this);
  }
  ~PickEvents() override { wxEvtHandler::RemoveFilter(this); }
  PickEvents(const PickEvents&) = delete;
  PickEvents& operator=(const PickEvents&) = delete;

  int FilterEvent(wxEvent& event) override {
    // Asked of the pick, which outlives a window the designer took along.
    if (m_pick.windowGone || m_pick.end != PickEnd::Running) return Event_Skip;
    const wxEventType type = event.GetEventType();
    // The designer's commands wait: a New or an Open would free the object
    // whose row or editor waits for the point.
    if (type == wxEVT_MENU) return Event_Processed;
    if (type == wxEVT_CHAR_HOOK || type == wxEVT_KEY_DOWN || type == wxEVT_CHAR) {
      if (static_cast<wxKeyEvent&>(event).GetKeyCode() != WXK_ESCAPE) return Event_Skip;
      m_status.EndPick(PickEnd::Cancelled);
      return Event_Processed;
    }
    auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (!window) return Event_Skip;
    const auto screen = [&] { return window->ClientToScreen(static_cast<wxMouseEvent&>(event).GetPosition()); };
    if (type == wxEVT_LEFT_DOWN || type == wxEVT_LEFT_DCLICK) {
      m_pressed = true;
      return Event_Processed;
    }
    // The release of a press from before the pick (the one on the button
    // that started it) goes where its press went.
    if (type == wxEVT_LEFT_UP && m_pressed) {
      m_status.Take(screen());
      return Event_Processed;
    }
    // Tracked once the event has been handled: the status window moves, and
    // the event's position is read against it until then.
    if (type == wxEVT_MOTION) {
      FloatingStatusFrame& status = m_status;
      status.CallAfter([&status, at = screen()] {
        if (status.IsPicking()) status.Track(at);
      });
    }
    return Event_Skip;
  }

 private:
  FloatingStatusFrame& m_status;
  const Pick& m_pick;
  bool m_pressed = false;
};

FloatingStatusFrame::FloatingStatusFrame(wxWindow* parent, wxWindowID id, const wxString& title,
                                         const wxPoint& position, const wxSize& size, long style)
    : DesignerToolFrame(parent, id, title, position, size, style) {
  SetBackgroundColour(wxColour(0, 255, 0));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  SetSizer(sizer);
  const int flags = wxALIGN_CENTER_HORIZONTAL | wxALL;
  sizer->Add(5, 5, 0, flags, 5);
  m_description = new wxStaticText(this, wxID_STATIC, _("Floating Status Frame Description Text"), wxDefaultPosition,
                                   wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL, "staticText");
  sizer->Add(m_description, 0, flags, 5);
  sizer->Add(new wxStaticText(this, wxID_STATIC, _("Hit ESC to cancel..."), wxDefaultPosition, wxDefaultSize, 0,
                              "staticText"),
             0, flags, 5);
  sizer->Add(5, 5, 0, flags, 5);
  sizer->Fit(this);
  SetMinSize(GetSize());
  Centre();

  // The window has no control to hold the keyboard focus: it takes the
  // focus itself, so that Esc reaches the program.
  SetCanFocus(true);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &FloatingStatusFrame::OnCaptureLost, this);
}

FloatingStatusFrame::~FloatingStatusFrame() {
  if (!m_pick) return;
  m_pick->windowGone = true;
  EndPick(PickEnd::Abandoned);
  if (HasCapture()) ReleaseMouse();
}

bool FloatingStatusFrame::PickPoint(YGPoint& point) {
  auto* designer = dynamic_cast<DashEditFrame*>(GetParent());
  if (m_pick || !designer || !designer->GetCanvas()) return false;
  Pick pick;
  m_pick = &pick;

  // The tool windows that would cover the canvas step aside; weak
  // references, since they go when the designer does.
  struct SteppedAside {
    wxWeakRef<wxWindow> window;
    bool shown;
  };
  std::vector<SteppedAside> aside;
  for (wxWindow* window : {static_cast<wxWindow*>(designer->GetObjectView()),
                           static_cast<wxWindow*>(designer->GetPropertyFrame()),
                           static_cast<wxWindow*>(designer->GetNeedleTesterFrame())}) {
    if (!window) continue;
    aside.push_back({window, window->IsShown()});
    window->Hide();
  }
  designer->Raise();
  designer->SetFocus();

  SetTitle(_("Select Point"));
  SetDescription(_("Click to select point."));
  Centre(wxBOTH);
  Show();
  Raise();
  SetFocus();
  CaptureMouse();

  {
    PickEvents events(*this, pick);
    pick.loop.Run();
  }

  // Gone with the designer: nothing of this window, the designer or the
  // caller may be touched.
  if (pick.windowGone) return false;
  m_pick = nullptr;
  if (HasCapture()) ReleaseMouse();
  Hide();
  // The crosshair showed the pick's pointer, which has moved on.
  designer->GetCanvas()->HideCrosshair();
  // A closing designer has hidden its tool windows for good.
  if (pick.end == PickEnd::Abandoned) return false;
  for (const SteppedAside& window : aside)
    if (window.window) window.window->Show(window.shown);
  if (pick.end != PickEnd::Picked) return false;
  point = pick.point;
  return true;
}

bool FloatingStatusFrame::IsPicking() const { return m_pick && m_pick->end == PickEnd::Running; }

void FloatingStatusFrame::AbandonPick() { EndPick(PickEnd::Abandoned); }

void FloatingStatusFrame::EndPick(PickEnd end) {
  if (!IsPicking()) return;
  m_pick->end = end;
  if (m_pick->loop.IsRunning()) m_pick->loop.Exit();
}

void FloatingStatusFrame::SetDescription(const wxString& text) {
  m_description->SetLabel(text);
  Fit();
}

wxPoint FloatingStatusFrame::ToCanvas(const wxPoint& screen) const {
  auto* designer = dynamic_cast<DashEditFrame*>(GetParent());
  return designer->GetCanvas()->ScreenToClient(screen);
}

void FloatingStatusFrame::Track(const wxPoint& screen) {
  auto* designer = dynamic_cast<DashEditFrame*>(GetParent());
  designer->GetCanvas()->DrawCrosshair(ToCanvas(screen), nullptr);
  Move(PlaceFloatingStatus(wxGetDisplaySize(), screen, GetSize()));
}

void FloatingStatusFrame::Take(const wxPoint& screen) {
  auto* designer = dynamic_cast<DashEditFrame*>(GetParent());
  m_pick->point = designer->GetCanvas()->PointerToDashboard(ToCanvas(screen));
  EndPick(PickEnd::Picked);
}

void FloatingStatusFrame::OnCaptureLost(wxMouseCaptureLostEvent&) {
  if (!IsPicking()) return;
  // GTK may report the end of an earlier pick's hold on the mouse late,
  // while this window shows again: the window takes the mouse back. Lost
  // because the window went away, the pick has no click to wait for and
  // ends as cancelled.
  if (!IsShown()) {
    EndPick(PickEnd::Cancelled);
    return;
  }
  CallAfter([this] {
    if (IsPicking() && IsShown() && !HasCapture()) CaptureMouse();
  });
}
