#pragma once
// A box layout view in a frame of its own, with boxes that fill their
// content in one colour and count what is asked of them, and a view that
// records its layout menu instead of popping it up.
#include <wx/dc.h>
#include <wx/frame.h>
#include <wx/menu.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/app/WindowShot.h"
#include "ui/dashboards/Box.h"
#include "ui/dashboards/BoxLayoutView.h"

// What a box was asked to do; kept outside the box, which may be destroyed.
struct BoxCalls {
  int draws = 0;
  int settings = 0;
  int zoomIns = 0;
  int zoomOuts = 0;
  int removes = 0;
  wxRect lastContent;
  bool lastPrinting = false;
  bool lastTransparent = false;
  bool lastBlackText = false;
};

class ColourBox : public Box {
 public:
  ColourBox(BoxLayoutView* view, const wxColour& colour, const wxString& description, BoxCalls* calls)
      : m_colour(colour), m_description(description), m_calls(calls) {
    Create(view, wxID_ANY);
  }
  void DrawContent(wxDC& dc, int x, int y, int width, int height, bool printing, bool transparent,
                   bool blackText) override {
    ++m_calls->draws;
    m_calls->lastContent = wxRect(x, y, width, height);
    m_calls->lastPrinting = printing;
    m_calls->lastTransparent = transparent;
    m_calls->lastBlackText = blackText;
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(m_colour));
    dc.DrawRectangle(x, y, width, height);
  }
  wxString GetDescription() const override { return m_description; }
  void SetDescription(const wxString& description) { m_description = description; }
  wxString GetTypeName() const override { return "Gauge"; }
  bool CanZoom() const override { return zoom; }
  wxSize GetBestItemSize() const override { return bestSize; }
  void ShowSettings() override { ++m_calls->settings; }
  void ZoomIn() override { ++m_calls->zoomIns; }
  void ZoomOut() override { ++m_calls->zoomOuts; }
  void Remove() override {
    ++m_calls->removes;
    Box::Remove();
  }

  bool zoom = false;
  wxSize bestSize{-1, -1};

 private:
  wxColour m_colour;
  wxString m_description;
  BoxCalls* m_calls;
};

// One shown layout menu: its target and position, and the entries.
struct ShownMenu {
  Box* target = nullptr;
  wxPoint at;
  std::vector<std::string> labels;
};

class RecordingView : public BoxLayoutView {
 public:
  std::vector<ShownMenu> shown;
  // Chosen while the menu is shown, as a person's click on the entry.
  int choose = wxID_NONE;
  int loads = 0, saves = 0;
  void LoadLayout() override { ++loads; }
  void SaveLayout() override { ++saves; }

 protected:
  void PopupLayoutMenu(wxMenu& menu, const wxPoint& at) override {
    ShownMenu record{GetMenuTarget(), at, {}};
    for (wxMenuItem* item : menu.GetMenuItems()) record.labels.push_back(item->GetItemLabel().utf8_string());
    shown.push_back(record);
    if (choose == wxID_NONE) return;
    wxCommandEvent chosen(wxEVT_MENU, choose);
    chosen.SetEventObject(&menu);
    ProcessWindowEvent(chosen);
  }
};

// A frame whose client area is the view, out of the way of other programs.
class ViewFrame {
 public:
  explicit ViewFrame(const wxSize& client = wxSize(400, 300)) {
    frame = new wxFrame(nullptr, wxID_ANY, "Box layout", wxDefaultPosition, wxDefaultSize);
    frame->SetClientSize(client);
    frame->Move(OutOfTheWay(frame->GetSize()));
    view = new RecordingView;
    view->Create(frame, wxID_ANY, wxDefaultPosition, client);
    frame->Show();
    PumpGui();
  }
  ~ViewFrame() {
    frame->Destroy();
    PumpGui();
  }
  ColourBox* Add(const wxColour& colour, const wxString& description, BoxCalls* calls, double x, double y,
                 double width, double height) {
    auto* box = new ColourBox(view, colour, description, calls);
    view->AddBox(box, x, y, width, height);
    return box;
  }
  void Choose(int id) {
    wxCommandEvent chosen(wxEVT_MENU, id);
    view->ProcessWindowEvent(chosen);
  }

  wxFrame* frame;
  RecordingView* view;
};
