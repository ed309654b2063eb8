#pragma once
// A thin IPv4 socket layer over BSD sockets for the network data ports.
// Addresses are numeric dotted-decimal texts; host names are not resolved.
// Results are the socket codes of YStatus.h. Not thread-safe: one thread
// uses a socket at a time.
#include <netinet/in.h>

#include <cstdint>

#include "foundation/YStatus.h"
#include "foundation/YString.h"

class YSocketAddress {
 public:
  // The wildcard address.
  YSocketAddress();
  // An empty host or "0.0.0.0" is the wildcard. A port outside 0-65535 makes
  // the address invalid.
  YSocketAddress(const YString& host, int port, bool valid = true);
  YSocketAddress(const sockaddr_in& address, int length);
  virtual ~YSocketAddress();

  bool IsValid() const { return valid; }
  const YString& GetHost() const { return host; }
  uint16_t GetPort() const { return port; }
  bool IsAny() const { return any; }

  // False for an invalid address or a host that is not a dotted IPv4 text.
  bool ToSockaddr(sockaddr_in& out) const;

 private:
  bool any;
  YString host;
  uint16_t port;
  bool valid;
};

constexpr int32_t YSOCKET_TCP = 1;
constexpr int32_t YSOCKET_UDP = 2;

// Option bits given at creation.
// Calls that would wait return YSTATUS_SOCKET_WOULD_BLOCK.
constexpr int32_t YSOCKET_NON_BLOCKING = 1;
// Sends retry until every byte is out.
constexpr int32_t YSOCKET_SEND_ALL = 2;
// Receive fills the buffer; ReceiveFrom waits for a datagram.
constexpr int32_t YSOCKET_RECEIVE_ALL = 4;

class YSocket {
 public:
  YSocket();
  // Does not close the socket; owners call Close.
  virtual ~YSocket();

  YStatus Create(int32_t type, int32_t options);
  YStatus Close();
  bool IsBlocking() const;
  bool SetBlocking(bool blocking);
  bool SetNoDelay(bool on);

  // Without wait, a non-blocking TCP connect returns 0 while still in
  // progress; PollConnect tells when it is done. On a UDP socket Connect fixes
  // the peer: from then on only datagrams from that address are received.
  YStatus Connect(const YSocketAddress& address, bool wait);
  // YSTATUS_SOCKET_IN_PROGRESS while pending, 0 once connected,
  // YSTATUS_SOCKET_NOT_CONNECTED when the connect failed.
  YStatus PollConnect();
  YStatus GetLocalAddress(YSocketAddress& out) const;
  bool IsReadable() const;
  // Blocks until the socket is readable (data, the peer's close or an error)
  // or timeoutMs has passed; false on the time-out. 0 does not wait.
  bool WaitReadable(uint32_t timeoutMs) const;

  // Sends never raise SIGPIPE; a closed peer is an error status.
  YStatus Send(const void* data, uint32_t length, uint32_t& sent);
  YStatus SendTo(const void* data, uint32_t length, uint32_t& sent, const YSocketAddress& address);
  // Without receive-all one read ends the call (0 bytes when the peer has
  // closed). With receive-all the call ends when the buffer is full, or with
  // YSTATUS_SOCKET_NOT_CONNECTED when the peer closes first; received then
  // tells how many bytes did arrive.
  YStatus Receive(void* buffer, uint32_t length, uint32_t& received);
  // A datagram larger than size is cut and reported as
  // YSTATUS_SOCKET_MESSAGE_TOO_LONG.
  YStatus ReceiveFrom(void* buffer, uint32_t size, uint32_t& length, YSocketAddress* sender = nullptr);

  // Maps an errno value onto a socket status; others give defaultStatus.
  static YStatus MapError(int error, YStatus defaultStatus);

 private:
  int handle;
  int32_t type;
  int32_t options;
  bool connectPending;
};
