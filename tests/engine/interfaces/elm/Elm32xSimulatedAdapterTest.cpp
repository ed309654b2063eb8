// The driver against the simulated ELM327 on a pseudo-terminal and on a
// loopback TCP port, as the engine drives it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/ObdiiMessage.h"
#include "engine/interfaces/elm/ObdiiInterfaceElm32x.h"
#include "simulator/SimVehicle.h"
#include "simulator/elm327/SimElm327Pty.h"
#include "simulator/elm327/SimElm327Tcp.h"
#include "tests/engine/interfaces/elm/Elm32xTestSupport.h"
#include "tests/engine/ports/PseudoTerminal.h"

namespace {

// Compares whole commands, so "010C" is not found in a list that holds only "010C1"; several tests
// rely on that difference. The list is kept in a local so that begin and end belong to the same
// vector.
bool Sent(const SimElm327& adapter, const std::string& command) {
  const std::vector<std::string> commands = adapter.Commands();
  return std::find(commands.begin(), commands.end(), command) != commands.end();
}

// One request and its first answer, as the engine asks for it.
bool Ask(ObdiiInterface& driver, uint8_t mode, uint8_t pid, ObdiiMessage& answer, int32_t expected = 1) {
  ObdiiJ1979Message request(mode, pid);
  request.SetValidProtocols(OBDII_PROTOCOL_ALL_OBDII);
  // Set before the send because the count can become part of the command: with 1, PID $0C goes out
  // as "010C1" on the simulator's default chip.
  driver.SetExpectedResponseCount(expected);
  // The receive runs only after a successful send. False therefore means that either step failed,
  // and the answer must not be read then.
  return driver.SendMessage(request, true) && driver.ReceiveResponse(request, answer, 1000);
}

class Elm32xSimulatedAdapter : public ::testing::Test {
 protected:
  // Runs before each test body, so the Wi-Fi candidates already lead nowhere when a driver starts
  // its search.
  void SetUp() override { special_.PointAtLoopback(); }

