#include "engine/ports/ObdiiDataPortTcp.h"

#include "engine/ObdiiTrace.h"

namespace {

const uint32_t kPurgeMs = 49;
// Between polls of a pending connect, so that the wait does not spin a core.
const uint32_t kConnectPollMs = 10;

}  // namespace

ObdiiDataPortTcp::ObdiiDataPortTcp() : connectTimeoutMs_(0), openTimeoutMs_(0), connectFinished_(true) {}

ObdiiDataPortTcp::~ObdiiDataPortTcp() { Close(); }

bool ObdiiDataPortTcp::Open(const ObdiiNetworkAddress& address, uint32_t timeoutMs) {
  Close();
  ClearLost();
  address_ = address;
  openTimeoutMs_ = timeoutMs;
  ObdiiDebugPrint(OBDII_DEBUG_PORT_BYTES, "Opening TCP socket connection %s:%u...\n", Host(), Port());
  YStatus status = socket_.Create(YSOCKET_TCP, YSOCKET_NON_BLOCKING | YSOCKET_SEND_ALL);
  if (status != YSTATUS_SUCCESS) {
    ObdiiDebugPrint(OBDII_DEBUG_PORT_BYTES, "Socket creation failed. Status = %u.\n", unsigned(status));
    return false;
  }
  // The wildcard address (an empty host among them) names no peer; the
  // system would connect it to this machine.
  status = address.socketAddress.IsAny() ? YSTATUS_SOCKET_BAD_ADDRESS
                                         : socket_.Connect(address.socketAddress, false);
  if (status != YSTATUS_SUCCESS) {
    ObdiiDebugPrint(OBDII_DEBUG_PORT_BYTES, "Error initiating socket connection to %s:%u. Status = %u.\n", Host(),
                    Port(), unsigned(status));
    return false;
  }
  connectWatch_.Start();
  connectTimeoutMs_ = timeoutMs;
  connectFinished_ = false;
  bool going;
  while ((going = PollConnect()) && !connectFinished_) YSleep(kConnectPollMs);
  return going;
}

bool ObdiiDataPortTcp::PollConnect() {
  if (connectFinished_) return true;
  const YStatus status = socket_.PollConnect();
  if (status == YSTATUS_SOCKET_IN_PROGRESS) {
    if (connectWatch_.Update() <= connectTimeoutMs_) return true;
    connectFinished_ = true;
    ObdiiDebugPrint(OBDII_DEBUG_PORT_BYTES, "Socket connection timed out while connecting to %s:%u.\n", Host(),
                    Port());
    return false;
  }
  connectFinished_ = true;
  if (status != YSTATUS_SUCCESS) {
    ObdiiDebugPrint(OBDII_DEBUG_PORT_BYTES, "Socket connection failed while connecting to %s:%u.\n", Host(), Port());
    return false;
  }
  return OnConnected();
}

bool ObdiiDataPortTcp::OnConnected() {
  if (!socket_.SetNoDelay(false)) {
    ObdiiDebugPrint(OBDII_DEBUG_PORT_BYTES, "Error setting nagle mode on socket connected to %s:%u. Status = %u.\n",
                    Host(), Port(), 0u);
    return false;
  }
  ObdiiDebugPrint(OBDII_DEBUG_PORT_BYTES, "Socket successfully connected to %s:%u!\n", Host(), Port());
  ObdiiTraceLocalAddress(socket_);
  return true;
}

bool ObdiiDataPortTcp::IsConnected() { return socket_.PollConnect() == YSTATUS_SUCCESS; }

bool ObdiiDataPortTcp::Close() {
  socket_.Close();
  foundNothing_ = false;
  connectTimeoutMs_ = 0;
  connectFinished_ = true;
  return true;
}

bool ObdiiDataPortTcp::ReadByte(uint8_t& byte) {
  uint32_t count = 0;
  return ReadWithin(&byte, 1, count, 0);
}

bool ObdiiDataPortTcp::WriteByte(uint8_t byte) { return WriteBuffer(&byte, 1); }

bool ObdiiDataPortTcp::ReadBuffer(void* buffer, uint32_t size, uint32_t& count) {
  count = 0;
  const YStatus status = socket_.Receive(buffer, size, count);
  foundNothing_ = status == YSTATUS_SOCKET_WOULD_BLOCK;
  if (status == YSTATUS_SUCCESS ? count == 0 && size > 0 : status != YSTATUS_SOCKET_WOULD_BLOCK) MarkLost();
  return status == YSTATUS_SUCCESS;
}

// One receive takes what has arrived; a receive of 0 bytes is the peer's
// close, and a reset the end of the connection too. Once a receive has found
// nothing, a read that may wait starts with the wait: a receive before it
// would only find nothing again, at the cost of a system call per answer.
bool ObdiiDataPortTcp::ReadWithin(void* buffer, uint32_t size, uint32_t& count, uint32_t timeoutMs) {
  count = 0;
  if (size == 0 || IsLost()) return false;
  YStopwatch watch;
  watch.Start();
  for (bool wait = foundNothing_; ; wait = true) {
    if (wait && timeoutMs > 0) {
      const uint32_t remaining = watch.GetRemainingMs(timeoutMs);
      if (remaining == 0 || !socket_.WaitReadable(remaining)) return false;
    }
    const YStatus status = socket_.Receive(buffer, size, count);
    foundNothing_ = status == YSTATUS_SOCKET_WOULD_BLOCK;
    if (status == YSTATUS_SUCCESS) {
      if (count > 0) return true;
      MarkLost();
      return false;
    }
    if (status != YSTATUS_SOCKET_WOULD_BLOCK) {
      ObdiiDebugPrint(OBDII_DEBUG_PORT_BYTES, "Socket receive failed. Status = %u.\n", unsigned(status));
      MarkLost();
      return false;
    }
    if (timeoutMs == 0) return false;
  }
}

bool ObdiiDataPortTcp::Reopen() {
  ClearLost();
  return Open(address_, openTimeoutMs_);
}

bool ObdiiDataPortTcp::WriteBuffer(const void* buffer, uint32_t size) {
  uint32_t sent = 0;
  const YStatus status = socket_.Send(buffer, size, sent);
  if (status == YSTATUS_SOCKET_CONNECTION_RESET || status == YSTATUS_SOCKET_NOT_CONNECTED) MarkLost();
  return status == YSTATUS_SUCCESS && sent == size;
}

bool ObdiiDataPortTcp::Purge() {
  YStopwatch watch;
  watch.Start();
  while (watch.Update() <= kPurgeMs) {
    if (!socket_.IsReadable()) {
      // Nothing waits: the next read that may wait starts with the wait (a
      // request is sent between, and its answer takes the vehicle's time).
      foundNothing_ = true;
      break;
    }
    uint8_t byte;
    uint32_t count = 0;
    if (socket_.Receive(&byte, 1, count) != YSTATUS_SUCCESS || count == 0) break;
  }
  return true;
}

ObdiiDataPortTcp* ObdiiOpenTcpDataPort(const ObdiiNetworkAddress& address, uint32_t timeoutMs) {
  ObdiiDataPortTcp* port = new ObdiiDataPortTcp;
  if (port->Open(address, timeoutMs)) return port;
  delete port;
  return nullptr;
}
