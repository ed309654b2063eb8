#pragma once
// The driver of the ELM320/322/323/327 family of adapters and the compatible
// AGV, OBDPro and OBDKey chips, on a serial, TCP or UDP data port. The chip
// speaks text: the driver writes an AT command or a request in hexadecimal
// ended by a carriage return, the chip echoes it (when echo is on), answers
// in lines and ends with the prompt ">".
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/ObdiiCanFrameHelper.h"
#include "engine/ObdiiInterface.h"
#include "engine/interfaces/elm/Elm32xTypes.h"
#include "foundation/YArrayString.h"

class Elm32xAsyncWorker;
class ObdiiDataPortRs232Posix;

class ObdiiInterfaceElm32x : public ObdiiInterface {
 public:
  explicit ObdiiInterfaceElm32x(const char* interfaceName, ObdiiDataPort* port = nullptr);
  ~ObdiiInterfaceElm32x() override;

  // The connection one short step at a time: OpenConnectionEx starts it,
  // each OpenConnectionExWorker call runs one step, and the status stays
  // 116 until it ends connected (0) or with the failure's status.
  bool SupportsOpenConnectionEx() override { return true; }
  ObdiiStatus OpenConnectionEx(ObdiiProtocol protocol) override;
  ObdiiStatus OpenConnectionExWorker() override;
  ObdiiStatus GetOpenConnectionExStatus() override { return asyncStatus_; }

  ObdiiStatus OpenConnection(ObdiiProtocol protocol) override;
  ObdiiStatus CloseConnection() override;
  ObdiiProtocol GetProtocol() override { return protocol_; }
  ObdiiStatus PingInterface() override;
  ObdiiStatus ReEstablishVehicleCommunications() override;
  ObdiiInterfaceType GetInterfaceType() override { return OBDII_INTERFACE_ELM32X; }
  bool RealSendObdiiMessage(const ObdiiMessage& message) override;
  bool RealReceivePendingObdiiMessages(uint32_t timeoutMs) override;
  void DiscardPendingInput() override;

  Elm32xIcType GetIcType() const { return icType_; }
  Elm32xBrand GetBrand() const { return brand_; }
  uint8_t GetVersionMajor() const { return versionMajor_; }
  uint8_t GetVersionMinor() const { return versionMinor_; }
  uint32_t GetDetectedBaudRate() const { return detectedBaudRate_; }
  bool IsReadyOrNot() const { return readyOrNot_; }
  bool IsPromptPending() const { return promptPending_; }

  // The adapters' own wireless networks: where the port search looks for
  // each kind ("tcp://host:port"). A null endpoint restores the default.
  static bool SetSpecialPortEndpoint(const char* candidateName, const char* endpoint);
  static YString GetSpecialPortEndpoint(const char* candidateName);

  // Line layer.
  // Flushes the port first unless the caller has just flushed it and
  // nothing has been written or read since (flushed).
  bool WriteString(const std::string& text, uint32_t timeoutMs, bool flushed = false);
  // Reads until the terminator (not stored) within the time-out; at most
  // `size` bytes are stored.
  bool WaitForPrompt(std::string& reply, uint32_t size, uint32_t timeoutMs, char terminator = '>');
  // Reads what the last request still brings until its prompt: one wait of
  // the response time-out and a line's grace per request, shared by every
  // call while the same prompt is owed.
  void DoWaitForPrompt();

  // AT commands.
  bool Elm32xResetDevice();
  bool Elm32xShowHeaders(bool on);
  bool Elm32xEnableEcho(bool on, uint32_t timeoutMs);
  bool Elm32xIdentify();
  bool Elm32xEnableLineFeeds(bool on, uint32_t timeoutMs);
  bool Elm32xSetHeader(const uint8_t header[3]);
  bool Elm32xSetTimeout(uint8_t value);
  bool BypassInit();
  bool Elm32xSetWake(uint8_t value);
  bool Elm32xElm327SetProtocolAuto(uint32_t number);
  bool Elm327TryProtocol(uint32_t number);
  uint32_t Elm32xElm327DescribeProtocol();
  uint32_t Elm32xElm327DescribeProtocolByNumber();
  bool Elm32xElm327EnableCanAutoFormatting(bool on);
  bool Elm32xElm327ProtocolClose();
  bool Elm327EnableMemory(bool on);
  bool Elm32xSetTimeoutFromOptions();
  bool Elm32xSetWakeFromOptions();

  // Connection.
  ObdiiStatus ApplyNeededSettings();
  bool Elm32xPerformBusInit(ObdiiProtocol protocol);
  ObdiiStatus Elm32xEstablishElmConnection(ObdiiProtocol protocol);
  // What follows the detection of the chip: settings, protocol, time-out
  // and the faster rate.
  ObdiiStatus Elm32xCompleteElmConnection(ObdiiProtocol protocol);
  ObdiiStatus Elm32xSearchDataPorts();
  void Elm32xCloseConnection();

  // Chip identification, baud rate and protocol selection.
  bool Elm32xGetElmType(uint32_t timeoutMs);
  bool Elm32xGetElmVersion(const std::string& reply);
  bool Elm32xIdentifyIc(const std::string& reply);
  bool Elm32xIsSupportedElmIC();
  bool Elm32xIsAtLeast(Elm32xIcType type, Elm32xBrand brand, uint8_t major, uint8_t minor) const;
  ObdiiStatus Elm32xDetectElmBaudRate();
  bool Elm32xIsReadyOrNotDevice();
  bool ObdProSetBaudRate(uint32_t code);
  bool Elm327SetBaudRateDivisor(uint32_t divisor);
  ObdiiStatus ConnectOnSpecificProtocol(ObdiiProtocol protocol);
  bool Elm32xPerformManualBusInit(ObdiiProtocol protocol);
  bool Elm32xManualBusInitTryAllProtocols(ObdiiProtocol protocol);
  ObdiiProtocol Elm32xGetProtocolTypeFromCar();
  ObdiiProtocol Elm32xIsItIsoOrKwp();

