// A person at the OBD-II terminal, from an empty home folder, on the
// Simulated Vehicle: the tab from the tools page, the terminal switched on
// after connecting, an SAE J1979 request, typed messages (one with a slip of
// the keyboard), a bitmask message, the terminal switched off, and the log
// kept across a disconnect; on CAN, the hint's example sent with Enter and a
// request without an answer.
#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

#include "ProgramWalk.h"
#include "app/base/CommandIds.h"
#include "app/shell/StartPageFrame.h"
#include "app/shell/VexdralFrame.h"
#include "app/toolwindows/ToolWindowFactory.h"
#include "app/worker/Obd2Thread.h"
#include "tests/app/WindowShot.h"
#include "tests/support/GuiTest.h"
#include "ui/diagnostics/ObdiiTerminalFrame.h"

namespace {

constexpr int kTerminalRow = 21511;  // of the tools page

class TerminalWalkTest : public ProgramWalkTest {
 protected:
  // Start-up from the empty home: a new vehicle made and chosen, no
  // connection yet; then the tools page's "OBD-II Terminal".
  void StartAndOpenTheTerminal() {
    {
      PersonAtScreen person({
          {"Select Vehicle", wxID_OK},
          {"Vehicle Manager", wxID_NONE, CreateAndChoose("Simulated", [] {})},
          {"Vehicle Settings", wxID_NONE, FillIn({"2007", "Honda", "Simulated", "Sedan", "Ada", ""})},
          {"Vehicle Connection", wxID_CANCEL},
      });
      ASSERT_TRUE(StartProgram());
      RunProgramFor(std::chrono::milliseconds(300));
    }
    Frame()->ShowChildFrame(Frame()->GetToolWindow(ToolWindowKind::ToolsStart));
    auto* page = dynamic_cast<StartPageFrame*>(Frame()->GetToolWindow(ToolWindowKind::ToolsStart));
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->GetPanel(), nullptr);
    PressButton(page->GetPanel(), kTerminalRow);
    tab = dynamic_cast<ObdiiTerminalFrame*>(Frame()->GetToolWindow(ToolWindowKind::ObdiiTerminal));
    ASSERT_NE(tab, nullptr);
    RunProgramFor(std::chrono::milliseconds(200));
    EXPECT_EQ(Frame()->GetActiveChild(), tab);
  }
  void Connect() {
    PersonAtScreen person({
        {"Connect...", wxID_NONE, [](wxDialog& dialog) { PressButton(&dialog, wxID_OK); }},
        {"Connected", wxID_OK},
    });
    Command(ID_CONNECT);
    // The vehicle's PIDs are detected first; the window is busy meanwhile.
    ASSERT_TRUE(RunUntilConnectedAndReady(std::chrono::seconds(60)));
  }
  // The window's controls as the toolkit refreshes them.
  void Refresh() { tab->UpdateWindowUI(wxUPDATE_UI_RECURSE); }
  void Tick(wxCheckBox* box, bool value) {
    ClickCheckBox(box, value);
    Refresh();
  }
  void SwitchTerminal(bool on) {
    Tick(tab->GetEnableBox(), on);
    ASSERT_TRUE(RunProgramUntil([&] { return Obd2Thread::IsTerminalActive() == on; }));
    Refresh();
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    wxTextCtrl* log = tab->GetLog();
    for (int i = 0; i < log->GetNumberOfLines(); ++i) lines.push_back(log->GetLineText(i).utf8_string());
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
  }
  // The whole log, for a failure's message.
  std::string Text() const { return tab->GetLog()->GetValue().utf8_string(); }
  // The first line from index from on that begins with start; -1 if none.
  int FindLine(const std::string& start, size_t from = 0) const {
    const std::vector<std::string> lines = Lines();
    for (size_t i = from; i < lines.size(); ++i)
      if (lines[i].rfind(start, 0) == 0) return int(i);
    return -1;
  }
  bool AwaitLine(const std::string& start, size_t from) {
    return RunProgramUntil([&] { return FindLine(start, from) >= 0; }, std::chrono::seconds(10));
  }
  wxColour LineColour(int line) const {
    wxTextAttr style;
    EXPECT_TRUE(tab->GetLog()->GetStyle(tab->GetLog()->XYToPosition(1, line), style));
    return style.GetTextColour();
  }
  void SendTyped(const std::string& text) {
    tab->GetCustomText()->ChangeValue(wxString::FromUTF8(text));
    PressButton(tab, ObdiiTerminalFrame::kCustomSendId);
  }
  // Typed into the custom page's entry, then Enter there.
  void TypeAndPressEnter(const std::string& text) {
    wxTextCtrl* entry = tab->GetCustomText();
    entry->ChangeValue(wxString::FromUTF8(text));
    wxCommandEvent enter(wxEVT_TEXT_ENTER, entry->GetId());
    enter.SetEventObject(entry);
    entry->GetEventHandler()->ProcessEvent(enter);
  }
  // A byte of the bitmask page set bit by bit, as a person clicks.
  void SetBitmaskByte(size_t index, uint8_t value) {
    Tick(tab->GetByteBox(index), true);
    SelectChoice(tab->GetByteChoice(), tab->GetByteBox(index)->GetLabel());
    for (size_t n = 0; n < 8; ++n)
      if (tab->GetBitBox(n)->IsChecked() != bool((value >> n) & 1)) Tick(tab->GetBitBox(n), (value >> n) & 1);
  }