  // Fresh for each test. The simulators built on it are locals of the test bodies, so they are
  // gone before it is destroyed.
  SimVehicle vehicle_;
  // Its destructor resets every candidate, which also undoes an endpoint that a test has set
  // itself.
  Elm32xSpecialPortsOnLoopback special_;
};

// Takes the full path of a current chip: find the port, identify the chip, raise the rate, find
// the protocol, then read single-frame and multi-frame answers.
TEST_F(Elm32xSimulatedAdapter, AutoSearchFindsThePtyRaisesTheRateAndReadsPids) {
  SimElm327Pty sim(vehicle_);
  ASSERT_TRUE(sim.IsOpen());
  PtyElm32x driver(sim.SlavePath());

  ASSERT_EQ(OBDII_STATUS_SUCCESS, driver.OpenConnection(OBDII_PROTOCOL_ALL_OBDII));
  EXPECT_EQ(ELM32X_IC_ELM327, driver.GetIcType());
  EXPECT_EQ(ELM32X_BRAND_ELM, driver.GetBrand());
  EXPECT_EQ(1, driver.GetVersionMajor());
  EXPECT_EQ(4, driver.GetVersionMinor());
  EXPECT_EQ(OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500, driver.GetProtocol());
  EXPECT_EQ(115200u, driver.GetDetectedBaudRate());
  // Checked at the simulator as well, since the driver's own figure would not show that the chip
  // moved with it.
  EXPECT_EQ(115200u, sim.Adapter().Rate());
  EXPECT_TRUE(Sent(sim.Adapter(), "ATBRD 23"));

  ObdiiMessage answer;
  ASSERT_TRUE(Ask(driver, 0x01, 0x0C, answer));
  // Four bytes are the mode, the PID and a two-byte value. The answer's mode is the request's plus
  // 0x40, so 0x01 comes back as 0x41.
  ASSERT_EQ(4u, answer.GetDataByteCount());
  EXPECT_EQ(0x41, answer.GetDataByte(0));
  EXPECT_EQ(0x0C, answer.GetDataByte(1));
  // The 11-bit CAN ID 0x7E8 sits at the end of the four header bytes: 0x07 in byte 2 and 0xE8 in
  // byte 3.
  EXPECT_EQ(0x07, answer.GetHeaderByte(2));
  EXPECT_EQ(0xE8, answer.GetHeaderByte(3));
  EXPECT_TRUE(Sent(sim.Adapter(), "010C1"));

  // The VIN comes in a first frame and its consecutive frames.
  ASSERT_TRUE(Ask(driver, 0x09, 0x02, answer));
  // The text starts after three bytes: the mode 0x49, the PID 0x02 and the item count. The length
  // of 17 is given because the message bytes are not a terminated string.
  const std::string vin(reinterpret_cast<const char*>(answer.GetDataBytes()) + 3, 17);
  EXPECT_EQ(vehicle_.Ecu(0).Profile().vin, vin);

  // Trouble codes: Mode $03 answers from the engine ECU.
  ASSERT_TRUE(Ask(driver, 0x03, 0x00, answer, -1));
  EXPECT_EQ(0x43, answer.GetDataByte(0));

  EXPECT_EQ(OBDII_STATUS_SUCCESS, driver.PingInterface());
}

// The driver does ask for the new rate, but the switch is never confirmed, so both ends must
// finish on 38400. The closing request shows that the link still carries traffic after the failed
// try.
TEST_F(Elm32xSimulatedAdapter, UnconfirmedRateSwitchReturnsToTheOldRate) {
  SimElm327Config config;
  config.rateSwitchWaitMs = 0;  // the chip gives up on the new rate at once
  SimElm327Pty sim(vehicle_, config);
  PtyElm32x driver(sim.SlavePath());

  ASSERT_EQ(OBDII_STATUS_SUCCESS, driver.OpenConnection(OBDII_PROTOCOL_ALL_OBDII));
  EXPECT_TRUE(Sent(sim.Adapter(), "ATBRD 23"));
  EXPECT_EQ(38400u, driver.GetDetectedBaudRate());
  EXPECT_EQ(38400u, sim.Adapter().Rate());
  ObdiiMessage answer;
  ASSERT_TRUE(Ask(driver, 0x01, 0x0C, answer));
  EXPECT_EQ(0x0C, answer.GetDataByte(1));
}

TEST_F(Elm32xSimulatedAdapter, WifiAdapterOnLoopbackTcp) {
  SimElm327Tcp sim(vehicle_);
  ASSERT_TRUE(sim.IsOpen());
  // Replaces the closed port that SetUp gave this candidate, so it has to come before
  // OpenConnection. The other two candidates still lead nowhere.
  ASSERT_TRUE(ObdiiInterfaceElm32x::SetSpecialPortEndpoint("ELM_SPECIAL_PORT_KSNTavuWiFi", sim.Endpoint().c_str()));
  // No serial port is listed, which leaves the TCP endpoint as the only adapter the search can
  // reach.
  PtyElm32x driver("", false);

  ASSERT_EQ(OBDII_STATUS_SUCCESS, driver.OpenConnection(OBDII_PROTOCOL_ALL_OBDII));
  EXPECT_EQ(OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500, driver.GetProtocol());
  // A TCP link has no serial rate: the driver reports 0 and must not try to raise one.
  EXPECT_EQ(0u, driver.GetDetectedBaudRate());
  EXPECT_TRUE(Sent(sim.Adapter(), "ATE0"));
  EXPECT_FALSE(Sent(sim.Adapter(), "ATBRD 23"));

  ObdiiMessage answer;
  ASSERT_TRUE(Ask(driver, 0x01, 0x0D, answer));
  EXPECT_EQ(0x41, answer.GetDataByte(0));
  EXPECT_EQ(0x0D, answer.GetDataByte(1));
}

TEST_F(Elm32xSimulatedAdapter, NoAdapterAnywhereIsNotFound) {
  // With no serial port listed and all Wi-Fi candidates on a closed port, the search runs out of
  // places to look.
  PtyElm32x driver("", false);
  EXPECT_EQ(OBDII_STATUS_INTERFACE_NOT_FOUND, driver.OpenConnection(OBDII_PROTOCOL_ALL_OBDII));
}

TEST_F(Elm32xSimulatedAdapter, OldChipKeepsTheRateAndSendsNoResponseCount) {
  SimElm327Config config;
  config.identification = "ELM327 v1.1";
  // On J1850 the search of an old chip ends early.
  SimVehicleConfig vehicleConfig;
  vehicleConfig.bus = SimBus::J1850Vpw;
  // A local vehicle replaces the fixture's, whose default configuration answers on 11-bit CAN at
  // 500K.
  SimVehicle vehicle(vehicleConfig);
  SimElm327Pty sim(vehicle, config);
  PtyElm32x driver(sim.SlavePath());

  ASSERT_EQ(OBDII_STATUS_SUCCESS, driver.OpenConnection(OBDII_PROTOCOL_ALL_OBDII));
  EXPECT_EQ(38400u, driver.GetDetectedBaudRate());
  EXPECT_FALSE(Sent(sim.Adapter(), "ATBRD 23"));
  ObdiiMessage answer;
  ASSERT_TRUE(Ask(driver, 0x01, 0x0C, answer));
  // The pair shows that the request went out bare and that the form with the count was not used,
  // although Ask set an expected count of 1.
  EXPECT_TRUE(Sent(sim.Adapter(), "010C"));
  EXPECT_FALSE(Sent(sim.Adapter(), "010C1"));
}

TEST_F(Elm32xSimulatedAdapter, CloneSearchesThroughTheChipAndAsksForTheDescription) {
  SimElm327Config config;
  // The text names both the clone and an ELM327 v1.4. The clone's name must win: a genuine v1.4
  // would get "ATBRD 23" and the response count, and this one gets neither.
  config.identification = "OBDKey 1.30 ELM327 v1.4";
  SimElm327Pty sim(vehicle_, config);
  PtyElm32x driver(sim.SlavePath());

  ASSERT_EQ(OBDII_STATUS_SUCCESS, driver.OpenConnection(OBDII_PROTOCOL_ALL_OBDII));
  EXPECT_EQ(ELM32X_BRAND_OBDKEY, driver.GetBrand());
  EXPECT_EQ(OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500, driver.GetProtocol());
  EXPECT_EQ(38400u, driver.GetDetectedBaudRate());
  EXPECT_TRUE(Sent(sim.Adapter(), "ATCA1"));
  // The chip finds the bus itself while answering this request. The driver then asks for the
  // protocol's description with ATDP, not for its number with ATDPN.
  EXPECT_TRUE(Sent(sim.Adapter(), "0100"));
  EXPECT_TRUE(Sent(sim.Adapter(), "ATDP"));
  EXPECT_FALSE(Sent(sim.Adapter(), "ATDPN"));
  EXPECT_FALSE(Sent(sim.Adapter(), "ATBRD 23"));
  // A position of 0 means that the command starts with ATST; a command without that text gives
  // npos and passes.
  for (const std::string& command : sim.Adapter().Commands()) EXPECT_NE(0u, command.find("ATST")) << command;

  ObdiiMessage answer;
  ASSERT_TRUE(Ask(driver, 0x01, 0x0C, answer));
  EXPECT_TRUE(Sent(sim.Adapter(), "010C"));
}

TEST_F(Elm32xSimulatedAdapter, UnknownChipIsNotSupported) {
  SimElm327Config config;
  // This text carries the ELM brand but no supported chip type, so the caller gets the same status
  // as when no adapter exists.
  config.identification = "ELM329 v2.1";
  SimElm327Pty sim(vehicle_, config);
  PtyElm32x driver(sim.SlavePath());
  EXPECT_EQ(OBDII_STATUS_INTERFACE_NOT_FOUND, driver.OpenConnection(OBDII_PROTOCOL_ALL_OBDII));
}

TEST_F(Elm32xSimulatedAdapter, ManualSearchFindsAJ1850Vehicle) {
  SimVehicleConfig vehicleConfig;
  vehicleConfig.bus = SimBus::J1850Vpw;
  SimVehicle vehicle(vehicleConfig);
  SimElm327Pty sim(vehicle);
  PtyElm32x driver(sim.SlavePath());

  ASSERT_EQ(OBDII_STATUS_SUCCESS, driver.OpenConnection(OBDII_PROTOCOL_ALL_OBDII));
  EXPECT_EQ(OBDII_PROTOCOL_OBDII_J1850VPW, driver.GetProtocol());
  // ATTP6 is tried and does not fit this bus; ATTP2 is the one that does. These checks show that
  // both were sent, not in which order.
  EXPECT_TRUE(Sent(sim.Adapter(), "ATTP6"));
  EXPECT_TRUE(Sent(sim.Adapter(), "ATTP2"));
  ObdiiMessage answer;
  ASSERT_TRUE(Ask(driver, 0x01, 0x0C, answer));
  EXPECT_EQ(0x41, answer.GetDataByte(0));
  EXPECT_EQ(0x0C, answer.GetDataByte(1));
  // The three header bytes 68 6A F1 address a J1850 request to all OBD modules from the tester at
  // F1.
  EXPECT_TRUE(Sent(sim.Adapter(), "ATSH686AF1"));
}

TEST_F(Elm32xSimulatedAdapter, KLineVehicleOnAGivenProtocolShowsBusInit) {
  SimVehicleConfig vehicleConfig;
  vehicleConfig.bus = SimBus::Iso9141;
  SimVehicle vehicle(vehicleConfig);
  SimElm327Pty sim(vehicle);
  PtyElm32x driver(sim.SlavePath());

  // A single given protocol leaves nothing to search for, so the test can look for its one ATTP
  // command.
  ASSERT_EQ(OBDII_STATUS_SUCCESS, driver.OpenConnection(OBDII_PROTOCOL_OBDII_ISO9141_SLOW_INIT));
  const std::vector<std::string> commands = sim.Adapter().Commands();
  const auto tp = std::find(commands.begin(), commands.end(), "ATTP3");
  // Has to stop the test on failure, because the next lines dereference the neighbours of this
  // iterator.
  ASSERT_NE(commands.end(), tp);
  // ATM0 switches the chip's protocol memory off directly before the protocol is tried, and ATM1
  // switches it on again directly after.
  EXPECT_EQ("ATM0", *(tp - 1));
  EXPECT_EQ("ATM1", *(tp + 1));
  // The first request waits through the chip's "BUS INIT: ...OK".
  ObdiiMessage answer;
  ASSERT_TRUE(Ask(driver, 0x01, 0x0C, answer));
  EXPECT_EQ(0x41, answer.GetDataByte(0));
}

TEST_F(Elm32xSimulatedAdapter, NoDataEndsTheReceiveAndTheNextRequestStillWorks) {
  SimElm327Pty sim(vehicle_);
  PtyElm32x driver(sim.SlavePath());
  ASSERT_EQ(OBDII_STATUS_SUCCESS, driver.OpenConnection(OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500));

  ObdiiMessage answer;
  // No ECU has PID $FE: the chip answers "NO DATA".
  EXPECT_FALSE(Ask(driver, 0x01, 0xFE, answer, -1));
  // Anything left over from the "NO DATA" reply would be read here as the answer; the PID check
  // below tells the two requests apart.
  ASSERT_TRUE(Ask(driver, 0x01, 0x0C, answer));
  EXPECT_EQ(0x0C, answer.GetDataByte(1));
}

TEST_F(Elm32xSimulatedAdapter, ReEstablishFindsTheAdapterAgain) {
  SimElm327Pty sim(vehicle_);
  PtyElm32x driver(sim.SlavePath());
  ASSERT_EQ(OBDII_STATUS_SUCCESS, driver.OpenConnection(OBDII_PROTOCOL_ALL_OBDII));
  ASSERT_EQ(OBDII_STATUS_SUCCESS, driver.CloseConnection());
  // No protocol is passed, so the driver has to reopen the port and settle on the same one by
  // itself.
  EXPECT_EQ(OBDII_STATUS_SUCCESS, driver.ReEstablishVehicleCommunications());
  EXPECT_EQ(OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500, driver.GetProtocol());
  ObdiiMessage answer;
  ASSERT_TRUE(Ask(driver, 0x01, 0x0C, answer));
}

}  // namespace
