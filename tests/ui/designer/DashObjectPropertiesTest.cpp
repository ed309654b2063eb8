// The designer's property frame: it shows the rows of the object selected in
// the tree, writes every edit back into that object and marks the designer
// modified, and only hides when closed.
#include <gtest/gtest.h>

#include <wx/propgrid/propgrid.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <iomanip>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "tests/app/WindowShot.h"
#include "tests/support/GuiTest.h"
#include "tests/support/Keyboard.h"
#include "tests/ui/designer/DesignerSteps.h"
#include "tests/ui/designer/SmallDashboard.h"
#include "tests/vector-dashboard/KelvoEveryType.h"
#include "ui/designer/DashEditFrame.h"
#include "ui/designer/DashObjectProperties.h"
#include "ui/designer/DashObjectView.h"
#include "ui/designer/DesignerToolFrames.h"
#include "ui/designer/KelvoGeometryRows.h"
#include "ui/designer/KelvoSheetGrid.h"
#include "ui/designer/ListRowText.h"
#include "vector-dashboard/KelvoPolygon.h"
#include "vector-dashboard/KelvoPropertySheet.h"
#include "vector-dashboard/KelvoRectangle.h"

namespace {

std::string S(const wxString& text) { return text.utf8_string(); }

// The names of the grid's rows below its categories, in order.
std::vector<std::string> GridRows(wxPropertyGrid* grid) {
  std::vector<std::string> names;
  for (wxPropertyGridIterator it = grid->GetIterator(wxPG_ITERATE_PROPERTIES); !it.AtEnd(); ++it) {
    if ((*it)->GetParent() && !(*it)->GetParent()->IsCategory()) continue;
    names.push_back(S((*it)->GetName()));
  }
  return names;
}

// The rows of the object's sheet that the grid shows.
std::vector<std::string> SheetRows(const KelvoObject& object) {
  KelvoPropertySheet sheet;
  object.FillPropertyGrid(sheet);
  std::vector<std::string> names;
  for (const KelvoPropertyRow* row : sheet.Rows())
    if (KelvoGridShowsKind(row->kind)) names.push_back(row->name.c_str());
  return names;
}

// A list's elements in full, for comparing lists through their texts.
void WriteList(std::ostream& text, const wxArrayYGPoint& points) {
  for (uint32_t i = 0; i < points.GetCount(); ++i) text << "[" << points.GetAt(i)->x << "," << points.GetAt(i)->y << "]";
}
void WriteList(std::ostream& text, const KelvoPathStructArray& items) {
  for (uint32_t i = 0; i < items.GetCount(); ++i) {
    text << items.GetAt(i)->type;
    WriteList(text, items.GetAt(i)->points);
  }
}
void WriteList(std::ostream& text, const KelvoColorStopArray& stops) {
  for (uint32_t i = 0; i < stops.GetCount(); ++i) {
    const KelvoColorStop& stop = *stops.GetAt(i);
    text << "[" << stop.offset << "," << int(stop.color.GetRed()) << "," << int(stop.color.GetGreen()) << ","
         << int(stop.color.GetBlue()) << "," << int(stop.color.GetAlpha()) << "]";
  }
}
template <typename Numbers>
void WriteNumbers(std::ostream& text, const Numbers& numbers) {
  for (uint32_t i = 0; i < numbers.GetCount(); ++i) text << *numbers.GetAt(i) << ",";
}

// The values of the object's rows that the grid shows, as texts.
std::vector<std::string> ShownValues(const KelvoObject& object) {
  KelvoPropertySheet sheet;
  object.FillPropertyGrid(sheet);
  std::vector<std::string> values;
  for (const KelvoPropertyRow* row : sheet.Rows()) {
    if (!KelvoGridShowsKind(row->kind)) continue;
    std::ostringstream text;
    text << std::setprecision(17) << row->name.c_str() << " = ";
    std::visit(
        [&text](const auto& value) {
          using T = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, double> || std::is_same_v<T, int64_t>) {
            text << value;
          } else if constexpr (std::is_same_v<T, YString>) {
            text << value.c_str();
          } else if constexpr (std::is_same_v<T, YGColor>) {
            text << int(value.GetRed()) << "," << int(value.GetGreen()) << "," << int(value.GetBlue()) << ","
                 << int(value.GetAlpha());
          } else if constexpr (std::is_same_v<T, YGPoint>) {
            text << value.x << ";" << value.y;
          } else if constexpr (std::is_same_v<T, YGSize>) {
            text << value.width << ";" << value.height;
          } else if constexpr (std::is_same_v<T, YArrayFloat64> || std::is_same_v<T, YArrayUint32>) {
            WriteNumbers(text, value);
          } else if constexpr (std::is_same_v<T, wxArrayYGPoint> || std::is_same_v<T, KelvoPathStructArray> ||
                               std::is_same_v<T, KelvoColorStopArray>) {
            WriteList(text, value);
          } else if constexpr (std::is_same_v<T, YGImage>) {
            YGImage image = value;
            image.ConvertTo(YG_PIXEL_FORMAT_ARGB);
            text << image.GetWidth() << "x" << image.GetHeight() << ":";
            for (size_t i = 0; i < image.GetByteCount(); ++i) text << int(image.GetPixels()[i]) << " ";
          }
        },
        row->value);
    values.push_back(text.str());
  }
  return values;
}

