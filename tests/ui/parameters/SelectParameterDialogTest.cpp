// The parameter chooser on the display, run modally as a settings dialog
// runs it, acting from inside its loop as a person would.
#include "ui/parameters/SelectParameterDialog.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/htmllbox.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>
#include <wx/image.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/config/PidSelection.h"
#include "tests/app/WindowShot.h"
#include "tests/support/ComboTabStops.h"
#include "tests/support/GuiTest.h"
#include "tests/support/Keyboard.h"
#include "tests/support/Mouse.h"
#include "tests/ui/parameters/ParameterTestRecords.h"
#include "ui/parameters/YWSearchControl.h"
#include "ui/parameters/YWSearchControlPopup.h"

namespace {

using Strs = std::vector<std::string>;

// Takes the base that wxChoice and wxComboBox share, so one helper reads both. The texts come back
// as UTF-8, which lets entries with a degree sign be compared with plain literals.
Strs Entries(const wxItemContainerImmutable* box) {
  Strs entries;
  for (unsigned i = 0; i < box->GetCount(); ++i) entries.push_back(box->GetString(i).utf8_string());
  return entries;
}

// Hands the event straight to the window's handler, so it has been dealt with when the call
// returns and no pumping is needed. The type is a parameter because a key reaches a dialog as
// wxEVT_CHAR_HOOK before the focused control sees it as wxEVT_CHAR.
void SendKey(wxWindow* window, wxEventType type, int key) {
  wxKeyEvent event(type);
  event.m_keyCode = key;
  event.SetEventObject(window);
  window->GetEventHandler()->ProcessEvent(event);
}

// The event goes to the handler directly, past the native button, so it arrives even when the
// button is disabled. A missing button ends only this helper, since ASSERT_NE returns from the
// function it stands in.
void Click(wxWindow* dialog, int id) {
  wxWindow* button = dialog->FindWindow(id);
  ASSERT_NE(button, nullptr);
  wxCommandEvent event(wxEVT_BUTTON, id);
  event.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(event);
}

// Selecting from code raises no event in wxWidgets, so the one a user's choice would cause is sent
// by hand; without it the dialog would not filter again.
void Choose(wxChoice* choice, const wxString& entry) {
  choice->SetStringSelection(entry);
  wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
  event.SetEventObject(choice);
  event.SetString(entry);
  choice->GetEventHandler()->ProcessEvent(event);
}

// As with Choose, SetValue alone is silent and the dialog learns of the change from the event.
void Tick(wxCheckBox* box, bool value) {
  box->SetValue(value);
  wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
  event.SetEventObject(box);
  event.SetInt(value);
  box->GetEventHandler()->ProcessEvent(event);
}

// Gives null, with a failure recorded, both when no window has the id and when it is of another
// type. It uses EXPECT because ASSERT cannot be used in a function that returns a value.
template <typename T>
T* Find(wxWindow* dialog, int id) {
  auto* window = dynamic_cast<T*>(dialog->FindWindow(id));
  EXPECT_NE(window, nullptr) << id;
  return window;
}

// The windows the Tab key visits, in order, by id.
void CollectTabStops(wxWindow* window, std::vector<int>& ids) {
  for (wxWindow* child : window->GetChildren()) {
    // A top-level child, such as a popup or another dialog, has a Tab order of its own.
    if (child->IsTopLevel()) continue;
    // A combo box may be built from child windows but counts as one stop, so the walk does not go
    // into it.
    if (child->GetChildren().empty() || dynamic_cast<wxComboBox*>(child)) {
      if (child->AcceptsFocusFromKeyboard()) ids.push_back(child->GetId());
    } else {
      CollectTabStops(child, ids);
    }
  }
}

// Gives each test a fresh selection filled with the sample records, and a way to act on the dialog
// from inside its modal loop. Tests that only look at the contents build the dialog themselves and
// never run it.
class SelectParameterDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_DISPLAY();
    // wxImage keeps its handlers for the whole process and owns them, so the lookup prevents a
    // second one being added by the next test.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    const std::vector<PidInfoRecord> records = SamplePidRecords();
    // SetPidInfoList takes over an array of records with its count, so the vector is copied into
    // one that can be moved in.
    auto copy = std::make_unique<PidInfoRecord[]>(records.size());
    for (size_t i = 0; i < records.size(); ++i) copy[i] = records[i];
    selection_.SetPidInfoList(uint32_t(records.size()), std::move(copy));
  }

  // Runs the dialog modally as a settings dialog does; act runs inside its loop.
  int Run(const std::function<void(SelectParameterDialog&)>& act, wxString* pid = nullptr) {
    SelectParameterDialog dialog(&selection_, nullptr, wxID_ANY, "Select Parameter");
    dialog.SetPosition(OutOfTheWay(dialog.GetSize()));
    // Must be queued before ShowModal, which blocks; the call then runs once the modal loop
    // handles pending events. ShowModal returns only when the dialog is ended, so act has to end
    // it through a button or by closing it.
    dialog.CallAfter([&dialog, act] { act(dialog); });
    const int result = dialog.ShowModal();
    // Read while the dialog still exists, as it is destroyed on return. Callers that pass no pid
    // want only the result.
    if (pid) *pid = dialog.GetSelectedPid();
    return result;
  }

  // Dialogs are given its address, and as a fixture member it outlives each of them.
  PidSelection selection_;
};

