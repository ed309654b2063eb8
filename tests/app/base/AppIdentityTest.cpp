// The product's identity: texts, interface types, paths and banners.
#include "app/base/AppIdentity.h"

#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/filesys.h>

#include <functional>
#include <string>

#include "tests/foundation/StreamTestSupport.h"

namespace {

// Copies the bytes while the temporary buffer from utf8_str still lives. Comparing as std::string
// also makes the checks compare contents, not pointers, when the expected side is a plain literal.
std::string Utf8(const wxString& text) { return std::string(text.utf8_str().data()); }

// One row of the text table. A std::function holds both plain getters and lambdas that bind an
// argument, such as a help language.
struct TextCase {
  const char* what;
  std::function<wxString()> get;
  const char* expected;
};

TEST(AppIdentity, TextsNameTheProductAndItsFiles) {
  const TextCase cases[] = {
      {"version", GetVersionText, "v2.0.11 (Build 1194)"},
      {"product title", GetProductTitle, "Vexdral"},
      {"application title", GetApplicationTitle, "Vexdral"},
      {"product name", GetProductName, "Vexdral"},
      {"maker", GetMakerName, "The Vexdral developers"},
      {"rights notice", GetRightsNotice, "Copyright \u00a9 The Vexdral developers"},
      {"web address", GetWebAddress, ""},
      {"settings file", GetConfigFileName, "vexdral.cfg"},
      {"old settings file", GetLegacyConfigFileName, "pyroltj2534.cfg"},
      {"settings root", GetSettingsRootName, "pyroltj2534_global_config_settings"},
      {"configuration root", GetConfigurationFileType, "pyroltj2534_configuration_file"},
      {"dyno pull root", GetDynoPullFileType, "pyroltj2534_dyno_pull"},
      {"drag strip root", GetDragStripRunFileType, "pyroltj2534_drag_strip_run"},
      {"script PID root", GetPidScriptFileType, "pyroltj2534_pid_script_file"},
      {"help EN", [] { return GetHelpBookPath("EN"); }, "help/en/brevlane"},
      {"help en", [] { return GetHelpBookPath("en"); }, "help/en/brevlane"},
      {"help DE", [] { return GetHelpBookPath("DE"); }, "help/en/brevlane"},
      {"script help DE", [] { return GetScriptApiHelpBookPath("DE"); }, "help/en/scriptapi"},
  };
  // The label c.what tells which row failed, as the loop goes on after a mismatch. The "DE" rows
  // expect the English paths: a language without its own book falls back to help/en.
  for (const TextCase& c : cases) EXPECT_EQ(c.expected, Utf8(c.get())) << c.what;
}

TEST(AppIdentity, OffersJ2534ByDefaultAndElm327Adapters) {
  const InterfaceTypeInfoArray list = GetInterfaceTypeList();
  // Fatal on a mismatch, since the checks below index the first two entries. Their order matters
  // too: J2534 comes first and is the default.
  ASSERT_EQ(2u, list.size());
  EXPECT_EQ("J2534", Utf8(list[0].settingsName));
  EXPECT_TRUE(list[0].isDefault);
  EXPECT_EQ("ELM", Utf8(list[1].settingsName));
  EXPECT_EQ("ELM", Utf8(list[1].engineName));
  EXPECT_FALSE(list[1].isDefault);
  EXPECT_EQ(2u, GetInterfaceTypeDisplayNames().GetCount());
  EXPECT_EQ("J2534", Utf8(GetDefaultInterfaceType()));
  EXPECT_FALSE(EditionUsesComPorts());
}

// The lookups take "j2534" and give back "J2534" in its listed spelling, while
// IsInterfaceTypeSupported compares exactly and refuses "j2534". A name in another case must
// therefore go through a lookup before it is tested for support.
TEST(AppIdentity, InterfaceLookupsIgnoreCaseButEngineNamesDoNot) {
  EXPECT_EQ("J2534", Utf8(GetInterfaceTypeEngineName("j2534")));
  EXPECT_EQ("ELM", Utf8(GetInterfaceTypeEngineName("elm")));
  EXPECT_EQ("", Utf8(GetInterfaceTypeEngineName("T16")));
  EXPECT_EQ("J2534", Utf8(GetInterfaceTypeFromDisplayName("j2534")));
  EXPECT_EQ("", Utf8(GetInterfaceTypeFromDisplayName("Dummy")));
  EXPECT_EQ("J2534", Utf8(GetInterfaceTypeDisplayName("J2534")));
  EXPECT_TRUE(IsInterfaceTypeSupported("J2534"));
  EXPECT_FALSE(IsInterfaceTypeSupported("j2534"));
}

TEST(AppIdentity, DefaultDatabaseLivesInTheUsersDataFolder) {
  streamtest::ScratchDir dir;
  // Declared after the folder so that it is destroyed first: the override is gone before the
  // folder object it takes its path from. With the variable at /tmp/x, the expected path is
  // /tmp/x/vexdral/qmk_tarnvik.vdb.
  streamtest::ScopedEnv data("XDG_DATA_HOME", dir.Path());
  EXPECT_EQ(dir.Path("vexdral/qmk_tarnvik.vdb"), Utf8(GetDefaultDatabasePath()));
}

TEST(AppIdentity, HelpContentsAddressIsTheHelpBooksContentsPage) {
  const wxString address = GetHelpContentsAddress();
  EXPECT_TRUE(address.StartsWith("file://")) << Utf8(address);
  EXPECT_TRUE(address.EndsWith("/help/en/brevlane/index.html")) << Utf8(address);
  // Turns the address back into a file name and looks on disk, because the prefix and suffix
  // checks would pass for a page that does not exist.
  EXPECT_TRUE(wxFileName::FileExists(wxFileSystem::URLToFileName(address).GetFullPath())) << Utf8(address);
}

struct BannerCase {
  const char* what;
  std::function<wxImage()> load;
  int width;
  int height;
};

TEST(AppIdentity, BannersHaveTheirSizes) {
  const BannerCase cases[] = {
      {"splash", LoadSplashImage, 412, 65},
      {"about", LoadAboutImage, 412, 65},
      {"logo", LoadLogoImage, 412, 65},
      {"dyno sheet", LoadDynoSheetLogoImage, 412, 65},
      {"drag strip", LoadDragStripLogoImage, 301, 50},
  };
  for (const BannerCase& c : cases) {
    const wxImage image = c.load();
    // Stops the test at the first banner that fails to load, as an invalid image has no size to
    // compare. A wrong size is only recorded, and the remaining banners are still checked.
    ASSERT_TRUE(image.IsOk()) << c.what;
    EXPECT_EQ(c.width, image.GetWidth()) << c.what;
    EXPECT_EQ(c.height, image.GetHeight()) << c.what;
  }
  // The about dialog's test adds this margin to the banner's width and height, so a change here
  // also moves the minimum size expected there.
  EXPECT_EQ(4, GetLogoMargin());
}

}  // namespace
