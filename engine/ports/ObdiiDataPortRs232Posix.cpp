#include "engine/ports/ObdiiDataPortRs232Posix.h"

#include <fcntl.h>
#include <poll.h>
#include <strings.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "engine/ObdiiTrace.h"
#include "engine/ports/ObdiiSerialCustomRate.h"
#include "foundation/YTime.h"

namespace {

// ReadBuffer with nothing pending waits this long for the first byte: the
// drivers that poll it in loops would otherwise burn a whole core. ReadWithin
// waits exactly as long as its caller asks.
const uint32_t kIdleReadWaitMs = 10;
// The longest a write waits for room in the output queue.
const int kWriteWaitMs = 50;

const struct {
  uint32_t rate;
  speed_t code;
} kStandardRates[] = {
    {50, B50},           {75, B75},           {110, B110},         {134, B134},         {150, B150},
    {200, B200},         {300, B300},         {600, B600},         {1200, B1200},       {1800, B1800},
    {2400, B2400},       {4800, B4800},       {9600, B9600},       {19200, B19200},     {38400, B38400},
    {57600, B57600},     {115200, B115200},   {230400, B230400},   {460800, B460800},   {500000, B500000},
    {576000, B576000},   {921600, B921600},   {1000000, B1000000}, {1152000, B1152000}, {1500000, B1500000},
    {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000}, {3500000, B3500000}, {4000000, B4000000},
};

// By ObdiiSerialParity: the control flags, and whether received bytes are
// checked.
const struct {
  tcflag_t flags;
  bool check;
} kParities[] = {
    {PARENB, true},                    // even
    {PARENB | CMSPAR | PARODD, true},  // mark
    {0, false},                        // none
    {PARENB | PARODD, true},           // odd
    {PARENB | CMSPAR, true},           // space
};

const speed_t* FindStandardRate(uint32_t rate) {
  for (const auto& entry : kStandardRates) {
    if (entry.rate == rate) return &entry.code;
  }
  return nullptr;
}

// Raw 8-bit bytes in both directions: no echo, no line editing, no character
// translation, no flow control, reads that never wait in the driver.
void MakeRaw(termios& settings, ObdiiSerialParity parity) {
  const auto& mode = kParities[parity <= OBDII_PARITY_SPACE ? parity : OBDII_PARITY_NONE];
  settings.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF | IXANY |
                        INPCK | IGNPAR | IUCLC | IMAXBEL);
  if (mode.check) settings.c_iflag |= INPCK;
  settings.c_oflag &= ~OPOST;
  settings.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  settings.c_cflag &= ~(CSIZE | CSTOPB | PARENB | PARODD | CMSPAR | CRTSCTS);
  settings.c_cflag |= CS8 | CREAD | CLOCAL | mode.flags;
  settings.c_cc[VMIN] = 0;
  settings.c_cc[VTIME] = 0;
}

bool TraceFailure(const char* call) {
  ObdiiDebugPrint(OBDII_DEBUG_PORT_BYTES, "%s failed. errno = %d.\n", call, errno);
  return false;
}

bool IsWindowsPortName(const char* name) { return strncasecmp(name, "COM", 3) == 0; }

}  // namespace

ObdiiDataPortRs232Posix::ObdiiDataPortRs232Posix() : fd_(-1) {}

ObdiiDataPortRs232Posix::~ObdiiDataPortRs232Posix() { Close(); }

YString ObdiiDataPortRs232Posix::DevicePath(const YString& name) const { return "/dev/" + name; }

bool ObdiiDataPortRs232Posix::Open(const char* name) {
  if (fd_ >= 0) {
    ObdiiDebugPrint(OBDII_DEBUG_PORT_BYTES, "Port handle not NULL. Must be already open. Returning FALSE...\n");
    return false;
  }
  if (!name || !*name) {
    ObdiiDebugPrint(OBDII_DEBUG_PORT_BYTES, "Port identifier is empty! Returning FALSE...\n");
    return false;
  }
  if (!ObdiiIsSerialDeviceName(name)) {
    if (IsWindowsPortName(name)) {
      ObdiiDebugPrint(OBDII_DEBUG_ERROR,
                      "ERROR: \"%s\" is a Windows port name; choose a serial device such as ttyUSB0!\n", name);
    } else {
      ObdiiDebugPrint(OBDII_DEBUG_ERROR,
                      "ERROR: \"%s\" is not a serial device name (ttyS, ttyUSB, ttyACM or rfcomm and a "
                      "number)!\n",
                      name);
    }
    return false;
  }
  const YString path = DevicePath(name);
  // No controlling terminal, and no other program on the device while we hold it.
  fd_ = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd_ < 0) {
    ObdiiDebugPrint(OBDII_DEBUG_PORT_BYTES, "open(\"%s\") failed. errno = %d.\n", path.c_str(), errno);
    return false;
  }
  // Raw before the owner sets the rate, so nothing that arrives is echoed back.
  termios settings;
  const char* failed = ioctl(fd_, TIOCEXCL) != 0       ? "TIOCEXCL"
                       : tcgetattr(fd_, &settings) != 0 ? "tcgetattr()"
                                                        : nullptr;
  if (!failed) {
    MakeRaw(settings, OBDII_PARITY_NONE);
    if (tcsetattr(fd_, TCSANOW, &settings) != 0) failed = "tcsetattr()";
  }
  if (failed) {
    TraceFailure(failed);
    Close();
    return false;
  }
  portName_ = name;
  portIdentifier_ = name;
  return true;
}

