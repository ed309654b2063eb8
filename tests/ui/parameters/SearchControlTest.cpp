// The search control and its popup on the display: rows in rank order, a
// pick by Enter raising one event, Escape, and the popup's pixels.
#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/htmllbox.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

#include "tests/app/WindowShot.h"
#include "tests/support/GuiTest.h"
#include "tests/support/Keyboard.h"
#include "ui/parameters/SearchMatch.h"
#include "ui/parameters/YWSearchControl.h"
#include "ui/parameters/YWSearchControlPopup.h"

namespace {

wxArrayString Array(const std::vector<const char*>& texts) {
  wxArrayString array;
  for (const char* text : texts) array.Add(text);
  return array;
}

void PressKey(wxWindow* window, int key) {
  wxKeyEvent event(wxEVT_CHAR);
  event.m_keyCode = key;
  event.SetEventObject(window);
  window->GetEventHandler()->ProcessEvent(event);
}

struct Pick {
  std::string text;
  std::string data;
};

class SearchControlTest : public testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_DISPLAY();
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    const wxSize size(400, 300);
    frame_ = new wxFrame(nullptr, wxID_ANY, "search", OutOfTheWay(size), size);
    auto* panel = new wxPanel(frame_);
    control_ = new YWSearchControl(panel, 10395, "", wxPoint(10, 240), wxSize(300, -1));
    // The picks, as a parent sees them: the event reaches the panel.
    panel->Bind(EVT_YW_SEARCH_SELECTED, [this](YWSearchControlEvent& event) {
      picks_.push_back({event.GetText().utf8_string(), event.GetData().utf8_string()});
      EXPECT_EQ(event.GetId(), 10395);
      EXPECT_EQ(event.GetEventObject(), control_);
    });
    control_->SetChoices(Array({"Engine Speed", "SAE.RPM: Engine RPM (rpm)", "Speed", "Vehicle Speed (mph)", "Load"}),
                         Array({"ES", "SAE.RPM", "SP", "VSS"}));
    frame_->Show();
    control_->SetFocus();
    PumpGui();
  }
  void TearDown() override {
    if (frame_) frame_->Destroy();
    PumpGui();
  }

  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (size_t i = 0; i < Popup()->GetRowCount(); ++i) rows.push_back(Popup()->GetRowText(i).utf8_string());
    return rows;
  }
  YWSearchControlPopup* Popup() const { return control_->GetPopup(); }

  wxFrame* frame_ = nullptr;
  YWSearchControl* control_ = nullptr;
  std::vector<Pick> picks_;
};

using Texts = std::vector<std::string>;

TEST_F(SearchControlTest, TypingListsRowsInRankOrder) {
  control_->SetValue("speed");
  EXPECT_EQ(Rows(), (Texts{"Speed", "Engine Speed", "Vehicle Speed (mph)"}));
  EXPECT_TRUE(Popup()->IsShown());
  EXPECT_EQ(Popup()->GetList()->GetItemCount(), 3u);
  EXPECT_EQ(Popup()->GetList()->GetName(), "simpleHtmlListBox");

  control_->SetValue("en sp");
  EXPECT_EQ(Rows(), Texts{"Engine Speed"});
  EXPECT_EQ(Popup()->GetLineMarkup(0), FormatItem("Engine Speed", SEARCH_MATCH_WORDS, "en sp", false, Popup()->GetColours()));

  // Nothing matches: the one placeholder row, which Enter does not take.
  control_->SetNoMatchText("(no PID found)");
  control_->SetValue("xyz");
  EXPECT_EQ(Rows(), Texts{});
  ASSERT_EQ(Popup()->GetList()->GetItemCount(), 1u);
  EXPECT_NE(Popup()->GetLineMarkup(0).Find("(no PID found)"), wxNOT_FOUND);
  PressKey(control_, WXK_RETURN);
  EXPECT_TRUE(picks_.empty());

  // An empty text: no rows, no placeholder, no popup.
  control_->SetValue("");
  EXPECT_EQ(Popup()->GetList()->GetItemCount(), 0u);
  EXPECT_FALSE(Popup()->IsShown());
}

