// The driver against the simulated T16 on a pseudo-terminal and the
// simulated T21 behind a fake HID system, as the engine drives it.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ObdiiContext.h"
#include "engine/ObdiiInterfaceFactory.h"
#include "engine/ObdiiMessage.h"
#include "engine/ObdiiOptions.h"
#include "simulator/SimVehicle.h"
#include "simulator/t16/SimT16Pty.h"
#include "tests/engine/TraceCapture.h"
#include "tests/engine/interfaces/t16/T16TestSupport.h"

namespace {

using Bytes = std::vector<uint8_t>;

SimVehicleConfig OnBus(SimBus bus) {
  SimVehicleConfig config;
  config.bus = bus;
  return config;
}

// Picks byte 1, the command, from each request. A frame too short to have one gives 0, so the list
// keeps one entry a frame.
std::vector<uint8_t> Commands(const SimT16& t16) {
  std::vector<uint8_t> commands;
  for (const SimT16::Frame& frame : t16.Requests()) commands.push_back(frame.size() > 1 ? frame[1] : 0);
  return commands;
}

// Sends a request and waits for its answer as the engine would. The expected count has to be set
// before the send, because it decides which command carries the request. If the send fails, no
// receive is tried.
bool Ask(ObdiiInterface& driver, uint8_t mode, uint8_t pid, ObdiiMessage& answer, int32_t expected = 1) {
  ObdiiJ1979Message request(mode, pid);
  request.SetValidProtocols(OBDII_PROTOCOL_ALL_OBDII);
  driver.SetExpectedResponseCount(expected);
  return driver.SendMessage(request, true) && driver.ReceiveResponse(request, answer, 1000);
}

// The host callback is a plain function and cannot reach the fixture, so the recorded states live
// in a static list.
std::vector<std::pair<uint32_t, uint32_t>>& States() {
  static std::vector<std::pair<uint32_t, uint32_t>> states;
  return states;
}

int32_t RecordState(uint32_t mask, uint32_t value) {
  States().emplace_back(mask, value);
  return 0;
}

// Installs a host callback that records the states the driver reports, so that a test can compare
// them.
class T16Simulated : public TraceCapture {
 protected:
  void SetUp() override {
    TraceCapture::SetUp();
    // The list outlives each test, so entries of an earlier one must go first.
    States().clear();
    // The cast hides the function's real type, so RecordState() must keep the signature with which
    // slot 7 is called.
    context_.GetHostCallbacks().SetCallback(7, reinterpret_cast<ObdiiHostFunction>(&RecordState));
  }

