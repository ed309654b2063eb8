// The port choices offered for the interface and auxiliary-input ports.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "app/worker/PortChoices.h"

namespace {

// Builds a folder laid out like the system's list of terminal devices and passes it as the root,
// so the results do not depend on the machine the test runs on.
class PortChoicesTest : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/a3-tty-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    root_ = pattern;
    // Two serial devices with a driver; a console the list leaves out.
    for (const char* name : {"ttyUSB0", "ttyS0", "tty1"}) {
      const std::string device = root_ + "/" + name;
      // mkdir creates one level at a time, so each parent has to come first.
      ASSERT_EQ(0, mkdir(device.c_str(), 0755));
      ASSERT_EQ(0, mkdir((device + "/device").c_str(), 0755));
      ASSERT_EQ(0, mkdir((device + "/device/driver").c_str(), 0755));
    }
  }
  void TearDown() override {
    if (std::system(("rm -rf '" + root_ + "'").c_str()) != 0) ADD_FAILURE() << "cannot remove " << root_;
  }

  std::string root_;
};

// The flags admit None, AUTO and the devices, in that order.
const PortChoiceFlags kAll{true, true, true};
const PortChoiceFlags kNoneAndPorts{true, false, true};

TEST_F(PortChoicesTest, ListsNoneAutoAndTheSerialDevices) {
  const wxArrayString all = GetPortChoiceList(kAll, root_.c_str());
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[0], "None");
  EXPECT_EQ(all[1], "AUTO");
  // The devices come sorted by name, not in the order they were created.
  EXPECT_EQ(all[2], "ttyS0");
  EXPECT_EQ(all[3], "ttyUSB0");
  EXPECT_EQ(GetPortChoiceList(PortChoiceFlags{false, true, false}, root_.c_str()), wxArrayString(1, "AUTO"));
}

// An offered value is kept, and case matters: "ttyusb0" is not "ttyUSB0". Anything else becomes
// AUTO, or None where AUTO is not offered. "tty1" falls back although its folder exists, because
// the list leaves it out.
TEST_F(PortChoicesTest, LabelsAndValuesFallBackToAutoOrNone) {
  const struct {
    const char* value;
    PortChoiceFlags flags;
    const char* label;
  } cases[] = {
      {"ttyUSB0", kAll, "ttyUSB0"},  {"None", kAll, "None"},       {"COM3", kAll, "AUTO"},
      {"", kAll, "AUTO"},            {"ttyusb0", kAll, "AUTO"},    {"ttyS7", kNoneAndPorts, "None"},
      {"AUTO", kNoneAndPorts, "None"}, {"tty1", kNoneAndPorts, "None"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(GetPortLabel(c.value, c.flags, root_.c_str()), c.label);
    EXPECT_EQ(GetPortValue(c.value, c.flags, root_.c_str()), c.label);
  }
}

}  // namespace
