// vgz2png run as a program on the shipped default dashboard: the pictures at
// two sizes (kept beside the test for a person to look at), the gauges
// whole and centred between the background's bands, the needles where their
// geometry puts them and the lamp following the coolant; and the exit codes
// of files that do not load.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/YFolders.h"
#include "tests/foundation/StreamTestSupport.h"
#include "vector-dashboard/KelvoEngine.h"
#include "vector-dashboard/Kelvoboard.h"
#include "vector-dashboard/generator/DefaultDashboard.h"

namespace {

const double kRadiansPerDegree = 3.14159265358979323846 / 180.0;

std::string ShippedPath() { return std::string(YGetProgramDataFolder(true).c_str()) + "vortyx/default.vgz"; }

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// The program's exit code; -1 when it did not exit.
int RunVgz2Png(const std::vector<std::string>& arguments) {
  std::string command = Quoted(VGZ2PNG_PROGRAM);
  for (const std::string& argument : arguments) command += " " + Quoted(argument);
  const int status = std::system((command + " 2>/dev/null").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A PNG read back, its pixels as 0xAARRGGBB.
class Picture {
 public:
  explicit Picture(const std::string& path) : surface_(cairo_image_surface_create_from_png(path.c_str())) {}
  ~Picture() { cairo_surface_destroy(surface_); }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  bool ok() const { return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS; }
  int width() const { return cairo_image_surface_get_width(surface_); }
  int height() const { return cairo_image_surface_get_height(surface_); }
  uint32_t Pixel(int x, int y) const {
    const unsigned char* row = cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
    return reinterpret_cast<const uint32_t*>(row)[x];
  }

 private:
  cairo_surface_t* surface_;
};

uint32_t Rgb(const YGColor& c) { return 0xFF000000u | uint32_t(c.GetRed()) << 16 | uint32_t(c.GetGreen()) << 8 | c.GetBlue(); }
int Red(uint32_t p) { return (p >> 16) & 0xFF; }
int Green(uint32_t p) { return (p >> 8) & 0xFF; }
int Blue(uint32_t p) { return p & 0xFF; }

// The needles' orange over the dark face at more than about 60 % cover; the
// red zone's edges against the white ticks are bluer.
bool IsNeedle(uint32_t p) { return Red(p) > 150 && Green(p) > 70 && Green(p) < 150 && Blue(p) < 40; }

// The needle pixel farthest from the gauge's centre, within the dial.
YGPoint NeedleTip(const Picture& picture, const YGPoint& centre, double radius) {
  YGPoint tip = centre;
  double farthest = -1;
  for (int y = std::max(0, int(centre.y - radius)); y < std::min(picture.height(), int(centre.y + radius)); ++y) {
    for (int x = std::max(0, int(centre.x - radius)); x < std::min(picture.width(), int(centre.x + radius)); ++x) {
      if (!IsNeedle(picture.Pixel(x, y))) continue;
      const double distance = std::hypot(x + 0.5 - centre.x, y + 0.5 - centre.y);
      if (distance > radius || distance <= farthest) continue;
      farthest = distance;
      tip = YGPoint(x + 0.5, y + 0.5);
    }
  }
  return tip;
}

class Vgz2PngTest : public testing::Test {
 protected:
  // Renders the shipped dashboard at the size with the values; the picture
  // is kept as "<name>.png".
  std::string Render(const char* name, int width, int height, const std::vector<std::string>& values) {
    const std::string path = std::string(DEFAULT_DASHBOARD_ARTEFACT_DIR) + "/" + name + ".png";
    std::vector<std::string> arguments = {ShippedPath(), path, std::to_string(width), std::to_string(height)};
    arguments.insert(arguments.end(), values.begin(), values.end());
    EXPECT_EQ(0, RunVgz2Png(arguments));
    return path;
  }
};

TEST_F(Vgz2PngTest, GaugesAreWholeAndCentredBetweenBandsWithTheNeedlesWhereTheValuesPutThem) {
  const struct {
    int width;
    int height;
    const char* name;
  } sizes[] = {{800, 600, "default-dashboard-800x600"}, {1920, 1080, "default-dashboard-1920x1080"}};
  const uint32_t band = Rgb(Kelvoboard().GetBackgroundColor());
  Kelvoboard* board = BuildDefaultDashboard();
  const uint32_t background = Rgb(board->GetBackgroundColor());
  Kelvo_DeleteObject(board);
  EXPECT_NE(band, background);

  for (const auto& size : sizes) {
    SCOPED_TRACE(size.name);
    const Picture picture(Render(size.name, size.width, size.height, {"SAE.RPM=3000", "SAE.VSS=100"}));
    ASSERT_TRUE(picture.ok());
    ASSERT_EQ(size.width, picture.width());
    ASSERT_EQ(size.height, picture.height());

    // The panel is twice as wide as high, as wide as the view, between two
    // bands of the background colour of equal height.
    const int panelHeight = size.width / 2;
    const int bandHeight = (size.height - panelHeight) / 2;
    ASSERT_GT(bandHeight, 10);
    for (int x = 0; x < size.width; x += 7) {
      EXPECT_EQ(background, picture.Pixel(x, bandHeight - 1)) << x;
      EXPECT_EQ(background, picture.Pixel(x, size.height - bandHeight)) << x;
      EXPECT_EQ(background, picture.Pixel(x, 0)) << x;
      EXPECT_EQ(background, picture.Pixel(x, size.height - 1)) << x;
      EXPECT_NE(background, picture.Pixel(x, bandHeight + 1)) << x;
      EXPECT_NE(background, picture.Pixel(x, size.height - bandHeight - 2)) << x;
    }

    const double scale = DefaultDashboardViewScale(size.width, size.height);
    EXPECT_NEAR(size.width / kDefaultPanelWidth, scale, 1e-9);
    for (const DefaultDashboardGauge* gauge : {&kDefaultRpmGauge, &kDefaultSpeedGauge}) {
      SCOPED_TRACE(gauge->pid);
      const YGPoint centre = DefaultDashboardViewPoint(gauge->centre, size.width, size.height);
      EXPECT_NEAR(size.height / 2.0, centre.y, 1e-9);

      // Whole: the dial's bezel, a circle 43 units round, is inside the
      // panel, and its edge lies at the same distance on all four sides.
      const double bezel = 43 * scale;
      EXPECT_GT(centre.y - bezel, bandHeight + 2);
      EXPECT_LT(centre.y + bezel, size.height - bandHeight - 2);
      const uint32_t panel = picture.Pixel(int(centre.x), bandHeight + 2);
      const auto edge = [&](int dx, int dy) {
        int x = int(centre.x), y = int(centre.y), steps = 0;
        while (picture.Pixel(x + dx, y + dy) != panel && steps < 2 * bezel) x += dx, y += dy, ++steps;
        return steps;
      };
      // The bezel's outline (0.6 units) lies across its edge.
      const int left = edge(-1, 0), right = edge(1, 0), up = edge(0, -1), down = edge(0, 1);
      for (int side : {left, right, up, down}) {
        EXPECT_GE(side, bezel - 1);
        EXPECT_LE(side, bezel + 0.3 * scale + 2);
      }
      EXPECT_LE(std::abs(left - right), 1);
      EXPECT_LE(std::abs(up - down), 1);
      EXPECT_LE(std::abs(left - up), 1);

      // The needle's tip within 3 pixels of where its geometry puts it.
      const double value = gauge == &kDefaultRpmGauge ? 3000 : 100;
      const double angle = DefaultNeedleAngle(*gauge, value) * kRadiansPerDegree;
      const YGPoint expected = DefaultDashboardViewPoint(
          YGPoint(gauge->centre.x + gauge->needleLength * std::cos(angle),
                  gauge->centre.y + gauge->needleLength * std::sin(angle)),
          size.width, size.height);
      const YGPoint tip = NeedleTip(picture, centre, bezel);
      EXPECT_LE(std::hypot(tip.x - expected.x, tip.y - expected.y), 3.0)
          << "tip at " << tip.x << ", " << tip.y << "; expected " << expected.x << ", " << expected.y;
    }
  }
}

TEST_F(Vgz2PngTest, TheLampIsDarkAtNinetyAndLitAtOneHundredTenDegrees) {
  const YGPoint lamp = DefaultDashboardViewPoint(kDefaultLampCentre, 800, 600);
  const struct {
    const char* ect;
    const char* name;
    bool lit;
  } cases[] = {{"SAE.ECT=90", "default-dashboard-ect-90", false}, {"SAE.ECT=110", "default-dashboard-ect-110", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Picture picture(Render(c.name, 800, 600, {c.ect}));
    ASSERT_TRUE(picture.ok());
    const uint32_t pixel = picture.Pixel(int(lamp.x), int(lamp.y));
    if (c.lit) {
      EXPECT_GT(Red(pixel), 230) << std::hex << pixel;
    } else {
      EXPECT_LT(Red(pixel), 100) << std::hex << pixel;
    }
    EXPECT_LT(Green(pixel), 60) << std::hex << pixel;
  }
}

TEST_F(Vgz2PngTest, AFileThatDoesNotLoadExitsWithTheReadersResult) {
  streamtest::ScratchDir dir;
  const std::string out = dir.Path("out.png");
  const std::string newer = dir.Path("newer.vgz");
  streamtest::WriteFile(newer,
                        "<?xml version=\"1.0\"?><qmk_kelvo_tree><qmk_kelvoboard major_version=\"2\" "
                        "minor_version=\"0\"/></qmk_kelvo_tree>");
  const std::string other = dir.Path("other.vgz");
  streamtest::WriteFile(other, "<?xml version=\"1.0\"?><some_other_tree/>");
  const struct {
    std::vector<std::string> arguments;
    int code;
  } cases[] = {
      {{dir.Path("missing.vgz"), out, "80", "60"}, 1},
      {{other, out, "80", "60"}, 2},
      {{newer, out, "80", "60"}, 3},
      {{ShippedPath(), out, "0", "60"}, 64},
      {{ShippedPath(), out, "80"}, 64},
      {{ShippedPath(), out, "80", "60", "SAE.RPM"}, 64},
      {{ShippedPath(), dir.Path("no/such/folder.png"), "80", "60"}, 73},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments[0] + " " + c.arguments[2]);
    EXPECT_EQ(c.code, RunVgz2Png(c.arguments));
  }
  EXPECT_FALSE(std::ifstream(out).good());
}

}  // namespace
