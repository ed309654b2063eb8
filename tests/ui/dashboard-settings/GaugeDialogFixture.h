#pragma once
// The item settings dialogs under test: a dialog made for each case out of
// the way of other programs' windows, its controls found by their labels or
// ids, and the GTK parts the toolkit does not reach (the colour chooser, the
// keyboard focus).
#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/button.h>
#include <wx/colordlg.h>
#include <wx/filedlg.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/app/WindowShot.h"
#include "tests/dashboard-model/XmlTree.h"
#include "tests/support/FakeShellContext.h"
#include "tests/support/GtkDialogParts.h"
#include "tests/support/GuiTest.h"
#include "tests/support/Keyboard.h"
#include "tests/ui/dashboards/DashboardCanvas.h"
#include "ui/dashboard-settings/GaugeSettingsDialog.h"

inline std::string GaugeText(const DashboardGauge& gauge) {
  XmlTree tree;
  gauge.WriteXml(tree.Root());
  return tree.Text();
}

inline void Click(wxWindow* window) {
  wxCommandEvent event(wxEVT_BUTTON, window->GetId());
  event.SetEventObject(window);
  window->GetEventHandler()->ProcessEvent(event);
}

// Selects a notebook page by its label.
inline void ShowPage(wxNotebook* notebook, const wxString& label) {
  for (size_t i = 0; i < notebook->GetPageCount(); ++i)
    if (notebook->GetPageText(i) == label) notebook->SetSelection(i);
}

// The file dialog of the message answered OK with the path.
inline DialogAnswer FileAnswer(const std::string& message, const std::string& path) {
  return {message, wxID_OK, [path](wxDialog& dialog) {
            auto& files = dynamic_cast<wxFileDialog&>(dialog);
            const wxString wanted = wxString::FromUTF8(path);
            files.SetPath(wanted);
            // GTK's chooser takes the folder in the background.
            PumpUntil([&] { return files.GetPath() == wanted; });
          }};
}

// The labels and check boxes of the page in the order a person reads them;
// a notebook inside the page is left out.
inline void CollectLabels(wxWindow* window, std::vector<std::string>& labels) {
  for (wxWindow* child : window->GetChildren()) {
    if (auto* text = dynamic_cast<wxStaticText*>(child)) labels.push_back(text->GetLabel().utf8_string());
    if (auto* check = dynamic_cast<wxCheckBox*>(child)) labels.push_back(check->GetLabel().utf8_string());
    if (!dynamic_cast<wxNotebook*>(child)) CollectLabels(child, labels);
  }
}

// The share of a text area's top and left edges drawn in the colour, in a
// picture of its box: where the outline lies whatever way the painter
// rounds the far edges.
inline double EdgeShare(const wxImage& image, const DashboardRect& edges, const wxColour& colour) {
  int onEdge = 0;
  int all = 0;
  const auto count = [&](int x, int y) {
    ++all;
    if (x < image.GetWidth() && y < image.GetHeight() && IsColour(image, x, y, colour)) ++onEdge;
  };
  for (int x = edges.x; x < edges.x + edges.width; ++x) count(x, edges.y);
  for (int y = edges.y; y < edges.y + edges.height; ++y) count(edges.x, y);
  return all ? double(onEdge) / all : 0.0;
}

// One settings dialog of the kind for each case, sized as a dashboard box
// asks for it.
template <typename Dialog>
class ItemDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_DISPLAY();
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    dialog_ = new Dialog(shell_, nullptr, 10176, "Item Settings", wxDefaultPosition, wxSize(400, 300));
    dialog_->SetPosition(OutOfTheWay(dialog_->GetSize()));
  }
  void TearDown() override {
    if (dialog_) dialog_->Destroy();
    if (wxTheApp) wxTheApp->ProcessIdle();
  }

 public:
  // The cases of a table edit through it.
  template <typename T>
  T* Window(int id) {
    auto* window = dynamic_cast<T*>(dialog_->FindWindow(id));
    EXPECT_NE(window, nullptr) << id;
    return window;
  }
  // A row's control by the key the dialog keeps it under.
  template <typename T>
  T* Control(const std::string& label) {
    auto* control = dynamic_cast<T*>(dialog_->FindRowControl(label));
    EXPECT_NE(control, nullptr) << label;
    return control;
  }
  // The Tab stops of the rows: each control, a colour row's swatch followed
  // by its "Pick Color" button.
  std::vector<wxWindow*> RowStops(const std::vector<std::string>& labels) {
    std::vector<wxWindow*> stops;
    for (const std::string& label : labels) {
      stops.push_back(dialog_->FindRowControl(label));
      if (wxButton* pick = dialog_->FindPickButton(label)) stops.push_back(pick);
    }
    return stops;
  }

 protected:
  // Runs the dialog modally; act runs inside its loop and must end it.
  int Run(const std::function<void()>& act) {
    dialog_->CallAfter(act);
    return dialog_->ShowModal();
  }
  void ExpectTabOrder(const std::vector<wxWindow*>& stops, const std::vector<wxWindow*>& all) {
    ExpectDialogTabOrder(dialog_, stops, all);
  }
  // Enter in the control ends the dialog with OK, Escape with Cancel.
  void ExpectEnterAndEscape(wxWindow* control) {
    const auto press = [this, control](int key) {
      control->SetFocus();
      if (!PumpUntil([&] { return HasFocusIn(control); })) {
        ADD_FAILURE() << "no keyboard focus";
        dialog_->EndModal(wxID_ABORT);
        return;
      }
      wxUIActionSimulator().Char(key);
    };
    EXPECT_EQ(Run([&] { press(WXK_RETURN); }), wxID_OK);
    EXPECT_EQ(Run([&] { press(WXK_ESCAPE); }), wxID_CANCEL);
  }

  FakeShellContext shell_;
  Dialog* dialog_ = nullptr;
};

class GaugeSettingsDialogTest : public ItemDialogTest<GaugeSettingsDialog> {
 protected:
  const GaugeInfo Info() const { return dialog_->GetGauge().GetInfo(); }
  wxNotebook* Metrics() { return Window<wxNotebook>(GaugeSettingsDialog::ID_METRICS_NOTEBOOK); }
};
