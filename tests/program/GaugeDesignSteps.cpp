// A person designs a gauge in the Vortyx Editor of the running program:
// objects added through the object tree's menu, rows typed into the
// property frame, the needle moved and a text resized with the mouse on the
// canvas, the needle tester checked against the canvas's pixels, and the
// dashboard saved, opened again and the designer closed. A screenshot of the
// designer is kept at every step.
#include "GaugeDesignSteps.h"

#include <gtest/gtest.h>

#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/propgrid/propgrid.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <functional>
#include <string>
#include <vector>

#include "ProgramWalk.h"
#include "app/base/CommandIds.h"
#include "app/shell/VexdralApp.h"
#include "app/shell/VexdralFrame.h"
#include "tests/app/TextFieldChecks.h"
#include "tests/app/WindowShot.h"
#include "tests/support/GtkDialogParts.h"
#include "tests/support/Keyboard.h"
#include "tests/support/Mouse.h"
#include "tests/ui/designer/DesignerSteps.h"
#include "ui/designer/CanvasGeometry.h"
#include "ui/designer/DashEditFrame.h"
#include "ui/designer/DashObjectProperties.h"
#include "ui/designer/DashObjectView.h"
#include "ui/designer/DesignerToolFrames.h"
#include "ui/designer/ListEditorDialog.h"
#include "ui/designer/ListEditorDialogs.h"
#include "ui/designer/KelvoboardView.h"
#include "ui/designer/NeedleTesterFrame.h"
#include "ui/designer/ObjectTreeRules.h"
#include "vector-dashboard/KelvoCurve.h"
#include "vector-dashboard/KelvoLine.h"
#include "vector-dashboard/KelvoNeedle.h"
#include "vector-dashboard/KelvoPath.h"
#include "vector-dashboard/KelvoPicture.h"
#include "vector-dashboard/KelvoPolygon.h"
#include "vector-dashboard/KelvoEngine.h"
#include "vector-dashboard/KelvoRectangle.h"
#include "vector-dashboard/KelvoStateTracker.h"
#include "vector-dashboard/KelvoText.h"
#include "vector-dashboard/KelvoTickMarks.h"
#include "tests/support/ProgramObjects.h"

namespace {

// A square canvas: the dashboard's 100 × 100 units at 5 pixels each, so an
// angle on the dashboard is the same angle on screen.
constexpr int kCanvasSide = 500;

std::string S(const wxString& text) { return text.utf8_string(); }

struct Designer {
  DashEditFrame* frame = nullptr;
  DashObjectView* view = nullptr;
  wxTreeCtrl* tree = nullptr;
  wxPropertyGrid* grid = nullptr;
  KelvoboardView* canvas = nullptr;
  int shots = 0;

  // The designer window, its object tree and its property frame as they
  // are now.
  void Shot(const std::string& step) {
    PumpGui();
    const std::string name = wxString::Format("gauge_design_%02d_", ++shots).utf8_string() + step;
    EXPECT_TRUE(KeepScreenshot(GrabWindow(frame), name)) << name;
    if (view->IsShown()) KeepScreenshot(GrabWindow(view), name + "_tree");
    if (frame->GetPropertyFrame()->IsShown()) KeepScreenshot(GrabWindow(frame->GetPropertyFrame()), name + "_rows");
  }
};

// The Tools menu's command in the main window, as its menu item runs it.
void MainCommand(int id) {
  VexdralFrame* main = GetMainFrame();
  ASSERT_NE(nullptr, main);
  main->DoMenuUpdates();
  ASSERT_TRUE(main->GetMenuBar()->FindItem(id)->IsEnabled());
  main->ProcessCommand(id);
}

// A designer menu command, as its menu item runs it.
void DesignerCommand(const Designer& d, int id) {
  wxCommandEvent event(wxEVT_MENU, id);
  event.SetEventObject(d.frame);
  d.frame->ProcessWindowEvent(event);
  PumpGui();
}

// The designer opened from the Tools menu, its windows where the program
// puts them.
Designer OpenAsPlaced() {
  Designer d;
  const wxMenuItem* item = GetMainFrame()->GetMenuBar()->FindItem(ID_VORTYX_EDITOR);
  EXPECT_TRUE(item && item->GetItemLabelText() == "Vortyx Editor");
  MainCommand(ID_VORTYX_EDITOR);
  EXPECT_TRUE(PumpUntil([] { return KelvoGetEditFrame() && KelvoGetEditFrame()->IsShownOnScreen(); }));
  d.frame = KelvoGetEditFrame();
  if (!d.frame) return d;
  d.view = d.frame->GetObjectView();
  d.tree = d.view->GetTreeCtrl();
  d.grid = d.frame->GetPropertyFrame()->GetPropertyGrid();
  d.canvas = d.frame->GetCanvas();
  return d;
}

// The designer opened from the Tools menu, its tool windows put beside it
// so that the mouse reaches the whole canvas.
Designer OpenFromToolsMenu() {
  Designer d = OpenAsPlaced();
  if (!d.frame) return d;
  d.frame->Move(0, 0);
  EXPECT_TRUE(designertest::SizeCanvas(*d.frame, wxSize(kCanvasSide, kCanvasSide)));
  int x = d.frame->GetRect().GetRight() + 20, y = 0;
  for (wxWindow* tool : std::initializer_list<wxWindow*>{d.view, d.frame->GetPropertyFrame(),
                                                         d.frame->GetNeedleTesterFrame(), d.frame->GetXYPosFrame()}) {
    tool->Show();
    if (tool == d.frame->GetPropertyFrame()) tool->SetSize(360, 560);
    tool->Move(x, y);
    // Placed one after the other, as a person places them: the window
    // manager frames each before the next.
    PumpGui();
    y += tool->GetSize().y + 30;
    if (y > 900) {
      y = 0;
      x += 380;
    }
  }
  d.frame->Raise();
  PumpGui();
  return d;
}

// Every item's label, indented by its depth, from the root down.
void CollectLabels(wxTreeCtrl* tree, const wxTreeItemId& item, int depth, std::vector<std::string>& labels) {
  labels.push_back(std::string(size_t(depth) * 2, ' ') + S(tree->GetItemText(item)));
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = tree->GetFirstChild(item, cookie); child.IsOk(); child = tree->GetNextChild(item, cookie))
    CollectLabels(tree, child, depth + 1, labels);
}
std::vector<std::string> TreeLabels(const Designer& d) {
  std::vector<std::string> labels;
  if (d.tree->GetRootItem().IsOk()) CollectLabels(d.tree, d.tree->GetRootItem(), 0, labels);
  return labels;
}

