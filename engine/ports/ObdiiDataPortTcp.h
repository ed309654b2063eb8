#pragma once
// A TCP client data port (Wi-Fi and Ethernet adapters). The socket does not
// block: ReadByte and ReadBuffer with nothing pending return at once, and
// ReadWithin waits in poll for up to its caller's time-out. The peer's close
// marks the port lost. Open connects within a time-out.
#include <cstdint>

#include "engine/ObdiiDataPort.h"
#include "engine/ports/ObdiiNetworkAddress.h"
#include "foundation/YSocket.h"
#include "foundation/YTime.h"

class ObdiiDataPortTcp : public ObdiiDataPort {
 public:
  ObdiiDataPortTcp();
  ~ObdiiDataPortTcp() override;

  ObdiiDataPortType GetPortType() const override { return OBDII_DATA_PORT_TCP; }
  YString GetPortName() const override { return "TCP"; }
  YString GetPortIdentifier() const override { return ObdiiNetworkIdentifier("tcp", address_); }

  bool ReadByte(uint8_t& byte) override;
  bool WriteByte(uint8_t byte) override;
  // True with a count of 0 when the peer has closed (the port is lost
  // then); false when nothing has arrived.
  bool ReadBuffer(void* buffer, uint32_t size, uint32_t& count) override;
  bool ReadWithin(void* buffer, uint32_t size, uint32_t& count, uint32_t timeoutMs) override;
  // Connects to the same endpoint again, with the same time-out.
  bool Reopen() override;
  bool WriteBuffer(const void* buffer, uint32_t size) override;
  // Reads and drops what arrives for up to 49 ms.
  bool Purge() override;

  // Closes any earlier connection and connects, giving up after timeoutMs.
  virtual bool Open(const ObdiiNetworkAddress& address, uint32_t timeoutMs);
  virtual bool Close();

  // One step of a pending connect: true while it is pending or once it has
  // connected, false when it failed or timed out. Open runs it to the end.
  bool PollConnect();
  bool IsConnectFinished() const { return connectFinished_; }
  bool IsConnected();

 private:
  // Keeps Nagle's algorithm on for the adapters' small requests.
  bool OnConnected();
  const char* Host() const { return address_.socketAddress.GetHost().c_str(); }
  unsigned Port() const { return address_.socketAddress.GetPort(); }

  YSocket socket_;
  ObdiiNetworkAddress address_;
  YStopwatch connectWatch_;
  uint32_t connectTimeoutMs_;
  uint32_t openTimeoutMs_;
  bool connectFinished_;
  // The last receive found no byte waiting.
  bool foundNothing_ = false;
};

// A new connected port, or null (the port is destroyed when it does not connect).
ObdiiDataPortTcp* ObdiiOpenTcpDataPort(const ObdiiNetworkAddress& address, uint32_t timeoutMs);