// The parameters come sorted by text, while the filters keep the order in which the records bring
// up their values, after "All": Transmission stands behind Vehicle in the categories.
TEST_F(SelectParameterDialogTest, ListsSupportedParametersSortedWithFiltersInFirstMetOrder) {
  SelectParameterDialog dialog(&selection_, nullptr, wxID_ANY, "Select Parameter");
  EXPECT_EQ(Entries(dialog.GetParameterList()),
            (Strs{"GM.TFT: Transmission Fluid Temp (\u00b0F,\u00b0C)", "ODD.PID: Odd <Type>", "SAE.MIL: MIL Status",
                  "SAE.RPM: Engine RPM (rpm)", "SAE.VSS: Vehicle Speed (mph,km/h)", "SCRIPT.001: Boost (psi,kPa)"}));
  // Nothing is chosen for the user: OK waits for a choice.
  EXPECT_EQ(dialog.GetParameterList()->GetSelection(), wxNOT_FOUND);
  EXPECT_FALSE(dialog.FindWindow(wxID_OK)->IsEnabled());
  EXPECT_EQ(Entries(Find<wxChoice>(&dialog, SelectParameterDialog::ID_CATEGORY)),
            (Strs{"All", "Engine", "Vehicle", "Transmission", "SCRIPT"}));
  EXPECT_EQ(Entries(Find<wxChoice>(&dialog, SelectParameterDialog::ID_TYPE)),
            (Strs{"All", "Generic", "Engine", "Transmission", "Script"}));
  EXPECT_EQ(Entries(Find<wxChoice>(&dialog, SelectParameterDialog::ID_MANUFACTURER)),
            (Strs{"All", "Acme", "GM", "Other"}));
  EXPECT_TRUE(Find<wxCheckBox>(&dialog, SelectParameterDialog::ID_SUPPORTED_ONLY)->GetValue());

  // Unticked: the unsupported PID too; a filter nobody passes: the disabled placeholder.
  Tick(Find<wxCheckBox>(&dialog, SelectParameterDialog::ID_SUPPORTED_ONLY), false);
  // The six supported parameters from above and the unsupported one.
  EXPECT_EQ(dialog.GetParameterList()->GetCount(), 7u);
  // The filters work together: SAE.VSS passes Vehicle but not Script, so nothing is left to list.
  // The placeholder is an entry like the others to the list box, which is why the list and OK must
  // both be disabled while it stands there.
  Choose(Find<wxChoice>(&dialog, SelectParameterDialog::ID_CATEGORY), "Vehicle");
  Choose(Find<wxChoice>(&dialog, SelectParameterDialog::ID_TYPE), "Script");
  EXPECT_EQ(Entries(dialog.GetParameterList()), Strs{"[no parameters]"});
  EXPECT_FALSE(dialog.GetParameterList()->IsEnabled());
  EXPECT_FALSE(dialog.FindWindow(wxID_OK)->IsEnabled());
  // The filter choices keep their values.
  EXPECT_EQ(Entries(Find<wxChoice>(&dialog, SelectParameterDialog::ID_CATEGORY)).size(), 5u);
  // Lifting one filter leaves the other in force, so only the Vehicle parameter comes back.
  Choose(Find<wxChoice>(&dialog, SelectParameterDialog::ID_TYPE), "All");
  EXPECT_EQ(Entries(dialog.GetParameterList()), Strs{"SAE.VSS: Vehicle Speed (mph,km/h)"});
  EXPECT_TRUE(dialog.GetParameterList()->IsEnabled());
  EXPECT_FALSE(dialog.FindWindow(wxID_OK)->IsEnabled()) << "nothing chosen yet";
}

