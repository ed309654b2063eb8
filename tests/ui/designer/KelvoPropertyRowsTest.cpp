// The designer's own row types in a property grid: their names, text forms
// and text entry, the warnings for values of a foreign type, the point pick
// mapped into the selected object's space, and the image row with its file
// dialog.
#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/propgrid/propgrid.h>
#include <wx/textctrl.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/GuiTest.h"
#include "tests/support/Keyboard.h"
#include "ui/designer/KelvoGeometryRows.h"
#include "ui/designer/KelvoImageRow.h"
#include "ui/designer/KelvoSheetGrid.h"
#include "vector-dashboard/KelvoContainer.h"
#include "vector-dashboard/KelvoRectangle.h"

namespace {

std::string S(const wxString& text) { return text.utf8_string(); }

// Collects the warnings logged while it lives.
class WarningLog : public wxLog {
 public:
  WarningLog() : m_previous(wxLog::SetActiveTarget(this)) {}
  ~WarningLog() override { wxLog::SetActiveTarget(m_previous); }
  std::vector<std::string> texts;

 protected:
  void DoLogRecord(wxLogLevel level, const wxString& text, const wxLogRecordInfo&) override {
    if (level == wxLOG_Warning) texts.push_back(S(text));
  }

 private:
  wxLog* m_previous;
};

// A frame with an empty property grid that counts its changed events.
class RowGridTest : public testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_DISPLAY();
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    frame_ = new wxFrame(nullptr, wxID_ANY, "rows", wxDefaultPosition, wxSize(400, 300));
    grid_ = new wxPropertyGrid(frame_, wxID_ANY, wxDefaultPosition, wxSize(400, 300));
    grid_->Bind(wxEVT_PG_CHANGED, [this](wxPropertyGridEvent&) { ++changes_; });
    frame_->Show();
    char pattern[] = "/tmp/vortyx-rows-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    if (frame_) frame_->Destroy();
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }
  std::string Path(const std::string& name) const { return folder_ + "/" + name; }

  // Types the text into the row's editor and commits it as Enter does.
  void Type(wxPGProperty* row, const wxString& text) {
    grid_->SelectProperty(row, true);
    auto* editor = dynamic_cast<wxTextCtrl*>(grid_->GetEditorControl());
    ASSERT_NE(nullptr, editor);
    editor->SetValue(text);
    grid_->EditorsValueWasModified();
    grid_->CommitChangesFromEditor();
  }
  // Presses the row's button.
  void PressButton(wxPGProperty* row) {
    grid_->SelectProperty(row, true);
    wxWindow* button = grid_->GetEditorControlSecondary();
    ASSERT_NE(nullptr, button);
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
  }

  wxFrame* frame_ = nullptr;
  wxPropertyGrid* grid_ = nullptr;
  int changes_ = 0;
  std::string folder_;
};

struct RowType {
  const char* factory;
  const char* valueType;
  std::function<wxPGProperty*()> make;
  std::vector<std::string> children;
  bool button;
};

TEST_F(RowGridTest, EveryRowTypeHasItsNamesChildrenAndEditor) {
  const std::vector<RowType> kTypes = {
      {"YGSizeProperty", "YGSize", [] { return YGSizeProperty("Size", "Size"); }, {"X", "Y"}, false},
      {"YGPointProperty", "YGPoint", [] { return YGPointProperty("Point", "Point"); }, {"X", "Y"}, true},
      {"YGRectProperty", "YGRect", [] { return YGRectProperty("Rect", "Rect"); }, {"X", "Y", "Width", "Height"},
       false},
      {"wxVector3dProperty", "wxVector3d", [] { return wxVector3dProperty("Vector", "Vector"); }, {"X", "Y", "Z"},
       true},
      {"wxImageProperty", "wxImage", [] { return wxImageProperty("Image", "Image"); }, {}, true},
  };
  for (const RowType& type : kTypes) {
    SCOPED_TRACE(type.factory);
    wxPGProperty* row = grid_->Append(type.make());
    EXPECT_EQ(type.factory, S(row->GetClassInfo()->GetClassName()));
    EXPECT_TRUE(row->IsKindOf(wxClassInfo::FindClass(type.factory)));
    EXPECT_EQ(type.valueType, S(row->GetValueType()));
    ASSERT_EQ(type.children.size(), row->GetChildCount());
    for (unsigned i = 0; i < row->GetChildCount(); ++i) {
      EXPECT_EQ(type.children[i], S(row->Item(i)->GetLabel()));
      EXPECT_EQ(0.0, row->Item(i)->GetValue().GetDouble()) << "made without a value: all zeros";
    }
    EXPECT_EQ(type.button ? wxPGEditor_TextCtrlAndButton : wxPGEditor_TextCtrl, row->GetEditorClass());
  }
}

