#pragma once
// The ending's confetti: a tap on the screen (while the match is ending, not on a button
// or an element tagged "PreventConfetti", at most one per 150 ms of real time) bursts
// here and is sent to the other players as a viewport position; their taps burst here at
// the same place. A streaming host's audience throws bombs: bursts at random places,
// after a random delay under 1 s, in the platform's colour. Each burst lives 4 s.
//
// A peer's taps are held to the local tap rate per sender, each platform's bomb count is
// cut to 30 (the most the streaming adapter makes) and no burst starts while 160 live:
// another peer cannot flood this client with particles. Only the host's bombs reach here
// (the match router accepts them from the host only). Main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/RequiredHook.h"
#include "drawing/SerializableV2.h"
#include "net/party/WireOrderedCollections.h"
#include "net/sync/SyncEnums.h"
#include "platform/render/ParticleBurst.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/TimedStep.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

// One streaming platform's confetti colour (the scene's list).
struct StreamingServiceColorInfo {
    std::string name;  // a label, not shown
    Platform service = Platform::None;
    bool hasColor = false;
    platform::Color color;

    Platform Service() const { return service; }
    bool HasColor() const { return hasColor; }
    platform::Color ServiceColor() const { return color; }
};

struct ConfettiHooks {
    // The active round manager's match is ending (stand-in: never, so no taps).
    // Optional: the ending screen fills it; a handler outside an ending takes no taps.
    OptionalHook<bool()> gameIsEnding;
    // Sends a ConfettiMsg to every other player (none: nothing is sent).
    // Optional: the ending screen fills it; a handler outside a match sends nothing.
    OptionalHook<void(const SerializableV2& viewPosition)> sendToOthers;
    // Whether the UI under a screen point stops a tap (stand-in: the UI raycast finds an
    // element tagged "PreventConfetti" or one inside a button).
    // Optional: tests replace it; empty, the UI raycast (the game's way).
    OptionalHook<bool(platform::Vector2 screen)> blocksTap;
    // The screen size in pixels (stand-in: the main screen's).
    // Optional: tests replace it; empty, the main screen's size (the game's way).
    OptionalHook<platform::Vector2()> screenSize;
};

class ConfettiHandler final : public platform::Component {
public:
    static constexpr double kTapIntervalSeconds = 0.15;
    static constexpr std::int32_t kMaxBurstsPerPlatform = 30;
    static constexpr std::size_t kMaxLiveBursts = 160;
    static constexpr double kBurstLifeSeconds = 4.0;
    static constexpr double kMaxBombDelaySeconds = 1.0;
    static constexpr int kBombMargin = 100;

    explicit ConfettiHandler(ConfettiHooks hooks = {});

    // Where bursts are placed (the full screen).
    platform::Handle<platform::RectTransform> ConfettiParent;
    // One burst's look.
    platform::ParticleBurstSettings ConfettiTemplate;
    std::vector<StreamingServiceColorInfo> StreamingColorList;
    platform::Input* input = nullptr;  // none: the main input

    // The platform colours by platform; a later entry of the list replaces an earlier one.
    const std::map<Platform, StreamingServiceColorInfo>& StreamingServiceColorInfos() const { return colours_; }
    // Refills the colour map from StreamingColorList (done on creation).
    void ReadColourList();

    // One burst at a viewport position (0..1 across and up); false without a screen.
    bool SpawnConfetti(const SerializableV2& viewPosition);
    // Another player's tap: at most one per sender per tap interval.
    bool SpawnRemoteConfetti(const std::string& senderId, const SerializableV2& viewPosition);
    // The audience's bursts; returns how many were scheduled.
    int SpawnConfettiBomb(const WireOrderedMap<Platform, std::int32_t>& countDict);
    // One burst at a screen point, in the platform's colour when it has one; false when the
    // live bursts are at their cap.
    bool SpawnConfettiOnInstance(platform::Vector2 screen, Platform platform);
    // A tap at a screen point as the frame's input reports it (public for the bots and tests).
    bool Tap(platform::Vector2 screen);

    std::size_t LiveBursts() const;
    std::size_t RefusedBursts() const { return refused_; }
    std::size_t PendingBombBursts() const { return pendingBombs_; }

protected:
    void OnCreated() override;
    void OnUpdate() override;

private:
    platform::Vector2 ScreenSize() const;
    bool BlocksTap(platform::Vector2 screen) const;
    platform::TimedStep DelayedBurst(double delay, platform::Vector2 screen, Platform platform);

    ConfettiHooks hooks_;
    std::map<Platform, StreamingServiceColorInfo> colours_;
    std::vector<platform::Handle<platform::ParticleBurstGraphic>> live_;
    std::map<std::string, double> lastRemoteTap_;
    double lastTap_ = -1e9;
    std::size_t refused_ = 0;
    std::size_t pendingBombs_ = 0;
    std::uint32_t seed_ = 1;
};

}  // namespace scrivora
