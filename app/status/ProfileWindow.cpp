#include "app/status/ProfileWindow.h"

#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "app/base/TextFieldFit.h"
#include "foundation/YTime.h"

wxIMPLEMENT_DYNAMIC_CLASS(ProfileWindow, wxFrame);

namespace {

constexpr int kTimerId = 90;

// A stopwatch, so the monotonic clock: a change of the system time would
// give negative or huge intervals.
int64_t Now() { return YTimeGetMonotonicMs(); }

// Frames can come thousands a second, mostly with the same figures: an
// unchanged value is neither set nor painted again.
void ShowValue(wxTextCtrl* control, double value) {
  const wxString text = wxString::FromUTF8(FormatProfileValue(value));
  if (text == control->GetValue()) return;
  control->ChangeValue(text);
  control->Update();
}

}  // namespace

ProfileWindow::ProfileWindow() : m_meter(Now()), m_timer(this, kTimerId) {
  Bind(wxEVT_TIMER, &ProfileWindow::OnTimer, this, kTimerId);
  Bind(wxEVT_CLOSE_WINDOW, &ProfileWindow::OnClose, this);
}

ProfileWindow::ProfileWindow(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                             const wxSize& size, long style)
    : ProfileWindow() {
  Create(parent, id, title, position, size, style);
}

bool ProfileWindow::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                           const wxSize& size, long style) {
  if (!wxFrame::Create(parent, id, title, position, size, style)) return false;
  CreateControls();
  GetSizer()->SetSizeHints(this);
  Centre(wxBOTH);
  m_timer.Start(1000);
  return true;
}

void ProfileWindow::CreateControls() {
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);
  auto* grid = new wxFlexGridSizer(2, 0, 0);
  grid->AddGrowableCol(1);
  top->Add(grid, 0, wxEXPAND);

  const struct {
    const char* caption;
    int captionId;
    int valueId;
    wxTextCtrl* ProfileWindow::*value;
  } kRows[] = {
      {wxTRANSLATE("Time Per Frame:"), 10094, 10247, &ProfileWindow::m_timePerFrame},
      {wxTRANSLATE("Calculated FPS:"), 10000, 10248, &ProfileWindow::m_calculatedFps},
      {wxTRANSLATE("Actual FPS:"), 10001, 10264, &ProfileWindow::m_actualFps},
  };
  for (const auto& row : kRows) {
    const wxString caption = wxGetTranslation(row.caption);
    auto* captionControl =
        new wxTextCtrl(this, row.captionId, caption, wxDefaultPosition, wxDefaultSize, wxTE_READONLY | wxBORDER_STATIC);
    // Wide enough to read the whole (translated) caption.
    FitTextFieldToWidest(captionControl, caption);
    grid->Add(captionControl, 0, wxEXPAND);
    this->*row.value = new wxTextCtrl(this, row.valueId, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                      wxTE_READONLY | wxTE_RIGHT | wxBORDER_STATIC);
    // Expanded, a value fills its cell: centring it vertically adds nothing.
    grid->Add(this->*row.value, 0, wxEXPAND);
  }
}

void ProfileWindow::FrameTick() {
  m_meter.FrameTick(Now());
  ShowValue(m_timePerFrame, m_meter.GetTimePerFrame());
  ShowValue(m_calculatedFps, m_meter.GetCalculatedFps());
}

void ProfileWindow::OnTimer(wxTimerEvent&) {
  m_meter.TimerTick(Now());
  ShowValue(m_actualFps, m_meter.GetActualFps());
}

void ProfileWindow::OnClose(wxCloseEvent& event) {
  if (!event.CanVeto()) {
    event.Skip();  // a forced close destroys the window
    return;
  }
  event.Veto();
  Hide();
}