TEST_F(SearchControlTest, EnterTakesTheOnlyRowAndRaisesOneEvent) {
  control_->SetValue("rpm");
  ASSERT_EQ(Rows(), Texts{"SAE.RPM: Engine RPM (rpm)"});
  PressKey(control_, WXK_RETURN);
  ASSERT_EQ(picks_.size(), 1u);
  EXPECT_EQ(picks_[0].text, "SAE.RPM: Engine RPM (rpm)");
  EXPECT_EQ(picks_[0].data, "SAE.RPM");
  EXPECT_EQ(control_->GetValue(), "SAE.RPM: Engine RPM (rpm)");
  EXPECT_EQ(control_->GetInsertionPoint(), control_->GetLastPosition());
  EXPECT_FALSE(Popup()->IsShown());

  // The focus coming back keeps it hidden; a text change shows it again.
  wxFocusEvent focus(wxEVT_SET_FOCUS, control_->GetId());
  focus.SetEventObject(control_);
  control_->GetEventHandler()->ProcessEvent(focus);
  EXPECT_FALSE(Popup()->IsShown());
  control_->SetValue("loa");
  EXPECT_TRUE(Popup()->IsShown());

  // A choice past the data list gives empty data.
  PressKey(control_, WXK_RETURN);
  ASSERT_EQ(picks_.size(), 2u);
  EXPECT_EQ(picks_[1].text, "Load");
  EXPECT_EQ(picks_[1].data, "");
}

TEST_F(SearchControlTest, EnterWithTwoRowsTakesNothing) {
  control_->SetValue("engine");
  ASSERT_EQ(Rows().size(), 2u);
  PressKey(control_, WXK_RETURN);
  EXPECT_TRUE(picks_.empty());
  EXPECT_EQ(control_->GetValue(), "engine");
  EXPECT_TRUE(Popup()->IsShown());
}

TEST_F(SearchControlTest, AClickOnARowTakesIt) {
  control_->SetValue("speed");
  wxHtmlListBox* list = Popup()->GetList();
  list->SetFocus();
  list->SetSelection(2);
  wxCommandEvent click(wxEVT_LISTBOX, list->GetId());
  click.SetEventObject(list);
  click.SetInt(2);
  list->GetEventHandler()->ProcessEvent(click);
  ASSERT_EQ(picks_.size(), 1u);
  EXPECT_EQ(picks_[0].data, "VSS");
  EXPECT_EQ(list->GetSelection(), wxNOT_FOUND);
  EXPECT_FALSE(Popup()->IsShown());
  EXPECT_EQ(control_->GetValue(), "Vehicle Speed (mph)");
}

// Typed as a person types: the arrows move a highlight through the listed
// rows (stopping at the ends), Enter takes the highlighted row, and the
// focus stays in the control throughout.
TEST_F(SearchControlTest, TheArrowsHighlightARowAndEnterTakesIt) {
  TypeKeys(control_, {'s', 'p', 'e', 'e', 'd'});
  ASSERT_EQ(Rows(), (Texts{"Speed", "Engine Speed", "Vehicle Speed (mph)"}));
  EXPECT_EQ(Popup()->GetList()->GetSelection(), wxNOT_FOUND);
  TypeKeys(control_, {WXK_DOWN, WXK_DOWN});
  EXPECT_EQ(Popup()->GetList()->GetSelection(), 1);
  EXPECT_TRUE(picks_.empty());
  TypeKeys(control_, {WXK_UP, WXK_UP, WXK_DOWN, WXK_DOWN, WXK_DOWN, WXK_DOWN});
  EXPECT_EQ(Popup()->GetList()->GetSelection(), 2);
  EXPECT_TRUE(HasFocusIn(control_));
  EXPECT_EQ(control_->GetValue(), "speed");
  TypeKeys(control_, {WXK_RETURN});
  ASSERT_EQ(picks_.size(), 1u);
  EXPECT_EQ(picks_[0].text, "Vehicle Speed (mph)");
  EXPECT_EQ(picks_[0].data, "VSS");
  EXPECT_EQ(control_->GetValue(), "Vehicle Speed (mph)");
  EXPECT_FALSE(Popup()->IsShown());
}

