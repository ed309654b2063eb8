#pragma once
// A serial data port on a Linux tty device: 8 data bits, 1 stop bit, the
// parity asked for, DTR and RTS on, no flow control. ReadBuffer returns what
// has arrived, waiting at most a few milliseconds when nothing has;
// ReadWithin waits as long as its caller asks. A hang-up marks the port
// lost. The device is opened exclusively.
#include <cstdint>

#include "engine/ObdiiDataPort.h"
#include "engine/ports/ObdiiSerialPortList.h"
#include "foundation/YArrayString.h"

typedef uint32_t ObdiiSerialParity;

enum : ObdiiSerialParity {
  OBDII_PARITY_EVEN = 0,
  OBDII_PARITY_MARK = 1,
  OBDII_PARITY_NONE = 2,
  OBDII_PARITY_ODD = 3,
  OBDII_PARITY_SPACE = 4,
};

class ObdiiDataPortRs232Posix : public ObdiiDataPort {
 public:
  ObdiiDataPortRs232Posix();
  ~ObdiiDataPortRs232Posix() override;

  ObdiiDataPortType GetPortType() const override { return OBDII_DATA_PORT_RS232; }
  YString GetPortName() const override { return portName_; }
  YString GetPortIdentifier() const override { return portIdentifier_; }

  bool ReadByte(uint8_t& byte) override;
  bool WriteByte(uint8_t byte) override;
  bool ReadBuffer(void* buffer, uint32_t size, uint32_t& count) override;
  bool WriteBuffer(const void* buffer, uint32_t size) override;
  bool Purge() override;
  bool ReadWithin(void* buffer, uint32_t size, uint32_t& count, uint32_t timeoutMs) override;
  // The same device name again; the owner sets the rate again.
  bool Reopen() override;

  // Opens the device of a plain serial device name ("ttyUSB0"); any other
  // name is refused. The line is raw from then on; its rate is set by
  // SetCommParameters before talking.
  virtual bool Open(const char* name);
  virtual bool Close();
  // Data bits, stop bits and the flag are accepted for callers that pass
  // them; the line is always 8N1 apart from the parity. Any rate above 0:
  // the standard ones through termios, others (10400, 150000) as custom rates.
  virtual bool SetCommParameters(uint32_t baudRate, uint32_t dataBits, ObdiiSerialParity parity,
                                 uint32_t stopBits, bool flag);

  // The valid device names, unsorted.
  static YArrayString EnumValidPorts(const char* ttyClassFolder = kObdiiTtyClassFolder);

 protected:
  // The device file of a name: "/dev/" and the name. Tests put a
  // pseudo-terminal behind a name here.
  virtual YString DevicePath(const YString& name) const;

 private:
  // Waits until the descriptor is ready for the events or the time is over:
  // the events that happened, 0 on a time-out.
  short WaitFor(short events, int timeoutMs) const;
  bool RaiseModemLines();

  int fd_;
  YString portName_;
  YString portIdentifier_;
};

// A new opened serial port, or null (the port is destroyed when it does not open).
ObdiiDataPortRs232Posix* ObdiiOpenRs232DataPort(const char* name);
