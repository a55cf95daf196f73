// Binds a handler to every lobby message, each with the rule on who may send it.
#include "lobby/sync/LobbyMsgRouter.h"

#include <algorithm>

#include "core/log/LogHelper.h"
#include "core/text/TalvenStringExt.h"
#include "platform/text/Utf.h"

namespace scrivora {

namespace cc = CommonConnectionMessages;
namespace cm = CommonMessages;
namespace lm = LobbyMessages;

// Pairs each lobby message type with an acceptance rule, a handler and, where the message names an
// owner, a function that reads that owner. Accepts judges who sent a message and counts what it
// turns away. The handlers rely on that and check only the content, against the limits. They then
// change the sender's entry in the settings record and distribute it, or pass the content to the
// screen, chat or canvas partner. A player's entry is looked up by the sender's id, not by an id
// from the message.
std::string_view LobbyAcceptanceName(LobbyAcceptance rule) {
    switch (rule) {
        case LobbyAcceptance::Anyone: return "anyone";
        case LobbyAcceptance::FromOthers: return "from others";
        case LobbyAcceptance::FromHost: return "from host";
        case LobbyAcceptance::OnHost: return "on host";
        case LobbyAcceptance::OwnerIsSender: return "owner is sender";
        case LobbyAcceptance::OwnerIsOtherSender: return "owner is sender, not own";
    }
    // Reached only by a value that none of the cases names.
    return "unknown";
}

namespace {

// Takes the sender without using it, so that it has the same parameters as LineOwner and can be
// registered in the same place.
template <class M>
std::string OwnerField(const M& msg, const SkiffPresence&) {
    return msg.Owner;
}

// A live stroke without owner is the sender's own.
std::string LineOwner(const lm::AddLobbyDrawLine& msg, const SkiffPresence& from) {
    // The sender's id stands in only when no owner is set. An owner that is named stays as it is,
    // so the owner rule can still refuse it.
    return msg.Line.Owner.value_or(from.PlayfabUserId);
}

}  // namespace

// A partner passed as null is replaced by the router's own default, so the handlers can call the
// screen and the chat without a null check. Partners that are passed in are kept as pointers and
// must outlive the router.
LobbyMsgRouter::LobbyMsgRouter(LobbySyncController& sync, LobbyRouterPartners partners, LobbyRouterLimits limits)
    : sync_(sync),
      screen_(partners.screen ? partners.screen : &defaults_.screen),
      chat_(partners.chat ? partners.chat : &defaults_.chat),
      canvas_(partners.canvas ? partners.canvas : &defaults_.canvas),
      limits_(limits) {
    using R = LobbyMsgRouter;
    using A = LobbyAcceptance;
    // The settings record and the host's commands.
    Register<cm::GameSpecRequest>(A::OnHost, &R::OnGameSpecRequest);
    Register<GameSpec>(A::FromHost, &R::OnGameSpec);
    Register<cm::StartMatchMsg>(A::FromHost, &R::OnStartMatch);
    Register<cm::GameStartTimeMsg>(A::FromHost, &R::OnGameStartTime);
    // A player's own entry, changed by the host on the player's request.
    Register<cm::PlayerPlatformInfoMsg>(A::OnHost, &R::OnPlatformInfo);
    Register<lm::PlayerReadyMsg>(A::OnHost, &R::OnPlayerReady);
    Register<cm::SelectedCharacterMsg>(A::OnHost, &R::OnSelectedCharacter);
    Register<cm::BadgeChangeMsg>(A::OnHost, &R::OnBadgeChange);
    Register<cm::PlayerChatMsg>(A::Anyone, &R::OnPlayerChat);
    // The canvas: the host alone streams it, one stream per requester; edits come from
    // their owner; departures and resyncs come from the host.
    Register<cm::RequestLobbyDrawingLineCount>(A::OnHost, &R::OnRequestLineCount);
    Register<cm::RequestLobbyDrawingState>(A::OnHost, &R::OnRequestDrawingState);
    // Strokes, clears and deletions that come back to their own sender are dropped by this rule
    // before they reach the handler.
    Register<lm::AddLobbyDrawLine>(A::OwnerIsOtherSender, &R::OnDrawLine, &LineOwner);
    Register<lm::CallLobbyClear>(A::OwnerIsOtherSender, &R::OnClear, &OwnerField<lm::CallLobbyClear>);
    Register<lm::CallLobbyDeletePrecise>(A::OwnerIsOtherSender, &R::OnDeletePrecise,
                                         &OwnerField<lm::CallLobbyDeletePrecise>);
    // Recolouring uses the rule without the own-echo check, so a client also applies its own
    // recolour message when it receives it.
    Register<lm::CallLobbyUpdatePrecise>(A::OwnerIsSender, &R::OnUpdatePrecise,
                                         &OwnerField<lm::CallLobbyUpdatePrecise>);
    Register<lm::CallLobbyDrawingPlayerLeft>(A::FromHost, &R::OnPlayerLeft);
    Register<lm::CallLobbyDrawingResync>(A::FromHost, &R::OnResync);
    Register<lm::CallLobbyDrawingLineCountResync>(A::FromHost, &R::OnLineCountResync);
    Register<cc::HostIssuedLineDeletion>(A::FromHost, &R::OnHostLineDeletion);
    // The way back from a match.
    Register<cc::ReintegratePlayer>(A::Anyone, &R::OnReintegrate);
    Register<cc::ReturnToLobbyAnnounce>(A::Anyone, &R::OnReturnToLobby);
}

bool LobbyMsgRouter::IsOwn(const SkiffPresence& from) const {
    return from.PlayfabUserId == sync_.Match().LocalPlayerId();
}

// Returns true to let the message through; each listed refusal raises one counter. The owner
// matters only to the two owner rules, and the type only to the choice and wording of log lines.
bool LobbyMsgRouter::Accepts(LobbyAcceptance rule, std::string_view type, const SkiffPresence& from,
                             const std::string& owner) {
    switch (rule) {
        case LobbyAcceptance::Anyone: return true;
        case LobbyAcceptance::FromOthers:
            if (!IsOwn(from)) return true;
            ++counters_.ownEcho;
            return false;
        case LobbyAcceptance::FromHost: {
            const std::string host = sync_.Match().HostPlayerId();
            // While no host is known, nobody passes, not even a sender whose id is empty as well.
            if (!host.empty() && from.PlayfabUserId == host) return true;
            ++counters_.notFromHost;
            if (type == "HostIssuedLineDeletion") {
                LogHelper::Warn("Received a host-issued line-delete message from a player that's not host: " +
                                from.PlayfabUserId);
            } else {
                LogHelper::Warn(std::string(type) + " from " + from.PlayfabUserId + " ignored: only the host sends it");
            }
            return false;
        }
        case LobbyAcceptance::OnHost:
            // Asks for the local player's role and ignores the sender, so the host's own messages
            // pass too.
            if (sync_.IsHost()) return true;
            ++counters_.notHost;
            return false;
        case LobbyAcceptance::OwnerIsOtherSender:
            // On client A, a clear sent by A stops here as an echo. One from B that names B passes
            // below, and one from B that names A is counted as a foreign owner.
            if (IsOwn(from)) {
                ++counters_.ownEcho;
                return false;
            }
            [[fallthrough]];
        case LobbyAcceptance::OwnerIsSender:
            if (owner == from.PlayfabUserId) return true;
            ++counters_.foreignOwner;
            // Only a refused clear is logged; other messages with a foreign owner are just
            // counted.
            if (type == "CallLobbyClear") {
                LogHelper::Warn("Received a clear message from " + from.PlayfabUserId +
                                " but trying to clear someone else (" + owner + ") drawings");
            }
            return false;
    }
    // A rule value outside the cases is refused, so an unknown rule never lets a message in.
    return false;
}

// Gives the sender's entry in the settings record, or null after counting and logging the miss.
// Callers must test for null and stop.
std::shared_ptr<GameSpecPlayer> LobbyMsgRouter::EntryOf(std::string_view type, const SkiffPresence& from) {
    auto entry = sync_.GetPlayerFromGameSpec(from.PlayfabUserId);
    if (!entry) {
        ++counters_.noEntry;
        LogHelper::Warn(std::string(type) + " from " + from.PlayfabUserId + " who has no entry: ignored");
    }
    return entry;
}

void LobbyMsgRouter::OnGameSpecRequest(const std::shared_ptr<cm::GameSpecRequest>&, const SkiffPresence& from) {
    // Answers the asking player alone, and stays silent while there is no settings record yet.
    if (sync_.GameSpec) sync_.SendToPlayer(sync_.GameSpec, from.PlayfabUserId);
}

void LobbyMsgRouter::OnGameSpec(const std::shared_ptr<GameSpec>& msg, const SkiffPresence&) {
    // Checked before the record is handed on, so a refused one leaves the current settings in
    // place. A record with exactly the maximum number of players passes.
    if (msg->PlayersAtStartOfGame.size() > limits_.maxSpecPlayers) {
        ++counters_.bounded;
        LogHelper::Warn("Settings record with " + std::to_string(msg->PlayersAtStartOfGame.size()) +
                        " entries ignored");
        return;
    }
    sync_.OnSpecUpdated(msg);
}

void LobbyMsgRouter::OnStartMatch(const std::shared_ptr<cm::StartMatchMsg>& msg, const SkiffPresence&) {
    // A start message without settings is ignored and the screen hears nothing of it.
    if (msg->Spec) screen_->OnStartMatch(msg->Spec);
}

void LobbyMsgRouter::OnGameStartTime(const std::shared_ptr<cm::GameStartTimeMsg>& msg, const SkiffPresence&) {
    // Ready is blocked only below the limit, not at it. The chat line with the remaining time
    // appears for each such message either way.
    if (msg->Time < BLOCK_READY_TIME) screen_->BlockReadyForGameStart();
    chat_->ReceiveSystemChat(LobbySystemLine{"UIGameStartingIn", std::to_string(msg->Time)});
}

void LobbyMsgRouter::OnPlatformInfo(const std::shared_ptr<cm::PlayerPlatformInfoMsg>& msg, const SkiffPresence& from) {
    // Does not use EntryOf, because a sender without an entry is no warning here: the canvas just
    // refreshes its collaborators.
    auto entry = sync_.GetPlayerFromGameSpec(from.PlayfabUserId);
    if (!entry) {
        if (auto* canvas = Canvas()) canvas->RefreshCollaborators();
        return;
    }
    // A message without info skips the length check and clears the info stored in the entry. The
    // avatar id limit serves for the platform id as well.
    if (msg->Info && msg->Info->PlatformId.size() > limits_.maxAvatarIdBytes) {
        ++counters_.bounded;
        return;
    }
    entry->PlatformInfo = msg->Info;
    // The entry belongs to the host's record, so the other clients see the change only once the
    // record is distributed.
    sync_.DistributeGameSpec();
}

void LobbyMsgRouter::OnPlayerReady(const std::shared_ptr<lm::PlayerReadyMsg>& msg, const SkiffPresence& from) {
    auto entry = EntryOf(lm::PlayerReadyMsg::kTypeName, from);
    if (!entry) return;
    // Sets the value that was sent rather than flipping the old one, so a repeated message does no
    // harm.
    entry->Ready = msg->Ready;
    sync_.DistributeGameSpec();
}

void LobbyMsgRouter::OnSelectedCharacter(const std::shared_ptr<cm::SelectedCharacterMsg>& msg,
                                         const SkiffPresence& from) {
    auto entry = EntryOf(cm::SelectedCharacterMsg::kTypeName, from);
    if (!entry) return;
    // The size is in bytes, not characters. A refusal returns before the assignment, so the entry
    // keeps its avatar and nothing is distributed.
    if (msg->CharacterId.size() > limits_.maxAvatarIdBytes) {
        ++counters_.bounded;
        LogHelper::Warn("Avatar id of " + std::to_string(msg->CharacterId.size()) + " bytes ignored");
        return;
    }
    entry->AvatarId = msg->CharacterId;
    sync_.DistributeGameSpec();
}

void LobbyMsgRouter::OnBadgeChange(const std::shared_ptr<cm::BadgeChangeMsg>& msg, const SkiffPresence& from) {
    auto entry = EntryOf(cm::BadgeChangeMsg::kTypeName, from);
    if (!entry) return;
    const auto badge = static_cast<std::int32_t>(msg->Badge);
    // The number comes from a peer and may lie outside the named badges, so it is compared as an
    // integer. Both 0 and the maximum are accepted.
    if (badge < 0 || badge > limits_.maxBadge) {
        ++counters_.bounded;
        LogHelper::Warn("Badge " + std::to_string(badge) + " ignored");
        return;
    }
    entry->SelectedBadge = msg->Badge;
    sync_.DistributeGameSpec();
}

void LobbyMsgRouter::OnPlayerChat(const std::shared_ptr<cm::PlayerChatMsg>& msg, const SkiffPresence& from) {
    // The name is looked up from the sender's presence, not read from the message, so a chat line
    // cannot claim another player's name.
    const std::string name = TalvenStringExt::SanitizeNick(chat_->DisplaySafeName(from));
    // Cleaning comes before cutting, so the limit applies to the text that is shown. It counts
    // UTF-16 units, in which a character outside the basic plane, such as many emoji, takes two.
    const std::string text =
        platform::TruncateUtf8ToUtf16Units(TalvenStringExt::SanitizeChat(msg->Message), limits_.maxChatUnits);
    chat_->ReceiveUserChat(from.PlayfabUserId, name, text);
}

void LobbyMsgRouter::OnRequestLineCount(const std::shared_ptr<cm::RequestLobbyDrawingLineCount>&,
                                        const SkiffPresence& from) {
    if (auto* canvas = Canvas()) canvas->SendLineCountTo(from.PlayfabUserId);
}

void LobbyMsgRouter::OnRequestDrawingState(const std::shared_ptr<cm::RequestLobbyDrawingState>&,
                                           const SkiffPresence& from) {
    auto* canvas = Canvas();
    if (!canvas) return;
    // A second request during a running stream would send the same strokes twice over. The player
    // can ask again once the stream has ended.
    if (canvas->IsStreamingTo(from.PlayfabUserId)) {
        ++counters_.streamRunning;
        LogHelper::Warn("Canvas request from " + from.PlayfabUserId + " while its stream still runs: ignored");
        return;
    }
    canvas->SendStrokesTo(from.PlayfabUserId);
}

void LobbyMsgRouter::OnDrawLine(const std::shared_ptr<lm::AddLobbyDrawLine>& msg, const SkiffPresence&) {
    // The line goes on as it arrived. The owner that LineOwner fills in serves the acceptance rule
    // only, so a stroke without an owner reaches the canvas still without one.
    if (auto* canvas = Canvas()) canvas->ReceiveLiveLine(msg->Line);
}

void LobbyMsgRouter::OnClear(const std::shared_ptr<lm::CallLobbyClear>& msg, const SkiffPresence&) {
    // The rule has already matched this owner to the sender, so the handler can use the name from
    // the message.
    if (auto* canvas = Canvas()) canvas->ClearOwnerLayer(msg->Owner, msg->Layer);
}

void LobbyMsgRouter::OnDeletePrecise(const std::shared_ptr<lm::CallLobbyDeletePrecise>& msg, const SkiffPresence&) {
    if (auto* canvas = Canvas()) canvas->DeleteOwnerStroke(msg->Owner, msg->Num);
}

void LobbyMsgRouter::OnUpdatePrecise(const std::shared_ptr<lm::CallLobbyUpdatePrecise>& msg, const SkiffPresence&) {
    if (auto* canvas = Canvas())
        canvas->RecolourOwnerStroke(msg->Owner, msg->Num, static_cast<std::uint32_t>(msg->Color) & 0xFFFFFFu);
}

void LobbyMsgRouter::OnPlayerLeft(const std::shared_ptr<lm::CallLobbyDrawingPlayerLeft>&, const SkiffPresence&) {
    // Only refreshes the collaborators. The strokes of the player who left stay until a
    // HostIssuedLineDeletion message names that player.
    if (auto* canvas = Canvas()) canvas->RefreshCollaborators();
}

void LobbyMsgRouter::OnResync(const std::shared_ptr<lm::CallLobbyDrawingResync>& msg, const SkiffPresence&) {
    if (auto* canvas = Canvas()) canvas->ReceiveResyncLine(msg->Line);
}

void LobbyMsgRouter::OnLineCountResync(const std::shared_ptr<lm::CallLobbyDrawingLineCountResync>& msg,
                                       const SkiffPresence&) {
    auto* canvas = Canvas();
    if (!canvas) return;
    // Looks through both lists, since one negative count in either spoils the message: line counts
    // of 3 and -1 are refused even if all fill counts are fine. Empty lists pass.
    const bool negative = std::any_of(msg->LineCountEachLayer.begin(), msg->LineCountEachLayer.end(),
                                      [](std::int32_t n) { return n < 0; }) ||
                          std::any_of(msg->FillCountEachLayer.begin(), msg->FillCountEachLayer.end(),
                                      [](std::int32_t n) { return n < 0; });
    // The checks come before the canvas sees anything, so it takes all the counts or none. Values
    // equal to a limit are accepted.
    if (msg->LineCountEachLayer.size() > limits_.maxLayers || msg->FillCountEachLayer.size() > limits_.maxLayers ||
        msg->TotalLines < 0 || msg->TotalLines > limits_.maxTotalLines || negative) {
        ++counters_.bounded;
        LogHelper::Warn("Canvas counts out of bounds: ignored");
        return;
    }
    canvas->TakeLineCounts(msg->LineCountEachLayer, msg->FillCountEachLayer, msg->TotalLines);
}

void LobbyMsgRouter::OnHostLineDeletion(const std::shared_ptr<cc::HostIssuedLineDeletion>& msg, const SkiffPresence&) {
    // The target may be any player, because the host rule has already settled who can send this.
    if (auto* canvas = Canvas()) canvas->DeleteAllStrokesOf(msg->TargetPlayerId);
}

void LobbyMsgRouter::OnReintegrate(const std::shared_ptr<cc::ReintegratePlayer>&, const SkiffPresence& from) {
    // Any client that gets this message replies, host or not, and the reply goes to the sender
    // alone.
    sync_.SendToPlayer(std::make_shared<cc::ReconnectBackToLobbyMsg>(), from.PlayfabUserId);
}

void LobbyMsgRouter::OnReturnToLobby(const std::shared_ptr<cc::ReturnToLobbyAnnounce>&, const SkiffPresence& from) {
    // The name comes from a peer, so it is cleaned as in player chat before it enters the system
    // line.
    chat_->ReceiveSystemChat(
        LobbySystemLine{"UIReturnedToLobby", TalvenStringExt::SanitizeNick(chat_->DisplaySafeName(from))});
}

}  // namespace scrivora
