/*
 * Opens a pseudo-terminal pair and runs a thread that cuts the incoming bytes into 15-byte
 * requests, hands them to the interface and writes its answers back in order.
 */
#include "simulator/t16/SimT16Pty.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

SimT16Pty::SimT16Pty(SimVehicle& vehicle, const SimT16Config& config)
    : master_(posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK)), slave_(-1), interface_(vehicle, config), stop_(false) {
  // Any failed step leaves slavePath_ empty and no thread running, which IsOpen reports; the
  // destructor copes with either descriptor missing.
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
  const char* path = ptsname(master_);
  if (!path) return;
  slave_ = open(path, O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (slave_ < 0) return;
  // Raw from the start: frames are binary and nothing may be echoed.
  termios line = {};
  tcgetattr(slave_, &line);
  cfmakeraw(&line);
  tcsetattr(slave_, TCSANOW, &line);
  slavePath_ = path;
  thread_ = std::thread([this] { Serve(); });
}

SimT16Pty::~SimT16Pty() {
  // The flag must be set before the join, and the descriptors closed after it, because the thread
  // uses master_ until it ends.
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  if (slave_ >= 0) close(slave_);
  if (master_ >= 0) close(master_);
}

void SimT16Pty::Write(const SimT16::Frame& frame) const {
  size_t done = 0;
  while (done < frame.size() && !stop_) {
    const ssize_t n = write(master_, frame.data() + done, frame.size() - done);
    if (n > 0) {
      done += size_t(n);
      continue;
    }
    // A full buffer is waited on for 10 ms at a time so that stop_ is noticed even if the host
    // never reads.
    if (errno != EAGAIN && errno != EINTR) return;
    pollfd ready = {master_, POLLOUT, 0};
    poll(&ready, 1, 10);
  }
}

void SimT16Pty::Serve() {
  SimT16::Frame pending;
  while (!stop_) {
    pollfd ready = {master_, POLLIN, 0};
    // The timeout both drops a partial frame and lets the loop look at stop_.
    if (poll(&ready, 1, kFrameGapMs) <= 0) {
      pending.clear();
      continue;
    }
    uint8_t buffer[64];
    const ssize_t n = read(master_, buffer, sizeof buffer);
    if (n <= 0) continue;
    pending.insert(pending.end(), buffer, buffer + n);
    while (pending.size() >= 15) {
      const SimT16::Frame request(pending.begin(), pending.begin() + 15);
      pending.erase(pending.begin(), pending.begin() + 15);
      for (const SimT16::Frame& response : interface_.Handle(request)) Write(response);
    }
  }
}