// A click on the object's item in the tree.
void Select(const Designer& d, Mouse& mouse, const KelvoObject* object) {
  const wxTreeItemId item = d.view->FindItem(object);
  ASSERT_TRUE(item.IsOk());
  d.tree->EnsureVisible(item);
  d.view->Raise();
  PumpGui();
  wxRect label;
  ASSERT_TRUE(d.tree->GetBoundingRect(item, label, true));
  mouse.MoveTo(d.tree, label.GetPosition() + wxPoint(label.width / 2, label.height / 2));
  mouse.Down();
  mouse.Up();
  ASSERT_EQ(object, d.view->GetSelectedObject());
}

// A right click on the object's item opens its menu; the entry is looked up
// there and must be enabled; the menu is left with Esc and the entry's
// command run as its click would. Should the menu's open event not come,
// Esc is pressed every second, so the step fails instead of waiting.
void ChooseFromTreeMenu(const Designer& d, const KelvoObject* object, int id) {
  int opened = 0;
  bool enabled = false;
  const auto onOpen = [&](wxMenuEvent& event) {
    event.Skip();
    if (!event.GetMenu() || event.GetMenu()->GetParent()) return;
    ++opened;
    const wxMenuItem* item = event.GetMenu()->FindItem(id);
    enabled = item && item->IsEnabled();
    d.view->CallAfter([] { wxUIActionSimulator().Char(WXK_ESCAPE); });
  };
  wxTimer fallback;
  fallback.Bind(wxEVT_TIMER, [](wxTimerEvent&) { wxUIActionSimulator().Char(WXK_ESCAPE); });
  fallback.Start(1000);
  d.view->Bind(wxEVT_MENU_OPEN, onOpen);
  wxTreeEvent click(wxEVT_TREE_ITEM_RIGHT_CLICK, d.tree, d.view->FindItem(object));
  d.tree->GetEventHandler()->ProcessEvent(click);
  d.view->Unbind(wxEVT_MENU_OPEN, onOpen);
  fallback.Stop();
  PumpGui();
  ASSERT_EQ(1, opened);
  ASSERT_TRUE(enabled) << FindObjectTreeMenuEntry(id)->label;
  ASSERT_EQ(object, d.view->GetSelectedObject()) << "the right click selects the item";
  wxCommandEvent command(wxEVT_MENU, id);
  command.SetEventObject(d.view);
  d.view->ProcessWindowEvent(command);
  PumpGui();
}

// Adds an object of the kind to the parent through the tree's menu; the new
// object, which the tree selects.
template <typename Kind>
Kind* AddTo(Designer& d, KelvoObject* parent, int id, const std::string& shot) {
  const uint32_t before = parent->GetChildCount();
  ChooseFromTreeMenu(d, parent, id);
  EXPECT_EQ(before + 1, parent->GetChildCount());
  auto* added = dynamic_cast<Kind*>(d.view->GetSelectedObject());
  EXPECT_NE(nullptr, added) << FindObjectTreeMenuEntry(id)->label;
  if (added) {
    EXPECT_EQ(parent, added->GetParent());
  }
  d.Shot(shot);
  return added;
}

// Selects the row, types the text into its editor (a field selects its text
// when it takes the focus, so the text replaces it) and Enter.
void TypeRow(Designer& d, const char* name, const std::string& text) {
  wxPGProperty* row = d.grid->GetPropertyByName(name);
  ASSERT_NE(nullptr, row) << name;
  d.grid->EnsureVisible(row);
  d.grid->SelectProperty(row, true);
  PumpGui();
  wxWindow* editor = d.grid->GetEditorControl();
  ASSERT_NE(nullptr, editor) << name;
  std::vector<int> keys(text.begin(), text.end());
  keys.push_back(WXK_RETURN);
  TypeKeys(editor, keys);
  PumpGui();
}

// Selects a check box row and ticks it with the space bar.
void TickRow(Designer& d, const char* name) {
  wxPGProperty* row = d.grid->GetPropertyByName(name);
  ASSERT_NE(nullptr, row) << name;
  ASSERT_FALSE(row->GetValue().GetBool()) << name;
  d.grid->EnsureVisible(row);
  d.grid->SelectProperty(row, true);
  PumpGui();
  wxWindow* editor = d.grid->GetEditorControl();
  ASSERT_NE(nullptr, editor) << name;
  TypeKeys(editor, {' '});
  PumpGui();
  EXPECT_TRUE(d.grid->GetPropertyByName(name)->GetValue().GetBool()) << name;
}

// The picture row's button, and the file chosen in its dialog.
void LoadPicture(Designer& d, const std::string& path) {
  wxPGProperty* row = d.grid->GetPropertyByName("Picture_Picture");
  ASSERT_NE(nullptr, row);
  d.grid->EnsureVisible(row);
  d.grid->SelectProperty(row, true);
  PumpGui();
  wxWindow* button = d.grid->GetEditorControlSecondary();
  ASSERT_NE(nullptr, button);
  PersonAtScreen person({{"", wxID_OK, [path](wxDialog& dialog) {
                            auto* files = dynamic_cast<wxFileDialog*>(&dialog);
                            ASSERT_NE(nullptr, files);
                            EXPECT_EQ("Load Image File", S(files->GetMessage()));
                            EXPECT_TRUE(ChooseInFileDialog(*files, wxString::FromUTF8(path)));
                          }}});
  designertest::ClickOn(button, [&] { return !person.Seen().empty(); }, "open the file dialog");
  PumpGui();
  EXPECT_EQ(1u, person.Seen().size());
}

// A file command whose file dialog is answered with the path.
void FileCommand(Designer& d, int id, const std::string& message, const std::string& path) {
  PersonAtScreen person({{"", wxID_OK, [path, message](wxDialog& dialog) {
                            auto* files = dynamic_cast<wxFileDialog*>(&dialog);
                            ASSERT_NE(nullptr, files) << S(dialog.GetTitle());
                            EXPECT_EQ(message, S(files->GetMessage()));
                            EXPECT_TRUE(ChooseInFileDialog(*files, wxString::FromUTF8(path)));
                          }}});
  DesignerCommand(d, id);
  EXPECT_EQ(1u, person.Seen().size());
}

// Drags a control box of the selection by the offset with the mouse.
void DragBox(Designer& d, Mouse& mouse, int box, const wxPoint& by) {
  d.frame->Raise();
  PumpGui();
  wxPoint grab;
  ASSERT_TRUE(d.canvas->GetBoxCentre(box, grab)) << box;
  mouse.MoveTo(d.canvas, grab);
  mouse.Down();
  ASSERT_TRUE(d.canvas->IsDragging()) << box;
  mouse.MoveTo(d.canvas, grab + wxPoint(by.x / 2, by.y / 2));
  mouse.MoveTo(d.canvas, grab + by);
  mouse.Up();
  EXPECT_FALSE(d.canvas->IsDragging());
}

