#include "app/status/StatusDialog.h"

#include <algorithm>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include "app/events/VexdralEvents.h"
#include "app/status/DebugLog.h"
#include "app/status/EventYield.h"
#include "app/status/StatusArithmetic.h"
#include "app/status/StatusBoard.h"
#include "foundation/YTime.h"

namespace {

constexpr int kTimerId = 10060;
constexpr int kPaceTimerId = 10064;
constexpr int kDescriptionId = 10062;
constexpr int kGaugeId = 10063;

// The modal dialog a person is answering, if any (the latest shown). The
// status window appears beside it, but never disables it nor takes its focus:
// the person's answer must stay possible with the keyboard.
wxDialog* FindOpenModalDialog(const wxWindow* self) {
  wxDialog* found = nullptr;
  for (wxWindow* window : wxTopLevelWindows) {
    auto* dialog = dynamic_cast<wxDialog*>(window);
    if (dialog && dialog != self && dialog->IsModal() && dialog->IsShown()) found = dialog;
  }
  return found;
}

// The entry with the key in entries (a vector of them), or their end.
template <typename Entries>
auto FindKey(Entries& entries, int64_t key) {
  return std::find_if(entries.begin(), entries.end(), [key](const StatusEntry& e) { return e.key == key; });
}

// Shows or hides item within sizer; true when that changed anything.
template <typename Item>
bool ShowIn(wxSizer* sizer, Item* item, bool show) {
  if (sizer->IsShown(item) == show) return false;
  sizer->Show(item, show);
  return true;
}

}  // namespace

StatusDialog::StatusDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                           const wxSize& size, long style)
    : m_timer(this, kTimerId), m_paceTimer(this, kPaceTimerId) {
  Create(parent, id, title, position, size, style);
  // What runs already, and a change queued for an earlier window, are this
  // window's now.
  m_entries = StatusBoard::Get().Take();
  if (!m_entries.empty()) m_paceTimer.StartOnce(1);
}

StatusDialog::~StatusDialog() {
  m_timer.Stop();
  m_paceTimer.Stop();
  if (m_disabler) {
    m_disabler.reset();
    wxEndBusyCursor();
  }
}

bool StatusDialog::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                          const wxSize& size, long style) {
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  if (!wxDialog::Create(parent, id, title, position, size, style)) return false;
  CreateControls();
  GetSizer()->Fit(this);
  GetSizer()->SetSizeHints(this);
  Centre(wxBOTH | wxCENTRE_ON_SCREEN);
  Bind(wxEVT_BUTTON, &StatusDialog::OnCancel, this, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, &StatusDialog::OnClose, this);
  Bind(wxEVT_TIMER, &StatusDialog::OnTimer, this, kTimerId);
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { FollowBoard(); }, kPaceTimerId);
  return true;
}

