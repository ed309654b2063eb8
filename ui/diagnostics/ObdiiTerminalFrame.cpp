#include "ui/diagnostics/ObdiiTerminalFrame.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/base/AppIdentity.h"
#include "app/config/PidSelection.h"
#include "app/events/VexdralEvents.h"
#include "app/toolwindows/ShellContext.h"
#include "app/toolwindows/TabReportPrintout.h"
#include "app/worker/Obd2Thread.h"
#include "engine/ObdiiScanMode.h"

namespace {

// The captions of the byte check boxes, which the byte choice lists.
wxString ByteCaption(size_t index) { return wxString::Format(_("Byte %u"), unsigned(index + 1)); }

std::string ToUtf8(const wxString& text) { return text.utf8_string(); }

}  // namespace

// Known to the class information by name, without a default constructor.
wxIMPLEMENT_CLASS(ObdiiTerminalFrame, VexdralChildFrame);

wxBEGIN_EVENT_TABLE(ObdiiTerminalFrame, VexdralChildFrame)
  EVT_CHECKBOX(ObdiiTerminalFrame::kEnableId, ObdiiTerminalFrame::OnEnableTerminal)
  EVT_UPDATE_UI(ObdiiTerminalFrame::kEnableId, ObdiiTerminalFrame::OnUpdateEnableTerminal)
  EVT_UPDATE_UI(ObdiiTerminalFrame::kJ1979PageId, ObdiiTerminalFrame::OnUpdateTerminalControl)
  EVT_BUTTON(ObdiiTerminalFrame::kJ1979SendId, ObdiiTerminalFrame::OnSendJ1979Message)
  EVT_BUTTON(ObdiiTerminalFrame::kCustomSendId, ObdiiTerminalFrame::OnSendCustomMessage)
  EVT_TEXT_ENTER(ObdiiTerminalFrame::kCustomTextId, ObdiiTerminalFrame::OnCustomTextEnter)
  EVT_UPDATE_UI(ObdiiTerminalFrame::kCustomSendId, ObdiiTerminalFrame::OnUpdateTerminalControl)
  EVT_UPDATE_UI(ObdiiTerminalFrame::kBitmaskPageId, ObdiiTerminalFrame::OnUpdateTerminalControl)
  EVT_CHOICE(ObdiiTerminalFrame::kByteChoiceId, ObdiiTerminalFrame::OnByteSelected)
  EVT_COMMAND_RANGE(ObdiiTerminalFrame::kFirstBitId, ObdiiTerminalFrame::kFirstBitId + 7, wxEVT_CHECKBOX,
                    ObdiiTerminalFrame::OnBitChanged)
  EVT_COMMAND_RANGE(ObdiiTerminalFrame::kFirstByteId, ObdiiTerminalFrame::kFirstByteId + 7, wxEVT_CHECKBOX,
                    ObdiiTerminalFrame::OnByteEnabled)
  EVT_UPDATE_UI_RANGE(ObdiiTerminalFrame::kFirstByteId + 1, ObdiiTerminalFrame::kFirstByteId + 7,
                      ObdiiTerminalFrame::OnUpdateByteControl)
  EVT_UPDATE_UI_RANGE(ObdiiTerminalFrame::kFirstValueId, ObdiiTerminalFrame::kFirstValueId + 7,
                      ObdiiTerminalFrame::OnUpdateByteControl)
  EVT_BUTTON(ObdiiTerminalFrame::kBitmaskSendId, ObdiiTerminalFrame::OnSendBitmaskMessage)
  EVT_UPDATE_UI(ObdiiTerminalFrame::kLogId, ObdiiTerminalFrame::OnUpdateTerminalControl)
wxEND_EVENT_TABLE()

ObdiiTerminalFrame::ObdiiTerminalFrame(ShellContext& shell, wxAuiMDIParentFrame* parent, wxWindowID id,
                                       const wxString& title, const wxPoint& position, const wxSize& size, long style)
    : m_shell(shell) {
  Create(parent, id, title, position, size, style);
}

