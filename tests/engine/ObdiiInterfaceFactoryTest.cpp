// The table of interface families: names, drivers registered from outside
// the engine, the data port a driver is built on, and the answers for
// families without a driver or a port.
#include <gtest/gtest.h>

#include <string>

#include "TraceCapture.h"
#include "engine/ObdiiContext.h"
#include "engine/ObdiiDataPort.h"
#include "engine/ObdiiInterfaceFactory.h"

namespace {

// A port that counts the live ones, opened by any name but "missing".
class FakePort : public ObdiiDataPort {
 public:
  // The count rises here and falls in the destructor, so a port that is leaked or closed too early
  // shows up in live.
  explicit FakePort(const char* name) : name_(name) { ++live; }
  ~FakePort() override { --live; }

  // Stores the name before deciding, so even a failed open leaves its trace in lastName. The
  // caller owns the returned port.
  static ObdiiDataPort* Open(const char* name) {
    lastName = name;
    return lastName == "missing" ? nullptr : new FakePort(name);
  }

  ObdiiDataPortType GetPortType() const override { return OBDII_DATA_PORT_RS232; }
  YString GetPortName() const override { return name_.c_str(); }
  YString GetPortIdentifier() const override { return name_.c_str(); }
  // No test here moves data, so reads and writes simply report failure.
  bool ReadByte(uint8_t&) override { return false; }
  bool WriteByte(uint8_t) override { return false; }
  bool ReadBuffer(void*, uint32_t, uint32_t&) override { return false; }
  bool WriteBuffer(const void*, uint32_t) override { return false; }
  bool Purge() override { return true; }

  static int live;
  static std::string lastName;

 private:
  std::string name_;
};

int FakePort::live = 0;
std::string FakePort::lastName;

// Installs the fake opener for each test and undoes the registrations afterwards, because drivers
// and opener are registered through free functions and would otherwise carry over into the next
// test.
class ObdiiInterfaceFactoryTest : public TraceCapture {
 protected:
  void SetUp() override {
    TraceCapture::SetUp();
    // An empty lastName at the end of a test then means that the opener was never called.
    FakePort::lastName.clear();
    ObdiiRegisterDataPortOpener(&FakePort::Open);
  }

  void TearDown() override {
    // Covers each family the tests register; a test that registers another one must add it here,
    // or its driver stays in place for later tests.
    for (const char* type : {"ELM", "T16", "J2534"}) ObdiiRegisterInterfaceDriver(type, nullptr);
    ObdiiRegisterDataPortOpener(nullptr);
    // Catches a port that outlived its test, for example through a driver that was not deleted.
    EXPECT_EQ(0, FakePort::live);
    TraceCapture::TearDown();
  }
};

// A driver that owns the port it is built with, as every driver does.
class RecordingDriver : public ObdiiInterface {
 public:
  // Hands the port to the base class; port is null when the driver is created without one.
  RecordingDriver(const char* interfaceName, ObdiiDataPort* port) : ObdiiInterface(interfaceName) {
    SetDataPort(port);
  }

  // Has the form the registration takes, so the factory can build this driver without knowing its
  // class.
  static ObdiiInterface* Create(const char* interfaceName, ObdiiDataPort* port) {
    return new RecordingDriver(interfaceName, port);
  }

  ObdiiStatus OpenConnection(ObdiiProtocol) override { return OBDII_STATUS_SUCCESS; }
  ObdiiStatus CloseConnection() override { return OBDII_STATUS_SUCCESS; }
  ObdiiProtocol GetProtocol() override { return OBDII_PROTOCOL_NONE; }
  ObdiiStatus PingInterface() override { return OBDII_STATUS_SUCCESS; }
  ObdiiStatus ReEstablishVehicleCommunications() override { return OBDII_STATUS_SUCCESS; }
  bool RealSendObdiiMessage(const ObdiiMessage&) override { return false; }
  bool RealReceivePendingObdiiMessages(uint32_t) override { return false; }
  void DiscardPendingInput() override {}
};

// Known families match in either case and report a missing driver, while other names are invalid
// types. A prefix is not enough: "AVT838" is known, "AVT" is not.
TEST_F(ObdiiInterfaceFactoryTest, FamiliesWithoutADriverAreNotAvailable) {
  struct Case {
    const char* type;
    ObdiiStatus status;
  } cases[] = {
      {"ELM", OBDII_STATUS_INTERFACE_NOT_SUPPORTED},    {"elm", OBDII_STATUS_INTERFACE_NOT_SUPPORTED},
      {"T16", OBDII_STATUS_INTERFACE_NOT_SUPPORTED},    {"Autotap", OBDII_STATUS_INTERFACE_NOT_SUPPORTED},
      {"OZEN", OBDII_STATUS_INTERFACE_NOT_SUPPORTED},   {"J2534", OBDII_STATUS_INTERFACE_NOT_SUPPORTED},
      {"AVT838", OBDII_STATUS_INTERFACE_NOT_SUPPORTED}, {"avt841", OBDII_STATUS_INTERFACE_NOT_SUPPORTED},
      {"AVT", OBDII_STATUS_INVALID_INTERFACE_TYPE},     {"", OBDII_STATUS_INVALID_INTERFACE_TYPE},
      {"DUMMY", OBDII_STATUS_INVALID_INTERFACE_TYPE},
  };
  ObdiiContext context;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // Starts as a non-null dummy that is never dereferenced, so the null check below proves that
    // the factory cleared it on failure.
    ObdiiInterface* link = reinterpret_cast<ObdiiInterface*>(&context);
    EXPECT_EQ(c.status, ObdiiCreateInterface(c.type, "Test", "ttyUSB0", &context, &link));
    EXPECT_EQ(nullptr, link);
    EXPECT_EQ(0, FakePort::live);  // an unknown type's port is closed again
    EXPECT_EQ(nullptr, ObdiiCreateInterfaceWithoutPort(c.type, "Test", &context));
  }
  EXPECT_TRUE(Printed("ERROR: Unknown interface type!"));
  EXPECT_TRUE(Printed("ERROR: The ELM interface driver is not available!"));
}

