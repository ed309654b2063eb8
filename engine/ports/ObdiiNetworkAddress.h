#pragma once
// The address of a network data port, from a port name such as
// "tcp://192.0.2.5:35000" or "udp://[198.51.100.1]:23". The host is a dotted
// IPv4 text; host names are not resolved.
#include "foundation/YSocket.h"
#include "foundation/YString.h"

struct ObdiiNetworkAddress {
  YSocketAddress socketAddress;
  // The host was given in brackets; the port's identifier shows them again.
  bool bracketed = false;
};

// The port is the number after the last ':' (0 when there is none), the host
// the text before it.
ObdiiNetworkAddress ObdiiParseTcpAddress(const char* portName);
ObdiiNetworkAddress ObdiiParseUdpAddress(const char* portName);

// "tcp://host:port" or "tcp://[host]:port" for the scheme "tcp".
YString ObdiiNetworkIdentifier(const char* scheme, const ObdiiNetworkAddress& address);

// Traces the local address of the socket, or that it cannot be read.
void ObdiiTraceLocalAddress(const YSocket& socket);