  ObdiiTerminalFrame* tab = nullptr;
};

TEST_F(TerminalWalkTest, J1850Vpw) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  SetSimulatedVehicle("bus=j1850vpw; delay=0");
  StartAndOpenTheTerminal();
  ASSERT_NE(tab, nullptr);
  Refresh();
  EXPECT_FALSE(tab->GetEnableBox()->IsEnabled());
  EXPECT_TRUE(KeepScreenshot(GrabWindow(tab), "terminal_walk_not_connected"));

  Connect();
  Refresh();
  EXPECT_TRUE(tab->GetEnableBox()->IsEnabled());
  EXPECT_TRUE(tab->GetCustomHint()->GetLabel().EndsWith("Example: \"68 6A F1 01 00\""));
  SwitchTerminal(true);
  EXPECT_TRUE(tab->GetEnableBox()->IsChecked());
  EXPECT_TRUE(tab->FindWindow(ObdiiTerminalFrame::kJ1979PageId)->IsEnabled());
  EXPECT_FALSE(MenuItemEnabled(ID_RECORD));

  // SAE J1979: mode $01, PID $00; both ECUs answer.
  ASSERT_EQ(tab->GetModeChoice()->GetStringSelection(), "01");
  ASSERT_EQ(tab->GetPidChoice()->GetStringSelection(), "00");
  // The terminal shows whatever the bus brings once it is on: on a busy
  // machine the answers to the worker's own last requests can come after
  // the switch. The sent line follows what was there.
  size_t from = Lines().size();
  PressButton(tab, ObdiiTerminalFrame::kJ1979SendId);
  ASSERT_EQ(FindLine("Sent OBD-II SAE-J1979 message: Mode: $01 Pid: $00", from), int(from)) << Text();
  EXPECT_EQ(LineColour(int(from)), *wxBLACK);
  ASSERT_TRUE(AwaitLine("Received OBD-II message: $48 $6B $10 $41 $00", from + 1));
  ASSERT_TRUE(AwaitLine("Received OBD-II message: $48 $6B $18 $41 $00", from + 1));
  EXPECT_EQ(LineColour(FindLine("Received OBD-II message: $48 $6B $10", from + 1)), wxColour(0, 0, 255));
  EXPECT_EQ(LineColour(FindLine("Received OBD-II message: $48 $6B $18", from + 1)), wxColour(0, 0, 255));

  // Typed: the engine speed of the engine ECU.
  from = Lines().size();
  SendTyped("68 6A F1 01 0C");
  EXPECT_EQ(FindLine("Sent OBD-II custom message: $68 $6A $F1 $01 $0C", from), int(from));
  ASSERT_TRUE(AwaitLine("Received OBD-II message: $48 $6B $10 $41 $0C", from));
  const std::string rpm = Lines()[size_t(FindLine("Received OBD-II message: $48 $6B $10 $41 $0C", from))];
  EXPECT_GE(rpm.size(), std::string("Received OBD-II message: $48 $6B $10 $41 $0C $00 $00").size()) << rpm;

  // A slip of the keyboard: the error, nothing sent or logged.
  RunProgramFor(std::chrono::milliseconds(300));
  from = Lines().size();
  {
    PersonAtScreen person({{"Error", wxID_OK}});
    SendTyped("68 6A F1 01 zz");
    ASSERT_EQ(person.Seen().size(), 1u);
    EXPECT_NE(person.Seen()[0].find("\"zz\" is not a message data byte"), std::string::npos);
  }
  RunProgramFor(std::chrono::milliseconds(500));
  EXPECT_EQ(Lines().size(), from);

  // Bitmask: $68 $6A $F1 $01 $0D, vehicle speed from both ECUs.
  const uint8_t request[] = {0x68, 0x6A, 0xF1, 0x01, 0x0D};
  for (size_t i = 0; i < std::size(request); ++i) SetBitmaskByte(i, request[i]);
  PressButton(tab, ObdiiTerminalFrame::kBitmaskSendId);
  EXPECT_EQ(FindLine("Sent OBD-II bitmask message: $68 $6A $F1 $01 $0D", from), int(from));
  ASSERT_TRUE(AwaitLine("Received OBD-II message: $48 $6B $10 $41 $0D", from));
  ASSERT_TRUE(AwaitLine("Received OBD-II message: $48 $6B $18 $41 $0D", from));
  EXPECT_TRUE(KeepScreenshot(GrabWindow(tab), "terminal_walk_on"));

  // Off: unchecked, the pages disabled, Record enabled again.
  SwitchTerminal(false);
  EXPECT_FALSE(tab->GetEnableBox()->IsChecked());
  EXPECT_FALSE(tab->FindWindow(ObdiiTerminalFrame::kJ1979PageId)->IsEnabled());
  EXPECT_FALSE(tab->FindWindow(ObdiiTerminalFrame::kBitmaskPageId)->IsEnabled());
  EXPECT_TRUE(MenuItemEnabled(ID_RECORD));

  // The log outlives the connection.
  const std::vector<std::string> kept = Lines();
  Command(ID_DISCONNECT);
  ASSERT_TRUE(RunProgramUntil([] { return !Obd2Thread::IsConnected(); }));
  RunProgramFor(std::chrono::milliseconds(200));
  Refresh();
  EXPECT_EQ(Lines(), kept);
  EXPECT_FALSE(tab->GetEnableBox()->IsEnabled());

  PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
  ExitProgram();
}

