#pragma once
// The driver for SAE J2534 pass-thru devices. The device is chosen from the
// installed device files (through the host when there is more than one),
// its library is loaded at run time, and every pass-thru call goes through a
// traced wrapper. Serves API 02.02 and 04.04 libraries, with the J2534-2 pin
// switching and mixed CAN format. The protocol side (channel mapping, the CAN
// ECU table, initialisation, filters, the Mode $01 PID $00 probe and the
// message traffic) is in ObdiiInterfaceJ2534Connect.cpp and
// ObdiiInterfaceJ2534Messages.cpp.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ObdiiInterface.h"
#include "engine/interfaces/j2534/J2534DeviceClock.h"
#include "engine/interfaces/j2534/ObdiiJ2534DeviceList.h"
#include "foundation/YArrayNumeric.h"
#include "foundation/YString.h"
#include "j2534/J2534.h"

class ObdiiJ2534Library;

class ObdiiInterfaceJ2534 : public ObdiiInterface {
 public:
  explicit ObdiiInterfaceJ2534(const char* interfaceName = "J2534");
  ~ObdiiInterfaceJ2534() override;

  ObdiiStatus OpenConnection(ObdiiProtocol protocol) override;
  ObdiiStatus CloseConnection() override;
  ObdiiProtocol GetProtocol() override { return connectedProtocol_; }
  ObdiiStatus PingInterface() override;
  ObdiiStatus ReEstablishVehicleCommunications() override;
  ObdiiInterfaceType GetInterfaceType() override { return OBDII_INTERFACE_J2534; }
  ObdiiStatus SetPassFilterMixedMode(uint32_t pattern, uint32_t mask) override;
  ObdiiStatus SetFlowControlFilter(uint32_t response, uint32_t flowControl) override;
  bool RealSendObdiiMessage(const ObdiiMessage& message) override;
  bool RealReceivePendingObdiiMessages(uint32_t timeoutMs) override;
  // The device hands over each message as the bus brings it.
  bool HearsTheBusDirectly() const override { return true; }
  void DiscardPendingInput() override;
  // The pass-thru device has no data port: it is named as its device file
  // names it.
  YString GetConnectedPortName() const override { return deviceName_; }

  // Without a path: the device choice, then the chosen device's library.
  bool LoadJ2534Library(const char* path = nullptr);
  bool EnumJ2534DevicesAndLoadDllPosix();
  bool LoadJ2534DllPosix(const char* path);
  void ResetJ2534Library();

  bool OpenJ2534Device();
  bool CloseJ2534Device();
  bool ReadJ2534Version();
  bool ConnectJ2534Device(unsigned long protocolId, unsigned long flags, unsigned long baudRate, uint32_t pins);
  bool DisconnectJ2534Device();
  bool WriteJ2534Msg(PASSTHRU_MSG& message, uint32_t timeoutMs);
  bool ReadJ2534Msg(PASSTHRU_MSG& message, uint32_t timeoutMs, bool returnIndications);
  // `count` holds the room in `messages` and receives the number kept.
  bool ReadMultipleJ2534Msgs(PASSTHRU_MSG* messages, unsigned long& count, uint32_t timeoutMs,
                             bool returnIndications);
  bool StartJ2534MsgFilter(unsigned long filterType, PASSTHRU_MSG* mask, PASSTHRU_MSG* pattern,
                           PASSTHRU_MSG* flowControl, unsigned long& filterId, bool record);
  bool StopJ2534MsgFilter(unsigned long filterId);

  bool IoctlJ2534(unsigned long id, unsigned long ioctlId, void* input, void* output);
  bool IoctlJ2534FiveBaudInit(unsigned long protocolId);
  bool IoctlJ2534FastInit(unsigned long protocolId);
  bool IoctlJ2534ClearTxBuffer();
  bool IoctlJ2534ClearRxBuffer();
  bool IoctlJ2534ClearMsgFilters();
  bool IoctlJ2534SetConfig_NodeAddress(uint32_t address);
  bool IoctlJ2534SetConfigJ1962Pins(uint32_t pins);
  bool IoctlJ2534SetConfigCanMixedFormat(uint32_t value);
  bool IoctlJ2534AddToFunctMsgLookupTable(uint32_t address);
  bool ConfigureKiltrax();

