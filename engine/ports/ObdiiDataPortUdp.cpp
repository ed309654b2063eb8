/*
 * Turns datagrams from one connected peer into a byte stream. Fill receives into the buffer only
 * when it is empty and Take removes bytes from its front; the read methods are built on these two.
 * The first buffered_ bytes of buffer_ are the unread ones, so Close and Purge discard them by
 * zeroing that count. Writes go straight to the socket.
 */
#include "engine/ports/ObdiiDataPortUdp.h"

#include <algorithm>
#include <cstring>

#include "engine/ObdiiTrace.h"
#include "foundation/YTime.h"

namespace {

const uint32_t kPurgeMs = 49;

}  // namespace

ObdiiDataPortUdp::ObdiiDataPortUdp() : buffered_(0) {}

ObdiiDataPortUdp::~ObdiiDataPortUdp() { Close(); }

bool ObdiiDataPortUdp::Open(const ObdiiNetworkAddress& target) {
  Close();
  const YSocketAddress& address = target.socketAddress;
  YStatus status = socket_.Create(YSOCKET_UDP, YSOCKET_NON_BLOCKING | YSOCKET_SEND_ALL);
  if (status != YSTATUS_SUCCESS) {
    ObdiiDebugPrint(OBDII_DEBUG_PORT_BYTES, "Socket creation failed. Status = %u.\n", unsigned(status));
    return false;
  }
  // Connecting fixes the peer, so that datagrams from anyone else are never
  // read as the adapter's. The wildcard address names no peer.
  status = address.IsAny() ? YSTATUS_SOCKET_BAD_ADDRESS : socket_.Connect(address, false);
  if (status != YSTATUS_SUCCESS) {
    ObdiiDebugPrint(OBDII_DEBUG_PORT_BYTES, "Error initiating socket connection to %s:%u. Status = %u.\n",
                    address.GetHost().c_str(), unsigned(address.GetPort()), unsigned(status));
    socket_.Close();
    return false;
  }
  ObdiiDebugPrint(OBDII_DEBUG_PORT_BYTES, "Successfully created UDP socket for target address %s:%u!\n",
                  address.GetHost().c_str(), unsigned(address.GetPort()));
  ObdiiTraceLocalAddress(socket_);
  // Set only once the connect has succeeded, so a failed Open leaves the previous target in the
  // port's identifier.
  target_ = target;
  return true;
}

bool ObdiiDataPortUdp::Close() {
  socket_.Close();
  buffered_ = 0;
  return true;
}

bool ObdiiDataPortUdp::Fill() {
  if (buffered_ > 0) return true;
  uint32_t length = 0;
  // An empty datagram leaves buffered_ at 0, so it reads the same as nothing received.
  if (socket_.ReceiveFrom(buffer_, kDatagramSize, length, &source_) == YSTATUS_SUCCESS) {
    buffered_ = length;
    ObdiiDebugPrint(OBDII_DEBUG_PORT_BYTES, "%s: Received a %u byte UDP packet from %s:%u\n", GetPortName().c_str(),
                    length, source_.GetHost().c_str(), unsigned(source_.GetPort()));
  }
  return buffered_ > 0;
}

void ObdiiDataPortUdp::Take(void* out, uint32_t count) {
  memcpy(out, buffer_, count);
  // The ranges may overlap, hence memmove: with 10 bytes buffered and 4 taken, 6 move down from
  // offset 4. The count must not exceed buffered_, or the unsigned subtraction wraps.
  memmove(buffer_, buffer_ + count, buffered_ - count);
  buffered_ -= count;
}

bool ObdiiDataPortUdp::ReadByte(uint8_t& byte) {
  if (!Fill()) return false;
  Take(&byte, 1);
  return true;
}

bool ObdiiDataPortUdp::ReadBuffer(void* buffer, uint32_t size, uint32_t& count) {
  count = 0;
  if (!Fill()) return false;
  count = std::min(size, buffered_);
  Take(buffer, count);
  return true;
}

bool ObdiiDataPortUdp::ReadWithin(void* buffer, uint32_t size, uint32_t& count, uint32_t timeoutMs) {
  // Leftover bytes are served without waiting. The wait's result can be ignored because ReadBuffer
  // finds out itself whether anything came.
  if (buffered_ == 0 && timeoutMs > 0) socket_.WaitReadable(timeoutMs);
  return ReadBuffer(buffer, size, count) && count > 0;
}

bool ObdiiDataPortUdp::WriteByte(uint8_t byte) { return WriteBuffer(&byte, 1); }

bool ObdiiDataPortUdp::WriteBuffer(const void* buffer, uint32_t size) {
  uint32_t sent = 0;
  return socket_.Send(buffer, size, sent) == YSTATUS_SUCCESS && sent == size;
}

bool ObdiiDataPortUdp::Purge() {
  YStopwatch watch;
  watch.Start();
  buffered_ = 0;
  // The time limit ends the loop even when the peer keeps sending. buffer_ is mere scratch space
  // here, as buffered_ stays 0.
  while (watch.Update() <= kPurgeMs && socket_.IsReadable()) {
    uint32_t length = 0;
    if (socket_.ReceiveFrom(buffer_, kDatagramSize, length) != YSTATUS_SUCCESS) break;
  }
  return true;
}

ObdiiDataPortUdp* ObdiiOpenUdpDataPort(const ObdiiNetworkAddress& target) {
  ObdiiDataPortUdp* port = new ObdiiDataPortUdp;
  if (port->Open(target)) return port;
  delete port;
  return nullptr;
}
