// Connects the lobby slots to player card popups and the waiting heads, with kick and report
// through the slot's own boxes.
#include "lobby/screen/LobbySlotCards.h"

#include "app/dialogs/BoxWidgets.h"
#include "lobby/cards/PlayerListCharacterCard.h"
#include "core/GlobalVars.h"
#include "core/text/TalvenStringExt.h"
#include "lobby/trust/TrustIcon.h"
#include "lobby/trust/TrustManager.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {
namespace {

using boxwidgets::Panel;
using boxwidgets::Text;
using boxwidgets::TextButton;
using platform::Color;
using platform::SceneObject;

// Fills the hooks through which lobby slots open a player card, show a trust rank and feed the row
// of waiting heads. One card popup is created on the first click and refilled by Open for each
// further slot; its buttons act on whichever slot its handle currently holds. Trust icons are
// likewise built on first use and then updated in place. The waiting heads compare the lobby
// record with a text key on each update and touch the row only when that key differs. The views,
// party and trust manager are held by reference, so they must outlive the installed hooks.
constexpr Color kCard{1, 1, 1, 1};
constexpr Color kOwnCard{1.0f, 0.93f, 0.62f, 1};
constexpr Color kCrown{0.95f, 0.75f, 0.15f, 1};
constexpr Color kMuted{0.45f, 0.45f, 0.48f, 1};
constexpr Color kReady{0.20f, 0.62f, 0.32f, 1};
// The rank number's colour per shown rank 1..6.
constexpr Color kRankColours[6] = {{0.55f, 0.20f, 0.20f, 1}, {0.70f, 0.40f, 0.15f, 1}, {0.35f, 0.35f, 0.35f, 1},
                                   {0.20f, 0.45f, 0.65f, 1}, {0.20f, 0.55f, 0.30f, 1}, {0.55f, 0.35f, 0.70f, 1}};

// An object without a parent is its own top, so the result is always a valid object.
SceneObject& TopOf(SceneObject& object) {
    SceneObject* top = &object;
    while (top->Parent() != nullptr) top = top->Parent();
    return *top;
}

// One head of the waiting row: the character's head, its name shown on hover.
platform::ObjectTemplate HeadTemplate(ICharacterViews& views) {
    return {"WaitingHead", [&views](SceneObject& o) {
                platform::RectTransform::Of(o).SetSizeDelta({56, 64});
                views.AddHoverHead(o);
            }};
}

}  // namespace

LobbyPlayerCardPopup::LobbyPlayerCardPopup(ICharacterViews& views, UiSounds* sounds, LobbyTextLookup localise)
    : views_(&views),
      sounds_(sounds),
      localise_(std::move(localise)),
      selection_(std::make_shared<PlayerCardSelection>()) {}

LobbyPlayerCardPopup::~LobbyPlayerCardPopup() = default;

