#pragma once
// Plain loopback sockets for the far end of the network ports' tests.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

#include "tests/support/ByteText.h"

// Retries a read that does not wait until it succeeds, or a bound only a
// hang reaches.
template <class Read>
bool Eventually(Read read) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!read()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

class LoopbackSocket {
 public:
  // A socket of the kind bound to 127.0.0.1 on a port of the system's choice.
  explicit LoopbackSocket(int kind) : fd_(socket(AF_INET, kind, 0)) {
    sockaddr_in address = Address(0);
    if (fd_ >= 0) bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
  }
  explicit LoopbackSocket(int fd, bool) : fd_(fd) {}
  ~LoopbackSocket() { Close(); }
  LoopbackSocket(const LoopbackSocket&) = delete;
  LoopbackSocket& operator=(const LoopbackSocket&) = delete;

  static sockaddr_in Address(uint16_t port) {
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
  }

  int Fd() const { return fd_; }
  void Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

  uint16_t Port() const {
    sockaddr_in address = {};
    socklen_t size = sizeof address;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size);
    return ntohs(address.sin_port);
  }

  // "tcp://127.0.0.1:port" for the scheme "tcp".
  std::string Url(const char* scheme) const { return std::string(scheme) + "://127.0.0.1:" + std::to_string(Port()); }

  bool WaitReadable() const {
    pollfd ready = {fd_, POLLIN, 0};
    return poll(&ready, 1, 5000) > 0;
  }

  // Reads count bytes of a stream, within a bound only a hang reaches.
  Bytes Read(size_t count) const {
    Bytes bytes(count);
    size_t done = 0;
    while (done < count && WaitReadable()) {
      const ssize_t n = recv(fd_, bytes.data() + done, count - done, 0);
      if (n <= 0) break;
      done += size_t(n);
    }
    bytes.resize(done);
    return bytes;
  }

  bool Send(const Bytes& bytes) const { return send(fd_, bytes.data(), bytes.size(), 0) == ssize_t(bytes.size()); }

  bool SendTo(const Bytes& bytes, const sockaddr_in& to) const {
    return sendto(fd_, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) ==
           ssize_t(bytes.size());
  }

  // One datagram and where it came from.
  Bytes ReceiveFrom(sockaddr_in& from) const {
    Bytes bytes(2048);
    socklen_t size = sizeof from;
    const ssize_t n = WaitReadable() ? recvfrom(fd_, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&from), &size) : -1;
    bytes.resize(n > 0 ? size_t(n) : 0);
    return bytes;
  }

 private:
  int fd_;
};
