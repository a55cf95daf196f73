#include "lobby/screen/LobbyPlayerList.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "core/GlobalVars.h"
#include "core/LogHelper.h"
#include "core/text/TalvenStringExt.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

bool IsCheckedPlatformId(StorePlatform platform, const std::string& id) {
    if (id.empty()) return false;
    if (platform == StorePlatform::Steam)
        return id.size() <= 20 && std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isdigit(c); });
    return id.size() <= 64 &&
           std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; });
}

// ---- the slot

void LobbyPlayerSlot::OnCreated() {
    Show(parts_.ButtonWrapper.Get(), false);
    const auto bind = [](const platform::Handle<platform::Button>& button, std::function<void()> action) {
        if (auto* b = button.Get()) b->onClick.Subscribe(std::move(action));
    };
    bind(parts_.AvatarSelectButton, [this] { OpenAvatarSelection(); });
    bind(parts_.KickButton, [this] { Kick(); });
    bind(parts_.ReportButton, [this] { Report(); });
    bind(parts_.SendGiftButton, [this] { Gift(); });
    bind(parts_.ShowProfileButton, [this] { ShowProfile(); });
    bind(parts_.MuteButton, [this] { ToggleMute(); });
    bind(parts_.UnmuteButton, [this] { ToggleMute(); });
    bind(parts_.SlotButton, [this] { Clicked(); });
}

void LobbyPlayerSlot::Show(platform::SceneObject* object, bool shown) {
    if (object != nullptr && object->ActiveSelf() != shown) object->SetActive(shown);
}

void LobbyPlayerSlot::Init(const SkiffPresence& presence, const GameSpecPlayer& entry) {
    entry_ = entry;
    player_ = presence;
    LobbySyncController* sync = Sync();
    isSelf_ = sync != nullptr && presence.PlayfabUserId == sync->Match().LocalPlayerId();
    const LobbySlotSeams& seams = list_.Seams();
    name_ = seams.displaySafeName ? seams.displaySafeName(presence) : presence.Username;
    selectedBadge_ = entry.SelectedBadge;
    isStreaming_ = entry.IsStreaming;
    Object().SetName("[LobbyPlayerInfo] - " + name_ + (isSelf_ ? " (Local Player)" : ""));
    isHost_ = IsUserHost(presence.PlayfabUserId);
    isMuted_ = list_.IsPlayerMuted(presence.PlayfabUserId);
    UpdateVisualInfo();
    UpdateReady();
}

void LobbyPlayerSlot::OnUpdate() {
    if (!entry_) return;
    const auto spec = GameSpec();
    if (!spec) return;
    const std::int32_t hash = entry_->GetHashCodeFull(*spec);
    const auto mode = static_cast<std::uint8_t>(spec->Mode);
    if (hash == dirtySyncObjectHash_ && mode == lastGameMode_) return;
    dirtySyncObjectHash_ = hash;
    lastGameMode_ = mode;
    isReadySignHidden_ = spec->Mode == GameMode::OnlyLobbyDrawing;
    UpdateVisualInfo();
    UpdateReady();
    if (auto* icon = parts_.TrustIcon.Get()) {
        const bool shown = !spec->IsLobbyLocked;
        Show(icon, shown);
        if (list_.Seams().showTrust) list_.Seams().showTrust(*icon, player_.PlayfabUserId, shown);
    }
}