void CollectObjects(KelvoObject* object, std::vector<KelvoObject*>& objects) {
  objects.push_back(object);
  for (KelvoObject* child = object->GetFirstChild(); child; child = child->GetNextSibling())
    CollectObjects(child, objects);
}

class DashObjectPropertiesTest : public testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_DISPLAY();
    frame_ = designertest::OpenDesigner();
    ASSERT_NE(nullptr, frame_);
    frame_->GetDashboard()->operator=(*designertest::SmallDashboard(3));
    frame_->GetObjectView()->RebuildTree();
    properties_ = frame_->GetPropertyFrame();
    grid_ = properties_->GetPropertyGrid();
    tree_ = frame_->GetObjectView();
    rectangle_ = static_cast<KelvoRectangle*>(frame_->GetDashboard()->GetFirstChild()->GetNextSibling()->GetFirstChild());
  }
  void TearDown() override {
    designertest::CloseDesigner();
  }
  void Select(KelvoObject* object) {
    tree_->GetTreeCtrl()->SelectItem(tree_->FindItem(object));
    PumpGui();
  }

  DashEditFrame* frame_ = nullptr;
  DashObjectProperties* properties_ = nullptr;
  wxPropertyGrid* grid_ = nullptr;
  DashObjectView* tree_ = nullptr;
  KelvoRectangle* rectangle_ = nullptr;
};

TEST_F(DashObjectPropertiesTest, TheFrameHoldsAGridOfTheSelectedObject) {
  EXPECT_EQ(10003, properties_->GetId());
  EXPECT_EQ(DashObjectProperties::kGridId, grid_->GetId());
  EXPECT_EQ("Dashboard Object Properties", S(properties_->GetTitle()));
  EXPECT_EQ(wxSize(300, 350), properties_->GetSize());
  EXPECT_TRUE(properties_->IsKindOf(wxClassInfo::FindClass("DashObjectProperties")));
  EXPECT_EQ(SheetRows(*frame_->GetDashboard()), GridRows(grid_)) << "the root is selected at first";

  Select(rectangle_);
  const std::vector<std::string> rows = GridRows(grid_);
  EXPECT_EQ(SheetRows(*rectangle_), rows) << "another selection replaces every row";
  ASSERT_NE(nullptr, grid_->GetPropertyByName("Rectangle_CenterPoint"));
  int booleans = 0;
  for (wxPropertyGridIterator it = grid_->GetIterator(wxPG_ITERATE_PROPERTIES); !it.AtEnd(); ++it) {
    if (!(*it)->IsKindOf(wxCLASSINFO(wxBoolProperty))) continue;
    ++booleans;
    EXPECT_EQ(wxPGEditor_CheckBox, (*it)->GetEditorClass()) << S((*it)->GetName());
  }
  EXPECT_GT(booleans, 0);
  PumpGui();
  KeepScreenshot(GrabWindow(properties_), "designer-properties-rectangle");
}

