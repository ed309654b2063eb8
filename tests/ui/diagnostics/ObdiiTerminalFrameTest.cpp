// The OBD-II terminal tab under the display, with a recording shell context
// in place of the worker.
#include <gtest/gtest.h>

#include <wx/aui/tabmdi.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/image.h>
#include <wx/notebook.h>
#include <wx/print.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/config/PidSelection.h"
#include "app/events/VexdralEvents.h"
#include "app/worker/Obd2Thread.h"
#include "engine/ObdiiScanMode.h"
#include "tests/app/WindowShot.h"
#include "tests/support/FakeShellContext.h"
#include "tests/support/GuiTest.h"
#include "tests/support/Keyboard.h"
#include "tests/ui/diagnostics/TabInParent.h"
#include "ui/diagnostics/ObdiiTerminalFrame.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Frame = ObdiiTerminalFrame;

// Turns wx text into a UTF-8 std::string, so that the tests compare with plain literals and gtest
// prints both sides readably when they differ.
std::string S(const wxString& text) { return text.utf8_string(); }

// The log's lines as the control numbers them, without the empty one after
// the last line break.
std::vector<std::string> LogLines(wxTextCtrl* log) {
  std::vector<std::string> lines;
  for (int i = 0; i < log->GetNumberOfLines(); ++i) lines.push_back(S(log->GetLineText(i)));
  // The control counts an empty log as one empty line, so this gives an empty vector then. Just
  // one empty line is dropped, and a blank line inside the log would still count.
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

// Samples the character in column 1 and takes its colour for the whole line, so the line needs at
// least two characters. When GetStyle fails the test is marked failed, but the function still
// returns a colour.
wxColour LineColour(wxTextCtrl* log, long line) {
  wxTextAttr style;
  EXPECT_TRUE(log->GetStyle(log->XYToPosition(1, line), style));
  return style.GetTextColour();
}

// Counts the places where part starts, searching on from one character past the last hit. " $"
// occurs twice in "message: $68 $6A", once before each byte.
size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Opens the terminal frame in a parent window and gives it a shell context that keeps the commands
// posted to it. A test plays the worker by setting the shell's state with SetWorker, acts on the
// controls, then looks at shell_.posted, the log and the control states.
class ObdiiTerminalFrameTest : public testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_DISPLAY();
    // wxImage keeps its handlers in a list shared by the whole process and SetUp runs before each
    // test, so the check avoids adding the PNG handler again and again.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    // Two PIDs are selected, which is the count the start command must carry in
    // TheEnableBoxStartsAndStopsTheTerminal.
    selection_.SelectPid("obdii.01.0c");
    selection_.SelectPid("obdii.01.0d");
    shell_.pidSelection = &selection_;
    frame_ = window_.Open<ObdiiTerminalFrame>("Terminal test", wxSize(720, 520), 19014, "OBD-II Terminal",
                                              wxSize(400, 300), shell_);
    parent_ = window_.Show();
  }
  // gtest runs TearDown even when SetUp skipped or failed, so Close has to cope with a window that
  // was not opened.
  void TearDown() override { window_.Close(); }
  void SetWorker(bool connected, uint32_t loggingMode) {
    shell_.connected = connected;
    shell_.loggingMode = loggingMode;
    // The controls take their state from the shell in update-UI handlers, which otherwise run when
    // the event loop is idle. Running them here, children included, makes the new state visible to
    // the next check.
    frame_->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  }
  // Delivers the button event straight to the window's handler, so whatever it does there is done
  // when this returns. A disabled button does not stop such an event, so tests check the enabled
  // state separately. The ASSERT leaves this helper alone and not the calling test.
  void Click(wxWindowID id) {
    wxWindow* window = frame_->FindWindow(id);
    ASSERT_NE(window, nullptr) << id;
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(click);
  }
  // Toggles a check box as a click does.
  void Tick(wxCheckBox* box, bool value) {
    ClickCheckBox(box, value);
    // States that update-UI handlers set are brought up to date before the caller looks at them.
    frame_->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  }
  void SelectByte(const wxString& caption) {
    // The list holds just the bytes that can be edited at the moment, so a missing caption means
    // that an earlier step did not list the byte.
    ASSERT_NE(frame_->GetByteChoice()->FindString(caption), wxNOT_FOUND) << caption;
    SelectChoice(frame_->GetByteChoice(), caption);
    frame_->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  }
  std::vector<std::string> ByteChoiceItems() const {
    std::vector<std::string> items;
    for (const wxString& item : frame_->GetByteChoice()->GetStrings()) items.push_back(S(item));
    return items;
  }
  // Element n belongs to bit n, lowest bit first, which is the reverse of the order of the boxes'
  // ids. The argument picks between the enabled and the checked states.
  std::vector<bool> Bits(bool enabled) const {
    std::vector<bool> bits;
    for (size_t n = 0; n < 8; ++n)
      bits.push_back(enabled ? frame_->GetBitBox(n)->IsEnabled() : frame_->GetBitBox(n)->IsChecked());
    return bits;
  }
  // An index past the end throws from at() and fails the test. A command of another type is
  // reported and gives no bytes, instead of a null pointer being followed.
  Bytes SentBytes(size_t i) const {
    const auto* send = dynamic_cast<const ObdCmdSendMessageEvent*>(shell_.posted.at(i).get());
    EXPECT_NE(send, nullptr);
    return send ? send->GetBytes() : Bytes();
  }

  // The order of these members matters: shell_ points to selection_ and the frame was built with
  // shell_, so both are declared before window_ and are destroyed after it.
  PidSelection selection_;
  FakeShellContext shell_;
  TabInParent window_;
  wxAuiMDIParentFrame* parent_ = nullptr;
  ObdiiTerminalFrame* frame_ = nullptr;
};

