// The desktop contributor strip: connected players first, the local row untouchable, delete and
// report for the host only.
#include "lobby/canvas/contributors/TogglePlayerControl.h"

#include <algorithm>

#include "core/EasingFunction.h"
#include "lobby/canvas/LobbyDrawModule.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

// ---- desktop row -----------------------------------------------------------------------

void ToggleLobbyDrawingPlayer::Init(TogglePlayerControl_Abstract& list, const ContributorCharacter& character,
                                    const std::string& nick, const std::string& playerId, LobbyDrawModule* canvas,
                                    bool isSelf) {
    // The button listeners can outlive this row, so they capture a handle and check it instead of
    // using a bare this.
    platform::Handle<ToggleLobbyDrawingPlayer> self(this);
    HideButtons();
    if (DeleteLineButton)
        DeleteLineButton->SetOnlyListener([self] {
            if (self) self->IssueDeleteLines();
        });
    if (ReportButton)
        ReportButton->SetOnlyListener([self] {
            if (!self) return;
            self->Services().PlaySound(ContributorSound::ButtonClick);
            self->Report();
        });
    ToggleLobbyDrawingPlayer_Abstract::Init(list, character, nick, playerId, canvas, isSelf);
    // The local player's own row takes no pointer: it cannot be hidden, reported or deleted.
    for (auto& relay : EventTrigger)
        if (relay) relay->SetEnabled(!isSelf);
    // Has to follow the base Init, which stores the canvas and the player id that SetHidden passes
    // on. It brings glyphs, head group and strokes to the same visible state.
    SetHidden(false);
}

void ToggleLobbyDrawingPlayer::HideButtons() {
    if (DeleteLineButton) DeleteLineButton->Object().SetActive(false);
    if (ReportButton) ReportButton->Object().SetActive(false);
}

void ToggleLobbyDrawingPlayer::UpdateHead(const ContributorCharacter& character) {
    // A missing player keeps the last head shown, so a refresh does not replace it while the
    // player is away.
    if (IsMissing()) return;
    ShowHead(character.sprite, platform::Color::White());
    if (auto* outline = Outline.Get()) outline->SetSprite(character.outline);
}

void ToggleLobbyDrawingPlayer::SetHidden(bool hidden) {
    // Both glyphs change with the state, and the base then stores the flag and tells the canvas.
    if (auto* glyph = OnHoverTaskGlyph.Get()) glyph->SetSprite(hidden ? HideSprite : UnhideSprite);
    if (auto* glyph = OnHoverTaskGlyphOutline.Get()) glyph->SetSprite(hidden ? HideOutline : UnhideOutline);
    SetHiddenCommon(hidden);
}

void ToggleLobbyDrawingPlayer::SetDisconnected(bool disconnected) {
    if (Head) Head->greyscale = disconnected;
    SetDisconnectedCommon(disconnected);
}

void ToggleLobbyDrawingPlayer::Highlight() {
    if (auto* canvas = myDM_.Get()) canvas->SetHighlight(PlayerId(), true);
}

void ToggleLobbyDrawingPlayer::Unhighlight() {
    if (auto* canvas = myDM_.Get()) canvas->SetHighlight(PlayerId(), false);
}

void ToggleLobbyDrawingPlayer::TryShowDeleteButton() {
    // Only the host gets the delete and the report buttons on desktop.
    if (!Services().HasLobbyScreen() || !Services().LocalIsHost()) return;
    // This only reveals the buttons; HideButtons has to be called to take them away again.
    if (DeleteLineButton) DeleteLineButton->Object().SetActive(true);
    if (ReportButton) ReportButton->Object().SetActive(true);
}

void ToggleLobbyDrawingPlayer::OnScroll(platform::PointerEventData& e) {
    // The wheel over a row is passed on to the strip, so scrolling works there as on the empty
    // parts. If the list is gone or is not a desktop strip, the cast gives null and the event is
    // dropped.
    if (auto* strip = dynamic_cast<TogglePlayerControl*>(controller_.Get())) strip->OnScroll(e);
}