ObdiiTerminalFrame::~ObdiiTerminalFrame() = default;

bool ObdiiTerminalFrame::Create(wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title,
                                const wxPoint& position, const wxSize& size, long style) {
  if (!VexdralChildFrame::Create(parent, id, title, position, size, style)) return false;
  CreateControls();
  Centre(wxBOTH);
  wxArrayString values;
  for (unsigned i = 0; i < 256; ++i) values.Add(wxString::Format("%02X", i));
  for (wxChoice* choice : {m_mode, m_pid}) {
    choice->Freeze();
    choice->Append(values);
    choice->Thaw();
  }
  m_mode->SetSelection(1);
  m_pid->SetSelection(0);
  UpdateByteChoice();
  UpdateCustomHint();
  m_answerWait.SetOwner(this);
  Bind(wxEVT_TIMER, &ObdiiTerminalFrame::OnAnswerWaitOver, this, m_answerWait.GetId());
  return true;
}

void ObdiiTerminalFrame::UpdateCustomHint() {
  if (!m_customHint) return;
  const wxString hint = BuildCustomMessageHint(ConnectedProtocol());
  if (m_customHint->GetLabel() == hint) return;
  m_customHint->SetLabel(hint);
  m_customHint->GetParent()->Layout();
}

void ObdiiTerminalFrame::CreateControls() {
  auto* frameSizer = new wxBoxSizer(wxVERTICAL);
  SetSizer(frameSizer);
  auto* inner = new wxBoxSizer(wxVERTICAL);
  frameSizer->Add(inner, 1, wxEXPAND | wxALL, 5);
  m_enable = new wxCheckBox(this, kEnableId, _("Enable OBD-II Terminal"), wxDefaultPosition, wxDefaultSize, 0,
                            wxDefaultValidator, "check");
  inner->Add(m_enable, 0, wxALL, 5);
  m_notebook = new wxNotebook(this, kNotebookId, wxDefaultPosition, wxDefaultSize, wxNB_TOP, "notebook");
  inner->Add(m_notebook, 0, wxEXPAND | wxALL, 5);
  m_log = new wxTextCtrl(this, kLogId, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                         wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH2 | wxTE_NOHIDESEL | wxVSCROLL | wxSUNKEN_BORDER,
                         wxDefaultValidator, "text");
  inner->Add(m_log, 1, wxEXPAND | wxALL, 5);
  CreateJ1979Page();
  CreateCustomPage();
  CreateBitmaskPage();
}