TEST_F(ObdiiTerminalFrameTest, StartsOffWithItsChoicesFilled) {
  EXPECT_FALSE(frame_->GetEnableBox()->IsChecked());
  // An ASSERT, since the entry at index 255 is read next.
  ASSERT_EQ(frame_->GetModeChoice()->GetCount(), 256u);
  EXPECT_EQ(S(frame_->GetModeChoice()->GetString(0)), "00");
  EXPECT_EQ(S(frame_->GetModeChoice()->GetString(255)), "FF");
  EXPECT_EQ(S(frame_->GetModeChoice()->GetStringSelection()), "01");
  EXPECT_EQ(S(frame_->GetPidChoice()->GetStringSelection()), "00");
  EXPECT_EQ(ByteChoiceItems(), std::vector<std::string>{"(none)"});
  EXPECT_EQ(frame_->GetByteChoice()->GetSelection(), 0);
  EXPECT_EQ(Bits(true), std::vector<bool>(8, false));
  EXPECT_EQ(Bits(false), std::vector<bool>(8, false));
  for (size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(S(frame_->GetValueText(i)->GetValue()), "$00");
    EXPECT_EQ(S(frame_->GetByteBox(i)->GetLabel()), "Byte " + std::to_string(i + 1));
    EXPECT_EQ(frame_->GetByteBox(i)->GetId(), Frame::kFirstByteId + int(i));
  }
  EXPECT_EQ(S(frame_->GetBitBox(7)->GetLabel()), "Bit7");
  // The ids run against the bit numbers: Bit7 has 19026 and each lower bit one more, up to 19026 +
  // 7 = 19033 for Bit0.
  EXPECT_EQ(frame_->GetBitBox(7)->GetId(), 19026);
  EXPECT_EQ(frame_->GetBitBox(0)->GetId(), 19033);
  EXPECT_TRUE(frame_->GetLog()->IsEmpty());
  EXPECT_EQ(frame_->GetNotebook()->GetPageCount(), 3u);
  EXPECT_EQ(frame_->GetNotebook()->GetSelection(), 0);
  EXPECT_TRUE(frame_->CanPrint());
  const wxClassInfo* info = wxClassInfo::FindClass("ObdiiTerminalFrame");
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(info->IsKindOf(wxCLASSINFO(VexdralChildFrame)));
  // The class has wx type information, but no function there to create an object by its name.
  EXPECT_FALSE(info->IsDynamic());
}