wxPoint ViewOf(const YGPoint& point) {
  return wxPoint(int(std::lround(point.x * kCanvasSide / 100.0)), int(std::lround(point.y * kCanvasSide / 100.0)));
}

bool Dark(const wxImage& image, int x, int y) {
  return image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 3 * 70;
}
bool Light(const wxImage& image, int x, int y) {
  return image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) > 3 * 100;
}

// The difference of two angles in degrees, in (-180, 180].
double AngleDifference(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d <= -180.0) d += 360.0;
  if (d > 180.0) d -= 360.0;
  return d;
}

// The direction (degrees, clockwise on screen from the x axis) in which the
// pointer's dark pixels lie from the centre: those dark in the grab and
// light in the one before, between the two radii and within 30° of the
// expected direction (the texts nearby change with the tester too). count
// gets their number: few when the pointer is elsewhere.
double PointerAngle(const wxImage& before, const wxImage& now, const wxPoint& centre, double inner, double outer,
                    double expected, int& count) {
  double sx = 0.0, sy = 0.0;
  count = 0;
  for (int y = 0; y < now.GetHeight(); ++y) {
    for (int x = 0; x < now.GetWidth(); ++x) {
      const double dx = x - centre.x, dy = y - centre.y;
      const double r = std::hypot(dx, dy);
      if (r < inner || r > outer || !Dark(now, x, y) || !Light(before, x, y)) continue;
      if (std::abs(AngleDifference(std::atan2(dy, dx) * 180.0 / M_PI, expected)) > 30.0) continue;
      sx += dx / r;
      sy += dy / r;
      ++count;
    }
  }
  return std::atan2(sy, sx) * 180.0 / M_PI;
}

// Whether the pixel is mostly the colour's own channel (0 red, 1 green).
bool Shows(const wxImage& image, const wxPoint& pixel, int channel) {
  const int red = image.GetRed(pixel.x, pixel.y), green = image.GetGreen(pixel.x, pixel.y);
  const int blue = image.GetBlue(pixel.x, pixel.y);
  return channel == 0 ? red > 200 && green < 60 && blue < 60 : green > 200 && red < 60 && blue < 60;
}

wxImage GrabCanvas(Designer& d) {
  EXPECT_EQ(wxSize(kCanvasSide, kCanvasSide), d.canvas->GetClientSize());
  return designertest::GrabCanvas(*d.canvas);
}

bool WritePng(const std::string& path, unsigned char red, unsigned char green) {
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  wxImage image(16, 16);
  image.SetRGB(wxRect(0, 0, 16, 16), red, green, 0);
  return image.SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG);
}

// The object of the id below object, depth first; null when none has it.
KelvoObject* FindById(KelvoObject* object, const std::string& id) {
  for (KelvoObject* child = object ? object->GetFirstChild() : nullptr; child; child = child->GetNextSibling()) {
    if (id == child->GetObjectId().c_str()) return child;
    if (KelvoObject* found = FindById(child, id)) return found;
  }
  return nullptr;
}

// The button of the selected object's list row opens its editor dialog;
// person runs in the dialog's modal loop and ends it.
void EditList(Designer& d, const char* name, const char* title, std::function<void(wxDialog&)> person) {
  wxPGProperty* row = d.grid->GetPropertyByName(name);
  ASSERT_NE(nullptr, row) << name;
  d.grid->EnsureVisible(row);
  d.grid->SelectProperty(row, true);
  PumpGui();
  wxWindow* button = d.grid->GetEditorControlSecondary();
  ASSERT_NE(nullptr, button) << name;
  PersonAtScreen answers({{title, wxID_NONE, [person](wxDialog& dialog) {
                             designertest::RunUntil([&] { return dialog.IsShownOnScreen(); });
                             person(dialog);
                           }}});
  // The editor's whole life passes inside the click's work.
  designertest::ClickOn(button, [&] { return !answers.Seen().empty(); }, std::string("open the ") + title);
  PumpUntil([] { return !wxTheApp->HasPendingEvents(); });
  EXPECT_EQ(1u, answers.Seen().size()) << title;
}

// The part runs once the pick the next step starts holds the mouse; a pick
// the part leaves running is ended (and fails the step), so that the walk
// goes on. Answers whether the part has run, the pick ended: what the click
// that starts the pick does.
std::function<bool()> DuringNextPick(Designer& d, std::function<void(FloatingStatusFrame&)> part) {
  FloatingStatusFrame* status = d.frame->GetFloatingStatusFrame();
  auto armed = std::make_shared<bool>(true);
  auto ended = std::make_shared<bool>(false);
  status->Bind(wxEVT_SHOW, [status, armed, ended, part](wxShowEvent& event) {
    event.Skip();
    if (!event.IsShown() || !*armed) return;
    *armed = false;
    wxTheApp->CallAfter([status, ended, part] {
      EXPECT_TRUE(designertest::RunUntil([&] { return status->IsShown() && status->HasCapture(); }));
      part(*status);
      if (status->IsPicking()) {
        ADD_FAILURE() << "the pick still runs";
        status->AbandonPick();
      }
      *ended = true;
    });
  });
  return [status, ended] { return *ended && !status->IsPicking(); };
}

// Esc on the canvas, given the keyboard focus as a person's click gives it,
// ends the pick.
void EndPickWithEsc(Designer& d, FloatingStatusFrame& status) {
  d.frame->Raise();
  d.canvas->SetFocus();
  ASSERT_TRUE(designertest::RunUntil([&] { return wxWindow::FindFocus() == d.canvas; }))
      << "the canvas has no keyboard focus";
  wxUIActionSimulator().Char(WXK_ESCAPE);
  EXPECT_TRUE(designertest::RunUntil([&] { return !status.IsPicking(); })) << "Esc did not end the pick";
}

// Moves the pointer through the X server over the canvas pixel (off it
// first), each move done once the X server has the pointer there and the
// program has handled a motion since (during a pick, the status window's:
// it holds the mouse), and what the motion started (the status window
// stepping out of the pointer's way) has run.
void PointAtCanvas(Designer& d, const wxPoint& pixel) {
  wxUIActionSimulator mouse;
  UiEventCounter events;
  const wxPoint screen = d.canvas->ClientToScreen(pixel);
  for (const wxPoint& at : {screen + wxPoint(1, 1), screen}) {
    const int before = events.Count(wxEVT_MOTION);
    mouse.MouseMove(at);
    EXPECT_TRUE(
        designertest::RunUntil([&] { return events.Count(wxEVT_MOTION) > before && wxGetMousePosition() == at; }))
        << "no motion at " << at.x << "," << at.y;
    designertest::RunUntil([] { return !wxTheApp->HasPendingEvents(); }, std::chrono::milliseconds(2000));
  }
}

