#pragma once
// The lobby's send controller. On the host it admits joining players into the settings
// record, removes leavers, kicks players who never finish logging in and re-broadcasts the
// record every 2 s; on every peer it sends the lobby's messages. One per lobby scene, owned
// by the lobby screen controller. Main thread only.
//
// Admission is the host's alone: a ban, a running match and the host's own limit are
// checked before an entry exists, and the periodic reconciliation with the relay's
// connected players appends a player without an entry only when that player passes the
// same checks at that moment and was not kicked by this host. A promoted host takes the
// entries of the last record as admitted. Host role is never stored: every check asks the
// relay for its current host.
#include <cstdint>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/GameClock.h"
#include "core/RequiredHook.h"
#include "drawing/LineInformation.h"
#include "net/sync/SyncController.h"
#include "platform/runtime/Event.h"

namespace scrivora {

// Why the host refuses a joiner; Admitted lets it in.
enum class LobbyAdmission : std::uint8_t { Admitted, Banned, MatchRunning, Full };

// What the controller reads and calls outside the lobby networking. The lobby manager
// fills the required ones from its own hooks, which the root connects (an empty clock
// reads 0, an empty limit reads 16).
struct LobbySyncHooks {
    // The client's clock: the avatar deadlines count its unscaled time; none reads 0.
    const GameClock* clock = nullptr;
    // Required: the host's own player limit (the "lobbylimit" setting, clamped 4..16).
    RequiredHook<int()> hostPlayerLimit{"LobbySyncHooks", "hostPlayerLimit"};
    // Required: asks the lobby heartbeat for an early post.
    RequiredHook<void()> forceHeartbeat{"LobbySyncHooks", "forceHeartbeat"};
    // Required: the local player's own entry: last used character, platform info, badge.
    RequiredHook<std::string()> lastCharacterId{"LobbySyncHooks", "lastCharacterId"};
    RequiredHook<std::shared_ptr<UserPlatformInfo>()> localPlatformInfo{"LobbySyncHooks", "localPlatformInfo"};
    RequiredHook<BadgeType()> selectedBadge{"LobbySyncHooks", "selectedBadge"};
    // Required: a joiner's trust rank (the trust client's cache, else a fetch): `done` gets
    // the rank, or nothing when the trust service does not answer.
    RequiredHook<void(const std::string& playerId, std::function<void(std::optional<int> rank)> done)> joinerTrustRank{
        "LobbySyncHooks", "joinerTrustRank"};
};

class LobbySyncController final : public SyncController {
public:
    using SpecHandler = std::function<void(const std::shared_ptr<scrivora::GameSpec>&)>;

    static constexpr double AvatarMsgWaitTime = 15.0;
    static constexpr double StateSyncPeriod = 2.0;

    LobbySyncController(std::shared_ptr<ISkiffMatchLink> match, SpecHandler specHandler, bool startAsLobbyHost,
                        const scrivora::GameSpec& specDefaults, LobbySyncHooks hooks = {},
                        SyncControllerHooks syncHooks = {}, SendControllerConfig config = {});
    ~LobbySyncController() override;

    // Raised after every received record (also the host's own, through the loop-back).
    platform::Event<const std::shared_ptr<scrivora::GameSpec>&> OnSpecMsgRecd;
    bool GotFirstSpecMsg = false;
    double TimeSinceLastStateSync = 0.0;

    // The per-frame step with the frame's (scaled) duration: on the host, every 2 s the
    // avatar check and a broadcast of the record.
    void Update(double frameSeconds);

    // Host only: the local player's entry when it is missing.
    void AddSelfToGameSpec();
    // The host's reconciliation (the admission checks for players without an entry), then
    // a host-only send to everyone including self.
    void DistributeGameSpec();
    // The record arrived from the host: hold it and raise OnSpecMsgRecd.
    void OnSpecUpdated(const std::shared_ptr<scrivora::GameSpec>& spec);

    // What the host would answer to this joiner now.
    LobbyAdmission CheckAdmission(const std::string& playerId) const;
    // A host kick that the reconciliation remembers, so that the player is not re-added
    // while the relay still lists it. Without key the player sees no text.
    void KickFromLobby(const std::string& playerId, const std::string& messageKeyName, bool banThem);
    bool WasKickedByThisHost(const std::string& playerId) const { return kicked_.contains(playerId); }
    // The players whose avatar choice is awaited, with their deadlines (unscaled seconds).
    const std::unordered_map<std::string, double>& AvatarDeadlines() const { return avatarMsgTimeout_; }

    // Sends to the host.
    void DistributeLocalPlayerInfo(const std::shared_ptr<UserPlatformInfo>& info);
    void RequestGameSpec();
    void SetReady(bool ready);
    void NotifyHostOnAvatarChange(const std::string& newlySelectedCharId);
    void NotifyHostOnBadgeChange(BadgeType badge);

    // The lobby canvas's sends; the canvas always names the local player as owner.
    void LobbyAddDrawLine(const LineInformation& line);
    void LobbyDrawingClear(const std::string& owner, std::int32_t selectedLayer);
    void LobbyDrawingDeletePrecise(const std::string& owner, std::int32_t num);
    // The colour goes as 0xRRGGBB from its 8-bit channels.
    void LobbyDrawingUpdatePrecise(const std::string& owner, std::int32_t num, std::uint32_t rgb);
    void LobbyDrawingSync(const std::vector<std::string>& receiverIds, const LineInformation& line);
    void LobbyDrawingSyncLineCount(const std::string& receiverId, std::vector<std::int32_t> lineCountEachLayer,
                                   std::vector<std::int32_t> fillCountEachLayer, std::int32_t totalLines);
    void LobbyDrawingPlayerLeft(const std::string& playerIdThatLeft);

    // Unsubscribes from the match, drops every handler and listener; receives nothing after.
    void Destroy() override;

    // The relay's events, public for the tests' in-memory relay.
    void OnRemotePlayerJoined(const SkiffPresence* presence);
    void OnRemotePlayerLeft(const SkiffPresence* presence);

private:
    double Now() const { return UnscaledTimeOf(hooks_.clock); }
    int HostLimit() const;
    // A public lobby's minimum trust: true when the joiner may get an entry now; otherwise
    // the rank is asked for (once) and the joiner waits without an entry.
    bool TrustAllowsEntry(const std::string& playerId);
    void OnJoinerTrust(const std::string& playerId, std::optional<int> rank);
    void AddAdmittedPlayer(const std::string& playerId);
    void CheckAvatars();
    void AnswerGameSpecRequest(const SkiffPresence& from);

    LobbySyncHooks hooks_;
    std::unordered_map<std::string, double> avatarMsgTimeout_;
    std::unordered_set<std::string> kicked_;
    std::unordered_map<std::string, std::optional<int>> joinerRanks_;  // nothing: asked, no answer yet
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    platform::Event<std::string>::Scoped hostPromotion_;
    platform::Event<const SkiffPresence&, std::span<const std::uint8_t>>::Scoped data_;
    platform::Event<std::int32_t, DCReason>::Scoped networkLeft_;
    platform::Event<const SkiffPresence*>::Scoped joined_;
    platform::Event<const SkiffPresence*>::Scoped left_;
    bool destroyed_ = false;
};

std::string_view LobbyAdmissionName(LobbyAdmission verdict);

}  // namespace scrivora