// Must run once before Open, which does nothing while card_ is null. The popup ends up inactive,
// so building it shows nothing.
void LobbyPlayerCardPopup::Build() {
    SceneObject& o = Object();
    // Without a lookup the key itself becomes the text, so a missing localiser still gives
    // readable captions.
    const auto text = [this](const std::string& key) { return localise_ ? localise_(key) : key; };
    PlayerCardServices services;
    services.sounds = sounds_;
    // The services carry only a plain pointer. The shared copy captured as keep in the kick
    // callback below is what holds the selection alive as long as those services exist.
    services.selection = selection_.get();
    // The card's kick and report go through the slot's own boxes and actions.
    services.showKickBox = [this, keep = selection_](const std::string&, const std::string&, std::function<void()>) {
        // The texts and confirm action the card passes are ignored, as the slot brings its own.
        // With the slot gone the click does nothing.
        if (auto* slot = slot_.Get()) slot->Kick();
    };
    services.showReportBox = [this](PlayerReportContext, const std::string&, const std::string&, const std::string&,
                                    std::function<void(const std::string&)>) {
        if (auto* slot = slot_.Get()) slot->Report();
    };
    // The slot's report box knows it is the lobby's and posts its own line.
    services.activeSceneName = [] { return std::string(GlobalVars::SCENE_FILENAME_LOBBY); };
    services.systemChat = NullSeam{"the slot's own report box posts the sent line"};
    auto* background = Panel(o, "CardBackground", {0, 0}, {340, 300}, kCard);
    auto* card = background->Object().AddComponent<PlayerListCharacterCard>(services);
    card->Background = background;
    SceneObject& c = background->Object();

    auto& headObject = boxwidgets::Place(c, "Head", {0, 40}, {130, 130});
    card->CharPlacer = &views_->AddHead(headObject.Object(), false);
    card->PlayerName = Text(c, "Name", {0, -50}, {300, 36}, "", 24);
    card->IsHostIndicator = Panel(c, "Host", {-120, 120}, {70, 28}, kCrown);
    Text(card->IsHostIndicator->Object(), "Label", {0, 0}, {70, 28}, text("Host"), 16);
    card->IsMutedIndicator = Panel(c, "Muted", {120, 120}, {70, 28}, kMuted);
    auto* ready = Panel(c, "ReadyMark", {120, 40}, {36, 36}, kReady);
    card->IsReadyWrapper = &ready->Object();
    auto& badge = boxwidgets::Place(c, "Badge", {-120, 40}, {40, 40});
    card->BadgeDisplay = &badge.Object();
    card->BadgeLabel = Text(badge.Object(), "Label", {0, 0}, {40, 40}, "", 18);

    // The buttons stay shown: the card opens on a click, not on hover.
    const auto button = [&](const std::string& name, const std::string& key, float x, float y,
                            std::function<void()> onClick = {}) {
        // The caption pointer is an output of TextButton and may stay null, hence the check before
        // the font size is changed.
        platform::Label* caption = nullptr;
        auto* made = TextButton(c, name, {x, y}, {104, 34}, text(key), std::move(onClick), &caption);
        if (caption) caption->EditSettings().fontSize = 18;
        return made;
    };
    // Mute and Unmute share one position, so only one of them should be visible at a time.
    card->MuteButton = button("Mute", "LobbyMute", -110, -95);
    card->UnmuteButton = button("Unmute", "LobbyUnmute", -110, -95);
    card->ReportButton = button("Report", "Report", 0, -95);
    card->KickButton = button("Kick", "LobbyKick", 110, -95);
    profile_ = button("Profile", "LobbyProfile", -55, -133);
    // Unlike the wardrobe and badge buttons, this one leaves the card open.
    profile_->onClick.Subscribe([this] {
        if (auto* slot = slot_.Get()) slot->ShowProfile();
    });
    // At -55 and 104 wide this spans -107 to -3 and would overlap Mute (-162 to -58) and Report
    // (-52 to 52). That works because Open shows those only for other players and this one only
    // for the own card.
    wardrobe_ = button("Wardrobe", "LobbyWardrobe", -55, -95, [this] {
        // The slot is read before Close, because Close empties slot_ and the wardrobe could not be
        // opened afterwards.
        LobbyPlayerInfo_Abstract* slot = slot_.Get();
        Close();
        if (slot) slot->OpenAvatarSelection();
    });
    badges_ = button("Badges", "BadgeSingle", 55, -95, [this] {
        LobbyPlayerInfo_Abstract* slot = slot_.Get();
        // The picker goes on the popup's parent, since the popup itself is inactive once Close has
        // run.
        platform::SceneObject* parent = Object().Parent();
        Close();
        if (slot && parent) slot->OpenBadgePicker(*parent);
    });
    button("Close", "LobbyCloseCard", 55, -133, [this] { Close(); });
    // The card's id and flag are not used: the slot toggles its own mute state, so both ways of
    // muting share one source.
    card->SetOnMuteToggleCallback([this](const std::string&, bool) {
        if (auto* slot = slot_.Get()) slot->ToggleMute();
    });
    card_ = card;
    o.SetActive(false);
}