// The control gives itself the keyboard back whenever the program's focus
// record names another window while it shows its suggestions; GTK selects
// the whole text of a field that takes the focus, and the next key would
// replace it. Here a window that never shows takes that record after every
// key, as a window elsewhere in the program may: every key typed at a
// person's pace stays, with the insertion point after it and nothing
// selected.
TEST_F(SearchControlTest, KeysTypedWhileTheFocusIsGivenBackAllStay) {
  auto* elsewhere = new wxFrame(frame_, wxID_ANY, "elsewhere");
  auto* other = new wxTextCtrl(elsewhere, wxID_ANY);
  control_->Bind(wxEVT_TEXT, [other](wxCommandEvent& event) {
    other->SetFocus();
    event.Skip();
  });
  TypeKeys(control_, {'s', 'p', 'e'});
  EXPECT_EQ(control_->GetValue(), "spe");
  long from = -1, to = -1;
  control_->GetSelection(&from, &to);
  EXPECT_EQ(from, 3);
  EXPECT_EQ(to, 3);
  EXPECT_TRUE(Popup()->IsShown());
  EXPECT_EQ(wxWindow::FindFocus(), control_);
}

TEST_F(SearchControlTest, EscapeHidesThePopup) {
  control_->SetValue("speed");
  ASSERT_TRUE(Popup()->IsShown());
  PressKey(control_, WXK_ESCAPE);
  EXPECT_FALSE(Popup()->IsShown());
  EXPECT_EQ(control_->GetValue(), "speed");
  EXPECT_TRUE(picks_.empty());
}

TEST_F(SearchControlTest, NewChoicesListNothingUntilTheTextChanges) {
  control_->SetValue("speed");
  control_->SetChoices(Array({"Speedometer"}), Array({"NEW"}));
  EXPECT_EQ(Rows(), (Texts{"Speed", "Engine Speed", "Vehicle Speed (mph)"}));
  control_->SetValue("speed");
  EXPECT_EQ(Rows(), Texts{"Speedometer"});
}

TEST_F(SearchControlTest, CaseSensitiveFromTheNextChange) {
  control_->SetCaseSensitive(true);
  control_->SetValue("speed");
  EXPECT_EQ(Rows(), Texts{});
  control_->SetValue("Speed");
  EXPECT_EQ(Rows(), (Texts{"Speed", "Engine Speed", "Vehicle Speed (mph)"}));
}

bool HasColour(const wxImage& image, unsigned char r, unsigned char g, unsigned char b) {
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x)
      if (image.GetRed(x, y) == r && image.GetGreen(x, y) == g && image.GetBlue(x, y) == b) return true;
  return false;
}

bool SameColour(const SearchColour& a, const wxColour& b) {
  return a.red == b.Red() && a.green == b.Green() && a.blue == b.Blue();
}

// The popup is drawn in the theme's list colours, as the lists around it:
// the list's background and text, the matched characters highlighted.
TEST_F(SearchControlTest, PopupFollowsAboveTheControlInTheThemesListColours) {
  control_->SetValue("speed");
  PumpGui();
  // The list fits above the control (240 pixels of frame above it): the
  // popup's bottom edge meets the control's top, as wide as the control.
  const wxRect popup = Popup()->GetScreenRect();
  const wxRect control = control_->GetScreenRect();
  EXPECT_EQ(popup.GetBottom() + 1, control.y);
  EXPECT_EQ(popup.x, control.x);
  EXPECT_EQ(popup.width, control.width);
  EXPECT_GT(popup.height, 10);
  const SearchColours& colours = Popup()->GetColours();
  EXPECT_TRUE(SameColour(colours.background, wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX)));
  EXPECT_TRUE(SameColour(colours.accent, wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOXTEXT)));
  EXPECT_TRUE(SameColour(colours.match, wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)));
  const wxImage shot = GrabWindow(Popup()->GetList());
  const SearchColour& back = colours.background;
  const SearchColour& match = colours.match;
  EXPECT_TRUE(HasColour(shot, back.red, back.green, back.blue)) << "the list's background";
  EXPECT_TRUE(HasColour(shot, match.red, match.green, match.blue)) << "the highlighted match";
  EXPECT_TRUE(KeepScreenshot(shot, "search_control_popup"));
}

