#pragma once
// The Sync player object of a phone's match: the same player, spawned for every starting
// player when the scene runs the phone layout. What a phone leaves out (the turn strip,
// the vote chart, the stream guess counter and the audience desks, whose place the phone
// curtain and grid take) follows its player hooks' isMobile, which it keeps on even when
// the round manager equips it with another set. Main thread only.
#include "modes/sync/SyncZoPlayer.h"

namespace scrivora {

class SyncZoPlayer_M final : public SyncZoPlayer {
public:
    static constexpr std::string_view kTypeName = "SyncZoPlayer_M";
    using SyncZoPlayer::SyncZoPlayer;

protected:
    void OnStartLocalClient() override {
        PlayerHooks.isMobile = true;
        SyncZoPlayer::OnStartLocalClient();
    }
};

}  // namespace scrivora