// The stops are collected from the window tree, whose children stand in the order they were
// created, so creating a control earlier or later in the dialog changes this result. OK is listed
// although it is disabled at this point.
TEST_F(SelectParameterDialogTest, TabOrderFollowsTheRows) {
  SelectParameterDialog dialog(&selection_, nullptr, wxID_ANY, "Select Parameter");
  std::vector<int> ids;
  CollectTabStops(&dialog, ids);
  EXPECT_EQ(ids, (std::vector<int>{SelectParameterDialog::ID_PARAMETER, SelectParameterDialog::ID_SEARCH,
                                   SelectParameterDialog::ID_CATEGORY, SelectParameterDialog::ID_TYPE,
                                   SelectParameterDialog::ID_MANUFACTURER, SelectParameterDialog::ID_SUPPORTED_ONLY,
                                   wxID_OK, wxID_CANCEL}));
  EXPECT_EQ(CheckComboBoxTabStops(&dialog), 1) << "the parameter list is one stop";
  dialog.SetPosition(OutOfTheWay(dialog.GetSize()));
  dialog.Show();
  EXPECT_TRUE(KeepScreenshot(GrabWindow(&dialog), "select_parameter_dialog"));
  dialog.Hide();
}

// The pick passes through three forms: the search finds one row, Enter selects the entry with the
// same text in the parameter list, and OK returns only the id, "SAE.RPM", not the text shown.
TEST_F(SelectParameterDialogTest, SearchPickMovesTheListAndOkReturnsItsId) {
  wxString pid;
  EXPECT_EQ(Run(
                [](SelectParameterDialog& dialog) {
                  YWSearchControl* search = dialog.GetSearchControl();
                  search->SetFocus();
                  search->SetValue("engine rpm");
                  ASSERT_EQ(search->GetPopup()->GetRowCount(), 1u);
                  SendKey(search, wxEVT_CHAR, WXK_RETURN);
                  EXPECT_EQ(dialog.GetParameterList()->GetStringSelection(), "SAE.RPM: Engine RPM (rpm)");
                  Click(&dialog, wxID_OK);
                },
                &pid),
            wxID_OK);
  EXPECT_EQ(pid, "SAE.RPM");
}

