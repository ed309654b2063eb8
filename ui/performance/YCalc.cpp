/*
 * Turns clicks, box changes and mapped keystrokes into a CalculatorKey and sends them through
 * Press, which lets the rules change m_state and then redraws the display and both boxes from it.
 * The controls are therefore a view of the state and are not read back. Create makes the frame
 * before its controls, and the handlers are bound once the controls exist. A button's id is its
 * key's number counted from kCalculatorFirstKeyId, so the ids and the enum must stay in step.
 */
#include "ui/performance/YCalc.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include <vector>

#include "app/base/AppIdentity.h"
#include "app/base/ImageArchive.h"

wxIMPLEMENT_CLASS(YCalc, wxFrame);

namespace {

using K = CalculatorKey;

// The smallest key; a key whose label needs more grows (and its grid with it).
const wxSize kKeySize(36, 29);
constexpr int kGap = 4;

// The three key groups, row by row.
constexpr CalculatorKey kFunctionGrid[] = {K::Sin,   K::Cos,    K::Tan,     K::MemoryStore,
                                           K::Log,   K::Ln,     K::Factorial, K::MemoryAdd,
                                           K::Power, K::Square, K::Cube,    K::MemoryRecall,
                                           K::Root,  K::NthRoot, K::Reciprocal, K::MemoryClear};
constexpr CalculatorKey kNumberGrid[] = {K::Digit7, K::Digit8, K::Digit9, K::Divide,   K::Digit4, K::Digit5,
                                         K::Digit6, K::Multiply, K::Digit1, K::Digit2, K::Digit3, K::Subtract,
                                         K::Digit0, K::Negate, K::Point,  K::Add};
constexpr CalculatorKey kThirdGrid[] = {K::Modulo, K::And, K::Or, K::Xor, K::Complement, K::Pi};

// Default yields the null colour, which AddKey takes as a sign to keep the theme's own text
// colour.
wxColour LabelColour(CalculatorLabelColour colour) {
  switch (colour) {
    case CalculatorLabelColour::Function: return wxColour(255, 0, 255);
    case CalculatorLabelColour::Memory:
    case CalculatorLabelColour::Operator: return wxColour(255, 0, 0);
    case CalculatorLabelColour::Number: return wxColour(0, 0, 255);
    case CalculatorLabelColour::Default: break;
  }
  return wxNullColour;
}

wxButton* AddKey(wxWindow* parent, CalculatorKey key) {
  const CalculatorKeyInfo& info = GetCalculatorKeyInfo(key);
  // wxBU_EXACTFIT drops the platform's usual minimum button width, so the best size that SizeKeys
  // measures comes from the label.
  auto* button = new wxButton(parent, info.id, wxGetTranslation(info.label), wxDefaultPosition, wxDefaultSize,
                              wxBU_EXACTFIT);
  const wxColour colour = LabelColour(info.colour);
  if (colour.IsOk()) button->SetForegroundColour(colour);
  return button;
}

// Each key fills its cell of the grid; the cells get their size from
// SizeKeys.
template <size_t N>
wxGridSizer* AddGrid(wxWindow* parent, const CalculatorKey (&keys)[N], int columns, std::vector<wxButton*>& added) {
  // The row count is an integer division, 16 / 4 = 4 or 6 / 2 = 3, so the number of keys must be a
  // multiple of the columns.
  auto* grid = new wxGridSizer(int(N) / columns, columns, kGap, kGap);
  for (CalculatorKey key : keys) {
    added.push_back(AddKey(parent, key));
    grid->Add(added.back(), 0, wxEXPAND);
  }
  return grid;
}

// The keys take the size of the largest label's key, at least kKeySize: the
// grids line up and no label is clipped.
void SizeKeys(const std::vector<wxButton*>& keys) {
  // Width and height grow independently: keys of 50 × 27 and 30 × 31 raise 36 × 29 to 50 × 31,
  // which both then get. The first pass must finish before the second, or early keys would stay
  // smaller.
  wxSize size = kKeySize;
  for (wxButton* key : keys) size.IncTo(key->GetBestSize());
  for (wxButton* key : keys) key->SetMinSize(size);
}

// The character a key typed (the shifted one: "+" rather than "="). GTK's
// raw key code is the key symbol, which is the character for printable
// ASCII; the key event's own character is that of the unshifted key.
wchar_t TypedCharacter(const wxKeyEvent& event) {
  // For Shift and "=" the symbol is 0x2B, so "+" is returned although the event itself says "=".
  // Symbols outside 0x20 to 0x7e fall back to the event's character, and 0 means that there is
  // none.
  const wxUint32 symbol = event.GetRawKeyCode();
  if (symbol >= 0x20 && symbol < 0x7f) return wchar_t(symbol);
  return event.GetUnicodeKey() == WXK_NONE ? 0 : wchar_t(event.GetUnicodeKey());
}

}  // namespace

YCalc::YCalc(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position, const wxSize& size,
             long style) {
  Create(parent, id, title, position, size, style);
}

bool YCalc::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                   const wxSize& size, long style) {
  if (!wxFrame::Create(parent, id, title, position, size, style, "frame")) return false;
  CreateControls();
  SetIcon(LoadArchiveIcon("vexdral16x16.png", wxBITMAP_TYPE_PNG));
  Centre();
  // This replaces the title that was passed in.
  SetTitle(wxString::Format(_("%s Calculator"), GetProductTitle()));
  return true;
}

