// The serial device list, read from a fake tty class folder.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/ports/ObdiiSerialPortList.h"
#include "tests/engine/TraceCapture.h"

namespace {

// Builds a throwaway folder laid out like the tty class folder and hands its path to the port
// listing in place of the real one. AddDevice creates the entries a test wants, Names turns the
// result into plain strings for comparison, and TearDown deletes the tree. The trace capture
// underneath lets the tests check what the listing prints at a given debug level.
class ObdiiSerialPortListTest : public TraceCapture {
 protected:
  void SetUp() override {
    TraceCapture::SetUp();
    // mkdtemp replaces the six X's in place, so this must be a writable array and not a pointer to
    // a literal.
    char pattern[] = "/tmp/vexdral-tty-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    root = pattern;
  }

  void TearDown() override {
    // If SetUp failed before root was set, this still runs, and removing an empty path deletes
    // nothing.
    std::system(("rm -rf '" + root + "'").c_str());
    TraceCapture::TearDown();
  }

  // A tty class entry; with a driver when asked, and with a serial port type.
  void AddDevice(const std::string& name, bool driver, const char* type = nullptr) {
    const std::string device = root + "/" + name;
    ASSERT_EQ(0, mkdir(device.c_str(), 0755));
    if (driver) {
      // mkdir creates one level at a time, so device has to exist before device/driver.
      ASSERT_EQ(0, mkdir((device + "/device").c_str(), 0755));
      ASSERT_EQ(0, mkdir((device + "/device/driver").c_str(), 0755));
    }
    // Without a type, no such file exists at all, as for ttyUSB0 below, which must still be
    // listed.
    if (type) {
      FILE* file = fopen((device + "/type").c_str(), "w");
      ASSERT_NE(nullptr, file);
      fputs(type, file);
      fclose(file);
    }
  }

  static std::vector<std::string> Names(const YArrayString& ports) {
    std::vector<std::string> names;
    for (uint32_t i = 0; i < ports.GetCount(); ++i) names.push_back(ports.GetAt(i).c_str());
    return names;
  }

  std::string root;
};

TEST_F(ObdiiSerialPortListTest, ListsSerialDevicesWithHardwareInByteOrder) {
  AddDevice("ttyS2", true, "4\n");
  AddDevice("ttyS10", true, "4\n");
  AddDevice("ttyS1", true, "0\n");  // a placeholder: no UART behind it
  AddDevice("ttyUSB0", true);
  AddDevice("ttyACM0", true);
  AddDevice("rfcomm0", true);
  AddDevice("ttyUSB1", false);  // no driver
  AddDevice("tty0", false);
  AddDevice("console", false);
  AddDevice("ttyprintk", true);  // has a driver, but is no serial line
  // Byte order compares characters, not numbers: ttyS10 comes before ttyS2 because '1' is less
  // than '2'. Likewise ttyACM0, ttyS10 and ttyUSB0 follow from A, S, U.
  const std::vector<std::string> expected = {"rfcomm0", "ttyACM0", "ttyS10", "ttyS2", "ttyUSB0"};
  EXPECT_EQ(expected, Names(ObdiiGetValidRs232Ports(root.c_str())));
  EXPECT_TRUE(Printed("Valid RS232 port list:"));
  EXPECT_TRUE(Printed("Data Port: ttyS10"));
}

TEST_F(ObdiiSerialPortListTest, TheListIsPrintedOnlyAboveLevelEight) {
  AddDevice("ttyUSB0", true);
  // Level 8 is the highest that stays silent. The count is checked too, so that an empty trace
  // cannot come from an empty list.
  ObdiiSetDebugLevel(8);
  EXPECT_EQ(1u, ObdiiGetValidRs232Ports(root.c_str()).GetCount());
  EXPECT_TRUE(Lines().empty());
}

TEST_F(ObdiiSerialPortListTest, AMissingFolderListsNothing) {
  EXPECT_EQ(0u, ObdiiGetValidRs232Ports((root + "/missing").c_str()).GetCount());
}

}  // namespace
