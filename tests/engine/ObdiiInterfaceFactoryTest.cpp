// The table of interface families: names, drivers registered from outside
// the engine, and the answers for families without a driver.
#include <gtest/gtest.h>

#include <string>

#include "TraceCapture.h"
#include "engine/ObdiiContext.h"
#include "engine/ObdiiInterfaceFactory.h"

namespace {

class ObdiiInterfaceFactoryTest : public TraceCapture {
 protected:
  void TearDown() override {
    for (const char* type : {"ELM", "J2534"}) ObdiiRegisterInterfaceDriver(type, nullptr);
    TraceCapture::TearDown();
  }
};

// A driver that remembers what it was built with.
class RecordingDriver : public ObdiiInterface {
 public:
  RecordingDriver(const char* interfaceName, ObdiiDataPort* port) : ObdiiInterface(interfaceName), port(port) {}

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

  ObdiiDataPort* port;
};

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
    ObdiiInterface* link = reinterpret_cast<ObdiiInterface*>(&context);
    EXPECT_EQ(c.status, ObdiiCreateInterface(c.type, "Test", "ttyUSB0", &context, &link));
    EXPECT_EQ(nullptr, link);
    EXPECT_EQ(nullptr, ObdiiCreateInterfaceWithoutPort(c.type, "Test", &context));
  }
  EXPECT_TRUE(Printed("ERROR: Unknown interface type!"));
  EXPECT_TRUE(Printed("ERROR: The ELM interface driver is not available!"));
}

TEST_F(ObdiiInterfaceFactoryTest, OnlyTheFamiliesOfTheTableTakeADriver) {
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
    ObdiiInterface* driver = ObdiiCreateInterfaceWithoutPort(type, "Scan tool", &context);
    ASSERT_NE(nullptr, driver);
    EXPECT_EQ(std::string("Scan tool"), driver->GetInterfaceName().c_str());
    EXPECT_EQ(&context, driver->GetContext());
    EXPECT_EQ(nullptr, static_cast<RecordingDriver*>(driver)->port);
    delete driver;
  }
  // J2534 needs no port; the others cannot open a named one in this build.
  ObdiiInterface* driver = nullptr;
  EXPECT_EQ(OBDII_STATUS_SUCCESS, ObdiiCreateInterface("J2534", "Pass-thru", "", &context, &driver));
  ASSERT_NE(nullptr, driver);
  EXPECT_EQ(&context, driver->GetContext());
  delete driver;
  EXPECT_EQ(OBDII_STATUS_DATA_PORT_OPEN_FAILED, ObdiiCreateInterface("ELM", "Scan tool", "ttyUSB0", &context, &driver));
  EXPECT_EQ(nullptr, driver);
  // Emptied again, the row answers as before.
  ASSERT_TRUE(ObdiiRegisterInterfaceDriver("ELM", nullptr));
  EXPECT_EQ(nullptr, ObdiiCreateInterfaceWithoutPort("ELM", "Scan tool", &context));
}

}  // namespace