// A popup that was not built, or a slot without an entry, leaves everything as it was, including a
// card that is already open. Otherwise every field is set anew, so nothing of the previous player
// remains.
void LobbyPlayerCardPopup::Open(LobbyPlayerInfo_Abstract& slot) {
    auto* card = card_;
    if (card == nullptr || !slot.Entry()) return;
    slot_ = &slot;
    // The id is stored beside the handle so that OnUpdate can tell a lost slot from a closed
    // popup.
    shown_ = slot.Player().PlayfabUserId;
    const GameSpecPlayer& entry = *slot.Entry();
    const std::uint8_t index = static_cast<std::uint8_t>(slot.Player().PlayerNumber);
    card->SetName(shown_, index, TalvenStringExt::SanitizeNick(slot.Name()), slot.IsSelf(), entry.PlatformInfo);
    if (auto* bg = card->Background.Get()) bg->color = slot.IsSelf() ? kOwnCard : kCard;
    card->SetCharacter(entry.AvatarId);
    card->SetBadge(entry.SelectedBadge);
    // The own card is never marked as muted, whatever the slot reports.
    card->SetIsMutedWithoutNotify(slot.IsMuted() && !slot.IsSelf());
    // The card always gets the Ready state first, and the player's real flag is applied to the
    // mark afterwards. Swapping the two would let the fixed state have the last word.
    card->SetStatus(PlayerListCharacterCard::State::Ready, nullptr);
    // In the lobby the ready mark shows the player's ready flag.
    if (auto* mark = card->IsReadyWrapper.Get()) mark->SetActive(entry.Ready);
    card->SetIsHost(slot.IsHost(), LocalUserIsHost());
    const bool other = !slot.IsSelf();
    for (auto* b : {card->MuteButton.Get(), card->UnmuteButton.Get(), card->ReportButton.Get(), card->KickButton.Get(),
                    profile_.Get()})
        if (b) b->Object().SetActive(other);
    if (auto* b = wardrobe_.Get()) b->Object().SetActive(!other && slot.OffersWardrobe());
    if (auto* b = badges_.Get()) b->Object().SetActive(!other && slot.OffersBadgePicker());
    // The loop above has just switched on both Mute and Unmute, so this has to follow it to settle
    // which one stays.
    if (other) card->UpdateMuteButton();
    // For a mobile player the profile button remains visible but cannot be pressed.
    if (auto* p = profile_.Get()) p->SetInteractable(!entry.IsMobile());
    // Activated last, so the card is filled before it appears.
    Object().SetActive(true);
}

// Clearing shown_ as well as the handle keeps OnUpdate from closing again. Callers that still need
// the slot must copy it first.
void LobbyPlayerCardPopup::Close() {
    slot_ = {};
    shown_.clear();
    Object().SetActive(false);
}

// A filled shown_ with an empty handle means the slot was destroyed while its card was open. After
// a normal Close both are empty, so nothing happens.
void LobbyPlayerCardPopup::OnUpdate() {
    // The player left or was kicked: the card goes with the slot.
    if (!shown_.empty() && slot_.Get() == nullptr) Close();
}

void InstallLobbyPlayerCards(LobbySlotSeams& seams, LobbyPartyContext& party, ICharacterViews& views, UiSounds* sounds,
                             LobbyTextLookup localise) {
    // The handle is shared so that copies of the callback use the same popup. It empties when the
    // popup is destroyed with its screen, and the next click then builds a new one.
    auto popup = std::make_shared<platform::Handle<LobbyPlayerCardPopup>>();
    seams.openPlayerCard = [popup, &party, &views, sounds, localise](LobbyPlayerInfo_Abstract& slot) {
        if (popup->Get() == nullptr) {
            // The popup is attached to the topmost object rather than the slot, so it is not part
            // of the slot it describes.
            SceneObject& root = TopOf(slot.Object());
            auto& place = boxwidgets::Place(root, "PlayerCardPopup", {-200, -15}, {340, 300});
            auto* made = place.Object().AddComponent<LobbyPlayerCardPopup>(views, sounds, localise);
            // The party is bound and the card built before the first Open, which asks whether the
            // local user is the host and needs card_.
            made->BindLobby(&party);
            made->Build();
            *popup = made;
        }
        (*popup)->Open(slot);
    };
}

