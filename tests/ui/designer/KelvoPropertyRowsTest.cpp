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
#include "tests/support/ImageBytes.h"
#include "tests/support/Keyboard.h"
#include "tests/ui/designer/DesignerSteps.h"
#include "ui/designer/KelvoGeometryRows.h"
#include "ui/designer/KelvoImageRow.h"
#include "ui/designer/KelvoListRows.h"
#include "ui/designer/KelvoSheetGrid.h"
#include "vector-dashboard/KelvoContainer.h"
#include "vector-dashboard/KelvoRectangle.h"

namespace {

std::string S(const wxString& text) { return text.utf8_string(); }

// Collects the warnings logged while it lives.
class WarningLog : public wxLog {
 public:
  // Installs itself as the active wxLog target at once and keeps the one it displaced. The
  // destructor puts that one back, so an instance belongs on the stack of the test, declared after
  // any set-up whose messages should not be counted.
  WarningLog() : m_previous(wxLog::SetActiveTarget(this)) {}
  ~WarningLog() override { wxLog::SetActiveTarget(m_previous); }
  std::vector<std::string> texts;

 protected:
  // Overriding at this level hands over the bare message, before wxLog adds a time stamp or level
  // prefix, which lets tests compare whole strings. Other levels are dropped, and nothing is
  // passed on to the displaced target.
  void DoLogRecord(wxLogLevel level, const wxString& text, const wxLogRecordInfo&) override {
    if (level == wxLOG_Warning) texts.push_back(S(text));
  }

 private:
  wxLog* m_previous;
};

// A frame with an empty property grid that counts its changed events.
class RowGridTest : public testing::Test {
 protected:
  // Skips before any window is made on a machine without a display. GoogleTest still runs TearDown
  // after a skip or a failed assertion here, which is why the members start null or empty.
  void SetUp() override {
    SKIP_WITHOUT_DISPLAY();
    // The list of image handlers belongs to the whole process while this runs before each test, so
    // the handler is added just once. wxImage owns it from then on.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    frame_ = new wxFrame(nullptr, wxID_ANY, "rows", wxDefaultPosition, wxSize(400, 300));
    grid_ = new wxPropertyGrid(frame_, wxID_ANY, wxDefaultPosition, wxSize(400, 300));
    // Counts changes the grid has accepted, whether they come from an editor, a button or
    // ChangePropertyValue. Tests with several cases set the counter back to 0 for each one.
    grid_->Bind(wxEVT_PG_CHANGED, [this](wxPropertyGridEvent&) { ++changes_; });
    frame_->Show();
    // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/vortyx-rows-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    // Set only once the folder exists: TearDown removes whatever is named here with all its
    // contents, and does nothing while it is empty.
    folder_ = pattern;
  }
  void TearDown() override {
    // The grid is a child of the frame and goes with it, together with the rows appended to it.
    if (frame_) frame_->Destroy();
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }
  std::string Path(const std::string& name) const { return folder_ + "/" + name; }

  // Types the text into the row's editor and commits it as Enter does.
  void Type(wxPGProperty* row, const wxString& text) {
    // The grid has an editor control only for the selected row, so the selection comes first. The
    // cast below then also proves that the row is edited as text.
    grid_->SelectProperty(row, true);
    auto* editor = dynamic_cast<wxTextCtrl*>(grid_->GetEditorControl());
    // A fatal assertion in a helper leaves only the helper: the calling test goes on and fails at
    // its own expectations.
    ASSERT_NE(nullptr, editor);
    editor->SetValue(text);
    // CommitChangesFromEditor acts only on an editor marked as modified. Without this mark, text
    // set by the program could be left uncommitted and the row would keep its old value.
    grid_->EditorsValueWasModified();
    grid_->CommitChangesFromEditor();
  }
  // Presses the row's button.
  void PressButton(wxPGProperty* row) {
    // The button is part of the selected row's editor, so it does not exist until the row is
    // selected.
    grid_->SelectProperty(row, true);
    ASSERT_TRUE(designertest::PressRowButton(grid_));
  }

