#pragma once
// A delayed "gone for a while" notice for a remote player the relay reported as left:
// 4 s of real time after the leave (then held while the match is paused) the player's
// presence is looked up again, and only a player still absent or missing gets the call.
// Short drops that heal within the grace time cause nothing.
//
// One notifier component per pending notice, on its own scene object
// "buffered dc notification: <user id>"; at most one pending notice per player. The
// registry is one per relay match (one per client), so that several clients can share a
// test process. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/GlobalVars.h"
#include "net/party/SkiffPresence.h"
#include "platform/runtime/Callback.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"

namespace scrivora::platform {
class Runtime;
}

namespace scrivora {

class BufferedDisconnectNotifiers;

struct BufferedDisconnectConfig {
    // The grace time in real seconds.
    double GraceRealSeconds = GlobalVars::BUFFERED_DISCONNECT_TIME;
    // Empty when usable, else what is wrong (platform/runtime/ConfigCheck.h).
    std::string Validate() const {
        if (!(GraceRealSeconds >= 0)) return "GraceRealSeconds must not be negative";
        return {};
    }
};

class BufferedDisconnectNotifier final : public platform::Component {
public:
    using Callback = scrivora::Callback<void(const SkiffPresence&)>;
    BufferedDisconnectNotifier(BufferedDisconnectNotifiers& registry, SkiffPresence player, Callback callback);

protected:
    void OnCreated() override;

private:
    platform::TimedStep Await();
    BufferedDisconnectNotifiers& registry_;
    SkiffPresence player_;
    Callback callback_;
};

class BufferedDisconnectNotifiers {
public:
    // The current presence of a player by user id, or none (SkiffMatch.PresenceFromId).
    using PresenceLookup = Callback<std::optional<SkiffPresence>(const std::string& id)>;
    // Whether the match is paused (the match framework's GamePause); empty: never.
    using PausedQuery = Callback<bool()>;

    BufferedDisconnectNotifiers(platform::Runtime& runtime, PresenceLookup lookup, BufferedDisconnectConfig config = {},
                                PausedQuery paused = {});
    ~BufferedDisconnectNotifiers();

    // Arms a notice for the player, cancelling a pending one of the same id first.
    void CreateAwaiter(const SkiffPresence& player, BufferedDisconnectNotifier::Callback onExpirationCallback);
    // Cancels the pending notice of the id, if any; its callback is never called.
    void TryRemoveBufferedNotification(const std::string& id);
    bool HasPending(const std::string& id) const;
    std::size_t PendingCount() const { return existingNotifiers_.size(); }

private:
    friend class BufferedDisconnectNotifier;
    void Finished(const std::string& id, BufferedDisconnectNotifier* notifier);

    platform::Runtime& runtime_;
    PausedQuery paused_;
    PresenceLookup lookup_;
    BufferedDisconnectConfig config_;
    std::map<std::string, platform::Handle<platform::Component>> existingNotifiers_;
};

}  // namespace scrivora