TEST_F(SearchControlTest, MoreThanTwentyRowsScrollInATwentyRowPopup) {
  wxArrayString many;
  for (int i = 0; i < 30; ++i) many.Add(wxString::Format("Item %02d", i));
  control_->SetChoices(many, wxArrayString());
  control_->SetValue("item");
  PumpGui();
  ASSERT_EQ(Popup()->GetRowCount(), 30u);
  // 20 rows high: the first row's height times 20 (the rows are alike).
  const wxRect first = Popup()->GetList()->GetItemRect(0);
  EXPECT_EQ(Popup()->GetSize().y, 20 * first.height);
}

// A long list of one family: its rows in the order a person counts (Bank 1,
// 2, ... 10), beside the field (never over it) and on the screen, in the
// list's own font, and the matched letters of the highlighted row in the
// colour of highlighted text, which shows on the highlight.
TEST(SearchControlWindowTest, ALongListOfOneFamilyComesInOrderBesideTheField) {
  SKIP_WITHOUT_DISPLAY();
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  auto* frame = new wxFrame(nullptr, wxID_ANY, "long list", wxPoint(40, 40), wxSize(500, 200));
  auto* panel = new wxPanel(frame);
  auto* find = new wxStaticBoxSizer(new wxStaticBox(panel, wxID_ANY, "Find Parameter"), wxHORIZONTAL);
  auto* control = new YWSearchControl(find->GetStaticBox(), 10395);
  find->Add(control, 1, wxALL, 5);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(find, 0, wxEXPAND | wxALL, 5);
  panel->SetSizer(top);
  wxArrayString texts;
  for (int bank : {3, 1, 10, 2, 4})
    for (int sensor : {2, 1, 3})
      texts.Add(wxString::Format("SAE.O2B%dS%d: O2 Sensor Bank %d Sensor %d (V)", bank, sensor, bank, sensor));
  control->SetChoices(texts, wxArrayString());
  frame->Show();
  PumpGui();
  control->SetFocus();
  control->SetValue("bank");
  PumpGui();
  YWSearchControlPopup* popup = control->GetPopup();
  std::vector<std::string> rows;
  for (size_t i = 0; i < popup->GetRowCount(); ++i)
    rows.push_back(popup->GetRowText(i).AfterFirst(':').BeforeFirst('(').Trim().Trim(false).utf8_string());
  ASSERT_EQ(rows.size(), 15u);
  EXPECT_EQ(rows[0], "O2 Sensor Bank 1 Sensor 1");
  EXPECT_EQ(rows[1], "O2 Sensor Bank 1 Sensor 2");
  EXPECT_EQ(rows[3], "O2 Sensor Bank 2 Sensor 1");
  EXPECT_EQ(rows[6], "O2 Sensor Bank 3 Sensor 1");
  EXPECT_EQ(rows[12], "O2 Sensor Bank 10 Sensor 1");

  const wxRect field = control->GetScreenRect();
  const wxRect list = popup->GetScreenRect();
  const wxRect screen = wxDisplay(0u).GetGeometry();
  EXPECT_FALSE(list.Intersects(field)) << "the list covers the field";
  EXPECT_TRUE(screen.Contains(list));
  EXPECT_EQ(list.x, field.x);
  EXPECT_EQ(list.width, field.width);
  wxHtmlListBox* lines = popup->GetList();
  // One line of the list's own font, as the lists around it: no larger
  // font than the list's (a cell adds its few pixels of leading).
  EXPECT_LE(lines->GetItemRect(0).height, lines->GetCharHeight() + 4);

  popup->MoveHighlight(1);
  const wxColour onHighlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT);
  const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
  const wxString markup = popup->GetLineMarkup(0);
  EXPECT_NE(markup.Find(onHighlight.GetAsString(wxC2S_HTML_SYNTAX).Lower()), wxNOT_FOUND) << markup;
  EXPECT_EQ(markup.Find(highlight.GetAsString(wxC2S_HTML_SYNTAX).Lower()), wxNOT_FOUND) << markup;
  PumpGui();
  EXPECT_TRUE(KeepScreenshot(GrabScreen().GetSubImage(list.Union(frame->GetScreenRect())), "search_control_long_list"));
  frame->Destroy();
  PumpGui();
}

}  // namespace
