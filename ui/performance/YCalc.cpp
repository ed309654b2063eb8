#include "ui/performance/YCalc.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include "app/base/AppIdentity.h"
#include "app/base/ImageArchive.h"

wxIMPLEMENT_CLASS(YCalc, wxFrame);

namespace {

using K = CalculatorKey;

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

wxButton* AddKey(wxWindow* parent, CalculatorKey key, const wxSize& size) {
  const CalculatorKeyInfo& info = GetCalculatorKeyInfo(key);
  auto* button = new wxButton(parent, info.id, wxGetTranslation(info.label), wxDefaultPosition, size);
  const wxColour colour = LabelColour(info.colour);
  if (colour.IsOk()) button->SetForegroundColour(colour);
  return button;
}

template <size_t N>
wxGridSizer* AddGrid(wxWindow* parent, const CalculatorKey (&keys)[N], int columns) {
  auto* grid = new wxGridSizer(int(N) / columns, columns, kGap, kGap);
  for (CalculatorKey key : keys) grid->Add(AddKey(parent, key, kKeySize));
  return grid;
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
  m_inv = new wxCheckBox(modifiers->GetStaticBox(), kCalculatorInvId, wxGetTranslation(GetCalculatorKeyInfo(K::Inv).label));
  m_hyp = new wxCheckBox(modifiers->GetStaticBox(), kCalculatorHypId, wxGetTranslation(GetCalculatorKeyInfo(K::Hyp).label));
  modifiers->Add(m_inv, 0, wxALL, 5);
  modifiers->Add(m_hyp, 0, wxALL, 5);
  auto* clearRow = new wxBoxSizer(wxHORIZONTAL);
  clearRow->Add(modifiers, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
  clearRow->AddStretchSpacer();
  for (CalculatorKey key : {K::Backspace, K::AllClear, K::Clear})
    clearRow->Add(AddKey(panel, key, wxDefaultSize), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, kGap);
  column->Add(clearRow, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);

  auto* keyRow = new wxBoxSizer(wxHORIZONTAL);
  keyRow->Add(AddGrid(panel, kFunctionGrid, 4), 0, wxRIGHT, 3 * kGap);
  keyRow->Add(AddGrid(panel, kNumberGrid, 4), 0, wxRIGHT, 3 * kGap);
  auto* third = new wxBoxSizer(wxVERTICAL);
  third->Add(AddGrid(panel, kThirdGrid, 2));
  third->Add(AddKey(panel, K::Equals, wxSize(2 * kKeySize.x + kGap, kKeySize.y)), 0, wxTOP, kGap);
  keyRow->Add(third);
  column->Add(keyRow, 0, wxALL, 5);

  panel->SetSizer(column);
  // The window keeps its size unless the keys need more.
  wxSize client = GetClientSize();
  client.IncTo(column->ComputeFittingClientSize(this));
  SetClientSize(client);

  Bind(wxEVT_BUTTON, &YCalc::OnKey, this, kCalculatorFirstKeyId,
       kCalculatorFirstKeyId + int(CalculatorKey::Equals));
  Bind(wxEVT_CHECKBOX, &YCalc::OnModifier, this, kCalculatorInvId, kCalculatorHypId);
}

void YCalc::OnKey(wxCommandEvent& event) { Press(CalculatorKey(event.GetId() - kCalculatorFirstKeyId)); }

void YCalc::OnModifier(wxCommandEvent& event) {
  Press(event.GetId() == kCalculatorInvId ? CalculatorKey::Inv : CalculatorKey::Hyp);
}

void YCalc::Press(CalculatorKey key) {
  PressCalculatorKey(m_state, key);
  ShowState();
  if (GetCalculatorKeyInfo(key).focusesDisplay) m_display->SetFocus();
}

void YCalc::ShowState() {
  m_display->ChangeValue(wxString::FromUTF8(m_state.display));
  m_inv->SetValue(m_state.inv);
  m_hyp->SetValue(m_state.hyp);
}

wxWindow* OpenCalculator(const WindowRequest& request) {
  auto* calculator =
      new YCalc(request.parent, request.id, request.title, request.position, request.size, request.style);
  calculator->Show();
  return calculator;
}