TEST_F(ObdiiTerminalFrameTest, ScreenshotsOfThePagesOffAndOn) {
  for (bool on : {false, true}) {
    SetWorker(on, on ? OBD2_LOGGING_TERMINAL : OBD2_LOGGING_NONE);
    // Covers the three pages that StartsOffWithItsChoicesFilled counts.
    for (size_t page = 0; page < 3; ++page) {
      frame_->GetNotebook()->SetSelection(page);
      frame_->UpdateWindowUI(wxUPDATE_UI_RECURSE);
      // The newly shown page is painted from the event loop, so pending events are handled before
      // the picture is taken.
      PumpGui();
      EXPECT_TRUE(KeepScreenshot(GrabWindow(frame_), wxString::Format("obdii_terminal_page%zu_%s", page + 1,
                                                                      on ? "on" : "off")));
    }
  }
}

TEST_F(ObdiiTerminalFrameTest, ControlsFollowTheWorker) {
  struct Case {
    const char* name;
    bool connected;
    uint32_t mode;
    bool boxEnabled, boxChecked, controls;
  };
  // "recording" stands for a session of another kind: the connection is there, yet the box is
  // disabled, because the terminal cannot start beside it.
  const Case cases[] = {
      {"disconnected", false, OBD2_LOGGING_NONE, false, false, false},
      {"connected", true, OBD2_LOGGING_NONE, true, false, false},
      {"terminal on", true, OBD2_LOGGING_TERMINAL, true, true, true},
      {"recording", true, OBD2_LOGGING_RECORDING, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetWorker(c.connected, c.mode);
    EXPECT_EQ(frame_->GetEnableBox()->IsEnabled(), c.boxEnabled);
    EXPECT_EQ(frame_->GetEnableBox()->IsChecked(), c.boxChecked);
    // The J1979 and bitmask pages are disabled as a whole. On the custom page just the "Send"
    // button is.
    EXPECT_EQ(frame_->FindWindow(Frame::kJ1979PageId)->IsEnabled(), c.controls);
    EXPECT_EQ(frame_->FindWindow(Frame::kBitmaskPageId)->IsEnabled(), c.controls);
    EXPECT_EQ(frame_->FindWindow(Frame::kCustomSendId)->IsEnabled(), c.controls);
    EXPECT_EQ(frame_->GetLog()->IsEnabled(), c.controls);
    // The typed message can be prepared while the terminal is off.
    EXPECT_TRUE(frame_->FindWindow(Frame::kCustomPageId)->IsEnabled());
    EXPECT_TRUE(frame_->GetCustomText()->IsEnabled());
  }
}

TEST_F(ObdiiTerminalFrameTest, TheEnableBoxStartsAndStopsTheTerminal) {
  // Not connected, or another session running: nothing.
  for (uint32_t mode : {OBD2_LOGGING_NONE, OBD2_LOGGING_RECORDING}) {
    // Gives disconnected with no logging on the first pass, and connected with a recording on the
    // second.
    SetWorker(mode != OBD2_LOGGING_NONE, mode);
    Tick(frame_->GetEnableBox(), true);
    EXPECT_TRUE(shell_.posted.empty()) << mode;
  }
  SetWorker(true, OBD2_LOGGING_NONE);
  Tick(frame_->GetEnableBox(), true);
  ASSERT_EQ(shell_.posted.size(), 1u);
  const auto* start = dynamic_cast<const ObdCmdStartLoggingEvent*>(shell_.posted[0].get());
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->GetLoggingMode(), int32_t(OBD2_LOGGING_TERMINAL));
  EXPECT_EQ(start->GetScanKind(), int32_t(OBDII_SCAN_MODE_TERMINAL));
  EXPECT_EQ(start->GetPidUniqueIds().GetCount(), 2u);
  // Checked only once the worker reports the terminal.
  EXPECT_FALSE(frame_->GetEnableBox()->IsChecked());
  // Plays the worker's part: the command posted above changes nothing in the shell by itself, so
  // the test reports the terminal as running.
  SetWorker(true, OBD2_LOGGING_TERMINAL);
  EXPECT_TRUE(frame_->GetEnableBox()->IsChecked());
  Tick(frame_->GetEnableBox(), false);
  ASSERT_EQ(shell_.posted.size(), 2u);
  EXPECT_EQ(shell_.posted[1]->GetEventType(), EVT_OBD_CMD_STOP_LOGGING);
}