bool ObdiiDataPortRs232Posix::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  return true;
}

bool ObdiiDataPortRs232Posix::SetCommParameters(uint32_t baudRate, uint32_t, ObdiiSerialParity parity, uint32_t,
                                                bool) {
  if (baudRate == 0) {
    ObdiiDebugPrint(OBDII_DEBUG_PORT_BYTES, "Baud rate 0 is not a line rate! Returning FALSE...\n");
    return false;
  }
  termios settings;
  if (tcgetattr(fd_, &settings) != 0) return TraceFailure("tcgetattr()");
  MakeRaw(settings, parity);
  const speed_t* standard = FindStandardRate(baudRate);
  if (standard) {
    if (cfsetospeed(&settings, *standard) != 0) return TraceFailure("cfsetospeed()");
    // No input rate of its own: the input follows the output, also after a
    // custom rate had set both.
    settings.c_cflag &= ~CIBAUD;
  }
  if (tcsetattr(fd_, TCSANOW, &settings) != 0) return TraceFailure("tcsetattr()");
  if (!standard && !ObdiiSetCustomSerialRate(fd_, baudRate)) return TraceFailure("TCSETS2");
  return RaiseModemLines();
}

// Devices without modem lines (pseudo-terminals) refuse the request; that
// is no error.
bool ObdiiDataPortRs232Posix::RaiseModemLines() {
  int lines = TIOCM_DTR | TIOCM_RTS;
  if (ioctl(fd_, TIOCMBIS, &lines) == 0 || errno == ENOTTY || errno == EINVAL) return true;
  return TraceFailure("TIOCMBIS");
}

short ObdiiDataPortRs232Posix::WaitFor(short events, int timeoutMs) const {
  pollfd ready = {fd_, events, 0};
  int n;
  do {
    n = poll(&ready, 1, timeoutMs);
  } while (n < 0 && errno == EINTR);
  return n > 0 ? ready.revents : 0;
}

// A raw line reads 0 bytes (or EAGAIN) when nothing has arrived; the end
// of the line is a hang-up that poll reports, or EIO (a pseudo-terminal
// whose other side closed).
bool ObdiiDataPortRs232Posix::ReadWithin(void* buffer, uint32_t size, uint32_t& count, uint32_t timeoutMs) {
  count = 0;
  if (fd_ < 0 || size == 0 || IsLost()) return false;
  YStopwatch watch;
  watch.Start();
  bool hungUp = false;
  for (;;) {
    const ssize_t n = read(fd_, buffer, size);
    if (n > 0) {
      count = uint32_t(n);
      return true;
    }
    if (n < 0 && errno == EINTR) continue;
    if (hungUp || (n < 0 && errno == EIO)) {
      MarkLost();
      return false;
    }
    if (n < 0 && errno != EAGAIN) return TraceFailure("read()");
    const short events = WaitFor(POLLIN, int(watch.GetRemainingMs(timeoutMs)));
    if (events == 0) return false;
    if (events & POLLNVAL) return TraceFailure("poll()");
    // What is still queued is read before the hang-up counts.
    hungUp = (events & (POLLHUP | POLLERR)) != 0;
  }
}

bool ObdiiDataPortRs232Posix::ReadBuffer(void* buffer, uint32_t size, uint32_t& count) {
  return ReadWithin(buffer, size, count, kIdleReadWaitMs);
}

bool ObdiiDataPortRs232Posix::Reopen() {
  const YString name = portName_;
  Close();
  ClearLost();
  return !name.IsEmpty() && Open(name.c_str());
}

bool ObdiiDataPortRs232Posix::ReadByte(uint8_t& byte) {
  uint32_t count;
  return ReadBuffer(&byte, 1, count);
}

bool ObdiiDataPortRs232Posix::WriteBuffer(const void* buffer, uint32_t size) {
  if (fd_ < 0) return false;
  const uint8_t* bytes = static_cast<const uint8_t*>(buffer);
  uint32_t sent = 0;
  while (sent < size) {
    const ssize_t n = write(fd_, bytes + sent, size - sent);
    if (n > 0) {
      sent += uint32_t(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EIO) {
      MarkLost();
      return false;
    }
    if (n < 0 && errno != EAGAIN) return TraceFailure("write()");
    if (!(WaitFor(POLLOUT, kWriteWaitMs) & POLLOUT)) {
      ObdiiDebugPrint(OBDII_DEBUG_PORT_BYTES, "write() timeout.\n");
      return false;
    }
  }
  return true;
}

bool ObdiiDataPortRs232Posix::WriteByte(uint8_t byte) { return WriteBuffer(&byte, 1); }

bool ObdiiDataPortRs232Posix::Purge() { return fd_ >= 0 && tcflush(fd_, TCIOFLUSH) == 0; }

ObdiiDataPortRs232Posix* ObdiiOpenRs232DataPort(const char* name) {
  ObdiiDataPortRs232Posix* port = new ObdiiDataPortRs232Posix;
  if (port->Open(name)) return port;
  delete port;
  return nullptr;
}
