// The reader factory: type names, ports, line settings, where a new reader
// goes, and the PID sets of the kinds.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>

#include <string>

#include "AuxInputTest.h"
#include "engine/ObdiiInterfaceFactory.h"
#include "engine/ObdiiPid.h"
#include "engine/ports/ObdiiDataPortFactory.h"
#include "engine/ObdiiPidList.h"
#include "tests/engine/ports/Loopback.h"

namespace {

using FactoryTest = AuxInputTest;

// The opener is a plain function pointer and cannot capture a test's listener, so the address
// reaches it through this global. Set it before the factory opens a port.
std::string g_listenerUrl;

// A listening loopback port: whether a data port has connected to it.
class Listener {
 public:
  // Nobody calls accept: the system completes a loopback connection from the backlog, so a data
  // port's connect succeeds while the test stays in one thread.
  Listener() : socket_(SOCK_STREAM) { listen(socket_.Fd(), 4); }
  std::string Url() const { return socket_.Url("tcp"); }
  // A pending connection makes a listening socket readable. It is not accepted here, so asking
  // again gives the same answer. Without a connection the call waits the full 50 milliseconds
  // before it returns false.
  bool HasConnection() const {
    pollfd ready = {socket_.Fd(), POLLIN, 0};
    return poll(&ready, 1, 50) > 0;
  }

 private:
  LoopbackSocket socket_;
};

// The names differ from the known ones in case or in the hyphen, or are empty. Each gets its own
// listener, so a connection caused by one name cannot be blamed on the next.
TEST_F(FactoryTest, TypeNamesAreExactOrNoPortIsOpened) {
  for (const char* name : {"lm-1", "aem", "ZEITRONIX", "LM1", "", "Unknown"}) {
    Listener listener;
    EXPECT_EQ(OBDII_STATUS_UNKNOWN_AUX_INPUT_TYPE,
              ObdiiAuxInputCreateByName(listener.Url().c_str(), name, &context_, false))
        << name;
    EXPECT_FALSE(listener.HasConnection()) << name;
  }
  // A null name gets the same status as an unknown one.
  EXPECT_EQ(OBDII_STATUS_UNKNOWN_AUX_INPUT_TYPE, ObdiiAuxInputCreateByName("tcp://127.0.0.1:1", nullptr, &context_, false));
  EXPECT_EQ(0u, context_.GetAuxInputCount());
}

TEST_F(FactoryTest, KnownTypeOnAPortThatDoesNotOpenIs100) {
  // The type name is valid here, so the status comes from the port, and no half-made reader is
  // left in the context.
  EXPECT_EQ(OBDII_STATUS_DATA_PORT_OPEN_FAILED, ObdiiAuxInputCreateByName("nonsense", "LM-1", &context_, false));
  EXPECT_EQ(0u, context_.GetAuxInputCount());
}

TEST_F(FactoryTest, ReaderOnANetworkPortJoinsTheConnectedInputs) {
  Listener listener;
  ASSERT_EQ(OBDII_STATUS_SUCCESS, ObdiiAuxInputCreateByName(listener.Url().c_str(), "AEM", &context_, false));
  EXPECT_TRUE(listener.HasConnection());
  ASSERT_EQ(1u, context_.GetAuxInputCount());
  EXPECT_EQ(OBDII_AUX_INPUT_AEM, context_.GetAuxInput(0)->GetAuxInputType());
  EXPECT_EQ(OBDII_DATA_PORT_TCP, context_.GetAuxInput(0)->GetDataPort()->GetPortType());
}

// An import's port opens through the program's opener, as the interfaces'
// ports do: a test reaches a device of its own behind a serial name.
std::string g_openedName;
// Keeps the name that was asked for and opens the listener's address instead, so the test can
// check both the request and the resulting connection.
ObdiiDataPort* OpenElsewhere(const char* name) {
  g_openedName = name;
  return ObdiiOpenDataPort(g_listenerUrl.c_str());
}

TEST_F(FactoryTest, PortsOpenThroughTheInstalledOpener) {
  Listener listener;
  g_listenerUrl = listener.Url();
  ObdiiRegisterDataPortOpener(&OpenElsewhere);
  const ObdiiStatus status = ObdiiAuxInputCreateByName("ttyS9", "KSN", &context_, true);
  // The opener outlives a test, so it is taken out before the first ASSERT. An ASSERT that fails
  // returns at once and would leave later tests opening their ports through OpenElsewhere.
  ObdiiRegisterDataPortOpener(nullptr);
  ASSERT_EQ(OBDII_STATUS_SUCCESS, status);
  EXPECT_EQ(g_openedName, "ttyS9");
  EXPECT_TRUE(listener.HasConnection());
  // The last argument of the create call was true, so the reader is in the import slot and not
  // among the connected inputs.
  ASSERT_NE(nullptr, context_.GetImportAuxInput());
  EXPECT_EQ(OBDII_DATA_PORT_TCP, context_.GetImportAuxInput()->GetDataPort()->GetPortType());
}

// A port that tells when it is deleted.
class WatchedPort : public SimDevicePort {
 public:
  // The flag is held by reference and written in the destructor, so it must outlive the port.
  WatchedPort(SimSerialDevice& device, bool& deleted) : SimDevicePort(device), deleted_(deleted) {}
  ~WatchedPort() override { deleted_ = true; }

