#pragma once
// The designer's needle tester: a check box and a 0-100 slider that set a
// test value on every object of the edited dashboard, so that needles can
// be seen anywhere on their travel without live data. Nothing happens until
// one of the two is first used; objects added afterwards keep their own
// value (-1, live, for needles) until the next use.
#include <wx/checkbox.h>
#include <wx/slider.h>

#include "ui/designer/DesignerToolFrame.h"

class KelvoObject;

class NeedleTesterFrame : public DesignerToolFrame {
 public:
  enum : int { kPanelId = 11001, kSliderId = 11002, kCheckId = 11003 };

  NeedleTesterFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                    const wxSize& size, long style);

  wxCheckBox* GetCheckBox() const { return m_check; }
  wxSlider* GetSlider() const { return m_slider; }

  // The slider's value when the box is ticked; 0 (the start of the travel,
  // not the -1 of a live value) when it is not.
  static double TestValue(bool ticked, int sliderValue);
  // Gives every object below the root, depth first in child order, the
  // test value; the root itself is left alone.
  static void SetTestValueBelow(KelvoObject& root, double value);

 private:
  void ApplyTestValue(wxCommandEvent& event);

  wxCheckBox* m_check = nullptr;
  wxSlider* m_slider = nullptr;

  wxDECLARE_ABSTRACT_CLASS(NeedleTesterFrame);
};
