// The channel PIDs read the Kiltrax and Ulvoz modules of the simulated
// vehicle's pass-thru device (the one device the build's data folder
// registers) through the real J2534 driver.
#include "engine/auxinputs/ObdiiPidJ2534Channel.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "engine/ObdiiContext.h"
#include "engine/ObdiiInterfaceDummy.h"
#include "engine/ObdiiPidList.h"
#include "engine/auxinputs/ObdiiAuxInputFactory.h"
#include "engine/interfaces/j2534/ObdiiInterfaceJ2534.h"
#include "tests/engine/TraceCapture.h"

namespace {

// Each test puts its module configuration in this environment variable before it opens the driver;
// TearDown unsets it so that the next test does not inherit the modules.
const char kSimConfig[] = "VEXDRAL_SIM_CONFIG";

// Gives each test a HOME folder of its own and a J2534 driver that knows the context. The context
// is not linked to the driver here: Connect does that once the connection is open, and TearDown
// undoes it. The base class captures the trace that Printed searches, so its SetUp runs first and
// its TearDown last.
class J2534ChannelTest : public TraceCapture {
 protected:
  void SetUp() override {
    TraceCapture::SetUp();
    char pattern[] = "/tmp/j2534channelXXXXXX";
    // mkdtemp writes the final name over the six X's in place, so the pattern has to be a writable
    // array.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    home_ = pattern;
    const char* home = getenv("HOME");
    // The flag tells an unset HOME from an empty one, so that TearDown can restore either. The
    // value is copied before setenv runs, since that may invalidate the pointer from getenv.
    hadHome_ = home != nullptr;
    if (home) oldHome_ = home;
    setenv("HOME", home_.c_str(), 1);
    driver_.SetContext(&context_);
  }

  void TearDown() override {
    // Unlinked before the close, so that the context does not hold a closed driver. Tests that
    // close the driver in a loop of their own come through here a second time.
    context_.SetObdiiLink(nullptr);
    driver_.CloseConnection();
    unsetenv(kSimConfig);
    if (hadHome_) {
      setenv("HOME", oldHome_.c_str(), 1);
    } else {
      unsetenv("HOME");
    }
    // ADD_FAILURE is not fatal: a folder that cannot be removed fails the test, yet the base class
    // is still torn down.
    if (std::system(("rm -rf '" + home_ + "'").c_str()) != 0) ADD_FAILURE() << "cannot remove " << home_;
    TraceCapture::TearDown();
  }

  // Connects to the simulated vehicle whose modules the configuration describes.
  void Connect(const char* modules) {
    // Set ahead of OpenConnection, so that tests looping over several configurations get the new
    // modules at each reopening.
    setenv(kSimConfig, modules, 1);
    // A failed ASSERT returns from Connect only and not from the calling test; the context is then
    // left unlinked.
    ASSERT_EQ(driver_.OpenConnection(OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500), OBDII_STATUS_SUCCESS);
    context_.SetObdiiLink(&driver_);
  }

  // Scans the PID: its status, with the value in the PID.
  ObdiiStatus Scan(ObdiiPidJ2534Channel& pid) { return pid.Scan(false, 0); }

