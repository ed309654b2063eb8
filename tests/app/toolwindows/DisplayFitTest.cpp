/*
 * Opens dialogs of several sizes and places and checks that fitting brings each of them inside the
 * area of its display. One test calls the fitting function directly on every case. The other
 * switches on fitting for modal dialogs and measures one from inside its own modal loop.
 */
#include "app/toolwindows/DisplayFit.h"

#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/sizer.h>

#include "tests/support/GuiTest.h"

namespace {

class DisplayFitTest : public testing::Test {
 protected:
  void SetUp() override { SKIP_WITHOUT_DISPLAY(); }
};

// A dialog whose content asks for the given size, at the given place.
struct Case {
  const char* name;
  wxSize content;
  wxPoint position;
};

const Case kCases[] = {
    {"fits as it is", wxSize(400, 300), wxPoint(100, 100)},
    {"taller than the screen", wxSize(600, 5000), wxPoint(100, 40)},
    {"wider and taller", wxSize(5000, 5000), wxPoint(0, 0)},
    {"hanging off the bottom right", wxSize(500, 400), wxPoint(1400, 1000)},
};

wxDialog* NewDialog(const Case& c) {
  auto* dialog = new wxDialog(nullptr, wxID_ANY, c.name, c.position, wxDefaultSize,
                              wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(c.content.x, c.content.y);
  dialog->SetSizer(sizer);
  // SetSizeHints also makes the content's size the minimum size, so an oversized case starts with
  // a minimum larger than the screen, and fitting has to lower that too.
  sizer->SetSizeHints(dialog);
  dialog->Move(c.position);
  return dialog;
}

TEST_F(DisplayFitTest, EveryDialogEndsInsideItsDisplayAndAFittingOneStaysPut) {
  for (const Case& c : kCases) {
    wxDialog* dialog = NewDialog(c);
    const wxRect before = dialog->GetRect();
    FitInsideDisplay(dialog);
    const wxRect area = GetDisplayAreaOf(dialog);
    EXPECT_TRUE(area.Contains(dialog->GetRect())) << c.name;
    EXPECT_LE(dialog->GetMinSize().y, area.height) << c.name << ": the window manager could not shrink it";
    EXPECT_LE(dialog->GetMinSize().x, area.width) << c.name;
    if (area.Contains(before)) {
      EXPECT_EQ(dialog->GetRect(), before) << c.name;
    }
    dialog->Destroy();
  }
}

// Once asked, every modal dialog is fitted as it opens.
TEST_F(DisplayFitTest, ModalDialogsAreFittedAsTheyOpen) {
  // The second call checks that asking again does no harm.
  FitModalDialogsInsideDisplay();
  FitModalDialogsInsideDisplay();
  wxDialog* dialog = NewDialog(kCases[1]);
  wxRect shown;
  // The lambda is queued and runs only once ShowModal has its event loop going. ShowModal blocks
  // until EndModal, so the captured locals stay valid.
  dialog->CallAfter([&] {
    shown = dialog->GetRect();
    dialog->EndModal(wxID_OK);
  });
  EXPECT_EQ(dialog->ShowModal(), wxID_OK);
  EXPECT_TRUE(GetDisplayAreaOf(dialog).Contains(shown)) << shown.height;
  dialog->Destroy();
}

}  // namespace
