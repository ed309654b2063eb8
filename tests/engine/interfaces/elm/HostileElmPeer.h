#pragma once
// A hostile ELM327 on a loopback TCP port: it answers the connection's AT
// commands as a chip does, and answers a request by sending one answer line
// again and again, as fast as the connection takes it, never ending with the
// prompt. Once told to stop, it ends the stream with its prompt and answers
// each later request with one line and the prompt.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

class HostileElmPeer {
 public:
  // floodLine is the line sent without end; answerLine the answer once the
  // flood has stopped. Both end with their carriage return.
  HostileElmPeer(const std::string& floodLine, const std::string& answerLine) : answer_(answerLine) {
    while (!floodLine.empty() && flood_.size() < kFloodChunkBytes) flood_ += floodLine;
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 1) != 0 || getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
      return;
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Run(); });
  }
  ~HostileElmPeer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) close(listener_);
  }
  HostileElmPeer(const HostileElmPeer&) = delete;
  HostileElmPeer& operator=(const HostileElmPeer&) = delete;

  bool IsOpen() const { return port_ != 0; }
  std::string Endpoint() const { return "tcp://127.0.0.1:" + std::to_string(port_); }
  // Requests from now on are answered once; a stream going on ends.
  void StopFlooding() { flooding_ = false; }

 private:
  static constexpr size_t kFloodChunkBytes = 64 * 1024;
  static constexpr int kPollMs = 20;

  void Run() {
    int link = -1;
    while (!stop_ && link < 0) {
      pollfd ready = {listener_, POLLIN, 0};
      if (poll(&ready, 1, kPollMs) > 0) link = accept(listener_, nullptr, nullptr);
    }
    if (link < 0) return;
    std::string command;
    bool streaming = false;
    size_t at = 0;  // where the stream goes on within the chunk
    while (!stop_) {
      pollfd ready = {link, short(POLLIN | (streaming ? POLLOUT : 0)), 0};
      if (poll(&ready, 1, kPollMs) <= 0) continue;
      if (ready.revents & (POLLERR | POLLHUP)) break;
      if (ready.revents & POLLIN) {
        char bytes[256];
        const ssize_t count = recv(link, bytes, sizeof bytes, MSG_DONTWAIT);
        if (count <= 0) break;
        for (ssize_t i = 0; i < count; ++i) {
          if (bytes[i] != '\r') {
            // The driver's nudges are spaces; requests and commands have none.
            if (bytes[i] != ' ') command += bytes[i];
            continue;
          }
          if (command.compare(0, 2, "AT") == 0) {
            SendAll(link, command == "ATI" ? "ELM327 v1.4\r\r>" : "OK\r\r>");
          } else if (flooding_) {
            streaming = true;
          } else if (!streaming) {
            SendAll(link, answer_ + "\r>");
          }
          command.clear();
        }
      }
      if (streaming && (ready.revents & POLLOUT)) {
        if (!flooding_) {
          SendAll(link, flood_.substr(at) + "\r>");
          streaming = false;
          continue;
        }
        const ssize_t sent = send(link, flood_.data() + at, flood_.size() - at, MSG_DONTWAIT | MSG_NOSIGNAL);
        if (sent > 0) at = (at + size_t(sent)) % flood_.size();
      }
    }
    close(link);
  }

  void SendAll(int link, const std::string& text) {
    for (size_t done = 0; done < text.size() && !stop_;) {
      pollfd ready = {link, POLLOUT, 0};
      if (poll(&ready, 1, kPollMs) <= 0) continue;
      const ssize_t sent = send(link, text.data() + done, text.size() - done, MSG_DONTWAIT | MSG_NOSIGNAL);
      if (sent < 0) return;
      done += size_t(sent);
    }
  }

  std::string flood_;
  std::string answer_;
  int listener_ = -1;
  uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<bool> flooding_{true};
  std::thread thread_;
};