TEST_F(ObdiiTerminalFrameTest, J1979SendPostsModeAndPidAndLogsInBlack) {
  SetWorker(true, OBD2_LOGGING_TERMINAL);
  // The mode is left at its initial choice "01", which is where the 0x01 and the "$01" below come
  // from.
  frame_->GetPidChoice()->SetStringSelection("0C");
  Click(Frame::kJ1979SendId);
  ASSERT_EQ(shell_.posted.size(), 1u);
  const auto* send = dynamic_cast<const ObdCmdSendJ1979MessageEvent*>(shell_.posted[0].get());
  ASSERT_NE(send, nullptr);
  EXPECT_EQ(send->GetMode(), 0x01);
  EXPECT_EQ(send->GetPid(), 0x0C);
  EXPECT_EQ(LogLines(frame_->GetLog()), std::vector<std::string>{"Sent OBD-II SAE-J1979 message: Mode: $01 Pid: $0C"});
  EXPECT_EQ(LineColour(frame_->GetLog(), 0), *wxBLACK);
}

TEST_F(ObdiiTerminalFrameTest, CustomSendPostsTheTypedBytesOrShowsWhyNot) {
  SetWorker(true, OBD2_LOGGING_TERMINAL);
  struct Case {
    std::string text;
    Bytes bytes;  // empty: refused with the error box
    const char* error;
  };
  std::string tokens255, tokens256;
  // The first 255 passes fill tokens255 and the last one puts a single token into tokens256. The
  // next line joins them, which gives 256 tokens, one more than a message may hold.
  for (int i = 0; i < 256; ++i) (i < 255 ? tokens255 : tokens256) += "7E ";
  tokens256 = tokens255 + tokens256;
  const Case cases[] = {
      {"68 6A F1 01 00", {0x68, 0x6A, 0xF1, 0x01, 0x00}, nullptr},
      {"68  6A", {0x68, 0x6A}, nullptr},
      {" 41", {0x41}, nullptr},
      {"41 ", {0x41}, nullptr},
      {"0x1f", {0x1F}, nullptr},
      {"$41", {0x41}, nullptr},
      {"zz", {}, "\"zz\" is not a message data byte"},
      {"123", {}, "\"123\" is not a message data byte"},
      {"", {}, "Enter at least one message data byte"},
      {tokens255, Bytes(255, 0x7E), nullptr},
      {tokens256, {}, "at most 255 data bytes"},
  };
  // Running totals over the table: an accepted text adds one command and one log line, a refused
  // one leaves both as they were.
  size_t posted = 0, lines = 0;
  for (const Case& c : cases) {
    // The longest text has 256 * 3 = 768 characters, so the trace shows just its start.
    SCOPED_TRACE(c.text.substr(0, 20));
    frame_->GetCustomText()->ChangeValue(wxString::FromUTF8(c.text));
    // The error box is modal and would hold up the test until answered. The object is made anew
    // for each case, so Seen() lists the boxes of this case alone.
    ModalDialogAnswers answers({{"Error", wxID_OK}});
    Click(Frame::kCustomSendId);
    if (c.error) {
      ASSERT_EQ(answers.Seen().size(), 1u);
      EXPECT_NE(answers.Seen()[0].find(c.error), std::string::npos) << answers.Seen()[0];
      EXPECT_EQ(shell_.posted.size(), posted);
      EXPECT_EQ(LogLines(frame_->GetLog()).size(), lines);
      continue;
    }
    EXPECT_TRUE(answers.Seen().empty());
    ASSERT_EQ(shell_.posted.size(), ++posted);
    EXPECT_EQ(SentBytes(posted - 1), c.bytes);
    const std::vector<std::string> log = LogLines(frame_->GetLog());
    ASSERT_EQ(log.size(), ++lines);
    // rfind with position 0 can match at the start only, so this checks the prefix without
    // searching the rest of the line.
    EXPECT_EQ(log.back().rfind("Sent OBD-II custom message: $", 0), 0u);
    // Each byte is written with a blank and "$" before it, so five bytes give a count of 5.
    EXPECT_EQ(Count(log.back(), " $"), c.bytes.size());
  }
  EXPECT_EQ(LogLines(frame_->GetLog())[0], "Sent OBD-II custom message: $68 $6A $F1 $01 $00");
}