  wxFrame* frame_ = nullptr;
  wxPropertyGrid* grid_ = nullptr;
  int changes_ = 0;
  std::string folder_;
};

// What one row type is expected to look like. The factory string is both the name of the creating
// function and the wx class name; children holds the labels in order and is empty for a row
// without child rows; button tells whether the editor has a button beside the text.
struct RowType {
  const char* factory;
  const char* valueType;
  // A function and not a row, because the grid takes ownership of each row appended to it.
  std::function<wxPGProperty*()> make;
  std::vector<std::string> children;
  bool button;
};

// Makes each type without a value, appends it and compares its run-time class, value type,
// children and editor with the table. A new row type needs its entry here.
TEST_F(RowGridTest, EveryRowTypeHasItsNamesChildrenAndEditor) {
  const std::vector<RowType> kTypes = {
      {"YGSizeProperty", "YGSize", [] { return YGSizeProperty("Size", "Size"); }, {"X", "Y"}, false},
      {"YGPointProperty", "YGPoint", [] { return YGPointProperty("Point", "Point"); }, {"X", "Y"}, true},
      {"YGRectProperty", "YGRect", [] { return YGRectProperty("Rect", "Rect"); }, {"X", "Y", "Width", "Height"},
       false},
      {"wxVector3dProperty", "wxVector3d", [] { return wxVector3dProperty("Vector", "Vector"); }, {"X", "Y", "Z"},
       true},
      {"wxImageProperty", "wxImage", [] { return wxImageProperty("Image", "Image"); }, {}, true},
      {"wxArrayYGPointProperty", "wxArrayYGPoint", [] { return wxArrayYGPointProperty("Points", "Points"); }, {},
       true},
      {"KelvoPathStructArrayProperty", "KelvoPathStructArray",
       [] { return KelvoPathStructArrayProperty("Path", "Path"); }, {}, true},
      {"KelvoColorStopArrayProperty", "KelvoColorStopArray",
       [] { return KelvoColorStopArrayProperty("Stops", "Stops"); }, {}, true},
      {"YArrayUint32Property", "YArrayUint32", [] { return YArrayUint32Property("Integers", "Integers"); }, {},
       false},
      {"YArrayFloat64Property", "YArrayFloat64", [] { return YArrayFloat64Property("Doubles", "Doubles"); }, {},
       false},
  };
  for (const RowType& type : kTypes) {
    SCOPED_TRACE(type.factory);
    wxPGProperty* row = grid_->Append(type.make());
    EXPECT_EQ(type.factory, S(row->GetClassInfo()->GetClassName()));
    // Looking the class up by name also proves that it is registered with wx's run-time type
    // information under that name.
    EXPECT_TRUE(row->IsKindOf(wxClassInfo::FindClass(type.factory)));
    EXPECT_EQ(type.valueType, S(row->GetValueType()));
    // Fatal, because the loop below uses the row's child index to read the expected labels and
    // would run past their end if the counts differed.
    ASSERT_EQ(type.children.size(), row->GetChildCount());
    for (unsigned i = 0; i < row->GetChildCount(); ++i) {
      EXPECT_EQ(type.children[i], S(row->Item(i)->GetLabel()));
      EXPECT_EQ(0.0, row->Item(i)->GetValue().GetDouble()) << "made without a value: all zeros";
    }
    // The editors are shared instances, so comparing pointers is enough to tell which one the row
    // uses.
    EXPECT_EQ(type.button ? wxPGEditor_TextCtrlAndButton : wxPGEditor_TextCtrl, row->GetEditorClass());
  }
}

// Follows a composite value both ways: from the held value to the joined text, from typed text to
// the value and its children, and from a child back to its parent.
TEST_F(RowGridTest, CompositeRowsShowAndReadTheirChildren) {
  auto* point = YGPointProperty("Point", "Point", YGPoint(12.5, 40));
  grid_->Append(point);
  EXPECT_EQ("12.5; 40", S(point->GetValueAsString()));
  auto* rect = YGRectProperty("Rect", "Rect", YGRect(1, 2.25, 3, 4));
  grid_->Append(rect);
  EXPECT_EQ("1; 2.25; 3; 4", S(rect->GetValueAsString()));

  // Both components change, yet the commit counts as one change of the row and not one for each
  // child.
  Type(point, "5; 7");
  EXPECT_EQ(5.0, point->GetHeldValue().x);
  EXPECT_EQ(7.0, point->GetHeldValue().y);
  EXPECT_EQ(7.0, point->Item(1)->GetValue().GetDouble());
  EXPECT_EQ(1, changes_);

  // A piece that is no number keeps its component and says so.
  ModalDialogAnswers person({{"\"a\" is not a floating-point number.", wxID_OK}});
  // The pieces are taken one by one: 6 replaces the 5 in x, while the rejected "a" leaves y at 7.
  // The whole text is not thrown away, and the person sees a single message.
  Type(point, "6; a");
  EXPECT_EQ(1u, person.Seen().size());
  EXPECT_EQ(6.0, point->GetHeldValue().x);
  EXPECT_EQ(7.0, point->GetHeldValue().y);

  // A child's own edit is folded into the row before the change is told.
  grid_->ChangePropertyValue(point->Item(1), 9.5);
  EXPECT_EQ(9.5, point->GetHeldValue().y);
}

// Held doubles are compared with a tolerance counted in representable steps, so rounding noise
// does not pass for a change. One step apart is equal and three steps apart is not.
TEST_F(RowGridTest, ValuesCompareWithinTwoUnitsInTheLastPlace) {
  using Data = KelvoRowVariantData<YGPointRowTraits>;
  const double x = 17.3;
  const double oneUp = std::nextafter(x, 100.0);
  // nextafter moves to the neighbouring double. Two further calls from oneUp make three steps
  // above x, a distance of about 1e-14 at 17.3.
  const double threeUp = std::nextafter(std::nextafter(oneUp, 100.0), 100.0);
  const YGPoint a(x, 1);
  const YGPoint b(oneUp, 1);
  const YGPoint c(threeUp, 1);
  EXPECT_TRUE(Data::MakeVariant(&a) == Data::MakeVariant(&b));
  EXPECT_FALSE(Data::MakeVariant(&a) == Data::MakeVariant(&c));
  using Vector = KelvoRowVariantData<wxVector3dRowTraits>;
  // The difference sits in z this time, so a comparison that stopped after x and y would fail
  // here.
  const wxVector3d v(1, 2, x);
  const wxVector3d near(1, 2, oneUp);
  const wxVector3d far(1, 2, threeUp);
  EXPECT_TRUE(Vector::MakeVariant(&v) == Vector::MakeVariant(&near));
  EXPECT_FALSE(Vector::MakeVariant(&v) == Vector::MakeVariant(&far));
}

// Three entry points meet a value of another type: setting the row, comparing two data objects and
// copying between them. Each must warn and leave its target as it was.
TEST_F(RowGridTest, AForeignVariantIsRefusedWithAWarning) {
  auto* point = YGPointProperty("Point", "Point", YGPoint(3, 4));
  grid_->Append(point);
  KelvoRowVariantData<YGPointRowTraits> data(YGPoint(3, 4));
  KelvoRowVariantData<YGSizeRowTraits> size(YGSize(8, 9));
  // Installed after the row and the data objects are made, so the list compared at the end holds
  // only what the three calls below log.
  WarningLog log;
  point->SetValue(wxVariant(5.0));
  EXPECT_FALSE(data.Eq(size));
  // Copy writes into its argument, so the size is the target here and must keep its width of 8.
  data.Copy(size);
  wxLog::FlushActive();
  EXPECT_EQ(3.0, point->GetHeldValue().x);
  EXPECT_EQ(4.0, point->GetHeldValue().y);
  EXPECT_EQ(8.0, size.GetValue().width);
  // The whole list is compared, so the order of the calls above matters, and a further warning
  // would fail the test as well as a missing one.
  const std::vector<std::string> kWarnings = {"SetValueFromVariant: wxVariant type mismatch.",
                                              "wxVariantData_YGPoint::Eq: argument mismatch",
                                              "wxVariantData_YGPoint::Copy: Can't copy to this type of data"};
  EXPECT_EQ(kWarnings, log.texts);
}

// A container rotated a quarter turn about (50, 50), a rectangle inside.
struct PickScene {
  // Builds the chain outer, inner, shape with no transform set; the test turns and scales the
  // containers itself, so that it can check the untransformed chain first.
  PickScene() {
    outer.AddChild(&inner);
    inner.AddChild(&shape);
  }
  // The three objects are members and not made with new, and members are destroyed in reverse
  // order, the shape first. Each child is taken out of its parent beforehand, so that no container
  // still holds an object that is already gone.
  ~PickScene() {
    inner.RemoveChild(&shape);
    outer.RemoveChild(&inner);
  }
  KelvoContainer outer;
  KelvoContainer inner;
  KelvoRectangle shape;
};

// A pick arrives in the dashboard's coordinates but is stored in those of the object's parent, so
// it has to go through the inverse of the containers' transforms.
TEST_F(RowGridTest, APickIsStoredInTheSelectedObjectsSpace) {
  {
    PickScene scene;
    EXPECT_EQ(YGPoint(50, 60), KelvoMapPickToObject(&scene.shape, YGPoint(50, 60))) << "identity parents";
    scene.inner.SetRotationPoint(YGPoint(50, 50));
    scene.inner.SetRotationAngle(90);
    // The pick lies (0, 10) from the rotation point. A quarter turn carries (10, 0) to (0, 10), so
    // the inverse gives (10, 0), which is the stored point (60, 50). Mapping forwards by mistake
    // would give (40, 50).
    const YGPoint stored = KelvoMapPickToObject(&scene.shape, YGPoint(50, 60));
    EXPECT_NEAR(60.0, stored.x, 1e-9);
    EXPECT_NEAR(50.0, stored.y, 1e-9);
    // A scale of zero flattens the outer container, and the combined transform can no longer be
    // inverted. The pick then comes back unmapped, even though the inner container is still
    // turned.
    scene.outer.SetScale(0, 0);
    EXPECT_EQ(YGPoint(50, 60), KelvoMapPickToObject(&scene.shape, YGPoint(50, 60))) << "no inverse";
  }
  EXPECT_EQ(YGPoint(1, 2), KelvoMapPickToObject(nullptr, YGPoint(1, 2)));

  YGPoint held(50, 60);
  // With a null object the pick is taken as it is. The result tells whether the row changed, so
  // picking the held point again gives false.
  EXPECT_FALSE(YGPointRowTraits::TakePick(held, YGPoint(50, 60), nullptr)) << "the held point is no change";
  EXPECT_TRUE(YGPointRowTraits::TakePick(held, YGPoint(20, 30), nullptr));
  EXPECT_EQ(YGPoint(20, 30), held);

  wxVector3d vector(1, 2, 7.5);
  // The point (3, 4) comes twice on purpose: unlike the point row, the vector row reports a change
  // even when the pick equals what it holds.
  for (const YGPoint& picked : {YGPoint(3, 4), YGPoint(3, 4), YGPoint(9, 1)}) {
    EXPECT_TRUE(wxVector3dRowTraits::TakePick(vector, picked, nullptr));
    EXPECT_EQ(picked.x, vector.x);
    EXPECT_EQ(picked.y, vector.y);
    EXPECT_EQ(7.5, vector.z) << "z stays";
  }
}

// Goes through a row without a picture (texts, thumbnail, typing and painting) and then gives it
// one.
TEST_F(RowGridTest, AnEmptyImageRowPaintsAWhiteBox) {
  auto* row = wxImageProperty("Image", "Image");
  grid_->Append(row);
  EXPECT_EQ("", S(row->GetValueAsString()));
  EXPECT_EQ("", S(row->GetValueAsString(wxPG_FULL_VALUE)));
  EXPECT_FALSE(row->GetThumbnail().IsOk());
  EXPECT_FALSE(row->SetValueFromString("picture.png", 0)) << "typing changes nothing";

  wxBitmap canvas(30, 30);
  {
    // The inner scope ends the device context before the bitmap is converted: a bitmap should not
    // be read while it is still selected into a wxMemoryDC.
    wxMemoryDC dc(canvas);
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear();
    dc.SetPen(*wxBLACK_PEN);
    wxPGPaintData paint;
    paint.m_drawnWidth = 0;
    // The box covers pixels 5 to 24 each way on a black ground. (15, 15) is well inside it, clear
    // of a border drawn with the black pen, and (2, 2) is outside and must stay black.
    row->OnCustomPaint(dc, wxRect(5, 5, 20, 20), paint);
  }
  const wxImage painted = canvas.ConvertToImage();
  EXPECT_EQ(255, painted.GetRed(15, 15));
  EXPECT_EQ(255, painted.GetBlue(15, 15));
  EXPECT_EQ(0, painted.GetRed(2, 2));

  // The thumbnail is a fixed 64 x 64 and does not keep the 2:1 shape of the picture. It is a
  // separate image for display, and the held one keeps its full 200 pixels of width.
  row->SetHeldValue(wxImage(200, 100));
  ASSERT_TRUE(row->GetThumbnail().IsOk());
  EXPECT_EQ(64, row->GetThumbnail().GetWidth());
  EXPECT_EQ(64, row->GetThumbnail().GetHeight());
  EXPECT_EQ(200, row->GetHeldValue().GetWidth());
}

// Uses its own list in place of wxImage's global one, so the expected text does not depend on
// which handlers the process has registered. The combined entry ends each pattern with a
// semicolon, the last one too.
TEST_F(RowGridTest, TheWildcardListsTheImageHandlers) {
  wxList handlers;
  wxBMPHandler bmp;
  wxPNGHandler png;
  handlers.Append(&bmp);
  handlers.Append(&png);
  EXPECT_EQ("All Image Files|*.bmp;*.png;|BMP files (*.BMP)|*.bmp|PNG files (*.PNG)|*.png|All Files (*.*)|*.*",
            S(KelvoImageFileWildcard(handlers)));
}

// An answer for the dialog of this title: it selects the path while the dialog is open and then
// leaves with OK. The path is captured by value because the action runs long after this function
// has returned.
DialogAnswer ChooseFile(const std::string& path) {
  return {"Load Image File", wxID_OK, [path](wxDialog& dialog) {
            auto& files = dynamic_cast<wxFileDialog&>(dialog);
            const wxString wanted = wxString::FromUTF8(path);
            files.SetPath(wanted);
            // GTK's chooser takes the folder in the background.
            PumpUntil([&] { return files.GetPath() == wanted; });
          }};
}

// Presses the button through four situations in turn: a good picture, a file that is no image, a
// picture that is too large, and Cancel. Only the first may change the row, so the counter stays
// at 2 from then on.
TEST_F(RowGridTest, TheImageButtonLoadsAFileEachTime) {
  const std::string picture = Path("picture.png");
  ASSERT_TRUE(wxImage(200, 100).SaveFile(picture, wxBITMAP_TYPE_PNG));
  const std::string text = Path("notes.png");
  // The name ends in .png while the content is plain text, so the refusal has to come from reading
  // the file and not from its extension. The temporary stream is closed at the end of the
  // statement, so the file is complete before it is loaded.
  std::ofstream(text) << "no picture here";
  auto* row = wxImageProperty("Image", "Image");
  grid_->Append(row);
  {
    ModalDialogAnswers person({ChooseFile(picture)});
    // The one answer serves both dialogs. The second press loads a file the row already holds, and
    // that still has to be sent as a change.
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
  // IsSameAs tells whether two wxImage objects share the same data; it does not compare pixels.
  // Loading an equal picture again would therefore fail this, which makes it a strict check that
  // the row was left alone.
  EXPECT_TRUE(row->GetHeldValue().IsSameAs(loaded)) << "the picture is kept";
  // A picture past 4096 x 4096 pixels is refused from its header, before
  // the decoder takes memory for it.
  const std::string huge = Path("huge.png");
  // At three bytes a pixel, 16000 x 16000 would take 768 million bytes once decoded.
  std::ofstream(huge, std::ios::binary) << imagetest::ZeroPng(16000, 16000);
  {
    ModalDialogAnswers person({ChooseFile(huge),
                               {"The image in " + huge +
                                    " is 16000 x 16000 pixels: the largest image that can be loaded is 4096 x 4096 "
                                    "pixels.",
                                wxID_OK}});
    PressButton(row);
    EXPECT_EQ(2u, person.Seen().size());
  }
  EXPECT_EQ(2, changes_) << "no change for a picture past the bound";
  EXPECT_TRUE(row->GetHeldValue().IsSameAs(loaded)) << "the picture is kept";
  {
    ModalDialogAnswers person({{"Load Image File", wxID_CANCEL}});
    PressButton(row);
  }
  EXPECT_EQ(2, changes_);
}

// Builds a sheet row whose label equals its name, so that tests can find it by one string. The
// type held by value has to suit the kind, as the read-back below fetches it with std::get.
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

// A sheet with one row of each kind: the grid shows every kind and reads
// every edit back.
TEST_F(RowGridTest, TheGridShowsAndReadsBackEveryKindOfSheetRow) {
  // The test fills the grid from the sheet, edits most of the rows, reads the grid back into the
  // same sheet and compares. Masked, Long, Colour and Picture are left alone, to show that reading
  // back does not disturb an unedited row.
  KelvoPropertySheet sheet;
  sheet.AddCategory("Every", "Every Kind");
  sheet.AddRow(SheetRow("Bool", KelvoRowKind::kBool, true));
  sheet.AddRow(SheetRow("Text", KelvoRowKind::kText, YString("plain")));
  sheet.AddRow(SheetRow("Masked", KelvoRowKind::kMaskedText, YString("secret")));
  sheet.AddRow(SheetRow("Long", KelvoRowKind::kLongText, YString("one\ntwo")));
  sheet.AddRow(SheetRow("Float", KelvoRowKind::kFloat, 2.5));
  // The cast selects the variant's int64_t alternative, the one that std::get asks for at the end.
  sheet.AddRow(SheetRow("Integer", KelvoRowKind::kInteger, int64_t(-7)));
  sheet.AddRow(SheetRow("Choice", KelvoRowKind::kChoice, YString("Round"), {"Butt", "Round", "Square"}));
  sheet.AddRow(SheetRow("Editable", KelvoRowKind::kEditableChoice, YString("own"), {"a", "b"}));
  sheet.AddRow(SheetRow("Colour", KelvoRowKind::kColour, YGColor(10, 20, 30, 255)));
  sheet.AddRow(SheetRow("Point", KelvoRowKind::kPoint, YGPoint(1, 2)));
  sheet.AddRow(SheetRow("Size", KelvoRowKind::kSize, YGSize(3, 4)));
  YArrayFloat64 doubles;
  doubles.Add(0.5);
  sheet.AddRow(SheetRow("FloatList", KelvoRowKind::kFloatList, doubles));
  YArrayUint32 integers;
  integers.Add(3);
  sheet.AddRow(SheetRow("IntegerList", KelvoRowKind::kIntegerList, integers));
  wxArrayYGPoint points;
  points.Add(YGPoint(1, 2));
  sheet.AddRow(SheetRow("PointList", KelvoRowKind::kPointList, points));
  sheet.AddRow(SheetRow("PathItems", KelvoRowKind::kPathItems, KelvoPathStructArray()));
  sheet.AddRow(SheetRow("ColorStops", KelvoRowKind::kColorStops, KelvoColorStopArray()));
  sheet.AddRow(SheetRow("Picture", KelvoRowKind::kPicture, YGImage()));
  sheet.AddRow(SheetRow("FaceName", KelvoRowKind::kFaceName, YString("Sans"), {"Serif", "Sans"}));
  KelvoFillGrid(*grid_, sheet);

  // A kind the grid could not show would have no property of its name, so both the claim of
  // support and the row itself are checked.
  for (const KelvoPropertyRow* row : sheet.Rows()) {
    SCOPED_TRACE(row->name.c_str());
    EXPECT_TRUE(KelvoGridShowsKind(row->kind));
    EXPECT_NE(nullptr, grid_->GetPropertyByName(row->name.c_str()));
  }
  EXPECT_EQ("[1, 2]", S(grid_->GetPropertyByName("PointList")->GetValueAsString()));
  EXPECT_EQ("3", S(grid_->GetPropertyByName("IntegerList")->GetValueAsString()));
  EXPECT_EQ("0.5", S(grid_->GetPropertyByName("FloatList")->GetValueAsString()));
  EXPECT_EQ("Round", S(grid_->GetPropertyByName("Choice")->GetValueAsString()));
  EXPECT_EQ("own", S(grid_->GetPropertyByName("Editable")->GetValueAsString()));

  grid_->ChangePropertyValue("Bool", false);
  grid_->ChangePropertyValue("Text", wxString("edited"));
  grid_->ChangePropertyValue("Float", 7.25);
  grid_->ChangePropertyValue("Integer", 42);
  // For a row of choices the number is an index into the list: 2 of Butt, Round, Square is
  // "Square". In the same way 0 selects "Serif" for FaceName below.
  grid_->ChangePropertyValue("Choice", 2);
  grid_->ChangePropertyValue("Editable", wxString("typed"));
  // Edits a child row and not the point itself. Only x is replaced, so the point read back is (9,
  // 2); the size edited next keeps its width and becomes (3, 8).
  grid_->ChangePropertyValue(grid_->GetPropertyByName("Point")->Item(0), 9.0);
  grid_->ChangePropertyValue(grid_->GetPropertyByName("Size")->Item(1), 8.0);
  grid_->ChangePropertyValue("FaceName", 0);
  // The list rows are typed in their own text forms. The numbers may be separated by a comma or
  // just a space, as the next two lines show.
  Type(grid_->GetPropertyByName("FloatList"), "1.5, 2");
  Type(grid_->GetPropertyByName("IntegerList"), "7 8");
  Type(grid_->GetPropertyByName("PointList"), "[5, 6]  [7, 8]");
  Type(grid_->GetPropertyByName("PathItems"), "move_to(1, 2); close_path();");
  Type(grid_->GetPropertyByName("ColorStops"), "[50, (255, 0, 0), 128]");
  // Until this call the sheet still holds the values it was filled with: edits in the grid reach
  // it only here.
  KelvoReadGrid(*grid_, sheet);
  // Returns a reference into the sheet, which the list references further down rely on. A name
  // that is not in the sheet would dereference a null row, so use only names added above.
  const auto value = [&sheet](const char* name) -> const KelvoPropertyValue& { return sheet.FindRow(name)->value; };
  EXPECT_FALSE(std::get<bool>(value("Bool")));
  EXPECT_STREQ("edited", std::get<YString>(value("Text")).c_str());
  // The row gives back its real text, not the characters that mask it on screen.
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
  const auto& readDoubles = std::get<YArrayFloat64>(value("FloatList"));
  ASSERT_EQ(2u, readDoubles.GetCount());
  EXPECT_EQ(1.5, *readDoubles.GetAt(0));
  const auto& readIntegers = std::get<YArrayUint32>(value("IntegerList"));
  ASSERT_EQ(2u, readIntegers.GetCount());
  EXPECT_EQ(8u, *readIntegers.GetAt(1));
  const auto& readPoints = std::get<wxArrayYGPoint>(value("PointList"));
  ASSERT_EQ(2u, readPoints.GetCount());
  EXPECT_EQ(YGPoint(7, 8), *readPoints.GetAt(1));
  const auto& readPath = std::get<KelvoPathStructArray>(value("PathItems"));
  ASSERT_EQ(2u, readPath.GetCount());
  EXPECT_EQ(kKelvoPathClose, readPath.GetAt(1)->type);
  const auto& readStops = std::get<KelvoColorStopArray>(value("ColorStops"));
  ASSERT_EQ(1u, readStops.GetCount());
  EXPECT_EQ(128, readStops.GetAt(0)->color.GetAlpha());
}

wxArrayYGPoint Points(std::initializer_list<YGPoint> points) {
  wxArrayYGPoint list;
  for (const YGPoint& point : points) list.Add(point);
  return list;
}

// Typed text on every list row: a text that gives another list is one
// change, the shown text retyped when exact is none, a rejected token is
// shown and keeps the list, an empty text empties it.
struct TypedCase {
  const char* what;
  std::function<wxPGProperty*()> make;
  const char* shown;   // the display text of the row as made
  const char* typed;   // a text giving another list
  const char* after;   // the display text then
  const char* rejected;  // a text with a rejected token; null where none is
  const char* message;
};

// Puts each list row through the same sequence: the shown text again, another list, a rejected
// text where there is one, and an empty text twice. The counter goes 0, 1, 1, 2, 2.
TEST_F(RowGridTest, ListRowsTakeTypedTextOnlyWhenTheListChanges) {
  KelvoPathStructArray path;
  KelvoPathStruct move;
  move.type = kKelvoPathMoveTo;
  move.points.Add(YGPoint(50, 30));
  path.Add(move);
  KelvoColorStopArray stops;
  stops.Add(KelvoColorStop(50, YGColor(255, 0, 0, 128)));
  YArrayUint32 integers;
  integers.Add(1);
  integers.Add(5);
  YArrayFloat64 doubles;
  doubles.Add(0.5);
  // The typed texts also fix how lenient the parsers are. "[1, 2] [3" lacks a y and a bracket and
  // gives (3, 0); path items need no semicolon between them; an alpha of 300 keeps its low eight
  // bits, 300 - 256 = 44. Among the integers 1.5 is cut to 1, "abc" counts as 0, and -1 is shown
  // as -1 although the array is unsigned. The integer and double rows have no rejected text, so
  // theirs is null.
  const std::vector<TypedCase> kCases = {
      {"points", [] { return wxArrayYGPointProperty("L", "Points", Points({{10, 20}, {30.5, 40}})); },
       "[10, 20]  [30.5, 40]", "[1, 2] [3", "[1, 2]  [3, 0]", "[1, a]", "\"a\" is not a floating-point number."},
      {"path", [&] { return KelvoPathStructArrayProperty("L", "Path", path); }, "move_to(50, 30);",
       "move_to(1, 2) line_to(3, 4)", "move_to(1, 2);  line_to(3, 4);", "move_to(1, b)",
       "\"b\" is not a floating-point number."},
      {"stops", [&] { return KelvoColorStopArrayProperty("L", "Stops", stops); }, "[50, (255, 0, 0), 128]",
       "[50, (255, 0, 0), 300]", "[50, (255, 0, 0), 44]", "[x, (1, 2, 3), 4]",
       "\"x\" is not a floating-point number."},
      {"integers", [&] { return YArrayUint32Property("L", "Integers", integers); }, "1,5", "1.5, abc, -1", "1,0,-1",
       nullptr, nullptr},
      {"doubles", [&] { return YArrayFloat64Property("L", "Doubles", doubles); }, "0.5", "1e3, 0.1234567",
       "1000,0.123457", nullptr, nullptr},
  };
  for (const TypedCase& c : kCases) {
    SCOPED_TRACE(c.what);
    changes_ = 0;
    wxPGProperty* row = grid_->Append(c.make());
    EXPECT_EQ(c.shown, S(row->GetValueAsString()));
    Type(row, c.shown);
    EXPECT_EQ(0, changes_) << "the shown text, exact, is no change";
    Type(row, c.typed);
    EXPECT_EQ(1, changes_);
    EXPECT_EQ(c.after, S(row->GetValueAsString()));
    if (c.rejected) {
      ModalDialogAnswers person({{c.message, wxID_OK}});
      // The message is answered with OK, after which the row must show the earlier list. Nothing
      // typed before the bad token may be kept, unlike in a composite row, which takes its good
      // pieces.
      Type(row, c.rejected);
      EXPECT_EQ(1u, person.Seen().size());
      EXPECT_EQ(1, changes_);
      EXPECT_EQ(c.after, S(row->GetValueAsString())) << "the list is kept";
    }
    Type(row, "");
    EXPECT_EQ(2, changes_) << "an empty text empties the list";
    EXPECT_EQ("", S(row->GetValueAsString()));
    // An empty text on an empty list gives the same list, so it is not counted.
    Type(row, "");
    EXPECT_EQ(2, changes_);
    // Every case names its row "L", and names in a grid have to be unique, so the row goes before
    // the next one is appended.
    grid_->DeleteProperty(row);
  }
}

TEST_F(RowGridTest, ThePrecisionShortensOnlyTheShownText) {
  auto* row = wxArrayYGPointProperty("Points", "Points", Points({{0.1, 1.0 / 3}}));
  grid_->Append(row);
  EXPECT_EQ("[0.1, 0.333333]", S(row->GetValueAsString()));
  // The full value ignores the precision and keeps six decimals with their trailing zeros, while
  // the shown text drops them: 0.100000 against 0.1.
  EXPECT_EQ("[0.100000, 0.333333]", S(row->GetValueAsString(wxPG_FULL_VALUE)));
  row->SetAttribute(wxPG_FLOAT_PRECISION, 2);
  EXPECT_EQ(2, row->GetPrecision());
  EXPECT_EQ("[0.1, 0.33]", S(row->GetValueAsString()));
  EXPECT_EQ("[0.100000, 0.333333]", S(row->GetValueAsString(wxPG_FULL_VALUE)));

  // The shown 0.333333 is not 1/3: typing it back is a change.
  row->SetAttribute(wxPG_FLOAT_PRECISION, -1);
  // With the precision back at -1 the shown text has six decimals again. Retyping it leaves x at
  // 0.1, but y moves from 1/3 to exactly 0.333333, and that difference makes the change.
  Type(row, "[0.1, 0.333333]");
  EXPECT_EQ(1, changes_);
  EXPECT_EQ(0.333333, row->GetHeldValue().GetAt(0)->y);

  auto* integers = YArrayUint32Property("Integers", "Integers");
  integers->SetAttribute(wxPG_FLOAT_PRECISION, 2);
  grid_->Append(integers);
  Type(integers, "1,2");
  EXPECT_EQ("1,2", S(integers->GetValueAsString())) << "the integer row has no precision";
}

// Presses a dialog's button as a click does: OK reads the entries back.
void PressDialogButton(wxDialog& dialog, int id) {
  wxWindow* button = dialog.FindWindow(id);
  ASSERT_NE(nullptr, button);
  // The event is made by hand and handled before ProcessEvent returns. As a command event it
  // travels up from the button to the dialog, so the dialog's own handlers for OK and Cancel run.
  wxCommandEvent click(wxEVT_BUTTON, id);
  click.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(click);
}

// The dialog rows open their editor on the button: its id, style and
// parent, and the list back only after OK with an edit.
struct DialogCase {
  const char* title;
  std::function<wxPGProperty*()> make;
  // Edits the open dialog.
  std::function<void(wxDialog&)> edit;
  const char* after;
};

// Opens each editor three times on the same row: edited and cancelled, left with OK untouched,
// then edited and left with OK. Only the last may change the row.
TEST_F(RowGridTest, TheEditorDialogHandsBackOnlyAnEditAfterOk) {
  KelvoColorStopArray stops;
  stops.Add(KelvoColorStop(50, YGColor(255, 0, 0, 128)));
  const std::vector<DialogCase> kCases = {
      {"Point Editor", [] { return wxArrayYGPointProperty("L", "Points", Points({{1.0 / 3, 2}})); },
       [](wxDialog& d) { dynamic_cast<wxArrayPointDoubleEditorDialog&>(d).AddPoint(5, 6); },
       "[0.333333, 2]  [5, 6]"},
      {"Path Editor", [] { return KelvoPathStructArrayProperty("L", "Path"); },
       [](wxDialog& d) {
         KelvoPathStruct item;
         item.type = kKelvoPathLineTo;
         item.points.Add(YGPoint(3, 4));
         dynamic_cast<PathEditorDialog&>(d).AddPathItem(item);
       },
       "line_to(3, 4);"},
      {"Color Stop Editor", [&] { return KelvoColorStopArrayProperty("L", "Stops", stops); },
       [](wxDialog& d) {
         dynamic_cast<ColorStopEditorDialog&>(d).AddColorStop(KelvoColorStop(100, YGColor(0, 0, 0, 255)));
       },
       "[50, (255, 0, 0), 128]  [100, (0, 0, 0), 255]"},
  };
  for (const DialogCase& c : kCases) {
    SCOPED_TRACE(c.title);
    changes_ = 0;
    wxPGProperty* row = grid_->Append(c.make());
    // Taken as the full value, so that the check after an unedited OK sees the numbers and not the
    // shortened text.
    const std::string before = S(row->GetValueAsString(wxPG_FULL_VALUE));
    // The person edits (or not) in the running dialog and leaves it.
    const auto person = [&](bool edit, int leave) {
      // The answer carries wxID_NONE because the action closes the dialog itself through its
      // button. The two arguments are captured by value, since they are gone by the time the
      // dialog runs.
      return DialogAnswer{c.title, wxID_NONE, [&c, edit, leave](wxDialog& d) {
                            if (edit) c.edit(d);
                            PressDialogButton(d, leave);
                          }};
    };
    {
      ModalDialogAnswers answers({{c.title, wxID_NONE, [&](wxDialog& d) {
                                     EXPECT_EQ(10013, d.GetId());
                                     EXPECT_TRUE(d.HasFlag(wxRESIZE_BORDER));
                                     EXPECT_TRUE(d.HasFlag(wxCAPTION));
                                     EXPECT_EQ(grid_, d.GetParent());
                                     // The edit is really made before Cancel, so an editor that
                                     // worked directly on the row's list would be caught here.
                                     c.edit(d);
                                     PressDialogButton(d, wxID_CANCEL);
                                   }}});
      PressButton(row);
      // Fatal, since the counter would also stay at 0 if the button had opened no dialog at all.
      ASSERT_EQ(1u, answers.Seen().size());
    }
    EXPECT_EQ(0, changes_) << "Cancel sends no change";
    {
      ModalDialogAnswers answers({person(false, wxID_OK)});
      PressButton(row);
    }
    // The first case holds 1/3. An editor that passed it through its displayed digits would hand
    // back 0.333333 and cause a change here.
    EXPECT_EQ(0, changes_) << "OK without an edit sends no change";
    EXPECT_EQ(before, S(row->GetValueAsString(wxPG_FULL_VALUE))) << "every number exact";
    {
      ModalDialogAnswers answers({person(true, wxID_OK)});
      PressButton(row);
    }
    EXPECT_EQ(1, changes_);
    EXPECT_EQ(c.after, S(row->GetValueAsString()));
    grid_->DeleteProperty(row);
  }
}

// The text is typed but not committed when the button is pressed. The press has to commit it
// first, or the dialog would open on the old list and the typed text would be lost.
TEST_F(RowGridTest, TextTypedBeforeTheButtonIsTakenFirst) {
  auto* row = wxArrayYGPointProperty("Points", "Points", Points({{1, 2}}));
  grid_->Append(row);
  grid_->SelectProperty(row, true);
  auto* editor = dynamic_cast<wxTextCtrl*>(grid_->GetEditorControl());
  ASSERT_NE(nullptr, editor);
  editor->SetValue("[7, 8]");
  grid_->EditorsValueWasModified();
  std::string opened;
  {
    ModalDialogAnswers person({{"Point Editor", wxID_NONE, [&](wxDialog& d) {
                                  auto& dialog = dynamic_cast<wxArrayPointDoubleEditorDialog&>(d);
                                  // Reads the first point while the dialog is open, the only
                                  // moment that shows which list it was given. A missing point
                                  // gives an empty text, which fails the comparison below without
                                  // a crash.
                                  opened = S(dialog.GetPoint(0) ? PointListText(Points({*dialog.GetPoint(0)}), -1, true)
                                                                : wxString());
                                  PressDialogButton(d, wxID_CANCEL);
                                }}});
    // Called directly and not through PressButton, which would select the row again while the
    // typed text is still pending.
    ASSERT_TRUE(designertest::PressRowButton(grid_));
  }
  EXPECT_EQ("[7, 8]", opened);
  // The single change is the typed text; the cancelled dialog adds none and does not take the text
  // back.
  EXPECT_EQ(1, changes_);
  EXPECT_EQ("[7, 8]", S(row->GetValueAsString()));
}


}  // namespace
