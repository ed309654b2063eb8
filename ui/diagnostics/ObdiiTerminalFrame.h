#pragma once
// The "OBD-II Terminal" tool window: a raw terminal on the live connection.
// Its check box starts and stops the worker's terminal session; while it
// runs, every message the vehicle sends is written into the log in blue.
// Three pages send a message: an SAE J1979 request by mode and PID, a typed
// message of hex bytes, and one of up to eight bytes composed bit by bit;
// each sent message is logged in black. The log prints as a report.
#include <vector>

#include <wx/timer.h>

#include "app/toolwindows/VexdralChildFrame.h"
#include "foundation/YArrayString.h"
#include "ui/diagnostics/ObdiiTerminalRules.h"

class ShellContext;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxNotebook;
class wxStaticText;
class wxTextCtrl;
class wxUpdateUIEvent;

class ObdiiTerminalFrame : public VexdralChildFrame {
 public:
  enum : wxWindowID {
    kEnableId = 19015,
    kNotebookId = 19016,
    kJ1979PageId = 19017,
    kModeId = 19018,
    kPidId = 19019,
    kJ1979SendId = 19020,
    kCustomPageId = 19021,
    kCustomTextId = 19022,
    kCustomSendId = 19023,
    kBitmaskPageId = 19024,
    kByteChoiceId = 19025,
    kFirstBitId = 19026,  // "Bit7"; "Bit0" is 19033
    kFirstByteId = 19034,  // "Byte 1" to "Byte 8"
    kFirstValueId = 19042,  // the value texts of bytes 1 to 8
    kBitmaskSendId = 19050,
    kLogId = 19051,
  };

  ObdiiTerminalFrame(ShellContext& shell, wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title,
                     const wxPoint& position, const wxSize& size, long style);
  ~ObdiiTerminalFrame() override;

  void OnTerminalData(const ObdTerminalDataEvent& event) override;
  // The custom page's example follows the connected bus.
  void OnConnected() override { UpdateCustomHint(); }
  void OnDisconnected() override { UpdateCustomHint(); }
  bool CanPrint() override { return true; }
  wxPrintout* CreatePrintout() override;

  // The report's body as printed.
  wxString BuildReportBody() const;

  wxCheckBox* GetEnableBox() const { return m_enable; }
  wxNotebook* GetNotebook() const { return m_notebook; }
  wxChoice* GetModeChoice() const { return m_mode; }
  wxChoice* GetPidChoice() const { return m_pid; }
  wxTextCtrl* GetCustomText() const { return m_customText; }
  wxStaticText* GetCustomHint() const { return m_customHint; }
  wxChoice* GetByteChoice() const { return m_byteChoice; }
  // n from 0 ("Bit0") to 7 ("Bit7").
  wxCheckBox* GetBitBox(size_t n) const { return m_bits[n]; }
  // i from 0 ("Byte 1") to 7.
  wxCheckBox* GetByteBox(size_t i) const { return m_bytes[i]; }
  wxTextCtrl* GetValueText(size_t i) const { return m_values[i]; }
  wxTextCtrl* GetLog() const { return m_log; }

 private:
  bool Create(wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title, const wxPoint& position,
              const wxSize& size, long style);
  void CreateControls();
  void CreateJ1979Page();
  void CreateCustomPage();
  void CreateBitmaskPage();
  void AddLogLine(TerminalLineKind kind, const std::vector<uint8_t>& bytes);
  // A message went out: the first message received answers it, else the
  // log tells that none came.
  void AwaitAnswer();
  void UpdateCustomHint();
  // Posts the message and logs it, or shows why it is not sent.
  void SendMessage(const TerminalMessage& message, TerminalLineKind kind);
  TerminalControlState CurrentState() const;
  // The connected bus: the worker's protocol id, 0 without a connection.
  uint32_t ConnectedProtocol() const;
  // The ids of the configuration's selected PIDs.
  YArrayString SelectedPidIds() const;
  TerminalByteFlags CheckedBytes() const;
  // The value text of the byte the byte choice selects; null for "(none)".
  wxTextCtrl* GetSelectedByteText() const;
  void UpdateByteChoice();
  void UpdateBitCheckBoxes();

  void OnEnableTerminal(wxCommandEvent& event);
  void OnUpdateEnableTerminal(wxUpdateUIEvent& event);
  void OnUpdateTerminalControl(wxUpdateUIEvent& event);
  void OnSendJ1979Message(wxCommandEvent& event);
  void OnSendCustomMessage(wxCommandEvent& event);
  void OnCustomTextEnter(wxCommandEvent& event);
  void OnAnswerWaitOver(wxTimerEvent& event);
  void OnSendBitmaskMessage(wxCommandEvent& event);
  void OnByteSelected(wxCommandEvent& event);
  void OnBitChanged(wxCommandEvent& event);
  void OnByteEnabled(wxCommandEvent& event);
  void OnUpdateByteControl(wxUpdateUIEvent& event);

  ShellContext& m_shell;
  wxCheckBox* m_enable = nullptr;
  wxNotebook* m_notebook = nullptr;
  wxChoice* m_mode = nullptr;
  wxChoice* m_pid = nullptr;
  wxTextCtrl* m_customText = nullptr;
  wxStaticText* m_customHint = nullptr;
  wxChoice* m_byteChoice = nullptr;
  wxCheckBox* m_bits[8] = {};
  wxCheckBox* m_bytes[kTerminalBitmaskBytes] = {};
  wxTextCtrl* m_values[kTerminalBitmaskBytes] = {};
  wxTextCtrl* m_log = nullptr;
  wxTimer m_answerWait;
  bool m_awaitingAnswer = false;

  wxDECLARE_CLASS(ObdiiTerminalFrame);
  wxDECLARE_EVENT_TABLE();
};
