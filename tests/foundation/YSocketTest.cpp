#include "foundation/YSocket.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "foundation/YTime.h"

namespace {

sockaddr_in LoopbackSockaddr(uint16_t port) {
  sockaddr_in a = {};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(port);
  return a;
}

// When bind is given port 0, the number exists only after the bind, so this must be called later
// than that.
uint16_t BoundPort(int fd) {
  sockaddr_in a;
  socklen_t size = sizeof a;
  getsockname(fd, reinterpret_cast<sockaddr*>(&a), &size);
  return ntohs(a.sin_port);
}

// A raw socket bound to 127.0.0.1 on a port the system picks.
struct RawSocket {
  explicit RawSocket(int kind) : fd(::socket(AF_INET, kind | SOCK_CLOEXEC, 0)) {
    sockaddr_in a = LoopbackSockaddr(0);
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    port = BoundPort(fd);
  }
  ~RawSocket() { Close(); }
  // Setting fd to -1 lets Close run twice, by hand and from the destructor, without closing a
  // number the system has since given to another descriptor.
  void Close() {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
  YSocketAddress Address() const { return YSocketAddress("127.0.0.1", port); }

  int fd;
  uint16_t port;
};

struct Listener : RawSocket {
  explicit Listener(int backlog = 8) : RawSocket(SOCK_STREAM) { listen(fd, backlog); }
  int Accept() { return ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC); }
};

// The count includes ".", ".." and the descriptor opened for the listing itself, so only the
// difference between two calls means something.
int OpenDescriptors() {
  int count = 0;
  DIR* dir = opendir("/proc/self/fd");
  while (readdir(dir)) ++count;
  closedir(dir);
  return count;
}

// Tries for about two seconds, as data sent by the other end may not be visible here at once.
bool WaitReadable(const YSocket& s) {
  for (int i = 0; i < 2000; ++i) {
    if (s.IsReadable()) return true;
    usleep(1000);
  }
  return false;
}

// Connects a YSocket to a listener and hands back the server's end.
int ConnectPair(YSocket& client, Listener& listener, int32_t options) {
  // With true, Connect reports the final outcome even for a non-blocking socket, so the connection
  // stands when Accept is called. The caller owns the returned descriptor and must close it.
  EXPECT_EQ(client.Create(YSOCKET_TCP, options), YSTATUS_SUCCESS);
  EXPECT_EQ(client.Connect(listener.Address(), true), YSTATUS_SUCCESS);
  return listener.Accept();
}

TEST(YSocketAddressTest, BuildsFromTextAndFromSystemAddresses) {
  const struct {
    const char* host;
    int port;
    bool any;
    // Follows the port and not the host text: "obd.local" is valid although it cannot be
    // converted, while 65536 and -1 make a numeric host invalid.
    bool valid;
    bool converts;
    uint32_t address;  // host byte order
  } cases[] = {
      {"127.0.0.1", 35000, false, true, true, INADDR_LOOPBACK},
      {"", 80, true, true, true, INADDR_ANY},
      {"0.0.0.0", 80, true, true, true, INADDR_ANY},
      {"255.255.255.255", 9, false, true, true, INADDR_BROADCAST},
      {"obd.local", 23, false, true, false, 0},  // names are not resolved
      // Leading zeros, short and hexadecimal forms are not dotted decimal.
      {"192.168.000.010", 35000, false, true, false, 0},
      {"192.168.0.010", 35000, false, true, false, 0},
      {"192.16850", 35000, false, true, false, 0},
      {"127.1", 35000, false, true, false, 0},
      {"0x7f.0.0.1", 35000, false, true, false, 0},
      {"192.168.0.10", 35000, false, true, true, 0xC0A8000A},
      {"192.0.2.5", 65536, false, false, false, 0},
      {"192.0.2.5", -1, false, false, false, 0},
  };
  for (const auto& c : cases) {
    YSocketAddress address(c.host, c.port);
    EXPECT_EQ(address.IsAny(), c.any) << c.host;
    EXPECT_EQ(address.IsValid(), c.valid) << c.host << ":" << c.port;
    sockaddr_in out;
    EXPECT_EQ(address.ToSockaddr(out), c.converts) << c.host << ":" << c.port;
    if (c.converts) {
      EXPECT_EQ(out.sin_family, AF_INET);
      EXPECT_EQ(ntohl(out.sin_addr.s_addr), c.address);
      EXPECT_EQ(ntohs(out.sin_port), c.port);
    }
  }
  YSocketAddress wildcard;
  EXPECT_TRUE(wildcard.IsAny());
  EXPECT_TRUE(wildcard.IsValid());
  EXPECT_EQ(wildcard.GetPort(), 0);

  sockaddr_in system = LoopbackSockaddr(4242);
  YSocketAddress fromSystem(system, sizeof system);
  EXPECT_TRUE(fromSystem.IsValid());
  EXPECT_EQ(fromSystem.GetHost(), "127.0.0.1");
  EXPECT_EQ(fromSystem.GetPort(), 4242);
  // A sockaddr_in is 16 bytes long, so 15 stands for an address that was cut short.
  EXPECT_FALSE(YSocketAddress(system, 15).IsValid());
  system.sin_family = AF_INET6;
  EXPECT_FALSE(YSocketAddress(system, sizeof system).IsValid());
  system = LoopbackSockaddr(1);
  system.sin_addr.s_addr = htonl(INADDR_ANY);
  YSocketAddress zero(system, sizeof system);
  EXPECT_TRUE(zero.IsAny());
  EXPECT_TRUE(zero.GetHost().IsEmpty());
}

TEST(YSocketTest, CreateRefusesUnknownTypesAndReplacesAnOpenSocket) {
  YSocket s;
  EXPECT_EQ(s.Create(3, 0), YSTATUS_SOCKET_UNSUPPORTED_TYPE);
  int before = OpenDescriptors();
  ASSERT_EQ(s.Create(YSOCKET_TCP, 0), YSTATUS_SUCCESS);
  EXPECT_TRUE(s.IsBlocking());
  // Create on an open socket replaces it: the count below rises by one in total, not two, and the
  // new options apply.
  ASSERT_EQ(s.Create(YSOCKET_UDP, YSOCKET_NON_BLOCKING), YSTATUS_SUCCESS);
  EXPECT_FALSE(s.IsBlocking());
  EXPECT_EQ(OpenDescriptors(), before + 1);  // the first socket was closed
  EXPECT_TRUE(s.SetBlocking(true));
  EXPECT_TRUE(s.IsBlocking());
  EXPECT_EQ(s.Close(), YSTATUS_SUCCESS);
  EXPECT_EQ(OpenDescriptors(), before);
  EXPECT_EQ(s.Close(), YSTATUS_SUCCESS);
}

TEST(YSocketTest, ClosedSocketOperationsFailWithTheirDefaults) {
  YSocket s;
  char byte = 0;
  // Starting at 99 shows that a failing call really writes 0 to the count.
  uint32_t n = 99;
  EXPECT_EQ(s.Send(&byte, 1, n), YSTATUS_SOCKET_SEND_FAILED);
  EXPECT_EQ(n, 0u);
  EXPECT_EQ(s.Receive(&byte, 1, n), YSTATUS_SOCKET_RECEIVE_FAILED);
  EXPECT_EQ(s.SendTo(&byte, 1, n, YSocketAddress("127.0.0.1", 9)), YSTATUS_SOCKET_SEND_FAILED);
  EXPECT_EQ(s.ReceiveFrom(&byte, 1, n), YSTATUS_SOCKET_RECEIVE_FAILED);
  YSocketAddress local;
  EXPECT_EQ(s.GetLocalAddress(local), YSTATUS_SOCKET_NO_LOCAL_ADDRESS);
  EXPECT_FALSE(s.IsReadable());
  EXPECT_FALSE(s.SetBlocking(false));
  EXPECT_EQ(s.PollConnect(), YSTATUS_SOCKET_NOT_CONNECTED);
}

TEST(YSocketTest, NonBlockingConnectIsPolledUntilDone) {
  // A full accept queue holds the connect back until room is made.
  Listener listener(0);
  // Linux lets one finished connection wait even with a backlog of 0. This one takes that place,
  // so the client's connect cannot finish.
  RawSocket first(SOCK_STREAM);
  sockaddr_in target = LoopbackSockaddr(listener.port);
  ASSERT_EQ(::connect(first.fd, reinterpret_cast<sockaddr*>(&target), sizeof target), 0);

  YSocket client;
  ASSERT_EQ(client.Create(YSOCKET_TCP, YSOCKET_NON_BLOCKING), YSTATUS_SUCCESS);
  ASSERT_EQ(client.Connect(listener.Address(), false), YSTATUS_SUCCESS);
  EXPECT_EQ(client.PollConnect(), YSTATUS_SOCKET_IN_PROGRESS);
  usleep(50000);
  EXPECT_EQ(client.PollConnect(), YSTATUS_SOCKET_IN_PROGRESS);

  // This takes the connection of first, not the client's, and so frees the place in the queue.
  int accepted = listener.Accept();
  YStatus status = YSTATUS_SOCKET_IN_PROGRESS;
  // Allows ten seconds or more, because TCP repeats the dropped connection request on its own
  // timer and not as soon as there is room.
  for (int i = 0; i < 1000 && status == YSTATUS_SOCKET_IN_PROGRESS; ++i) {
    usleep(10000);
    status = client.PollConnect();
  }
  EXPECT_EQ(status, YSTATUS_SUCCESS);
  EXPECT_EQ(client.PollConnect(), YSTATUS_SUCCESS);  // connected, nothing pending
  EXPECT_TRUE(client.SetNoDelay(false));
  YSocketAddress local;
  EXPECT_EQ(client.GetLocalAddress(local), YSTATUS_SUCCESS);
  EXPECT_EQ(local.GetHost(), "127.0.0.1");
  EXPECT_NE(local.GetPort(), 0);
  ::close(accepted);
  client.Close();
}

TEST(YSocketTest, ConnectFailures) {
  uint16_t closedPort;
  {
    // Binding and closing again yields a port number on which nobody listens, so a connect to it
    // is refused.
    RawSocket unused(SOCK_STREAM);
    closedPort = unused.port;
  }
  YSocketAddress nobody("127.0.0.1", closedPort);

  YSocket s;
  ASSERT_EQ(s.Create(YSOCKET_TCP, 0), YSTATUS_SUCCESS);
  EXPECT_EQ(s.PollConnect(), YSTATUS_SOCKET_NOT_CONNECTED);  // never connected
  EXPECT_EQ(s.Connect(YSocketAddress("no.such.host", 80), false), YSTATUS_SOCKET_BAD_ADDRESS);
  // A blocking connect reports the refusal as CONNECT_FAILED. On the non-blocking sockets below it
  // is learned by waiting or polling, and the status is NOT_CONNECTED instead.
  EXPECT_EQ(s.Connect(nobody, false), YSTATUS_SOCKET_CONNECT_FAILED);

  ASSERT_EQ(s.Create(YSOCKET_TCP, YSOCKET_NON_BLOCKING), YSTATUS_SUCCESS);
  EXPECT_EQ(s.Connect(nobody, true), YSTATUS_SOCKET_NOT_CONNECTED);

  ASSERT_EQ(s.Create(YSOCKET_TCP, YSOCKET_NON_BLOCKING), YSTATUS_SUCCESS);
  YStatus status = s.Connect(nobody, false);
  // Connect can return success while the attempt still runs, so "in progress" is turned back into
  // success to keep the loop going. Another status ends it. A connect that really succeeded would
  // leave success after the last try and fail the check below.
  for (int i = 0; i < 1000 && status == YSTATUS_SUCCESS; ++i) {
    status = s.PollConnect();
    if (status == YSTATUS_SOCKET_IN_PROGRESS) status = YSTATUS_SUCCESS, usleep(1000);
  }
  EXPECT_EQ(status, YSTATUS_SOCKET_NOT_CONNECTED);
  s.Close();
}

TEST(YSocketTest, ReceiveThatWouldBlockReturnsAtOnce) {
  Listener listener;
  YSocket client;
  int server = ConnectPair(client, listener, YSOCKET_NON_BLOCKING);
  char buffer[8];
  uint32_t received = 99;
  EXPECT_FALSE(client.IsReadable());
  // Nothing to read yet is a status of its own, which keeps it apart from the zero-byte success
  // that a closed peer gives.
  EXPECT_EQ(client.Receive(buffer, sizeof buffer, received), YSTATUS_SOCKET_WOULD_BLOCK);
  EXPECT_EQ(received, 0u);

  ASSERT_EQ(::send(server, "abc", 3, 0), 3);
  ASSERT_TRUE(WaitReadable(client));
  EXPECT_EQ(client.Receive(buffer, sizeof buffer, received), YSTATUS_SUCCESS);
  EXPECT_EQ(std::string(buffer, received), "abc");
  ::close(server);
  client.Close();
}

// Receive-all ends when the buffer is full, or when the peer closes first.
TEST(YSocketTest, ReceiveAllEndsWhenFullOrWhenThePeerCloses) {
  const struct {
    const char* rest;  // sent after a pause; null: the peer closes instead
    YStatus status;
    const char* received;
  } cases[] = {
      {"3456789", YSTATUS_SUCCESS, "0123456789"},
      {nullptr, YSTATUS_SOCKET_NOT_CONNECTED, "012"},
  };
  for (const auto& c : cases) {
    // Receive-all has to wait for the rest even on a non-blocking socket, so both option sets must
    // give the same results.
    for (int32_t options : {YSOCKET_RECEIVE_ALL, YSOCKET_RECEIVE_ALL | YSOCKET_NON_BLOCKING}) {
      Listener listener;
      YSocket client;
      int server = ConnectPair(client, listener, options);
      // The pause splits the data: after the first 3 bytes the call must go on for the other 7. If
      // the peer closes instead, the 3 bytes are still counted alongside the error. The thread
      // holds c by reference, so it must be joined before the loop moves on.
      std::thread peer([server, &c] {
        ::send(server, "012", 3, 0);
        usleep(20000);
        if (c.rest)
          ::send(server, c.rest, strlen(c.rest), 0);
        else
          ::close(server);
      });
      char buffer[10];
      uint32_t received = 0;
      EXPECT_EQ(client.Receive(buffer, sizeof buffer, received), c.status) << options;
      EXPECT_EQ(std::string(buffer, received), c.received) << options;
      peer.join();
      // In the case without a rest the thread has already closed this end; a second close could
      // hit a descriptor opened since.
      if (c.rest) ::close(server);
      client.Close();
    }
  }
}

TEST(YSocketTest, PlainReceiveReportsAClosedPeerAsNoBytes) {
  Listener listener;
  YSocket client;
  int server = ConnectPair(client, listener, 0);
  ::close(server);
  char buffer[4];
  uint32_t received = 99;
  EXPECT_EQ(client.Receive(buffer, sizeof buffer, received), YSTATUS_SUCCESS);
  EXPECT_EQ(received, 0u);
  client.Close();
}

TEST(YSocketTest, SendToAClosedPeerFailsWithoutEndingTheProcess) {
  Listener listener;
  YSocket client;
  // By default a send on a connection closed by the peer can raise SIGPIPE, which kills the
  // process, so reaching the status check is part of the test.
  int server = ConnectPair(client, listener, YSOCKET_SEND_ALL);
  ::close(server);
  // The first send may still go out; the peer's reset fails a later one.
  YStatus status = YSTATUS_SUCCESS;
  for (int i = 0; i < 100 && status == YSTATUS_SUCCESS; ++i) {
    uint32_t sent;
    status = client.Send("x", 1, sent);
    usleep(1000);
  }
  EXPECT_EQ(status, YSTATUS_SOCKET_CONNECTION_RESET);
  client.Close();
}

TEST(YSocketTest, SendAllDeliversEveryByte) {
  Listener listener;
  YSocket client;
  int server = ConnectPair(client, listener, YSOCKET_SEND_ALL | YSOCKET_NON_BLOCKING);
  // 4 MiB is more than the socket buffers normally take at once, so the send has to wait for the
  // reader although the socket is non-blocking. This is why the peer reads on its own thread.
  std::vector<char> data(4 << 20);
  for (size_t i = 0; i < data.size(); ++i) data[i] = char(i * 7);
  std::vector<char> arrived;
  std::thread peer([&] {
    char chunk[65536];
    ssize_t n;
    while ((n = ::recv(server, chunk, sizeof chunk, 0)) > 0) arrived.insert(arrived.end(), chunk, chunk + n);
  });
  uint32_t sent = 0;
  EXPECT_EQ(client.Send(data.data(), uint32_t(data.size()), sent), YSTATUS_SUCCESS);
  EXPECT_EQ(sent, data.size());
  // The peer's loop ends when recv returns 0, so the client must close before the join, or the
  // join would wait forever.
  client.Close();
  peer.join();
  EXPECT_TRUE(arrived == data);
  ::close(server);
}

TEST(YSocketUdpTest, ExchangesDatagramsWithADevice) {
  RawSocket device(SOCK_DGRAM);
  YSocket udp;
  ASSERT_EQ(udp.Create(YSOCKET_UDP, YSOCKET_NON_BLOCKING | YSOCKET_SEND_ALL), YSTATUS_SUCCESS);
  char buffer[64];
  uint32_t length = 99;
  EXPECT_EQ(udp.ReceiveFrom(buffer, sizeof buffer, length), YSTATUS_SOCKET_WOULD_BLOCK);
  EXPECT_EQ(length, 0u);

  uint32_t sent = 0;
  ASSERT_EQ(udp.SendTo("ATZ\r", 4, sent, device.Address()), YSTATUS_SUCCESS);
  EXPECT_EQ(sent, 4u);
  sockaddr_in from;
  socklen_t fromSize = sizeof from;
  // The test never binds the YSocket, so the device learns its address from this datagram and
  // answers there.
  ASSERT_EQ(::recvfrom(device.fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &fromSize), 4);
  EXPECT_EQ(std::string(buffer, 4), "ATZ\r");
  ASSERT_EQ(::sendto(device.fd, "ELM327", 6, 0, reinterpret_cast<sockaddr*>(&from), fromSize), 6);

  ASSERT_TRUE(WaitReadable(udp));
  YSocketAddress sender;
  EXPECT_EQ(udp.ReceiveFrom(buffer, sizeof buffer, length, &sender), YSTATUS_SUCCESS);
  EXPECT_EQ(std::string(buffer, length), "ELM327");
  EXPECT_EQ(sender.GetHost(), "127.0.0.1");
  EXPECT_EQ(sender.GetPort(), device.port);
  EXPECT_EQ(udp.SendTo("x", 1, sent, YSocketAddress("bad", 1)), YSTATUS_SOCKET_BAD_ADDRESS);

  // A datagram larger than the buffer is cut and reported.
  ASSERT_EQ(::sendto(device.fd, "0123456789", 10, 0, reinterpret_cast<sockaddr*>(&from), fromSize), 10);
  ASSERT_TRUE(WaitReadable(udp));
  // The first 4 bytes are delivered together with the error and length says 4; the other 6 are
  // lost, since a datagram is read in one go.
  EXPECT_EQ(udp.ReceiveFrom(buffer, 4, length), YSTATUS_SOCKET_MESSAGE_TOO_LONG);
  EXPECT_EQ(std::string(buffer, length), "0123");
  udp.Close();
}

TEST(YSocketUdpTest, ConnectedSocketHearsOnlyItsPeer) {
  RawSocket device(SOCK_DGRAM);
  RawSocket stranger(SOCK_DGRAM);
  YSocket udp;
  ASSERT_EQ(udp.Create(YSOCKET_UDP, YSOCKET_NON_BLOCKING | YSOCKET_SEND_ALL), YSTATUS_SUCCESS);
  // Connecting a UDP socket exchanges nothing with the peer, so the poll can succeed at once.
  ASSERT_EQ(udp.Connect(device.Address(), false), YSTATUS_SUCCESS);
  EXPECT_EQ(udp.PollConnect(), YSTATUS_SUCCESS);
  YSocketAddress local;
  ASSERT_EQ(udp.GetLocalAddress(local), YSTATUS_SUCCESS);
  sockaddr_in target = LoopbackSockaddr(local.GetPort());

  // The stranger sends first, so without the filter "spoof" would be read before "real". The last
  // receive finds nothing, which shows that it was dropped and not queued.
  ASSERT_EQ(::sendto(stranger.fd, "spoof", 5, 0, reinterpret_cast<sockaddr*>(&target), sizeof target), 5);
  ASSERT_EQ(::sendto(device.fd, "real", 4, 0, reinterpret_cast<sockaddr*>(&target), sizeof target), 4);
  ASSERT_TRUE(WaitReadable(udp));
  char buffer[16];
  uint32_t length = 0;
  YSocketAddress sender;
  EXPECT_EQ(udp.ReceiveFrom(buffer, sizeof buffer, length, &sender), YSTATUS_SUCCESS);
  EXPECT_EQ(std::string(buffer, length), "real");
  EXPECT_EQ(sender.GetPort(), device.port);
  EXPECT_EQ(udp.ReceiveFrom(buffer, sizeof buffer, length), YSTATUS_SOCKET_WOULD_BLOCK);

  uint32_t sent = 0;
  EXPECT_EQ(udp.SendTo("0100\r", 5, sent, device.Address()), YSTATUS_SUCCESS);
  EXPECT_EQ(::recv(device.fd, buffer, sizeof buffer, 0), 5);
  udp.Close();
}

}  // namespace