void StatusDialog::CreateControls() {
  m_topSizer = new wxBoxSizer(wxVERTICAL);
  SetSizer(m_topSizer);

  auto* descriptionSection = new wxBoxSizer(wxVERTICAL);
  m_topSizer->Add(descriptionSection, 0, wxEXPAND);
  descriptionSection->Add(400, 5, 0, wxALIGN_CENTER | wxALL, 5);
  m_description = new wxStaticText(this, kDescriptionId, _("Status Description String"), wxDefaultPosition,
                                   wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
  descriptionSection->Add(m_description, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
  descriptionSection->Add(400, 5, 0, wxALIGN_CENTER | wxALL, 5);

  m_gaugeSection = new wxBoxSizer(wxVERTICAL);
  m_topSizer->Add(m_gaugeSection, 0, wxEXPAND);
  m_gauge = new wxGauge(this, kGaugeId, 100, wxDefaultPosition, wxSize(400, 15), wxGA_HORIZONTAL);
  m_gauge->SetValue(1);
  m_gaugeSection->Add(m_gauge, 0, wxEXPAND | wxALL, 5);

  m_timeSection = new wxBoxSizer(wxVERTICAL);
  m_topSizer->Add(m_timeSection, 0, wxEXPAND);
  m_timeSection->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND | wxALL, 5);
  auto* rows = new wxBoxSizer(wxHORIZONTAL);
  m_timeSection->Add(rows, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
  auto* labels = new wxBoxSizer(wxVERTICAL);
  auto* values = new wxBoxSizer(wxVERTICAL);
  rows->Add(labels, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  rows->Add(5, 5);
  rows->Add(values, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  const wxString captions[3] = {_("Elapsed:"), _("Estimated:"), _("Remaining:")};
  for (int row = 0; row < 3; ++row) {
    m_timeLabels[row] = new wxStaticText(this, wxID_STATIC, captions[row]);
    labels->Add(m_timeLabels[row], 0, wxALIGN_RIGHT);
    m_timeValues[row] = new wxStaticText(this, wxID_STATIC, "00:00:00");
    values->Add(m_timeValues[row], 0, wxALIGN_CENTER_HORIZONTAL);
  }

  m_cancelSection = new wxBoxSizer(wxVERTICAL);
  m_topSizer->Add(m_cancelSection, 0, wxEXPAND);
  m_cancelSection->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND | wxALL, 5);
  m_cancelButton = new wxButton(this, wxID_CANCEL, _("&Cancel"));
  m_cancelSection->Add(m_cancelButton, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
}

// The tasks are those the window heard start and not yet end, in the order
// of what they posted meanwhile; their texts and steps are the board's.
void StatusDialog::HandleStatusUpdate(StatusUpdateEvent& event) {
  if (event.GetShow())
    ShowEntry(event.GetEntry());
  else
    RemoveEntry(event.GetEntry());
}

void StatusDialog::ShowEntry(const StatusEntry& entry) {
  if (FindKey(m_entries, entry.key) == m_entries.end()) m_entries.push_back(entry);
  FollowBoard();
}

void StatusDialog::RemoveEntry(const StatusEntry& entry) {
  const auto known = FindKey(m_entries, entry.key);
  if (known != m_entries.end()) m_entries.erase(known);
  FollowBoard();
}

void StatusDialog::FollowBoard() {
  const std::vector<StatusEntry> latest = StatusBoard::Get().Take();
  for (StatusEntry& entry : m_entries) {
    const auto found = FindKey(latest, entry.key);
    if (found != latest.end()) entry = *found;
  }
  ShowWhatRuns();
  const StatusPace pace = PaceStatusWindow(m_entries, IsShown(), m_lastDisplayMs, YTimeGetMonotonicMs());
  if (!pace.shown) {
    EndBusy();
    if (pace.waitMs > 0)
      m_paceTimer.StartOnce(static_cast<int>(pace.waitMs));
    else
      m_paceTimer.Stop();
    return;
  }
  if (pace.waitMs > 0) {
    if (!m_paceTimer.IsRunning()) m_paceTimer.StartOnce(static_cast<int>(pace.waitMs));
    return;
  }
  BeginBusy();
  DisplayEntry(m_entries.back());
}

void StatusDialog::ShowWhatRuns() {
  // Once nothing runs the field is empty: a task's text left there reads as
  // a task that still runs.
  const std::string text = m_entries.empty() ? std::string() : StatusBarText(m_entries.back().description.c_str());
  if (text == m_statusBarText) return;
  m_statusBarText = text;
  auto* frame = wxDynamicCast(GetParent(), wxFrame);
  if (frame && frame->GetStatusBar()) frame->SetStatusText(wxString::FromUTF8(text), 0);
}

void StatusDialog::DisplayEntry(const StatusEntry& entry) {
  m_current = entry;
  if (!m_current.showProgress) m_current.showEstimated = m_current.showRemaining = false;
  bool changed = false;
  bool relayout = false;

  const wxString label = wxString::FromUTF8(EscapeLabelAmpersands(m_current.description.c_str()));
  if (label != m_description->GetLabel()) {
    m_description->SetLabel(label);
    changed = relayout = true;
  }

  const bool cancelEnabled = m_current.mayCancel && !m_current.cancelRequested;
  if (m_cancelButton->IsEnabled() != cancelEnabled) {
    m_cancelButton->Enable(cancelEnabled);
    changed = true;
  }
  relayout |= ShowIn(m_topSizer, m_cancelSection, m_current.mayCancel);

  const int64_t now = YTimeGetMonotonicMs();
  const StatusFigures figures = ComputeStatusFigures(m_current, now);
  if (m_current.showProgress && (m_gauge->GetRange() != kStatusGaugeRange || m_gauge->GetValue() != figures.gaugePosition)) {
    m_gauge->SetRange(kStatusGaugeRange);
    m_gauge->SetValue(figures.gaugePosition);
    changed = true;
  }
  relayout |= ShowIn(m_topSizer, m_gaugeSection, m_current.showProgress);

  const int64_t spans[3] = {figures.elapsedMs, figures.estimatedMs, figures.remainingMs};
  const bool rowShown[3] = {m_current.showElapsed, m_current.showEstimated, m_current.showRemaining};
  for (int row = 0; row < 3; ++row) {
    const wxString text = FormatStatusTimeSpan(spans[row]);
    if (m_timeValues[row]->GetLabel() != text) {
      m_timeValues[row]->SetLabel(text);
      changed = true;
    }
    relayout |= ShowIn(m_timeLabels[row]->GetContainingSizer(), m_timeLabels[row], rowShown[row]);
    relayout |= ShowIn(m_timeValues[row]->GetContainingSizer(), m_timeValues[row], rowShown[row]);
  }
  relayout |= ShowIn(m_topSizer, m_timeSection, rowShown[0] || rowShown[1] || rowShown[2]);

  if (relayout) {
    Layout();
    // The least size follows the shown sections too: the dialog shrinks to
    // one line of text when that is all it shows.
    GetSizer()->SetSizeHints(this);
  }
  if (!IsShown()) {
    if (FindOpenModalDialog(this))
      ShowWithoutActivating();
    else
      Show();
    changed = true;
  }
  m_lastDisplayMs = now;
  // A task on the GUI thread keeps the loop from painting: the window, the
  // console and the main window are painted now. Otherwise the loop paints.
  if (!m_current.fromGuiThread) return;
  if (changed) {
    Update();
    // GTK paints only from its loop, so a long task on the GUI thread lets
    // the loop run the paint (and other UI) events, never input.
    YieldEventsFor(wxEVT_CATEGORY_UI);
  }
  FlushLogToConsole();
  if (GetParent()) GetParent()->Update();
}

void StatusDialog::BeginBusy() {
  if (m_disabler) return;
  wxBeginBusyCursor();
  m_disabler = std::make_unique<wxWindowDisabler>(this, FindOpenModalDialog(this));
  m_timer.Start(1000);
}

void StatusDialog::EndBusy() {
  if (!m_disabler) return;
  m_disabler.reset();
  wxEndBusyCursor();
  Hide();
}

void StatusDialog::RequestCancel() {
  if (m_current.mayCancel) {
    StatusBoard::Get().RequestCancel(m_current.key);
    m_current.cancelRequested = true;
  }
  m_cancelButton->Enable(false);
  EnableCloseButton(false);
}

void StatusDialog::OnCancel(wxCommandEvent&) { RequestCancel(); }

void StatusDialog::OnClose(wxCloseEvent& event) {
  if (m_current.mayCancel)
    RequestCancel();
  else if (event.CanVeto())
    event.Veto();
}

void StatusDialog::OnTimer(wxTimerEvent&) {
  FollowBoard();
  if (m_entries.empty() && IsShown()) Hide();
}