void ObdiiTerminalFrame::CreateJ1979Page() {
  auto* page = new wxPanel(m_notebook, kJ1979PageId, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel");
  auto* pageSizer = new wxBoxSizer(wxHORIZONTAL);
  page->SetSizer(pageSizer);
  auto* grid = new wxFlexGridSizer(2, 3, 0, 0);
  pageSizer->Add(grid, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  for (const wxString& label : {_("Mode:"), _("PID:")})
    grid->Add(new wxStaticText(page, wxID_STATIC, label, wxDefaultPosition, wxDefaultSize, 0, "staticText"), 0,
              wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxTOP, 5);
  grid->Add(5, 5);
  const long centred = wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxBOTTOM;
  m_mode = new wxChoice(page, kModeId, wxDefaultPosition, wxSize(60, -1), 0, nullptr, 0, wxDefaultValidator, "choice");
  grid->Add(m_mode, 0, centred, 5);
  m_pid = new wxChoice(page, kPidId, wxDefaultPosition, wxSize(60, -1), 0, nullptr, 0, wxDefaultValidator, "choice");
  grid->Add(m_pid, 0, centred, 5);
  grid->Add(new wxButton(page, kJ1979SendId, _("Send"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                         "button"),
            0, centred, 5);
  m_notebook->AddPage(page, _("SAE-J1979 Send"));
}

void ObdiiTerminalFrame::CreateCustomPage() {
  auto* page = new wxPanel(m_notebook, kCustomPageId, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel");
  auto* pageSizer = new wxBoxSizer(wxHORIZONTAL);
  page->SetSizer(pageSizer);
  auto* column = new wxBoxSizer(wxVERTICAL);
  pageSizer->Add(column, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  m_customHint = new wxStaticText(page, wxID_STATIC, BuildCustomMessageHint(0), wxDefaultPosition, wxDefaultSize, 0,
                                  "staticText");
  column->Add(m_customHint, 0, wxLEFT | wxRIGHT | wxTOP, 5);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  column->Add(row, 0, wxEXPAND);
  // Enter sends the message, as the button beside it does.
  m_customText = new wxTextCtrl(page, kCustomTextId, wxEmptyString, wxDefaultPosition, wxSize(350, -1),
                                wxTE_PROCESS_ENTER, wxDefaultValidator, "text");
  row->Add(m_customText, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxBOTTOM, 5);
  row->Add(new wxButton(page, kCustomSendId, _("Send"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                        "button"),
           0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxBOTTOM, 5);
  m_notebook->AddPage(page, _("Custom Send"));
}

void ObdiiTerminalFrame::CreateBitmaskPage() {
  auto* page = new wxPanel(m_notebook, kBitmaskPageId, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel");
  auto* pageSizer = new wxBoxSizer(wxVERTICAL);
  page->SetSizer(pageSizer);
  auto* bitRow = new wxBoxSizer(wxHORIZONTAL);
  pageSizer->Add(bitRow, 0, wxALL, 5);
  m_byteChoice = new wxChoice(page, kByteChoiceId, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0,
                              wxDefaultValidator, "choice");
  bitRow->Add(m_byteChoice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  for (size_t n = 8; n-- > 0;) {
    m_bits[n] = new wxCheckBox(page, wxWindowID(kFirstBitId + 7 - n), wxString::Format(_("Bit%u"), unsigned(n)),
                               wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "check");
    m_bits[n]->Disable();
    bitRow->Add(m_bits[n], 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
  }

  auto* grid = new wxFlexGridSizer(2, 9, 0, 0);
  pageSizer->Add(grid, 0, wxLEFT | wxRIGHT | wxBOTTOM, 5);
  const wxFont captionFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false,
                           wxNORMAL_FONT->GetFaceName());
  for (size_t i = 0; i < kTerminalBitmaskBytes; ++i) {
    m_bytes[i] = new wxCheckBox(page, wxWindowID(kFirstByteId + i), ByteCaption(i), wxDefaultPosition, wxDefaultSize,
                                0, wxDefaultValidator, "check");
    m_bytes[i]->SetFont(captionFont);
    grid->Add(m_bytes[i], 0, wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
  }
  grid->Add(5, 5);
  for (size_t i = 0; i < kTerminalBitmaskBytes; ++i) {
    m_values[i] = new wxTextCtrl(page, wxWindowID(kFirstValueId + i), FormatTerminalByte(0), wxDefaultPosition,
                                 wxSize(40, -1), wxTE_READONLY, wxDefaultValidator, "text");
    grid->Add(m_values[i], 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
  }
  grid->Add(new wxButton(page, kBitmaskSendId, _("Send"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                         "button"),
            0, wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
  m_notebook->AddPage(page, _("Bitmask Send"));
}

uint32_t ObdiiTerminalFrame::ConnectedProtocol() const { return m_shell.IsConnected() ? m_shell.GetProtocol() : 0; }

YArrayString ObdiiTerminalFrame::SelectedPidIds() const {
  const PidSelection* selection = m_shell.GetPidSelection();
  return selection ? selection->GetSelectedPidList() : YArrayString();
}

TerminalControlState ObdiiTerminalFrame::CurrentState() const {
  return GetTerminalControlState(m_shell.IsConnected(), m_shell.GetLoggingMode());
}

void ObdiiTerminalFrame::OnEnableTerminal(wxCommandEvent&) {
  const TerminalControlState state = CurrentState();
  if (state.click == TerminalControlState::Stop) {
    m_shell.PostCommand(ObdCmdStopLoggingEvent());
  } else if (state.click == TerminalControlState::Start) {
    m_shell.PostCommand(ObdCmdStartLoggingEvent(int32_t(OBD2_LOGGING_TERMINAL), int32_t(OBDII_SCAN_MODE_TERMINAL),
                                                 SelectedPidIds()));
  }
  // The box shows the worker's state, not the click: it turns on once the
  // worker reports the terminal running.
  m_enable->SetValue(state.enableBoxChecked);
}

void ObdiiTerminalFrame::OnUpdateEnableTerminal(wxUpdateUIEvent& event) {
  const TerminalControlState state = CurrentState();
  event.Enable(state.enableBoxEnabled);
  event.Check(state.enableBoxChecked);
}

void ObdiiTerminalFrame::OnUpdateTerminalControl(wxUpdateUIEvent& event) { event.Enable(CurrentState().controlsEnabled); }

void ObdiiTerminalFrame::OnUpdateByteControl(wxUpdateUIEvent& event) {
  const wxWindowID id = event.GetId();
  // A byte box follows the byte before it; a value text its own byte box.
  const wxCheckBox* leader =
      id >= kFirstValueId ? m_bytes[size_t(id - kFirstValueId)] : m_bytes[size_t(id - kFirstByteId - 1)];
  event.Enable(leader->IsEnabled() && leader->IsChecked());
}

void ObdiiTerminalFrame::SendMessage(const TerminalMessage& message, TerminalLineKind kind) {
  if (message.error != TerminalMessageError::None) {
    wxMessageBox(DescribeTerminalMessageError(message, kind == TerminalLineKind::BitmaskSent), _("Error"),
                 wxOK | wxICON_ERROR | wxCENTRE, wxGetTopLevelParent(this));
    return;
  }
  m_shell.PostCommand(ObdCmdSendMessageEvent(EventBytes(message.bytes)));
  AddLogLine(kind, message.bytes);
  AwaitAnswer();
}

void ObdiiTerminalFrame::AwaitAnswer() {
  m_awaitingAnswer = true;
  m_answerWait.StartOnce(int(TerminalAnswerWaitMs(m_shell.GetResponseTimeout())));
}

void ObdiiTerminalFrame::OnAnswerWaitOver(wxTimerEvent&) {
  if (!m_awaitingAnswer) return;
  m_awaitingAnswer = false;
  // A terminal switched off meanwhile could not have shown an answer.
  if (CurrentState().controlsEnabled) AddLogLine(TerminalLineKind::NoResponse, {});
}

void ObdiiTerminalFrame::OnSendJ1979Message(wxCommandEvent&) {
  const int mode = m_mode->GetSelection();
  const int pid = m_pid->GetSelection();
  if (mode < 0 || pid < 0) return;
  m_shell.PostCommand(ObdCmdSendJ1979MessageEvent(uint8_t(mode), uint8_t(pid)));
  AddLogLine(TerminalLineKind::J1979Sent, {uint8_t(mode), uint8_t(pid)});
  AwaitAnswer();
}

void ObdiiTerminalFrame::OnSendCustomMessage(wxCommandEvent&) {
  SendMessage(ParseTerminalMessage(ToUtf8(m_customText->GetValue())), TerminalLineKind::CustomSent);
}

void ObdiiTerminalFrame::OnCustomTextEnter(wxCommandEvent& event) {
  // Only while the "Send" button could be pressed: the terminal runs.
  if (CurrentState().controlsEnabled) OnSendCustomMessage(event);
}

TerminalByteFlags ObdiiTerminalFrame::CheckedBytes() const {
  TerminalByteFlags checked{};
  for (size_t i = 0; i < kTerminalBitmaskBytes; ++i) checked[i] = m_bytes[i]->IsChecked();
  return checked;
}

void ObdiiTerminalFrame::OnSendBitmaskMessage(wxCommandEvent&) {
  std::array<std::string, kTerminalBitmaskBytes> texts;
  for (size_t i = 0; i < kTerminalBitmaskBytes; ++i) texts[i] = ToUtf8(m_values[i]->GetValue());
  SendMessage(ComposeBitmaskMessage(CheckedBytes(), texts), TerminalLineKind::BitmaskSent);
}

void ObdiiTerminalFrame::OnTerminalData(const ObdTerminalDataEvent& event) {
  m_awaitingAnswer = false;
  m_answerWait.Stop();
  AddLogLine(TerminalLineKind::Received, event.GetBytes());
}

void ObdiiTerminalFrame::AddLogLine(TerminalLineKind kind, const std::vector<uint8_t>& bytes) {
  const TerminalLine line = BuildTerminalLine(kind, bytes);
  m_log->SetDefaultStyle(wxTextAttr(wxColour(line.red, line.green, line.blue)));
  m_log->AppendText(line.text);
}

void ObdiiTerminalFrame::OnByteSelected(wxCommandEvent&) { UpdateBitCheckBoxes(); }

void ObdiiTerminalFrame::OnByteEnabled(wxCommandEvent&) { UpdateByteChoice(); }

void ObdiiTerminalFrame::OnBitChanged(wxCommandEvent&) {
  wxTextCtrl* text = GetSelectedByteText();
  if (!text) return;
  std::array<bool, 8> bits{};
  for (size_t n = 0; n < 8; ++n) bits[n] = m_bits[n]->IsChecked();
  const wxString value = FormatTerminalByte(BitsToByte(bits));
  if (text->GetValue() != value) text->ChangeValue(value);
}

void ObdiiTerminalFrame::UpdateByteChoice() {
  const int selection = m_byteChoice->GetSelection();
  const wxString none = _("(none)");
  const wxString remembered = selection == wxNOT_FOUND ? none : m_byteChoice->GetString(unsigned(selection));
  m_byteChoice->Clear();
  m_byteChoice->Append(none);
  const size_t run = CountCheckedByteRun(CheckedBytes());
  for (size_t i = 0; i < run; ++i) m_byteChoice->Append(ByteCaption(i));
  m_byteChoice->SetSelection(m_byteChoice->FindString(remembered, true));
  UpdateBitCheckBoxes();
}

wxTextCtrl* ObdiiTerminalFrame::GetSelectedByteText() const {
  const int selection = m_byteChoice->GetSelection();
  if (selection == wxNOT_FOUND) return nullptr;
  const wxString selected = m_byteChoice->GetString(unsigned(selection));
  for (size_t i = 0; i < kTerminalBitmaskBytes; ++i)
    if (selected == ByteCaption(i)) return m_values[i];
  return nullptr;
}

void ObdiiTerminalFrame::UpdateBitCheckBoxes() {
  const wxTextCtrl* text = GetSelectedByteText();
  const std::array<bool, 8> bits = ByteToBits(text ? ReadTerminalByteText(text->GetValue()) : 0);
  for (size_t n = 0; n < 8; ++n) {
    m_bits[n]->Enable(text != nullptr);
    m_bits[n]->SetValue(bits[n]);
  }
}

wxString ObdiiTerminalFrame::BuildReportBody() const {
  std::vector<wxString> lines;
  const int count = m_log->GetNumberOfLines();
  for (int i = 0; i < count; ++i) lines.push_back(m_log->GetLineText(i));
  // The empty line after the last line break is where the next line would
  // go, not a line of the log.
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  return BuildTerminalReportBody(lines);
}

wxPrintout* ObdiiTerminalFrame::CreatePrintout() {
  return CreateTabReportPrintout(*this, wxString::Format(_("%s - OBD-II Terminal"), GetProductName()),
                                 BuildReportBody());
}