TEST_F(RowGridTest, CompositeRowsShowAndReadTheirChildren) {
  auto* point = YGPointProperty("Point", "Point", YGPoint(12.5, 40));
  grid_->Append(point);
  EXPECT_EQ("12.5; 40", S(point->GetValueAsString()));
  auto* rect = YGRectProperty("Rect", "Rect", YGRect(1, 2.25, 3, 4));
  grid_->Append(rect);
  EXPECT_EQ("1; 2.25; 3; 4", S(rect->GetValueAsString()));

  Type(point, "5; 7");
  EXPECT_EQ(5.0, point->GetHeldValue().x);
  EXPECT_EQ(7.0, point->GetHeldValue().y);
  EXPECT_EQ(7.0, point->Item(1)->GetValue().GetDouble());
  EXPECT_EQ(1, changes_);

  // A piece that is no number keeps its component and says so.
  ModalDialogAnswers person({{"\"a\" is not a floating-point number.", wxID_OK}});
  Type(point, "6; a");
  EXPECT_EQ(1u, person.Seen().size());
  EXPECT_EQ(6.0, point->GetHeldValue().x);
  EXPECT_EQ(7.0, point->GetHeldValue().y);

  // A child's own edit is folded into the row before the change is told.
  grid_->ChangePropertyValue(point->Item(1), 9.5);
  EXPECT_EQ(9.5, point->GetHeldValue().y);
}

TEST_F(RowGridTest, ValuesCompareWithinTwoUnitsInTheLastPlace) {
  using Data = KelvoRowVariantData<YGPointRowTraits>;
  const double x = 17.3;
  const double oneUp = std::nextafter(x, 100.0);
  const double threeUp = std::nextafter(std::nextafter(oneUp, 100.0), 100.0);
  const YGPoint a(x, 1);
  const YGPoint b(oneUp, 1);
  const YGPoint c(threeUp, 1);
  EXPECT_TRUE(Data::MakeVariant(&a) == Data::MakeVariant(&b));
  EXPECT_FALSE(Data::MakeVariant(&a) == Data::MakeVariant(&c));
  using Vector = KelvoRowVariantData<wxVector3dRowTraits>;
  const wxVector3d v(1, 2, x);
  const wxVector3d near(1, 2, oneUp);
  const wxVector3d far(1, 2, threeUp);
  EXPECT_TRUE(Vector::MakeVariant(&v) == Vector::MakeVariant(&near));
  EXPECT_FALSE(Vector::MakeVariant(&v) == Vector::MakeVariant(&far));
}

TEST_F(RowGridTest, AForeignVariantIsRefusedWithAWarning) {
  auto* point = YGPointProperty("Point", "Point", YGPoint(3, 4));
  grid_->Append(point);
  KelvoRowVariantData<YGPointRowTraits> data(YGPoint(3, 4));
  KelvoRowVariantData<YGSizeRowTraits> size(YGSize(8, 9));
  WarningLog log;
  point->SetValue(wxVariant(5.0));
  EXPECT_FALSE(data.Eq(size));
  data.Copy(size);
  wxLog::FlushActive();
  EXPECT_EQ(3.0, point->GetHeldValue().x);
  EXPECT_EQ(4.0, point->GetHeldValue().y);
  EXPECT_EQ(8.0, size.GetValue().width);
  const std::vector<std::string> kWarnings = {"SetValueFromVariant: wxVariant type mismatch.",
                                              "wxVariantData_YGPoint::Eq: argument mismatch",
                                              "wxVariantData_YGPoint::Copy: Can't copy to this type of data"};
  EXPECT_EQ(kWarnings, log.texts);
}