// One long sequence in which each step starts from the state the one before left, so steps cannot
// be moved or dropped without changing the later expectations.
TEST_F(ObdiiTerminalFrameTest, BitmaskPage) {
  SetWorker(true, OBD2_LOGGING_TERMINAL);
  // "Byte 1" checked: listed, "Byte 2" and the first value text enabled.
  Tick(frame_->GetByteBox(0), true);
  EXPECT_EQ(ByteChoiceItems(), (std::vector<std::string>{"(none)", "Byte 1"}));
  EXPECT_TRUE(frame_->GetByteBox(1)->IsEnabled());
  EXPECT_TRUE(frame_->GetValueText(0)->IsEnabled());
  EXPECT_FALSE(frame_->GetValueText(1)->IsEnabled());
  EXPECT_FALSE(frame_->GetByteBox(2)->IsEnabled());
  // Selecting it enables the bits; Bit7 and Bit0 make $81.
  SelectByte("Byte 1");
  EXPECT_EQ(Bits(true), std::vector<bool>(8, true));
  // Bit 7 is worth 0x80 and bit 0 is worth 0x01, together 0x81.
  Tick(frame_->GetBitBox(7), true);
  Tick(frame_->GetBitBox(0), true);
  EXPECT_EQ(S(frame_->GetValueText(0)->GetValue()), "$81");
  // "(none)" clears and disables the bits, the value stays.
  SelectByte("(none)");
  EXPECT_EQ(Bits(true), std::vector<bool>(8, false));
  EXPECT_EQ(Bits(false), std::vector<bool>(8, false));
  EXPECT_EQ(S(frame_->GetValueText(0)->GetValue()), "$81");
  // Selected again, the bits show the value.
  SelectByte("Byte 1");
  // Elements 0 and 7 are set, read back from the "$81" that the value text kept while no byte was
  // selected.
  EXPECT_EQ(Bits(false), (std::vector<bool>{true, false, false, false, false, false, false, true}));

  // Byte 1 and 3 without 2: one byte sent, "Byte 3" disabled.
  Tick(frame_->GetByteBox(1), true);
  // "Byte 3" can be checked only while "Byte 2" is, so "Byte 2" is checked first and cleared again
  // afterwards to make the gap.
  Tick(frame_->GetByteBox(2), true);
  Tick(frame_->GetByteBox(1), false);
  EXPECT_FALSE(frame_->GetByteBox(2)->IsEnabled());
  // Being disabled does not clear the box. Its check mark stays but does not count, since both the
  // list and the message end at the first unchecked byte.
  EXPECT_TRUE(frame_->GetByteBox(2)->IsChecked());
  EXPECT_EQ(ByteChoiceItems(), (std::vector<std::string>{"(none)", "Byte 1"}));
  Click(Frame::kBitmaskSendId);
  ASSERT_EQ(shell_.posted.size(), 1u);
  EXPECT_EQ(SentBytes(0), Bytes{0x81});
  EXPECT_EQ(LogLines(frame_->GetLog()).back(), "Sent OBD-II bitmask message: $81");

  // Clearing the selected "Byte 2": no selection, the bits clear and
  // disabled, its value kept.
  Tick(frame_->GetByteBox(1), true);
  SelectByte("Byte 2");
  Tick(frame_->GetBitBox(1), true);
  EXPECT_EQ(S(frame_->GetValueText(1)->GetValue()), "$02");
  Tick(frame_->GetByteBox(1), false);
  // No entry is selected now, which differs from the entry "(none)" at index 0. The bits are
  // disabled in either case.
  EXPECT_EQ(frame_->GetByteChoice()->GetSelection(), wxNOT_FOUND);
  EXPECT_EQ(Bits(true), std::vector<bool>(8, false));
  EXPECT_EQ(Bits(false), std::vector<bool>(8, false));
  EXPECT_EQ(S(frame_->GetValueText(1)->GetValue()), "$02");
  // A bit click without a selection changes nothing.
  Tick(frame_->GetBitBox(3), true);
  EXPECT_EQ(S(frame_->GetValueText(1)->GetValue()), "$02");

  // No byte: the error box, nothing sent.
  Tick(frame_->GetByteBox(0), false);
  ModalDialogAnswers answers({{"Error", wxID_OK}});
  Click(Frame::kBitmaskSendId);
  ASSERT_EQ(answers.Seen().size(), 1u);
  EXPECT_NE(answers.Seen()[0].find("Check \"Byte 1\""), std::string::npos);
  // The one command and the one log line are those of the "$81" message sent earlier.
  EXPECT_EQ(shell_.posted.size(), 1u);
  EXPECT_EQ(LogLines(frame_->GetLog()).size(), 1u);
}