// The item's current parameter is shown chosen, also after the filters
// change while it is still offered; one the list does not offer leaves
// nothing chosen, and OK then does nothing until the user picks.
TEST_F(SelectParameterDialogTest, TheCurrentParameterIsChosenOrNone) {
  wxString pid;
  EXPECT_EQ(Run(
                [](SelectParameterDialog& dialog) {
                  wxComboBox* list = dialog.GetParameterList();
                  dialog.SetCurrentPid("SAE.VSS");
                  EXPECT_EQ(list->GetStringSelection(), "SAE.VSS: Vehicle Speed (mph,km/h)");
                  EXPECT_TRUE(dialog.FindWindow(wxID_OK)->IsEnabled());
                  // The list is filled again with the unsupported parameter added, and the choice
                  // has to survive that.
                  Tick(Find<wxCheckBox>(&dialog, SelectParameterDialog::ID_SUPPORTED_ONLY), false);
                  EXPECT_EQ(list->GetStringSelection(), "SAE.VSS: Vehicle Speed (mph,km/h)");
                  Choose(Find<wxChoice>(&dialog, SelectParameterDialog::ID_CATEGORY), "Engine");
                  EXPECT_EQ(list->GetSelection(), wxNOT_FOUND);
                  // The choice returns although Engine had removed its entry, so the dialog must
                  // remember the current id apart from the list's selection.
                  Choose(Find<wxChoice>(&dialog, SelectParameterDialog::ID_CATEGORY), "All");
                  EXPECT_EQ(list->GetStringSelection(), "SAE.VSS: Vehicle Speed (mph,km/h)");

                  dialog.SetCurrentPid("AUX.ULVOZ.CH1_V");
                  EXPECT_EQ(list->GetSelection(), wxNOT_FOUND);
                  EXPECT_FALSE(dialog.FindWindow(wxID_OK)->IsEnabled());
                  // Click reaches the handler in spite of the disabled button, so this checks that
                  // the handler itself refuses to close without a choice.
                  Click(&dialog, wxID_OK);
                  EXPECT_TRUE(dialog.IsModal());
                  // The user's pick.
                  list->SetSelection(list->FindString("SAE.RPM: Engine RPM (rpm)"));
                  // SetSelection raises no event, so the dialog hears of the pick, and enables OK,
                  // through this one.
                  wxCommandEvent picked(wxEVT_COMBOBOX, list->GetId());
                  picked.SetEventObject(list);
                  list->GetEventHandler()->ProcessEvent(picked);
                  EXPECT_TRUE(dialog.FindWindow(wxID_OK)->IsEnabled());
                  Click(&dialog, wxID_OK);
                },
                &pid),
            wxID_OK);
  EXPECT_EQ(pid, "SAE.RPM");
}

// While the chooser runs modally, a suggestion takes a click of the mouse,
// as a person clicks it.
TEST_F(SelectParameterDialogTest, AClickOnASuggestionMovesTheList) {
  wxString pid;
  std::string expected;
  EXPECT_EQ(Run(
                [&expected](SelectParameterDialog& dialog) {
                  YWSearchControl* search = dialog.GetSearchControl();
                  TypeKeys(search, {'s', 'a', 'e'});
                  YWSearchControlPopup* popup = search->GetPopup();
                  ASSERT_TRUE(PumpUntil([&] { return popup->IsShown(); }));
                  ASSERT_GE(popup->GetRowCount(), 2u);
                  // Read before the click, which puts the row's text in the search box and hides
                  // the popup.
                  expected = popup->GetRowData(1).utf8_string();
                  wxHtmlListBox* rows = popup->GetList();
                  // Lets waiting events run out, for 300 ms at most, before the row's position is
                  // turned into screen coordinates for the pointer.
                  PumpUntil([] { return !wxTheApp->HasPendingEvents(); }, std::chrono::milliseconds(300));
                  const wxRect row = rows->GetItemRect(1);
                  wxUIActionSimulator mouse;
                  mouse.MouseMove(rows->ClientToScreen(wxPoint(row.x + row.width / 2, row.y + row.height / 2)));
                  // The condition never holds, so this pumps for the full 100 ms and gives the
                  // move time to arrive before the button is pressed.
                  PumpUntil([] { return false; }, std::chrono::milliseconds(100));
                  mouse.MouseClick();
                  // A simulated click comes back through the event queue, so the result is waited
                  // for and not read at once.
                  EXPECT_TRUE(PumpUntil([&] { return dialog.GetParameterList()->GetSelection() != wxNOT_FOUND; }));
                  // The row's text is in the search box, and its entry chosen.
                  EXPECT_EQ(dialog.GetParameterList()->GetStringSelection(), search->GetValue());
                  EXPECT_FALSE(popup->IsShown());
                  Click(&dialog, wxID_OK);
                },
                &pid),
            wxID_OK);
  EXPECT_EQ(pid.utf8_string(), expected);
}

