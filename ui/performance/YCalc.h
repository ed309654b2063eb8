#pragma once
// The calculator window: a display, the Inv and Hyp boxes and 42 keys, and
// the keyboard. Each
// Calculator command opens a new one that keeps its own state; nothing is
// stored when it closes. The arithmetic is CalculatorRules: a click becomes
// a key of the rules, then the display and the boxes show the new state.
// GUI thread.
#include <wx/frame.h>

#include "app/toolwindows/WindowOpeners.h"
#include "ui/performance/CalculatorRules.h"

class wxCheckBox;
class wxTextCtrl;

class YCalc : public wxFrame {
 public:
  enum : wxWindowID { kPanelId = 28001, kDisplayId = 28002 };

  YCalc(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position, const wxSize& size,
        long style);
  // Creates the frame (window name "frame") and its controls, centres it and
  // titles it "<product> Calculator".
  bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position, const wxSize& size,
              long style);

  const CalculatorState& GetState() const { return m_state; }

 private:
  void CreateControls();
  void OnKey(wxCommandEvent& event);
  void OnModifier(wxCommandEvent& event);
  // The keyboard's digits, operators, Enter, Backspace, Escape and Delete
  // press their keys wherever the focus is in the window.
  void OnCharHook(wxKeyEvent& event);
  void Press(CalculatorKey key);
  // The display's text and both boxes from the state.
  void ShowState();

  CalculatorState m_state;
  wxTextCtrl* m_display = nullptr;
  wxCheckBox* m_inv = nullptr;
  wxCheckBox* m_hyp = nullptr;

  wxDECLARE_CLASS(YCalc);
};

// The opener the program registers for "YCalc": a new calculator, shown.
wxWindow* OpenCalculator(ShellContext& shell, const WindowRequest& request);