void LobbyPlayerSlot::UpdateVisualInfo() {
    if (!entry_) {
        LogHelper::Warn("Unable to set avatar: No AssocSyncPlayer yet.");
        return;
    }
    const LobbySlotSeams& seams = list_.Seams();
    if (auto* area = parts_.CharacterArea.Get();
        area && !entry_->AvatarId.empty() && (!avatarPlaced_ || placedAvatar_ != entry_->AvatarId)) {
        avatarPlaced_ = true;
        placedAvatar_ = entry_->AvatarId;
        if (seams.placeCharacter) seams.placeCharacter(*area, placedAvatar_);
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

    // The desktop buttons.
    const bool other = !isSelf_;
    const auto show = [this](const platform::Handle<platform::Button>& b, bool shown) {
        if (auto* button = b.Get()) Show(&button->Object(), shown);
    };
    show(parts_.KickButton, other);
    show(parts_.ReportButton, other);
    show(parts_.ShowProfileButton, other);
    show(parts_.SendGiftButton, other && !(seams.hidePlayerNames && seams.hidePlayerNames()));
    if (auto* profile = parts_.ShowProfileButton.Get()) profile->SetInteractable(!entry_->IsMobile());
    show(parts_.MuteButton, other && !isMuted_);
    show(parts_.UnmuteButton, other && isMuted_);
    if (auto* kick = parts_.KickButton.Get()) kick->SetInteractable(LocalUserIsHost());
    show(parts_.AvatarSelectButton, isSelf_);
    if (seams.visualsChanged) seams.visualsChanged(*this);
}

void LobbyPlayerSlot::UpdateReady() {
    const bool ready = entry_ && entry_->Ready;
    platform::SceneObject* mark = parts_.ReadyImg.Get();
    Show(mark, ready && !isReadySignHidden_);
    if (isReadySignHidden_) return;
    if (mark != nullptr)
        if (auto* appear = mark->GetComponent<ScaleAppear>()) {
            if (!ready) appear->Reset();
            else if (mark->ActiveInHierarchy())
                appear->Animate();
            else
                appear->SetHasAnimated();
        }
    if (isSelf_ && list_.onOwnReady) list_.onOwnReady(ready);
}

void LobbyPlayerSlot::Clicked() {
    const LobbySlotSeams& seams = list_.Seams();
    if (seams.openPlayerCard) {
        seams.openPlayerCard(*this);
        return;
    }
    if (auto* row = parts_.ButtonWrapper.Get()) row->SetActive(!row->ActiveSelf());
}

void LobbyPlayerSlot::Gift() {
    if (list_.Seams().openGift) list_.Seams().openGift(name_);
}

void LobbyPlayerSlot::OpenAvatarSelection() {
    const LobbySlotSeams& seams = list_.Seams();
    if (seams.clickSound) seams.clickSound();
    if (seams.openWardrobe) seams.openWardrobe();
}

void LobbyPlayerSlot::OpenBadgePicker(platform::SceneObject& parent) {
    const LobbySlotSeams& seams = list_.Seams();
    if (seams.clickSound) seams.clickSound();
    if (seams.openBadgePicker) seams.openBadgePicker(parent);
}

bool LobbyPlayerSlot::OffersWardrobe() const { return static_cast<bool>(list_.Seams().openWardrobe); }
bool LobbyPlayerSlot::OffersBadgePicker() const { return static_cast<bool>(list_.Seams().openBadgePicker); }

void LobbyPlayerSlot::ShowProfile() {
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
    if (seams.showProfile) seams.showProfile(info->Platform, info->PlatformId);
}

void LobbyPlayerSlot::ToggleMute() {
    if (isSelf_) return;
    isMuted_ = !isMuted_;
    auto& muted = GlobalVars::MutedPlayers();
    auto& ids = muted.Value();
    const bool changed = isMuted_ ? ids.insert(player_.PlayfabUserId).second : ids.erase(player_.PlayfabUserId) > 0;
    if (changed) muted.Save();
    Show(parts_.MutedIcon.Get(), isMuted_);
    const auto show = [this](const platform::Handle<platform::Button>& b, bool shown) {
        if (auto* button = b.Get()) Show(&button->Object(), shown);
    };
    show(parts_.MuteButton, !isMuted_);
    show(parts_.UnmuteButton, isMuted_);
    if (list_.Seams().visualsChanged) list_.Seams().visualsChanged(*this);
}

void LobbyPlayerSlot::Kick() {
    const LobbySlotSeams& seams = list_.Seams();
    if (seams.clickSound) seams.clickSound();
    if (!seams.showKickBox) return;
    platform::Handle<LobbyPlayerSlot> self(this);
    seams.showKickBox(name_, [self] {
        if (auto* slot = self.Get()) slot->ExecuteKick();
    });
}

void LobbyPlayerSlot::ExecuteKick() {
    LobbySyncController* sync = Sync();
    if (sync == nullptr) return;
    const std::string id = player_.PlayfabUserId;
    // Remembered by the host, so that the reconciliation does not take the player back in.
    sync->KickFromLobby(id, "", true);
    sync->DeleteAllPlayerLines(id);
}

void LobbyPlayerSlot::Report() {
    const LobbySlotSeams& seams = list_.Seams();
    if (seams.clickSound) seams.clickSound();
    if (!seams.showReportBox) return;
    auto sent = seams.reportSent;
    seams.showReportBox(name_, player_.PlayfabUserId, [sent](const std::string& text) {
        if (sent) sent(text);
    });
}

// ---- the list

void LobbyPlayerList::OnCreated() {
    // A phone list starts on the small layout; its first refresh picks the one it needs.
    if (layout_.mobile) gridSize_ = LobbyGridSize::Large4x4OrSmall;
    RecreateEmptyPolaroids();
    CheckShiftNecessary(false);
}

void LobbyPlayerList::RecreateEmptyPolaroids() {
    if (!templates_.makePlaceholder) return;
    if (!layout_.mobile) {
        if (!layout_.grid) return;
        platform::SceneObject& container = layout_.grid->Object();
        container.DestroyAllChildren();
        emptyPolaroids_[0].clear();
        for (std::size_t i = 0; i < kMaxSlots; ++i) {
            platform::SceneObject* placeholder = templates_.makePlaceholder(container, gridSize_);
            placeholder->SetAsLastSibling();
            emptyPolaroids_[0].emplace_back(placeholder);
        }
        return;
    }
    static constexpr int kCapacity[3] = {4, 8, 16};
    for (int size = 0; size < 3; ++size) {
        platform::SceneObject* container = layout_.phoneContainers[size];
        emptyPolaroids_[size].clear();
        if (container == nullptr) continue;
        container->DestroyAllChildren();
        for (int i = 0; i < kCapacity[size]; ++i) {
            platform::SceneObject* placeholder =
                templates_.makePlaceholder(*container, static_cast<LobbyGridSize>(size));
            placeholder->SetAsLastSibling();
            emptyPolaroids_[size].emplace_back(placeholder);
        }
    }
}

platform::SceneObject& LobbyPlayerList::Container() const {
    if (!layout_.mobile) return layout_.grid->Object();
    return *layout_.phoneContainers[static_cast<int>(gridSize_)];
}

void LobbyPlayerList::OnUpdate() { WatchMatch(); }

void LobbyPlayerList::WatchMatch() {
    LobbySyncController* sync = Sync();
    const ISkiffMatchLink* match = sync ? &sync->Match() : nullptr;
    if (match == watched_) return;
    watched_ = match;
    left_.Reset();
    if (sync == nullptr) return;
    left_ = sync->Match().OnRemotePlayerLeft.SubscribeScoped([this](const SkiffPresence* presence) {
        if (presence != nullptr) OnPlayerLeft(*presence);
    });
}

bool LobbyPlayerList::IsPlayerMuted(const std::string& playerId) const {
    return GlobalVars::MutedPlayers().Value().contains(playerId);
}

std::optional<platform::Color> LobbyPlayerList::ColourOf(const std::string& playerId) const {
    PlayerColour colour;
    if (colours_ == nullptr || !colours_->SlotOf(playerId) || !colours_->TryGetColorForUser(playerId, true, colour))
        return std::nullopt;
    return platform::Color{colour.r, colour.g, colour.b, colour.a};
}

LobbyPlayerSlot* LobbyPlayerList::MakeSlot() {
    platform::SceneObject& container = Container();
    LobbySlotParts parts = templates_.makeSlot(container, gridSize_);
    platform::SceneObject* object = parts.Frame ? &parts.Frame->Object() : nullptr;
    if (object == nullptr) return nullptr;
    auto* slot = object->AddComponent<LobbyPlayerSlot>(std::move(parts), *this);
    slot->BindLobby(lobby_);
    if (seams_.slotMade) seams_.slotMade(*slot);
    return slot;
}

void LobbyPlayerList::AddPlayerToGrid(LobbyPlayerSlot* slot) {
    std::erase_if(displayed_, [](const auto& s) { return !s; });
    if (displayed_.size() >= kMaxSlots) {
        LogHelper::Warn("Unable to add player to lobby grid because it's full!");
        platform::SceneObject::DestroyImmediate(&slot->Object());
        return;
    }
    if (std::any_of(displayed_.begin(), displayed_.end(), [slot](const auto& s) { return s.Get() == slot; })) {
        LogHelper::Warn("Unable to add player to lobby grid because we think they're already displayed!");
        return;
    }
    displayed_.emplace_back(slot);
    slot->Object().SetParent(&Container());
    slot->Object().SetAsLastSibling();
}

void LobbyPlayerList::RemoveSlot(LobbyPlayerSlot* slot) {
    std::erase_if(displayed_, [slot](const auto& s) { return !s || s.Get() == slot; });
    platform::SceneObject::DestroyImmediate(&slot->Object());
}

void LobbyPlayerList::UpdatePlayersToShow(const scrivora::GameSpec& spec) {
    WatchMatch();
    LobbySyncController* sync = Sync();
    if (sync == nullptr) return;
    const std::string localId = sync->Match().LocalPlayerId();

    // The local player's entry carries the local ready flag, avatar and badge at once.
    std::vector<GameSpecPlayer> merged;
    merged.reserve(spec.PlayersAtStartOfGame.size());
    for (const auto& entry : spec.PlayersAtStartOfGame) {
        if (!entry) continue;
        GameSpecPlayer copy = *entry;
        if (copy.PlayfabUserId == localId) {
            copy.Ready = sync->LocalOnlyState.Ready;
            if (!sync->LocalOnlyState.AvatarId.empty()) copy.AvatarId = sync->LocalOnlyState.AvatarId;
            copy.SelectedBadge = sync->LocalOnlyState.SelectedBadge;
        }
        merged.push_back(std::move(copy));
    }

    std::uint32_t sum = 0;
    for (const auto& entry : merged) sum += static_cast<std::uint32_t>(entry.GetHashCodeFull(spec));
    const auto hash = static_cast<std::int32_t>(sum);
    if (hash == lastHash_) return;
    lastHash_ = hash;

    const std::vector<SkiffPresence> connected = sync->ConnectedPlayers();
    std::set<std::string> connectedIds;
    for (const auto& p : connected) connectedIds.insert(p.PlayfabUserId);
    for (const auto& handle : std::vector(displayed_))
        if (auto* slot = handle.Get(); slot && !connectedIds.contains(slot->Player().PlayfabUserId)) RemoveSlot(slot);
    CheckShiftNecessary(false);

    struct Pair {
        const SkiffPresence* presence;
        const GameSpecPlayer* entry;
    };
    std::vector<Pair> pairs;
    for (const auto& presence : connected) {
        const auto found = std::find_if(merged.begin(), merged.end(), [&](const GameSpecPlayer& e) {
            return e.PlayfabUserId == presence.PlayfabUserId;
        });
        if (found != merged.end()) pairs.push_back({&presence, &*found});
    }
    const std::string hostId = sync->Match().HostPlayerId();
    std::stable_sort(pairs.begin(), pairs.end(), [&](const Pair& a, const Pair& b) {
        const bool aHost = a.presence->PlayfabUserId == hostId, bHost = b.presence->PlayfabUserId == hostId;
        if (aHost != bHost) return aHost;
        return a.presence->PlayerNumber < b.presence->PlayerNumber;
    });

    for (const Pair& pair : pairs) {
        LobbyPlayerSlot* slot = nullptr;
        for (const auto& handle : displayed_)
            if (auto* s = handle.Get(); s && s->Player().PlayfabUserId == pair.presence->PlayfabUserId) slot = s;
        if (slot == nullptr) {
            slot = MakeSlot();
            if (slot == nullptr) continue;
            const std::size_t before = displayed_.size();
            AddPlayerToGrid(slot);
            if (displayed_.size() == before) continue;
        }
        slot->Init(*pair.presence, *pair.entry);
        slot->Object().SetAsLastSibling();
    }

    for (auto* slot : DisplayedSlots())
        if (slot->IsHost()) {
            hostPlayerNick_ = slot->Parts().NameLabel ? slot->Parts().NameLabel->Text() : slot->Name();
            break;
        }
    if (colours_ != nullptr) colours_->UpdateRegisteredUsers({connectedIds.begin(), connectedIds.end()});
    CheckShiftNecessary(false);
}

void LobbyPlayerList::OnPlayerLeft(const SkiffPresence& presence) {
    for (const auto& handle : std::vector(displayed_)) {
        LobbyPlayerSlot* slot = handle.Get();
        if (slot == nullptr || slot->Player().PlayfabUserId != presence.PlayfabUserId) continue;
        const bool wasHost = slot->IsHost();
        RemoveSlot(slot);
        // The record no longer matches what is shown: the next one refreshes.
        lastHash_ = 0;
        CheckShiftNecessary(wasHost);
        return;
    }
}

std::vector<LobbyPlayerSlot*> LobbyPlayerList::DisplayedSlots() const {
    std::vector<LobbyPlayerSlot*> out;
    for (const auto& handle : displayed_)
        if (auto* slot = handle.Get()) out.push_back(slot);
    std::sort(out.begin(), out.end(), [](LobbyPlayerSlot* a, LobbyPlayerSlot* b) {
        return a->Object().SiblingIndex() < b->Object().SiblingIndex();
    });
    return out;
}

int LobbyPlayerList::ShownPlaceholders() const {
    int shown = 0;
    for (const auto& p : emptyPolaroids_[layout_.mobile ? static_cast<int>(gridSize_) : 0])
        if (p && p->ActiveSelf()) ++shown;
    return shown;
}

void LobbyPlayerList::CheckShiftNecessary(bool forceRebuild) {
    std::erase_if(displayed_, [](const auto& s) { return !s; });
    const int n = static_cast<int>(displayed_.size());
    if (!layout_.mobile) {
        gridSize_ = n > 8 ? LobbyGridSize::Large4x4OrSmall
                          : (n > 3 ? LobbyGridSize::Mid3x3OrMedium : LobbyGridSize::Small2x2OrBig);
        if (layout_.grid == nullptr) return;
        layout_.grid->Spacing = layout_.spacings[static_cast<int>(gridSize_)];
        layout_.grid->Columns = static_cast<int>(gridSize_) + 2;
        UpdateEmptyPolaroidCount(n < 4 ? 4 - n : (n > 8 ? 16 - n : 9 - n));
        layout_.grid->DoLayout();
        if (layout_.rotate) layout_.rotate->Rotate();
        return;
    }
    const LobbyGridSize size =
        n > 7 ? LobbyGridSize::Large4x4OrSmall : (n > 3 ? LobbyGridSize::Mid3x3OrMedium : LobbyGridSize::Small2x2OrBig);
    if (forceRebuild || size != gridSize_) {
        std::vector<std::pair<SkiffPresence, std::optional<GameSpecPlayer>>> old;
        for (const auto& handle : displayed_)
            if (auto* slot = handle.Get()) old.emplace_back(slot->Player(), slot->Entry());
        RecreateEmptyPolaroids();
        displayed_.clear();
        gridSize_ = size;
        for (int i = 0; i < 3; ++i)
            if (auto* container = layout_.phoneContainers[i]) container->SetActive(i == static_cast<int>(size));
        const std::string hostId = Sync() ? Sync()->Match().HostPlayerId() : std::string();
        std::stable_sort(old.begin(), old.end(), [&](const auto& a, const auto& b) {
            const bool aHost = a.first.PlayfabUserId == hostId, bHost = b.first.PlayfabUserId == hostId;
            if (aHost != bHost) return aHost;
            return a.first.PlayerNumber < b.first.PlayerNumber;
        });
        for (const auto& [presence, entry] : old) {
            LobbyPlayerSlot* slot = MakeSlot();
            if (slot == nullptr) continue;
            displayed_.emplace_back(slot);
            slot->Object().SetAsLastSibling();
            if (entry) slot->Init(presence, *entry);
        }
    }
    UpdateEmptyPolaroidCount(n < 4 ? 4 - n : (n < 8 ? 8 - n : 16 - n));
    if (auto* container = layout_.phoneContainers[static_cast<int>(gridSize_)])
        if (auto* grid = container->GetComponent<ScalingGridLayout>()) grid->DoLayout();
}

void LobbyPlayerList::UpdateEmptyPolaroidCount(int count) {
    auto& list = emptyPolaroids_[layout_.mobile ? static_cast<int>(gridSize_) : 0];
    int i = 0;
    for (const auto& handle : list) {
        if (auto* placeholder = handle.Get()) {
            const bool shown = i < count;
            if (placeholder->ActiveSelf() != shown) placeholder->SetActive(shown);
            placeholder->SetAsLastSibling();
        }
        ++i;
    }
}

}  // namespace scrivora