TEST_F(ObdiiTerminalFrameTest, ReceivedLinesAreBlueSentBlackAndTheReportHasEveryLine) {
  SetWorker(true, OBD2_LOGGING_TERMINAL);
  frame_->GetCustomText()->ChangeValue("68 6A F1 01 00");
  Click(Frame::kCustomSendId);
  ObdTerminalDataEvent received(EventBytes{0x48, 0x6B, 0x10, 0x41, 0x00, 0xBE, 0x1F, 0xB8, 0x10});
  // The handler is called directly rather than through the event queue, so the received line
  // surely follows the sent one.
  frame_->OnTerminalData(received);
  // The window logs what arrives whatever the terminal's state.
  SetWorker(false, OBD2_LOGGING_NONE);
  ObdTerminalDataEvent late(EventBytes{0x48, 0x6B, 0x18, 0x41, 0x00});
  frame_->OnTerminalData(late);
  wxTextCtrl* log = frame_->GetLog();
  EXPECT_EQ(LogLines(log), (std::vector<std::string>{"Sent OBD-II custom message: $68 $6A $F1 $01 $00",
                                                     "Received OBD-II message: $48 $6B $10 $41 $00 $BE $1F $B8 $10",
                                                     "Received OBD-II message: $48 $6B $18 $41 $00"}));
  EXPECT_EQ(LineColour(log, 0), *wxBLACK);
  EXPECT_EQ(LineColour(log, 1), wxColour(0, 0, 255));
  EXPECT_EQ(LineColour(log, 2), wxColour(0, 0, 255));

  const std::string body = S(frame_->BuildReportBody());
  // Two breaks belong to the heading and one follows each of the three logged lines.
  EXPECT_EQ(Count(body, "<br>"), 2u + 3u) << body;
  EXPECT_NE(body.find("Sent OBD-II custom message: $68 $6A $F1 $01 $00<br>Received OBD-II message: $48"),
            std::string::npos);
  // The caller owns the printout that CreatePrintout returns.
  std::unique_ptr<wxPrintout> printout(frame_->CreatePrintout());
  ASSERT_TRUE(printout);
  EXPECT_NE(S(printout->GetTitle()).find(" - OBD-II Terminal"), std::string::npos);
}

TEST_F(ObdiiTerminalFrameTest, EnterInTheTypedMessageSendsItWhileTheTerminalRuns) {
  // Without this style the control sends no wxEVT_TEXT_ENTER for the key. The event made below
  // would arrive regardless, so the style is checked on its own.
  EXPECT_TRUE(frame_->GetCustomText()->HasFlag(wxTE_PROCESS_ENTER));
  const auto pressEnter = [this] {
    wxCommandEvent enter(wxEVT_TEXT_ENTER, Frame::kCustomTextId);
    enter.SetEventObject(frame_->GetCustomText());
    frame_->GetCustomText()->GetEventHandler()->ProcessEvent(enter);
  };
  frame_->GetCustomText()->ChangeValue("68 6A F1 01 0C");
  // Off, the "Send" button is disabled: Enter sends nothing either.
  SetWorker(true, OBD2_LOGGING_NONE);
  pressEnter();
  EXPECT_TRUE(shell_.posted.empty());
  EXPECT_TRUE(LogLines(frame_->GetLog()).empty());
  SetWorker(true, OBD2_LOGGING_TERMINAL);
  pressEnter();
  ASSERT_EQ(shell_.posted.size(), 1u);
  EXPECT_EQ(SentBytes(0), (Bytes{0x68, 0x6A, 0xF1, 0x01, 0x0C}));
  EXPECT_EQ(LogLines(frame_->GetLog()), std::vector<std::string>{"Sent OBD-II custom message: $68 $6A $F1 $01 $0C"});
}