// File, Open of the file, and the box the open shows (the notice of a
// dashboard that keeps its aspect, an error) answered with OK.
void OpenAnswering(Designer& d, const std::string& path, const char* box) {
  PersonAtScreen person({{box, wxID_OK}, FileDialogStep("Load Dashboard Layout", path)});
  DesignerCommand(d, DashEditFrame::kOpenId);
  EXPECT_EQ(2u, person.Seen().size());
  // The note's sentences break where the message box wraps them, not in
  // the middle of a line.
  for (const std::string& seen : person.Seen()) {
    if (seen.find("maintain aspect ratio") != std::string::npos) {
      EXPECT_NE(std::string::npos, seen.find("they don't unintentionally")) << seen;
    }
  }
}

// The designer's last layer.
KelvoObject* LastLayer(Kelvoboard* board) {
  KelvoObject* layer = board->GetFirstChild();
  while (layer && layer->GetNextSibling()) layer = layer->GetNextSibling();
  return layer;
}

}  // namespace

void DesignTheGauge(const std::string& vgzPath) {
  // The pictures a person has at hand, in the walk's home folder.
  const char* home = std::getenv("HOME");
  ASSERT_NE(nullptr, home);
  const std::string redPng = std::string(home) + "/off-red.png", greenPng = std::string(home) + "/on-green.png";
  ASSERT_TRUE(WritePng(redPng, 255, 0));
  ASSERT_TRUE(WritePng(greenPng, 0, 255));

  // The mouse counts the canvas's paints from before it opens.
  Mouse mouse;
  Designer d = OpenFromToolsMenu();
  ASSERT_NE(nullptr, d.frame);
  const std::vector<std::string> empty = TreeLabels(d);
  d.Shot("opened");

  // A layer on the root, and on it the gauge's parts.
  Kelvoboard* board = d.frame->GetDashboard();
  auto* layer = AddTo<KelvoObject>(d, board, kTreeAddLayer, "layer");
  ASSERT_NE(nullptr, layer);
  ASSERT_EQ(kKelvoTypeLayer, layer->GetTypeCode());
  auto* ticks = AddTo<KelvoTickMarks>(d, layer, kTreeAddTickMarks, "tick_marks");
  auto* needle = AddTo<KelvoNeedle>(d, layer, kTreeAddNeedle, "needle");
  ASSERT_TRUE(ticks && needle);
  auto* pointer = AddTo<KelvoLine>(d, needle, kTreeAddLine, "needle_pointer");
  ASSERT_NE(nullptr, pointer);
  auto* speed = AddTo<KelvoText>(d, layer, kTreeAddText, "text");
  ASSERT_NE(nullptr, speed);
  auto* tracker = AddTo<KelvoStateTracker>(d, layer, kTreeAddStateTracker, "state_tracker");
  ASSERT_NE(nullptr, tracker);
  KelvoStateItem* items[2] = {};
  KelvoPicture* pictures[2] = {};
  const char* states[2] = {"Off", "On"};
  const std::string* files[2] = {&redPng, &greenPng};
  for (int i = 0; i < 2; ++i) {
    items[i] = AddTo<KelvoStateItem>(d, tracker, kTreeAddStateItem, std::string("state_item_") + states[i]);
    ASSERT_NE(nullptr, items[i]);
    TypeRow(d, "StateItem_StateId", states[i]);
    EXPECT_EQ(states[i], std::string(items[i]->GetStateId().c_str()));
    pictures[i] = AddTo<KelvoPicture>(d, items[i], kTreeAddPicture, std::string("picture_") + states[i]);
    ASSERT_NE(nullptr, pictures[i]);
    TypeRow(d, "Picture_CenterPoint", "85; 85");
    EXPECT_EQ(YGPoint(85, 85), pictures[i]->GetCentre());
    LoadPicture(d, *files[i]);
    EXPECT_EQ(16, pictures[i]->GetImage().GetWidth()) << states[i];
    d.Shot(std::string("picture_loaded_") + states[i]);
  }

  // The rows, typed.
  Select(d, mouse, needle);
  TypeRow(d, "Obdii_Pid", "SAE.RPM");
  TypeRow(d, "Needle_CircularRangeStart", "0");
  TypeRow(d, "Needle_CircularRangeEnd", "8000");
  EXPECT_EQ("SAE.RPM", std::string(needle->GetObdiiValue().GetPidName().c_str()));
  d.Shot("needle_rows");
  // The pointer from the needle's centre straight down.
  Select(d, mouse, pointer);
  TypeRow(d, "Line_StartPoint", "50; 50");
  TypeRow(d, "Line_EndPoint", "50; 80");
  TypeRow(d, "Pen_Width", "3");
  EXPECT_EQ(YGPoint(50, 80), pointer->GetEndPoint());
  d.Shot("pointer_rows");
  Select(d, mouse, speed);
  TickRow(d, "Text_UseObdiiValue");
  TypeRow(d, "Obdii_Pid", "SAE.VSS");
  TypeRow(d, "Text_FormatString", "%.0f km/h");
  EXPECT_TRUE(speed->GetUseObdiiValue());
  EXPECT_EQ("SAE.VSS", std::string(speed->GetObdiiValue().GetPidName().c_str()));
  EXPECT_EQ("%.0f km/h", std::string(speed->GetFormatString().c_str()));
  d.Shot("text_rows");
  Select(d, mouse, tracker);
  TypeRow(d, "StateTracker_DefaultState", "On");
  TypeRow(d, "StateTracker_CurrentState", "On");
  EXPECT_EQ("On", std::string(tracker->GetDefaultState().c_str()));
  EXPECT_EQ("On", std::string(tracker->GetCurrentState().c_str()));
  d.Shot("tracker_rows");

  // With the mouse: the needle group by its move handle, down and right.
  Select(d, mouse, needle);
  const YGPoint centre = needle->GetCenterPoint();
  DragBox(d, mouse, kCanvasMoveBox, wxPoint(75, 50));
  EXPECT_NEAR(centre.x + 15.0, needle->GetCenterPoint().x, 0.5);
  EXPECT_NEAR(centre.y + 10.0, needle->GetCenterPoint().y, 0.5);
  EXPECT_NEAR(needle->GetCenterPoint().x, pointer->GetStartPoint().x, 0.5) << "the pointer moves with it";
  EXPECT_NEAR(needle->GetCenterPoint().y, pointer->GetStartPoint().y, 0.5);
  d.Shot("needle_moved");
  // The text resized by its bottom right corner box.
  Select(d, mouse, speed);
  const double height = speed->GetFont().GetHeight();
  DragBox(d, mouse, 7, wxPoint(40, 20));
  EXPECT_GT(speed->GetFont().GetHeight(), height);
  d.Shot("text_resized");

  // The text copied and pasted after itself; the copy on the engine speed,
  // moved below the gauge.
  ChooseFromTreeMenu(d, speed, kTreeCopy);
  ChooseFromTreeMenu(d, speed, kTreePasteAfter);
  auto* rpm = dynamic_cast<KelvoText*>(d.view->GetSelectedObject());
  ASSERT_NE(nullptr, rpm);
  ASSERT_NE(speed, rpm);
  EXPECT_EQ(speed, rpm->GetPrevSibling()) << "pasted after";
  d.Shot("text_pasted");
  TypeRow(d, "Obdii_Pid", "SAE.RPM");
  TypeRow(d, "Text_FormatString", "%.0f rpm");
  EXPECT_EQ("SAE.RPM", std::string(rpm->GetObdiiValue().GetPidName().c_str()));
  EXPECT_EQ("%.0f rpm", std::string(rpm->GetFormatString().c_str()));
  EXPECT_EQ("SAE.VSS", std::string(speed->GetObdiiValue().GetPidName().c_str())) << "the original stays";
  const YGPoint copyAt = rpm->GetPosition();
  DragBox(d, mouse, kCanvasMoveBox, wxPoint(0, 275));
  EXPECT_NEAR(copyAt.y + 55.0, rpm->GetPosition().y, 0.5);
  EXPECT_NEAR(speed->GetPosition().x, rpm->GetPosition().x, 0.5);
  d.Shot("copy_moved");

  // The needle tester: at 0 the pointer rests straight down and "Off"
  // shows; at 25 the pointer stands 67.5° into its sweep; at 100 "On".
  Select(d, mouse, board);
  NeedleTesterFrame* tester = d.frame->GetNeedleTesterFrame();
  designertest::ClickOn(tester->GetCheckBox(), [tester] { return tester->GetCheckBox()->GetValue(); }, "tick the box");
  ASSERT_TRUE(tester->GetCheckBox()->GetValue());
  const wxImage atZero = GrabCanvas(d);
  d.Shot("tester_at_0");
  const wxPoint hub = ViewOf(needle->GetCenterPoint());
  const YGPoint tip = pointer->GetEndPoint();
  const double rest = std::atan2(tip.y - needle->GetCenterPoint().y, tip.x - needle->GetCenterPoint().x) * 180.0 / M_PI;
  const wxPoint picture = ViewOf(pictures[0]->GetCentre());
  EXPECT_TRUE(Shows(atZero, picture, 0)) << "the Off picture";
  TypeKeys(tester->GetSlider(), std::vector<int>(25, WXK_RIGHT));
  ASSERT_EQ(25, tester->GetSlider()->GetValue());
  const wxImage atQuarter = GrabCanvas(d);
  d.Shot("tester_at_25");
  int count = 0;
  const double angle = PointerAngle(atZero, atQuarter, hub, 30.0, 125.0, rest + 67.5, count);
  EXPECT_GT(count, 100) << "the pointer's pixels";
  EXPECT_NEAR(0.0, AngleDifference(angle, rest + 67.5), 2.0) << "measured " << angle << "°, at rest " << rest << "°";
  EXPECT_TRUE(Shows(atQuarter, picture, 0)) << "the Off picture";
  TypeKeys(tester->GetSlider(), {WXK_END});
  ASSERT_EQ(100, tester->GetSlider()->GetValue());
  const wxImage atFull = GrabCanvas(d);
  d.Shot("tester_at_100");
  EXPECT_TRUE(Shows(atFull, picture, 1)) << "the On picture";

  // Saved as the file: the title loses its mark of changes.
  EXPECT_TRUE(d.frame->IsModified());
  EXPECT_NE(std::string::npos, S(d.frame->GetTitle()).find(" *"));
  const std::vector<std::string> designed = TreeLabels(d);
  FileCommand(d, DashEditFrame::kSaveAsId, "Save Dashboard Layout", vgzPath);
  EXPECT_TRUE(std::filesystem::exists(vgzPath));
  EXPECT_FALSE(d.frame->IsModified());
  EXPECT_EQ(std::string::npos, S(d.frame->GetTitle()).find(" *")) << S(d.frame->GetTitle());
  EXPECT_NE(std::string::npos, S(d.frame->GetTitle()).find("gauge.vgz")) << S(d.frame->GetTitle());
  d.Shot("saved");

  // New, then Open: the same tree.
  {
    PersonAtScreen person({});
    DesignerCommand(d, DashEditFrame::kNewId);
    EXPECT_TRUE(person.Seen().empty()) << "nothing to save";
  }
  EXPECT_EQ(empty, TreeLabels(d));
  d.Shot("new");
  FileCommand(d, DashEditFrame::kOpenId, "Load Dashboard Layout", vgzPath);
  EXPECT_EQ(designed, TreeLabels(d));
  EXPECT_FALSE(d.frame->IsModified());
  d.Shot("opened_again");

  // Closed and opened again, the designer is empty.
  {
    PersonAtScreen person({});
    d.frame->Close();
    EXPECT_TRUE(PumpUntil([] { return KelvoGetEditFrame() == nullptr; }));
    EXPECT_TRUE(person.Seen().empty());
  }
  const int shots = d.shots;
  d = OpenFromToolsMenu();
  ASSERT_NE(nullptr, d.frame);
  EXPECT_EQ(empty, TreeLabels(d));
  d.shots = shots;
  d.Shot("reopened_empty");
  PersonAtScreen person({});
  d.frame->Close();
  EXPECT_TRUE(PumpUntil([] { return KelvoGetEditFrame() == nullptr; }));
  EXPECT_TRUE(person.Seen().empty());
}

