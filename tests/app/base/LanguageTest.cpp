// Languages: codes, the system language, and the message catalog found in
// the data folder's "lang".
#include "app/base/Language.h"

#include <gtest/gtest.h>

#include <wx/init.h>
#include <wx/translation.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/app/GuiEnvironment.h"
#include "foundation/YFolders.h"
#include "tests/foundation/StreamTestSupport.h"
#include "tests/support/MessageCatalog.h"

namespace {

// Gives each test its own empty data folder and takes back the process-wide state that the tests
// change.
class Language : public testing::Test {
 protected:
  // wx is started once for the program when there is a display; starting it
  // here as well would end it with the fixture.
  Language() {
    if (!IsGuiStarted()) initializer_ = std::make_unique<wxInitializer>();
  }
  void TearDown() override {
    // The translations object and the data folder setting belong to the whole process. Left in
    // place, the German catalog of one test would still translate in the next.
    wxTranslations::Set(nullptr);
    YSetProgramDataFolderForTesting("");
  }

  // Stays null when the GUI environment has already started wx; otherwise wx ends together with
  // the fixture.
  std::unique_ptr<wxInitializer> initializer_;
  streamtest::ScratchDir data_;
};

TEST_F(Language, WithoutACatalogTextsStayEnglish) {
  YSetProgramDataFolderForTesting(data_.Path().c_str());
  // The scratch folder holds no "lang" folder, so loading reports false and each lookup hands back
  // its source text.
  EXPECT_FALSE(LoadMessageCatalog("DE"));
  EXPECT_EQ("Connect", std::string(wxGetTranslation("Connect").utf8_str().data()));
}

TEST_F(Language, CatalogInTheDataFolderTranslates) {
  // The code is passed as "DE", but the catalog is found in a lower-case folder. The file has to
  // be there before the load.
  std::filesystem::create_directories(data_.Path("lang/de"));
  streamtest::WriteFile(data_.Path("lang/de/brevlane.mo"), MessageCatalog({{"Connect", "Verbinden"}}));
  YSetProgramDataFolderForTesting(data_.Path().c_str());
  EXPECT_TRUE(LoadMessageCatalog("DE"));
  EXPECT_EQ("Verbinden", std::string(wxGetTranslation("Connect").utf8_str().data()));
  // The catalog has no entry for this text, so it comes back unchanged.
  EXPECT_EQ("Disconnect", std::string(wxGetTranslation("Disconnect").utf8_str().data()));
}

TEST_F(Language, CodesMapToTheirLanguagesAndBack) {
  const std::pair<const char*, wxLanguage> cases[] = {
      {"EN", wxLANGUAGE_ENGLISH}, {"DE", wxLANGUAGE_GERMAN},  {"RU", wxLANGUAGE_RUSSIAN},
      {"PT", wxLANGUAGE_PORTUGUESE}, {"NL", wxLANGUAGE_DUTCH}, {"PL", wxLANGUAGE_POLISH},
      {"IT", wxLANGUAGE_ITALIAN}, {"ES", wxLANGUAGE_SPANISH}, {"EL", wxLANGUAGE_GREEK},
      {"SV", wxLANGUAGE_SWEDISH},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.second, GetLanguageFromCode(c.first)) << c.first;
    EXPECT_EQ(c.first, std::string(GetCodeFromLanguage(c.second).utf8_str().data()));
  }
  // Codes match by exact case, and one outside the table, such as FR, falls back to English.
  EXPECT_EQ(wxLANGUAGE_ENGLISH, GetLanguageFromCode("de"));
  EXPECT_EQ(wxLANGUAGE_ENGLISH, GetLanguageFromCode("FR"));
  // A regional variant is not simply reduced to its language: Germany gives DE and Sweden gives
  // SV, while Austrian German and Brazilian Portuguese fall back to EN.
  EXPECT_EQ("DE", std::string(GetCodeFromLanguage(wxLANGUAGE_GERMAN_GERMANY).utf8_str().data()));
  EXPECT_EQ("SV", std::string(GetCodeFromLanguage(wxLANGUAGE_SWEDISH_SWEDEN).utf8_str().data()));
  EXPECT_EQ("EN", std::string(GetCodeFromLanguage(wxLANGUAGE_GERMAN_AUSTRIAN).utf8_str().data()));
  EXPECT_EQ("EN", std::string(GetCodeFromLanguage(wxLANGUAGE_PORTUGUESE_BRAZILIAN).utf8_str().data()));
  EXPECT_EQ("EN", std::string(GetCodeFromLanguage(wxLANGUAGE_ENGLISH_US).utf8_str().data()));
}

TEST_F(Language, DecimalPointIsACommaInEveryLanguageButEnglish) {
  const struct {
    const char* code;
    const char* expected;
  } cases[] = {
      {"EN", "2500.0"}, {"DE", "2500,0"}, {"SV", "2500,0"}, {"EL", "2500,0"}, {"", "2500.0"}, {"FR", "2500.0"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.expected, LocalizeDecimalPoint("2500.0", c.code)) << c.code;
  // Only the point changes: the sign stays, and a text without a point comes back as it was.
  EXPECT_EQ("-3,25", LocalizeDecimalPoint("-3.25", "DE"));
  EXPECT_EQ("12", LocalizeDecimalPoint("12", "DE"));
}

}  // namespace