TEST_F(ObdiiInterfaceFactoryTest, OnlyTheFamiliesOfTheTableTakeADriver) {
  // The lower-case name fills the same row that TearDown empties as "ELM".
  EXPECT_TRUE(ObdiiRegisterInterfaceDriver("elm", &RecordingDriver::Create));
  EXPECT_FALSE(ObdiiRegisterInterfaceDriver("DUMMY", &RecordingDriver::Create));
  EXPECT_FALSE(ObdiiRegisterInterfaceDriver(nullptr, &RecordingDriver::Create));
}

TEST_F(ObdiiInterfaceFactoryTest, ARegisteredDriverIsBuiltWithNameAndContext) {
  ASSERT_TRUE(ObdiiRegisterInterfaceDriver("ELM", &RecordingDriver::Create));
  ASSERT_TRUE(ObdiiRegisterInterfaceDriver("J2534", &RecordingDriver::Create));
  ObdiiContext context;
  for (const char* type : {"ELM", "j2534"}) {
    SCOPED_TRACE(type);
    // This call returns no status, so a null pointer is its only sign of failure.
    ObdiiInterface* driver = ObdiiCreateInterfaceWithoutPort(type, "Scan tool", &context);
    ASSERT_NE(nullptr, driver);
    EXPECT_EQ(std::string("Scan tool"), driver->GetInterfaceName().c_str());
    EXPECT_EQ(&context, driver->GetContext());
    EXPECT_EQ(nullptr, driver->GetDataPort());
    delete driver;
  }
  // J2534 opens no port, whatever its name.
  ObdiiInterface* driver = nullptr;
  EXPECT_EQ(OBDII_STATUS_SUCCESS, ObdiiCreateInterface("J2534", "Pass-thru", "ttyUSB0", &context, &driver));
  ASSERT_NE(nullptr, driver);
  EXPECT_EQ(&context, driver->GetContext());
  EXPECT_EQ(nullptr, driver->GetDataPort());
  // SetUp cleared this name, so it would read "ttyUSB0" had the opener been called.
  EXPECT_EQ("", FakePort::lastName);
  delete driver;
  // Emptied again, the row answers as before.
  ASSERT_TRUE(ObdiiRegisterInterfaceDriver("ELM", nullptr));
  EXPECT_EQ(nullptr, ObdiiCreateInterfaceWithoutPort("ELM", "Scan tool", &context));
}

// For T16 the port name "USB" is replaced in either case, while ELM passes it on as given and a
// T16 network address stays unchanged.
TEST_F(ObdiiInterfaceFactoryTest, ADriverIsBuiltOnTheNamedPortAndOwnsIt) {
  ASSERT_TRUE(ObdiiRegisterInterfaceDriver("ELM", &RecordingDriver::Create));
  ASSERT_TRUE(ObdiiRegisterInterfaceDriver("T16", &RecordingDriver::Create));
  struct Case {
    const char* type;
    const char* portName;
    const char* opened;
  } cases[] = {
      {"ELM", "ttyUSB0", "ttyUSB0"},
      {"ELM", "USB", "USB"},
      {"T16", "USB", "T21-USB-HID"},  // the T21 on USB
      {"t16", "usb", "T21-USB-HID"},
      {"T16", "tcp://192.0.2.1:35000", "tcp://192.0.2.1:35000"},
  };
  ObdiiContext context;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.portName);
    ObdiiInterface* driver = nullptr;
    ASSERT_EQ(OBDII_STATUS_SUCCESS, ObdiiCreateInterface(c.type, "Scan tool", c.portName, &context, &driver));
    ASSERT_NE(nullptr, driver->GetDataPort());
    // FakePort reports the name it was opened with, so this compares the name after any
    // replacement by the factory.
    EXPECT_EQ(std::string(c.opened), driver->GetDataPort()->GetPortName().c_str());
    EXPECT_EQ(&context, driver->GetContext());
    EXPECT_EQ(1, FakePort::live);
    // Deleting the driver must also close its port, taking live from 1 back to 0 before the next
    // row.
    delete driver;
    EXPECT_EQ(0, FakePort::live);
  }
}

TEST_F(ObdiiInterfaceFactoryTest, APortThatDoesNotOpenFailsTheCreation) {
  ASSERT_TRUE(ObdiiRegisterInterfaceDriver("ELM", &RecordingDriver::Create));
  ObdiiContext context;
  for (const char* type : {"ELM", "AVT"}) {  // the port is opened before the type is matched
    SCOPED_TRACE(type);
    ObdiiInterface* driver = nullptr;
    // "AVT" gives the invalid type status when its port opens, but here the failed open is
    // reported first.
    EXPECT_EQ(OBDII_STATUS_DATA_PORT_OPEN_FAILED, ObdiiCreateInterface(type, "Scan tool", "missing", &context, &driver));
    EXPECT_EQ(nullptr, driver);
  }
  // Without an opener no named port opens.
  ObdiiRegisterDataPortOpener(nullptr);
  ObdiiInterface* driver = nullptr;
  // FakePort would accept "ttyUSB0", so this failure comes from the removed opener and not from
  // the name.
  EXPECT_EQ(OBDII_STATUS_DATA_PORT_OPEN_FAILED, ObdiiCreateInterface("ELM", "Scan tool", "ttyUSB0", &context, &driver));
  EXPECT_EQ(nullptr, driver);
}

}  // namespace
