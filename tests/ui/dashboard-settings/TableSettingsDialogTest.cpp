// The table settings dialog on the display, with a table handed to it as a
// dashboard box hands one: its two pages, the parameter list's add, remove
// and moves with the controls that need a parameter, the column list, the
// templates, and the keyboard.
#include "ui/dashboard-settings/TableSettingsDialog.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

#include "tests/ui/dashboard-settings/WholePreview.h"
#include "tests/ui/dashboard-settings/GaugeDialogFixture.h"
#include "tests/ui/dashboard-settings/TemplateFolder.h"
#include "ui/dashboards/DashBoard.h"
#include "ui/dashboards/DashboardBox.h"
#include "ui/dashboards/DashboardTable.h"

namespace {

using Strs = std::vector<std::string>;
using Dialog = TableSettingsDialog;

// The table as XML text, so that two tables can be compared with one string comparison, as far as
// WriteXml writes them.
std::string TableText(const DashboardTable& table) {
  XmlTree tree;
  table.WriteXml(tree.Root());
  return tree.Text();
}

DashboardTable Three() {
  DashboardTable table;
  // Three different ids let Ids() show order and loss. The unit systems are 0, 1 and 7; the last
  // is neither of the two that the radio pair stores.
  table.GetInfo().parameters = {{"SAE.RPM", 0}, {"SAE.VSS", 1}, {"SAE.ECT", 7}};
  table.SetArea(wxRect(10, 20, 300, 200));
  return table;
}

// The controls that need a parameter.
const int kDependent[] = {Dialog::ID_REMOVE_PARAMETER, Dialog::ID_PARAMETER_UP, Dialog::ID_PARAMETER_DOWN,
                          Dialog::ID_PID, Dialog::ID_SELECT_PID, Dialog::ID_ENGLISH, Dialog::ID_METRIC};

// Copies the entries in list order, so a whole list can be compared at once, length included.
Strs Entries(wxListBox* list) {
  Strs entries;
  for (const wxString& entry : list->GetStrings()) entries.push_back(entry.utf8_string());
  return entries;
}

// Reads the dialog's table through Info(), the controls by their ids, and the grid in the preview.
// The parameter list and the column list each have a selection of their own, which the tests
// follow separately.
class TableSettingsDialogTest : public ItemDialogTest<TableSettingsDialog> {
 protected:
  // A copy of the current state; call it again after each edit.
  TableInfo Info() const { return dialog_->GetTable().GetInfo(); }
  wxListBox* Parameters() { return Window<wxListBox>(Dialog::ID_PARAMETER_LIST); }
  wxListBox* Columns() { return Window<wxListBox>(Dialog::ID_COLUMN_LIST); }
  // Puts a space after each id, the last one too, so the expected strings end in a space.
  std::string Ids() {
    std::string ids;
    // Info() returns a temporary. Naming its member directly keeps the whole copy alive for the
    // loop; before C++23, a function called on it that returns a reference would not.
    for (const DashboardParameter& p : Info().parameters) ids += p.uniqueId + " ";
    return ids;
  }
  // The PID field and the radio pair.
  std::string Shown() {
    return Window<wxTextCtrl>(Dialog::ID_PID)->GetValue().utf8_string() +
           (Window<wxRadioButton>(Dialog::ID_ENGLISH)->GetValue() ? " English" : "") +
           (Window<wxRadioButton>(Dialog::ID_METRIC)->GetValue() ? " Metric" : "");
  }
  // Checks the whole group together, since its controls go on and off as one. Adding must be
  // possible in both states, because it is the way out of an empty list.
  void ExpectDependentEnabled(bool enabled) {
    for (int id : kDependent) EXPECT_EQ(dialog_->FindWindow(id)->IsEnabled(), enabled) << id;
    EXPECT_TRUE(dialog_->FindWindow(Dialog::ID_ADD_PARAMETER)->IsEnabled());
  }
  wxGrid* PreviewGrid() {
    // Throws std::bad_cast if the preview's box does not hold a table. Fetched anew by each call,
    // so no grid pointer is kept over an edit.
    const auto& table = dynamic_cast<const DashboardTable&>(dialog_->GetPreview()->GetDashboardBox(0)->GetItem());
    return table.GetWindow()->GetGrid();
  }
};

TEST_F(TableSettingsDialogTest, ANewTableHasNoParametersAndTheSevenDefaultColumns) {
  wxNotebook* pages = dialog_->GetNotebook();
  // ASSERT, because the texts of pages 0 and 1 are read next.
  ASSERT_EQ(pages->GetPageCount(), 2u);
  EXPECT_EQ(pages->GetPageText(0), "General");
  EXPECT_EQ(pages->GetPageText(1), "Columns");
  EXPECT_TRUE(Entries(Parameters()).empty());
  // Only the field is read, not Shown(): with no parameter selected, the radio pair has no value
  // to stand for.
  EXPECT_EQ(Window<wxTextCtrl>(Dialog::ID_PID)->GetValue(), "");
  ExpectDependentEnabled(false);
  EXPECT_EQ(Entries(Columns()), (Strs{"PID", "Name", "Value", "Units", "Min", "Avg", "Max"}));
  // The first column is selected from the start, so the controls checked below show the values of
  // "PID".
  EXPECT_EQ(Columns()->GetSelection(), 0);
  EXPECT_TRUE(Window<wxCheckBox>(Dialog::ID_SHOW_COLUMN)->GetValue());
  EXPECT_EQ(Window<wxChoice>(Dialog::ID_WIDTH_TYPE)->GetStringSelection(), "Percent");
  EXPECT_EQ(Window<wxSpinCtrl>(Dialog::ID_WIDTH)->GetValue(), 15);
  EXPECT_EQ(Window<wxChoice>(Dialog::ID_ALIGNMENT)->GetStringSelection(), "Left");
  // Creation by name returns null for a class that is not registered with wxWidgets. The caller
  // owns the object and deletes it.
  wxObject* made = wxCreateDynamicObject("TableSettingsDialog");
  EXPECT_NE(dynamic_cast<TableSettingsDialog*>(made), nullptr);
  delete made;

  // Filled only now, after the checks of the empty table, so the screenshots have rows to show.
  dialog_->SetTable(Three());
  dialog_->Show();
  // Layout happens while pending events are handled, so they must run before the preview is
  // measured.
  PumpGui();
  EXPECT_TRUE(ShowsTheWholeItem(dialog_->GetPreview())) << "the dialog opens large enough for its preview";
  const char* shots[] = {"table_settings_general", "table_settings_columns"};
  for (size_t i = 0; i < pages->GetPageCount(); ++i) {
    pages->SetSelection(i);
    EXPECT_TRUE(KeepScreenshot(GrabWindow(dialog_), shots[i])) << shots[i];
  }
  dialog_->Hide();
}

TEST_F(TableSettingsDialogTest, ThePreviewShowsEveryHeaderAndCellWhole) {
  dialog_->SetTable(Three());
  dialog_->Show();
  PumpGui();
  EXPECT_TRUE(ShowsTheWholeItem(dialog_->GetPreview()));
  EXPECT_TRUE(ShowsEveryTextWhole(*PreviewGrid()));
  dialog_->Hide();
}

TEST_F(TableSettingsDialogTest, AddAppendsAnEnglishParameterOnlyWhenThePickerIsConfirmed) {
  const std::string before = TableText(dialog_->GetTable());
  {
    ModalDialogAnswers answers({{"Select Parameter", wxID_CANCEL}});
    Click(dialog_->FindWindow(Dialog::ID_ADD_PARAMETER));
    // Makes sure the picker opened, so the unchanged table below is due to Cancel and not to a
    // button that does nothing.
    EXPECT_EQ(answers.Seen().size(), 1u);
  }
  EXPECT_EQ(TableText(dialog_->GetTable()), before);
  EXPECT_TRUE(Entries(Parameters()).empty());
  // The preview's grid has one row for each parameter.
  EXPECT_EQ(PreviewGrid()->GetNumberRows(), 0);
  {
    // Confirmed without a chosen parameter: an empty id.
    ModalDialogAnswers answers({{"Select Parameter", wxID_OK}});
    Click(dialog_->FindWindow(Dialog::ID_ADD_PARAMETER));
  }
  // The list names a parameter by its position, not by its id, so an empty id still gets a
  // readable entry.
  EXPECT_EQ(Entries(Parameters()), Strs{"Parameter 0"});
  EXPECT_EQ(Parameters()->GetSelection(), 0);
  // ASSERT, because element 0 is read next.
  ASSERT_EQ(Info().parameters.size(), 1u);
  // An added parameter starts with unit system 1, English.
  EXPECT_EQ(Info().parameters[0].unitSystem, 1u);
  EXPECT_EQ(Shown(), " English");
  ExpectDependentEnabled(true);
  EXPECT_EQ(PreviewGrid()->GetNumberRows(), 1);
  // Removing the only one empties the list and disables the controls again.
  Click(dialog_->FindWindow(Dialog::ID_REMOVE_PARAMETER));
  EXPECT_TRUE(Entries(Parameters()).empty());
  ExpectDependentEnabled(false);
  // With nothing left to show, the field is emptied but the disabled radio pair keeps its last
  // state. Whether a parameter is selected can be told from the enabled state, not from the pair.
  EXPECT_EQ(Shown(), " English");
}

TEST_F(TableSettingsDialogTest, RemoveAndMoveFollowTheSelection) {
  // `selected` is the entry picked before the click, `ids` the order after it, and `after` the
  // entry selected then.
  struct Case {
    const char* name;
    int selected;
    int button;
    const char* ids;
    int after;
  };
  // After a removal the selection keeps its position, or falls back by one if that was the last:
  // removing 2 of 0 to 2 selects 1. After a move it follows the parameter: up from 2 selects 1. At
  // either end a move changes neither order nor selection.
  const Case cases[] = {
      {"remove the first", 0, Dialog::ID_REMOVE_PARAMETER, "SAE.VSS SAE.ECT ", 0},
      {"remove the third", 2, Dialog::ID_REMOVE_PARAMETER, "SAE.RPM SAE.VSS ", 1},
      {"up at the top", 0, Dialog::ID_PARAMETER_UP, "SAE.RPM SAE.VSS SAE.ECT ", 0},
      {"down at the bottom", 2, Dialog::ID_PARAMETER_DOWN, "SAE.RPM SAE.VSS SAE.ECT ", 2},
      {"up", 2, Dialog::ID_PARAMETER_UP, "SAE.RPM SAE.ECT SAE.VSS ", 1},
      {"down", 0, Dialog::ID_PARAMETER_DOWN, "SAE.VSS SAE.RPM SAE.ECT ", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The table is set again for each case, so every one starts from the same three parameters.
    dialog_->SetTable(Three());
    SelectListEntry(Parameters(), c.selected);
    Click(dialog_->FindWindow(c.button));
    EXPECT_EQ(Ids(), c.ids);
    EXPECT_EQ(Parameters()->GetSelection(), c.after);
    // Entries are numbered by position, so the label at `after` reads the same whichever parameter
    // has moved there.
    EXPECT_EQ(Parameters()->GetString(unsigned(c.after)), wxString::Format("Parameter %d", c.after));
  }
}

TEST_F(TableSettingsDialogTest, TheUnitPairAndThePickerEditTheSelectedParameter) {
  dialog_->SetTable(Three());
  SelectListEntry(Parameters(), 2);
  // A unit system other than 0 and 1 shows Metric.
  EXPECT_EQ(Shown(), "SAE.ECT Metric");
  // Replaces the stored 7 by 1; the first parameter's 0 shows that the click reached only the
  // selected one.
  ClickRadio(Window<wxRadioButton>(Dialog::ID_ENGLISH));
  EXPECT_EQ(Info().parameters[2].unitSystem, 1u);
  EXPECT_EQ(Info().parameters[0].unitSystem, 0u);
  {
    ModalDialogAnswers answers({{"Select Parameter", wxID_OK}});
    Click(dialog_->FindWindow(Dialog::ID_SELECT_PID));
  }
  // OK without a choice empties the id, while the units chosen just before stay.
  EXPECT_EQ(Info().parameters[2].uniqueId, "");
  EXPECT_EQ(Info().parameters[2].unitSystem, 1u);
  EXPECT_EQ(Shown(), " English");
}

TEST_F(TableSettingsDialogTest, ColumnsAreEditedAndMovedWholeAndUnknownTypesStayListed) {
  DashboardTable table = Three();
  // A type without a name, put on the last column. It must be listed and remain editable instead
  // of being dropped.
  table.GetInfo().columns[6].type = 9;
  dialog_->SetTable(table);
  dialog_->Show();
  ShowPage(dialog_->GetNotebook(), "Columns");
  EXPECT_EQ(Entries(Columns()).back(), "Unknown");
  // Entry 2 is "Value", in the middle of the list, so it has room to move up.
  SelectListEntry(Columns(), 2);
  ClickCheckBox(Window<wxCheckBox>(Dialog::ID_SHOW_COLUMN), false);
  SelectChoice(Window<wxChoice>(Dialog::ID_ALIGNMENT), "Center");
  // The digits are typed one by one, so the number also passes through 5 and 50; the complete 500
  // has to be what is stored.
  TypeKeys(Window<wxSpinCtrl>(Dialog::ID_WIDTH), {'5', '0', '0'});
  EXPECT_FALSE(Info().columns[2].show);
  EXPECT_EQ(Info().columns[2].alignment, 1);
  // 500 per cent is kept, whatever the other widths add up to.
  EXPECT_EQ(Info().columns[2].width, 500);
  // 0 is Percent, the type it had before; editing the width does not change its type.
  EXPECT_EQ(Info().columns[2].widthType, 0);
  // The hidden column keeps its place and moves as a whole.
  EXPECT_EQ(Entries(Columns())[2], "Value");
  // "Value" changes places with "Name", and the selection goes with it from 2 to 1.
  Click(dialog_->FindWindow(Dialog::ID_COLUMN_UP));
  EXPECT_EQ(Entries(Columns()), (Strs{"PID", "Value", "Name", "Units", "Min", "Avg", "Unknown"}));
  EXPECT_EQ(Columns()->GetSelection(), 1);
  // Width and visibility are found at the new index 1, so the column's data moved along with its
  // name.
  EXPECT_EQ(Info().columns[1].width, 500);
  EXPECT_FALSE(Window<wxCheckBox>(Dialog::ID_SHOW_COLUMN)->GetValue());
  // The ends: nothing moves.
  SelectListEntry(Columns(), 6);
  // The last column has nowhere to go down to. Its type is still the 9 set above, although the
  // list can only call it "Unknown".
  Click(dialog_->FindWindow(Dialog::ID_COLUMN_DOWN));
  EXPECT_EQ(Columns()->GetSelection(), 6);
  EXPECT_EQ(Info().columns[6].type, 9);
  // Pixels is stored as 1, and a column of unknown type takes the edit like the others.
  SelectChoice(Window<wxChoice>(Dialog::ID_WIDTH_TYPE), "Pixels");
  EXPECT_EQ(Info().columns[6].widthType, 1);
  SelectListEntry(Columns(), 0);
  Click(dialog_->FindWindow(Dialog::ID_COLUMN_UP));
  EXPECT_EQ(Columns()->GetSelection(), 0);
  EXPECT_EQ(Entries(Columns()).front(), "PID");
  dialog_->Hide();
}

TEST_F(TableSettingsDialogTest, LoadAndResetKeepTheSelectionsClamped) {
  TemplateFolder folder;
  const std::string path = folder.Path("three.vtt");
  dialog_->SetTable(Three());
  {
    ModalDialogAnswers answers({FileAnswer("Save Table", path)});
    Click(dialog_->FindWindow(Dialog::ID_SAVE_AS));
    EXPECT_EQ(answers.Seen().size(), 1u);
  }
  // Both selections are moved off 0 first; otherwise a kept selection would look like a reset one.
  SelectListEntry(Parameters(), 2);
  SelectListEntry(Columns(), 4);
  {
    ModalDialogAnswers answers({{"reset this table", wxID_YES}});
    Click(dialog_->FindWindow(Dialog::ID_RESET));
    EXPECT_EQ(answers.Seen().size(), 1u);
  }
  EXPECT_EQ(TableText(dialog_->GetTable()), TableText(DashboardTable()));
  // A new table has no parameters, so the parameter selection of 2 has nothing to hold on to and
  // its controls are disabled.
  ExpectDependentEnabled(false);
  // A new table does have seven columns, so entry 4 still exists and stays selected.
  EXPECT_EQ(Columns()->GetSelection(), 4);
  {
    ModalDialogAnswers answers({FileAnswer("Load Table", path)});
    Click(dialog_->FindWindow(Dialog::ID_LOAD));
    EXPECT_EQ(answers.Seen().size(), 1u);
  }
  EXPECT_EQ(Ids(), "SAE.RPM SAE.VSS SAE.ECT ");
  // The old selection of 2 does not come back with the three parameters: Reset had already dropped
  // it, so the first one is selected.
  EXPECT_EQ(Parameters()->GetSelection(), 0);
  EXPECT_EQ(Columns()->GetSelection(), 4);
  ExpectDependentEnabled(true);
}

TEST_F(TableSettingsDialogTest, EnterIsOkAndEscapeIsCancel) {
  dialog_->SetTable(Three());
  // The keys start from the list on the first page, so no page has to be brought forward.
  ExpectEnterAndEscape(Parameters());
}

TEST_F(TableSettingsDialogTest, TabFollowsTheReadingOrderOfEachPage) {
  // The parameters are needed here: without them most of the General page's controls are disabled,
  // and Tab skips disabled controls.
  dialog_->SetTable(Three());
  dialog_->Show();
  std::vector<wxWindow*> general;
  // The radio pair is one tab stop, at its checked button. The first parameter has unit system 0,
  // so that is ID_METRIC.
  for (int id : {Dialog::ID_PARAMETER_LIST, Dialog::ID_ADD_PARAMETER, Dialog::ID_REMOVE_PARAMETER,
                 Dialog::ID_PARAMETER_UP, Dialog::ID_PARAMETER_DOWN, Dialog::ID_PID, Dialog::ID_SELECT_PID,
                 Dialog::ID_METRIC})
    general.push_back(dialog_->FindWindow(id));
  std::vector<wxWindow*> columns;
  for (int id : {Dialog::ID_COLUMN_LIST, Dialog::ID_SHOW_COLUMN, Dialog::ID_WIDTH_TYPE, Dialog::ID_WIDTH,
                 Dialog::ID_ALIGNMENT, Dialog::ID_COLUMN_UP, Dialog::ID_COLUMN_DOWN})
    columns.push_back(dialog_->FindWindow(id));
  // The stops of both pages together, handed to both checks, so that each also knows the controls
  // of the page that is not shown.
  std::vector<wxWindow*> all = general;
  all.insert(all.end(), columns.begin(), columns.end());
  // Needs no ShowPage, because the dialog opens on General; the column stops can be checked only
  // once their page is shown.
  ExpectTabOrder(general, all);
  ShowPage(dialog_->GetNotebook(), "Columns");
  ExpectTabOrder(columns, all);
  dialog_->Hide();
}

}  // namespace