// What a sent message meets: an answer is logged as received; without one,
// once the engine's response time-out and the grace have passed, the log
// says so in red.
TEST_F(ObdiiTerminalFrameTest, AMessageWithoutAnAnswerLogsNoResponse) {
  SetWorker(true, OBD2_LOGGING_TERMINAL);
  // A short time-out keeps the test quick. The wait comes from the rule TerminalAnswerWaitMs
  // applied to this same value, so the limits below move with it.
  shell_.responseTimeout = 5;
  const auto wait = std::chrono::milliseconds(TerminalAnswerWaitMs(shell_.responseTimeout));
  const auto logged = [this](const std::string& line) {
    const std::vector<std::string> lines = LogLines(frame_->GetLog());
    return std::count(lines.begin(), lines.end(), line);
  };
  // J1979, typed and bitmask messages alike.
  Click(Frame::kJ1979SendId);
  // Each message is left to run into its time-out before the next is sent, so the count goes up by
  // exactly one each time. Three times the wait leaves room for a slow machine.
  ASSERT_TRUE(PumpUntil([&] { return logged("No response.") == 1; }, wait * 3));
  frame_->GetCustomText()->ChangeValue("68 6A F1 01 FF");
  Click(Frame::kCustomSendId);
  ASSERT_TRUE(PumpUntil([&] { return logged("No response.") == 2; }, wait * 3));
  Tick(frame_->GetByteBox(0), true);
  Click(Frame::kBitmaskSendId);
  ASSERT_TRUE(PumpUntil([&] { return logged("No response.") == 3; }, wait * 3));
  wxTextCtrl* log = frame_->GetLog();
  EXPECT_EQ(LineColour(log, 1), wxColour(192, 0, 0));
  EXPECT_EQ(LogLines(log)[0], "Sent OBD-II SAE-J1979 message: Mode: $01 Pid: $00");
  EXPECT_EQ(LogLines(log)[1], "No response.");

  // Answered, or the terminal switched off meanwhile: no such line.
  Click(Frame::kJ1979SendId);
  // Arrives before the wait has passed, so the message counts as answered.
  ObdTerminalDataEvent answer(EventBytes{0x48, 0x6B, 0x10, 0x41, 0x00, 0xBE, 0x1F, 0xB8, 0x10});
  frame_->OnTerminalData(answer);
  Click(Frame::kJ1979SendId);
  // Switched off while the second message is still waiting for its answer.
  SetWorker(true, OBD2_LOGGING_NONE);
  // The condition is never true, so events are pumped for the full time and a late "No response."
  // would have its chance to appear.
  PumpUntil([] { return false; }, wait * 2);
  EXPECT_EQ(logged("No response."), 3);
  // The first three messages left two lines each, sent and "No response.", which makes 6. After
  // them came sent, received and sent, which makes 3.
  EXPECT_EQ(LogLines(log).size(), 6u + 3u);
}

