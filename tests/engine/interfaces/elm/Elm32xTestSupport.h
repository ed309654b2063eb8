#pragma once
// The port search's Wi-Fi candidates pointed at loopback ports where nothing
// listens, so that a test never reaches for an adapter's real address; the
// defaults come back afterwards.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "engine/interfaces/elm/ObdiiInterfaceElm32x.h"
#include "tests/engine/ports/PseudoTerminal.h"

class Elm32xSpecialPortsOnLoopback {
 public:
  static constexpr const char* kCandidates[] = {"ELM_SPECIAL_PORT_KSNTavuWiFi", "ELM_SPECIAL_PORT_ElmCanIIWLAN",
                                                "ELM_SPECIAL_PORT_ElmCanWLAN"};

  ~Elm32xSpecialPortsOnLoopback() {
    for (const char* candidate : kCandidates) ObdiiInterfaceElm32x::SetSpecialPortEndpoint(candidate, nullptr);
  }

  void PointAtLoopback() {
    const std::string endpoint = "tcp://127.0.0.1:" + std::to_string(ClosedPort());
    for (const char* candidate : kCandidates) {
      ObdiiInterfaceElm32x::SetSpecialPortEndpoint(candidate, endpoint.c_str());
    }
  }

 private:
  // A port the system just handed out and nobody listens on any more.
  static uint16_t ClosedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    close(fd);
    return ntohs(address.sin_port);
  }
};

// The driver whose port search finds the pseudo-terminal under the name
// "ttyS0" and nothing else on the serial side.
class PtyElm32x : public ObdiiInterfaceElm32x {
 public:
  PtyElm32x(const std::string& slavePath, bool listSerial = true)
      : ObdiiInterfaceElm32x("ELM327"), slavePath_(slavePath), listSerial_(listSerial) {}

 protected:
  YArrayString ListSerialPorts() override {
    YArrayString ports;
    if (listSerial_) ports.Add("ttyS0");
    return ports;
  }
  ObdiiDataPort* OpenSerialPort(const char* name) override {
    auto* port = new PseudoTerminalPort(slavePath_);
    if (port->Open(name)) return port;
    delete port;
    return nullptr;
  }

 private:
  std::string slavePath_;
  bool listSerial_;
};
