// The picture export on the display: the options dialog's rows, keys and
// limits, and the whole procedure answered through the dialog hook as a
// person would answer it, down to the bytes of the written file. The file
// dialog starts in the logs folder of the user's data and offers the
// picture types, the one chosen in the options first.
#include "ui/performance/ImageExport.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cairo.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/image.h>
#include <wx/spinctrl.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/YSaveTemporary.h"
#include "tests/app/WindowShot.h"
#include "tests/support/GuiTest.h"
#include "tests/support/Keyboard.h"
#include "ui/performance/ImageExportOptionsDialog.h"

namespace {

using Dialog = ImageExportOptionsDialog;

template <typename T>
T* Find(wxWindow* dialog, int id) {
  auto* window = dynamic_cast<T*>(dialog->FindWindow(id));
  EXPECT_NE(window, nullptr) << id;
  return window;
}

void ClickOk(wxDialog& dialog) {
  wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
  click.SetEventObject(dialog.FindWindow(wxID_OK));
  dialog.GetEventHandler()->ProcessEvent(click);
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The left half pure red, the right half the white ground.
void DrawRedHalf(cairo_t* context, int width, int height) {
  cairo_set_source_rgb(context, 1, 0, 0);
  cairo_rectangle(context, 0, 0, width / 2, height);
  cairo_fill(context);
}

// What a person chooses in the options dialog before OK.
struct ExportChoices {
  const char* fileType = nullptr;  // null: as it is
  bool greyscale = false;
  int width = 0, height = 0;  // 0: as it is
  int fileFilter = -1;  // the file dialog's filter; -1: as it is
};

// The file dialog's filter of each type of the options dialog.
int FilterOfType(const char* type) {
  const std::string chosen = type ? type : "PNG";
  return chosen == "PNG" ? 0 : chosen == "JPEG" ? 1 : 2;
}

// The person at the screen during one export: fills the options dialog and
// presses OK (or answers Cancel), types the path into the file dialog (or
// cancels it), and answers OK to a message box.
class ExportPerson : public ModalDialogAnswers {
 public:
  ExportPerson(ExportChoices choices, std::string path, int optionsAnswer = wxID_OK, int fileAnswer = wxID_OK)
      : ModalDialogAnswers({{"Image Export Options", optionsAnswer}, {"Error", wxID_OK}}),
        m_choices(choices),
        m_path(std::move(path)),
        m_optionsAnswer(optionsAnswer),
        m_fileAnswer(fileAnswer) {}

  // Where the file dialog should start.
  std::string startsIn;
  std::vector<wxString> errors;
  // The file dialogs' titles.
  std::vector<wxString> fileDialogs;

 protected:
  int Enter(wxDialog* dialog) override {
    if (auto* options = dynamic_cast<Dialog*>(dialog)) {
      if (m_choices.fileType) SelectChoice(Find<wxChoice>(options, Dialog::kFileTypeId), m_choices.fileType);
      ClickCheckBox(Find<wxCheckBox>(options, Dialog::kGreyscaleId), m_choices.greyscale);
      if (m_choices.width) Find<wxSpinCtrl>(options, Dialog::kWidthId)->SetValue(m_choices.width);
      if (m_choices.height) Find<wxSpinCtrl>(options, Dialog::kHeightId)->SetValue(m_choices.height);
      if (m_optionsAnswer == wxID_OK) ClickOk(*options);
    } else if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
      errors.push_back(box->GetMessage());
      EXPECT_TRUE(box->GetMessageDialogStyle() & wxICON_ERROR);
    }
    return ModalDialogAnswers::Enter(dialog);
  }

 public:
  // The person's answer to the file dialog.
  wxString AnswerFileDialog(wxFileDialog& files) {
    fileDialogs.push_back(files.GetMessage());
    EXPECT_EQ(files.GetParent(), nullptr);
    EXPECT_TRUE(files.HasFlag(wxFD_SAVE));
    EXPECT_TRUE(files.HasFlag(wxFD_OVERWRITE_PROMPT));
    EXPECT_EQ(files.GetWildcard(), "PNG Images (*.png)|*.png|JPEG Images (*.jpg)|*.jpg|BMP Images (*.bmp)|*.bmp");
    EXPECT_EQ(files.GetFilterIndex(), FilterOfType(m_choices.fileType));
    EXPECT_EQ(files.GetDirectory(), wxString::FromUTF8(startsIn));
    EXPECT_EQ(files.GetFilename(), "");
    if (m_choices.fileFilter >= 0) files.SetFilterIndex(m_choices.fileFilter);
    return m_fileAnswer == wxID_OK ? wxString::FromUTF8(m_path) : wxString();
  }

 private:
  ExportChoices m_choices;
  std::string m_path;
  int m_optionsAnswer;
  int m_fileAnswer;
};

class ImageExportTest : public testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_DISPLAY();
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG)) wxImage::AddHandler(new wxJPEGHandler);
    char pattern[] = "/tmp/image-export-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    char data[] = "/tmp/image-export-data-XXXXXX";
    ASSERT_NE(mkdtemp(data), nullptr);
    data_ = data;
    setenv("XDG_DATA_HOME", data_.c_str(), 1);
  }
  void TearDown() override {
    if (folder_.empty()) return;
    unsetenv("XDG_DATA_HOME");
    std::error_code ignored;
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(folder_, ignored);
    std::filesystem::remove_all(data_, ignored);
  }

  std::string Path(const std::string& name) const { return folder_ + "/" + name; }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) names.push_back(entry.path().filename());
    return names;
  }
  // The export as a tab runs it, with the person at the screen. The file
  // dialog starts in the logs folder of the user's data, then in the folder
  // of the last path given.
  bool Export(ExportPerson& person) {
    person.startsIn = answered_ ? folder_ : data_ + "/vexdral/logs";
    return ExportImage(nullptr, "Export Time Slip", DrawRedHalf, [&](wxFileDialog& files) {
      const wxString path = person.AnswerFileDialog(files);
      answered_ = answered_ || !path.empty();
      return path;
    });
  }

  std::string folder_;
  std::string data_;  // the user's data folder
  bool answered_ = false;
};