  std::string home_;
  std::string oldHome_;
  bool hadHome_ = false;
  ObdiiContext context_;
  // Declared after context_ and so destroyed before it: a link left in the context would outlive
  // the driver it points to.
  ObdiiInterfaceJ2534 driver_;
};

// The constructor alone sets the identity and units, from the channel and the kind; no link or
// connection is needed.
TEST(J2534ChannelPid, KindsSetTheirIdentityAndUnits) {
  ObdiiContext context;
  struct Case {
    uint32_t channel;
    uint32_t kind;
    const char* uniqueId;
    const char* name;
    const char* manufacturer;
    const char* category;
    int32_t englishPrecision;
    int32_t metricPrecision;
    const char* englishUnits;
    const char* metricUnits;
  };
  // The degree sign and its letter are separate literals because F and C are hex digits: written
  // together, the \xB0 escape would swallow the letter.
  const Case cases[] = {
      {1, OBDII_J2534_CHANNEL_KILTRAX_VOLTAGE, "AUX.KILTRAX.CH1_V", "Kiltrax Channel 1 Voltage", "Halvorn",
       "Temperature", 3, 3, "V", "V"},
      {6, OBDII_J2534_CHANNEL_KILTRAX_TEMPERATURE, "AUX.KILTRAX.CH6_TEMP", "Kiltrax Channel 6 Temperature",
       "Halvorn", "Temperature", 1, 1, "\xC2\xB0" "F", "\xC2\xB0" "C"},
      {4, OBDII_J2534_CHANNEL_ULVOZ_VOLTAGE, "AUX.ULVOZ.CH4_V", "Channel 4 Voltage", "Ulvoz", "Voltage", 3, 3, "V",
       "V"},
  };
  for (const Case& c : cases) {
    ObdiiPidJ2534Channel pid(&context, c.channel, c.kind);
    EXPECT_EQ(pid.GetParameterType(), 10002);
    EXPECT_STREQ(pid.GetUniqueId().c_str(), c.uniqueId);
    EXPECT_STREQ(pid.GetName().c_str(), c.name);
    EXPECT_STREQ(pid.GetManufacturer().c_str(), c.manufacturer);
    EXPECT_STREQ(pid.GetCategory().c_str(), c.category);
    EXPECT_EQ(pid.GetEnglishPrecision(), c.englishPrecision);
    EXPECT_EQ(pid.GetMetricPrecision(), c.metricPrecision);
    EXPECT_STREQ(pid.GetEnglishUnits().c_str(), c.englishUnits);
    EXPECT_STREQ(pid.GetMetricUnits().c_str(), c.metricUnits);
    EXPECT_EQ(pid.GetPriority(), 1);
  }
  // Kind 4 is none of the known kinds. The PID gets no unique id, but its priority is still 1, so
  // that does not depend on the kind.
  ObdiiPidJ2534Channel unknown(&context, 1, 4);
  EXPECT_TRUE(unknown.GetUniqueId().IsEmpty());
  EXPECT_EQ(unknown.GetPriority(), 1);
}

// Channels count from 1 and their ids are consecutive: the Kiltrax id is 0x10010 + channel - 1, so
// channel 6 gives 0x10015, and the Ulvoz ids start at 0x10000 in the same way. An id of 0 means
// that the module has no such channel. Channel 0 needs its own check, since subtracting 1 would
// otherwise give the number before the first id.
TEST(J2534ChannelPid, IoctlIdsCoverTheModulesChannelsOnly) {
  EXPECT_EQ(ObdiiPidJ2534Channel::KiltraxIoctlId(1), 0x10010u);
  EXPECT_EQ(ObdiiPidJ2534Channel::KiltraxIoctlId(6), 0x10015u);
  EXPECT_EQ(ObdiiPidJ2534Channel::KiltraxIoctlId(7), 0u);
  EXPECT_EQ(ObdiiPidJ2534Channel::KiltraxIoctlId(0), 0u);
  EXPECT_EQ(ObdiiPidJ2534Channel::UlvozIoctlId(1), 0x10000u);
  EXPECT_EQ(ObdiiPidJ2534Channel::UlvozIoctlId(4), 0x10003u);
  EXPECT_EQ(ObdiiPidJ2534Channel::UlvozIoctlId(5), 0u);
}

// The status separates two causes: no link at all is a communication failure, while a link of
// another type is an interface that is not supported. IsSupported is false for both.
TEST(J2534ChannelPid, NeedsAnOpenJ2534Interface) {
  ObdiiContext context;
  ObdiiPidJ2534Channel pid(&context, 1, OBDII_J2534_CHANNEL_ULVOZ_VOLTAGE);
  EXPECT_FALSE(pid.IsSupported());
  EXPECT_EQ(pid.DefaultPreScan(), OBDII_STATUS_INTERFACE_COMM_FAILURE);
  ObdiiInterfaceDummy dummy;
  context.SetObdiiLink(&dummy);
  EXPECT_FALSE(pid.IsSupported());
  EXPECT_EQ(pid.DefaultPreScan(), OBDII_STATUS_INTERFACE_NOT_SUPPORTED);
  // The dummy was declared after the context and is destroyed first, so the link must not outlast
  // it.
  context.SetObdiiLink(nullptr);
}

TEST_F(J2534ChannelTest, KiltraxCountsBecomeThermocoupleTemperatures) {
  // 6125 is 0 mV; 8131 and 8133 counts above it lie either side of 20.644 mV.
  Connect("kiltrax=6125:14256:14258:0");
  EXPECT_TRUE(ObdiiPidJ2534Channel(&context_, 1, OBDII_J2534_CHANNEL_KILTRAX_TEMPERATURE).IsSupported());
  struct Case {
    uint32_t channel;
    double celsius;
    double tolerance;
  };
  // Channels 2 and 3 fall on either side of the voltage where the conversion changes polynomial,
  // and both must give about 500 C. Channel 4 reads 0, which is 6125 counts below the zero point
  // or about -15.55 mV. That is under the type K range, so the value is the out-of-range
  // temperature although the scan succeeds.
  const Case cases[] = {{1, 0.0, 1e-12}, {2, 500.0, 0.1}, {3, 500.0, 0.1}, {4, -9999.9, 0.0}};
  for (const Case& c : cases) {
    ObdiiPidJ2534Channel pid(&context_, c.channel, OBDII_J2534_CHANNEL_KILTRAX_TEMPERATURE);
    ASSERT_EQ(Scan(pid), OBDII_STATUS_SUCCESS) << c.channel;
    const PidValue& value = pid.GetPidValue();
    EXPECT_EQ(value.valueType, PID_VALUE_TYPE_NUMBER);
    EXPECT_STREQ(value.uniqueId.c_str(), pid.GetUniqueId().c_str());
    EXPECT_NEAR(value.metricValue, c.celsius, c.tolerance) << c.channel;
    // Tolerances scale by 1.8 without the offset: 0.1 C allows 0.18 F. The out-of-range
    // temperature is converted like the others, -9999.9 C to -17967.82 F, and its tolerance of 0
    // demands an exact match.
    EXPECT_NEAR(value.englishValue, c.celsius * 1.8 + 32, c.tolerance * 1.8) << c.channel;
    EXPECT_EQ(value.timeStamp, 0u);  // no scan mode runs
  }
}

// The modules are add-ons: a device without them, or without the channel,
// does not make the channel supported.
TEST_F(J2534ChannelTest, OnlyChannelsTheDeviceAnswersForAreSupported) {
  struct Case {
    const char* modules;
    uint32_t channel;
    uint32_t kind;
    bool supported;
  };
  // The readings between colons belong to channels 1, 2 and so on: "6125:7000" fits two Kiltrax
  // channels, so channel 3 is refused. One module does not answer for the other.
  const Case cases[] = {
      {"", 1, OBDII_J2534_CHANNEL_ULVOZ_VOLTAGE, false},
      {"", 1, OBDII_J2534_CHANNEL_KILTRAX_VOLTAGE, false},
      {"", 1, OBDII_J2534_CHANNEL_KILTRAX_TEMPERATURE, false},
      {"ulvoz=500", 1, OBDII_J2534_CHANNEL_ULVOZ_VOLTAGE, true},
      {"ulvoz=500", 2, OBDII_J2534_CHANNEL_ULVOZ_VOLTAGE, false},
      {"ulvoz=500", 1, OBDII_J2534_CHANNEL_KILTRAX_VOLTAGE, false},
      {"kiltrax=6125:7000", 2, OBDII_J2534_CHANNEL_KILTRAX_TEMPERATURE, true},
      {"kiltrax=6125:7000", 3, OBDII_J2534_CHANNEL_KILTRAX_VOLTAGE, false},
      {"kiltrax=6125:7000", 1, OBDII_J2534_CHANNEL_ULVOZ_VOLTAGE, false},
  };
  for (const Case& c : cases) {
    Connect(c.modules);
    ObdiiPidJ2534Channel pid(&context_, c.channel, c.kind);
    EXPECT_EQ(pid.IsSupported(), c.supported) << c.modules << " " << c.channel << " " << c.kind;
    // Asking reads nothing into the PID.
    EXPECT_EQ(pid.GetReadTime(), 0);
    // Unlinked and closed in each round, so that the next Connect opens with its own
    // configuration.
    context_.SetObdiiLink(nullptr);
    driver_.CloseConnection();
  }
}

// English and metric values are both the count itself, with no zero point subtracted and no scale
// applied, so they can be compared exactly.
TEST_F(J2534ChannelTest, KiltraxVoltagePidDeliversTheRawCount) {
  Connect("kiltrax=6125:14256");
  ObdiiPidJ2534Channel pid(&context_, 2, OBDII_J2534_CHANNEL_KILTRAX_VOLTAGE);
  ASSERT_EQ(Scan(pid), OBDII_STATUS_SUCCESS);
  EXPECT_EQ(pid.GetPidValue().englishValue, 14256.0);
  EXPECT_EQ(pid.GetPidValue().metricValue, 14256.0);
  // A successful read sets the read time; other tests take a read time of 0 as proof that nothing
  // was read.
  EXPECT_GT(pid.GetReadTime(), 0);
}

// With kiltraxcount=5 the device reports five readings, and the PID must take the one at index 4,
// not the first.
TEST_F(J2534ChannelTest, KiltraxReadingIsTheLastOfTheCountReturned) {
  Connect("kiltrax=6125; kiltraxcount=5");
  ObdiiPidJ2534Channel pid(&context_, 1, OBDII_J2534_CHANNEL_KILTRAX_VOLTAGE);
  ASSERT_EQ(Scan(pid), OBDII_STATUS_SUCCESS);
  EXPECT_EQ(pid.GetStoredRawValue(), 6125.0);
}

// The count comes from the device and is used to pick a reading, so it is checked first: 0 would
// lead to index -1, and 33 lies beyond the block. A refused count leaves the stored value and the
// read time untouched.
TEST_F(J2534ChannelTest, KiltraxCountOutsideTheBlockIsRefused) {
  for (const char* modules : {"kiltrax=6125; kiltraxcount=0", "kiltrax=6125; kiltraxcount=33"}) {
    setenv(kSimConfig, modules, 1);
    ASSERT_EQ(driver_.OpenConnection(OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500), OBDII_STATUS_SUCCESS);
    context_.SetObdiiLink(&driver_);
    ObdiiPidJ2534Channel pid(&context_, 1, OBDII_J2534_CHANNEL_KILTRAX_VOLTAGE);
    EXPECT_EQ(pid.DefaultPreScan(), OBDII_STATUS_AUX_INPUT_DATA_NOT_VALID) << modules;
    EXPECT_EQ(pid.GetStoredRawValue(), 0.0) << modules;
    EXPECT_EQ(pid.GetReadTime(), 0) << modules;
    context_.SetObdiiLink(nullptr);
    driver_.CloseConnection();
  }
}

TEST_F(J2534ChannelTest, MissingChannelFailsAndKeepsThePreviousReading) {
  Connect("kiltrax=7000; ulvoz=12345");
  ObdiiPidJ2534Channel kiltrax(&context_, 1, OBDII_J2534_CHANNEL_KILTRAX_VOLTAGE);
  ASSERT_EQ(kiltrax.DefaultPreScan(), OBDII_STATUS_SUCCESS);
  // Channel 7 has no ioctl of its own (id 0), channel 2 is not fitted.
  EXPECT_EQ(ObdiiPidJ2534Channel(&context_, 7, OBDII_J2534_CHANNEL_KILTRAX_VOLTAGE).DefaultPreScan(),
            OBDII_STATUS_AUX_INPUT_DATA_NOT_VALID);
  // The trace shows that id 0 still goes to the driver: the channel is refused by the outcome of
  // that call, not by a check ahead of it.
  EXPECT_TRUE(Printed("Calling PassThruIoctl(" + std::to_string(driver_.GetChannelId()) + ", 0, "));
  EXPECT_EQ(ObdiiPidJ2534Channel(&context_, 2, OBDII_J2534_CHANNEL_ULVOZ_VOLTAGE).DefaultPreScan(),
            OBDII_STATUS_AUX_INPUT_DATA_NOT_VALID);
  // An unknown kind has a status of its own, distinct from that of a channel that does not answer.
  EXPECT_EQ(ObdiiPidJ2534Channel(&context_, 1, 9).DefaultPreScan(), OBDII_STATUS_INVALID_PARAMETER_TYPE);
  // The failures above happened in other PID objects; each PID holds its own reading, so this one
  // still has 7000.
  EXPECT_EQ(kiltrax.GetStoredRawValue(), 7000.0);
}

TEST_F(J2534ChannelTest, UlvozReadingsAreMillivolts) {
  Connect("ulvoz=12345:0:4294967295");
  struct Case {
    uint32_t channel;
    double volts;
  };
  // The reading is divided by 1000. A reading of 0 is valid and not a missing channel, and
  // 4294967295 must be taken as unsigned: as a signed 32-bit number it would give -0.001 V.
  const Case cases[] = {{1, 12.345}, {2, 0.0}, {3, 4294967.295}};
  for (const Case& c : cases) {
    ObdiiPidJ2534Channel pid(&context_, c.channel, OBDII_J2534_CHANNEL_ULVOZ_VOLTAGE);
    ASSERT_EQ(Scan(pid), OBDII_STATUS_SUCCESS) << c.channel;
    EXPECT_DOUBLE_EQ(pid.GetPidValue().englishValue, c.volts);
    EXPECT_DOUBLE_EQ(pid.GetPidValue().metricValue, c.volts);
  }
}

TEST_F(J2534ChannelTest, EveryScanDeliversAValue) {
  Connect("ulvoz=500");
  ObdiiPidJ2534Channel pid(&context_, 1, OBDII_J2534_CHANNEL_ULVOZ_VOLTAGE);
  // Repeated scans of one PID must each succeed, with no wait between them.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Scan(pid), OBDII_STATUS_SUCCESS);
}

TEST_F(J2534ChannelTest, FreezeFrameScanReadsNothing) {
  Connect("ulvoz=500");
  ObdiiPidJ2534Channel pid(&context_, 1, OBDII_J2534_CHANNEL_ULVOZ_VOLTAGE);
  // The first argument asks for freeze frame data. The scan is refused before the channel is read,
  // so the read time stays 0 although the device has the channel.
  EXPECT_NE(pid.Scan(true, 0), OBDII_STATUS_SUCCESS);
  EXPECT_EQ(pid.GetReadTime(), 0);
}

// Module names match in any case. Kiltrax adds a voltage and a temperature PID for each of six
// channels, so channel n has its voltage at index 2(n - 1) and its temperature right after it. The
// four Ulvoz PIDs are appended behind those twelve.
TEST(J2534ChannelPid, ModuleNamesAddTheirChannelPidsButNoReader) {
  ObdiiContext context;
  ObdiiPidList& pids = context.GetPidList();
  ASSERT_TRUE(ObdiiAuxInputAddPids(&context, "KILTRAX", pids));
  ASSERT_EQ(pids.GetCount(), 12u);
  EXPECT_STREQ(pids.GetAt(0)->GetUniqueId().c_str(), "AUX.KILTRAX.CH1_V");
  EXPECT_STREQ(pids.GetAt(1)->GetUniqueId().c_str(), "AUX.KILTRAX.CH1_TEMP");
  EXPECT_STREQ(pids.GetAt(2)->GetUniqueId().c_str(), "AUX.KILTRAX.CH2_V");
  EXPECT_STREQ(pids.GetAt(11)->GetUniqueId().c_str(), "AUX.KILTRAX.CH6_TEMP");
  ASSERT_TRUE(ObdiiAuxInputAddPids(&context, "ulvoz", pids));
  ASSERT_EQ(pids.GetCount(), 16u);
  EXPECT_STREQ(pids.GetAt(12)->GetUniqueId().c_str(), "AUX.ULVOZ.CH1_V");
  EXPECT_STREQ(pids.GetAt(15)->GetUniqueId().c_str(), "AUX.ULVOZ.CH4_V");
  // No reader of either exists: the names are unknown before any port is opened.
  EXPECT_EQ(ObdiiAuxInputCreateByName("ttyUSB99", "Kiltrax", &context, false), OBDII_STATUS_UNKNOWN_AUX_INPUT_TYPE);
  EXPECT_EQ(ObdiiAuxInputCreateByName("ttyUSB99", "Ulvoz", &context, false), OBDII_STATUS_UNKNOWN_AUX_INPUT_TYPE);
  // For contrast, these names do have readers, so creation gets as far as the port and fails
  // there.
  EXPECT_EQ(ObdiiAuxInputCreateByName("ttyUSB99", "TechEdge", &context, false), OBDII_STATUS_DATA_PORT_OPEN_FAILED);
  EXPECT_EQ(ObdiiAuxInputCreateByName("ttyUSB99", "KSN", &context, false), OBDII_STATUS_DATA_PORT_OPEN_FAILED);
  // A failed creation must not leave an input registered in the context.
  EXPECT_EQ(context.GetAuxInputCount(), 0u);
}

}  // namespace
