/*
 * Serves the simulated adapter over TCP. One thread accepts a host, runs the adapter on its socket
 * until the host leaves or the connection is dropped, closes it and accepts the next.
 * DropConnection and that thread meet through drop_, dropLock_ and dropped_.
 */
#include "simulator/elm327/SimElm327Tcp.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

class SimElm327Tcp::Link : public SimElm327Link {
 public:
  Link(int fd, const std::atomic<bool>& drop) : fd_(fd), drop_(drop) {}

  bool Read(uint8_t* buffer, size_t size, size_t& count, int timeoutMs) override {
    count = 0;
    // This is how DropConnection takes effect: Serve returns when Read does.
    if (drop_) return false;
    pollfd ready = {fd_, POLLIN, 0};
    if (poll(&ready, 1, timeoutMs) <= 0) return true;
    const ssize_t n = recv(fd_, buffer, size, 0);
    if (n > 0) count = size_t(n);
    // Zero bytes from recv mean that the host has closed the connection.
    return n > 0 || (n < 0 && (errno == EAGAIN || errno == EINTR));
  }

  bool Write(const std::string& bytes) override {
    return send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size());
  }

  uint32_t LineRate() override { return 0; }

 private:
  int fd_;
  const std::atomic<bool>& drop_;
};

SimElm327Tcp::SimElm327Tcp(SimVehicle& vehicle, const SimElm327Config& config)
    : listener_(socket(AF_INET, SOCK_STREAM, 0)),
      port_(0),
      adapter_(vehicle, config),
      stop_(false),
      drop_(false),
      connections_(0) {
  if (listener_ < 0) return;
  sockaddr_in address = {};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  // The address has port 0, so the system picks a free port and getsockname tells which.
  if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener_, 1) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    return;
  }
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { Run(); });
}

SimElm327Tcp::~SimElm327Tcp() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  if (listener_ >= 0) close(listener_);
}

std::string SimElm327Tcp::Endpoint() const { return "tcp://127.0.0.1:" + std::to_string(port_); }

void SimElm327Tcp::Run() {
  while (!stop_) {
    pollfd ready = {listener_, POLLIN, 0};
    if (poll(&ready, 1, 20) <= 0) continue;
    const int fd = accept(listener_, nullptr, nullptr);
    if (fd < 0) continue;
    const int on = 1;
    // Sends short answers at once instead of holding them back to be joined.
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    ++connections_;
    Link link(fd, drop_);
    adapter_.Serve(link, stop_);
    close(fd);
    // Comes after close, so that DropConnection returns to a connection already closed. The lock
    // keeps the notification from slipping in before the wait begins.
    std::lock_guard<std::mutex> hold(dropLock_);
    drop_ = false;
    dropped_.notify_all();
  }
}

void SimElm327Tcp::DropConnection() {
  std::unique_lock<std::mutex> hold(dropLock_);
  drop_ = true;
  dropped_.wait(hold, [this] { return !drop_ || stop_; });
}