void YCalc::CreateControls() {
  auto* panel = new wxPanel(this, kPanelId, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
  auto* column = new wxBoxSizer(wxVERTICAL);

  m_display = new wxTextCtrl(panel, kDisplayId, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                             wxTE_READONLY | wxTE_RIGHT);
  column->Add(m_display, 0, wxEXPAND | wxALL, 5);

  auto* modifiers = new wxStaticBoxSizer(wxHORIZONTAL, panel, wxEmptyString);
  // The check boxes are children of the static box rather than of the panel, as wxWidgets advises
  // for controls drawn inside one.
  m_inv = new wxCheckBox(modifiers->GetStaticBox(), kCalculatorInvId, wxGetTranslation(GetCalculatorKeyInfo(K::Inv).label));
  m_hyp = new wxCheckBox(modifiers->GetStaticBox(), kCalculatorHypId, wxGetTranslation(GetCalculatorKeyInfo(K::Hyp).label));
  modifiers->Add(m_inv, 0, wxALL, 5);
  modifiers->Add(m_hyp, 0, wxALL, 5);
  auto* clearRow = new wxBoxSizer(wxHORIZONTAL);
  clearRow->Add(modifiers, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
  clearRow->AddStretchSpacer();
  for (CalculatorKey key : {K::Backspace, K::AllClear, K::Clear}) {
    wxButton* button = AddKey(panel, key);
    // Sized one by one, so a long label here widens its own key and leaves the grids alone.
    SizeKeys({button});
    clearRow->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, kGap);
  }
  column->Add(clearRow, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);

  auto* keyRow = new wxBoxSizer(wxHORIZONTAL);
  std::vector<wxButton*> gridKeys;
  keyRow->Add(AddGrid(panel, kFunctionGrid, 4, gridKeys), 0, wxRIGHT, 3 * kGap);
  keyRow->Add(AddGrid(panel, kNumberGrid, 4, gridKeys), 0, wxRIGHT, 3 * kGap);
  auto* third = new wxBoxSizer(wxVERTICAL);
  third->Add(AddGrid(panel, kThirdGrid, 2, gridKeys));
  // This has to wait until the three grids have put their keys in gridKeys, and has to come before
  // "=" takes its height from the first of them.
  SizeKeys(gridKeys);
  // "=" spans the two columns above it, one key high.
  wxButton* equals = AddKey(panel, K::Equals);
  // A width of -1 sets no minimum; wxEXPAND then stretches the key to the width of the column.
  equals->SetMinSize(wxSize(-1, gridKeys.front()->GetMinSize().y));
  third->Add(equals, 0, wxEXPAND | wxTOP, kGap);
  keyRow->Add(third);
  column->Add(keyRow, 0, wxALL, 5);

  panel->SetSizer(column);
  ShowState();
  // The window is as large as its display and keys: no empty area below
  // or beside them.
  SetClientSize(column->ComputeFittingClientSize(this));

  // Button events climb from the panel to the frame, so one binding serves the whole id range,
  // both ends included. Equals must remain the highest numbered button key.
  Bind(wxEVT_BUTTON, &YCalc::OnKey, this, kCalculatorFirstKeyId,
       kCalculatorFirstKeyId + int(CalculatorKey::Equals));
  Bind(wxEVT_CHECKBOX, &YCalc::OnModifier, this, kCalculatorInvId, kCalculatorHypId);
  // The hook sees a key before the focused control does, so Enter can press a calculator key
  // instead of the button that has the focus.
  Bind(wxEVT_CHAR_HOOK, &YCalc::OnCharHook, this);
}

void YCalc::OnCharHook(wxKeyEvent& event) {
  CalculatorKey key;
  // Combinations with Ctrl or Alt are left to menus and the system; Shift is let through because
  // characters such as "+" may need it. The key is set only if the lookup succeeds.
  if ((event.GetModifiers() & (wxMOD_CONTROL | wxMOD_ALT)) == 0 &&
      GetCalculatorKeyOfKeyboard(event.GetKeyCode(), TypedCharacter(event), key)) {
    Press(key);
    return;
  }
  // Without Skip, unmapped keys would never reach the focused control.
  event.Skip();
}

void YCalc::OnKey(wxCommandEvent& event) { Press(CalculatorKey(event.GetId() - kCalculatorFirstKeyId)); }

// The box's new tick is not read: the rules change the state, and ShowState then sets the box to
// match it.
void YCalc::OnModifier(wxCommandEvent& event) {
  Press(event.GetId() == kCalculatorInvId ? CalculatorKey::Inv : CalculatorKey::Hyp);
}

void YCalc::Press(CalculatorKey key) {
  PressCalculatorKey(m_state, key);
  ShowState();
  if (GetCalculatorKeyInfo(key).focusesDisplay) m_display->SetFocus();
}

void YCalc::ShowState() {
  // On an error the display text is a message key to translate, otherwise it is shown as it is.
  // ChangeValue, like SetValue on the boxes, sends no event, so a redraw cannot start another key
  // press.
  m_display->ChangeValue(m_state.error ? wxGetTranslation(m_state.display) : wxString::FromUTF8(m_state.display));
  m_inv->SetValue(m_state.inv);
  m_hyp->SetValue(m_state.hyp);
}

wxWindow* OpenCalculator(ShellContext&, const WindowRequest& request) {
  // The frame lives on the heap because it outlasts this call; wxWidgets destroys it when the user
  // closes it.
  auto* calculator =
      new YCalc(request.parent, request.id, request.title, request.position, request.size, request.style);
  calculator->Show();
  return calculator;
}
