// The in-match player list: a card per player with state, registered with its match's lists.
#include "match/playerlist/PlayerListScreen.h"

#include <algorithm>
#include <set>

#include "core/GlobalVars.h"
#include "core/KeyboardShortcuts.h"
#include "core/log/LogHelper.h"
#include "match/MatchContext.h"
#include "match/playerlist/PlayerListMatchLinks.h"
#include "match/playerlist/PlayerListRegistry.h"
#include "platform/ui/EventSystem.h"

namespace scrivora {

// Fills a list with cards, keeps their status, host and mute marks current, and opens or closes
// its panel. Creation registers the list, closes the panel and subscribes to host changes; the
// registry later calls Fill, which spawns cards through the desktop or phone subclass, and then
// the submission updates, which need those cards. SetUIActive is the one path for opening and
// closing, and there the tab menu and wait screen of a client exclude each other through the
// shared registry. Destruction undoes the registration and the subscription.
PlayerListScreen::PlayerListScreen(PlayerListServices services)
    : services_(std::move(services)),
      registry_(services_.match != nullptr ? &services_.match->PlayerLists() : nullptr) {}

PlayerListScreen::~PlayerListScreen() {
    // Covers a list that goes away without OnDestroyed; after OnDestroyed this second removal
    // finds nothing.
    if (registry_ != nullptr) registry_->Remove(*this);
}

std::vector<PlayerListScreen*> PlayerListScreen::Lists() {
    // A list on its own still gets itself back, so mute changes and panel rules work without a
    // registry.
    if (registry_ == nullptr) return {this};
    return registry_->Instances();
}

std::string PlayerListScreen::LocalPlayerId() const {
    // A hook that is set has the final word, even when it returns an empty id.
    if (services_.localPlayerId) return services_.localPlayerId();
    return playerlist_links::LocalPlayerId(services_.match);
}

void PlayerListScreen::OnCreated() {
    if (registry_ != nullptr) registry_->Add(*this);
    SetUIActive(false);
    // The host flag is read before the layout is configured, because the desktop list picks its
    // close button by it. The virtual call belongs here and not in the constructor, where the
    // subclass part does not exist yet.
    localIsHost_ = playerlist_links::LocalIsHost(services_.match);
    ConfigureUIForCurrentType(localIsHost_);
    // The handler captures this list, so OnDestroyed must run the returned action before the list
    // goes away.
    unsubscribeHost_ = playerlist_links::OnHostPromotion(
        services_.match, [this](const std::string& host) { UpdateHostPerInstance(host); });
}

void PlayerListScreen::OnDisabled() { SetUIActive(false); }

void PlayerListScreen::OnDestroyed() {
    if (unsubscribeHost_) unsubscribeHost_();
    unsubscribeHost_ = nullptr;
    if (registry_ == nullptr) return;
    registry_->Remove(*this);
    // Listeners hear a close even if the menu was already shut, so none is left believing that a
    // destroyed menu is open.
    if (Type == UseCase::TabMenu) registry_->OnTabMenuChange().Invoke(false);
}

void PlayerListScreen::Fill(const std::vector<PlayerListEntry>& players, const std::string& hostPlayerId) {
    const std::string localId = LocalPlayerId();
    // The empty check matters when neither id is known: two empty strings are equal and would
    // otherwise make the local player host.
    localIsHost_ = !localId.empty() && localId == hostPlayerId;
    const std::set<std::string> none;
    const auto& muted = services_.mutedPlayers != nullptr ? services_.mutedPlayers->Value() : none;
    for (const PlayerListEntry& player : players) {
        const bool isMuted = muted.contains(player.id);
        Card* card = nullptr;
        // A second fill reuses the live card under the same index; a new one is spawned only when
        // there is none or its handle has gone dead.
        if (auto found = AvatarsByPlayerIdx.find(player.index); found != AvatarsByPlayerIdx.end())
            card = found->second.Get();
        // The size of the whole fill is passed, not a running count, so the phone list picks the
        // same card size for each card of this fill.
        if (card == nullptr) card = SpawnCard(static_cast<int>(players.size()));
        if (card == nullptr) continue;
        const bool self = player.id == localId;
        card->SetName(player.id, player.index, player.name, self, player.platformInfo);
        card->SetIsHost(player.id == hostPlayerId, localIsHost_);
        card->SetCharacter(player.character);
        card->SetBadge(player.badge);
        card->SetOnHoverFunctionEnabled(!self);
        card->SetIsMutedWithoutNotify(isMuted);
        card->SetOnMuteToggleCallback([this](const std::string& id, bool muted) { OnMuteChanged(id, muted); });
        AvatarsByPlayerIdx[player.index] = platform::Handle<Card>(card);
        card->Object().SetActive(true);
    }
    DoLayout();
    usersInitialised_ = true;
}

void PlayerListScreen::ApplySubmissionStates(const std::map<std::uint8_t, ActionState>* statePerUser,
                                             ActionState common, const std::map<std::uint8_t, bool>& submittedByIdx) {
    // Before the first fill there are no cards, and a warning for each index would be noise.
    if (AvatarsByPlayerIdx.empty()) return;
    const std::shared_ptr<KickAction> kick = registry_ != nullptr ? registry_->Kick() : nullptr;
    for (const auto& [index, submitted] : submittedByIdx) {
        auto found = AvatarsByPlayerIdx.find(index);
        Card* card = found != AvatarsByPlayerIdx.end() ? found->second.Get() : nullptr;
        if (card == nullptr) {
            LogHelper::Warn("No PlayerListCharacterCard for playerId " + std::to_string(index) + "!");
            continue;
        }
        ActionState action = common;
        if (statePerUser != nullptr) {
            auto entry = statePerUser->find(index);
            action = entry != statePerUser->end() ? entry->second : ActionState::Other;
        }
        // A submission outranks the action. With Drawing, a player shows Ready if submitted and
        // Drawing if not; ChoosingWord and Other both fall through to Guessing.
        const Card::State shown = submitted                        ? Card::State::Ready
                                  : action == ActionState::Drawing ? Card::State::Drawing
                                                                   : Card::State::Guessing;
        card->SetStatus(shown, kick);
    }
    // A card whose index is missing from the map is shown as disconnected, so callers must also
    // pass players who have not submitted, with false. With cards 0, 1 and 2 and the map {0: true,
    // 1: false}, card 2 becomes Disconnected.
    for (const auto& [index, handle] : AvatarsByPlayerIdx)
        if (!submittedByIdx.contains(index))
            if (Card* card = handle.Get()) card->SetStatus(Card::State::Disconnected, kick);
    DoLayout();
}

void PlayerListScreen::ShowWaitingText(ActionState state) {
    platform::Label* text = MessageText.Get();
    if (text == nullptr) return;
    const char* key = state == ActionState::ChoosingWord ? "WaitingForPlayerToChoose"
                      : state == ActionState::Guessing   ? "WaitingForPlayersToGuess"
                      : state == ActionState::Drawing    ? "WaitingForPlayersDrawings"
                                                         : "WaitPlayers";
    text->SetText(UiTextOf(services_.uiTexts, key));
}

void PlayerListScreen::OnMuteChanged(const std::string& playerId, bool isMutedNow) {
    // The same player has a card in several lists, so all are brought in line. The variant without
    // notification is used because this method is itself the cards' toggle callback.
    for (PlayerListScreen* list : Lists())
        for (const auto& [index, handle] : list->AvatarsByPlayerIdx)
            if (Card* card = handle.Get(); card != nullptr && card->PlayerId == playerId)
                card->SetIsMutedWithoutNotify(isMutedNow);
    // When the match has no such spawned player the cards still change, but the persistent set is
    // left alone.
    if (!playerlist_links::SetSpawnedPlayerMuted(services_.match, playerId, isMutedNow)) return;
    PersistentHashSet<std::string>* persisted = services_.mutedPlayers;
    if (persisted == nullptr) return;
    auto& set = persisted->Value();
    // Insert and erase both report whether the set really changed, so repeating a mute does not
    // save again.
    const bool changed = isMutedNow ? set.insert(playerId).second : set.erase(playerId) > 0;
    if (changed) persisted->Save();
}

bool PlayerListScreen::IsOpen() const {
    const platform::SceneObject* ui = UI.Get();
    return ui != nullptr && ui->ActiveSelf();
}

void PlayerListScreen::ToggleUI() {
    if (Type != UseCase::TabMenu || AvatarsByPlayerIdx.empty()) return;
    SetUIActive(!IsOpen());
}

void PlayerListScreen::SetUIActive(bool shouldBeOpen) {
    platform::SceneObject* ui = UI.Get();
    // Asking for the current state ends here, so the change event is raised only for a real change
    // and a wait screen can tell an already closed tab menu to close.
    if (ui == nullptr || ui->ActiveSelf() == shouldBeOpen) return;
    // The cards' button rows are folded away on opening as well as closing, so the panel does not
    // come up with an old row showing.
    for (const auto& [index, handle] : AvatarsByPlayerIdx)
        if (Card* card = handle.Get())
            if (platform::SceneObject* row = card->ButtonContainer.Get()) row->SetActive(false);
    if (Type == UseCase::TabMenu) {
        // While a wait screen is visible the tab menu neither opens nor closes, and no event is
        // raised.
        for (const PlayerListScreen* list : Lists())
            if (list->Type == UseCase::WaitScreen && list->UI.Get() != nullptr && list->UI->ActiveInHierarchy()) return;
        // The host may have changed since the last opening, so the layout is configured again with
        // the current flag.
        if (shouldBeOpen) ConfigureUIForCurrentType(localIsHost_);
        if (registry_ != nullptr) registry_->OnTabMenuChange().Invoke(shouldBeOpen);
    } else {
        if (services_.setPlayersButtonActive) services_.setPlayersButtonActive(!shouldBeOpen);
        // The tab menu must be closed before this wait screen's own panel is activated at the end.
        // Once the panel is visible, the check in the tab menu branch would refuse the close.
        if (shouldBeOpen)
            for (PlayerListScreen* list : Lists())
                if (list->Type == UseCase::TabMenu) list->SetUIActive(false);
        if (!GlobalVars::IsMobile()) playerlist_links::FollowWaitScreenWithChat(services_.match, shouldBeOpen);
    }
    ui->SetActive(shouldBeOpen);
    if (platform::EventSystem* events = platform::EventSystem::Current()) events->SetSelectedGameObject(nullptr);
}

void PlayerListScreen::UpdateHostPerInstance(const std::string& hostPlayerId) {
    const std::string localId = LocalPlayerId();
    localIsHost_ = !localId.empty() && localId == hostPlayerId;
    for (const auto& [index, handle] : AvatarsByPlayerIdx)
        if (Card* card = handle.Get()) card->SetIsHost(card->PlayerId == hostPlayerId, localIsHost_);
}

void PlayerListScreen_D::OnStarted() {
    // The shortcuts object is remembered so that the listener is later removed from the same
    // object it was added to.
    tabShortcuts_ = playerlist_links::ShortcutsOf(services_.match);
    if (tabShortcuts_ == nullptr) return;
    tabShortcuts_->AddListener(this, platform::KeyCode::Tab, [this] { ToggleUI(); });
}

void PlayerListScreen_D::OnDestroyed() {
    PlayerListScreen::OnDestroyed();
    // The Tab listener captures this list and must not outlive it.
    if (tabShortcuts_ != nullptr) tabShortcuts_->RemoveListener(this, platform::KeyCode::Tab);
    tabShortcuts_ = nullptr;
}

void PlayerListScreen_D::DoLayout() {
    if (ScalingGridLayout* grid = GridLayout.Get()) grid->DoLayout();
}

// One template serves every player count, so the count is ignored; the grid does the sizing in
// DoLayout.
PlayerListScreen::Card* PlayerListScreen_D::SpawnCard(int) {
    ScalingGridLayout* grid = GridLayout.Get();
    if (grid == nullptr || !CharacterCardTemplate) return nullptr;
    return CharacterCardTemplate(grid->Object());
}

void PlayerListScreen_D::ConfigureUIForCurrentType(bool isHost) {
    platform::Button* host = CloseButtonHost.Get();
    platform::Button* client = CloseButtonClient.Get();
    if (Type == UseCase::TabMenu) {
        // This method runs at creation, on each opening and on host changes. Without the flag each
        // run would add another click handler. The buttons must be set before the first run, which
        // marks them as bound even if they are missing.
        if (!closeBound_) {
            for (platform::Button* b : {host, client})
                if (b != nullptr) b->onClick.Subscribe([this] { Hide(); });
            closeBound_ = true;
        }
        if (host != nullptr) host->Object().SetActive(isHost);
        if (client != nullptr) client->Object().SetActive(!isHost);
    } else {
        for (platform::Button* b : {host, client})
            if (b != nullptr) b->Object().SetActive(false);
    }
}

void PlayerListScreen_D::UpdateHostPerInstance(const std::string& hostPlayerId) {
    // The base call comes first because it updates the flag that LocalIsHost reads on the next
    // line.
    PlayerListScreen::UpdateHostPerInstance(hostPlayerId);
    if (Type == UseCase::TabMenu) ConfigureUIForCurrentType(LocalIsHost());
}

PlayerListScreen_M::CardSize PlayerListScreen_M::SizeFor(int totalPlayerNumber) {
    // At the edges, 4 players give Big, 5 and 8 give Medium, and 9 gives Small.
    if (totalPlayerNumber >= 9) return CardSize::Small;
    if (totalPlayerNumber < 5) return CardSize::Big;
    return CardSize::Medium;
}

PlayerListScreen::Card* PlayerListScreen_M::SpawnCard(int totalPlayerNumber) {
    // Done once, before the first card is made; a later run would destroy real cards. All three
    // parents are hidden here, and only the one chosen below is shown again.
    if (!placeholdersCleared_) {
        for (const auto* parent : {&Big_Host, &Medium_Host, &Small_Host})
            if (platform::SceneObject* p = parent->Get()) {
                p->DestroyAllChildren();
                p->SetActive(false);
            }
        placeholdersCleared_ = true;
    }
    const CardSize size = SizeFor(totalPlayerNumber);
    platform::SceneObject* parent = size == CardSize::Small ? Small_Host.Get()
                                    : size == CardSize::Big ? Big_Host.Get()
                                                            : Medium_Host.Get();
    const CardFactory& factory = size == CardSize::Small ? Card_Small : size == CardSize::Big ? Card_Big : Card_Med;
    if (parent == nullptr || !factory) return nullptr;
    parent->SetActive(true);
    return factory(*parent);
}

void PlayerListScreen_M::ConfigureUIForCurrentType(bool) {
    if (Type != UseCase::TabMenu || DisableForTabMenu.empty()) return;
    // Dead handles are dropped first, because the loop below uses each handle without checking it.
    DisableForTabMenu.erase(std::remove_if(DisableForTabMenu.begin(), DisableForTabMenu.end(),
                                           [](const auto& h) { return h.Get() == nullptr; }),
                            DisableForTabMenu.end());
    for (const auto& handle : DisableForTabMenu) handle->SetActive(false);
}

}  // namespace scrivora
