#pragma once
// The far end of a serial line for the tests: a pseudo-terminal whose slave
// side a serial port opens, while the test reads, writes and inspects the
// line settings on the master side.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/ports/ObdiiDataPortRs232Posix.h"
#include "tests/support/ByteText.h"

// The line as the master side sees it: the rate and the flag words.
struct LineSettings {
  uint32_t inputRate;
  uint32_t outputRate;
  uint32_t controlFlags;
  uint32_t inputFlags;
};

class PseudoTerminal {
 public:
  PseudoTerminal() : master_(posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK)) {
    if (master_ >= 0 && grantpt(master_) == 0 && unlockpt(master_) == 0) slavePath_ = ptsname(master_);
  }
  ~PseudoTerminal() { HangUp(); }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  bool IsOpen() const { return !slavePath_.empty(); }
  const std::string& SlavePath() const { return slavePath_; }

  // Reads until count bytes have come, or a bound that only a hang reaches.
  Bytes Read(size_t count) const {
    Bytes bytes;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (bytes.size() < count && std::chrono::steady_clock::now() < end) {
      pollfd ready = {master_, POLLIN, 0};
      if (poll(&ready, 1, 100) <= 0) continue;
      uint8_t chunk[512];
      const ssize_t n = read(master_, chunk, sizeof chunk);
      if (n > 0) bytes.insert(bytes.end(), chunk, chunk + n);
    }
    return bytes;
  }

  bool Write(const Bytes& bytes) const {
    return write(master_, bytes.data(), bytes.size()) == ssize_t(bytes.size());
  }

  // Closes the master side: the slave's reader sees the hang-up.
  void HangUp() {
    if (master_ >= 0) close(master_);
    master_ = -1;
  }

  // Read through the kernel's termios2, which holds any rate.
  LineSettings Settings() const;

 private:
  int master_;
  std::string slavePath_;
};

// A serial port whose device is the pseudo-terminal, whatever valid device
// name it is opened by.
class PseudoTerminalPort : public ObdiiDataPortRs232Posix {
 public:
  explicit PseudoTerminalPort(const PseudoTerminal& line) : path_(line.SlavePath()) {}
  explicit PseudoTerminalPort(const std::string& path) : path_(path) {}

 protected:
  YString DevicePath(const YString&) const override { return path_.c_str(); }

 private:
  std::string path_;
};
