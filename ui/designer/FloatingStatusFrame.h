#pragma once
// The designer's floating status window, which runs point picking: a
// property row or an editor dialog asks the user to click a point on the
// canvas and gets it in dashboard coordinates. While a pick runs the window
// holds the mouse, follows it with the canvas's crosshair, steps out of its
// way, and ends on a click (anywhere) or Esc.
//
// A window manager may map the window too late for its hold on the mouse to
// take, and may give the keyboard to another window: the pick therefore
// also watches the mouse and the keys of every window of the program, so
// that a click on the canvas and Esc end it wherever they arrive.
#include <wx/stattext.h>

#include "nivragfex/YGGeometry.h"
#include "ui/designer/DesignerToolFrame.h"

class FloatingStatusFrame : public DesignerToolFrame {
 public:
  FloatingStatusFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                      const wxSize& size, long style);
  // A pick still running learns that its window is gone and ends with false.
  ~FloatingStatusFrame() override;

  // Lets the user click a point on the canvas, in a nested event loop: true
  // with the point as the XY window showed it (each coordinate rounded to
  // three decimals); false, the point unchanged, on Esc, when the window
  // loses the mouse, when the designer closes meanwhile (the caller may be
  // gone with it: it touches nothing then), or when a pick is already
  // running. The object tree, the property frame and the needle tester are
  // hidden during the pick and come back as they were.
  bool PickPoint(YGPoint& point);
  // Whether a pick waits for its click or Esc.
  bool IsPicking() const;
  // The designer is closing: a running pick ends with false and leaves the
  // other tool windows as the designer left them.
  void AbandonPick();

  // Sets the first line of text and fits the window to it again.
  void SetDescription(const wxString& text);
  wxString GetDescription() const { return m_description->GetLabel(); }

 private:
  struct Pick;
  class PickEvents;
  enum class PickEnd { Running, Picked, Cancelled, Abandoned };

  void EndPick(PickEnd end);
  // A screen position in the canvas's client area.
  wxPoint ToCanvas(const wxPoint& screen) const;
  // The pointer at a screen position: the crosshair follows it and this
  // window keeps out of its way.
  void Track(const wxPoint& screen);
  // The click at a screen position: its point on the dashboard ends the
  // pick.
  void Take(const wxPoint& screen);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);

  wxStaticText* m_description = nullptr;
  // The running pick's state; it lives on PickPoint's stack.
  Pick* m_pick = nullptr;

  wxDECLARE_ABSTRACT_CLASS(FloatingStatusFrame);
};