void WorkTheDesignerOver(const std::string& openPath, const std::map<std::string, std::string>& unitTexts,
                         const std::string& savePath, const std::string& brokenPath) {
  Mouse mouse;
  Designer d = OpenFromToolsMenu();
  ASSERT_NE(nullptr, d.frame);
  OpenAnswering(d, openPath, "maintain aspect ratio");
  Kelvoboard* board = d.frame->GetDashboard();
  d.Shot("session_opened");
  // Each value text shows its own PID's unit, as the tab does.
  for (const auto& [id, shown] : unitTexts) {
    auto* text = dynamic_cast<KelvoText*>(FindById(board, id));
    ASSERT_NE(nullptr, text) << id;
    EXPECT_EQ(shown, text->GetObdiiValue().GetText().c_str()) << id;
  }

  KelvoObject* layer = LastLayer(board);
  ASSERT_NE(nullptr, layer);
  auto* rectangle = AddTo<KelvoRectangle>(d, layer, kTreeAddRectangle, "session_rectangle");
  auto* text = AddTo<KelvoText>(d, layer, kTreeAddText, "session_text");
  auto* needle = AddTo<KelvoNeedle>(d, layer, kTreeAddNeedle, "session_needle");
  auto* curve = AddTo<KelvoCurve>(d, layer, kTreeAddCurve, "session_curve");
  auto* polygon = AddTo<KelvoPolygon>(d, layer, kTreeAddPolygon, "session_polygon");
  ASSERT_TRUE(rectangle && text && needle && curve && polygon);

  // A colour stop added to the rectangle's gradient.
  Select(d, mouse, rectangle);
  const uint32_t stops = rectangle->GetBrush().GetColorStops().GetCount();
  EditList(d, "Brush_GradientColorStops", "Color Stop Editor", [](wxDialog& dialog) {
    using C = ColorStopEditorDialog;
    for (const auto& [id, value] : std::initializer_list<std::pair<int, const char*>>{
             {C::kOffsetId, "25"}, {C::kRedId, "0"}, {C::kGreenId, "128"}, {C::kBlueId, "255"}, {C::kOpacityId, "200"}})
      TypeInto(dialog, id, value);
    const unsigned listed = designertest::ListEntries(dialog);
    designertest::ClickOn(
        dialog.FindWindow(C::kAddId), [&] { return designertest::ListEntries(dialog) == listed + 1; }, "add the stop");
    designertest::ClickOn(dialog.FindWindow(wxID_OK), [&] { return !dialog.IsModal(); }, "close the editor");
  });
  EXPECT_EQ(stops + 1, rectangle->GetBrush().GetColorStops().GetCount());
  d.Shot("session_colour_stop");

  // The polygon's Point Editor: a pick cancelled with Esc, the keyboard with
  // the canvas; then a point picked with a click on the canvas and added.
  Select(d, mouse, polygon);
  const uint32_t points = polygon->GetPoints().GetCount();
  const wxPoint pixel(kCanvasSide / 4, kCanvasSide / 2);
  std::string x, y;
  EditList(d, "Polygon_Points", "Point Editor", [&](wxDialog& dialog) {
    using P = wxArrayPointDoubleEditorDialog;
    const auto fields = [&dialog] {
      return S(dynamic_cast<wxTextCtrl*>(dialog.FindWindow(P::kXId))->GetValue()) + ";" +
             S(dynamic_cast<wxTextCtrl*>(dialog.FindWindow(P::kYId))->GetValue());
    };
    // The fields show the list's last point; the pointer is on the dialog.
    const std::string shown = fields();
    const wxImage before = GrabCanvas(d);
    const wxPoint cancelledAt = pixel + wxPoint(40, 40);
    const auto cancelled = DuringNextPick(d, [&](FloatingStatusFrame& status) {
      PointAtCanvas(d, cancelledAt);
      EndPickWithEsc(d, status);
    });
    designertest::ClickOn(dialog.FindWindow(P::kPickId), cancelled, "run a pick");
    EXPECT_EQ(shown, fields()) << "a cancelled pick fills nothing";
    const wxImage after = GrabCanvas(d);
    KeepScreenshot(after, "gauge_design_session_pick_cancelled");
    EXPECT_LT(designertest::DifferingAlongLines(before, after, cancelledAt), kCanvasSide / 2)
        << "a crosshair stays drawn where the pick was cancelled";
    const auto picked = DuringNextPick(d, [&](FloatingStatusFrame& status) {
      PointAtCanvas(d, pixel);
      // The pick keeps the click from the windows, and the mouse's counting
      // with them: the end of the pick tells that it came.
      wxUIActionSimulator click;
      click.MouseDown();
      click.MouseUp();
      EXPECT_TRUE(designertest::RunUntil([&] { return !status.IsPicking(); })) << "the click did not end the pick";
    });
    designertest::ClickOn(dialog.FindWindow(P::kPickId), picked, "run a pick");
    x = S(dynamic_cast<wxTextCtrl*>(dialog.FindWindow(P::kXId))->GetValue());
    y = S(dynamic_cast<wxTextCtrl*>(dialog.FindWindow(P::kYId))->GetValue());
    const unsigned listed = designertest::ListEntries(dialog);
    designertest::ClickOn(
        dialog.FindWindow(P::kAddId), [&] { return designertest::ListEntries(dialog) == listed + 1; }, "add the point");
    designertest::ClickOn(dialog.FindWindow(wxID_OK), [&] { return !dialog.IsModal(); }, "close the editor");
  });
  ASSERT_EQ(points + 1, polygon->GetPoints().GetCount());
  const YGPoint picked = *polygon->GetPoints().GetAt(points);
  const YGPoint expected = RoundToThousandths(
      board->ViewToDashboard(pixel.x, pixel.y, 0, 0, kCanvasSide, kCanvasSide));
  EXPECT_NEAR(expected.x, picked.x, 1e-9) << x;
  EXPECT_NEAR(expected.y, picked.y, 1e-9) << y;
  d.Shot("session_point_picked");

  // The curve cut.
  const uint32_t children = layer->GetChildCount();
  ChooseFromTreeMenu(d, curve, kTreeCut);
  EXPECT_EQ(children - 1, layer->GetChildCount());
  d.Shot("session_cut");

  FileCommand(d, DashEditFrame::kSaveAsId, "Save Dashboard Layout", savePath);
  EXPECT_FALSE(d.frame->IsModified());
  const std::vector<std::string> saved = TreeLabels(d);

  // A copy with one byte of the first block's compressed data flipped is
  // refused; the design stays. (The container's 64-byte file and block
  // headers hold reserved bytes that no reader looks at: a flip there
  // changes nothing.)
  {
    std::ifstream in(savePath, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t inFirstBlock = 64 + 64 + 100;
    ASSERT_GT(bytes.size(), inFirstBlock + 64);
    bytes[inFirstBlock] = char(bytes[inFirstBlock] ^ 0xff);
    std::ofstream(brokenPath, std::ios::binary) << bytes;
  }
  OpenAnswering(d, brokenPath, "Error loading dashboard file");
  EXPECT_EQ(saved, TreeLabels(d));
  EXPECT_EQ(savePath, S(d.frame->GetFileName()));
  d.Shot("session_broken_refused");
}

std::string SaveTheShippedDashboardWithCtrlS(const std::string& shippedPath) {
  Designer d = OpenAsPlaced();
  if (!d.frame) {
    ADD_FAILURE() << "no designer";
    return std::string();
  }
  OpenAnswering(d, shippedPath, "maintain aspect ratio");
  EXPECT_EQ(shippedPath, S(d.frame->GetFileName()));
  KelvoObject* layer = LastLayer(d.frame->GetDashboard());
  if (!layer) {
    ADD_FAILURE() << "no layer";
    return std::string();
  }
  AddTo<KelvoRectangle>(d, layer, kTreeAddRectangle, "shipped_rectangle");
  EXPECT_TRUE(d.frame->IsModified());

  std::string shown;
  bool looked = false;
  // GTK's file dialog has no title of the toolkit's: it is told by its
  // message. The toolkit asks the hooks twice for it (the file dialog's
  // show and the dialog's): the person looks once.
  PersonAtScreen person({{"", wxID_NONE, [&shown, &looked](wxDialog& dialog) {
                            if (looked) return;
                            looked = true;
                            // A person looks once the chooser is up with its folder and the
                            // keyboard in its name field, then leaves with Esc.
                            EXPECT_TRUE(designertest::RunUntil(
                                [&] { return ChooserNameFieldHasFocus(dialog) && ChooserShowsItsFolder(dialog); },
                                std::chrono::seconds(20)));
                            auto* files = dynamic_cast<wxFileDialog*>(&dialog);
                            EXPECT_TRUE(files && files->GetMessage() == "Save Dashboard Layout") << S(dialog.GetTitle());
                            if (files) shown = S(files->GetDirectory());
                            EXPECT_TRUE(KeepScreenshot(GrabToolkitDialog(dialog), "gauge_design_shipped_save_dialog"));
                            for (int tries = 0; tries < 3 && dialog.IsModal(); ++tries) {
                              // A first Esc may only close the name field's completions.
                              wxUIActionSimulator().Char(WXK_ESCAPE);
                              designertest::RunUntil([&] { return !dialog.IsModal(); }, std::chrono::seconds(3));
                            }
                            if (dialog.IsModal()) {
                              ADD_FAILURE() << "Esc did not close the save dialog";
                              dialog.EndModal(wxID_CANCEL);
                            }
                          }}});
  // Ctrl+S as a person presses it: the designer in front, with the keyboard.
  TypeKeys(d.canvas, {});
  wxUIActionSimulator().Char('s', wxMOD_CONTROL);
  // The dialog's whole life passes inside the key's handling.
  EXPECT_TRUE(PumpUntil([&] { return looked; }, std::chrono::seconds(60))) << "no save dialog";
  PumpUntil([] { return !wxTheApp->HasPendingEvents(); });
  EXPECT_TRUE(d.frame->IsModified()) << "the dialog was cancelled";
  EXPECT_EQ(shippedPath, S(d.frame->GetFileName()));
  // The screen as the person sees it: the tool windows float over the
  // designer, whose own grab would show what lies under them.
  EXPECT_TRUE(KeepScreenshot(GrabScreen(), "gauge_design_shipped_ctrl_s_cancelled"));
  return shown;
}

namespace {

// The selected object's row selected; answers its field, or its button
// with button set (null, and a failure, when the row shows none).
wxWindow* SelectRowControl(Designer& d, const char* name, bool button) {
  wxPGProperty* row = d.grid->GetPropertyByName(name);
  if (!row) {
    ADD_FAILURE() << "no row " << name;
    return nullptr;
  }
  d.grid->SelectProperty(row, true);
  PumpGui();
  wxWindow* control = button ? d.grid->GetEditorControlSecondary() : d.grid->GetEditorControl();
  if (!control) ADD_FAILURE() << "the row " << name << " shows no " << (button ? "button" : "field");
  return control;
}

// Ctrl+S as a person presses it where the keyboard is; done once the
// dashboard is saved.
void SaveWithCtrlS(Designer& d, wxWindow* focused, const std::string& where) {
  TypeKeys(focused, {});
  ASSERT_TRUE(HasFocusIn(focused)) << where;
  wxUIActionSimulator().Char('s', wxMOD_CONTROL);
  EXPECT_TRUE(designertest::RunUntil([&] { return !d.frame->IsModified(); }, std::chrono::seconds(10)))
      << "Ctrl+S in the " << where << " did not save";
}

}  // namespace

YGPoint UseTheDesignersKeysAndPickAPoint(const std::string& savePath) {
  // Counts the paints from before the designer shows.
  Mouse mouse;
  Designer d = OpenFromToolsMenu();
  if (!d.frame) {
    ADD_FAILURE() << "no designer";
    return YGPoint();
  }
  KelvoObject* layer = LastLayer(d.frame->GetDashboard());
  auto* rectangle = AddTo<KelvoRectangle>(d, layer, kTreeAddRectangle, "keys_rectangle");
  if (!rectangle) return YGPoint();
  FileCommand(d, DashEditFrame::kSaveAsId, "Save Dashboard Layout", savePath);
  EXPECT_FALSE(d.frame->IsModified());

  // The centre typed and not yet taken (no Enter): Ctrl+S saves it.
  wxWindow* field = SelectRowControl(d, "Rectangle_CenterPoint", false);
  if (!field) return YGPoint();
  const std::string typed = "12; 34";
  TypeKeys(field, std::vector<int>(typed.begin(), typed.end()));
  EXPECT_FALSE(d.frame->IsModified()) << "taken before Enter";
  d.frame->SetModified(true);
  SaveWithCtrlS(d, field, "centre's field");
  EXPECT_EQ(YGPoint(12, 34), rectangle->GetCenterPoint());
  {
    // The layer's only object.
    std::unique_ptr<Kelvoboard> saved(Kelvo_LoadDashboardFile(savePath.c_str()));
    auto* keptRectangle = dynamic_cast<KelvoRectangle*>(saved ? LastLayer(saved.get())->GetFirstChild() : nullptr);
    EXPECT_TRUE(keptRectangle && keptRectangle->GetCenterPoint() == YGPoint(12, 34)) << "the typed centre was not saved";
  }
  d.Shot("keys_saved_from_the_rows");

  // Ctrl+S in each of the other tool windows.
  const struct {
    const char* where;
    const char* shot;
    wxWindow* window;
  } tools[] = {{"object tree", "keys_added_for_the_tree", d.tree},
               {"XY window", "keys_added_for_the_xy_window", d.frame->GetXYPosFrame()->FindWindow(XYPosFrame::kXValueId)},
               {"needle tester", "keys_added_for_the_needle_tester", d.frame->GetNeedleTesterFrame()->GetSlider()}};
  for (const auto& tool : tools) {
    AddTo<KelvoRectangle>(d, layer, kTreeAddRectangle, tool.shot);
    EXPECT_TRUE(d.frame->IsModified()) << tool.where;
    SaveWithCtrlS(d, tool.window, tool.where);
  }
  {
    std::unique_ptr<Kelvoboard> saved(Kelvo_LoadDashboardFile(savePath.c_str()));
    EXPECT_TRUE(saved && LastLayer(saved.get())->GetChildCount() == layer->GetChildCount())
        << "not every rectangle was saved";
  }

  // The centre picked: a canvas whose pixels are no whole number of
  // dashboard units, where rounding and cutting differ.
  EXPECT_TRUE(designertest::SizeCanvas(*d.frame, wxSize(600, 450)));
  d.frame->Raise();
  Select(d, mouse, rectangle);
  wxWindow* pick = SelectRowControl(d, "Rectangle_CenterPoint", true);
  if (!pick) return YGPoint();
  XYPosFrame* xy = d.frame->GetXYPosFrame();
  const wxPoint pixel(100, 301);
  wxString shownX, shownY;
  const wxImage before = designertest::GrabCanvas(*d.canvas);
  const auto picked = DuringNextPick(d, [&](FloatingStatusFrame& status) {
    PointAtCanvas(d, pixel);
    const wxImage over = designertest::GrabCanvas(*d.canvas);
    EXPECT_GT(designertest::DifferingAlongLines(before, over, pixel), 300) << "no crosshair under the pointer";
    // Off the canvas, beside it on the designer's margin, at the same
    // height: the crosshair goes with the pointer.
    const wxPoint beside(-3, pixel.y);
    PointAtCanvas(d, beside);
    const wxImage left = designertest::GrabCanvas(*d.canvas);
    KeepScreenshot(GrabScreen(), "gauge_design_keys_pick_pointer_left");
    EXPECT_LT(designertest::DifferingAlongLines(before, left, wxPoint(0, pixel.y)), 30)
        << "the crosshair's line stayed when the pointer left the canvas";
    PointAtCanvas(d, pixel);
    shownX = xy->GetXText();
    shownY = xy->GetYText();
    KeepScreenshot(GrabScreen(), "gauge_design_keys_pick_shown");
    wxUIActionSimulator click;
    click.MouseDown();
    click.MouseUp();
    EXPECT_TRUE(designertest::RunUntil([&] { return !status.IsPicking(); })) << "the click did not end the pick";
  });
  designertest::ClickOn(pick, picked, "run a pick");
  const YGPoint point = rectangle->GetCenterPoint();
  EXPECT_EQ("16.667", S(shownX));
  EXPECT_EQ("66.889", S(shownY));
  EXPECT_EQ(S(shownX), S(wxString::Format("%.3f", point.x))) << "the point taken is not the point shown";
  EXPECT_EQ(S(shownY), S(wxString::Format("%.3f", point.y))) << "the point taken is not the point shown";
  d.Shot("keys_point_picked");
  SaveWithCtrlS(d, d.grid, "property grid");
  return point;
}

namespace {

// The field shows its text whole.
void ExpectWhole(wxWindow* field, const std::string& where) {
  ASSERT_NE(nullptr, field) << where;
  EXPECT_EQ("", CutFieldText(field)) << where << ": \"" << S(dynamic_cast<wxTextCtrl*>(field)->GetValue()) << "\"";
}

// The selected object's list row opens its editor with a click; each text
// typed into its field as a person types it (over what the field held), each
// field then showing its text whole; the screen kept as shot, and the editor
// left with Cancel.
void TypeIntoEditor(Designer& d, const char* row, const char* title,
                    std::initializer_list<std::pair<int, const char*>> texts, const std::string& shot) {
  EditList(d, row, title, [&](wxDialog& dialog) {
    for (const auto& [id, text] : texts) {
      auto* field = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(id));
      ASSERT_NE(nullptr, field) << title << " " << id;
      field->SetFocus();
      field->SelectAll();
      TypeKeys(field, std::vector<int>(text, text + std::strlen(text)));
      EXPECT_EQ(text, S(field->GetValue())) << title;
    }
    PumpGui();
    for (const auto& [id, text] : texts) ExpectWhole(dialog.FindWindow(id), std::string(title) + " " + text);
    EXPECT_TRUE(KeepScreenshot(GrabScreen(), shot)) << shot;
    designertest::ClickOn(dialog.FindWindow(wxID_CANCEL), [&] { return !dialog.IsModal(); }, "cancel the editor");
  });
}

}  // namespace