  unsigned long GetDeviceId() const { return deviceId_; }
  uint32_t GetJ2534ApiVersion() const { return apiVersion_; }
  unsigned long GetChannelId() const { return channelId_; }
  uint32_t GetCanMixedFormat() const { return canMixedFormat_; }
  const YArrayUint32& GetCanEcuTable() const { return canEcuTable_; }
  const YArrayUint32& GetFlowFilterResponses() const { return flowFilterResponses_; }
  const YArrayUint32& GetFlowFilterRequests() const { return flowFilterRequests_; }
  void PrintJ2534Error(uint32_t level, long status);
  static bool IsJ2534Indication(const PASSTHRU_MSG& message);
  static void DumpPassThruMsg(const PASSTHRU_MSG* message);

  // The protocol side.
  ObdiiStatus TryToConnectWithObdiiProtocol(ObdiiProtocol protocol);
  bool TryToConnectOnProtocol(ObdiiProtocol protocol);
  bool BuildCANObdiiEcuTable(unsigned long flags, unsigned long baudRate, uint32_t pins);
  bool DoProtocolSpecificInit(unsigned long protocolId, ObdiiProtocol protocol);
  bool DoJ1850PWMInit(unsigned long protocolId);
  bool ApplyJ2534MessageFilters(unsigned long protocolId);
  bool SendJ2534Mode01Pid00Msg(unsigned long protocolId, ObdiiProtocol protocol);
  bool GetMode01Pid00Msg(PASSTHRU_MSG& message, unsigned long protocolId);
  bool IsValidMode01Pid00MsgReply(const PASSTHRU_MSG& message, unsigned long protocolId);

  // The channel a protocol id maps to.
  static bool IsJ2534SupportedProtocol(ObdiiProtocol protocol);
  static unsigned long GetJ2534ProtocolId(ObdiiProtocol protocol);
  static unsigned long GetJ2534ConnectFlags(ObdiiProtocol protocol);
  static unsigned long GetJ2534BaudRate(ObdiiProtocol protocol);
  static uint32_t GetJ2534ProtocolPins(ObdiiProtocol protocol);

 private:
  bool CallReadVersion(char* firmware, char* dll, char* api, long& status);
  // The TxFlags of messages on a channel of the ProtocolID.
  unsigned long TxFlagsFor(unsigned long protocolId) const;
  bool IsIso15765Channel() const;
  bool StartFlowControlFilter(unsigned long protocolId, uint32_t pattern, uint32_t flowControl);
  void ClearChannelSettings();
  void ClearFilterLists();
  // Hands the received messages on, refusing malformed ones; true when any
  // went on.
  bool PassOnReceived(const PASSTHRU_MSG* messages, unsigned long count);

  std::unique_ptr<ObdiiJ2534Library> library_;
  // The device's display name, or the library's path when loaded by path;
  // empty while no library is loaded.
  YString deviceName_;
  uint32_t apiVersion_;
  unsigned long deviceId_;
  unsigned long channelId_;
  unsigned long j2534Protocol_;
  unsigned long connectFlags_;
  unsigned long baudRate_;
  uint32_t canMixedFormat_;
  YArrayUint32 canEcuTable_;
  ObdiiProtocol connectedProtocol_;
  YArrayUint32 flowFilterResponses_;
  YArrayUint32 flowFilterRequests_;
  YArrayUint32 mixedPassPatterns_;
  YArrayUint32 mixedPassMasks_;
  std::vector<PASSTHRU_MSG> receiveBatch_;
  // Places the device's message stamps on the local clock.
  J2534DeviceClock deviceClock_;
};
