#pragma once
// The Sync stage's audience as the local Sync player drives it: one entry per starting
// player (then the stream viewers the host lists), shown at desks on desktop (Audience)
// or in a grid of slots on phones (Audience_M), lit normal, correct, away, dark or
// disconnected. The stage of the running scene publishes itself when created;
// Instance() is a weak handle, none once the stage is destroyed. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "match/ending/EndingPlayerInfo.h"
#include "net/sync/SyncEnums.h"
#include "platform/runtime/Component.h"

namespace scrivora::platform {
class SceneObject;
}

namespace scrivora {

struct SyncStageServices;

// One shown member of the audience: a player or a stream viewer.
struct AudienceSlotData {
    std::string UserId;     // account id, or the stream viewer's id
    std::string NickName;   // display name (made display-safe by the slot)
    std::string Character;  // character id; empty: none
    Platform StreamPlatform = Platform::None;
    std::int32_t Score = 0;
    bool IsYou = false;
    bool IsDisconnected = false;

    bool IsStreamAudience() const { return StreamPlatform != Platform::None; }
    bool operator==(const AudienceSlotData&) const = default;
    // "Audience: ID '{0}' / Name '{1}' / Score: {2} / {3:G} / Char: {4}"
    std::string ToString() const;
};

class Audience_Abstract : public platform::Component {
public:
    // The stage of this client's running scene; null when none lives.
    static Audience_Abstract* Instance();
    // Builds the stage of this client under `parent`: the phone grid (Audience_M) when
    // GlobalVars::IsMobile(), else the desktop desks (Audience). `services` outlives it.
    static Audience_Abstract& Build(platform::SceneObject& parent, const SyncStageServices& services);

    std::int32_t CurrentHighestScore = 0;

    // Total desks while streaming (phones: -1).
    virtual int MaxDeskCountWhenStreaming() const = 0;
    // Desktop: fills empty desks with the viewers not shown yet (phones: nothing).
    virtual void AddAudiencePlayers(const std::vector<EndingPlayerInfo>& viewers) = 0;
    // Every shown slot back to its normal look.
    virtual void ResetHighlighting() = 0;
    // The away sign on the drawer's slot.
    virtual void SetBrb(const std::string& id) = 0;
    // The slot of a correct guesser.
    virtual void SetCorrect(const std::string& id) = 0;
    // Maps the entries to the slots at once.
    virtual void SetPlayers(const std::vector<AudienceSlotData>& entries) = 0;
    virtual void SetPlayerDisconnected(const std::string& id) = 0;
    // Round end: every slot not marked correct darkens.
    virtual void SetDarkExceptCorrect() = 0;
    // Round end: scores count up (desktop: then the desks re-sort with swaps).
    virtual void UpdatePlayerScores(const std::vector<AudienceSlotData>& entries) = 0;
    // Desktop: creates and removes desks for the players (and the stream viewers' desks
    // when `showAudienceDesks`); phones: nothing.
    virtual void SetUpDesks(int numRealPlayers, bool showAudienceDesks) = 0;

protected:
    void OnCreated() override;
    void OnDestroyed() override;
};

}  // namespace scrivora