 private:
  bool& deleted_;
};

// The factory takes over the port even when it fails. A caller must not delete it after an error,
// or it would be deleted twice.
TEST_F(FactoryTest, ATypeIdWithoutAReaderDeletesThePort) {
  module_.reset(new SimAuxModule(9600));
  SimAuxModule& module = *module_;
  for (ObdiiAuxInputType type : {0u, 6u, 99u}) {
    bool deleted = false;
    EXPECT_EQ(OBDII_STATUS_UNKNOWN_AUX_INPUT_TYPE,
              ObdiiAuxInputCreateOnPort(new WatchedPort(module, deleted), type, &context_, false));
    EXPECT_TRUE(deleted) << type;
  }
  EXPECT_EQ(0u, context_.GetAuxInputCount());
}

// The second rule matters because bytes sent before the reader connected may be the tail of a line
// or frame, which would be read as data.
TEST_F(FactoryTest, EachReaderSetsItsLineRateAndDropsWhatWasWaiting) {
  const struct {
    ObdiiAuxInputType type;
    uint32_t rate;
  } cases[] = {{OBDII_AUX_INPUT_LM1, 19200}, {OBDII_AUX_INPUT_AEM, 9600}, {OBDII_AUX_INPUT_ZEITRONIX, 9600}};
  for (const auto& c : cases) {
    SimAuxModule module(c.rate);
    // Sent 100 before the current time, so the bytes are already waiting when the reader connects.
    module.Transmit(SimAemLine("14.7"), clock_.Now() - 100);
    auto* port = new SimDevicePort(module);
    ASSERT_EQ(OBDII_STATUS_SUCCESS, ObdiiAuxInputCreateOnPort(port, c.type, &context_, false));
    EXPECT_EQ(std::vector<uint32_t>({c.rate}), port->Rates()) << c.type;
    // The module has no byte left to give, so the waiting line was discarded during creation.
    uint8_t byte = 0;
    EXPECT_FALSE(module.Read(clock_.Now(), byte)) << c.type;
    // This module lives for one pass of the loop and the reader's port refers to it, so the reader
    // has to go first. RemoveAuxInput hands the reader to the caller, who deletes it.
    delete context_.RemoveAuxInput(0);
  }
}

TEST_F(FactoryTest, InputsAreFoundByTypeInConnectionOrder) {
  module_.reset(new SimAuxModule(9600));
  SimAuxModule& module = *module_;
  // The same type may be connected twice. A search by type gives the earliest, so AEM finds index
  // 0 and not index 2.
  for (ObdiiAuxInputType type : {OBDII_AUX_INPUT_AEM, OBDII_AUX_INPUT_LM1, OBDII_AUX_INPUT_AEM}) {
    ASSERT_EQ(OBDII_STATUS_SUCCESS, ObdiiAuxInputCreateOnPort(new SimDevicePort(module), type, &context_, false));
  }
  EXPECT_EQ(context_.GetAuxInput(0), context_.FindAuxInput(OBDII_AUX_INPUT_AEM));
  EXPECT_EQ(context_.GetAuxInput(1), context_.FindAuxInput(OBDII_AUX_INPUT_LM1));
  EXPECT_EQ(nullptr, context_.FindAuxInput(OBDII_AUX_INPUT_ZEITRONIX));
  // Three readers take indexes 0 to 2, so 3 is the first one past the end; both calls answer it
  // with null.
  EXPECT_EQ(nullptr, context_.GetAuxInput(3));
  EXPECT_EQ(nullptr, context_.RemoveAuxInput(3));
}

TEST_F(FactoryTest, ImportReaderReplacesTheOneBefore) {
  module_.reset(new SimAuxModule(9600));
  SimAuxModule& module = *module_;
  bool firstDeleted = false;
  ASSERT_EQ(OBDII_STATUS_SUCCESS, ObdiiAuxInputCreateOnPort(new WatchedPort(module, firstDeleted),
                                                            OBDII_AUX_INPUT_AEM, &context_, true));
  // This pointer is good just until the next import reader is created, which deletes the reader
  // behind it along with its port.
  ObdiiAuxInput* first = context_.GetImportAuxInput();
  ASSERT_NE(nullptr, first);
  EXPECT_EQ(0u, context_.GetAuxInputCount());
  ASSERT_EQ(OBDII_STATUS_SUCCESS,
            ObdiiAuxInputCreateOnPort(new SimDevicePort(module), OBDII_AUX_INPUT_LM1, &context_, true));
  EXPECT_TRUE(firstDeleted);
  EXPECT_EQ(OBDII_AUX_INPUT_LM1, context_.GetImportAuxInput()->GetAuxInputType());
}

// A loop that works until ImportIsDone ends at once for such a reader, because it reports done
// although no import ever started.
TEST_F(FactoryTest, ReadersWithoutAnImportAnswerNotImplementedAndAreDone) {
  ObdiiAuxInput* reader = Connect<ObdiiAuxInput>(OBDII_AUX_INPUT_AEM, 9600);
  EXPECT_EQ(OBDII_STATUS_NOT_IMPLEMENTED, reader->ImportStart(nullptr));
  EXPECT_EQ(OBDII_STATUS_NOT_IMPLEMENTED, reader->ImportWorker(nullptr));
  EXPECT_TRUE(reader->ImportIsDone());
  EXPECT_EQ(OBDII_STATUS_NOT_IMPLEMENTED, reader->ImportStop());
}

// Case does not matter here, unlike in creation by name, where "lm-1" is refused. The vectors are
// compared whole, so the order of the PIDs counts as well as their ids.
TEST_F(FactoryTest, PidSetsFollowTheTypeNameIgnoringCase) {
  const struct {
    const char* name;
    std::vector<std::string> ids;
  } cases[] = {
      {"lm-1",
       {"AUX.LM1.AFR", "AUX.LM1.LAMBDA", "AUX.LM1.BATT_V", "AUX.LM1.AUX1", "AUX.LM1.AUX2", "AUX.LM1.AUX3",
        "AUX.LM1.AUX4", "AUX.LM1.AUX5", "AUX.LC1.AFR", "AUX.LC1.LAMBDA"}},
      {"AEM", {"AUX.AEM.AFR", "AUX.AEM.LAMBDA"}},
      {"zeitronix",
       {"AUX.ZTX.AFR", "AUX.ZTX.EGT", "AUX.ZTX.MAP", "AUX.ZTX.TPS", "AUX.ZTX.USER1", "AUX.ZTX.RPM_1CYL",
        "AUX.ZTX.RPM_2CYL", "AUX.ZTX.RPM_3CYL", "AUX.ZTX.RPM_4CYL", "AUX.ZTX.RPM_5CYL", "AUX.ZTX.RPM_6CYL",
        "AUX.ZTX.RPM_7CYL", "AUX.ZTX.RPM_8CYL", "AUX.ZTX.RPM_9CYL", "AUX.ZTX.RPM_10CYL"}},
  };
  for (const auto& c : cases) {
    ObdiiPidList list;
    ASSERT_TRUE(list.AddAuxInputPids(&context_, c.name)) << c.name;
    std::vector<std::string> ids;
    for (uint32_t i = 0; i < list.GetCount(); ++i) ids.push_back(list.GetAt(i)->GetUniqueId().c_str());
    EXPECT_EQ(c.ids, ids) << c.name;
  }
  // An unknown or null name answers false and leaves the list empty.
  ObdiiPidList list;
  EXPECT_FALSE(list.AddAuxInputPids(&context_, "Nothing"));
  EXPECT_FALSE(list.AddAuxInputPids(&context_, nullptr));
  EXPECT_EQ(0u, list.GetCount());
}

}  // namespace