TEST_F(ObdiiTerminalFrameTest, TheHintsExampleIsAMessageOfTheConnectedBus) {
  const struct {
    uint32_t protocol;
    const char* example;
  } cases[] = {
      {0, "68 6A F1 01 00"},           // not connected
      {0x10000010, "68 6A F1 01 00"},  // J1850 VPW
      {0x11000011, "61 6A F1 01 00"},  // J1850 PWM
      {0x22000012, "68 6A F1 01 00"},  // ISO 9141-2
      {0x22000013, "C2 33 F1 01 00"},  // ISO 14230-4
      {0x41000014, "00 00 07 DF 01 00"},
      {0x42000015, "18 DB 33 F1 01 00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.protocol);
    // The shell gets its new connection and protocol before the frame is told of the change, so
    // the handler finds the values of this row.
    shell_.connected = c.protocol != 0;
    shell_.protocol = c.protocol;
    if (c.protocol)
      frame_->OnConnected();
    else
      frame_->OnDisconnected();
    EXPECT_EQ(S(frame_->GetCustomHint()->GetLabel()),
              std::string("Enter message data bytes in hex, with a space separating each byte:\nExample: \"") +
                  c.example + "\"");
    // The example is a message the tab sends as it stands.
    SetWorker(true, OBD2_LOGGING_TERMINAL);
    frame_->GetCustomText()->ChangeValue(c.example);
    const size_t before = shell_.posted.size();
    Click(Frame::kCustomSendId);
    ASSERT_EQ(shell_.posted.size(), before + 1);
    // The low byte of the protocol tells the rows apart: 0x14 and 0x15 have examples of six bytes,
    // the others, 0 included, of five.
    EXPECT_EQ(SentBytes(before).size(), c.protocol % 0x100 >= 0x14 ? 6u : 5u);
  }
  // The hint still shows the example of the last row, "18 DB 33 F1 01 00", when the picture is
  // taken.
  frame_->GetNotebook()->SetSelection(1);
  PumpGui();
  EXPECT_TRUE(KeepScreenshot(GrabWindow(frame_), "obdii_terminal_can_hint"));
}

// Tab visits the controls that take the keyboard focus in creation order: the
// enable box, the notebook and the log in the frame, and on each page its
// controls from left to right, top to bottom.
TEST_F(ObdiiTerminalFrameTest, TabOrder) {
  SetWorker(true, OBD2_LOGGING_TERMINAL);
  // A checked "Byte 1" that is also selected enables as much of the bitmask page as one byte can:
  // all bits, the first value text and the next byte box.
  Tick(frame_->GetByteBox(0), true);
  SelectByte("Byte 1");
  const auto stops = [this](wxWindow* parent) {
    // Controls on a hidden page do not accept the focus, so the page is brought to the front
    // first. For the frame itself no page matches and the selection stays as it is.
    for (size_t page = 0; page < frame_->GetNotebook()->GetPageCount(); ++page)
      if (frame_->GetNotebook()->GetPage(page) == parent) frame_->GetNotebook()->SetSelection(page);
    PumpGui();
    std::vector<wxWindowID> ids;
    // The children are listed in creation order, which is the order Tab follows. Labels and
    // disabled controls drop out through the test below.
    for (wxWindow* child : parent->GetChildren())
      if (child->CanAcceptFocusFromKeyboard()) ids.push_back(child->GetId());
    return ids;
  };
  EXPECT_EQ(stops(frame_), (std::vector<wxWindowID>{Frame::kEnableId, Frame::kNotebookId, Frame::kLogId}));
  EXPECT_EQ(stops(frame_->FindWindow(Frame::kJ1979PageId)),
            (std::vector<wxWindowID>{Frame::kModeId, Frame::kPidId, Frame::kJ1979SendId}));
  EXPECT_EQ(stops(frame_->FindWindow(Frame::kCustomPageId)),
            (std::vector<wxWindowID>{Frame::kCustomTextId, Frame::kCustomSendId}));
  std::vector<wxWindowID> bitmask{Frame::kByteChoiceId};
  for (int id = 19026; id <= 19033; ++id) bitmask.push_back(id);  // Bit7 to Bit0
  // "Byte 1" is checked, so "Byte 2" is open as well: two byte boxes, but one value text.
  for (int id = 19034; id <= 19035; ++id) bitmask.push_back(id);  // the enabled byte boxes
  bitmask.push_back(19042);                                      // the enabled value text
  bitmask.push_back(Frame::kBitmaskSendId);
  EXPECT_EQ(stops(frame_->FindWindow(Frame::kBitmaskPageId)), bitmask);
}

}  // namespace