// A container rotated a quarter turn about (50, 50), a rectangle inside.
struct PickScene {
  PickScene() {
    outer.AddChild(&inner);
    inner.AddChild(&shape);
  }
  ~PickScene() {
    inner.RemoveChild(&shape);
    outer.RemoveChild(&inner);
  }
  KelvoContainer outer;
  KelvoContainer inner;
  KelvoRectangle shape;
};

TEST_F(RowGridTest, APickIsStoredInTheSelectedObjectsSpace) {
  {
    PickScene scene;
    EXPECT_EQ(YGPoint(50, 60), KelvoMapPickToObject(&scene.shape, YGPoint(50, 60))) << "identity parents";
    scene.inner.SetRotationPoint(YGPoint(50, 50));
    scene.inner.SetRotationAngle(90);
    const YGPoint stored = KelvoMapPickToObject(&scene.shape, YGPoint(50, 60));
    EXPECT_NEAR(60.0, stored.x, 1e-9);
    EXPECT_NEAR(50.0, stored.y, 1e-9);
    scene.outer.SetScale(0, 0);
    EXPECT_EQ(YGPoint(50, 60), KelvoMapPickToObject(&scene.shape, YGPoint(50, 60))) << "no inverse";
  }
  EXPECT_EQ(YGPoint(1, 2), KelvoMapPickToObject(nullptr, YGPoint(1, 2)));

  YGPoint held(50, 60);
  EXPECT_FALSE(YGPointRowTraits::TakePick(held, YGPoint(50, 60), nullptr)) << "the held point is no change";
  EXPECT_TRUE(YGPointRowTraits::TakePick(held, YGPoint(20, 30), nullptr));
  EXPECT_EQ(YGPoint(20, 30), held);

  wxVector3d vector(1, 2, 7.5);
  for (const YGPoint& picked : {YGPoint(3, 4), YGPoint(3, 4), YGPoint(9, 1)}) {
    EXPECT_TRUE(wxVector3dRowTraits::TakePick(vector, picked, nullptr));
    EXPECT_EQ(picked.x, vector.x);
    EXPECT_EQ(picked.y, vector.y);
    EXPECT_EQ(7.5, vector.z) << "z stays";
  }
}

TEST_F(RowGridTest, AnEmptyImageRowPaintsAWhiteBox) {
  auto* row = wxImageProperty("Image", "Image");
  grid_->Append(row);
  EXPECT_EQ("", S(row->GetValueAsString()));
  EXPECT_EQ("", S(row->GetValueAsString(wxPG_FULL_VALUE)));
  EXPECT_FALSE(row->GetThumbnail().IsOk());
  EXPECT_FALSE(row->SetValueFromString("picture.png", 0)) << "typing changes nothing";

  wxBitmap canvas(30, 30);
  {
    wxMemoryDC dc(canvas);
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear();
    dc.SetPen(*wxBLACK_PEN);
    wxPGPaintData paint;
    paint.m_drawnWidth = 0;
    row->OnCustomPaint(dc, wxRect(5, 5, 20, 20), paint);
  }
  const wxImage painted = canvas.ConvertToImage();
  EXPECT_EQ(255, painted.GetRed(15, 15));
  EXPECT_EQ(255, painted.GetBlue(15, 15));
  EXPECT_EQ(0, painted.GetRed(2, 2));

  row->SetHeldValue(wxImage(200, 100));
  ASSERT_TRUE(row->GetThumbnail().IsOk());
  EXPECT_EQ(64, row->GetThumbnail().GetWidth());
  EXPECT_EQ(64, row->GetThumbnail().GetHeight());
  EXPECT_EQ(200, row->GetHeldValue().GetWidth());
}