// ---- desktop strip ---------------------------------------------------------------------

void TogglePlayerControl::OnStarted() {
    // Scrolling over the empty parts of the strip needs a graphic that takes the pointer.
    if (!Object().GetComponent<platform::Graphic>()) {
        auto* catcher = Object().AddComponent<platform::Image>();
        // Alpha 0 keeps the image invisible while it still catches the pointer.
        catcher->color = {1, 1, 1, 0};
    }
    // An existing handler is left as it is, so the strip is not subscribed a second time.
    if (!Object().GetComponent<ScrollHandler>()) {
        auto* scroll = Object().AddComponent<ScrollHandler>();
        platform::Handle<TogglePlayerControl> self(this);
        scroll->Forwards.Subscribe([self](platform::PointerEventData& e) {
            if (self) self->OnScroll(e);
        });
    }
}

void TogglePlayerControl::OnEnabled() {
    // The strip starts again at the first row whenever it is shown. Index and position are reset
    // together, since the slide target is computed from the index; only y is kept.
    currIndex_ = 0;
    SetViewportX({0, Viewport ? platform::RectTransform::Of(*Viewport).AnchoredPosition().y : 0});
    UpdateVisuals();
}

void TogglePlayerControl::OnDisabled() {
    // Hidden mid-slide: the slide ends at its target, so the strip slides again when shown.
    if (animating_) {
        SetViewportX(animTargetPos_);
        animating_ = false;
    }
}

void TogglePlayerControl::UpdateContributorList(const std::set<std::string>& ids, LobbyDrawModule* canvas) {
    // Both dictionaries are refreshed before the loop because new rows take their nick and
    // character from them.
    UpdateCollabDictionary();
    UpdateCharDictionary();
    const std::string me = Services->LocalPlayerId();
    for (const std::string& id : ids) {
        // An id that already has a row keeps it, along with its hidden state.
        if (contributors_.count(id) || !Prototype || !Container) continue;
        ToggleLobbyDrawingPlayer* row = Prototype(*Container);
        if (!row) continue;
        contributors_[id] = platform::Handle<ToggleLobbyDrawingPlayer_Abstract>(row);
        row->Init(*this, GetContributorChar(id), GetContributorNick(id), id, canvas, id == me);
        left_.emplace_back(row);
    }
    for (auto it = contributors_.begin(); it != contributors_.end();) {
        if (ids.count(it->first)) {
            ++it;
            continue;
        }
        ToggleLobbyDrawingPlayer_Abstract* row = it->second.Get();
        auto same = [row](const platform::Handle<ToggleLobbyDrawingPlayer_Abstract>& h) { return h.Get() == row; };
        // The handles are taken out of both groups before the object is destroyed, and erase then
        // returns the next valid iterator, so the loop must not advance it again.
        std::erase_if(left_, same);
        std::erase_if(right_, same);
        if (row) platform::SceneObject::Destroy(&row->Object());
        it = contributors_.erase(it);
    }
    // Sort works on the groups that UpdatePlayerState rebuilds, so the two calls cannot be
    // swapped.
    UpdatePlayerState();
    Sort();
}

void TogglePlayerControl::UpdatePlayerState() {
    // Both groups are rebuilt from scratch in the match's order, so a player who drops out or
    // returns changes sides here.
    left_.clear();
    right_.clear();
    for (const ContributorPlayer& player : Services->AllPlayersInclMissing()) {
        ToggleLobbyDrawingPlayer_Abstract* row = Row(player.id);
        if (!row) continue;
        // Only a row still showing the fallback asks for its name again.
        if (row->NickMissing()) row->UpdateNick(GetContributorNick(player.id));
        // Must come before UpdateHead, which reads the missing flag: a returning player has to be
        // marked present first or the head would not be refreshed.
        row->SetDisconnected(player.missing);
        row->UpdateHead(GetContributorChar(player.id));
        (player.missing ? right_ : left_).emplace_back(row);
    }
}

