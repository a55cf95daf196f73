// Delays the "gone for a while" notice of a leaver by 4 s of real time, cancelled if the player
// returns.
#include "net/client/BufferedDisconnectNotifier.h"

#include "platform/runtime/ConfigCheck.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {

BufferedDisconnectNotifier::BufferedDisconnectNotifier(BufferedDisconnectNotifiers& registry, SkiffPresence player,
                                                       Callback callback)
    : registry_(registry), player_(std::move(player)), callback_(std::move(callback)) {}

// The wait begins with the component itself, so adding the component is all it takes to arm a
// notice.
void BufferedDisconnectNotifier::OnCreated() { StartStep(Await()); }

platform::TimedStep BufferedDisconnectNotifier::Await() {
    // Real time: the match's pause does not stretch the grace time, it only holds the check.
    co_await platform::WaitRealSeconds(registry_.config_.GraceRealSeconds);
    // The predicate refers to the registry's own query, so the registry must outlive the wait; its
    // destructor destroys the notifiers that are left.
    const auto& paused = registry_.paused_;
    co_await platform::WaitUntil([&paused] { return !paused || !paused(); });
    // player_ is the presence as it was when the notice was armed, so the current one has to be
    // fetched. Without a lookup function the player counts as gone and the callback is called.
    const auto current = registry_.lookup_ ? registry_.lookup_(player_.PlayfabUserId) : std::nullopt;
    if (!current || current->IsMissing) {
        if (callback_) callback_(player_);
    }
    registry_.Finished(player_.PlayfabUserId, this);
}

BufferedDisconnectNotifiers::BufferedDisconnectNotifiers(platform::Runtime& runtime, PresenceLookup lookup,
                                                         BufferedDisconnectConfig config, PausedQuery paused)
    : runtime_(runtime),
      paused_(std::move(paused)),
      lookup_(std::move(lookup)),
      config_(platform::RequireValid(config, "BufferedDisconnectConfig")) {}

BufferedDisconnectNotifiers::~BufferedDisconnectNotifiers() {
    // Each notifier keeps a reference to this registry, so none may go on waiting after it. A
    // handle whose notifier is already gone gives null and is skipped.
    for (auto& [id, handle] : existingNotifiers_)
        if (auto* notifier = handle.Get()) platform::SceneObject::Destroy(&notifier->Object());
}

void BufferedDisconnectNotifiers::CreateAwaiter(const SkiffPresence& player,
                                                BufferedDisconnectNotifier::Callback onExpirationCallback) {
    // Without this the older notifier would lose its map entry to the new one and could no longer
    // be cancelled, and the player would get two notices.
    TryRemoveBufferedNotification(player.PlayfabUserId);
    auto* object = platform::SceneObject::Create(runtime_, "buffered dc notification: " + player.PlayfabUserId);
    auto* notifier = object->AddComponent<BufferedDisconnectNotifier>(*this, player, std::move(onExpirationCallback));
    existingNotifiers_[player.PlayfabUserId] = notifier->GetHandle();
}

void BufferedDisconnectNotifiers::TryRemoveBufferedNotification(const std::string& id) {
    auto it = existingNotifiers_.find(id);
    if (it == existingNotifiers_.end()) return;
    // Copied out because erasing the entry destroys the handle stored in it.
    auto handle = it->second;
    existingNotifiers_.erase(it);
    if (auto* notifier = handle.Get()) {
        // Stopping the steps first keeps the wait from reaching the callback, whenever the
        // destruction itself takes effect.
        notifier->StopAllSteps();
        platform::SceneObject::Destroy(&notifier->Object());
    }
}

bool BufferedDisconnectNotifiers::HasPending(const std::string& id) const { return existingNotifiers_.contains(id); }

void BufferedDisconnectNotifiers::Finished(const std::string& id, BufferedDisconnectNotifier* notifier) {
    auto it = existingNotifiers_.find(id);
    // The entry goes only if it still belongs to this notifier. If the id has been armed again,
    // the entry is the newer notifier's and must stay cancellable.
    if (it != existingNotifiers_.end() && it->second.Get() == notifier) existingNotifiers_.erase(it);
    platform::SceneObject::Destroy(&notifier->Object());
}

}  // namespace scrivora
