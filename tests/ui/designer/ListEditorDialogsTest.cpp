// The point, path and colour-stop editor dialogs under the display: the
// entries a list opens with, what the fields give, the buttons' states
// after each action, the Tab order, Escape, OK that hands back an untouched
// list unchanged, picking on the canvas around a hidden dialog, and the
// colour chooser.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/colordlg.h>
#include <wx/imagpng.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/ui/designer/DesignerSteps.h"
#include "tests/app/TextFieldChecks.h"
#include "tests/app/WindowShot.h"
#include "tests/support/GtkDialogParts.h"
#include "tests/support/GuiTest.h"
#include "ui/designer/DashEditFrame.h"
#include "ui/designer/ListEditorDialogs.h"

namespace {

using PointDialog = wxArrayPointDoubleEditorDialog;
// The default dialog style has no resizable frame, so the border flag is added to it.
constexpr long kStyle = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER;

// Gives UTF-8 as a std::string, so that GoogleTest can compare it with plain literals and print
// both sides when they differ.
std::string S(const wxString& text) { return text.utf8_string(); }

// A dialog as a row opens it, out of the way of other programs' windows.
template <typename Dialog, typename List>
std::unique_ptr<Dialog> Open(const List& list, const char* caption) {
  // The dialog has no parent and is shown without ShowModal, so control returns to the test at
  // once. The unique_ptr owns it: after OK has hidden the dialog, the object still lives and its
  // results can be read.
  auto dialog = std::make_unique<Dialog>(list, nullptr, 10013, caption, wxDefaultPosition, wxSize(400, 300), kStyle);
  dialog->Move(OutOfTheWay(dialog->GetSize()));
  dialog->Show();
  dialog->Raise();
  // Handles the pending show and layout events before the caller reads or drives the controls.
  PumpGui();
  return dialog;
}

// Reads the strings the list box shows, not the elements behind them. The two differ where a value
// is rounded for display, so tests of exact values ask the dialog's getters instead.
std::vector<std::string> Entries(const wxDialog& dialog) {
  auto* list = dynamic_cast<wxListBox*>(dialog.FindWindow(kListEditorListId));
  std::vector<std::string> entries;
  for (unsigned i = 0; i < list->GetCount(); ++i) entries.push_back(S(list->GetString(i)));
  return entries;
}

// Index of the selected entry, counted from 0, or wxNOT_FOUND when none is selected.
int Selected(const wxDialog& dialog) { return dynamic_cast<wxListBox*>(dialog.FindWindow(kListEditorListId))->GetSelection(); }

// Sends the button event straight to the button's handler, from where a command event travels up
// to the dialog. It runs synchronously, so the effects can be checked on the next line. The
// enabled state is not consulted: a disabled button's handler runs too, which the Update test
// without a selection relies on.
void Click(wxDialog& dialog, int id) {
  wxWindow* button = dialog.FindWindow(id);
  // An ASSERT in a void helper leaves just the helper; the test itself goes on. The id in the
  // message tells which button was missing.
  ASSERT_NE(nullptr, button) << id;
  wxCommandEvent event(wxEVT_BUTTON, id);
  event.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(event);
}

// The tests need the dialog to react to the selection by filling its fields.
// wxListBox::SetSelection alone sends no event, so the selection goes through the shared helper.
void Select(wxDialog& dialog, int index) {
  SelectListEntry(dynamic_cast<wxListBox*>(dialog.FindWindow(kListEditorListId)), index);
}

wxTextCtrl* Field(wxDialog& dialog, int id) { return dynamic_cast<wxTextCtrl*>(dialog.FindWindow(id)); }
// Replaces the whole text of the field. SetValue also sends a text event, as typing would, where
// ChangeValue would stay silent.
void Type(wxDialog& dialog, int id, const char* text) { Field(dialog, id)->SetValue(text); }
std::string Shown(wxDialog& dialog, int id) { return S(Field(dialog, id)->GetValue()); }

// "Update", "Remove", "Up", "Down" as enabled (1) or not (0), after the
// toolkit's update of the user interface.
std::string ListButtons(wxDialog& dialog) {
  // Update-UI events normally come in idle time. Forcing them here, children included, makes the
  // states match the action just taken instead of the last idle moment.
  dialog.UpdateWindowUI(wxUPDATE_UI_RECURSE);
  std::string states;
  // The order of the ids fixes the place of each digit. With the last of several entries selected
  // the result is "1110": all but Down.
  for (int id : {kListEditorUpdateId, kListEditorRemoveId, kListEditorUpId, kListEditorDownId})
    states += dialog.FindWindow(id)->IsEnabled() ? '1' : '0';
  return states;
}

// Keeps a picture of the dialog with its buttons' states up to date.
void Shot(wxDialog& dialog, const char* name) {
  // Without this the picture could show the buttons as they stood before the last action.
  dialog.UpdateWindowUI(wxUPDATE_UI_RECURSE);
  KeepScreenshot(GrabWindow(&dialog), name);
}

// Escape as a key press reaches the dialog: it ends with Cancel.
void PressEscape(wxDialog& dialog) {
  // wxDialog looks for Escape in the char hook event and answers it as a press of Cancel, so the
  // event is sent to the dialog and not to the focused field.
  wxKeyEvent escape(wxEVT_CHAR_HOOK);
  escape.m_keyCode = WXK_ESCAPE;
  escape.SetEventObject(&dialog);
  dialog.GetEventHandler()->ProcessEvent(escape);
}

// Runs the dialog modally: act, then Escape; answers ShowModal's result.
int RunModalThenEscape(wxDialog& dialog, std::function<void()> act) {
  // Open has already shown the dialog, and ShowModal does its own showing, so it is hidden first.
  dialog.Hide();
  // ShowModal blocks until the dialog ends, so the steps are queued beforehand and run inside its
  // event loop. Capturing the dialog by reference is enough because this function does not return
  // before they have run; the action is copied.
  dialog.CallAfter([&dialog, act] {
    act();
    // Must come last: it ends the modal loop, without which ShowModal would not return.
    PressEscape(dialog);
  });
  return dialog.ShowModal();
}

// Keeps the order of the ids, which is the order the Tab test expects. An id without a window
// gives a null entry.
std::vector<wxWindow*> Windows(wxDialog& dialog, std::initializer_list<int> ids) {
  std::vector<wxWindow*> windows;
  for (int id : ids) windows.push_back(dialog.FindWindow(id));
  return windows;
}

// Stores the points without checking that their number fits the type, so that tests can build odd
// items too, such as a line-to without a point or the unknown type 9.
KelvoPathStruct Item(int32_t type, std::initializer_list<YGPoint> points) {
  KelvoPathStruct item;
  item.type = type;
  for (const YGPoint& point : points) item.points.Add(point);
  return item;
}

class ListEditorDialogsTest : public testing::Test {
 protected:
  // The display check stands here because a skip in SetUp keeps GoogleTest from running the test
  // body. Image handlers are global to the process, so the PNG handler is looked up first and
  // added once, not for each test; wxImage then owns it.
  void SetUp() override {
    SKIP_WITHOUT_DISPLAY();
    // For the screenshots.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  }
  // Runs after each test, so a designer opened by one does not reach the next.
  // PickWithoutTheDesignerDoesNothing starts by asserting that there is none.
  void TearDown() override {
    designertest::CloseDesigner();
  }
};

// Display and data are kept apart here. The entries and fields show three decimals, 12.3456 as
// "12.346" and 1/3 as "0.333", while the list handed back must hold the original doubles.
TEST_F(ListEditorDialogsTest, PointDialogOpensOnItsPointsAndOkHandsThemBackExactly) {
  wxArrayYGPoint points;
  points.Add(YGPoint(12.3456, 40));
  points.Add(YGPoint(0.1, 1.0 / 3));
  auto dialog = Open<PointDialog>(points, "Point Editor");
  Shot(*dialog, "point-editor");
  EXPECT_EQ((std::vector<std::string>{"12.346, 40", "0.1, 0.333"}), Entries(*dialog));
  // The dialog opens with the last entry selected, and the fields show that entry.
  EXPECT_EQ(1, Selected(*dialog));
  EXPECT_EQ("0.1", Shown(*dialog, PointDialog::kXId));
  EXPECT_EQ("0.333", Shown(*dialog, PointDialog::kYId));
  // Filling the fields from the selection changes their text just as a user would, yet it must not
  // count as an edit.
  EXPECT_FALSE(dialog->m_Modified) << "the fill is no change";

  Click(*dialog, wxID_OK);
  EXPECT_FALSE(dialog->IsShown()) << "OK ends the dialog";
  EXPECT_FALSE(dialog->m_Modified);
  ASSERT_EQ(2u, dialog->GetPoints().GetCount());
  // An exact comparison on purpose: had the point gone through its entry text, x would come back
  // as 12.346.
  EXPECT_EQ(12.3456, dialog->GetPoints().GetAt(0)->x) << "untouched points are not rounded";
  EXPECT_EQ(1.0 / 3, dialog->GetPoints().GetAt(1)->y);
}

// Opens the dialog and types each text into its field: each shows whole.
template <typename Dialog, typename List>
void ExpectFieldsWhole(const List& list, const char* caption, const char* shot,
                       std::initializer_list<std::pair<int, const char*>> texts) {
  SCOPED_TRACE(caption);
  auto dialog = Open<Dialog>(list, caption);
  // All the texts go in before the events are handled once, so the fields are measured together in
  // the layout the user would see.
  for (const auto& [id, text] : texts) Type(*dialog, id, text);
  PumpGui();
  // An empty answer means that nothing of the text is cut off.
  for (const auto& [id, text] : texts) EXPECT_EQ("", CutFieldText(Field(*dialog, id))) << text;
  Shot(*dialog, shot);
}

// Every field shows the widest text it takes whole once its dialog shows: a
// coordinate with three decimals and its sign (a field only as wide as the
// other toolkit's pixels cut "-152.096"; one sized before GTK knew its
// margins cut "-1234.567"), an offset as the list writes it back, a colour
// channel.
TEST_F(ListEditorDialogsTest, EveryFieldShowsItsWidestTextWhole) {
  // The dialogs here open on empty lists, so no selection fills the fields and the typed texts are
  // the ones measured.
  ExpectFieldsWhole<PointDialog>(wxArrayYGPoint(), "Point Editor", "point-editor-widest",
                                 {{PointDialog::kXId, "-1234.567"}, {PointDialog::kYId, "-152.096"}});
  using P = PathEditorDialog;
  ExpectFieldsWhole<P>(KelvoPathStructArray(), "Path Editor", "path-editor-widest",
                       {{P::kX1Id, "-1234.567"}, {P::kY1Id, "-1234.567"}, {P::kX2Id, "-1234.567"},
                        {P::kY2Id, "-1234.567"}, {P::kX3Id, "-1234.567"}, {P::kY3Id, "-1234.567"}});
  using C = ColorStopEditorDialog;
  // An offset is written with up to six decimals where a coordinate has three, which makes
  // "-50.123457" one character longer than "-1234.567". A channel ends at 255 and needs three
  // digits.
  ExpectFieldsWhole<C>(KelvoColorStopArray(), "Color Stop Editor", "colour-stop-editor-widest",
                       {{C::kOffsetId, "-50.123457"}, {C::kRedId, "255"}, {C::kGreenId, "255"}, {C::kBlueId, "255"},
                        {C::kOpacityId, "255"}});
}

// One list is carried through the whole test, so each step depends on the order and selection left
// by the one before it.
TEST_F(ListEditorDialogsTest, PointDialogListMechanics) {
  auto dialog = Open<PointDialog>(wxArrayYGPoint(), "Point Editor");
  EXPECT_TRUE(Entries(*dialog).empty());
  EXPECT_EQ("", Shown(*dialog, PointDialog::kXId));
  // With no entry there is no selection, and the four buttons are off.
  EXPECT_EQ("0000", ListButtons(*dialog));

  // Fields read as the leading number, 0 when there is none; the entry as typed.
  Type(*dialog, PointDialog::kXId, "1e3");
  Type(*dialog, PointDialog::kYId, "abc");
  Click(*dialog, PointDialog::kAddId);
  // A single entry is both first and last: it can be updated and removed but moved neither way.
  EXPECT_EQ("1100", ListButtons(*dialog));
  Type(*dialog, PointDialog::kXId, "12abc");
  Type(*dialog, PointDialog::kYId, "1.23456");
  Click(*dialog, PointDialog::kAddId);
  // "1e3" gives 1000, "abc" gives 0, "12abc" gives 12, and 1.23456 is shown as 1.235.
  EXPECT_EQ((std::vector<std::string>{"1000, 0", "12, 1.235"}), Entries(*dialog));
  EXPECT_EQ(1, Selected(*dialog));
  // Adding selects the entry, which writes it back into the fields, so the typed "1.23456" is
  // replaced by the rounded text.
  EXPECT_EQ("1.235", Shown(*dialog, PointDialog::kYId)) << "the selection shows the entry";
  EXPECT_EQ("1110", ListButtons(*dialog));

  // A duplicate is appended and the earlier entry selected.
  Type(*dialog, PointDialog::kXId, "1000");
  Type(*dialog, PointDialog::kYId, "0");
  Click(*dialog, PointDialog::kAddId);
  EXPECT_EQ(3u, Entries(*dialog).size());
  // The new entry stands at index 2, but its equal at index 0 is the one selected. The buttons
  // follow the selection: at the top there is no Up, and Down is possible.
  EXPECT_EQ(0, Selected(*dialog));
  EXPECT_EQ("1101", ListButtons(*dialog));

  // The selected entry changes places with its neighbour and stays selected, so its index goes
  // from 0 to 1. In the middle of three entries both directions are open. Up then restores the
  // order.
  Click(*dialog, kListEditorDownId);
  EXPECT_EQ((std::vector<std::string>{"12, 1.235", "1000, 0", "1000, 0"}), Entries(*dialog));
  EXPECT_EQ(1, Selected(*dialog));
  EXPECT_EQ("1111", ListButtons(*dialog));
  Click(*dialog, kListEditorUpId);
  EXPECT_EQ(0, Selected(*dialog));
  EXPECT_EQ("1000, 0", Entries(*dialog)[0]);

  Select(*dialog, 1);
  EXPECT_EQ("12", Shown(*dialog, PointDialog::kXId));
  // Only X is typed. Y still holds "1.235" from the selection, so Update writes the pair (5.5,
  // 1.235) and loses the digits of the typed 1.23456.
  Type(*dialog, PointDialog::kXId, "5.5");
  Click(*dialog, kListEditorUpdateId);
  EXPECT_EQ("5.5, 1.235", Entries(*dialog)[1]);
  EXPECT_EQ(1, Selected(*dialog));

  Select(*dialog, 2);
  // Removing leaves no entry selected, not even a neighbour, so a second Remove cannot take
  // another entry by accident.
  Click(*dialog, kListEditorRemoveId);
  EXPECT_EQ(2u, Entries(*dialog).size());
  EXPECT_EQ(wxNOT_FOUND, Selected(*dialog));
  EXPECT_EQ("0000", ListButtons(*dialog));
  EXPECT_EQ("1000", Shown(*dialog, PointDialog::kXId)) << "the fields keep the removed point";
  // The button is disabled now, but Click reaches its handler all the same, which shows that the
  // handler itself copes with a missing selection.
  Click(*dialog, kListEditorUpdateId);
  EXPECT_EQ(2u, Entries(*dialog).size()) << "Update without a selection changes nothing";
  Shot(*dialog, "point-editor-edited");

  Click(*dialog, wxID_OK);
  EXPECT_TRUE(dialog->m_Modified);
  ASSERT_EQ(2u, dialog->GetPoints().GetCount());
  // Order and values come from the edited list: the twin that was removed is gone, and the updated
  // point holds what its entry shows.
  EXPECT_EQ(YGPoint(1000, 0), *dialog->GetPoints().GetAt(0));
  EXPECT_EQ(YGPoint(5.5, 1.235), *dialog->GetPoints().GetAt(1));
}

// An empty result is a valid edit and must not be mistaken for an untouched list, for which the
// original points would be handed back.
TEST_F(ListEditorDialogsTest, RemovingEveryEntryHandsBackAnEmptyList) {
  wxArrayYGPoint points;
  points.Add(YGPoint(1, 2));
  auto dialog = Open<PointDialog>(points, "Point Editor");
  // No Select is needed: the dialog opens with its last entry selected, here the only one.
  Click(*dialog, kListEditorRemoveId);
  Click(*dialog, wxID_OK);
  EXPECT_TRUE(dialog->m_Modified);
  EXPECT_EQ(0u, dialog->GetPoints().GetCount());

  // The counterpart: Update is pressed, but the fields give the point already there. Whether the
  // list was modified depends on the values, not on a button having been used.
  auto unchanged = Open<PointDialog>(points, "Point Editor");
  Type(*unchanged, PointDialog::kXId, "1");
  Type(*unchanged, PointDialog::kYId, "2");
  Click(*unchanged, kListEditorUpdateId);
  Click(*unchanged, wxID_OK);
  EXPECT_FALSE(unchanged->m_Modified) << "an update to the same point is no change";
}

// Edits stay in the dialog's list until OK. Here the list is changed, then Escape ends the dialog,
// and the getters must still give what was passed in.
TEST_F(ListEditorDialogsTest, EscapeChangesNothing) {
  wxArrayYGPoint points;
  points.Add(YGPoint(1, 2));
  auto dialog = Open<PointDialog>(points, "Point Editor");
  EXPECT_EQ(wxID_CANCEL, RunModalThenEscape(*dialog, [&] {
              // Y already shows "2" from the selected entry, so Add appends (7, 2). Then (1, 2) is
              // removed, so both the number of entries and the first entry differ before Escape.
              Type(*dialog, PointDialog::kXId, "7");
              Click(*dialog, PointDialog::kAddId);
              Select(*dialog, 0);
              Click(*dialog, kListEditorRemoveId);
            }));
  ASSERT_EQ(1u, dialog->GetPoints().GetCount());
  EXPECT_EQ(YGPoint(1, 2), *dialog->GetPoints().GetAt(0));

  KelvoPathStructArray items;
  items.Add(Item(kKelvoPathMoveTo, {{1, 2}}));
  auto path = Open<PathEditorDialog>(items, "Path Editor");
  EXPECT_EQ(wxID_CANCEL, RunModalThenEscape(*path, [&] { Click(*path, PathEditorDialog::kClosePathId); }));
  // Compares the whole arrays, so a changed type or point would show as well as a changed count.
  EXPECT_EQ(items, path->GetPathItems());

  KelvoColorStopArray stops;
  stops.Add(KelvoColorStop(50, YGColor(255, 0, 0, 128)));
  auto colours = Open<ColorStopEditorDialog>(stops, "Color Stop Editor");
  EXPECT_EQ(wxID_CANCEL, RunModalThenEscape(*colours, [&] { Click(*colours, kListEditorRemoveId); }));
  EXPECT_EQ(stops, colours->GetColorStops());
}

// A disabled control takes no focus and would drop out of the Tab order. Each dialog therefore
// gets three entries with the middle one selected, which enables Update, Remove, Up and Down
// together.
TEST_F(ListEditorDialogsTest, TabVisitsTheFieldsThenTheListThenItsButtons) {
  wxArrayYGPoint points;
  for (double x : {1.0, 2.0, 3.0}) points.Add(YGPoint(x, x));
  auto dialog = Open<PointDialog>(points, "Point Editor");
  Select(*dialog, 1);
  // Lets the buttons take their new states before the Tab order is walked.
  PumpGui();
  using P = PointDialog;
  const std::vector<wxWindow*> stops =
      Windows(*dialog, {P::kXId, P::kYId, P::kAddId, P::kPickId, kListEditorListId, kListEditorUpdateId,
                        kListEditorRemoveId, kListEditorUpId, kListEditorDownId, wxID_CANCEL, wxID_OK});
  ExpectDialogTabOrder(dialog.get(), stops, stops);

  KelvoPathStructArray items;
  // Close-path items need no points, and it does not matter that the three are equal, since the
  // selection is made by index.
  for (int i = 0; i < 3; ++i) items.Add(Item(kKelvoPathClose, {}));
  auto path = Open<PathEditorDialog>(items, "Path Editor");
  Select(*path, 1);
  PumpGui();
  using D = PathEditorDialog;
  // Each pair of coordinates is followed by its own Pick button, then come the four buttons that
  // add an item, and after them the list part shared with the other dialogs.
  const std::vector<wxWindow*> pathStops =
      Windows(*path, {D::kX1Id, D::kY1Id, D::kPick1Id, D::kX2Id, D::kY2Id, D::kPick2Id, D::kX3Id, D::kY3Id,
                      D::kPick3Id, D::kMoveToId, D::kLineToId, D::kCurveToId, D::kClosePathId, kListEditorListId,
                      kListEditorUpdateId, kListEditorRemoveId, kListEditorUpId, kListEditorDownId, wxID_CANCEL,
                      wxID_OK});
  ExpectDialogTabOrder(path.get(), pathStops, pathStops);

  KelvoColorStopArray colourStops;
  for (double offset : {10.0, 20.0, 30.0}) colourStops.Add(KelvoColorStop(offset, YGColor(0, 0, 0, 255)));
  auto colours = Open<ColorStopEditorDialog>(colourStops, "Color Stop Editor");
  Select(*colours, 1);
  PumpGui();
  using C = ColorStopEditorDialog;
  // The colour button sits between blue and opacity, so Tab passes it before reaching the opacity
  // field.
  const std::vector<wxWindow*> colourTabStops =
      Windows(*colours, {C::kOffsetId, C::kRedId, C::kGreenId, C::kBlueId, C::kPickColorId, C::kOpacityId, C::kAddId,
                         kListEditorListId, kListEditorUpdateId, kListEditorRemoveId, kListEditorUpId,
                         kListEditorDownId, wxID_CANCEL, wxID_OK});
  ExpectDialogTabOrder(colours.get(), colourTabStops, colourTabStops);
}

// With the designer's pick still cancelling, Pick hides the dialog for the
// pick and shows it again where it was, still modal, nothing added.
TEST_F(ListEditorDialogsTest, PickHidesTheDialogAroundThePick) {
  // A pick needs the designer's frame, so the designer is opened before the dialog.
  Kelvo_ShowEditor();
  PumpGui();
  ASSERT_NE(nullptr, KelvoGetEditFrame());
  wxArrayYGPoint points;
  points.Add(YGPoint(1, 2));
  auto dialog = Open<PointDialog>(points, "Point Editor");
  std::vector<bool> shows, aroundPick;
  // Records each show and hide in order. Skip passes the event on, so the dialog's own handling
  // still takes place.
  dialog->Bind(wxEVT_SHOW, [&](wxShowEvent& event) {
    shows.push_back(event.IsShown());
    event.Skip();
  });
  wxPoint before, after;
  bool modalAfterPick = false;
  Type(*dialog, PointDialog::kXId, "8");
  EXPECT_EQ(wxID_CANCEL, RunModalThenEscape(*dialog, [&] {
              // Hiding and showing the dialog for ShowModal has been recorded as well; clearing
              // leaves just what the pick causes.
              shows.clear();
              before = dialog->GetPosition();
              // Must be set up before the click, because Click does not return until the pick is
              // over.
              designertest::CancelNextPick();
              Click(*dialog, PointDialog::kPickId);
              // Copied at once: ending the dialog with Escape hides it and would add one more
              // entry to the record.
              aroundPick = shows;
              // Has to be asked inside the modal loop; after Escape the dialog is no longer modal
              // in any case.
              modalAfterPick = dialog->IsModal();
              after = dialog->GetPosition();
            }));
  // One hide, then one show, and nothing else.
  EXPECT_EQ((std::vector<bool>{false, true}), aroundPick);
  EXPECT_TRUE(modalAfterPick) << "hiding for the pick does not end the dialog";
  EXPECT_EQ(before, after);
  EXPECT_EQ("8", Shown(*dialog, PointDialog::kXId)) << "a cancelled pick leaves the fields";
  EXPECT_EQ(1u, Entries(*dialog).size());
  EXPECT_TRUE(KelvoGetEditFrame()->IsEnabled()) << "the designer is enabled again once the dialog is gone";

  KelvoPathStructArray items;
  auto path = Open<PathEditorDialog>(items, "Path Editor");
  Type(*path, PathEditorDialog::kX2Id, "4");
  designertest::CancelNextPick();
  // The same in the path dialog, this time without a modal loop and with the second Pick button,
  // which belongs to X2 and Y2. The typed "4" must survive the cancelled pick.
  Click(*path, PathEditorDialog::kPick2Id);
  EXPECT_EQ("4", Shown(*path, PathEditorDialog::kX2Id));
  EXPECT_TRUE(path->IsShown());
}

// With no canvas to pick on, the dialog must not even hide for a moment, so the record of show
// events has to stay empty.
TEST_F(ListEditorDialogsTest, PickWithoutTheDesignerDoesNothing) {
  ASSERT_EQ(nullptr, KelvoGetEditFrame());
  auto dialog = Open<PointDialog>(wxArrayYGPoint(), "Point Editor");
  std::vector<bool> shows;
  dialog->Bind(wxEVT_SHOW, [&](wxShowEvent& event) {
    shows.push_back(event.IsShown());
    event.Skip();
  });
  Click(*dialog, PointDialog::kPickId);
  EXPECT_TRUE(shows.empty());
  EXPECT_TRUE(Entries(*dialog).empty());
}

// The list mixes regular items with two odd ones, an unknown type and a line-to without its point.
// They must be shown, survive editing around them, and come back as they were unless updated.
TEST_F(ListEditorDialogsTest, PathDialogEntriesFieldsAndUpdate) {
  using D = PathEditorDialog;
  KelvoPathStructArray items;
  items.Add(Item(kKelvoPathMoveTo, {{50, 30}}));
  items.Add(Item(kKelvoPathCurveTo, {{35.0004, 70}, {35, 50}, {50, 50}}));
  items.Add(Item(kKelvoPathClose, {}));
  items.Add(Item(9, {{1, 2}}));
  items.Add(Item(kKelvoPathLineTo, {}));
  auto dialog = Open<D>(items, "Path Editor");
  Shot(*dialog, "path-editor");
  // 35.0004 is shown as "35", the unknown type gives just the closing ");", and the missing point
  // of the line-to is shown as (0, 0).
  EXPECT_EQ((std::vector<std::string>{"move_to(50, 30);", "curve_to(35, 70, 35, 50, 50, 50);", "close_path();", ");",
                                      "line_to(0, 0);"}),
            Entries(*dialog));
  EXPECT_EQ(4, Selected(*dialog));
  EXPECT_FALSE(dialog->m_Modified);

  // Update on a close path or an unknown item changes nothing.
  for (int index : {2, 3}) {
    Select(*dialog, index);
    // The typed "9" differs from anything these items hold, so an Update that took the fields
    // would show up as a modification.
    Type(*dialog, D::kX1Id, "9");
    Click(*dialog, kListEditorUpdateId);
    EXPECT_FALSE(dialog->m_Modified) << index;
  }
  EXPECT_EQ(");", Entries(*dialog)[3]);
  EXPECT_EQ("9", Shown(*dialog, D::kX1Id)) << "an unknown item leaves the fields";

  // A move-to shows "0" in the four other fields; Curve To then adds (0, 0) points.
  Select(*dialog, 0);
  // Braces evaluate left to right, so the texts stand in the order X1, Y1, X2, Y2, X3, Y3.
  const std::vector<std::string> shown = {Shown(*dialog, D::kX1Id), Shown(*dialog, D::kY1Id),
                                          Shown(*dialog, D::kX2Id), Shown(*dialog, D::kY2Id),
                                          Shown(*dialog, D::kX3Id), Shown(*dialog, D::kY3Id)};
  EXPECT_EQ((std::vector<std::string>{"50", "30", "0", "0", "0", "0"}), shown);
  Click(*dialog, D::kCurveToId);
  // Curve To reads all six fields, so the first pair comes from the selected move-to and the
  // others from the zeros. The item goes to the end of the list, index 5, wherever the selection
  // was.
  EXPECT_EQ("curve_to(50, 30, 0, 0, 0, 0);", Entries(*dialog).back());
  EXPECT_EQ(5, Selected(*dialog));

  // An item without its point takes the fields on Update.
  Select(*dialog, 4);
  // The missing point is shown as zero in the fields too, so Update with X1 set to 5 gives (5, 0).
  EXPECT_EQ("0", Shown(*dialog, D::kX1Id));
  Type(*dialog, D::kX1Id, "5");
  Click(*dialog, kListEditorUpdateId);
  EXPECT_EQ("line_to(5, 0);", Entries(*dialog)[4]);

  // Fields as typed: leading numbers, three decimals.
  Type(*dialog, D::kX1Id, "1e3");
  Type(*dialog, D::kY1Id, "abc");
  Type(*dialog, D::kX2Id, "12abc");
  Type(*dialog, D::kY2Id, "1.23456");
  // An empty field counts as 0, like one without a leading number.
  Type(*dialog, D::kX3Id, "");
  Type(*dialog, D::kY3Id, "-2");
  Click(*dialog, D::kCurveToId);
  EXPECT_EQ("curve_to(1000, 0, 12, 1.235, 0, -2);", Entries(*dialog).back());
  // A line-to takes the first pair and ignores the other four fields, although they still hold the
  // curve's points.
  Click(*dialog, D::kLineToId);
  EXPECT_EQ("line_to(1000, 0);", Entries(*dialog).back());
  Shot(*dialog, "path-editor-edited");

  Click(*dialog, wxID_OK);
  EXPECT_TRUE(dialog->m_Modified);
  const KelvoPathStructArray& result = dialog->GetPathItems();
  // Five items at the start and three added: two curves and a line.
  ASSERT_EQ(8u, result.GetCount());
  // Index 1 was never updated, so it keeps 35.0004 although its entry reads "35".
  EXPECT_EQ(35.0004, result.GetAt(1)->points.GetAt(0)->x) << "an untouched curve keeps its points";
  EXPECT_EQ(Item(9, {{1, 2}}), *result.GetAt(3)) << "an unknown item comes back unchanged";
  EXPECT_EQ(Item(kKelvoPathLineTo, {{5, 0}}), *result.GetAt(4));
  // A new item holds the rounded numbers of its entry: 1.235, not the 1.23456 that was typed.
  EXPECT_EQ(Item(kKelvoPathCurveTo, {{1000, 0}, {12, 1.235}, {0, -2}}), *result.GetAt(6));
}

// The dialog does not insist on a path beginning with a move-to: a close path may stand first.
TEST_F(ListEditorDialogsTest, PathDialogTakesAnyOrderAndSelectsAnEarlierTwin) {
  using D = PathEditorDialog;
  auto dialog = Open<D>(KelvoPathStructArray(), "Path Editor");
  Click(*dialog, D::kClosePathId);
  EXPECT_EQ((std::vector<std::string>{"close_path();"}), Entries(*dialog));
  Type(*dialog, D::kX1Id, "3");
  Type(*dialog, D::kY1Id, "4");
  Click(*dialog, D::kMoveToId);
  Click(*dialog, D::kMoveToId);
  EXPECT_EQ((std::vector<std::string>{"close_path();", "move_to(3, 4);", "move_to(3, 4);"}), Entries(*dialog));
  // Of the two equal move-to entries the earlier one, at index 1, ends up selected, as with
  // points.
  EXPECT_EQ(1, Selected(*dialog));
  Click(*dialog, wxID_OK);
  EXPECT_TRUE(dialog->m_Modified);
  EXPECT_EQ(Item(kKelvoPathClose, {}), *dialog->GetPathItems().GetAt(0));
}

// Unlike the other two lists, new stops are placed by offset and not at the end, so the entries
// are checked for position as well as text.
TEST_F(ListEditorDialogsTest, ColourStopDialogFieldsAndOrder) {
  using C = ColorStopEditorDialog;
  KelvoColorStopArray stops;
  stops.Add(KelvoColorStop(50, YGColor(255, 0, 0, 128)));
  stops.Add(KelvoColorStop(100, YGColor(0, 0, 0, 255)));
  auto dialog = Open<C>(stops, "Color Stop Editor");
  Shot(*dialog, "colour-stop-editor");
  EXPECT_EQ((std::vector<std::string>{"[50, (255, 0, 0), 128]", "[100, (0, 0, 0), 255]"}), Entries(*dialog));
  EXPECT_EQ("100", Shown(*dialog, C::kOffsetId));
  EXPECT_EQ("255", Shown(*dialog, C::kOpacityId));
  EXPECT_EQ("1110", ListButtons(*dialog));

  // Channels keep their low 8 bits; offsets outside 0 to 100 stay as typed.
  Type(*dialog, C::kOffsetId, "150");
  Type(*dialog, C::kRedId, "300");
  Type(*dialog, C::kGreenId, "12.7");
  Type(*dialog, C::kBlueId, "0x1F");
  Type(*dialog, C::kOpacityId, "-1");
  Click(*dialog, C::kAddId);
  // 300 keeps its low 8 bits, 300 - 256 = 44. "12.7" is read as 12, "0x1F" stops at the x and
  // gives 0, and -1 wraps to 255.
  EXPECT_EQ("[150, (44, 12, 0), 255]", Entries(*dialog).back());
  // A new stop takes its place by offset, after those of the same offset,
  // and is the one selected.
  Type(*dialog, C::kOffsetId, "-5");
  Click(*dialog, C::kAddId);
  EXPECT_EQ("[-5, (44, 12, 0), 255]", Entries(*dialog).front());
  EXPECT_EQ(0, dialog->GetList()->GetSelection());
  // The offsets come out of order. 80 goes between 50 and 100, 20 between -5 and 50, and
  // 50.1234567, rounded to 50.123457, between 50 and 80.
  for (const char* offset : {"80", "20", "50.1234567"}) {
    Type(*dialog, C::kOffsetId, offset);
    Click(*dialog, C::kAddId);
  }
  EXPECT_EQ((std::vector<std::string>{"[-5, (44, 12, 0), 255]", "[20, (44, 12, 0), 255]", "[50, (255, 0, 0), 128]",
                                      "[50.123457, (44, 12, 0), 255]", "[80, (44, 12, 0), 255]",
                                      "[100, (0, 0, 0), 255]", "[150, (44, 12, 0), 255]"}),
            Entries(*dialog));
  // The last stop added stands at index 3 and is selected there, not at the end of the list.
  EXPECT_EQ(3, dialog->GetList()->GetSelection());

  Select(*dialog, 2);
  // Selecting the entry has filled the other fields with its values, so changing the opacity alone
  // keeps the offset and the colour.
  Type(*dialog, C::kOpacityId, "64");
  Click(*dialog, kListEditorUpdateId);
  EXPECT_EQ("[50, (255, 0, 0), 64]", Entries(*dialog)[2]);
  Shot(*dialog, "colour-stop-editor-edited");

  Click(*dialog, wxID_OK);
  EXPECT_TRUE(dialog->m_Modified);
  const KelvoColorStopArray& result = dialog->GetColorStops();
  ASSERT_EQ(7u, result.GetCount());
  // Two stops at the start and five added, in ascending order. The fourth holds the six decimals
  // of its entry, not the seven typed.
  const double offsets[] = {-5, 20, 50, 50.123457, 80, 100, 150};
  for (uint32_t i = 0; i < 7; ++i) EXPECT_EQ(offsets[i], result.GetAt(i)->offset) << i;
  EXPECT_EQ(YGColor(44, 12, 0, 255), result.GetAt(6)->color);
}

// The chooser is run twice, first cancelled and then confirmed. The opacity is set to 77, a value
// the chooser must leave alone.
TEST_F(ListEditorDialogsTest, TheColourChooserSetsRedGreenAndBlueOnly) {
  using C = ColorStopEditorDialog;
  auto dialog = Open<C>(KelvoColorStopArray(), "Color Stop Editor");
  Type(*dialog, C::kRedId, "1");
  Type(*dialog, C::kGreenId, "2");
  Type(*dialog, C::kBlueId, "3");
  Type(*dialog, C::kOpacityId, "77");
  wxColour preset;
  {
    // The answer is prepared before the click, since the chooser runs inside Click. The action
    // reads the colour the chooser opened with, and the block ends this script before the next one
    // starts.
    ModalDialogAnswers person({{"", wxID_CANCEL, [&](wxDialog& chooser) {
                                  // The cast to a reference throws if the dialog that appeared is
                                  // not a wxColourDialog.
                                  preset = dynamic_cast<wxColourDialog&>(chooser).GetColourData().GetColour();
                                }}});
    Click(*dialog, C::kPickColorId);
    // Shows that the chooser did appear; otherwise the fields would be unchanged merely because
    // nothing had happened.
    EXPECT_EQ(1u, person.Seen().size());
  }
  // The chooser starts from the typed channels, not from a fixed colour, and Cancel leaves them as
  // they were.
  EXPECT_EQ(wxColour(1, 2, 3), preset);
  EXPECT_EQ("1", Shown(*dialog, C::kRedId));
  EXPECT_EQ("3", Shown(*dialog, C::kBlueId));
  {
    ModalDialogAnswers person({{"", wxID_OK, [](wxDialog& chooser) {
                                  PickInChooser(chooser, wxColour(200, 100, 50));
                                }}});
    Click(*dialog, C::kPickColorId);
  }
  EXPECT_EQ("200", Shown(*dialog, C::kRedId));
  EXPECT_EQ("100", Shown(*dialog, C::kGreenId));
  EXPECT_EQ("50", Shown(*dialog, C::kBlueId));
  EXPECT_EQ("77", Shown(*dialog, C::kOpacityId));
  // Choosing a colour fills the fields and no more. A stop is made by Add, so the list is still
  // empty and unmodified.
  EXPECT_TRUE(Entries(*dialog).empty());
  EXPECT_FALSE(dialog->m_Modified);
}

}  // namespace