// The chooser as a settings dialog opens it under a window manager, driven
// by the X server's keys and clicks: the popup never takes the keyboard
// from the field, Escape and a click beside it close it, a click on a
// suggestion takes it, and the chooser then still answers its buttons.
TEST_F(SelectParameterDialogTest, SuggestionsLeaveTheKeyboardAndTheButtonsToTheChooserOnDesktop) {
  // Only the presence of the variable counts, not its value.
  if (!std::getenv("VEXDRAL_TEST_DESKTOP")) GTEST_SKIP() << "needs a window manager";
  wxDialog settings(nullptr, wxID_ANY, "Gauge Settings");
  auto* select = new wxButton(&settings, wxID_ANY, "Select &PID");
  auto* close = new wxButton(&settings, wxID_OK, "OK");
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  sizer->Add(select, 0, wxALL, 10);
  sizer->Add(close, 0, wxALL, 10);
  settings.SetSizerAndFit(sizer);
  // Starts at a value other than wxID_OK, so the test fails if the chooser never runs.
  int chooserResult = wxID_NONE;
  wxString pid;
  // The chooser runs a modal loop nested in that of the settings dialog. The references captured
  // here stay valid because settings.ShowModal keeps this function on the stack until both have
  // ended.
  select->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) {
    SelectParameterDialog chooser(&selection_, &settings, wxID_ANY, "Select Parameter");
    chooser.CallAfter([&] {
      YWSearchControl* search = chooser.GetSearchControl();
      YWSearchControlPopup* popup = search->GetPopup();
      ClickWhereShown(search, ClientMiddle(search));
      ASSERT_TRUE(PumpUntil([&] { return HasFocusIn(search); }));
      TypeKeys(search, {'S', 'A', 'E', '.', 'R', 'P', 'M'});
      EXPECT_EQ(search->GetValue(), "SAE.RPM");
      EXPECT_TRUE(popup->IsShown());
      EXPECT_TRUE(HasFocusIn(search));
      TypeKeys(search, {WXK_ESCAPE});
      EXPECT_FALSE(popup->IsShown());
      EXPECT_TRUE(chooser.IsModal());
      // Typed into the field again, the popup shows again; a click beside
      // it closes it.
      TypeKeys(search, {'M'});
      ASSERT_TRUE(popup->IsShown());
      EXPECT_FALSE(popup->GetScreenRect().Intersects(search->GetScreenRect())) << "the list covers the field";
      PumpGui();
      EXPECT_TRUE(KeepScreenshot(GrabScreen(), "select_parameter_popup_desktop"));
      // A point two pixels in from the chooser's lower left corner, inside the same dialog but
      // away from the popup.
      ClickWhereShown(&chooser, wxPoint(2, chooser.GetClientSize().y - 2));
      EXPECT_TRUE(PumpUntil([&] { return !popup->IsShown(); })) << "a click beside the popup";
      TypeKeys(search, {'R', 'P', 'M'});
      ASSERT_TRUE(PumpUntil([&] { return popup->IsShown(); }));
      ASSERT_EQ(popup->GetRowCount(), 1u);
      wxHtmlListBox* rows = popup->GetList();
      const wxRect row = rows->GetItemRect(0);
      ClickWhereShown(rows, wxPoint(row.x + row.width / 2, row.y + row.height / 2));
      EXPECT_EQ(chooser.GetParameterList()->GetStringSelection(), "SAE.RPM: Engine RPM (rpm)");
      EXPECT_FALSE(popup->IsShown());
      // The chooser still answers its buttons.
      wxWindow* ok = chooser.FindWindow(wxID_OK);
      ClickWhereShown(ok, ClientMiddle(ok));
      // If the click on OK did not end the chooser, this does, so the test fails on the result
      // instead of hanging in the loop.
      if (chooser.IsModal()) chooser.EndModal(wxID_ABORT);
    });
    chooserResult = chooser.ShowModal();
    pid = chooser.GetSelectedPid();
  });
  settings.CallAfter([&] {
    // The result is read on the next line, so this relies on the button's handler, with the
    // chooser's whole nested loop, having finished when the call returns.
    ClickWhereShown(select, ClientMiddle(select));
    EXPECT_EQ(chooserResult, wxID_OK);
    ClickWhereShown(close, ClientMiddle(close));
    // The same way out for the outer loop, which would otherwise wait for a user.
    if (settings.IsModal()) settings.EndModal(wxID_ABORT);
  });
  EXPECT_EQ(settings.ShowModal(), wxID_OK);
  EXPECT_EQ(pid, "SAE.RPM");
}