// Moving each object to the end in turn yields the wanted order. With A and B connected and C
// missing, the children end as A, B, separator, C.
void TogglePlayerControl::Sort() {
    for (auto& row : left_)
        if (row) row->Object().SetAsLastSibling();
    if (NeutralElement) NeutralElement->SetAsLastSibling();
    for (auto& row : right_)
        if (row) row->Object().SetAsLastSibling();
}

void TogglePlayerControl::UpdateVisuals() {
    // The separator is shown only when there is a disconnected row for it to set apart.
    if (NeutralElement) NeutralElement->SetActive(!right_.empty());
    const auto n = static_cast<std::int32_t>(left_.size() + right_.size());
    if (Right) Right->SetInteractable(n > Capacity && currIndex_ < n - Capacity - 1);
    if (Left) Left->SetInteractable(n > Capacity && currIndex_ + n > Capacity + 1);
}

void TogglePlayerControl::SlideLeft() {
    // A call during a slide is dropped, not queued, so the index moves one step per slide. Raising
    // it moves the content left.
    if (animating_) return;
    currIndex_ += 1;
    CalcSlide();
}

void TogglePlayerControl::SlideRight() {
    if (animating_) return;
    currIndex_ -= 1;
    CalcSlide();
}

void TogglePlayerControl::OnScroll(platform::PointerEventData& e) {
    const platform::Vector2 d = e.scrollDelta;
    int step = 0;
    // The buttons' interactable state is the range check here, so without buttons the wheel does
    // nothing. The size of the delta is ignored: 1 or 5 both give one step.
    if (LeftEnabled() && (d.y > 0 || d.x > 0)) {
        step = -1;
    } else if (RightEnabled() && (d.y < 0 || d.x < 0)) {
        step = 1;
    } else {
        return;
    }
    if (animating_) return;
    currIndex_ += step;
    CalcSlide();
}

void TogglePlayerControl::CalcSlide() {
    float extra = 0;
    // Once the index has passed all connected rows, the separator's width has to be skipped as
    // well. With 64 wide cells, a 20 wide separator and two connected rows, index 1 gives x = -64
    // and index 2 gives -128 - 20 = -148.
    if (NeutralElement && currIndex_ >= static_cast<std::int32_t>(left_.size()))
        extra = platform::RectTransform::Of(*NeutralElement).SizeDelta().x;
    const float target = -(CellWidth * static_cast<float>(currIndex_)) - extra;
    UpdateVisuals();
    AnimateToNewPos(target);
}

void TogglePlayerControl::AnimateToNewPos(float x) {
    animating_ = true;
    // The slide starts from where the viewport is now and keeps its y, so only x changes.
    animOrigin_ = Viewport ? platform::RectTransform::Of(*Viewport).AnchoredPosition() : platform::Vector2{0, 0};
    animTargetPos_ = {x, animOrigin_.y};
    animElapsed_ = 0;
}

void TogglePlayerControl::OnUpdate() {
    if (!animating_) return;
    // SlideTime must be above 0, since at 0 no move is made. With 0.15 and frames of 0.1 seconds,
    // the second frame reaches 0.2; the clamp then holds t at 1, so the strip stops on its target
    // and not beyond it.
    if (animElapsed_ < SlideTime) {
        animElapsed_ += static_cast<float>(GetRuntime().DeltaTime());
        const float t = std::clamp(EasingFunction::EaseInOutQuint(0, 1, animElapsed_ / SlideTime), 0.0f, 1.0f);
        SetViewportX(animOrigin_ + (animTargetPos_ - animOrigin_) * t);
    }
    if (animElapsed_ >= SlideTime) animating_ = false;
}

// Takes the whole position, so callers pass along the y they want to keep.
void TogglePlayerControl::SetViewportX(platform::Vector2 position) {
    if (Viewport) platform::RectTransform::Of(*Viewport).SetAnchoredPosition(position);
}

}  // namespace scrivora
