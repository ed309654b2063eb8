/*
 * Wraps IPv4 TCP and UDP sockets and converts between textual addresses and sockaddr_in. Create
 * opens the descriptor and keeps the type and option bits that later calls consult. Send and
 * Receive run through Transfer, which repeats Attempt as needed; the datagram calls use Attempt
 * directly, and it retries after signals and turns errno into a status. A non-blocking Connect
 * that is still under way sets connectPending, and PollConnect clears it once the outcome is
 * known.
 */
#include "foundation/YSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "foundation/YTime.h"

YSocketAddress::YSocketAddress() : any(true), port(0), valid(true) {}

// In the initialisers, host, port and valid name the parameters, so valid is judged on the port as
// passed. Port 70000 is stored as 0 and marked invalid, instead of wrapping to 4464.
YSocketAddress::YSocketAddress(const YString& host, int port, bool valid)
    : any(host.IsEmpty() || host.CompareNoCase("0.0.0.0") == 0),
      host(host),
      port(port >= 0 && port <= 65535 ? uint16_t(port) : 0),
      valid(valid && port >= 0 && port <= 65535) {}

YSocketAddress::YSocketAddress(const sockaddr_in& address, int length)
    : any(false), port(0), valid(false) {
  // A shorter length means that no full IPv4 address was filled in, so the object stays invalid.
  if (length < int(sizeof(sockaddr_in)) || address.sin_family != AF_INET) return;
  valid = true;
  if (address.sin_addr.s_addr == htonl(INADDR_ANY)) {
    any = true;
  } else {
    char text[INET_ADDRSTRLEN];
    host = inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
  }
  port = ntohs(address.sin_port);
}

YSocketAddress::~YSocketAddress() {}

bool YSocketAddress::ToSockaddr(sockaddr_in& out) const {
  out = sockaddr_in();
  out.sin_family = AF_INET;
  out.sin_port = htons(port);
  if (!valid) return false;
  if (any) {
    out.sin_addr.s_addr = htonl(INADDR_ANY);
    return true;
  }
  // Only the four plain decimal parts: the older parser also takes octal
  // ("010" is 8), hexadecimal and short forms ("192.16850"), which would
  // connect somewhere other than the text shows.
  return inet_pton(AF_INET, host.c_str(), &out.sin_addr) == 1;
}

namespace {

// On Linux EWOULDBLOCK and EAGAIN are the same number. A switch would reject the duplicate case;
// the table search just stops at the first match.
const struct {
  int error;
  YStatus status;
} kErrorMap[] = {
    {EWOULDBLOCK, YSTATUS_SOCKET_WOULD_BLOCK},
    {EAGAIN, YSTATUS_SOCKET_WOULD_BLOCK},
    {EINPROGRESS, YSTATUS_SOCKET_IN_PROGRESS},
    {EALREADY, YSTATUS_SOCKET_IN_PROGRESS},
    {EMSGSIZE, YSTATUS_SOCKET_MESSAGE_TOO_LONG},
    {ECONNABORTED, YSTATUS_SOCKET_CONNECTION_ABORTED},
    {ECONNRESET, YSTATUS_SOCKET_CONNECTION_RESET},
    {EPIPE, YSTATUS_SOCKET_CONNECTION_RESET},  // sending after the peer reset
    {ENOTCONN, YSTATUS_SOCKET_NOT_CONNECTED},
};

// One system call, retried after signals and, when asked, while it would
// block (yielding between attempts). The result is in n when 0 is returned.
template <typename Call>
YStatus Attempt(Call call, YStatus defaultError, bool retryWhileBlocked, ssize_t& n) {
  for (;;) {
    n = call();
    if (n >= 0) return YSTATUS_SUCCESS;
    if (errno == EINTR) continue;
    YStatus status = YSocket::MapError(errno, defaultError);
    // The retry has no time limit: with retryWhileBlocked set, even a non-blocking socket stays
    // here until the call gets through or fails otherwise.
    if (status != YSTATUS_SOCKET_WOULD_BLOCK || !retryWhileBlocked) return status;
    YSleep(0);
  }
}

// Moves length bytes through a stream, in one call or, with all, until
// every byte has gone. A receive that reads nothing means the peer closed.
template <typename Call>
YStatus Transfer(Call call, uint32_t length, uint32_t& done, YStatus defaultError, bool all,
                 bool receiving) {
  done = 0;
  uint32_t position = 0;
  for (;;) {
    ssize_t n;
    YStatus status = Attempt([&] { return call(position); }, defaultError, all, n);
    if (status != YSTATUS_SUCCESS) return status;
    position += uint32_t(n);
    // Updated after each piece, so a failure still tells how much went through: if 600 of 1000
    // bytes are sent before a reset, the error comes with done at 600.
    done = position;
    // Without all, a receive that meets the peer's close is a success with done at 0; only with
    // all does it become YSTATUS_SOCKET_NOT_CONNECTED below.
    if (!all || position == length) return YSTATUS_SUCCESS;
    if (n == 0) {
      if (receiving) return YSTATUS_SOCKET_NOT_CONNECTED;
      YSleep(0);
    }
  }
}

// Asks for the state without waiting. A failed poll is reported as POLLNVAL, which PollConnect
// counts as a failure. For a closed socket (handle -1) poll ignores the entry and the result is 0.
short PollNow(int handle, short events) {
  pollfd p = {handle, events, 0};
  int ready = poll(&p, 1, 0);
  if (ready < 0) return POLLNVAL;
  return ready == 0 ? 0 : p.revents;
}

}  // namespace

