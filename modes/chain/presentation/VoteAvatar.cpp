// One voter's figure in the desktop vote box; only the own figure's buttons carry the names the
// scripted players use.
#include "modes/chain/presentation/VoteAvatar.h"

#include "app/dialogs/BoxWidgets.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

// Builds and drives one voter's figure, from its placeholders to its wired buttons and its raised
// pose after voting. Build only creates the parts; one of the Init methods must follow, since it
// runs SetUpChar, which decides isSelf_, and then Wire, which reads isSelf_ to name and show
// buttons. Later calls to SetHasVoted hide the buttons and move the character. The services
// reference is kept as a pointer, so the services must outlive the figure. Confirm and Reject sit
// side by side while Accept covers the same place, so only one set may be shown at a time.
VoteAvatar& VoteAvatar::Build(platform::SceneObject& parent, const std::string& name, platform::Vector2 size,
                              const ChainPresentationServices& services) {
    auto& root = boxwidgets::Place(parent, name, {0, 0}, size);
    auto* figure = root.Object().AddComponent<VoteAvatar>();
    figure->services_ = &services;
    const float w = size.x, h = size.y;
    figure->CharPlacer = &boxwidgets::Place(root.Object(), "Character", {0, h * 0.15f}, {w * 0.7f, h * 0.45f}).Object();
    figure->NickText = boxwidgets::Text(root.Object(), "Nick", {0, -h * 0.13f}, {w, h * 0.12f}, "", h * 0.08f);
    auto& buttons = boxwidgets::Place(root.Object(), "ButtonContainer", {0, -h * 0.34f}, {w, h * 0.2f});
    figure->ButtonContainer = &buttons.Object();
    const platform::Vector2 half{w * 0.48f, h * 0.16f};
    const auto button = [&](const char* name, platform::Vector2 centre, platform::Vector2 size, const char* key) {
        platform::Label* caption = nullptr;
        auto* b = boxwidgets::TextButton(buttons.Object(), name, centre, size, services.Loc(key), {}, &caption);
        if (caption != nullptr) caption->SetFontSize(h * 0.065f);
        return b;
    };
    figure->ButtonConfirmWordsMatch = button("Confirm", {-w * 0.25f, 0}, half, "ChainMatch");
    figure->ButtonRejectWordsMatch = button("Reject", {w * 0.25f, 0}, half, "ChainNoMatch");
    figure->ButtonAcceptWordsMatch = button("Accept", {0, 0}, {w * 0.9f, h * 0.16f}, "ChainConfirm");
    return *figure;
}

// Old handlers are cleared first, so wiring a figure again never leaves one press casting two
// votes. Confirm and Accept share the name Vote.Match; the hidden one becomes Idle.Vote.Match,
// which keeps the name unique.
void VoteAvatar::Wire(platform::Button* button, const char* ownName, std::function<void()> action, bool shown) {
    if (button == nullptr) return;
    button->onClick.Clear();
    // Only the own figure's buttons carry the names the scripted players look for.
    button->Object().SetName(isSelf_ && shown ? ownName : std::string("Idle.") + ownName);
    if (shown && action) button->onClick.Subscribe(std::move(action));
    button->Object().SetActive(shown);
}

void VoteAvatar::SetUpChar(const PresentedPlayer& player, bool disableAllButtons) {
    character_ = player.character;
    nick_ = player.nick;
    // An empty id never counts as the own player, even when the local id is empty too. Wire
    // depends on this value, so it is set before any button is wired.
    isSelf_ = !player.id.empty() && player.id == services_->LocalId();
    if (NickText) NickText->SetText(player.nick);
    PlayAnim(CharacterAnim::Idle);
    if (disableAllButtons) {
        Wire(ButtonConfirmWordsMatch.Get(), "Vote.Match", {}, false);
        Wire(ButtonRejectWordsMatch.Get(), "Vote.NoMatch", {}, false);
        Wire(ButtonAcceptWordsMatch.Get(), "Vote.Match", {}, false);
    }
}

void VoteAvatar::InitWithVoteButtons(const PresentedPlayer& player, std::function<void(bool)> voteAction) {
    SetUpChar(player, false);
    Wire(ButtonAcceptWordsMatch.Get(), "Vote.Match", {}, false);
    Wire(
        ButtonConfirmWordsMatch.Get(), "Vote.Match",
        [this, voteAction] {
            // The action comes last because in the vote box it leads through CastVote to
            // SetHasVoted, which hides these buttons.
            PlayAnim(CharacterAnim::Correct_StartThenLoop);
            voteAction(true);
        },
        isSelf_);
    Wire(
        ButtonRejectWordsMatch.Get(), "Vote.NoMatch",
        [this, voteAction] {
            PlayAnim(CharacterAnim::Wrong_StartThenLoop);
            voteAction(false);
        },
        isSelf_);
}

void VoteAvatar::InitWithAcceptButton(const PresentedPlayer& player, std::function<void()> acceptAction) {
    SetUpChar(player, false);
    Wire(ButtonConfirmWordsMatch.Get(), "Vote.Match", {}, false);
    Wire(ButtonRejectWordsMatch.Get(), "Vote.NoMatch", {}, false);
    Wire(
        ButtonAcceptWordsMatch.Get(), "Vote.Match",
        [this, acceptAction] {
            PlayAnim(CharacterAnim::Correct_StartThenLoop);
            acceptAction();
        },
        isSelf_);
}

void VoteAvatar::SetHasVoted(bool hasVoted, bool needsToVote, bool force) {
    // Button visibility follows every call, even when the vote state is unchanged and the figure
    // does not move.
    if (ButtonContainer) ButtonContainer->SetActive(isSelf_ && needsToVote && !hasVoted);
    const bool changed = hasVoted != hasVoted_;
    hasVoted_ = hasVoted;
    // An inactive figure only records the new state; OnEnabled applies the move later.
    if ((changed || force) && Object().ActiveInHierarchy() && CharPlacer) {
        // Voted figures stand a little higher (the move-up clip of the figure).
        auto& rect = platform::RectTransform::Of(*CharPlacer);
        auto p = rect.AnchoredPosition();
        // The resting height is worked out from movedUp_, so repeated forced calls do not climb:
        // from 39 a vote gives 69, a second call takes 69 - 30 = 39 and sets 69 again.
        const float base = movedUp_ ? p.y - kMoveUpUnits : p.y;
        movedUp_ = hasVoted;
        rect.SetAnchoredPosition({p.x, hasVoted ? base + kMoveUpUnits : base});
    }
}

void VoteAvatar::PlayAnim(CharacterAnim anim) {
    if (CharPlacer) services_->PlaceCharacter(*CharPlacer, character_, anim);
}

void VoteAvatar::OnEnabled() {
    // Forcing is needed because hasVoted_ may have changed while the figure was inactive, when no
    // move was made.
    if (HasStarted()) SetHasVoted(hasVoted_, !hasVoted_, true);
}

}  // namespace scrivora
