#pragma once
// A UDP data port: datagrams to one target, and from it only. A received
// datagram is handed out over as many reads as it takes; the next one is
// received once it is used up. Reads never wait, but ReadWithin.
#include <cstdint>

#include "engine/ObdiiDataPort.h"
#include "engine/ports/ObdiiNetworkAddress.h"
#include "foundation/YSocket.h"

class ObdiiDataPortUdp : public ObdiiDataPort {
 public:
  static const uint32_t kDatagramSize = 1400;

  ObdiiDataPortUdp();
  ~ObdiiDataPortUdp() override;

  ObdiiDataPortType GetPortType() const override { return OBDII_DATA_PORT_UDP; }
  YString GetPortName() const override { return "UDP"; }
  YString GetPortIdentifier() const override { return ObdiiNetworkIdentifier("udp", target_); }

  bool ReadByte(uint8_t& byte) override;
  // Each write is one datagram.
  bool WriteByte(uint8_t byte) override;
  bool ReadBuffer(void* buffer, uint32_t size, uint32_t& count) override;
  // Waits for a datagram when none is buffered.
  bool ReadWithin(void* buffer, uint32_t size, uint32_t& count, uint32_t timeoutMs) override;
  bool WriteBuffer(const void* buffer, uint32_t size) override;
  // Receives and drops datagrams for up to 49 ms.
  bool Purge() override;

  virtual bool Open(const ObdiiNetworkAddress& target);
  virtual bool Close();

 private:
  // True when bytes are buffered, receiving a datagram when none are.
  bool Fill();
  // Hands out the first count buffered bytes.
  void Take(void* out, uint32_t count);

  YSocket socket_;
  ObdiiNetworkAddress target_;
  uint8_t buffer_[kDatagramSize];
  uint32_t buffered_;
  YSocketAddress source_;
};

// A new opened port, or null (the port is destroyed when it does not open).
ObdiiDataPortUdp* ObdiiOpenUdpDataPort(const ObdiiNetworkAddress& target);
