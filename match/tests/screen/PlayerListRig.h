#pragma once
// Harness peers p0..p(n-1) (p0 hosts) in play, each with a canvas for player lists, behind
// plain types: the lists' cards and the match networking cannot share a file (both name a
// different "Platform"), so the list tests reach the harness through this rig.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/persistence/PersistentCollections.h"
#include "match/tests/TestShortcuts.h"
#include "platform/codec/RgbaImage.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {
class MatchContext;
}

namespace scrivora::match_test {

class PlayerListRig {
public:
    explicit PlayerListRig(int players, bool mobile = false);
    ~PlayerListRig();

    std::vector<std::string> ids;

    void With(const std::string& id, const std::function<void()>& f);
    platform::SceneObject& Canvas(const std::string& id);
    // The peer's match context, which its lists are built for.
    MatchContext& Match(const std::string& id);
    // The peer's client's muted set, which its match's lists are handed.
    PersistentHashSet<std::string>& Muted(const std::string& id);
    // InitPlayers on the peer with its round manager's spawned players in index order.
    void Init(const std::string& id, const std::string& hostId, std::function<void(const std::string&)> kick = {});
    void Run(double seconds);
    // The peer's player object of `playerId` is muted for it.
    bool PlayerMuted(const std::string& peer, const std::string& playerId);
    std::uint8_t IndexOf(const std::string& peer, const std::string& playerId);
    // The relay names a new host.
    void PromoteHost(const std::string& newHost);
    // Every peer leaves the match scene (its canvas with it) and loads a new match.
    void NextMatch();
    TestShortcuts& Keys(const std::string& id);
    // `from` sends a chat line to every player; the peer's chat log line count.
    void Say(const std::string& from, const std::string& text);
    std::size_t ChatLines(const std::string& peer);
    // The peer's canvas alone in the software renderer (640 x 360).
    platform::RgbaImage Render(const std::string& id);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace scrivora::match_test