  // Receive parsing.
  // A line that has begun may finish within graceMs past the time-out,
  // however slowly its bytes come.
  Elm32xLineKind Elm32xReceiveBytesWithTimeout(Elm32xParsedLine& out, uint32_t size, uint32_t timeoutMs,
                                               uint32_t graceMs = kLineGraceMs);
  // Lines still coming share one grace past the time-out.
  bool Elm32xReceiveMessage(uint32_t timeoutMs, uint32_t graceMs = kLineGraceMs);
  uint32_t Elm32xProcessReceivedDataBytes(const Elm32xParsedLine& line);
  uint32_t Elm32xProcessReceivedDataBytesIso15765(const Elm32xParsedLine& line);

  // The request text holds 99 characters: at most this many data bytes.
  static constexpr uint32_t kMaxRequestDataBytes = 48;
  // What a reply on TCP may lag behind: the delayed acknowledgement.
  static constexpr uint32_t kDelayedAckMs = 300;
  // What a line still arriving may take past the time-out of its wait, and
  // a reply still streaming before its prompt. The grace is given once:
  // however the bytes trickle, a wait ends by its time-out plus the grace.
  static constexpr uint32_t kLineGraceMs = 250;
  static constexpr uint32_t kReplyGraceMs = 50;
  // The most one response brings, from its request to its prompt: every ECU
  // an OBD-II bus has room for (8), each with the longest message the driver
  // joins (255 bytes: a first frame and 36 consecutive frames on ISO 15765,
  // as many lines of 7 data bytes on the other buses), in lines of at most
  // 12 bytes (a 29-bit identifier, the PCI byte and 7 data bytes). Lines past
  // it are read and dropped, so that a peer streaming lines without end
  // costs the wait no memory.
  static constexpr uint32_t kMaxResponseEcus = 8;
  static constexpr uint32_t kMaxLinesPerEcu = 37;
  static constexpr uint32_t kMaxFrameLineBytes = 12;
  static constexpr uint32_t kMaxResponseLines = kMaxResponseEcus * kMaxLinesPerEcu;
  static constexpr uint32_t kMaxResponseBytes = kMaxResponseLines * kMaxFrameLineBytes;
  // The time-out plus the grace, saturated rather than wrapped.
  static uint32_t WithGrace(uint32_t timeoutMs, uint32_t graceMs) {
    return timeoutMs > UINT32_MAX - graceMs ? UINT32_MAX : timeoutMs + graceMs;
  }

 protected:
  // The serial devices the port search tries, and how one is opened. Tests
  // put pseudo-terminals behind these.
  virtual YArrayString ListSerialPorts();
  virtual ObdiiDataPort* OpenSerialPort(const char* name);

 private:
  friend class Elm32xAsyncWorker;

  // The serial devices, then the Wi-Fi candidates not among them.
  YArrayString SearchCandidates();
  bool Elm32xSendMessage(const ObdiiMessage& message);
  // A request sent or its prompt read: a new response begins.
  void SetPromptPending(bool pending);
  // Counts a data line into its response; false, once the response is past
  // its bound, for a line to drop.
  bool KeepResponseLine(const Elm32xParsedLine& line);
  // Sends the header command when the header changes; sent tells whether it did.
  bool Elm32xUpdateHeader(const ObdiiMessage& message, bool& sent);
  // One AT command: the write, the reply and whether it contains "OK".
  bool Command(const std::string& text, uint32_t writeMs, uint32_t replySize, uint32_t replyMs, bool needOk,
               std::string* reply = nullptr);
  bool IsTcp() const;
  // A wait for a reply on TCP gets the delayed acknowledgement's allowance.
  uint32_t WithTcpAllowance(uint32_t timeoutMs) const;
  bool IsSerial() const;
  ObdiiDataPortRs232Posix* SerialPort() const;
  bool SetSerialRate(uint32_t rate);
  uint32_t SerialRate() const { return serialRate_; }
  void ReportInterface(bool found);
  bool IsGenuineElm327() const { return icType_ == ELM32X_IC_ELM327 && brand_ == ELM32X_BRAND_ELM; }
  bool ReadRaw(uint8_t* bytes, uint32_t wanted, uint32_t timeoutMs, uint32_t& count);
  ObdiiDataPort* OpenCandidate(const YString& name);
  static YString DisplayName(const YString& candidate);

  ObdiiProtocol protocol_;
  uint8_t header_[3];
  Elm32xIcType icType_;
  Elm32xBrand brand_;
  uint8_t versionMajor_;
  uint8_t versionMinor_;
  uint32_t detectedBaudRate_;
  bool readyOrNot_;
  uint32_t reEstablishFailures_;
  ObdiiProtocol reEstablishProtocol_;
  bool promptPending_;
  // When the wait for the owed prompt ends; none until it has begun.
  std::optional<int64_t> promptWaitEndMs_;
  // What the current response has brought, and whether it went past its bound.
  uint32_t responseLines_;
  uint32_t responseBytes_;
  bool responseFlooded_;
  // The driver was given its port by name (not found by the search).
  bool namedPort_;
  ObdiiCanFrameHelper joiner_;
  uint32_t serialRate_;  // the rate last set on the serial port; 0 before any
  ObdiiStatus asyncStatus_;
  std::unique_ptr<Elm32xAsyncWorker> asyncWorker_;
};

// Registers the driver for the interface type "ELM".
void ObdiiInstallElm32xDriver();