  ObdiiContext context_;
};

TEST_F(T16Simulated, SearchFindsTheT16OnASerialLineAndReadsPids) {
  SimVehicle vehicle(OnBus(SimBus::J1850Vpw));
  SimT16Pty sim(vehicle);
  ASSERT_TRUE(sim.IsOpen());
  // Given the pseudo-terminal's path, the driver meets the simulated T16 when its search reaches a
  // serial line.
  SeamT16 driver(sim.SlavePath());
  driver.SetContext(&context_);

  ASSERT_EQ(OBDII_STATUS_SUCCESS, driver.OpenConnection(OBDII_PROTOCOL_ALL_OBDII));
  EXPECT_EQ(OBDII_PROTOCOL_OBDII_J1850VPW, driver.GetProtocol());
  // USB is tried first and the search ends at the first serial line, because the T16 answers
  // there.
  EXPECT_EQ(std::vector<std::string>({"USB", "ttyS0"}), driver.opened);
  EXPECT_TRUE(Printed("T16 interface not found on USB!"));
  EXPECT_TRUE(Printed("Found T16 interface on ttyS0!"));
  const std::vector<std::pair<uint32_t, uint32_t>> found = {{1, 1}};
  // One report, with mask 1 and value 1, is all that the opening may send to the host.
  EXPECT_EQ(found, States());
  // Search, open and establish each ask for the battery; then PWM, then VPW.
  const std::vector<uint8_t> commands = Commands(sim.Interface());
  // 0x80 is the PWM attempt, which this vehicle does not answer. 0x49 is the VPW attempt, and
  // nothing follows it because it succeeds.
  EXPECT_EQ(std::vector<uint8_t>({0x83, 0x83, 0x83, 0x80, 0x49}), commands);
  const Bytes vpw = {0x22, 0x49, 0x05, 0x68, 0x6A, 0xF1, 0x01, 0x00, 0, 0, 0, 0, 0, 0, 0x12};
  EXPECT_EQ(vpw, sim.Interface().Requests().back());

  ObdiiMessage answer;
  ASSERT_TRUE(Ask(driver, 0x01, 0x0C, answer));
  EXPECT_EQ(3u, answer.GetHeaderByteCount());
  // Eight bytes are returned although an engine speed answer fills four of them: 41, 0C and two
  // value bytes.
  EXPECT_EQ(8u, answer.GetDataByteCount());
  EXPECT_EQ(0x41, answer.GetDataByte(0));
  EXPECT_EQ(0x0C, answer.GetDataByte(1));
  // With one answer expected the request goes out as 0x82; the next test gets 0x49 for an open
  // number of answers.
  EXPECT_EQ(0x82, sim.Interface().Requests().back()[1]);
  EXPECT_EQ(OBDII_STATUS_SUCCESS, driver.PingInterface());
  double volts = 0;
  EXPECT_EQ(1, driver.T16GetBatteryVoltage(&volts));
  EXPECT_DOUBLE_EQ(13.8, volts);
  EXPECT_EQ(OBDII_STATUS_SUCCESS, driver.CloseConnection());
  // Closing forgets the protocol but keeps the port object.
  EXPECT_EQ(OBDII_PROTOCOL_NONE, driver.GetProtocol());
  EXPECT_NE(nullptr, driver.GetDataPort());
}

TEST_F(T16Simulated, SeveralExpectedResponsesUseTheFilteringCommand) {
  SimVehicle vehicle(OnBus(SimBus::J1850Vpw));
  SimT16Pty sim(vehicle);
  SeamT16 driver(sim.SlavePath());
  driver.SetContext(&context_);
  ASSERT_EQ(OBDII_STATUS_SUCCESS, driver.OpenConnection(OBDII_PROTOCOL_OBDII_J1850VPW));
  // The text shows the protocol constant as a decimal number, so this line changes with the
  // constant.
  EXPECT_TRUE(Printed("Initialization from OBD-II protocol hint (268501008) successful!\n"));
  ObdiiMessage answer;
  // -1 leaves the number of answers open, unlike the default of 1.
  ASSERT_TRUE(Ask(driver, 0x01, 0x00, answer, -1));
  EXPECT_EQ(0x49, sim.Interface().Requests().back()[1]);
}

TEST_F(T16Simulated, AHintThatFailsIsFollowedByTheSearchOrder) {
  SimVehicle vehicle(OnBus(SimBus::Iso9141));
  SimT16Pty sim(vehicle);
  SeamT16 driver(sim.SlavePath());
  driver.SetContext(&context_);
  ASSERT_EQ(OBDII_STATUS_SUCCESS, driver.OpenConnection(OBDII_PROTOCOL_OBDII_ISO14230_FAST_INIT));
  EXPECT_EQ(OBDII_PROTOCOL_OBDII_ISO9141_SLOW_INIT, driver.GetProtocol());
  const std::vector<uint8_t> commands = Commands(sim.Interface());
  // After the three battery requests comes the hint, 0x87, which fails. The search then runs
  // through PWM and VPW and stops at 0x01, on which the ISO 9141 vehicle answers.
  EXPECT_EQ(std::vector<uint8_t>({0x83, 0x83, 0x83, 0x87, 0x80, 0x49, 0x01}), commands);
  ObdiiMessage answer;
  // Drops the requests of the opening, so the list checked below holds just what Ask() caused.
  sim.Interface().ClearRequests();
  ASSERT_TRUE(Ask(driver, 0x01, 0x0D, answer));
  EXPECT_EQ(0x41, answer.GetDataByte(0));
  // The keep-alive that goes first may have answers from every ECU; the
  // speed request expects one.
  EXPECT_EQ(std::vector<uint8_t>({0x10, 0x81}), Commands(sim.Interface()));
}

TEST_F(T16Simulated, AVehicleOnNoProtocolTheT16SpeaksGives104) {
  SimVehicle vehicle(OnBus(SimBus::Can11Bit500));
  // The T16 itself is present and answers, so the status tells of a failed protocol search and not
  // of a missing interface.
  SimT16Pty sim(vehicle);
  SeamT16 driver(sim.SlavePath());
  driver.SetContext(&context_);
  EXPECT_EQ(OBDII_STATUS_PROTOCOL_DETECTION_ERROR, driver.OpenConnection(OBDII_PROTOCOL_ALL_OBDII));
  EXPECT_EQ(OBDII_PROTOCOL_NONE, driver.GetProtocol());
}

TEST_F(T16Simulated, NoInterfaceAnywhereGives109) {
  // With neither a serial path nor a USB device there is nothing to find, and the driver is left
  // without a port.
  SeamT16 driver;
  driver.SetContext(&context_);
  EXPECT_EQ(OBDII_STATUS_INTERFACE_NOT_FOUND, driver.OpenConnection(OBDII_PROTOCOL_ALL_OBDII));
  EXPECT_EQ(nullptr, driver.GetDataPort());
}

TEST_F(T16Simulated, TheT21IsFoundOnUsbAndSendsSixteenByteFrames) {
  SimVehicle vehicle(OnBus(SimBus::J1850Vpw));
  SimT16 t21(vehicle);
  auto usb = SimulatedT21(t21);
  SeamT16 driver("", usb);
  driver.SetContext(&context_);

  ASSERT_EQ(OBDII_STATUS_SUCCESS, driver.OpenConnection(OBDII_PROTOCOL_ALL_OBDII));
  EXPECT_EQ(OBDII_DATA_PORT_T21_USB_HID, driver.GetDataPort()->GetPortType());
  EXPECT_TRUE(Printed("Found T16 interface on USB!"));
  // No serial line is opened once the T21 has answered on USB.
  EXPECT_EQ(std::vector<std::string>({"USB"}), driver.opened);
  // Report id 0, the 15 bytes of the request, its 16th byte 0, padding.
  Bytes battery(65, 0);
  // Everything sits one place later than in the request because of the report id: the sum, byte 14
  // of the request, is at 15. The report has 65 bytes, the id and 64 more.
  battery[1] = 0x22;
  battery[2] = 0x83;
  battery[15] = 0x83;
  EXPECT_EQ(battery, usb->written.front());

  ObdiiMessage answer;
  ASSERT_TRUE(Ask(driver, 0x01, 0x05, answer));
  EXPECT_EQ(0x41, answer.GetDataByte(0));
  EXPECT_EQ(0x05, answer.GetDataByte(1));
  double volts = 0;
  t21.SetBatteryByte(50);
  EXPECT_EQ(1, driver.T16GetBatteryVoltage(&volts));
  // 50 * 0.23 = 11.5, so the voltage comes from a new request and not from the 13.8 V default.
  EXPECT_DOUBLE_EQ(11.5, volts);
}

TEST_F(T16Simulated, TheT21ResendsOnceOnASumCheckErrorAndGivesUpAfterTheBound) {
  SimVehicle vehicle(OnBus(SimBus::J1850Vpw));
  SimT16 t21(vehicle);
  auto usb = SimulatedT21(t21);
  SeamT16 driver("", usb);
  driver.SetContext(&context_);
  ASSERT_EQ(OBDII_STATUS_SUCCESS, driver.OpenConnection(OBDII_PROTOCOL_OBDII_J1850VPW));

  // The opening has already sent requests; without this the counts below would include them.
  t21.ClearRequests();
  // One bad answer, then good ones: the ping succeeds at the second request, which is byte for
  // byte the first.
  t21.FailSumChecks(1);
  EXPECT_EQ(OBDII_STATUS_SUCCESS, driver.PingInterface());
  ASSERT_EQ(2u, t21.Requests().size());
  EXPECT_EQ(t21.Requests()[0], t21.Requests()[1]);

  t21.ClearRequests();
  // 100 is well beyond the bound of 3 resends, so the driver gives up before the failures do: four
  // requests in all.
  t21.FailSumChecks(100);
  EXPECT_EQ(OBDII_STATUS_INTERFACE_COMM_FAILURE, driver.PingInterface());
  EXPECT_EQ(1u + ObdiiInterfaceT16::kMaxSumCheckResends, t21.Requests().size());
}

TEST_F(T16Simulated, DetectT16LeavesOptionZeroAsItFoundIt) {
  SimVehicle vehicle(OnBus(SimBus::J1850Vpw));
  SimT16Pty sim(vehicle);
  ASSERT_TRUE(sim.IsOpen());
  // The simulated T16 now answers to 0x40, an address that the option's value does not lead to.
  sim.Interface().SetAddress(0x40);
  ObdiiInterfaceT16 driver("T16", new PseudoTerminalPort(sim.SlavePath()));
  // This test uses the driver class itself, without the search that opens a port, so it opens the
  // port by hand.
  ASSERT_TRUE(static_cast<PseudoTerminalPort*>(driver.GetDataPort())->Open("ttyS0"));
  driver.SetContext(&context_);
  // 300 does not fit a byte. If the detection put back a truncated value, 44 would be read below.
  context_.GetOptions().SetOption(OBDII_OPTION_T16_DESTINATION_ADDRESS, 300);

  EXPECT_EQ(OBDII_STATUS_SUCCESS, driver.DetectT16(0x40));
  double option = 0;
  context_.GetOptions().GetOptionFloat64(OBDII_OPTION_T16_DESTINATION_ADDRESS, &option);
  EXPECT_EQ(300, option);
  // The address asked for went out in the frame, although the option reads 300 before and after.
  EXPECT_EQ(0x40, sim.Interface().Requests().back()[0]);
  EXPECT_TRUE(Printed("T16 was detected!\n"));

  sim.Interface().ClearRequests();
  // 0x141 is cut to 0x41, to which the simulated T16 does not answer. The option must be put back
  // on failure too.
  EXPECT_EQ(OBDII_STATUS_INTERFACE_COMM_FAILURE, driver.DetectT16(0x141));
  context_.GetOptions().GetOptionFloat64(OBDII_OPTION_T16_DESTINATION_ADDRESS, &option);
  EXPECT_EQ(300, option);
  // Both rates were tried at the address's low byte.
  EXPECT_EQ(2u, sim.Interface().Requests().size());
  EXPECT_EQ(0x41, sim.Interface().Requests().back()[0]);
  EXPECT_TRUE(Printed("Trying 9600 baud...\n"));
  EXPECT_TRUE(Printed("T16 not detected!\n"));
}

// A HID device has no baud rate to vary, so a wrong address costs one request, against two on the
// serial line.
TEST_F(T16Simulated, DetectT16OnTheT21AsksOnce) {
  SimVehicle vehicle(OnBus(SimBus::J1850Vpw));
  SimT16 t21(vehicle);
  auto usb = SimulatedT21(t21);
  ObdiiInterfaceT16 driver("T16", ObdiiOpenT21UsbHidDataPort(std::make_unique<FakeHidBackend>(usb)));
  ASSERT_NE(nullptr, driver.GetDataPort());
  driver.SetContext(&context_);
  // The T21 answers at 0x22, so 0x23 finds nothing. The same driver can still detect it
  // afterwards.
  EXPECT_EQ(OBDII_STATUS_INTERFACE_COMM_FAILURE, driver.DetectT16(0x23));
  EXPECT_EQ(1u, t21.Requests().size());
  EXPECT_EQ(OBDII_STATUS_SUCCESS, driver.DetectT16(0x22));
}

TEST_F(T16Simulated, AVehicleThatDoesNotAnswerEndsTheReceive) {
  SimVehicle vehicle(OnBus(SimBus::J1850Vpw));
  SimT16 t21(vehicle);
  auto usb = SimulatedT21(t21);
  SeamT16 driver("", usb);
  driver.SetContext(&context_);
  ASSERT_EQ(OBDII_STATUS_SUCCESS, driver.OpenConnection(OBDII_PROTOCOL_OBDII_J1850VPW));
  // Mode $01 PID $7F is supported by no ECU: the interface reports error 7.
  ObdiiMessage request;
  // T16SendMessage() is called directly here, so the test supplies the header bytes itself.
  const uint8_t header[3] = {0x68, 0x6A, 0xF1};
  const uint8_t data[2] = {0x01, 0x7F};
  request.SetHeaderBytes(3, header);
  request.SetDataBytes(2, data);
  driver.SetExpectedResponseCount(1);
  ASSERT_EQ(1, driver.T16SendMessage(request));
  // The interface does answer, but with an error report. The receive takes it as the end of the
  // exchange and returns 0.
  EXPECT_EQ(0, driver.T16ReceiveMessage(500));
  EXPECT_TRUE(Printed("T16 says there was no response from the vehicle.\n"));
  EXPECT_EQ(7, driver.GetLastErrorCode());

  // A request longer than the frame's data is refused, nothing is sent.
  const uint8_t long_data[9] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09};
  // Replaces the two data bytes and keeps the header, which makes 3 + 9 = 12 bytes to carry.
  request.SetDataBytes(9, long_data);
  const size_t written = usb->written.size();
  EXPECT_EQ(0, driver.T16SendMessage(request));
  // Counts the reports that reached the HID device, so even a partly sent request would show.
  EXPECT_EQ(written, usb->written.size());
}

TEST(T16Install, TheFactoryCreatesTheDriverOnceInstalled) {
  ObdiiContext context;
  // The registry is shared by the whole process, so a driver that another test installed is
  // removed before the check that there is none.
  ObdiiRegisterInterfaceDriver("T16", nullptr);
  EXPECT_EQ(nullptr, ObdiiCreateInterfaceWithoutPort("T16", "T16", &context));
  ObdiiInstallT16Driver();
  // Found under the lower-case name as well. The test owns the created driver.
  ObdiiInterface* driver = ObdiiCreateInterfaceWithoutPort("t16", "T16", &context);
  ASSERT_NE(nullptr, driver);
  EXPECT_EQ(OBDII_INTERFACE_T16, driver->GetInterfaceType());
  EXPECT_EQ(&context, driver->GetContext());
  delete driver;
  // Leaves the registry without a T16 entry for the tests that follow.
  ObdiiRegisterInterfaceDriver("T16", nullptr);
}

}  // namespace