void InstallLobbyTrustIcons(LobbySlotSeams& seams, TrustManager& trust) {
    seams.showTrust = [&trust](SceneObject& icon, const std::string& playerId, bool shown) {
        // The component on the icon object doubles as the marker that the disc and number exist,
        // so repeated calls do not stack new ones.
        auto* trustIcon = icon.GetComponent<TrustIcon>();
        if (trustIcon == nullptr) {
            const platform::Vector2 size = platform::RectTransform::Of(icon).SizeDelta();
            auto* disc = Panel(icon, "RankSprite", {0, 0}, size, Color{0.93f, 0.90f, 0.82f, 1});
            disc->raycastTarget = false;
            // The font follows the icon's height: an icon 40 high gets a size of 28.
            auto* number = Text(icon, "RankNum", {0, 0}, size, "", size.y * 0.7f);
            number->raycastTarget = false;
            trustIcon = icon.AddComponent<TrustIcon>(&trust);
            trustIcon->RankSprite = disc;
            trustIcon->RankNum = number;
            // Each colour gets a matching zero position, which keeps both lists at six entries.
            for (const Color& colour : kRankColours) {
                trustIcon->NumColors.push_back(colour);
                trustIcon->NumPositions.push_back({0, 0});
            }
        }
        if (shown) trustIcon->Set(playerId);
        else
            trustIcon->Hide();
    };
}

void LobbyWaitingHeads::OnUpdate() {
    auto* row = row_.Get();
    const auto spec = GameSpec();
    if (row == nullptr || !spec) return;
    // Players and ready marks in join order: the row changes only when they do.
    std::string key;
    // For example, a ready player "a" with avatar "x" and a waiting player "b" with avatar "y"
    // give "a+x|b-y|". The avatar is part of the key, so changing it also refreshes the row.
    for (const auto& player : spec->PlayersAtStartOfGame)
        if (player) key += player->PlayfabUserId + (player->Ready ? "+" : "-") + player->AvatarId + "|";
    // While no player has been seen, both keys are empty and the row is left alone. If the last
    // player goes, the key becomes empty and differs from the stored one, so the row is updated
    // with an empty list.
    if (key == shown_) return;
    shown_ = key;
    std::vector<WaitingPlayer> players;
    std::map<std::uint8_t, bool> ready;
    // Only existing players are counted: with A, an empty entry and B, A gets 0 and B gets 1. The
    // ready map uses the same numbers, which is how a ready mark finds its head.
    std::uint8_t index = 0;
    for (const auto& player : spec->PlayersAtStartOfGame) {
        if (!player) continue;
        const std::string name = nameOf_ ? nameOf_(player->PlayfabUserId) : std::string();
        players.push_back({index, player->AvatarId, TalvenStringExt::SanitizeNick(name)});
        ready[index] = player->Ready;
        ++index;
    }
    // The heads are handed over first, because the ready states and the placing refer to them by
    // the numbers assigned above.
    row->Activate(players);
    row->UpdateSubmissionStates(ready);
    row->PlaceInRow(players, 62);
}

std::function<void(SceneObject& row)> LobbyWaitingHeadsBuilder(
    LobbyPartyContext& party, ICharacterViews& views,
    std::function<std::string(const SkiffPresence&)> displaySafeName) {
    // The party and views are captured by reference and must outlive the hook; the name function
    // is copied.
    return [&party, &views, displaySafeName](SceneObject& area) {
        auto* container = SceneObject::Create("Heads", &area);
        boxwidgets::Fill(*container);
        auto* row = area.AddComponent<WaitForPlayersCharHeadRow>();
        row->CharHeadTemplate = HeadTemplate(views);
        row->CharHeadContainer = container;
        auto* heads = area.AddComponent<LobbyWaitingHeads>(*row, [&party, displaySafeName](const std::string& id) {
            // The controller is fetched on each lookup instead of being stored, because it can be
            // null. An unknown player or a missing controller gives an empty name.
            LobbySyncController* sync = party.Sync();
            if (sync == nullptr) return std::string();
            const auto presence = sync->Match().GetPlayerFromUserId(id);
            if (!presence) return std::string();
            return displaySafeName ? displaySafeName(*presence) : presence->Username;
        });
        // Binding supplies the party whose record OnUpdate reads; until there is a record,
        // OnUpdate returns without touching the row.
        heads->BindLobby(&party);
    };
}

}  // namespace scrivora
