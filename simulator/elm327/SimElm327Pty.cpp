/*
 * Puts the simulated adapter behind a pseudo-terminal. The constructor opens both sides, makes the
 * line raw and starts a thread that serves a Link on the master. If a side cannot be opened, the
 * path stays empty and no thread runs.
 */
#include "simulator/elm327/SimElm327Pty.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "simulator/elm327/internal/SimLineRate.h"

class SimElm327Pty::Link : public SimElm327Link {
 public:
  explicit Link(int master) : master_(master) {}

  bool Read(uint8_t* buffer, size_t size, size_t& count, int timeoutMs) override {
    count = 0;
    pollfd ready = {master_, POLLIN, 0};
    // A timeout counts as silence, not as a lost link.
    if (poll(&ready, 1, timeoutMs) <= 0) return true;
    const ssize_t n = read(master_, buffer, size);
    if (n > 0) count = size_t(n);
    // Linux gives EIO on a master whose slave side is closed; the host may open it again, so
    // serving goes on.
    return n > 0 || errno == EAGAIN || errno == EINTR || errno == EIO;
  }

  bool Write(const std::string& bytes) override {
    size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = write(master_, bytes.data() + done, bytes.size() - done);
      if (n > 0) {
        done += size_t(n);
        continue;
      }
      // When the terminal's buffer is full, waits up to 10 ms for room and tries again.
      if (errno != EAGAIN && errno != EINTR) return false;
      pollfd ready = {master_, POLLOUT, 0};
      poll(&ready, 1, 10);
    }
    return true;
  }

  uint32_t LineRate() override { return SimReadLineRate(master_); }

 private:
  int master_;
};

SimElm327Pty::SimElm327Pty(SimVehicle& vehicle, const SimElm327Config& config)
    : master_(posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK)), slave_(-1), adapter_(vehicle, config), stop_(false) {
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
  const char* path = ptsname(master_);
  if (!path) return;
  slave_ = open(path, O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (slave_ < 0) return;
  // Raw from the start, so that nothing the adapter writes is echoed back.
  termios line = {};
  tcgetattr(slave_, &line);
  cfmakeraw(&line);
  cfsetspeed(&line, B38400);
  tcsetattr(slave_, TCSANOW, &line);
  slavePath_ = path;
  thread_ = std::thread([this] {
    Link link(master_);
    adapter_.Serve(link, stop_);
  });
}

SimElm327Pty::~SimElm327Pty() {
  HangUp();
  if (slave_ >= 0) close(slave_);
}

void SimElm327Pty::HangUp() {
  stop_ = true;
  // The thread must end before its descriptor is closed. A second call finds nothing to do, so the
  // destructor may follow an earlier HangUp.
  if (thread_.joinable()) thread_.join();
  if (master_ >= 0) close(master_);
  master_ = -1;
}