TEST_F(TerminalWalkTest, Can11Bit) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  SetSimulatedVehicle("bus=can11; delay=0");
  StartAndOpenTheTerminal();
  ASSERT_NE(tab, nullptr);
  Connect();
  SwitchTerminal(true);
  size_t from = Lines().size();
  SendTyped("00 00 07 DF 01 0C");
  EXPECT_EQ(FindLine("Sent OBD-II custom message: $00 $00 $07 $DF $01 $0C", from), int(from)) << Text();
  EXPECT_TRUE(AwaitLine("Received OBD-II message: $00 $00 $07 $E8 $41 $0C", from + 1));

  // The hint's example is a CAN message (the J1850 header would not do
  // here), and it goes out as typed, sent with Enter.
  const wxString hint = tab->GetCustomHint()->GetLabel();
  EXPECT_TRUE(hint.EndsWith("Example: \"00 00 07 DF 01 00\"")) << hint;
  RunProgramFor(std::chrono::milliseconds(300));
  from = Lines().size();
  TypeAndPressEnter("00 00 07 DF 01 00");
  EXPECT_EQ(FindLine("Sent OBD-II custom message: $00 $00 $07 $DF $01 $00", from), int(from)) << Text();
  EXPECT_TRUE(AwaitLine("Received OBD-II message: $00 $00 $07 $E8 $41 $00", from + 1)) << Text();

  // A request nobody answers (no ECU has PID $FF): the log says so.
  RunProgramFor(std::chrono::milliseconds(300));
  from = Lines().size();
  TypeAndPressEnter("00 00 07 DF 01 FF");
  EXPECT_EQ(FindLine("Sent OBD-II custom message: $00 $00 $07 $DF $01 $FF", from), int(from)) << Text();
  ASSERT_TRUE(AwaitLine("No response.", from + 1)) << Text();
  EXPECT_EQ(Lines().size(), from + 2) << Text();
  EXPECT_TRUE(KeepScreenshot(GrabWindow(tab), "terminal_walk_can_no_response"));
  SwitchTerminal(false);

  PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
  ExitProgram();
}

}  // namespace
