/*
 * Checks how a configuration text becomes a SimPassThruConfig and how that in turn becomes the
 * SimVehicleConfig the simulated vehicle is built from. Most tests are tables:
 * SimPassThruParseConfig reads each row's text, a refused row ends there or after a look at the
 * error, and an accepted one has its values compared. The tests of the drive and the tyres go on
 * through SimPassThruVehicleConfig, so they also show that the parsed values reach the vehicle.
 * The rows mark the limits by pairs, the last value accepted beside the first one refused.
 */
#include <gtest/gtest.h>

#include "simulator/passthru/SimPassThruConfig.h"

TEST(SimPassThruConfig, ParsesItemsAndRefusesBadOnes) {
  // Items may be separated by semicolons, commas, spaces or line breaks, with blanks at both ends.
  // The delay is accepted from 0 to 10000, and a VIN of 18 characters is one too many. Lower case
  // and quotes pass in a VIN, a hyphen doesn't.
  const struct {
    const char* text;
    bool ok;
    SimPassThruBus bus;
    // -1 stands for a delay that was not given, which differs from an explicit delay of 0.
    int delay;
    const char* vin;
    bool silent;
  } cases[] = {
      {"", true, SimPassThruBus::Can11Bit, -1, "", false},
      {"bus=can29", true, SimPassThruBus::Can29Bit, -1, "", false},
      {" bus=j1850vpw;delay=0 , vin=ABC123\nsilent=1 ", true, SimPassThruBus::J1850Vpw, 0, "ABC123", true},
      {"bus=iso9141;silent=false;delay=10000", true, SimPassThruBus::Iso9141, 10000, "", false},
      {"bus=pwm", false, SimPassThruBus::Can11Bit, -1, "", false},
      {"delay=10001", false, SimPassThruBus::Can11Bit, -1, "", false},
      {"delay=-1", false, SimPassThruBus::Can11Bit, -1, "", false},
      {"delay=", false, SimPassThruBus::Can11Bit, -1, "", false},
      {"delay=99999999999", false, SimPassThruBus::Can11Bit, -1, "", false},
      {"vin=1VXDR3SMN0R0000421", false, SimPassThruBus::Can11Bit, -1, "", false},
      {"vin=1vxdr3'\"0R", true, SimPassThruBus::Can11Bit, -1, "1vxdr3'\"0R", false},
      {"vin=AB-12", false, SimPassThruBus::Can11Bit, -1, "", false},
      {"silent=yes", false, SimPassThruBus::Can11Bit, -1, "", false},
      {"colour=red", false, SimPassThruBus::Can11Bit, -1, "", false},
      {"bus", false, SimPassThruBus::Can11Bit, -1, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    SimPassThruConfig config;
    // The marker shows two rules at once. A refused text leaves the VIN as it was, and an accepted
    // text without a vin item sets it back to empty instead of keeping the old value.
    config.vin = "unchanged";
    std::string error;
    ASSERT_EQ(c.ok, SimPassThruParseConfig(c.text, config, error));
    if (!c.ok) {
      EXPECT_FALSE(error.empty());
      EXPECT_EQ("unchanged", config.vin);
      continue;
    }
    EXPECT_EQ(c.bus, config.bus);
    EXPECT_EQ(c.delay, config.responseDelayMs);
    EXPECT_EQ(c.vin, config.vin);
    EXPECT_EQ(c.silent, config.silent);
  }
}

TEST(SimPassThruConfig, DescribesTheVehicle) {
  SimPassThruConfig config;
  config.bus = SimPassThruBus::J1850Vpw;
  config.responseDelayMs = 3;
  config.vin = "XYZ";
  SimVehicleConfig vehicle = SimPassThruVehicleConfig(config);
  EXPECT_EQ(SimBus::J1850Vpw, vehicle.bus);
  ASSERT_EQ(2u, vehicle.ecus.size());
  // The VIN is looked for in the first ECU, while the delay has to reach both.
  EXPECT_EQ("XYZ", vehicle.ecus[0].vin);
  for (const SimEcuProfile& ecu : vehicle.ecus) EXPECT_EQ(3, ecu.responseDelayMs);

  config.bus = SimPassThruBus::Can29Bit;
  config.silent = true;
  vehicle = SimPassThruVehicleConfig(config);
  // A silent vehicle is one without ECUs, so nobody is there to answer. Its bus is then
  // Can11Bit500, even though the configuration asked for 29 bits.
  EXPECT_EQ(SimBus::Can11Bit500, vehicle.bus);
  EXPECT_TRUE(vehicle.ecus.empty());
}

TEST(SimPassThruConfig, ParsesTheDataAcquisitionModules) {
  // Numbers in a list are separated by colons and have to fit 32 bits: 4294967295 passes and
  // 4294967296 doesn't. Six kiltrax numbers are accepted and seven refused. An empty place, as in
  // 1::2 or 1:, refuses the whole text.
  const struct {
    const char* text;
    bool ok;
    std::vector<uint32_t> kiltrax;
    // -1 means that no count was given; 0 is a count of its own and must stay distinct from it.
    long kiltraxCount;
    std::vector<uint32_t> ulvoz;
  } cases[] = {
      {"", true, {}, -1, {}},
      {"kiltrax=6125", true, {6125}, -1, {}},
      {"kiltrax=1:2:3:4:5:6;kiltraxcount=0;ulvoz=0:4294967295", true, {1, 2, 3, 4, 5, 6}, 0, {0, 4294967295u}},
      {"kiltraxcount=1000", true, {}, 1000, {}},
      {"kiltrax=1:2:3:4:5:6:7", false, {}, -1, {}},
      {"ulvoz=1:2:3:4:5", false, {}, -1, {}},
      {"ulvoz=4294967296", false, {}, -1, {}},
      {"kiltrax=1::2", false, {}, -1, {}},
      {"kiltrax=", false, {}, -1, {}},
      {"kiltrax=1:", false, {}, -1, {}},
      {"kiltraxcount=1001", false, {}, -1, {}},
      {"kiltraxcount=1:2", false, {}, -1, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    SimPassThruConfig config;
    std::string error;
    ASSERT_EQ(c.ok, SimPassThruParseConfig(c.text, config, error));
    // For a refused text nothing is promised here about the values left in config.
    if (!c.ok) continue;
    EXPECT_EQ(c.kiltrax, config.kiltrax);
    EXPECT_EQ(c.kiltraxCount, config.kiltraxCount);
    EXPECT_EQ(c.ulvoz, config.ulvoz);
  }
}

TEST(SimPassThruConfig, ChoosesTheDriveAndRefusesAnUnknownOne) {
  const struct {
    const char* text;
    bool ok;
    SimDrive drive;
    // 15 is the launch second when the text names none, for any of the drives.
    double launch;
    double start;
    // The default lets rows that don't deal with this item leave it out.
    double from = 0;
  } cases[] = {
      {"", true, SimDrive::Cycle, 15, 0},
      {"bus=can11; delay=0; from=22", true, SimDrive::Cycle, 15, 0, 22},
      {"from=0 start=2", true, SimDrive::Cycle, 15, 2, 0},
      {"from=3600", true, SimDrive::Cycle, 15, 0, 3600},
      {"from=3601", false, SimDrive::Cycle, 15, 0},
      {"from=2.5", false, SimDrive::Cycle, 15, 0},
      {"from=", false, SimDrive::Cycle, 15, 0},
      {"drive=cycle", true, SimDrive::Cycle, 15, 0},
      {"drive=dyno start=3", true, SimDrive::Dyno, 15, 3},
      {"delay=50; drive=dragrun; launch=15", true, SimDrive::DragRun, 15, 0},
      {"launch=0;drive=dragrun;start=3600", true, SimDrive::DragRun, 0, 3600},
      {"drive=fast", false, SimDrive::Cycle, 15, 0},
      {"drive=", false, SimDrive::Cycle, 15, 0},
      {"drive=Dyno", false, SimDrive::Cycle, 15, 0},
      {"launch=3601", false, SimDrive::Cycle, 15, 0},
      {"launch=-1", false, SimDrive::Cycle, 15, 0},
      {"launch=1.5", false, SimDrive::Cycle, 15, 0},
      {"start=", false, SimDrive::Cycle, 15, 0},
      {"start=99999999999", false, SimDrive::Cycle, 15, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    SimPassThruConfig config;
    std::string error;
    ASSERT_EQ(c.ok, SimPassThruParseConfig(c.text, config, error));
    if (!c.ok) {
      // The error has to quote the refused item. Refused rows hold a single item, so the row's
      // whole text can be searched for.
      EXPECT_NE(std::string::npos, error.find(c.text)) << error;
      continue;
    }
    const SimVehicleConfig vehicle = SimPassThruVehicleConfig(config);
    EXPECT_EQ(c.drive, vehicle.drive.drive);
    // The seconds are whole numbers from 0 to 3600: 3601, -1 and 1.5 are refused. They are
    // compared in the vehicle's configuration, so a value that was parsed but not passed on would
    // fail too.
    EXPECT_EQ(c.launch, vehicle.drive.launchSeconds);
    EXPECT_EQ(c.start, vehicle.drive.startSeconds);
    EXPECT_EQ(c.from, vehicle.drive.fromSeconds);
  }
}

TEST(SimPassThruConfig, TheStartFileIsAnAbsolutePath) {
  // A slash and 4095 letters make 4096 characters, the longest path accepted; the row with one
  // more letter is refused.
  const std::string longest = "/" + std::string(4095, 'f');
  const struct {
    std::string text;
    bool ok;
    std::string file;
  } cases[] = {
      {"", true, ""},
      {"start=3600 startfile=/tmp/go", true, "/tmp/go"},
      {"startfile=" + longest, true, longest},
      {"startfile=" + longest + "f", false, ""},
      {"startfile=go", false, ""},
      {"startfile=/", false, ""},
      {"startfile=", false, ""},
  };
  for (const auto& c : cases) {
    // The trace is cut to 40 characters, or the longest paths would fill the output.
    SCOPED_TRACE(c.text.substr(0, 40));
    SimPassThruConfig config;
    std::string error;
    ASSERT_EQ(c.ok, SimPassThruParseConfig(c.text, config, error)) << error;
    // This is checked for refused rows as well: a path that was not accepted must not be left in
    // config.
    EXPECT_EQ(c.file, config.startFile);
  }
}

TEST(SimPassThruConfig, TyrePressuresGoToTheEngineEcusTyreAnswers) {
  const struct {
    const char* text;
    bool ok;
    // Five pressures, and exactly five have to be given. Each is sent as one byte, so 255 is
    // accepted and 256 refused. Index 3 is the right rear.
    SimTirePressures psi;
  } cases[] = {
      {"", true, {35, 35, 33, 33, 60}},
      {"tires=40:40:40:10:60", true, {40, 40, 40, 10, 60}},
      {"tires=0:255:1:2:3", true, {0, 255, 1, 2, 3}},
      {"tires=40:40:40:10", false, {}},
      {"tires=40:40:40:10:60:1", false, {}},
      {"tires=40:40:40:10:256", false, {}},
      {"tires=40:40:-1:10:60", false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    SimPassThruConfig config;
    std::string error;
    ASSERT_EQ(c.ok, SimPassThruParseConfig(c.text, config, error));
    if (!c.ok) continue;
    EXPECT_EQ(c.psi, config.tires);
    const SimVehicleConfig vehicle = SimPassThruVehicleConfig(config);
    // Right rear: data identifier $2A04; its transmitter id $2A14.
    const std::vector<SimCannedAnswer>& answers = vehicle.ecus.front().cannedAnswers;
    // A request without exactly one canned answer gives back an empty vector, so the comparison
    // fails and shows both sides instead of reading a missing element.
    const auto answerTo = [&](std::vector<uint8_t> request) {
      for (const SimCannedAnswer& canned : answers)
        if (canned.request == request && canned.answers.size() == 1) return canned.answers[0];
      return std::vector<uint8_t>();
    };
    // The answer repeats the request with $22 raised by $40 to $62, then adds the pressure. For
    // 40:40:40:10:60 it is 62 2A 04 0A.
    EXPECT_EQ(answerTo({0x22, 0x2A, 0x04}), (std::vector<uint8_t>{0x62, 0x2A, 0x04, c.psi[3]}));
    // The transmitter's id is the same in all accepted rows, whatever pressures were set.
    EXPECT_EQ(answerTo({0x22, 0x2A, 0x14}), (std::vector<uint8_t>{0x62, 0x2A, 0x14, 0x0A, 0x1B, 0x2C, 0x04}));
    EXPECT_EQ(answers.size(), 10u) << "the defaults are replaced, not added to";
  }
}