YSocket::YSocket() : handle(-1), type(0), options(0), connectPending(false) {}

YSocket::~YSocket() {}

YStatus YSocket::MapError(int error, YStatus defaultStatus) {
  for (const auto& entry : kErrorMap)
    if (entry.error == error) return entry.status;
  return defaultStatus;
}

YStatus YSocket::Create(int32_t newType, int32_t newOptions) {
  // A reused object gives up its old descriptor first. Even when Close reports an error the handle
  // is already -1, so Create can be called again.
  YStatus closed = Close();
  if (closed != YSTATUS_SUCCESS) return closed;
  int kind;
  if (newType == YSOCKET_TCP)
    kind = SOCK_STREAM;
  else if (newType == YSOCKET_UDP)
    kind = SOCK_DGRAM;
  else
    return YSTATUS_SOCKET_UNSUPPORTED_TYPE;
  handle = ::socket(AF_INET, kind | SOCK_CLOEXEC, newType == YSOCKET_TCP ? IPPROTO_TCP : IPPROTO_UDP);
  if (handle < 0) return YSTATUS_SOCKET_CREATE_FAILED;
  type = newType;
  // Stored before SetBlocking, which changes only the non-blocking bit in it.
  options = newOptions;
  return SetBlocking(!(newOptions & YSOCKET_NON_BLOCKING)) ? YSTATUS_SUCCESS
                                                           : YSTATUS_SOCKET_BLOCKING_MODE_FAILED;
}

// The descriptor is released even when close reports an error, so the
// socket always ends closed; keeping it could close a reused descriptor later.
YStatus YSocket::Close() {
  YStatus status = YSTATUS_SUCCESS;
  if (handle >= 0 && ::close(handle) != 0 && errno != EINTR) status = YSTATUS_SOCKET_CLOSE_FAILED;
  handle = -1;
  type = 0;
  options = 0;
  connectPending = false;
  return status;
}

bool YSocket::IsBlocking() const { return !(options & YSOCKET_NON_BLOCKING); }

bool YSocket::SetBlocking(bool blocking) {
  int flags = fcntl(handle, F_GETFL);
  if (flags < 0) return false;
  flags = blocking ? flags & ~O_NONBLOCK : flags | O_NONBLOCK;
  if (fcntl(handle, F_SETFL, flags) != 0) return false;
  // Changed only after the system accepted the mode, so IsBlocking agrees with the descriptor.
  options = blocking ? options & ~YSOCKET_NON_BLOCKING : options | YSOCKET_NON_BLOCKING;
  return true;
}

bool YSocket::SetNoDelay(bool on) {
  int value = on ? 1 : 0;
  return setsockopt(handle, IPPROTO_TCP, TCP_NODELAY, &value, sizeof value) == 0;
}

YStatus YSocket::Connect(const YSocketAddress& address, bool wait) {
  sockaddr_in target;
  if (!address.ToSockaddr(target)) return YSTATUS_SOCKET_BAD_ADDRESS;
  if (::connect(handle, reinterpret_cast<const sockaddr*>(&target), sizeof target) == 0)
    return YSTATUS_SUCCESS;
  // EINPROGRESS on a non-blocking socket means the handshake has started; other errors are final.
  if (IsBlocking() || errno != EINPROGRESS) return YSTATUS_SOCKET_CONNECT_FAILED;
  connectPending = true;
  // Success here means only that the attempt is under way; the caller learns the outcome by
  // calling PollConnect until it no longer answers YSTATUS_SOCKET_IN_PROGRESS.
  if (!wait) return YSTATUS_SUCCESS;
  YStatus status;
  while ((status = PollConnect()) == YSTATUS_SOCKET_IN_PROGRESS) YSleep(10);
  return status;
}

