#pragma once
// Paces reliable sends on a connection's TransportRuntime: on average at most one reliable
// id per MinIdIntervalMs, but the caller never waits. A send whose turn has come while
// nothing waits before it goes out at once, on the caller's thread; any other send is
// queued and goes out from a runtime timer when its turn comes, in the order submitted.
// A message that travels as several fragments takes one turn per fragment id.
//
// Threads: Submit, Flush and Stop may be called from any thread. The sink runs outside
// the pacer's lock, on the submitting thread for a direct send and on the timer's thread
// for a queued one; Flush runs it on the calling thread.
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/runtime/Callback.h"
#include "transport/ConnectionTypes.h"
#include "transport/SendOption.h"
#include "transport/TransportRuntime.h"

namespace scrivora {

class SendPacer {
public:
    // One reliable message as its writer held it.
    struct Message {
        std::vector<std::uint8_t> bytes;
        int position = 0;
        SendOption option = SendOption::Reliable;
        int ids = 1;  // reliable ids the message takes (fragments take one each)
    };
    // Puts a message on the wire; its result is returned by Submit for a direct send.
    using Sink = Callback<SendErrors(Message&)>;
    // Told when a queued message could not be sent (nobody waits for its result).
    using FailureHandler = Callback<void(SendErrors)>;

    SendPacer(std::shared_ptr<TransportRuntime> runtime, int minIdIntervalMs, Sink sink,
              FailureHandler onQueuedFailure = nullptr);
    ~SendPacer();
    SendPacer(const SendPacer&) = delete;
    SendPacer& operator=(const SendPacer&) = delete;

    // Sends now when the message's turn has come, else queues it (and returns None).
    SendErrors Submit(Message message);
    // True when a message of `ids` ids may go out now (nothing queued, its turn has come,
    // not stopped): the turn is taken and the caller sends it itself, without building a
    // Message. Otherwise nothing changes and the caller submits it.
    bool TakeTurn(int ids);
    // Sends everything queued now, ignoring the pacing (what the user sent before a
    // disconnect still goes out first).
    void Flush();
    // Drops what is queued and stops the timer for good; later submits return Disconnected.
    void Stop();
    int Queued() const;

private:
    // The state the timer's tick reaches through a weak reference, so a tick that is
    // already running when the pacer is destroyed finds it gone or finishes safely.
    struct State {
        std::shared_ptr<TransportRuntime> runtime;
        int minIdIntervalMs = 1;
        Sink sink;
        FailureHandler onQueuedFailure;

        mutable std::mutex mutex;  // queue, nextIdAllowedMs, armed
        std::deque<Message> queue;
        std::int64_t nextIdAllowedMs = 0;
        bool armed = false;
        std::atomic<bool> stopped{false};

        std::mutex timerMutex;  // timer
        std::unique_ptr<TransportTimer> timer;
    };

    // Called with the state's mutex held.
    static bool TakeTurnLocked(State& state, int ids, std::int64_t now);
    static void Drain(const std::shared_ptr<State>& state, bool ignorePacing);
    static void Arm(const std::shared_ptr<State>& state, std::int64_t delayMs);

    std::shared_ptr<State> state_;
};

}  // namespace scrivora