TEST_F(RowGridTest, TheWildcardListsTheImageHandlers) {
  wxList handlers;
  wxBMPHandler bmp;
  wxPNGHandler png;
  handlers.Append(&bmp);
  handlers.Append(&png);
  EXPECT_EQ("All Image Files|*.bmp;*.png;|BMP files (*.BMP)|*.bmp|PNG files (*.PNG)|*.png|All Files (*.*)|*.*",
            S(KelvoImageFileWildcard(handlers)));
}

DialogAnswer ChooseFile(const std::string& path) {
  return {"Load Image File", wxID_OK, [path](wxDialog& dialog) {
            auto& files = dynamic_cast<wxFileDialog&>(dialog);
            const wxString wanted = wxString::FromUTF8(path);
            files.SetPath(wanted);
            // GTK's chooser takes the folder in the background.
            PumpUntil([&] { return files.GetPath() == wanted; });
          }};
}

TEST_F(RowGridTest, TheImageButtonLoadsAFileEachTime) {
  const std::string picture = Path("picture.png");
  ASSERT_TRUE(wxImage(200, 100).SaveFile(picture, wxBITMAP_TYPE_PNG));
  const std::string text = Path("notes.png");
  std::ofstream(text) << "no picture here";
  auto* row = wxImageProperty("Image", "Image");
  grid_->Append(row);
  {
    ModalDialogAnswers person({ChooseFile(picture)});
    PressButton(row);
    PressButton(row);
    EXPECT_EQ(2u, person.Seen().size());
  }
  EXPECT_EQ(2, changes_) << "the same file twice is two changes";
  const wxImage loaded = row->GetHeldValue();
  ASSERT_TRUE(loaded.IsOk());
  EXPECT_EQ(64, row->GetThumbnail().GetWidth());
  {
    ModalDialogAnswers person({ChooseFile(text), {"Could not read an image from " + text, wxID_OK}});
    PressButton(row);
    EXPECT_EQ(2u, person.Seen().size());
  }
  EXPECT_EQ(2, changes_) << "no change for a file that holds no image";
  EXPECT_TRUE(row->GetHeldValue().IsSameAs(loaded)) << "the picture is kept";
  {
    ModalDialogAnswers person({{"Load Image File", wxID_CANCEL}});
    PressButton(row);
  }
  EXPECT_EQ(2, changes_);
}

KelvoPropertyRow SheetRow(const char* name, KelvoRowKind kind, KelvoPropertyValue value,
                          std::vector<const char*> choices = {}) {
  KelvoPropertyRow row;
  row.name = name;
  row.label = name;
  row.kind = kind;
  row.value = std::move(value);
  for (const char* choice : choices) row.choices.Add(choice);
  return row;
}

