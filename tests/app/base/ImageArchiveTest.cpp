// The images linked into the program: every entry the windows ask for
// exists at its size, and names match exactly.
#include "app/base/ImageArchive.h"

#include <gtest/gtest.h>

#include <wx/iconbndl.h>
#include <wx/image.h>

#include "tests/app/GuiEnvironment.h"
#include "app/base/AppIdentity.h"
#include "tools/artwork/ArtworkEntries.h"

namespace {

// The load is asserted, so the run stops at the first entry that gives no bitmap, where a size
// would mean nothing; a wrong size only reports the entry's name and the loop goes on.
TEST(ImageArchive, EveryEntryLoadsAsAPngOfItsSize) {
  SKIP_WITHOUT_GUI();
  for (const ArtworkEntry& entry : kImageArchiveEntries) {
    const wxBitmap bitmap = LoadArchiveBitmap(entry.name, wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(bitmap.IsOk()) << entry.name;
    EXPECT_EQ(entry.width, bitmap.GetWidth()) << entry.name;
    EXPECT_EQ(entry.height, bitmap.GetHeight()) << entry.name;
  }
}

TEST(ImageArchive, DesignerArchiveHoldsItsFourImages) {
  SKIP_WITHOUT_GUI();
  for (const ArtworkEntry& entry : kDesignerArchiveEntries) {
    const wxBitmap bitmap = LoadDesignerArchiveBitmap(entry.name);
    ASSERT_TRUE(bitmap.IsOk()) << entry.name;
    EXPECT_EQ(entry.width, bitmap.GetWidth()) << entry.name;
  }
  // The designer archive answers only for its own names, so this one gives a null bitmap.
  EXPECT_FALSE(LoadDesignerArchiveBitmap("images/folder.png").IsOk());
}

TEST(ImageArchive, NamesMatchExactly) {
  SKIP_WITHOUT_GUI();
  // The first five names each differ from "images/folder.png" in one way: letter case, separator,
  // folder or a trailing space. The lookup must not fold, convert or trim names.
  const char* const misses[] = {"images/Folder.png", "IMAGES/folder.png", "images\\folder.png",
                                "folder.png", "images/folder.png ", "images/no_such_image.png", ""};
  for (const char* name : misses) EXPECT_FALSE(LoadArchiveBitmap(name, wxBITMAP_TYPE_PNG).IsOk()) << name;
}

TEST(ImageArchive, DataOfAnotherTypeGivesTheNullBitmap) {
  SKIP_WITHOUT_GUI();
  // The type passed has to agree with the entry's data; a mismatch gives a null bitmap.
  EXPECT_FALSE(LoadArchiveBitmap("images/folder.png", wxBITMAP_TYPE_BMP).IsOk());
}

TEST(ImageArchive, IconOfAMissingEntryIsTheNullIcon) {
  SKIP_WITHOUT_GUI();
  EXPECT_FALSE(LoadArchiveIcon("images/missing.png", wxBITMAP_TYPE_PNG).IsOk());
  const wxIcon icon = LoadArchiveIcon("vexdral32x32.png", wxBITMAP_TYPE_PNG);
  ASSERT_TRUE(icon.IsOk());
  EXPECT_EQ(32, icon.GetWidth());
}

TEST(ImageArchive, ApplicationIconsComeInTwoSizes) {
  SKIP_WITHOUT_GUI();
  const wxIconBundle icons = GetApplicationIcons();
  ASSERT_EQ(2u, icons.GetIconCount());
  // Without FALLBACK_NONE the bundle could answer with an icon of the system's size, and a missing
  // size would go unnoticed.
  EXPECT_TRUE(icons.GetIcon(wxSize(16, 16), wxIconBundle::FALLBACK_NONE).IsOk());
  EXPECT_TRUE(icons.GetIcon(wxSize(32, 32), wxIconBundle::FALLBACK_NONE).IsOk());
  const wxImage product = LoadProductIconImage();
  ASSERT_TRUE(product.IsOk());
  EXPECT_EQ(32, product.GetWidth());
}

}  // namespace
