#include "app/base/TextFieldFit.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <vector>

#include "tests/app/TextFieldChecks.h"
#include "tests/app/WindowShot.h"
#include "tests/support/GuiTest.h"

namespace {

const wxString kWidest = "-1234.567";

// A frame with a left-aligned and a right-aligned field, both fitted to the
// widest text before the frame shows, as the windows build their fields;
// each shows a short text at first.
class TextFieldFitTest : public testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_DISPLAY();
    frame = new wxFrame(nullptr, wxID_ANY, "Fields", OutOfTheWay(wxSize(300, 200)));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    for (long align : {0L, long(wxTE_RIGHT)}) {
      auto* field = new wxTextCtrl(frame, wxID_ANY, "0.000", wxDefaultPosition, wxDefaultSize, align);
      FitTextFieldToWidest(field, kWidest);
      sizer->Add(field, 0, wxALL, 5);
      fields.push_back(field);
    }
    frame->SetSizerAndFit(sizer);
  }
  void TearDown() override {
    if (frame) frame->Destroy();
    PumpGui();
  }
  wxFrame* frame = nullptr;
  std::vector<wxTextCtrl*> fields;
};

// Once shown, each field holds its widest text whole, and the alignment
// counts for nothing (the toolkit's estimate took a right-aligned field's
// spare room for margin).
TEST_F(TextFieldFitTest, ShownFieldsHoldTheirWidestTextWholeWhateverTheirAlignment) {
  frame->Show();
  PumpGui();
  for (wxTextCtrl* field : fields) {
    field->ChangeValue(kWidest);
    EXPECT_EQ(CutFieldText(field), "") << field->GetWindowStyleFlag();
  }
  EXPECT_EQ(fields[0]->GetSize().x, fields[1]->GetSize().x) << "the alignment counted as margin";
  EXPECT_EQ(frame->GetSize(), frame->GetSizer()->ComputeFittingWindowSize(frame)) << "the frame fits its fields";
  KeepScreenshot(GrabWindow(frame), "text_field_fit");
}

// A frame made larger than its fields need before it shows stays so.
TEST_F(TextFieldFitTest, AFrameLargerThanItsFieldsKeepsItsSize) {
  const wxSize larger = frame->GetSize() + wxSize(200, 100);
  frame->SetSize(larger);
  frame->Show();
  PumpGui();
  for (wxTextCtrl* field : fields) {
    field->ChangeValue(kWidest);
    EXPECT_EQ(CutFieldText(field), "") << field->GetWindowStyleFlag();
  }
  EXPECT_EQ(frame->GetSize(), larger);
}

}  // namespace
