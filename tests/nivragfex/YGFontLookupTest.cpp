// Finding a font's bytes: the built-in fonts, the lookup rules over a list of
// installed fonts, and the same rules over the fonts fontconfig knows.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "foundation/YArrayString.h"
#include "foundation/YBuffer.h"
#include "nivragfex/YGBuiltinFonts.h"
#include "nivragfex/YGFontFiles.h"

namespace {

// Listed out of order, as a font service may give them.
const YGInstalledFontList kFamily = {
    {"Arial Bold Italic", "/f/arialbi.ttf"}, {"Arial Narrow", "/f/arialn.ttf"},
    {"Arial Italic", "/f/ariali.ttf"},       {"Arial Bold", "/f/arialbd.ttf"},
    {"arial", "/f/arial.ttf"},               {"Courier New", "/f/cour.ttf"},
};

// There is no italic cut in this list, so a request for italic must leave the slant to be
// synthesised.
const YGInstalledFontList kRegularAndBold = {
    {"Arial Bold", "/f/arialbd.ttf"},
    {"Arial", "/f/arial.ttf"},
};

// \"Arial\" is a prefix of five names in kFamily, and the winner is the first in sorted order, not
// in list order. A shorter name sorts before its extensions, so the plain face beats its cuts:
// \"ARIAL BOLD\" finds \"Arial Bold\" before \"Arial Bold Italic\".
TEST(YGFontLookup, PrefixTakesFirstNameInCaseInsensitiveOrder) {
  const struct {
    const char* prefix;
    const char* name;
    const char* path;
  } cases[] = {
      {"Arial", "arial", "/f/arial.ttf"},
      {"ARIAL BOLD", "Arial Bold", "/f/arialbd.ttf"},
      {"Arial Bold Italic", "Arial Bold Italic", "/f/arialbi.ttf"},
      {"Arial N", "Arial Narrow", "/f/arialn.ttf"},
      {"Cour", "Courier New", "/f/cour.ttf"},
      {"Times", "", ""},
  };
  for (const auto& c : cases) {
    // Both outputs start with text in them so that the \"Times\" case proves a miss empties them
    // instead of leaving the previous result.
    YString name = "stale";
    YString path = "stale";
    // An empty expected path marks a case that must not be found.
    EXPECT_EQ(*c.path != 0, YGFindFontFileInList(kFamily, c.prefix, name, path)) << c.prefix;
    EXPECT_STREQ(c.name, name.c_str()) << c.prefix;
    EXPECT_STREQ(c.path, path.c_str()) << c.prefix;
  }
}

// With no bold italic cut, the bold file is taken and the slant is synthesised. With italic alone
// wanted, the regular file is taken and slanted. The style bits therefore name what the chosen
// file lacks, not what was asked for: a real bold cut leaves the bold bit clear.
TEST(YGFontLookup, StyledCutAndTheStyleLeftToSynthesise) {
  const struct {
    const YGInstalledFontList* fonts;
    bool bold;
    bool italic;
    const char* path;
    int styleBits;
  } cases[] = {
      {&kFamily, false, false, "/f/arial.ttf", 0},
      {&kFamily, true, false, "/f/arialbd.ttf", 0},
      {&kFamily, false, true, "/f/ariali.ttf", 0},
      {&kFamily, true, true, "/f/arialbi.ttf", 0},
      {&kRegularAndBold, true, true, "/f/arialbd.ttf", YG_STYLE_SYNTHETIC_ITALIC},
      {&kRegularAndBold, false, true, "/f/arial.ttf", YG_STYLE_SYNTHETIC_ITALIC},
      {&kRegularAndBold, true, false, "/f/arialbd.ttf", 0},
  };
  for (const auto& c : cases) {
    YString path;
    // -1 is no valid set of style bits, so an expected 0 shows that the function wrote the value.
    int styleBits = -1;
    ASSERT_TRUE(YGFindStyledFontFile(*c.fonts, "Arial", c.bold, c.italic, path, styleBits));
    EXPECT_STREQ(c.path, path.c_str()) << c.bold << c.italic;
    EXPECT_EQ(c.styleBits, styleBits) << c.bold << c.italic;
  }
}

TEST(YGFontLookup, OnlyABoldCutServesEveryStyleOfItsFace) {
  const YGInstalledFontList boldOnly = {{"Verdana Bold", "/f/verdanab.ttf"}};
  YString path;
  int styleBits = 0;
  // Regular italic is asked for, but the bold file is the one file of this face. It is used all
  // the same, nothing reports the surplus weight, and the italic bit is set because the file has
  // no slant.
  ASSERT_TRUE(YGFindStyledFontFile(boldOnly, "Verdana", false, true, path, styleBits));
  EXPECT_STREQ("/f/verdanab.ttf", path.c_str());
  EXPECT_EQ(YG_STYLE_SYNTHETIC_ITALIC, styleBits);
  EXPECT_FALSE(YGFindStyledFontFile(boldOnly, "Tahoma", true, true, path, styleBits));
  // On a miss the bits hold both requested styles, since no file supplies either of them.
  EXPECT_EQ(YG_STYLE_SYNTHETIC_BOLD | YG_STYLE_SYNTHETIC_ITALIC, styleBits);
}

TEST(YGBuiltinFonts, NamesInMenuOrder) {
  YArrayString names;
  // The old entry must be gone afterwards: the function replaces the list instead of appending, or
  // the count below would be 4.
  names.Add("stale");
  ASSERT_TRUE(YGGetBuiltinFontNames(names));
  ASSERT_EQ(3u, names.GetCount());
  EXPECT_STREQ("LCD", names.GetAt(0).c_str());
  EXPECT_STREQ("LCD (Alternate)", names.GetAt(1).c_str());
  EXPECT_STREQ("Default Internal", names.GetAt(2).c_str());
}

// None of the three faces has an italic cut, so italic sets its bit wherever it is asked for. Bold
// sets its bit for \"LCD\" alone, as the other two have a bold cut. Names match whatever their
// case.
TEST(YGBuiltinFonts, CutsAndStyleBits) {
  const struct {
    const char* name;
    bool bold;
    bool italic;
    int styleBits;
  } cases[] = {
      {"LCD", false, false, 0},
      {"lcd", true, false, YG_STYLE_SYNTHETIC_BOLD},
      {"LCD", true, true, YG_STYLE_SYNTHETIC_BOLD | YG_STYLE_SYNTHETIC_ITALIC},
      {"lcd (alternate)", true, false, 0},
      {"LCD (Alternate)", false, true, YG_STYLE_SYNTHETIC_ITALIC},
      {"DEFAULT INTERNAL", true, true, YG_STYLE_SYNTHETIC_ITALIC},
  };
  for (const auto& c : cases) {
    YBuffer data;
    int styleBits = -1;
    ASSERT_TRUE(YGGetBuiltinFontData(c.name, c.bold, c.italic, data, styleBits)) << c.name;
    EXPECT_EQ(c.styleBits, styleBits) << c.name << c.bold << c.italic;
    // A TrueType file starts with its sfnt version 1.0.
    ASSERT_GT(data.GetSize(), 4u);
    // The signature contains zero bytes, so memcmp with an explicit length is needed; a string
    // comparison would stop at the first byte. The size check above keeps the read within the
    // data.
    EXPECT_EQ(0, memcmp(data.GetData(), "\0\1\0\0", 4)) << c.name;
  }
}

TEST(YGBuiltinFonts, BoldCutsAreOwnBytesExceptForLcd) {
  const struct {
    const char* name;
    bool sameBytes;
  } cases[] = {{"LCD", true}, {"LCD (Alternate)", false}, {"Default Internal", false}};
  for (const auto& c : cases) {
    YBuffer regular;
    YBuffer bold;
    int styleBits = 0;
    ASSERT_TRUE(YGGetBuiltinFontData(c.name, false, false, regular, styleBits));
    ASSERT_TRUE(YGGetBuiltinFontData(c.name, true, false, bold, styleBits));
    // This compares addresses, not contents. Both buffers are alive at once, so equal pointers
    // mean that the two \"LCD\" requests refer to the same stored bytes and that neither made a
    // copy of its own.
    EXPECT_EQ(c.sameBytes, regular.GetData() == bold.GetData()) << c.name;
  }
}

TEST(YGBuiltinFonts, OtherNamesAreNotBuiltIn) {
  YBuffer data;
  int styleBits = 0;
  // A truncated name that would pass the prefix rule for installed fonts is refused here: built-in
  // names must match in full, apart from case.
  EXPECT_FALSE(YGGetBuiltinFontData("LCD (Alt", false, false, data, styleBits));
  EXPECT_FALSE(YGGetBuiltinFontData("Arial", false, false, data, styleBits));
  EXPECT_EQ(nullptr, data.GetData());
}

// Compares the end of the path, since the font directory depends on the system. The length is
// tested first because the unsigned subtraction would wrap for a path shorter than the file name.
// Callers start the name with a slash, so a longer file name with the same ending does not match.
bool EndsWith(const YString& path, const char* file) {
  const std::string text = path.c_str();
  return text.size() >= strlen(file) && text.compare(text.size() - strlen(file), std::string::npos, file) == 0;
}

// The Debian font packages the install step lists.
TEST(YGFontLookupInstalled, BoldCutOfAnInstalledFamily) {
  YString path;
  int styleBits = -1;
  ASSERT_TRUE(YGFindFontFile("DejaVu Sans", true, false, path, styleBits));
  EXPECT_TRUE(EndsWith(path, "/DejaVuSans-Bold.ttf")) << path.c_str();
  EXPECT_EQ(0, styleBits);
}

TEST(YGFontLookupInstalled, ArialIsDrawnInItsMetricCompatibleStandIn) {
  YString path;
  int styleBits = -1;
  // The name is resolved through an alias to another family, which still has to deliver real cuts:
  // the bold italic request below must reach that family's own bold italic file.
  ASSERT_TRUE(YGFindFontFile("Arial", false, false, path, styleBits));
  EXPECT_TRUE(EndsWith(path, "/LiberationSans-Regular.ttf")) << path.c_str();
  EXPECT_EQ(0, styleBits);
  ASSERT_TRUE(YGFindFontFile("Arial", true, true, path, styleBits));
  EXPECT_TRUE(EndsWith(path, "/LiberationSans-BoldItalic.ttf")) << path.c_str();
}

TEST(YGFontLookupInstalled, UnknownNameFindsNoFileNorGenericFallback) {
  YString path;
  int styleBits = 0;
  // Fontconfig's matching offers some default font for a name it does not know. The lookup must
  // not pass that off as a hit, and the alias list must be empty for the same reason.
  EXPECT_FALSE(YGFindFontFile("Qwzx Unheard Of", false, false, path, styleBits));
  EXPECT_TRUE(YGFontAliases("Qwzx Unheard Of").empty());
}

// The families are the names a person picks from: each once, the regular
// family name and not its cuts.
TEST(YGFontLookupInstalled, FamiliesListEachFamilyOnceWithoutItsCuts) {
  const std::vector<YString>& families = YGInstalledFontFamilies();
  int dejaVuSans = 0;
  for (const YString& family : families) {
    if (family == "DejaVu Sans") ++dejaVuSans;
    EXPECT_NE(family, "DejaVu Sans Bold");
    EXPECT_NE(family, "Liberation Sans Bold Italic");
  }
  EXPECT_EQ(1, dejaVuSans);
  // The same address on a second call shows that the list is held and not rebuilt, so the
  // reference taken above still refers to it.
  EXPECT_EQ(&families, &YGInstalledFontFamilies());
}

}  // namespace
