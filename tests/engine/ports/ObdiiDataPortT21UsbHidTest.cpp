// The T21 port on a fake HID system: finding the device, the report layout
// in both directions, and the hidraw listing and descriptor reading.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "engine/ports/ObdiiDataPortT21UsbHid.h"
#include "engine/ports/ObdiiHidrawBackend.h"
#include "tests/engine/TraceCapture.h"
#include "tests/engine/ports/FakeHidBackend.h"

namespace {

// A T21 port is driven through a fake HID backend that shares state_ with the test. A test lists
// devices in state_ before opening, queues raw reports in input for reads, and afterwards looks in
// opened and written for what the port did. Opening goes through the listed devices by their ids,
// and reads and writes then move whole reports. The later tests need no port: they feed the uevent
// and descriptor parsers directly and run the hidraw backend on a temporary folder.
class T21UsbHidPort : public TraceCapture {
 protected:
  // A port that fails to open is destroyed here and null is returned, so a test can check success
  // or refusal by the pointer alone.
  std::unique_ptr<ObdiiDataPortT21UsbHid> OpenPort() {
    auto port = std::make_unique<ObdiiDataPortT21UsbHid>(std::make_unique<FakeHidBackend>(state_));
    if (!port->Open()) return nullptr;
    return port;
  }

