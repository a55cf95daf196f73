// The lobby slot logic both layouts share: binding a player and their record entry; only
// well-formed platform ids go on.
#include "lobby/screen/LobbyPlayerInfo_Abstract.h"

#include <algorithm>
#include <cctype>

#include "core/log/LogHelper.h"
#include "core/text/TalvenStringExt.h"
#include "lobby/screen/LobbyDecorations.h"
#include "lobby/screen/LobbyPlayerList_Abstract.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

// A Steam id must be 1 to 20 digits, which has room for the largest 64-bit number; other platforms
// take up to 64 letters, digits, '-' or '_'. So "12a" fails for Steam and passes elsewhere. The
// characters are taken as unsigned char because the cctype functions are undefined for negative
// values.
bool IsCheckedPlatformId(StorePlatform platform, const std::string& id) {
    if (id.empty()) return false;
    if (platform == StorePlatform::Steam)
        return id.size() <= 20 && std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isdigit(c); });
    return id.size() <= 64 &&
           std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; });
}

void LobbyPlayerInfo_Abstract::OnCreated() {
    // Clicked is virtual, so the click reaches the layout's own version.
    if (auto* b = parts_.SlotButton.Get()) b->onClick.Subscribe([this] { Clicked(); });
}

// Touches the object only when its state differs, so the frequent refreshes do not switch objects
// needlessly; a null object is ignored.
void LobbyPlayerInfo_Abstract::Show(platform::SceneObject* object, bool shown) {
    if (object != nullptr && object->ActiveSelf() != shown) object->SetActive(shown);
}

void LobbyPlayerInfo_Abstract::ShowButton(const platform::Handle<platform::Button>& button, bool shown) {
    if (auto* b = button.Get()) Show(&b->Object(), shown);
}

const LobbySlotSeams& LobbyPlayerInfo_Abstract::Seams() const { return list_.Seams(); }

// UpdateVisualInfo is virtual, so the seam is called after the layout's own part has run and sees
// the finished slot.
void LobbyPlayerInfo_Abstract::RefreshVisuals() {
    UpdateVisualInfo();
    if (Seams().visualsChanged) Seams().visualsChanged(*this);
}

// Binds the slot to a player. All fields are set before RefreshVisuals and UpdateReady, which read
// them. The name, host role, badge and streaming mark are taken only here, so later refreshes from
// OnUpdate show the values of the last Init.
void LobbyPlayerInfo_Abstract::Init(const SkiffPresence& presence, const GameSpecPlayer& entry) {
    entry_ = entry;
    player_ = presence;
    LobbySyncController* sync = Sync();
    // Without a sync controller no slot counts as the own one.
    isSelf_ = sync != nullptr && presence.PlayfabUserId == sync->Match().LocalPlayerId();
    const LobbySlotSeams& seams = list_.Seams();
    name_ = seams.displaySafeName ? seams.displaySafeName(presence) : presence.Username;
    selectedBadge_ = entry.SelectedBadge;
    isStreaming_ = entry.IsStreaming;
    Object().SetName("[LobbyPlayerInfo] - " + name_ + (isSelf_ ? " (Local Player)" : ""));
    isHost_ = IsUserHost(presence.PlayfabUserId);
    isMuted_ = list_.IsPlayerMuted(presence.PlayfabUserId);
    RefreshVisuals();
    UpdateReady();
}

void LobbyPlayerInfo_Abstract::OnUpdate() {
    if (!entry_) return;
    const auto spec = GameSpec();
    if (!spec) return;
    const std::int32_t hash = entry_->GetHashCodeFull(*spec);
    const auto mode = static_cast<std::uint8_t>(spec->Mode);
    // Refreshes only when the entry's hash or the game mode changed. The mode starts at 255, so
    // the first update with any other mode gets through even if the hash happens to be -1.
    if (hash == dirtySyncObjectHash_ && mode == lastGameMode_) return;
    dirtySyncObjectHash_ = hash;
    lastGameMode_ = mode;
    // Set before UpdateReady, which reads it: in the drawing-only mode the ready mark stays
    // hidden.
    isReadySignHidden_ = spec->Mode == GameMode::OnlyLobbyDrawing;
    RefreshVisuals();
    UpdateReady();
    if (auto* icon = parts_.TrustIcon.Get()) {
        // The trust icon is shown only while the lobby is unlocked; the seam is told the same
        // state.
        const bool shown = !spec->IsLobbyLocked;
        Show(icon, shown);
        list_.Seams().showTrust(*icon, player_.PlayfabUserId, shown);
    }
}

void LobbyPlayerInfo_Abstract::UpdateVisualInfo() {
    if (!entry_) {
        LogHelper::Warn("Unable to set avatar: No AssocSyncPlayer yet.");
        return;
    }
    const LobbySlotSeams& seams = list_.Seams();
    // The character is placed only when the avatar id differs from the one placed last, so a
    // refresh for a new badge or ready state does not place it again. An empty id leaves the
    // present character standing.
    if (auto* area = parts_.CharacterArea.Get();
        area && !entry_->AvatarId.empty() && (!avatarPlaced_ || placedAvatar_ != entry_->AvatarId)) {
        avatarPlaced_ = true;
        placedAvatar_ = entry_->AvatarId;
        seams.placeCharacter(*area, placedAvatar_);
    }
    Show(parts_.StreamerCamWrapper.Get(), isStreaming_);
    if (auto* badge = parts_.BadgeDisplay.Get(); badge && seams.showBadge) seams.showBadge(*badge, selectedBadge_);

    // The visual part: name, frame, muted mark, crown.
    if (auto* label = parts_.NameLabel.Get()) {
        label->SetText(TalvenStringExt::SanitizeNick(name_));
        label->color = platform::Color{0, 0, 0, 1};
    }
    if (auto* frame = parts_.Frame.Get()) frame->color = isSelf_ ? parts_.OwnFrame : parts_.OtherFrame;
    Show(parts_.MutedIcon.Get(), isMuted_ && !isSelf_);
    Show(parts_.HostCrown.Get(), isHost_);
}