// The pid starts as "unchanged", so finding it empty shows that the cancelled dialog really
// returned no selection.
TEST_F(SelectParameterDialogTest, EscapeClosesOnlyThePopup) {
  wxString pid = "unchanged";
  EXPECT_EQ(Run(
                [](SelectParameterDialog& dialog) {
                  YWSearchControl* search = dialog.GetSearchControl();
                  search->SetFocus();
                  search->SetValue("s");
                  ASSERT_TRUE(search->GetPopup()->IsShown());
                  // The key as it travels: the dialog's hook first, then the control.
                  SendKey(&dialog, wxEVT_CHAR_HOOK, WXK_ESCAPE);
                  SendKey(search, wxEVT_CHAR, WXK_ESCAPE);
                  EXPECT_FALSE(search->GetPopup()->IsShown());
                  EXPECT_TRUE(dialog.IsModal());
                  // Elsewhere it does nothing.
                  dialog.GetParameterList()->SetFocus();
                  // With the focus on the list and no popup to close, Escape must still not fall
                  // through to that default, so Cancel is needed below to end the loop.
                  SendKey(&dialog, wxEVT_CHAR_HOOK, WXK_ESCAPE);
                  EXPECT_TRUE(dialog.IsModal());
                  EXPECT_EQ(search->GetValue(), "s");
                  Click(&dialog, wxID_CANCEL);
                },
                &pid),
            wxID_CANCEL);
  EXPECT_EQ(pid, "");
}

// Close goes through the window's close event and not a button, yet must end the loop with the
// same result as Cancel and an empty id.
TEST_F(SelectParameterDialogTest, TheCloseBoxCancels) {
  wxString pid = "unchanged";
  EXPECT_EQ(Run([](SelectParameterDialog& dialog) { dialog.Close(); }, &pid), wxID_CANCEL);
  EXPECT_EQ(pid, "");
}

// An empty selection gives the same disabled placeholder as filters that nothing passes, and the
// categories hold only "All" since there are no records to supply more.
TEST_F(SelectParameterDialogTest, WithoutParametersOkIsDisabled) {
  PidSelection empty;
  SelectParameterDialog dialog(&empty, nullptr, wxID_ANY, "Select Parameter");
  EXPECT_EQ(Entries(dialog.GetParameterList()), Strs{"[no parameters]"});
  EXPECT_FALSE(dialog.GetParameterList()->IsEnabled());
  EXPECT_FALSE(dialog.FindWindow(wxID_OK)->IsEnabled());
  EXPECT_EQ(Entries(Find<wxChoice>(&dialog, SelectParameterDialog::ID_CATEGORY)), Strs{"All"});
}

}  // namespace
