#pragma once
// The byte transport under every vehicle-interface driver and auxiliary
// input: a serial port, a TCP connection, a UDP endpoint or a USB device.
// Drivers read and write through the traced operations, which print every
// byte at debug level 9. One owner deletes a port; deleting closes it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/YString.h"

typedef uint32_t ObdiiDataPortType;

enum : ObdiiDataPortType {
  OBDII_DATA_PORT_RS232 = 1,
  OBDII_DATA_PORT_TCP = 2,
  OBDII_DATA_PORT_UDP = 3,
  OBDII_DATA_PORT_T21_USB_HID = 150,
};

class ObdiiDataPort {
 public:
  ObdiiDataPort() = default;
  virtual ~ObdiiDataPort();
  ObdiiDataPort(const ObdiiDataPort&) = delete;
  ObdiiDataPort& operator=(const ObdiiDataPort&) = delete;

  virtual ObdiiDataPortType GetPortType() const = 0;
  // The short name printed in every trace line ("ttyUSB0", "TCP", "UDP").
  virtual YString GetPortName() const = 0;
  // What the port was opened from ("ttyUSB0", "tcp://192.0.2.1:35000").
  virtual YString GetPortIdentifier() const = 0;

  // False when no byte arrives within the port's short wait (never more
  // than 50 ms).
  virtual bool ReadByte(uint8_t& byte) = 0;
  virtual bool WriteByte(uint8_t byte) = 0;
  // Reads up to size bytes; count tells how many arrived.
  virtual bool ReadBuffer(void* buffer, uint32_t size, uint32_t& count) = 0;
  // True only when every byte went out.
  virtual bool WriteBuffer(const void* buffer, uint32_t size) = 0;
  // Drops pending data in the port's own way.
  virtual bool Purge() = 0;
  // Reads what has arrived, up to size bytes, after waiting up to timeoutMs
  // for the first byte; a time-out of 0 never waits. False when nothing came
  // in time or the port is lost. Ports without a wait of their own read once.
  virtual bool ReadWithin(void* buffer, uint32_t size, uint32_t& count, uint32_t timeoutMs);
  // Closes the port and opens it again from what it was opened with (the
  // same device or endpoint); false when it does not open or the port
  // cannot reopen.
  virtual bool Reopen();

  // The other end has gone (a hang-up, a closed connection): every later
  // read fails at once, until the port reopens.
  bool IsLost() const { return lost_; }

  // The operations drivers call: each returns the operation's result and
  // traces the bytes that did move.
  bool TracedReadByte(uint8_t& byte);
  bool TracedWriteByte(uint8_t byte);
  bool TracedReadBuffer(void* buffer, uint32_t size, uint32_t& count);
  // One byte, waiting up to timeoutMs for it (0: no wait). What has arrived
  // is read in one call and handed out byte by byte; the other reads take
  // those bytes first, and Flush drops them.
  bool TracedReadByteWithin(uint8_t& byte, uint32_t timeoutMs);
  bool TracedWriteBuffer(const void* buffer, uint32_t size);
  bool Flush();
  // Bytes already read from the device and not yet handed out.
  bool HasReadAhead() const { return readAheadAt_ < readAheadEnd_; }

 protected:
  // Traces the loss once; ports call it on an end of stream.
  void MarkLost();
  // A reopened port: nothing lost, nothing read ahead.
  void ClearLost();
  void TraceSentByte(uint8_t byte) const;
  void TraceReceivedByte(uint8_t byte) const;
  void TraceSentBuffer(const void* buffer, uint32_t count) const;
  void TraceReceivedBuffer(const void* buffer, uint32_t count) const;

 private:
  // Serves bytes already read ahead; false when there are none.
  bool TakeReadAhead(uint8_t* bytes, uint32_t size, uint32_t& count);
  // ReadWithin on a port not lost, tracing what came.
  bool ReadAndTrace(void* buffer, uint32_t size, uint32_t& count, uint32_t timeoutMs);

  bool lost_ = false;
  // Bytes read ahead: those from readAheadAt_ to readAheadEnd_ are not yet
  // served. The buffer keeps its size, so a read does not fill it first.
  std::vector<uint8_t> readAhead_;
  size_t readAheadAt_ = 0;
  size_t readAheadEnd_ = 0;
  void TraceByte(const char* direction, uint8_t byte) const;
  void TraceBuffer(const char* direction, const void* buffer, uint32_t count) const;
};
