#pragma once
// Replays the HTTP start-up of many clients against the local services: the version gate,
// the relay list, the backend addresses, the device login, the post-login queue (starter
// characters, inventory, catalogue, events), the lobby list and the host's lobby post, then
// lobby heartbeats. Each client is a thread with one keep-alive connection and the client's
// time-outs; the clients arrive spread over a window. Every request's time is kept by route.
#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace scrivora::loadgen {

struct ReplayOptions {
    std::string host = "127.0.0.1";
    int port = 0;
    int clients = 16;
    std::chrono::milliseconds arrivalWindow{1000};   // the clients start evenly within it
    int heartbeats = 3;                              // lobby posts after the start-up
    std::chrono::milliseconds heartbeatInterval{0};  // the game's is 10 s
    std::chrono::milliseconds requestTimeout{4000};  // the client's time-out of the version request
};

// A returning player: an account whose device is linked, so the start-up logs in by device.
struct ReplayAccount {
    std::string deviceId;
};

// Signs up and links one account per client, one after the other (before the timed run:
// a sign-up's key stretching is not part of a returning player's start).
std::vector<ReplayAccount> PrepareAccounts(const ReplayOptions& options, std::string* error);

struct RouteTimes {
    std::vector<double> ms;  // answered requests
    int failures = 0;        // time-outs, connection errors and unexpected statuses
};

struct ReplayResult {
    std::map<std::string, RouteTimes> routes;  // by route name, e.g. "GET /relays"
    int clientsDone = 0;                       // clients whose whole start-up succeeded
    std::vector<std::string> errors;           // the first failure of each failed client
    double wallMs = 0;
};

ReplayResult RunStartupReplay(const ReplayOptions& options, const std::vector<ReplayAccount>& accounts);

// The q-quantile (0 to 1) of the samples, nearest rank; 0 for none.
double Quantile(std::vector<double> samples, double q);

}  // namespace scrivora::loadgen
