// The zoom entries of the vector dashboard tab and the rules between an
// entry and a zoom factor, without a window.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "ui/designer/DesignerPlacement.h"
#include "ui/designer/VortyxZoom.h"

namespace {

TEST(VortyxZoomTest, SeventeenEntriesFromAutoToTwoHundredPercent) {
  const struct {
    const char* text;
    double factor;
  } kEntries[] = {{"Auto", 0.0}, {"50%", 0.5},  {"60%", 0.6},  {"70%", 0.7},  {"80%", 0.8},  {"90%", 0.9},
                  {"100%", 1.0}, {"110%", 1.1}, {"120%", 1.2}, {"130%", 1.3}, {"140%", 1.4}, {"150%", 1.5},
                  {"160%", 1.6}, {"170%", 1.7}, {"180%", 1.8}, {"190%", 1.9}, {"200%", 2.0}};
  ASSERT_EQ(std::size(kEntries), kVortyxZoomEntryCount);
  for (size_t i = 0; i < kVortyxZoomEntryCount; ++i) {
    EXPECT_STREQ(kEntries[i].text, VortyxZoomEntry(i));
    EXPECT_DOUBLE_EQ(kEntries[i].factor, VortyxZoomFactorOfEntry(i)) << kEntries[i].text;
    EXPECT_EQ(i, VortyxZoomEntryForFactor(VortyxZoomFactorOfEntry(i) + 1e-9)) << kEntries[i].text;
  }
  EXPECT_STREQ("100%", VortyxZoomEntry(kVortyxDefaultZoomEntry));
  EXPECT_STREQ("", VortyxZoomEntry(kVortyxZoomEntryCount));
  EXPECT_EQ(0.0, VortyxZoomFactorOfEntry(kVortyxZoomEntryCount));
}

TEST(VortyxZoomTest, AnEntrysTextGivesItsFactor) {
  EXPECT_DOUBLE_EQ(1.5, VortyxZoomFactorOfText("150%"));
  EXPECT_EQ(0.0, VortyxZoomFactorOfText("Auto"));
  EXPECT_EQ(0.0, VortyxZoomFactorOfText("AUTO"));
  EXPECT_DOUBLE_EQ(0.75, VortyxZoomFactorOfText("7%5%"));
  EXPECT_EQ(0.0, VortyxZoomFactorOfText("none"));
}

// A factor is rounded down to the entries' tens of percent and held
// between 50 % and 200 %; what is no finite number fits the content.
TEST(VortyxZoomTest, AFactorSelectsTheEntryBelowIt) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double factor;
    const char* entry;
  } kCases[] = {{1.25, "120%"}, {0.05, "Auto"}, {3.0, "200%"},  {0.7, "70%"},         {1.0, "100%"},
                {0.0, "Auto"},  {0.1, "50%"},   {0.49, "50%"},  {1.99, "190%"},       {-0.05, "Auto"},
                {-0.5, "50%"},  {inf, "Auto"},  {-inf, "Auto"}, {std::nan(""), "Auto"}, {1e300, "200%"},
                {-1e300, "50%"}};
  for (const auto& c : kCases) EXPECT_STREQ(c.entry, VortyxZoomEntry(VortyxZoomEntryForFactor(c.factor))) << c.factor;
}

// The designer's tool windows on a frame at (100, 50) of 1000 × 800: the
// fractions truncate, and the object view and the needle tester's height
// are measured from the screen's origin, not the frame's.
TEST(DesignerPlacementTest, EachToolWindowHasItsPlace) {
  const wxRect frame(100, 50, 1000, 800);
  const struct {
    DesignerTool tool;
    wxSize size;
    wxPoint place;
  } kCases[] = {
      {DesignerTool::ObjectProperties, wxSize(300, 350), wxPoint(100 + 1000 - 50 - 300 - 1, 50 + 800 - 160 - 350 - 1)},
      {DesignerTool::ObjectView, wxSize(400, 300), wxPoint(50, 400)},
      {DesignerTool::XYPosition, wxSize(120, 80), wxPoint(10, 60)},
      {DesignerTool::NeedleTester, wxSize(400, 300), wxPoint(100 + 1000 - 50 - 400 - 1, 80)},
      {DesignerTool::FloatingStatus, wxSize(400, 300), wxDefaultPosition},
  };
  for (const auto& c : kCases) EXPECT_EQ(c.place, PlaceDesignerTool(c.tool, frame, c.size)) << int(c.tool);
  // 5 % of 1019 is 50.95: truncated to 50.
  EXPECT_EQ(wxPoint(50, 509), PlaceDesignerTool(DesignerTool::ObjectView, wxRect(0, 0, 1019, 1019), wxSize()));
}

}  // namespace
