// Which port a name opens, and the errors of names that open none. The ports
// that do open are tested with their own kind.
#include <gtest/gtest.h>

#include "engine/ports/ObdiiDataPortFactory.h"
#include "tests/engine/TraceCapture.h"

namespace {

using ObdiiDataPortFactoryTest = TraceCapture;

TEST_F(ObdiiDataPortFactoryTest, NamesThatOpenNoPortSayWhy) {
  struct Case {
    const char* name;
    const char* error;
  } cases[] = {
      {"COM4", "\"COM4\" is a Windows port name; choose a serial device such as ttyUSB0!"},
      {"com4", "\"com4\" is a Windows port name"},
      {"tty/../sda", "\"tty/../sda\" is not a serial device name"},
      {"TTYS0", "\"TTYS0\" is not a serial device name"},
      {"rfcomm", "\"rfcomm\" is not a serial device name"},
      {"T21-USB-HID", "No T21 USB HID device found!"},
      {"t21-usb-hid", "No T21 USB HID device found!"},
      {"USB", "\"USB\" names no data port!"},
      {"AUTO", "\"AUTO\" names no data port!"},
      {"/dev/ttyS0", "\"/dev/ttyS0\" names no data port!"},
      {"TCP://127.0.0.1:35000", "names no data port!"},
      {"", "\"\" names no data port!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Several cases expect the same text, so a line left from the case before could satisfy the
    // check.
    Lines().clear();
    EXPECT_EQ(nullptr, ObdiiOpenDataPort(c.name));
    EXPECT_TRUE(Printed(c.error));
  }
  EXPECT_EQ(nullptr, ObdiiOpenDataPort(nullptr));
}

TEST_F(ObdiiDataPortFactoryTest, SerialNamesGoToTheirDevice) {
  // These names are well formed but number a device not expected to exist. The "/dev/" path in the
  // failed open shows that the name reached the serial port.
  for (const char* name : {"ttyUSB987", "ttyS987", "rfcomm987"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(nullptr, ObdiiOpenDataPort(name));
    EXPECT_TRUE(Printed(std::string("open(\"/dev/") + name + "\") failed."));
  }
}

}  // namespace
