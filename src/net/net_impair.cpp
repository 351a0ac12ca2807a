/*
 * Carries out the relay. Datagrams reaching the outer socket are passed at once to ENet through
 * the inner loopback socket of their sender. Each inner socket is opened the first time its remote
 * is seen. What ENet sends to an inner socket is either dropped or queued with a due time, and
 * `PumpImpairment` sends due entries out of the outer socket to that route's remote. All state
 * lives in one `NetImpairment`: `PumpImpairment` does nothing until `OpenImpairment` succeeds, and
 * `CloseImpairment` closes every socket and resets it.
 */
#include "net/net_impair.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

#include "net/net_session.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kMaxDatagram = 4096;  // ENet's datagrams stay under its MTU of 1400

sockaddr_in ToSockaddr(const ENetAddress& a) {
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_addr.s_addr = a.host;  // both in network order
  // `ENetAddress` keeps the port in host order but the host in network order, so only the port is
  // converted here and back.
  sa.sin_port = htons(a.port);
  return sa;
}

ENetAddress FromSockaddr(const sockaddr_in& sa) {
  ENetAddress a{};
  a.host = sa.sin_addr.s_addr;
  a.port = ntohs(sa.sin_port);
  return a;
}

// Non-blocking, so the read loops below stop when nothing is waiting. Port 0 lets the system pick
// one. Both failures return -1, and a socket whose bind fails is closed first.
int OpenSocket(uint32_t host, uint16_t port) {
  const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
  if (fd < 0) return -1;
  ENetAddress a{host, port};
  const sockaddr_in sa = ToSockaddr(a);
  if (bind(fd, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

ENetAddress SocketAddress(int fd) {
  sockaddr_in sa{};
  socklen_t len = sizeof sa;
  // On failure `sa` stays zeroed, giving a zero address.
  getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len);
  return FromSockaddr(sa);
}

bool SameAddress(const ENetAddress& a, const ENetAddress& b) { return a.host == b.host && a.port == b.port; }

void SendTo(int fd, const ENetAddress& to, const uint8_t* data, std::size_t size) {
  const sockaddr_in sa = ToSockaddr(to);
  sendto(fd, data, size, 0, reinterpret_cast<const sockaddr*>(&sa), sizeof sa);
}

// Routes are matched by host and port and are removed only by `CloseImpairment`. The returned
// pointer points into the vector, so it holds only until the next `push_back`, and callers use it
// at once.
NetImpairment::Route* RouteTo(NetImpairment* r, const ENetAddress& remote) {
  for (NetImpairment::Route& route : r->routes) {
    if (SameAddress(route.remote, remote)) return &route;
  }
  // A fresh loopback socket on a system-chosen port for each remote lets ENet tell remotes apart
  // by source address.
  const int inner = OpenSocket(htonl(INADDR_LOOPBACK), 0);
  if (inner < 0) return nullptr;
  r->routes.push_back({remote, inner});
  return &r->routes.back();
}

// From another machine: straight on to ENet, through that machine's route.
void ForwardIncoming(NetImpairment* r) {
  uint8_t buffer[kMaxDatagram];
  for (;;) {
    sockaddr_in from{};
    socklen_t len = sizeof from;
    const ssize_t n = recvfrom(r->outer, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &len);
    // A negative result means the socket is drained (or failed), which ends this update's
    // forwarding.
    if (n < 0) return;
    NetImpairment::Route* route = RouteTo(r, FromSockaddr(from));
    // A datagram from a remote whose inner socket cannot be opened is dropped.
    if (route != nullptr) SendTo(route->inner, r->enet, buffer, static_cast<std::size_t>(n));
  }
}

// From ENet: dropped or held back, then out through the outer socket.
void QueueOutgoing(NetImpairment* r) {
  uint8_t buffer[kMaxDatagram];
  std::uniform_int_distribution<int> percent(0, 99);
  std::uniform_int_distribution<int> jitter(-r->jitter_ms, r->jitter_ms);
  for (const NetImpairment::Route& route : r->routes) {
    for (;;) {
      // Reads only what ENet sent to this route's inner socket, so the remote for every queued
      // datagram is known.
      const ssize_t n = recv(route.inner, buffer, sizeof buffer, 0);
      if (n < 0) break;
      // Draws are 0..99, so `loss_percent` 10 drops the draws 0 to 9, about one datagram in ten; 0
      // never drops and 100 drops all.
      if (percent(r->random) < r->loss_percent) {
        ++r->dropped;
        continue;
      }
      // A negative total is clamped: `delay_ms` 20 with a jitter draw of -50 gives 0, sent on the
      // next pump.
      const int delay = std::max(0, r->delay_ms + jitter(r->random));
      r->queue.push_back({Clock::now() + std::chrono::milliseconds(delay), route.remote,
                          std::vector<uint8_t>(buffer, buffer + n)});
    }
  }
}

}  // namespace

bool ImpairmentWanted(const NetConfig& config) {
  return config.delay_ms > 0 || config.jitter_ms > 0 || config.loss_percent > 0;
}

bool OpenImpairment(const NetConfig& config, ENetHost* enet, ENetAddress* connect_to, NetImpairment* r,
                    std::string* error) {
  r->delay_ms = config.delay_ms;
  r->jitter_ms = config.jitter_ms;
  r->loss_percent = config.loss_percent;
  ENetAddress enet_address{};
  enet_socket_get_address(enet->socket, &enet_address);
  // ENet is reached on the loopback at its own port, whatever address its socket was bound to.
  r->enet = {htonl(INADDR_LOOPBACK), enet_address.port};
  // The host listens on the configured port on every interface; a joiner lets the system pick.
  r->outer = OpenSocket(INADDR_ANY, config.host ? config.port : 0);
  // On either failure `active` stays false, so pumping is a no-op, and `CloseImpairment` still
  // closes whatever was opened.
  if (r->outer < 0) {
    *error = "cannot listen on port " + std::to_string(config.port) + " (is it in use?)";
    return false;
  }
  // A joiner makes its route to the host right away, so ENet's connect already goes through an
  // inner socket.
  if (!config.host) {
    NetImpairment::Route* route = RouteTo(r, *connect_to);
    if (route == nullptr) {
      *error = "the impaired link could not be set up";
      return false;
    }
    *connect_to = SocketAddress(route->inner);
  }
  r->active = true;
  return true;
}

void PumpImpairment(NetImpairment* r, bool flush_all) {
  if (!r->active) return;
  ForwardIncoming(r);
  QueueOutgoing(r);
  // `now` is taken once, so the send loop and the erase below pick exactly the same entries.
  const Clock::time_point now = Clock::now();
  auto due = [&](const NetImpairment::Delayed& d) { return flush_all || d.due <= now; };
  for (const NetImpairment::Delayed& d : r->queue) {
    if (due(d)) SendTo(r->outer, d.remote, d.bytes.data(), d.bytes.size());
  }
  // Removes just the entries sent above, keeping the rest in their queue order.
  std::erase_if(r->queue, due);
}

void CloseImpairment(NetImpairment* r) {
  for (NetImpairment::Route& route : r->routes) close(route.inner);
  if (r->outer >= 0) close(r->outer);
  *r = NetImpairment{};
}