YStatus YSocket::PollConnect() {
  short ready = PollNow(handle, POLLOUT);
  const short failed = POLLERR | POLLHUP | POLLNVAL;
  // With no attempt pending this is a plain state check: writable without an error flag counts as
  // connected.
  if (!connectPending)
    return (ready & POLLOUT) && !(ready & failed) ? YSTATUS_SUCCESS : YSTATUS_SOCKET_NOT_CONNECTED;
  if (ready == 0) return YSTATUS_SOCKET_IN_PROGRESS;
  int error = 0;
  socklen_t size = sizeof error;
  // A refused connection makes the socket writable too, so POLLOUT alone proves nothing; SO_ERROR
  // holds the real outcome.
  if ((ready & failed) || getsockopt(handle, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error) {
    connectPending = false;
    return YSTATUS_SOCKET_NOT_CONNECTED;
  }
  if (!(ready & POLLOUT)) return YSTATUS_SOCKET_IN_PROGRESS;
  connectPending = false;
  return YSTATUS_SUCCESS;
}

YStatus YSocket::GetLocalAddress(YSocketAddress& out) const {
  sockaddr_in local;
  socklen_t size = sizeof local;
  if (getsockname(handle, reinterpret_cast<sockaddr*>(&local), &size) != 0)
    return MapError(errno, YSTATUS_SOCKET_NO_LOCAL_ADDRESS);
  out = YSocketAddress(local, int(size));
  return YSTATUS_SUCCESS;
}

bool YSocket::IsReadable() const {
  short ready = PollNow(handle, POLLIN);
  // A hang-up or error counts as readable, because a receive then returns at once instead of
  // blocking.
  return (ready & (POLLIN | POLLHUP | POLLERR)) != 0;
}

bool YSocket::WaitReadable(uint32_t timeoutMs) const {
  pollfd p = {handle, POLLIN, 0};
  YStopwatch watch;
  watch.Start();
  for (;;) {
    // The stopwatch starts once, before the loop, so a wait interrupted by a signal does not begin
    // its full timeout again.
    const int ready = poll(&p, 1, int(watch.GetRemainingMs(timeoutMs)));
    if (ready > 0) return true;
    // No event within the timeout gives false. A poll error other than EINTR gives true, so a
    // caller that then receives meets the error there.
    if (ready == 0 || errno != EINTR) return ready < 0;
  }
}

YStatus YSocket::Send(const void* data, uint32_t length, uint32_t& sent) {
  const char* bytes = static_cast<const char*>(data);
  // MSG_NOSIGNAL makes a send to a closed peer fail with EPIPE, mapped to
  // YSTATUS_SOCKET_CONNECTION_RESET, where SIGPIPE would by default end the program.
  return Transfer(
      [&](uint32_t at) { return ::send(handle, bytes + at, length - at, MSG_NOSIGNAL); }, length,
      sent, YSTATUS_SOCKET_SEND_FAILED, options & YSOCKET_SEND_ALL, false);
}

YStatus YSocket::Receive(void* buffer, uint32_t length, uint32_t& received) {
  char* bytes = static_cast<char*>(buffer);
  return Transfer([&](uint32_t at) { return ::recv(handle, bytes + at, length - at, 0); }, length,
                  received, YSTATUS_SOCKET_RECEIVE_FAILED, options & YSOCKET_RECEIVE_ALL, true);
}

YStatus YSocket::SendTo(const void* data, uint32_t length, uint32_t& sent,
                        const YSocketAddress& address) {
  sent = 0;
  sockaddr_in target;
  if (!address.ToSockaddr(target)) return YSTATUS_SOCKET_BAD_ADDRESS;
  ssize_t n;
  // YSOCKET_SEND_ALL here only means retrying while the call would block; no loop sends a
  // remainder.
  YStatus status = Attempt(
      [&] {
        return ::sendto(handle, data, length, MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&target),
                        sizeof target);
      },
      YSTATUS_SOCKET_SEND_FAILED, options & YSOCKET_SEND_ALL, n);
  if (status == YSTATUS_SUCCESS) sent = uint32_t(n);
  return status;
}

YStatus YSocket::ReceiveFrom(void* buffer, uint32_t size, uint32_t& length, YSocketAddress* sender) {
  length = 0;
  sockaddr_in from;
  socklen_t fromSize = sizeof from;
  ssize_t n;
  // On datagrams MSG_TRUNC reports the full length, so a cut one is noticed.
  const int flags = type == YSOCKET_UDP ? MSG_TRUNC : 0;
  YStatus status = Attempt(
      [&] {
        // recvfrom overwrites the size with the address length, so it is set again for every
        // retry.
        fromSize = sizeof from;
        return ::recvfrom(handle, buffer, size, flags, reinterpret_cast<sockaddr*>(&from), &fromSize);
      },
      YSTATUS_SOCKET_RECEIVE_FAILED, options & YSOCKET_RECEIVE_ALL, n);
  if (status != YSTATUS_SUCCESS) return status;
  if (sender) *sender = YSocketAddress(from, int(fromSize));
  // A 1500-byte datagram read into 1000 bytes returns n = 1500: length becomes 1000, the buffer
  // holds the first part and the rest is lost. The sender is already filled in by then.
  if (uint32_t(n) > size) {
    length = size;
    return YSTATUS_SOCKET_MESSAGE_TOO_LONG;
  }
  length = uint32_t(n);
  return YSTATUS_SUCCESS;
}
