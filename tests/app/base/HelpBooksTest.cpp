// The two help books in the build's data folder open as wx HTML help books,
// and every page their contents name exists; the catalog template is there
// for translators, with every text a person sees.
#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/html/helpdata.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "tests/app/GuiEnvironment.h"
#include "app/base/AppIdentity.h"
#include "foundation/YFolders.h"

namespace {

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string CatalogTemplate() {
  return ReadText(std::string(YGetProgramDataFolder(true).c_str()) + "lang/brevlane.pot");
}

class HelpBooks : public testing::TestWithParam<const char*> {};

TEST_P(HelpBooks, LoadsWithItsContents) {
  SKIP_WITHOUT_GUI();
  const wxString folder = wxString::FromUTF8(YGetProgramDataFolder(true).c_str());
  const wxString book = wxString(GetParam()) == "product" ? GetHelpBookPath("EN") : GetScriptApiHelpBookPath("EN");
  wxHtmlHelpData data;
  ASSERT_TRUE(data.AddBook(folder + book + ".hhp")) << (folder + book).utf8_str().data();
  const wxHtmlHelpDataItems& contents = data.GetContentsArray();
  ASSERT_GT(contents.size(), 1u);
  EXPECT_EQ("index.html", wxFileName(contents[0].page).GetFullName());
  for (size_t i = 0; i < contents.size(); ++i) {
    const wxString& page = contents[i].page;
    EXPECT_TRUE(wxFileName::FileExists(folder + "help/en/" + page)) << page.utf8_str().data();
  }
  EXPECT_FALSE(data.GetIndexArray().empty());
}

INSTANTIATE_TEST_SUITE_P(Books, HelpBooks, testing::Values("product", "scriptapi"));

TEST(MessageCatalog, TemplateListsTheTranslatedTexts) {
  const std::string path = std::string(YGetProgramDataFolder(true).c_str()) + "lang/brevlane.pot";
  std::ifstream in(path);
  ASSERT_TRUE(in) << path;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(std::string::npos, text.find("msgid \"J2534\"\n")) << text;
  EXPECT_NE(std::string::npos, text.find("#: app/base/AppIdentity.cpp:")) << "references relative to the source tree";
  // The vector dashboard engine's texts, marked where its type table keeps
  // them.
  EXPECT_NE(std::string::npos, text.find("#: vector-dashboard/KelvoTypes.cpp:"));
  EXPECT_NE(std::string::npos, text.find("msgid \"Rounded Rectangle\"\n"));
}

// Texts that tables and helpers hand to wxGetTranslation reach the template
// only when marked where they are written.
TEST(MessageCatalog, TemplateListsTheTextsOfTablesAndHelpers) {
  const std::string text = CatalogTemplate();
  ASSERT_FALSE(text.empty());
  for (const char* id : {"Add", "Pick", "Update", "Remove", "Up", "Down", "Move To", "Line To", "Curve To",
                         "Close Path", "Add Color Stop", "Pick Color", "X1:", "Y3:", "Offset:", "Red:", "Opacity:",
                         "%s Drag Strip", "Time Slip", "Reaction Time ...................", "%A, %B %d, %Y",
                         "%I:%M:%S %p"})
    EXPECT_NE(std::string::npos, text.find("msgid \"" + std::string(id) + "\"\n")) << id;
}

// A literal handed straight to wxGetTranslation is unknown to xgettext: the
// sources mark it with _() instead.
TEST(MessageCatalog, NoSourceHandsAnUnmarkedLiteralToTheTranslation) {
  namespace fs = std::filesystem;
  const std::regex unmarked(R"(wxGetTranslation\s*\(\s*")");
  std::vector<std::string> found;
  for (const char* folder : {"app", "ui", "vector-dashboard", "program"})
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(VEXDRAL_SOURCE_DIR) / folder)) {
      const std::string ext = entry.path().extension().string();
      if (ext != ".cpp" && ext != ".h") continue;
      if (std::regex_search(ReadText(entry.path().string()), unmarked)) found.push_back(entry.path().string());
    }
  EXPECT_TRUE(found.empty()) << testing::PrintToString(found);
}

}  // namespace