// Every object of every type, selected in turn and edited without a new
// value: all its rows are read back as they went in.
TEST_F(DashObjectPropertiesTest, EveryObjectReadsItsOwnRowsBackUnchanged) {
  std::unique_ptr<Kelvoboard> every(kelvotest::EveryTypeBoard());
  frame_->GetDashboard()->operator=(*every);
  tree_->RebuildTree();
  std::vector<KelvoObject*> objects;
  CollectObjects(frame_->GetDashboard(), objects);
  ASSERT_GT(objects.size(), 20u);
  for (KelvoObject* object : objects) {
    SCOPED_TRACE(object->GetTypeName().c_str());
    Select(object);
    ASSERT_EQ(object, tree_->GetSelectedObject());
    EXPECT_EQ(SheetRows(*object), GridRows(grid_));
    const std::vector<std::string> before = ShownValues(*object);
    wxPGProperty* description = grid_->GetPropertyByName("Object_Description");
    ASSERT_NE(nullptr, description);
    grid_->ChangePropertyValue(description, description->GetValue());
    EXPECT_EQ(before, ShownValues(*object));
  }
  EXPECT_TRUE(frame_->IsModified());
}

TEST_F(DashObjectPropertiesTest, AnEditReachesTheObjectAtOnce) {
  Select(rectangle_);
  const YGPoint before = rectangle_->GetCenterPoint();
  wxPGProperty* center = grid_->GetPropertyByName("Rectangle_CenterPoint");
  ASSERT_NE(nullptr, center);
  ASSERT_EQ(2u, center->GetChildCount());
  rectangle_->SetDirty(false);
  EXPECT_FALSE(frame_->IsModified());
  grid_->ChangePropertyValue(center->Item(1), 42.5);
  EXPECT_EQ(before.x, rectangle_->GetCenterPoint().x);
  EXPECT_EQ(42.5, rectangle_->GetCenterPoint().y);
  EXPECT_TRUE(rectangle_->IsDirty());
  EXPECT_TRUE(frame_->IsModified());
  EXPECT_NE(std::string::npos, S(frame_->GetTitle()).find(" *]"));
  EXPECT_EQ(rectangle_, tree_->GetSelectedObject()) << "the selection stays";
  EXPECT_EQ(center, grid_->GetPropertyByName("Rectangle_CenterPoint")) << "the rows stay";

  // A new description reaches the object and relabels its item.
  grid_->ChangePropertyValue("Object_Description", wxString("needle face"));
  EXPECT_EQ("needle face", std::string(rectangle_->GetDescription().c_str()));
  EXPECT_EQ("Rectangle (needle face)", S(tree_->GetTreeCtrl()->GetItemText(tree_->FindItem(rectangle_))));
  PumpGui();
  KeepScreenshot(GrabWindow(properties_), "designer-properties-edited");
}

// The pointer rests on a value the column cuts short: its tip shows the
// value as it is now, after a change too, not as it was.
TEST_F(DashObjectPropertiesTest, TheTipUnderThePointerFollowsAChangedValue) {
  Select(rectangle_);
  grid_->ChangePropertyValue("Object_Description", wxString(std::string(120, 'a')));
  wxPGProperty* description = grid_->GetPropertyByName("Object_Description");
  ASSERT_NE(nullptr, description);
  grid_->EnsureVisible(description);
  PumpGui();
  const wxRect row = grid_->GetPropertyRect(description, description);
  const wxPoint inRow = grid_->CalcScrolledPosition(wxPoint(grid_->GetSplitterPosition() + 10, row.y + row.height / 2));
  wxUIActionSimulator().MouseMove(grid_->ClientToScreen(inRow));
  PumpGui();
  grid_->ChangePropertyValue("Object_Description", wxString(std::string(120, 'b')));
  PumpGui();
  EXPECT_EQ(std::string(120, 'b'), S(grid_->GetToolTipText()));
  grid_->ChangePropertyValue("Object_Description", wxString("b"));
  PumpGui();
  EXPECT_EQ("", S(grid_->GetToolTipText())) << "a value shown whole needs no tip";
}

