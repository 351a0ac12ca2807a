// A bad link on demand: a small UDP relay in front of this machine's ENet
// socket that delays its outgoing datagrams by a chosen time plus or minus a
// jitter, and drops a chosen share of them. Incoming datagrams pass at once.
// It is how online play is tried over a slow, lossy line on one machine; the
// game never uses it unless asked to.
//
// Every remote machine gets an inner socket on the loopback, so that ENet
// still sees one address per remote machine:
//   remote R  <->  outer socket  <->  inner socket for R  <->  ENet's socket
#pragma once

#include <enet/enet.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

struct NetConfig;

struct NetImpairment {
  struct Route {
    ENetAddress remote{};
    int inner = -1;  // socket on the loopback facing ENet
  };
  struct Delayed {
    std::chrono::steady_clock::time_point due;
    ENetAddress remote{};
    std::vector<uint8_t> bytes;
  };
  bool active = false;
  int outer = -1;       // the socket the other machines talk to
  ENetAddress enet{};   // ENet's own socket, on the loopback
  std::vector<Route> routes;
  std::vector<Delayed> queue;
  int delay_ms = 0, jitter_ms = 0, loss_percent = 0;
  std::mt19937 random{std::random_device{}()};
  uint64_t dropped = 0;
};

bool ImpairmentWanted(const NetConfig& config);
// The host's relay listens on the configured port for ENet's host; a
// joiner's relay turns `*connect_to` (the host's address) into the address
// of the inner socket its ENet must connect to.
bool OpenImpairment(const NetConfig& config, ENetHost* enet, ENetAddress* connect_to, NetImpairment* relay,
                    std::string* error);
// Moves what has arrived and sends what is due; `flush_all` sends the whole
// queue now (at the end of a run).
void PumpImpairment(NetImpairment* relay, bool flush_all);
void CloseImpairment(NetImpairment* relay);