// The windows the Tab key visits, in order, by id.
std::vector<int> TabStops(wxWindow* dialog) {
  std::vector<int> ids;
  for (wxWindow* child : dialog->GetChildren())
    if (child->AcceptsFocusFromKeyboard()) ids.push_back(child->GetId());
  return ids;
}

TEST_F(ImageExportTest, OptionsDialogRowsDefaultsAndTabOrder) {
  Dialog dialog(nullptr, Dialog::kDialogId, "Image Export Options", wxDefaultPosition, wxSize(400, 300),
                wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
  EXPECT_EQ(dialog.GetName(), "dialog");
  EXPECT_TRUE(dialog.HasExtraStyle(wxWS_EX_BLOCK_EVENTS));
  EXPECT_EQ(dialog.GetMinSize(), dialog.GetSize());

  auto* type = Find<wxChoice>(&dialog, Dialog::kFileTypeId);
  auto* grey = Find<wxCheckBox>(&dialog, Dialog::kGreyscaleId);
  auto* width = Find<wxSpinCtrl>(&dialog, Dialog::kWidthId);
  auto* height = Find<wxSpinCtrl>(&dialog, Dialog::kHeightId);
  ASSERT_TRUE(type && grey && width && height);
  EXPECT_EQ(type->GetCount(), 3u);
  EXPECT_EQ(type->GetString(0), "BMP");
  EXPECT_EQ(type->GetString(1), "JPEG");
  EXPECT_EQ(type->GetString(2), "PNG");
  EXPECT_EQ(type->GetStringSelection(), "PNG");
  EXPECT_EQ(grey->GetLabel(), "Greyscale");
  EXPECT_FALSE(grey->GetValue());
  EXPECT_EQ(width->GetValue(), 800);
  EXPECT_EQ(width->GetMin(), 100);
  EXPECT_EQ(width->GetMax(), 4096);
  EXPECT_EQ(height->GetValue(), 600);
  EXPECT_EQ(height->GetMin(), 50);
  EXPECT_EQ(height->GetMax(), 4096);
  EXPECT_GE(width->GetSize().x, 70);
  EXPECT_GE(width->GetSize().x, width->GetBestSize().x);
  EXPECT_TRUE(width->HasFlag(wxSP_ARROW_KEYS));
  EXPECT_EQ(dynamic_cast<wxButton*>(dialog.FindWindow(wxID_OK))->GetLabel(), "&OK");
  EXPECT_EQ(dynamic_cast<wxButton*>(dialog.FindWindow(wxID_CANCEL))->GetLabel(), "&Cancel");

  // Row 1: type and greyscale; row 2: the sizes; the buttons under them, at
  // the right, in the desktop's order (Cancel before OK on GTK).
  const int row1 = type->GetPosition().y, row2 = width->GetPosition().y;
  EXPECT_LT(row1, row2);
  EXPECT_LT(type->GetPosition().x, grey->GetPosition().x);
  EXPECT_LT(std::abs(grey->GetRect().GetBottom() - type->GetRect().GetBottom()), type->GetSize().y);
  EXPECT_EQ(height->GetPosition().y, row2);
  EXPECT_LT(width->GetPosition().x, height->GetPosition().x);
  wxWindow* ok = dialog.FindWindow(wxID_OK);
  EXPECT_GT(ok->GetPosition().y, row2);
  EXPECT_GT(ok->GetRect().GetRight(), height->GetRect().GetRight() - 20);

  EXPECT_EQ(TabStops(&dialog), (std::vector<int>{Dialog::kFileTypeId, Dialog::kGreyscaleId, Dialog::kWidthId,
                                                  Dialog::kHeightId, wxID_CANCEL, wxID_OK}));
  dialog.SetPosition(OutOfTheWay(dialog.GetSize()));
  dialog.Show();
  const wxImage shot = GrabWindow(&dialog);
  ASSERT_TRUE(shot.IsOk());
  EXPECT_TRUE(KeepScreenshot(shot, "image_export_options"));
  dialog.Hide();
}

TEST_F(ImageExportTest, IsKnownToWxUnderItsOwnName) {
  wxObject* blank = wxCreateDynamicObject("ImageExportOptionsDialog");
  ASSERT_NE(blank, nullptr);
  EXPECT_EQ(wxString(blank->GetClassInfo()->GetBaseClassName1()), "wxDialog");
  delete blank;
}

// What the dialog answered, and what it chose.
struct OptionsResult {
  int code = 0;
  int type = 0;
  bool greyscale = false;
  int width = 0, height = 0;
};

// Runs the dialog modally; act runs inside its loop, as a person's typing.
OptionsResult RunOptions(const std::function<void(Dialog&)>& act) {
  Dialog dialog(nullptr, Dialog::kDialogId, "Image Export Options", wxDefaultPosition, wxSize(400, 300),
                wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
  dialog.SetPosition(OutOfTheWay(dialog.GetSize()));
  dialog.CallAfter([&dialog, act] { act(dialog); });
  OptionsResult result;
  result.code = dialog.ShowModal();
  result.type = dialog.GetImageType();
  result.greyscale = dialog.GetGreyscale();
  result.width = dialog.GetWidth();
  result.height = dialog.GetHeight();
  return result;
}

TEST_F(ImageExportTest, EnterIsOkEscapeCancelsAndTabWalksTheRows) {
  const OptionsResult entered =
      RunOptions([](Dialog& dialog) {
        TypeKeys(dialog.FindWindow(Dialog::kWidthId), {'2', '0', '0'});
        wxUIActionSimulator().Char(WXK_RETURN);
      });
  EXPECT_EQ(entered.code, wxID_OK);
  EXPECT_EQ(entered.width, 200);
  EXPECT_EQ(entered.type, wxBITMAP_TYPE_PNG);
  // The key that ends the dialog is released after it has gone.
  EXPECT_EQ(RunOptions([](Dialog& dialog) {
              TypeKeys(dialog.FindWindow(Dialog::kFileTypeId), {});
              wxUIActionSimulator().Char(WXK_ESCAPE);
            }).code,
            wxID_CANCEL);
  const OptionsResult walked = RunOptions([](Dialog& dialog) {
    TypeKeys(dialog.FindWindow(Dialog::kFileTypeId), {WXK_TAB});
    EXPECT_EQ(wxWindow::FindFocus(), dialog.FindWindow(Dialog::kGreyscaleId));
    // The sizes, then the buttons in the desktop's order (Cancel first on GTK).
    TypeKeys(dialog.FindWindow(Dialog::kGreyscaleId), {' ', WXK_TAB, WXK_TAB, WXK_TAB});
    EXPECT_EQ(wxWindow::FindFocus(), dialog.FindWindow(wxID_CANCEL));
    wxUIActionSimulator().Char(' ');
  });
  EXPECT_EQ(walked.code, wxID_CANCEL);
}

TEST_F(ImageExportTest, OkGivesTheChosenTypeGreyscaleAndSize) {
  const struct {
    const char* type;
    int code;
  } types[] = {{"BMP", 1}, {"JPEG", 17}, {"PNG", 15}};
  for (const auto& t : types) {
    const OptionsResult chosen = RunOptions([&](Dialog& dialog) {
      SelectChoice(Find<wxChoice>(&dialog, Dialog::kFileTypeId), t.type);
      ClickCheckBox(Find<wxCheckBox>(&dialog, Dialog::kGreyscaleId), true);
      Find<wxSpinCtrl>(&dialog, Dialog::kHeightId)->SetValue(321);
      ClickOk(dialog);
    });
    EXPECT_EQ(chosen.code, wxID_OK);
    EXPECT_EQ(chosen.type, t.code) << t.type;
    EXPECT_TRUE(chosen.greyscale);
    EXPECT_EQ(chosen.width, 800);
    EXPECT_EQ(chosen.height, 321);
  }
}

TEST_F(ImageExportTest, SpinControlsKeepTheirLimitsTypedAndArrowed) {
  // Typed: the control selects its text when it takes the focus, so what is
  // typed replaces it; Tab leaves it.
  const struct {
    int id;
    std::vector<int> keys;
    int width, height;
  } typed[] = {
      {Dialog::kWidthId, {'5', '0', WXK_TAB}, 100, 600},
      {Dialog::kWidthId, {'9', '9', '9', '9', WXK_TAB}, 4096, 600},
      {Dialog::kWidthId, {'1', '2', '3', WXK_TAB}, 123, 600},
      {Dialog::kHeightId, {'1', '0', WXK_TAB}, 800, 50},
      {Dialog::kHeightId, {'5', '0', '0', '0', WXK_TAB}, 800, 4096},
      {Dialog::kHeightId, {'7', '7', WXK_TAB}, 800, 77},
  };
  for (const auto& c : typed) {
    const OptionsResult chosen = RunOptions([&](Dialog& dialog) {
      TypeKeys(dialog.FindWindow(c.id), c.keys);
      ClickOk(dialog);
    });
    EXPECT_EQ(chosen.width, c.width) << c.id << " " << c.keys.size();
    EXPECT_EQ(chosen.height, c.height) << c.id << " " << c.keys.size();
  }
  // Arrowed twice from a start: the limits hold.
  const struct {
    int id;
    int start;
    int key;
    int value;
  } arrowed[] = {
      {Dialog::kWidthId, 101, WXK_DOWN, 100},   {Dialog::kWidthId, 4095, WXK_UP, 4096},
      {Dialog::kWidthId, 800, WXK_UP, 802},     {Dialog::kHeightId, 51, WXK_DOWN, 50},
      {Dialog::kHeightId, 4095, WXK_UP, 4096},  {Dialog::kHeightId, 600, WXK_DOWN, 598},
  };
  for (const auto& a : arrowed) {
    const OptionsResult chosen = RunOptions([&](Dialog& dialog) {
      Find<wxSpinCtrl>(&dialog, a.id)->SetValue(a.start);
      TypeKeys(dialog.FindWindow(a.id), {a.key, a.key});
      ClickOk(dialog);
    });
    EXPECT_EQ(a.id == Dialog::kWidthId ? chosen.width : chosen.height, a.value) << a.id << " from " << a.start;
  }
}

// The type of the file dialog's filter is written, whatever the name says;
// a name typed without an extension gets the type's.
TEST_F(ImageExportTest, EachTypeWritesItsOwnFormatWhateverTheName) {
  const struct {
    const char* type;
    int fileFilter;
    const char* name;
    const char* written;
    std::string magic;
  } cases[] = {
      {"BMP", -1, "slip.bmp", "slip.bmp", "BM"},
      {"JPEG", -1, "slip.jpg", "slip.jpg", "\xFF\xD8\xFF"},
      {"PNG", -1, "slip.png", "slip.png", "\x89PNG\r\n\x1A\n"},
      {"JPEG", -1, "jpeg-data.png", "jpeg-data.png", "\xFF\xD8\xFF"},
      {"PNG", -1, "no-extension", "no-extension.png", "\x89PNG\r\n\x1A\n"},
      {"BMP", -1, "no-extension", "no-extension.bmp", "BM"},
      {"JPEG", -1, "no-extension", "no-extension.jpg", "\xFF\xD8\xFF"},
      // Another type chosen in the file dialog.
      {"PNG", 1, "switched", "switched.jpg", "\xFF\xD8\xFF"},
      {"JPEG", 2, "switched.pic", "switched.pic", "BM"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written);
    ExportChoices choices;
    choices.fileType = c.type;
    choices.fileFilter = c.fileFilter;
    ExportPerson person(choices, Path(c.name));
    EXPECT_TRUE(Export(person));
    EXPECT_EQ(ReadBytes(Path(c.written)).substr(0, c.magic.size()), c.magic);
    wxImage written(wxString::FromUTF8(Path(c.written)));
    ASSERT_TRUE(written.IsOk());
    EXPECT_EQ(written.GetSize(), wxSize(800, 600));
  }
}

TEST_F(ImageExportTest, UnchangedOkWritesAColourPngOfTheDefaultSize) {
  ExportPerson person({}, Path("slip"));
  ASSERT_TRUE(Export(person));
  EXPECT_EQ(person.Seen().size(), 1u);
  EXPECT_EQ(person.fileDialogs, std::vector<wxString>{"Export Time Slip"});
  const std::string bytes = ReadBytes(Path("slip.png"));
  ASSERT_GT(bytes.size(), 26u);
  EXPECT_EQ(bytes.substr(12, 4), "IHDR");
  EXPECT_EQ(bytes[25], 2) << "colour type: RGB";
  wxImage written(wxString::FromUTF8(Path("slip.png")), wxBITMAP_TYPE_PNG);
  ASSERT_TRUE(written.IsOk());
  EXPECT_EQ(written.GetSize(), wxSize(800, 600));
  // Drawn at the chosen size: red up to the middle, the white ground after.
  EXPECT_EQ(wxColour(written.GetRed(10, 10), written.GetGreen(10, 10), written.GetBlue(10, 10)), *wxRED);
  EXPECT_EQ(wxColour(written.GetRed(399, 599), written.GetGreen(399, 599), written.GetBlue(399, 599)), *wxRED);
  EXPECT_EQ(wxColour(written.GetRed(400, 0), written.GetGreen(400, 0), written.GetBlue(400, 0)), *wxWHITE);
  EXPECT_EQ(Files(), std::vector<std::string>{"slip.png"});
}

TEST_F(ImageExportTest, GreyscaleWeighsRedAtThirtyPercent) {
  ExportChoices choices;
  choices.greyscale = true;
  choices.width = 100;
  choices.height = 50;
  ExportPerson person(choices, Path("grey.png"));
  ASSERT_TRUE(Export(person));
  wxImage written(wxString::FromUTF8(Path("grey.png")), wxBITMAP_TYPE_PNG);
  ASSERT_TRUE(written.IsOk());
  EXPECT_EQ(written.GetSize(), wxSize(100, 50));
  for (unsigned char channel : {written.GetRed(5, 5), written.GetGreen(5, 5), written.GetBlue(5, 5)})
    EXPECT_NEAR(channel, 76, 1);
  EXPECT_EQ(written.GetRed(60, 5), 255);
}

TEST_F(ImageExportTest, CancelInEitherDialogWritesNothing) {
  {
    ExportPerson person({}, Path("never.png"), wxID_CANCEL);
    EXPECT_FALSE(Export(person));
    EXPECT_TRUE(person.fileDialogs.empty()) << "no file dialog after Cancel";
  }
  {
    ExportPerson person({}, Path("never.png"), wxID_OK, wxID_CANCEL);
    EXPECT_FALSE(Export(person));
    EXPECT_EQ(person.fileDialogs.size(), 1u);
    EXPECT_TRUE(person.errors.empty());
  }
  EXPECT_TRUE(Files().empty());
}

// A save that fails shows the error box and leaves the old file as it was,
// with no temporary file beside it: in a folder the user may not write (not
// for root, whom permissions do not bind), and when the disk takes no more
// (the process's file-size limit).
TEST_F(ImageExportTest, AFailedSaveShowsTheErrorAndKeepsTheOldFile) {
  YIgnoreFileSizeSignal();
  const std::string old = Path("old.bmp");
  std::ofstream(old) << "the old picture";
  ExportChoices bmp;
  bmp.fileType = "BMP";

  if (geteuid() != 0) {
    ASSERT_EQ(chmod(folder_.c_str(), 0500), 0);
    ExportPerson person(bmp, old);
    EXPECT_FALSE(Export(person));
    ASSERT_EQ(person.errors.size(), 1u);
    EXPECT_NE(person.errors[0].find("Failed to export the image!"), wxString::npos);
    EXPECT_NE(person.errors[0].find(wxString::FromUTF8(old)), wxString::npos);
    ASSERT_EQ(chmod(folder_.c_str(), 0700), 0);
  }

  rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  ExportPerson person(bmp, old);
  const bool exported = Export(person);
  setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_FALSE(exported);
  ASSERT_EQ(person.errors.size(), 1u);
  EXPECT_NE(person.errors[0].find("Failed to export the image!"), wxString::npos);

  EXPECT_EQ(ReadBytes(old), "the old picture");
  EXPECT_EQ(Files(), std::vector<std::string>{"old.bmp"});
}

}  // namespace
