/*
 * Converts between port names and socket addresses, and traces a socket's local end. Both parse
 * functions share Parse and differ only in the prefix they demand; the bracketed flag it sets lets
 * ObdiiNetworkIdentifier write the host back in its given form.
 */
#include "engine/ports/ObdiiNetworkAddress.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "engine/ObdiiTrace.h"

namespace {

// Read as atoi reads it, without its overflow: a number past the range makes
// an invalid address instead of an arbitrary one.
int ReadPort(const char* text) {
  const long value = strtol(text, nullptr, 10);
  // strtol stops at the ends of long, which can be wider than int, so the value is clamped before
  // the cast.
  return value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : int(value);
}

ObdiiNetworkAddress Parse(const char* portName, const char* prefix) {
  const size_t prefixLength = strlen(prefix);
  // A null name or a different prefix leaves an empty text, which has no colon and so ends as an
  // empty host with port 0.
  const YString rest = portName && strncmp(portName, prefix, prefixLength) == 0 ? portName + prefixLength : "";
  ObdiiNetworkAddress address;
  const int32_t colon = rest.ReverseFind(':');
  if (colon < 0) {
    address.socketAddress = YSocketAddress(YString(), 0);
    return address;
  }
  YString host = rest.Left(colon);
  const int port = ReadPort(rest.c_str() + colon + 1);
  if (host.Length() >= 2 && host[0] == '[' && host[host.Length() - 1] == ']') {
    host = host.Mid(1, host.Length() - 2);
    address.bracketed = true;
  }
  address.socketAddress = YSocketAddress(host, port);
  return address;
}

}  // namespace

ObdiiNetworkAddress ObdiiParseTcpAddress(const char* portName) { return Parse(portName, "tcp://"); }

ObdiiNetworkAddress ObdiiParseUdpAddress(const char* portName) { return Parse(portName, "udp://"); }

YString ObdiiNetworkIdentifier(const char* scheme, const ObdiiNetworkAddress& address) {
  const YSocketAddress& socket = address.socketAddress;
  return YString::FromFormat(address.bracketed ? "%s://[%s]:%u" : "%s://%s:%u", scheme, socket.GetHost().c_str(),
                             unsigned(socket.GetPort()));
}

void ObdiiTraceLocalAddress(const YSocket& socket) {
  YSocketAddress local;
  if (socket.GetLocalAddress(local) == YSTATUS_SUCCESS) {
    ObdiiDebugPrint(OBDII_DEBUG_PORT_BYTES, "Socket local address is %s:%u.\n", local.GetHost().c_str(),
                    unsigned(local.GetPort()));
  } else {
    ObdiiDebugPrint(OBDII_DEBUG_PORT_BYTES, "Failed to get socket local address!\n");
  }
}