void TypeTheWidestTextsIntoTheDesignersFields() {
  Mouse mouse;
  Designer d = OpenFromToolsMenu();
  ASSERT_NE(nullptr, d.frame);
  KelvoObject* layer = LastLayer(d.frame->GetDashboard());
  ASSERT_NE(nullptr, layer);
  auto* rectangle = AddTo<KelvoRectangle>(d, layer, kTreeAddRectangle, "widest_rectangle");
  auto* polygon = AddTo<KelvoPolygon>(d, layer, kTreeAddPolygon, "widest_polygon");
  auto* path = AddTo<KelvoPath>(d, layer, kTreeAddPath, "widest_path");
  ASSERT_TRUE(polygon && path && rectangle);

  // The XY window during a pick of the rectangle's centre, the pointer on
  // the main window's far corner, beside and below the canvas: a position
  // outside the dashboard's 0 to 100. The pick is left with Esc.
  Select(d, mouse, rectangle);
  wxWindow* pick = SelectRowControl(d, "Rectangle_CenterPoint", true);
  ASSERT_NE(nullptr, pick);
  XYPosFrame* xy = d.frame->GetXYPosFrame();
  const auto cancelled = DuringNextPick(d, [&](FloatingStatusFrame& status) {
    const wxPoint corner = GetMainFrame()->GetScreenRect().GetBottomRight() - wxPoint(40, 40);
    PointAtCanvas(d, d.canvas->ScreenToClient(corner));
    EXPECT_GT(std::atof(S(xy->GetXText()).c_str()), 100) << S(xy->GetXText());
    for (int id : {XYPosFrame::kXLabelId, XYPosFrame::kXValueId, XYPosFrame::kYLabelId, XYPosFrame::kYValueId})
      ExpectWhole(xy->FindWindow(id), "XY window");
    EXPECT_TRUE(KeepScreenshot(GrabScreen(), "widest_fields_xy_window"));
    EndPickWithEsc(d, status);
  });
  designertest::ClickOn(pick, cancelled, "run a pick");

  const char* coordinate = "-1234.567";
  Select(d, mouse, polygon);
  using P = wxArrayPointDoubleEditorDialog;
  TypeIntoEditor(d, "Polygon_Points", "Point Editor", {{P::kXId, coordinate}, {P::kYId, coordinate}},
                 "widest_fields_point_editor");
  Select(d, mouse, path);
  using A = PathEditorDialog;
  TypeIntoEditor(d, "Path_Path", "Path Editor",
                 {{A::kX1Id, coordinate}, {A::kY1Id, coordinate}, {A::kX2Id, coordinate}, {A::kY2Id, coordinate},
                  {A::kX3Id, coordinate}, {A::kY3Id, coordinate}},
                 "widest_fields_path_editor");
  Select(d, mouse, rectangle);
  using C = ColorStopEditorDialog;
  TypeIntoEditor(d, "Brush_GradientColorStops", "Color Stop Editor",
                 {{C::kOffsetId, "-50.123457"}, {C::kRedId, "255"}, {C::kGreenId, "255"}, {C::kBlueId, "255"},
                  {C::kOpacityId, "255"}},
                 "widest_fields_colour_stop_editor");
}