// A sheet with one row of each kind: the grid shows every kind it has a row
// type for, leaves the list kinds out, and reads every edit back.
TEST_F(RowGridTest, TheGridShowsAndReadsBackEveryKindOfSheetRow) {
  KelvoPropertySheet sheet;
  sheet.AddCategory("Every", "Every Kind");
  sheet.AddRow(SheetRow("Bool", KelvoRowKind::kBool, true));
  sheet.AddRow(SheetRow("Text", KelvoRowKind::kText, YString("plain")));
  sheet.AddRow(SheetRow("Masked", KelvoRowKind::kMaskedText, YString("secret")));
  sheet.AddRow(SheetRow("Long", KelvoRowKind::kLongText, YString("one\ntwo")));
  sheet.AddRow(SheetRow("Float", KelvoRowKind::kFloat, 2.5));
  sheet.AddRow(SheetRow("Integer", KelvoRowKind::kInteger, int64_t(-7)));
  sheet.AddRow(SheetRow("Choice", KelvoRowKind::kChoice, YString("Round"), {"Butt", "Round", "Square"}));
  sheet.AddRow(SheetRow("Editable", KelvoRowKind::kEditableChoice, YString("own"), {"a", "b"}));
  sheet.AddRow(SheetRow("Colour", KelvoRowKind::kColour, YGColor(10, 20, 30, 255)));
  sheet.AddRow(SheetRow("Point", KelvoRowKind::kPoint, YGPoint(1, 2)));
  sheet.AddRow(SheetRow("Size", KelvoRowKind::kSize, YGSize(3, 4)));
  sheet.AddRow(SheetRow("FloatList", KelvoRowKind::kFloatList, YArrayFloat64()));
  sheet.AddRow(SheetRow("IntegerList", KelvoRowKind::kIntegerList, YArrayUint32()));
  sheet.AddRow(SheetRow("PointList", KelvoRowKind::kPointList, wxArrayYGPoint()));
  sheet.AddRow(SheetRow("PathItems", KelvoRowKind::kPathItems, KelvoPathStructArray()));
  sheet.AddRow(SheetRow("ColorStops", KelvoRowKind::kColorStops, KelvoColorStopArray()));
  sheet.AddRow(SheetRow("Picture", KelvoRowKind::kPicture, YGImage()));
  sheet.AddRow(SheetRow("FaceName", KelvoRowKind::kFaceName, YString("Sans"), {"Serif", "Sans"}));
  KelvoFillGrid(*grid_, sheet);

  for (const KelvoPropertyRow* row : sheet.Rows()) {
    SCOPED_TRACE(row->name.c_str());
    const bool listKind = row->kind >= KelvoRowKind::kFloatList && row->kind <= KelvoRowKind::kColorStops;
    EXPECT_EQ(!listKind, KelvoGridShowsKind(row->kind));
    EXPECT_EQ(!listKind, grid_->GetPropertyByName(row->name.c_str()) != nullptr);
  }
  EXPECT_EQ("Round", S(grid_->GetPropertyByName("Choice")->GetValueAsString()));
  EXPECT_EQ("own", S(grid_->GetPropertyByName("Editable")->GetValueAsString()));

  grid_->ChangePropertyValue("Bool", false);
  grid_->ChangePropertyValue("Text", wxString("edited"));
  grid_->ChangePropertyValue("Float", 7.25);
  grid_->ChangePropertyValue("Integer", 42);
  grid_->ChangePropertyValue("Choice", 2);
  grid_->ChangePropertyValue("Editable", wxString("typed"));
  grid_->ChangePropertyValue(grid_->GetPropertyByName("Point")->Item(0), 9.0);
  grid_->ChangePropertyValue(grid_->GetPropertyByName("Size")->Item(1), 8.0);
  grid_->ChangePropertyValue("FaceName", 0);
  KelvoReadGrid(*grid_, sheet);
  const auto value = [&sheet](const char* name) { return sheet.FindRow(name)->value; };
  EXPECT_FALSE(std::get<bool>(value("Bool")));
  EXPECT_STREQ("edited", std::get<YString>(value("Text")).c_str());
  EXPECT_STREQ("secret", std::get<YString>(value("Masked")).c_str());
  EXPECT_STREQ("one\ntwo", std::get<YString>(value("Long")).c_str());
  EXPECT_EQ(7.25, std::get<double>(value("Float")));
  EXPECT_EQ(42, std::get<int64_t>(value("Integer")));
  EXPECT_STREQ("Square", std::get<YString>(value("Choice")).c_str());
  EXPECT_STREQ("typed", std::get<YString>(value("Editable")).c_str());
  EXPECT_EQ(20, std::get<YGColor>(value("Colour")).GetGreen());
  EXPECT_EQ(YGPoint(9, 2), std::get<YGPoint>(value("Point")));
  EXPECT_EQ(YGSize(3, 8), std::get<YGSize>(value("Size")));
  EXPECT_EQ(0, std::get<YGImage>(value("Picture")).GetWidth());
  EXPECT_STREQ("Serif", std::get<YString>(value("FaceName")).c_str());
}

}  // namespace
