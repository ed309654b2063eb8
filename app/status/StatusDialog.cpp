#include "app/status/StatusDialog.h"

#include <algorithm>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/evtloop.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include "app/status/DebugLog.h"
#include "app/status/StatusArithmetic.h"
#include "app/events/VexdralEvents.h"
#include "foundation/YTime.h"

namespace {

constexpr int kTimerId = 10060;
constexpr int kDescriptionId = 10062;
constexpr int kGaugeId = 10063;

// GTK paints only from its loop, so a long task on the GUI thread lets the
// loop run the paint (and other UI) events, never input.
void RepaintNow() {
  if (!wxTheApp) return;
  wxEventLoopBase* loop = wxEventLoopBase::GetActive();
  if (loop) {
    if (!loop->IsYielding()) loop->YieldFor(wxEVT_CATEGORY_UI);
    return;
  }
  wxGUIEventLoop temporary;
  wxEventLoopActivator activate(&temporary);
  temporary.YieldFor(wxEVT_CATEGORY_UI);
}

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
    : m_timer(this, kTimerId) {
  Create(parent, id, title, position, size, style);
}

StatusDialog::~StatusDialog() {
  m_timer.Stop();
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

void StatusDialog::HandleStatusUpdate(StatusUpdateEvent& event) {
  if (event.GetShow())
    ShowEntry(event.GetEntry());
  else
    RemoveEntry(event.GetEntry());
}

void StatusDialog::StoreEntry(const StatusEntry& entry, bool append) {
  YMutexLocker hold(m_lock);
  auto stored = std::find_if(m_entries.begin(), m_entries.end(),
                             [&entry](const StatusEntry& e) { return e.key == entry.key; });
  if (stored != m_entries.end()) {
    // A worker's update queued before the user cancelled must not undo the cancel.
    const bool cancelled = stored->cancelRequested;
    *stored = entry;
    stored->cancelRequested = cancelled || entry.cancelRequested;
  } else if (append) {
    m_entries.push_back(entry);
  }
}

void StatusDialog::ShowEntry(const StatusEntry& entry) {
  YMutexLocker hold(m_lock);
  StoreEntry(entry, true);
  BeginBusy();
  DisplayEntry(GetEntry(entry));
}

void StatusDialog::RemoveEntry(const StatusEntry& entry) {
  YMutexLocker hold(m_lock);
  auto stored = std::find_if(m_entries.begin(), m_entries.end(),
                             [&entry](const StatusEntry& e) { return e.key == entry.key; });
  if (stored != m_entries.end()) m_entries.erase(stored);
  if (!m_entries.empty())
    DisplayEntry(StatusEntry(m_entries.back()));
  else
    EndBusy();
}

StatusEntry StatusDialog::GetEntry(const StatusEntry& entry) const {
  YMutexLocker hold(m_lock);
  for (const StatusEntry& e : m_entries)
    if (e.key == entry.key) return e;
  return StatusEntry();
}

bool StatusDialog::IsBusy() const {
  YMutexLocker hold(m_lock);
  return m_disabler != nullptr;
}

void StatusDialog::DisplayEntry(const StatusEntry& entry) {
  YMutexLocker hold(m_lock);
  m_current = entry;
  StoreEntry(entry, false);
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

  const StatusFigures figures = ComputeStatusFigures(m_current, YTimeGetMonotonicMs());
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
  if (changed) {
    Update();
    RepaintNow();
  }
  FlushLogToConsole();
  if (GetParent()) GetParent()->Update();
}

void StatusDialog::BeginBusy() {
  YMutexLocker hold(m_lock);
  if (m_disabler) return;
  wxBeginBusyCursor();
  m_disabler = std::make_unique<wxWindowDisabler>(this, FindOpenModalDialog(this));
  m_timer.Start(1000);
}

void StatusDialog::EndBusy() {
  YMutexLocker hold(m_lock);
  if (!m_disabler) return;
  m_disabler.reset();
  wxEndBusyCursor();
  Hide();
}

void StatusDialog::RequestCancel() {
  YMutexLocker hold(m_lock);
  m_current.cancelRequested = m_current.mayCancel;
  auto stored = std::find_if(m_entries.begin(), m_entries.end(),
                             [this](const StatusEntry& e) { return e.key == m_current.key; });
  if (stored != m_entries.end()) stored->cancelRequested = m_current.cancelRequested;
  m_cancelButton->Enable(false);
  EnableCloseButton(false);
}

void StatusDialog::OnCancel(wxCommandEvent&) { RequestCancel(); }

void StatusDialog::OnClose(wxCloseEvent& event) {
  YMutexLocker hold(m_lock);
  if (m_current.mayCancel)
    RequestCancel();
  else if (event.CanVeto())
    event.Veto();
}

void StatusDialog::OnTimer(wxTimerEvent&) {
  YMutexLocker hold(m_lock);
  if (!m_entries.empty()) {
    DisplayEntry(StatusEntry(m_entries.back()));
    return;
  }
  EndBusy();
  if (IsShown()) Hide();
}