  // Shared, because each port gets a new backend of its own while the records must still be
  // readable after that port is gone.
  std::shared_ptr<FakeHidState> state_ = std::make_shared<FakeHidState>();
};

// The ids are changed both in the listing and in the opened device, so the two agree. The stale
// device further down changes only the second.
FakeHidDevice Other(const char* name, uint16_t vendor, uint16_t product) {
  FakeHidDevice device = FakeHidState::T21(name);
  device.listed.vendorId = device.vendorId = vendor;
  device.listed.productId = device.productId = product;
  return device;
}

TEST_F(T21UsbHidPort, NamesAndType) {
  ObdiiDataPortT21UsbHid port(std::make_unique<FakeHidBackend>(state_));
  EXPECT_EQ(OBDII_DATA_PORT_T21_USB_HID, port.GetPortType());
  EXPECT_STREQ("USB", port.GetPortName().c_str());
  EXPECT_STREQ("T21-USB-HID", port.GetPortIdentifier().c_str());
}

TEST_F(T21UsbHidPort, OpensOnlyTheDeviceWithTheT21Ids) {
  // The middle device has the right vendor but a product one above 0x5555, so a match on the
  // vendor alone would pick the wrong one.
  state_->devices = {Other("hidraw0", 0x046D, 0xC52B), Other("hidraw1", 0x1808, 0x5556), FakeHidState::T21("hidraw2")};
  auto port = OpenPort();
  ASSERT_NE(nullptr, port);
  EXPECT_STREQ("hidraw2", port->GetDevicePath().c_str());
  // The length counts the report id: 1 byte of id and 64 of payload.
  EXPECT_EQ(65u, port->GetReportLengths().input);
  // A single entry means that the two other devices were passed over by their listed ids, without
  // being opened.
  ASSERT_EQ(1u, state_->opened.size());
}

TEST_F(T21UsbHidPort, WithoutAT21OpenFailsAndLeavesNothingOpen) {
  state_->devices = {Other("hidraw0", 0x046D, 0xC52B)};
  EXPECT_EQ(nullptr, OpenPort());
  EXPECT_TRUE(state_->opened.empty());

  // Listed as a T21 but another device once opened (the listing was stale).
  FakeHidDevice stale = FakeHidState::T21("hidraw1");
  stale.productId = 0x1234;
  FakeHidDevice refusing = FakeHidState::T21("hidraw2");
  refusing.opens = false;
  state_->devices = {stale, refusing};
  EXPECT_EQ(nullptr, OpenPort());
  // Two entries show that the search went on to the next device after the stale one was rejected.
  EXPECT_EQ(2u, state_->opened.size());
}

TEST_F(T21UsbHidPort, ReportsThatDoNotFitTheBufferAreRefused) {
  // The length of 257 is refused at opening, so a report that does not fit never reaches a read.
  FakeHidDevice huge = FakeHidState::T21("hidraw0", 257);
  state_->devices = {huge};
  EXPECT_EQ(nullptr, OpenPort());
}

TEST_F(T21UsbHidPort, ByteOperationsDoNotWork) {
  state_->devices = {FakeHidState::T21()};
  auto port = OpenPort();
  ASSERT_NE(nullptr, port);
  uint8_t byte = 0;
  EXPECT_FALSE(port->ReadByte(byte));
  EXPECT_TRUE(Printed("T21USBHID: ReadByte() does not work for T21 USB HID data ports."));
  EXPECT_FALSE(port->WriteByte(1));
  EXPECT_TRUE(Printed("T21USBHID: WriteByte() does not work for T21 USB HID data ports."));
}

TEST_F(T21UsbHidPort, AReadDeliversThePayloadAfterTheReportId) {
  state_->devices = {FakeHidState::T21()};
  auto port = OpenPort();
  ASSERT_NE(nullptr, port);
  // hidraw hands over an unnumbered report without its id: 64 bytes.
  std::vector<uint8_t> report(64);
  // Counting from 1 makes a shift visible: if the first payload byte were skipped as an id,
  // buffer[0] would be 2 instead of 1.
  for (size_t i = 0; i < report.size(); ++i) report[i] = uint8_t(i + 1);
  state_->input.push_back(report);
  uint8_t buffer[64] = {};
  uint32_t count = 0;
  ASSERT_TRUE(port->ReadBuffer(buffer, sizeof buffer, count));
  EXPECT_EQ(64u, count);
  EXPECT_EQ(1, buffer[0]);
  EXPECT_EQ(64, buffer[63]);
  EXPECT_TRUE(Printed("Report ID = 0."));
}

TEST_F(T21UsbHidPort, NumberedReportsKeepTheirOwnId) {
  FakeHidDevice device = FakeHidState::T21();
  device.lengths.numbered = true;
  state_->devices = {device};
  auto port = OpenPort();
  ASSERT_NE(nullptr, port);
  // A numbered report arrives with its id in front, so the raw data is 65 bytes, not 64. The id 7
  // must be taken off: the caller's first byte is 0xAA.
  std::vector<uint8_t> report(65, 0xAA);
  report[0] = 7;
  state_->input.push_back(report);
  uint8_t buffer[16] = {};
  uint32_t count = 0;
  ASSERT_TRUE(port->ReadBuffer(buffer, sizeof buffer, count));
  // The caller's buffer sets the limit here: 16 of the 64 payload bytes are delivered and the read
  // still succeeds.
  EXPECT_EQ(16u, count);
  EXPECT_EQ(0xAA, buffer[0]);
  EXPECT_TRUE(Printed("Report ID = 7."));
}

TEST_F(T21UsbHidPort, AReadCopiesNoMoreThanTheReportHolds) {
  state_->devices = {FakeHidState::T21("hidraw0", 9)};
  auto port = OpenPort();
  ASSERT_NE(nullptr, port);
  state_->input.push_back(std::vector<uint8_t>(8, 0x5A));
  uint8_t buffer[32];
  // The fill value marks bytes the read must not touch. A report length of 9 leaves 8 payload
  // bytes, so index 7 is overwritten and index 8 keeps 0xEE.
  memset(buffer, 0xEE, sizeof buffer);
  uint32_t count = 0;
  ASSERT_TRUE(port->ReadBuffer(buffer, sizeof buffer, count));
  EXPECT_EQ(8u, count);
  EXPECT_EQ(0x5A, buffer[7]);
  EXPECT_EQ(0xEE, buffer[8]);
}

TEST_F(T21UsbHidPort, ShortOrMissingReportsFailTheRead) {
  state_->devices = {FakeHidState::T21()};
  auto port = OpenPort();
  ASSERT_NE(nullptr, port);
  uint8_t buffer[64] = {};
  uint32_t count = 99;
  EXPECT_FALSE(port->ReadBuffer(buffer, sizeof buffer, count));
  EXPECT_EQ(0u, count);
  EXPECT_TRUE(Printed("timeout"));
  // The 20 bytes lack an id, so the port counts 21 with the id added and compares that with the 65
  // of a full report. A short report is refused whole, with a count of 0.
  state_->input.push_back(std::vector<uint8_t>(20, 1));
  count = 99;
  EXPECT_FALSE(port->ReadBuffer(buffer, sizeof buffer, count));
  EXPECT_EQ(0u, count);
  EXPECT_TRUE(Printed("*BytesRead = 21 pCapabilities->InputReportByteLength = 65"));
}

TEST_F(T21UsbHidPort, AWriteSendsOneWholeReportWithIdZero) {
  state_->devices = {FakeHidState::T21()};
  auto port = OpenPort();
  ASSERT_NE(nullptr, port);
  const uint8_t bytes[3] = {0x22, 0x83, 0x00};
  ASSERT_TRUE(port->WriteBuffer(bytes, sizeof bytes));
  ASSERT_EQ(1u, state_->written.size());
  // A report always goes out at full length: id 0 first, the three bytes from index 1, then zeros.
  // The receiver therefore cannot tell the third byte, 0x00, from the padding.
  std::vector<uint8_t> expected(65, 0);
  expected[1] = 0x22;
  expected[2] = 0x83;
  EXPECT_EQ(expected, state_->written[0]);

  // Only 64 bytes fit beside the id. One more is refused before anything is sent, so the number of
  // written reports stays at 1.
  std::vector<uint8_t> tooLong(65, 1);
  EXPECT_FALSE(port->WriteBuffer(tooLong.data(), uint32_t(tooLong.size())));
  EXPECT_EQ(1u, state_->written.size());
  state_->failWrites = true;
  EXPECT_FALSE(port->WriteBuffer(bytes, sizeof bytes));
}

TEST_F(T21UsbHidPort, AClosedPortNeitherReadsNorWrites) {
  state_->devices = {FakeHidState::T21()};
  auto port = OpenPort();
  ASSERT_NE(nullptr, port);
  EXPECT_TRUE(port->Close());
  EXPECT_TRUE(port->GetDevicePath().IsEmpty());
  // With a report waiting, the failing read cannot be put down to a time-out; it fails because the
  // port is closed.
  state_->input.push_back(std::vector<uint8_t>(64, 1));
  uint8_t buffer[64];
  uint32_t count = 0;
  EXPECT_FALSE(port->ReadBuffer(buffer, sizeof buffer, count));
  EXPECT_FALSE(port->WriteBuffer(buffer, 4));
}

TEST(ObdiiHidUevent, ReadsTheIdsOfTheHidIdLine) {
  // The vendor 00011808 needs more than 16 bits and must be refused, since cutting it down would
  // give 0x1808, a T21's vendor. A missing field or text after the product also fails the whole
  // line.
  struct Case {
    const char* text;
    bool ok;
    uint16_t vendor;
    uint16_t product;
  } cases[] = {
      {"DRIVER=hid-generic\nHID_ID=0003:00001808:00005555\nHID_NAME=T21\n", true, 0x1808, 0x5555},
      {"HID_ID=0003:0000046D:0000C52B", true, 0x046D, 0xC52B},
      {"HID_NAME=x\n", false, 0, 0},
      {"HID_ID=0003:00001808\n", false, 0, 0},
      {"HID_ID=0003:00011808:00005555\n", false, 0, 0},
      {"HID_ID=0003:00001808:00005555junk\n", false, 0, 0},
      {"", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    uint16_t vendor = 0, product = 0;
    EXPECT_EQ(c.ok, ObdiiParseHidUevent(c.text, vendor, product));
    if (c.ok) {
      EXPECT_EQ(c.vendor, vendor);
      EXPECT_EQ(c.product, product);
    }
  }
}

TEST(ObdiiHidDescriptor, ReportLengthsCountTheReportIdByte) {
  // A vendor page with 64-byte input and output reports, no report ids.
  const uint8_t plain[] = {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x15, 0x00, 0x26, 0xFF, 0x00, 0x75, 0x08,
                           0x95, 0x40, 0x09, 0x01, 0x81, 0x02, 0x95, 0x40, 0x09, 0x01, 0x91, 0x02, 0xC0};
  ObdiiHidReportLengths lengths;
  ASSERT_TRUE(ObdiiHidReportLengthsFromDescriptor(plain, sizeof plain, lengths));
  EXPECT_EQ(65u, lengths.input);
  EXPECT_EQ(65u, lengths.output);
  EXPECT_FALSE(lengths.numbered);

  // Two numbered input reports (8 and 32 bytes) and a 4-byte output report.
  const uint8_t numbered[] = {0x85, 0x01, 0x75, 0x08, 0x95, 0x08, 0x81, 0x02, 0x85, 0x02,
                              0x95, 0x20, 0x81, 0x02, 0x95, 0x04, 0x91, 0x02};
  // The same lengths object is used again, so the values of the first descriptor must be replaced.
  // Among several input reports the longest counts, 32 + 1 = 33, not their sum; the output is 4 +
  // 1 = 5.
  ASSERT_TRUE(ObdiiHidReportLengthsFromDescriptor(numbered, sizeof numbered, lengths));
  EXPECT_EQ(33u, lengths.input);
  EXPECT_EQ(5u, lengths.output);
  EXPECT_TRUE(lengths.numbered);
}

// Both directions must be described, and the huge sizes must be refused rather than wrap around to
// a small, plausible length.
TEST(ObdiiHidDescriptor, MalformedDescriptorsAreRefused) {
  const std::vector<std::vector<uint8_t>> cases = {
      {},
      {0x75, 0x08, 0x95, 0x40, 0x81, 0x02},                          // no output report
      {0x75, 0x08, 0x96},                                            // item cut short
      {0xB4},                                                        // pop without push
      {0x77, 0xFF, 0xFF, 0xFF, 0x7F, 0x97, 0xFF, 0xFF, 0xFF, 0x7F, 0x81, 0x02, 0x91, 0x02},  // huge
  };
  for (const auto& descriptor : cases) {
    ObdiiHidReportLengths lengths;
    EXPECT_FALSE(ObdiiHidReportLengthsFromDescriptor(descriptor.data(), uint32_t(descriptor.size()), lengths));
  }
}

TEST(ObdiiHidrawBackend, ListsTheDevicesOfTheClassFolderWithTheirIds) {
  // A writable array is needed because mkdtemp puts the real name in place of the X's.
  char folder[] = "/tmp/hidrawXXXXXX";
  ASSERT_NE(nullptr, mkdtemp(folder));
  const std::string root = folder;
  auto add = [&](const std::string& name, const std::string& uevent) {
    const std::string device = root + "/" + name + "/device";
    ASSERT_EQ(0, system(("mkdir -p '" + device + "'").c_str()));
    std::ofstream(device + "/uevent") << uevent;
  };
  // Only the first entry passes both tests: the second has a hidraw name but no ids, the third has
  // the ids under another name.
  add("hidraw0", "HID_ID=0003:00001808:00005555\n");
  add("hidraw1", "HID_NAME=no ids\n");
  add("notahidraw", "HID_ID=0003:00001808:00005555\n");
  ObdiiHidrawBackend backend(folder, folder);
  const std::vector<ObdiiHidDevice> devices = backend.ListDevices();
  ASSERT_EQ(1u, devices.size());
  EXPECT_STREQ("hidraw0", devices[0].name.c_str());
  EXPECT_EQ(0x1808, devices[0].vendorId);
  // Only plain hidraw names open, and a file that is no hidraw device does not.
  uint16_t vendor = 0, product = 0;
  ObdiiHidReportLengths lengths;
  EXPECT_FALSE(backend.Open("../hidraw0", vendor, product, lengths));
  std::ofstream(root + "/hidraw7") << "x";
  EXPECT_FALSE(backend.Open("hidraw7", vendor, product, lengths));
  uint8_t byte = 0;
  // Neither failed open may leave a device behind, so a read has nothing to read from and returns
  // -1.
  EXPECT_EQ(-1, backend.ReadReport(&byte, 1));
  ASSERT_EQ(0, system(("rm -rf '" + root + "'").c_str()));
}

}  // namespace
