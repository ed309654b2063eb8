// The language of the setting "Locale": its catalog and the checked entry of
// the "La&nguage" menu.
#include <gtest/gtest.h>

#include <wx/menu.h>
#include <wx/translation.h>

#include <filesystem>
#include <string>

#include "ShellTestEnvironment.h"
#include "app/shell/MainCommandTable.h"
#include "app/shell/VexdralApp.h"
#include "app/shell/VexdralFrame.h"
#include "foundation/YFolders.h"
#include "tests/foundation/StreamTestSupport.h"
#include "tests/support/MessageCatalog.h"
#include "tests/support/ProgramObjects.h"

namespace {

// Codes match exactly and in upper case: "de" falls back to English just like the unlisted "FR"
// and the empty code. "RU" is known but has no menu entry, which the 0 stands for.
TEST(LanguageMenuIds, FollowTheCodeTable) {
  const std::pair<const char*, int> cases[] = {
      {"EN", ID_LANGUAGE_ENGLISH},    {"DE", ID_LANGUAGE_GERMAN},  {"RU", 0},
      {"PT", ID_LANGUAGE_PORTUGUESE}, {"NL", ID_LANGUAGE_DUTCH},   {"PL", ID_LANGUAGE_POLISH},
      {"IT", ID_LANGUAGE_ITALIAN},    {"ES", ID_LANGUAGE_SPANISH}, {"EL", ID_LANGUAGE_GREEK},
      {"SV", ID_LANGUAGE_SWEDISH},    {"FR", ID_LANGUAGE_ENGLISH}, {"", ID_LANGUAGE_ENGLISH},
      {"de", ID_LANGUAGE_ENGLISH},
  };
  for (const auto& c : cases) EXPECT_EQ(c.second, GetLanguageMenuId(c.first)) << c.first;
}

// Language, locale setting and menu checks belong to the whole program, so each test gets a
// scratch data folder and TearDown puts English back.
class LanguageMenu : public testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_SHELL();
    bar_ = GetMainFrame()->GetMenuBar();
    std::filesystem::create_directories(data_.Path("lang/ru"));
    // The catalog holds this single message, so translating "Connect" is enough to tell which
    // language is loaded.
    streamtest::WriteFile(data_.Path("lang/ru/brevlane.mo"), MessageCatalog({{"Connect", "Подключить"}}));
    YSetProgramDataFolderForTesting(data_.Path().c_str());
  }
  void TearDown() override {
    // Still null when SetUp skipped the test, in which case nothing was changed and there is
    // nothing to restore.
    if (!bar_) return;
    YSetProgramDataFolderForTesting("");
    wxGetApp().SetLanguage("EN");
    Select("EN");
  }

  // What the application does with the setting when it starts.
  bool Select(const char* code) {
    GetAppSettings()->SetLocale(code);
    const bool found = wxGetApp().SetLanguage(GetAppSettings()->GetLocale());
    // The check is updated even when no catalog was found, so the menu follows the setting and not
    // the result of loading.
    CheckLanguageMenuItem(bar_, GetAppSettings()->GetLocale());
    return found;
  }
  bool IsChecked(int id) { return bar_->FindItem(id)->IsChecked(); }
  // wxGetTranslation returns the message itself when no catalog has it, so "Connect" means that no
  // translation is active.
  static std::string Connect() { return wxGetTranslation("Connect").utf8_string(); }

  wxMenuBar* bar_ = nullptr;
  // Destroyed after TearDown, when the data folder setting no longer points here.
  streamtest::ScratchDir data_;
};

// Russian has no entry to check, so the check stays where it was, here on English from the start.
TEST_F(LanguageMenu, RussianLoadsItsCatalogAndKeepsEnglishChecked) {
  ASSERT_TRUE(IsChecked(ID_LANGUAGE_ENGLISH));
  EXPECT_TRUE(Select("RU"));
  EXPECT_EQ("Подключить", Connect());
  EXPECT_TRUE(IsChecked(ID_LANGUAGE_ENGLISH));
}

// Starting from German shows that Russian leaves the previous check alone instead of moving it to
// English.
TEST_F(LanguageMenu, RussianChangesNoCheck) {
  Select("DE");
  Select("RU");
  EXPECT_TRUE(IsChecked(ID_LANGUAGE_GERMAN));
  EXPECT_FALSE(IsChecked(ID_LANGUAGE_ENGLISH));
}

// Unlike Russian, an unknown code does move the check. German is selected first so that the move
// to English can be seen, and the false result reports that the language was not found.
TEST_F(LanguageMenu, UnknownCodeGivesEnglish) {
  Select("DE");
  EXPECT_FALSE(Select("FR"));
  EXPECT_EQ("Connect", Connect());
  EXPECT_TRUE(IsChecked(ID_LANGUAGE_ENGLISH));
  EXPECT_FALSE(IsChecked(ID_LANGUAGE_GERMAN));
}

}  // namespace