// Shows the ready mark and keeps its grow-in in step. While the mark is hidden by the mode,
// neither the animation nor onOwnReady is touched.
void LobbyPlayerInfo_Abstract::UpdateReady() {
    const bool ready = entry_ && entry_->Ready;
    platform::SceneObject* mark = parts_.ReadyImg.Get();
    // The mark is switched before the animation is chosen, because ActiveInHierarchy below must
    // see its new state.
    Show(mark, ready && !isReadySignHidden_);
    if (isReadySignHidden_) return;
    if (mark != nullptr)
        if (auto* appear = mark->GetComponent<ScaleAppear>()) {
            // Losing the ready state re-arms the grow-in for the next time.
            if (!ready) appear->Reset();
            else if (mark->ActiveInHierarchy())
                appear->Animate();
            else
                appear->SetHasAnimated();
        }
    if (isSelf_) list_.onOwnReady(ready);
}

void LobbyPlayerInfo_Abstract::Clicked() {
    if (Seams().openPlayerCard) Seams().openPlayerCard(*this);
}

void LobbyPlayerInfo_Abstract::Gift() {
    if (list_.Seams().openGift) list_.Seams().openGift(name_);
}

void LobbyPlayerInfo_Abstract::OpenAvatarSelection() {
    const LobbySlotSeams& seams = list_.Seams();
    if (seams.clickSound) seams.clickSound();
    if (seams.openWardrobe) seams.openWardrobe();
}

void LobbyPlayerInfo_Abstract::OpenBadgePicker(platform::SceneObject& parent) {
    const LobbySlotSeams& seams = list_.Seams();
    if (seams.clickSound) seams.clickSound();
    if (seams.openBadgePicker) seams.openBadgePicker(parent);
}

bool LobbyPlayerInfo_Abstract::OffersWardrobe() const { return static_cast<bool>(list_.Seams().openWardrobe); }
bool LobbyPlayerInfo_Abstract::OffersBadgePicker() const { return static_cast<bool>(list_.Seams().openBadgePicker); }

void LobbyPlayerInfo_Abstract::ShowProfile() {
    // The conditional yields a temporary, whose life the const reference extends to the end of the
    // method.
    const auto& info = entry_ ? entry_->PlatformInfo : nullptr;
    if (!info || info->PlatformId.empty()) {
        LogHelper::Warn("Unable to open player profile: No platformID available!");
        return;
    }
    // The id came from the player itself through the host: only a well-formed id goes on.
    if (!IsCheckedPlatformId(info->Platform, info->PlatformId)) {
        LogHelper::Warn("Unable to open player profile: the platform id is malformed");
        return;
    }
    const LobbySlotSeams& seams = list_.Seams();
    if (seams.clickSound) seams.clickSound();
    seams.showProfile(info->Platform, info->PlatformId);
}

// Flips the mark in this slot and then stores the id in, or removes it from, the muted set.
// Without that set the change lasts only until the next Init, which asks the list again.
void LobbyPlayerInfo_Abstract::ToggleMute() {
    if (isSelf_) return;
    isMuted_ = !isMuted_;
    if (PersistentHashSet<std::string>* muted = list_.Seams().mutedPlayers) {
        auto& ids = muted->Value();
        // insert and erase report whether the set really changed, so muting an id already in it
        // causes no save.
        const bool changed = isMuted_ ? ids.insert(player_.PlayfabUserId).second : ids.erase(player_.PlayfabUserId) > 0;
        if (changed) muted->Save();
    }
    Show(parts_.MutedIcon.Get(), isMuted_);
    if (list_.Seams().visualsChanged) list_.Seams().visualsChanged(*this);
}

void LobbyPlayerInfo_Abstract::Kick() {
    const LobbySlotSeams& seams = list_.Seams();
    if (seams.clickSound) seams.clickSound();
    // The box may be answered after the slot is gone, so the callback holds a handle instead of a
    // bare pointer and does nothing when the slot no longer exists. Kick itself only asks;
    // ExecuteKick does the removal.
    platform::Handle<LobbyPlayerInfo_Abstract> self(this);
    seams.showKickBox(name_, [self] {
        if (auto* slot = self.Get()) slot->ExecuteKick();
    });
}

void LobbyPlayerInfo_Abstract::ExecuteKick() {
    LobbySyncController* sync = Sync();
    if (sync == nullptr) return;
    // A copy, so the id stays valid for the second call even if the kick changes or removes this
    // slot.
    const std::string id = player_.PlayfabUserId;
    // Remembered by the host, so that the reconciliation does not take the player back in.
    sync->KickFromLobby(id, "", true);
    sync->DeleteAllPlayerLines(id);
}

void LobbyPlayerInfo_Abstract::Report() {
    const LobbySlotSeams& seams = list_.Seams();
    if (seams.clickSound) seams.clickSound();
    // The callback keeps its own copy of reportSent and does not refer to the slot, so it can run
    // after the slot is destroyed.
    seams.showReportBox(name_, player_.PlayfabUserId,
                        [sent = seams.reportSent](const std::string& text) { sent(text); });
}

}  // namespace scrivora