// The list rows of a polygon: its points, its pen's dashes and its brush's
// colour stops are shown in full and a typed list reaches the polygon.
TEST_F(DashObjectPropertiesTest, AListTypedIntoItsRowReachesTheObject) {
  auto* polygon = static_cast<KelvoPolygon*>(kelvotest::EveryKeyObject(kKelvoTypePolygon));
  rectangle_->GetParent()->AddChild(polygon);
  tree_->RebuildTree();
  Select(polygon);
  ASSERT_EQ(polygon, tree_->GetSelectedObject());
  for (const char* name : {"Polygon_Points", "Pen_DashSize", "Brush_GradientColorStops"})
    EXPECT_NE(nullptr, grid_->GetPropertyByName(name)) << name;
  wxPGProperty* points = grid_->GetPropertyByName("Polygon_Points");
  ASSERT_NE(nullptr, points);
  EXPECT_EQ(S(PointListText(polygon->GetPoints(), -1, true)), S(points->GetValueAsString()));

  frame_->SetModified(false);
  grid_->SelectProperty(points, true);
  auto* editor = dynamic_cast<wxTextCtrl*>(grid_->GetEditorControl());
  ASSERT_NE(nullptr, editor);
  editor->SetValue("[1, 2]  [3, 4]  [5, 0.25]");
  grid_->EditorsValueWasModified();
  grid_->CommitChangesFromEditor();
  ASSERT_EQ(3u, polygon->GetPoints().GetCount());
  EXPECT_EQ(YGPoint(5, 0.25), *polygon->GetPoints().GetAt(2));
  EXPECT_TRUE(frame_->IsModified());
}

TEST_F(DashObjectPropertiesTest, AChangeWithNothingSelectedIsIgnored) {
  Select(rectangle_);
  // The tree selects its root again when it next idles.
  tree_->GetTreeCtrl()->Unselect();
  ASSERT_EQ(nullptr, tree_->GetSelectedObject());
  ASSERT_NE(nullptr, grid_->GetPropertyByName("Rectangle_CenterPoint")) << "the rows stay";
  const double y = rectangle_->GetCenterPoint().y;
  grid_->ChangePropertyValue(grid_->GetPropertyByName("Rectangle_CenterPoint")->Item(1), y + 10);
  EXPECT_EQ(y, rectangle_->GetCenterPoint().y);
  EXPECT_FALSE(frame_->IsModified());
}

TEST_F(DashObjectPropertiesTest, ClosingHidesAndTheViewMenuShowsTheSameRows) {
  Select(rectangle_);
  const std::vector<std::string> rows = GridRows(grid_);
  EXPECT_FALSE(properties_->Close());
  EXPECT_FALSE(properties_->IsShown());
  wxCommandEvent view(wxEVT_MENU, DashEditFrame::kPropertiesMenuId);
  view.SetEventObject(frame_);
  frame_->ProcessWindowEvent(view);
  EXPECT_TRUE(properties_->IsShown());
  EXPECT_EQ(rows, GridRows(grid_));
}

TEST_F(DashObjectPropertiesTest, ACancelledPickChangesNothing) {
  Select(rectangle_);
  const YGPoint before = rectangle_->GetCenterPoint();
  wxPGProperty* center = grid_->GetPropertyByName("Rectangle_CenterPoint");
  ASSERT_NE(nullptr, center);
  grid_->SelectProperty(center, true);
  designertest::CancelNextPick();
  ASSERT_TRUE(designertest::PressRowButton(grid_));
  PumpGui();
  EXPECT_EQ(before, rectangle_->GetCenterPoint());
  EXPECT_FALSE(frame_->IsModified());
}

// A centre typed into the row and not yet committed is where the pick starts:
// a cancelled pick leaves the typed point, which reaches the object.
TEST_F(DashObjectPropertiesTest, APointTypedBeforeThePickIsKept) {
  Select(rectangle_);
  wxPGProperty* center = grid_->GetPropertyByName("Rectangle_CenterPoint");
  ASSERT_NE(nullptr, center);
  grid_->SelectProperty(center, true);
  auto* editor = dynamic_cast<wxTextCtrl*>(grid_->GetEditorControl());
  ASSERT_NE(nullptr, editor);
  editor->SetValue("12; 34");
  grid_->EditorsValueWasModified();
  designertest::CancelNextPick();
  ASSERT_TRUE(designertest::PressRowButton(grid_));
  PumpGui();
  EXPECT_EQ(YGPoint(12, 34), rectangle_->GetCenterPoint());
  EXPECT_TRUE(frame_->IsModified());
}

}  // namespace
